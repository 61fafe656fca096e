#pragma once
// UI canvas queries and conversions of positions between world, screen and canvas spaces.

#include "engine/core/vector.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
} // namespace engine

namespace Zarvo {

class CanvasUtils {
public:
    // The first canvas on the transform or, walking up, on an ancestor; nullptr when none has one.
    static engine::Canvas* GetCanvas(const engine::Transform* transform);
    // The world camera of the canvas above `canvasChild` unless it is a screen-space overlay.
    static engine::Camera* GetCanvasCamera(const engine::Transform* canvasChild);
    // The event system says the pointer is over a UI object, or a raycast of every UI raycaster at
    // the mouse position hits one.
    static bool IsPointerOverUI();
    // Only the raycast.
    static bool IsPointerOverUIObject();

    // The target's position placed in front of `camUI` (the view module's canvas decides how).
    static engine::Vector3 FlexPosition(const engine::Transform* pointTarget, const engine::Camera* camUI);
    // Where a world object seen by `mainCamera` appears for `uiCamera`; the zero vector, with a
    // warning, for an object behind the main camera.
    static engine::Vector3 ConvertToUICameraSpace(const engine::Transform* pointTarget,
        const engine::Camera* mainCamera, const engine::Camera* uiCamera);
    // The canvas point, relative to its pivot, where a world position appears.
    static engine::Vector2 WorldToCanvasPosition(
        const engine::Canvas* canvas, const engine::Camera* camera, engine::Vector3 position);
    // The same for a transform, as a position in its parent's space.
    static engine::Vector3 WorldToCanvasPosition(
        const engine::Canvas* canvas, const engine::Camera* camera, const engine::Transform* transform);
    // The position of `from` in `to`'s local space, relative to `to`'s pivot.
    static engine::Vector2 SwitchToRectTransform(
        const engine::RectTransform* from, const engine::RectTransform* to);

private:
    // The overlay case of the two conversions above.
    static engine::Vector3 OverlayPoint(const engine::Transform* pointTarget);
};

} // namespace Zarvo
