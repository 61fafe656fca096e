/*
 * Answers questions about what a camera shows and converts screen points to world points. One
 * group of methods works from the static sizeCamera and a position passed in, so SetSize has to
 * run before their results mean anything. The other group reads a live camera and ignores the
 * stored size. The two can disagree if the camera's size changes without a new SetSize.
 */
#include "framework/Utility/CameraUtils.h"

#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"

namespace Zarvo {

namespace {

constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;

} // namespace

CameraUtils::~CameraUtils() = default;

float CameraUtils::WorldWidth(const engine::Camera* camera)
{
    // Orthographic size is half the view height, and aspect is width over height. Size 5 with
    // aspect 0.5 gives a height of 10 and a width of 5.
    return 2.0f * camera->orthographicSize() * camera->aspect();
}

float CameraUtils::WorldHeight(const engine::Camera* camera)
{
    return 2.0f * camera->orthographicSize();
}

float CameraUtils::XScale()
{
    // The cast keeps the division in floating point: a screen 540 wide gives 0.5.
    return static_cast<float>(engine::Screen::width()) / kReferenceWidth;
}

float CameraUtils::YScale()
{
    return static_cast<float>(engine::Screen::height()) / kReferenceHeight;
}

float CameraUtils::GetLimitCamera(engine::Vector3 posCamera, LimitType limitType)
{
    // The stored size is a full extent, so half of it lies on each side: width 10 around x = 3
    // gives limits 8 and -2.
    switch (limitType) {
    case LimitType::MaxLimitX:
        return posCamera.x + sizeCamera.x / 2.0f;
    case LimitType::MinLimitX:
        return posCamera.x - sizeCamera.x / 2.0f;
    case LimitType::MaxLimitY:
        return posCamera.y + sizeCamera.y / 2.0f;
    case LimitType::MinLimitY:
        return posCamera.y - sizeCamera.y / 2.0f;
    }
    return 0.0f;
}

engine::Bounds CameraUtils::GetBounds(engine::Vector3 posCamera)
{
    return engine::Bounds(
        engine::Vector3(posCamera.x, posCamera.y, 0.0f), engine::Vector3(sizeCamera.x, sizeCamera.y, 0.0f));
}

bool CameraUtils::IsObjectVisibleOnCamera(engine::Vector3 posCamera, engine::Vector3 point)
{
    return GetBounds(posCamera).Contains(point);
}

bool CameraUtils::IsObjectVisibleOnCamera(engine::Vector3 posCamera, const engine::Bounds& bounds)
{
    engine::Bounds flat = bounds;
    // Only the centre moves; the depth of the box stays. Without this, an object at z = 5 with
    // little depth would miss the flat view box even when its x and y overlap.
    flat.center.z = 0.0f;
    return GetBounds(posCamera).Intersects(flat);
}

engine::Vector3 CameraUtils::GUIPositionToWorldPosition(
    const engine::Camera* camera, engine::Vector2 guiPosition)
{
    // The ray's direction is not used, so the result lies where the ray starts and is not
    // projected onto z = 0.
    return camera->ScreenPointToRay(engine::Vector3(guiPosition.x, guiPosition.y, 0.0f)).origin;
}

engine::Vector3 CameraUtils::GUIDeltaToWorldDelta(const engine::Camera* camera, engine::Vector2 guiDelta)
{
    // Outside a GUI group a GUI point is the screen point of the same numbers.
    const engine::Vector3 at = camera->ScreenPointToRay(engine::Vector3(guiDelta.x, guiDelta.y, 0.0f)).origin;
    const engine::Vector3 origin = camera->ScreenPointToRay(engine::Vector3::zero).origin;
    // Subtracting the ray origin of screen point (0, 0) cancels the camera's own position and
    // leaves only the offset.
    return at - origin;
}

bool CameraUtils::IsObjectVisible(const engine::Camera* camera, const engine::Renderer* renderer)
{
    // The test uses the bounding box, so it can pass although no part of the mesh itself is in
    // view.
    return engine::GeometryUtility::TestPlanesAABB(
        engine::GeometryUtility::CalculateFrustumPlanes(*camera), renderer->bounds());
}

bool CameraUtils::IsPointVisible(const engine::Camera* camera, engine::Vector3 point)
{
    const engine::Vector3 viewport = camera->WorldToViewportPoint(point);
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

bool CameraUtils::IsTargetVisible(const engine::Transform* transform, const engine::Camera* camera)
{
    const engine::Vector3 position = transform->position();
    for (const engine::Plane& plane : engine::GeometryUtility::CalculateFrustumPlanes(*camera)) {
        // The plane normals point into the view volume, so one negative distance is enough to
        // reject. A point exactly on a plane counts as visible.
        if (plane.GetDistanceToPoint(position) < 0.0f) {
            return false;
        }
    }
    return true;
}

engine::Rect CameraUtils::OrthographicVisibleRect(const engine::Camera* camera)
{
    const engine::Vector3 position = camera->transform()->position();
    const float size = camera->orthographicSize();
    const float aspect = camera->aspect();
    // The rect is given by its lower left corner and full size: a camera at (0, 0) with size 5 and
    // aspect 0.5 gives corner (-2.5, -5), width 5 and height 10. Camera rotation is not
    // considered.
    return engine::Rect(position.x - aspect * size, position.y - size, 2.0f * aspect * size, 2.0f * size);
}

void CameraUtils::FocusOn2D(engine::Camera* camera, const engine::Transform* target)
{
    engine::Transform* view = camera->transform();
    const engine::Vector3 local = target->localPosition();
    // The camera's z is read back so that its distance to the scene plane does not change.
    view->SetPosition(engine::Vector3(local.x, local.y, view->position().z));
}

} // namespace Zarvo
