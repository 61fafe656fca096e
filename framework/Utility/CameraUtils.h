#pragma once
// Camera geometry: sizes of orthographic views, the limits of a stored view size around a camera
// position, visibility tests and GUI-to-world conversions.

#include "engine/core/behaviour.h"
#include "engine/core/bounds.h"
#include "engine/core/rect.h"
#include "engine/core/vector.h"

#include <cstdint>

namespace engine {
class Camera;
class Renderer;
class Transform;
} // namespace engine

namespace Zarvo {

class CameraUtils : public engine::Behaviour {
public:
    enum class LimitType : int32_t {
        MaxLimitX = 0,
        MinLimitX = 1,
        MaxLimitY = 2,
        MinLimitY = 3,
    };

    CameraUtils() = default;
    CameraUtils(const CameraUtils&) = default;
    ~CameraUtils() override;

    // 2 x orthographic size x aspect, and 2 x orthographic size.
    static float WorldWidth(const engine::Camera* camera);
    static float WorldHeight(const engine::Camera* camera);
    // The screen's size against the reference resolution 1080 x 1920.
    static float XScale();
    static float YScale();

    // The view size (width, height in world units) the limits and bounds below use.
    static void SetSize(engine::Vector2 size) { sizeCamera = size; }
    static engine::Vector2 GetSize() { return sizeCamera; }
    // An edge of the stored view size centred on the camera position; 0 for any other value.
    static float GetLimitCamera(engine::Vector3 posCamera, LimitType limitType);
    // The box of the stored size centred on (x, y, 0), flat in z.
    static engine::Bounds GetBounds(engine::Vector3 posCamera);
    // Inside that box, edges included; a point off z = 0 never is.
    static bool IsObjectVisibleOnCamera(engine::Vector3 posCamera, engine::Vector3 point);
    // The box overlaps the given one moved to z = 0 (touching counts).
    static bool IsObjectVisibleOnCamera(engine::Vector3 posCamera, const engine::Bounds& bounds);

    // The origin of the camera's ray through the screen point (x, y).
    static engine::Vector3 GUIPositionToWorldPosition(
        const engine::Camera* camera, engine::Vector2 guiPosition);
    // The world offset that a GUI delta makes at the screen's origin.
    static engine::Vector3 GUIDeltaToWorldDelta(const engine::Camera* camera, engine::Vector2 guiDelta);
    // The renderer's box meets the camera's view volume.
    static bool IsObjectVisible(const engine::Camera* camera, const engine::Renderer* renderer);
    // The point's viewport x and y are both in [0, 1]; depth is not tested.
    static bool IsPointVisible(const engine::Camera* camera, engine::Vector3 point);
    // The transform's position is on the inner side of all six planes of the view volume.
    static bool IsTargetVisible(const engine::Transform* transform, const engine::Camera* camera);
    // What an orthographic camera sees, in world x and y.
    static engine::Rect OrthographicVisibleRect(const engine::Camera* camera);
    // Moves the camera over the target's local x and y, keeping its own z.
    static void FocusOn2D(engine::Camera* camera, const engine::Transform* target);

    inline static engine::Vector2 sizeCamera{};
};

} // namespace Zarvo
