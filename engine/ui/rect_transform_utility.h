#pragma once
// Conversions between screen points and points of UI rectangles. The camera is the one that shows
// the rectangle's canvas; nullptr for a screen-space overlay, where world space is screen pixels
// and rays run along +Z.

#include "engine/core/bounds.h"
#include "engine/core/vector.h"

namespace engine {

class Camera;
class RectTransform;

struct RectTransformUtility {
    // The ray through a screen point: the camera's, or a ray along +Z from 100 units in front of
    // the screen point when there is no camera.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Where the ray through the screen point meets the rectangle's plane, in world space; false
    // when it runs parallel to the plane or the plane lies behind.
    static bool ScreenPointToWorldPointInRectangle(
        const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector3& worldPoint);
    // The same point in the rectangle's local space (x and y).
    static bool ScreenPointToLocalPointInRectangle(
        const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector2& localPoint);
    // True when the screen point falls inside the rectangle (lower and left edges included).
    static bool RectangleContainsScreenPoint(
        const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    // The screen point of a world point: the camera's, or the point's x and y without one.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
};

} // namespace engine
