/*
 * Turns a screen point into a ray, cuts it with the rectangle's plane, takes the hit into local
 * space and tests it against the rectangle. Each conversion builds on the one before, and a miss
 * travels up as false with the output point set to zero. No state is kept between calls.
 */
#include "engine/ui/rect_transform_utility.h"

#include "engine/core/rect_transform.h"
#include "engine/graphics/camera.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint)
{
    if (camera != nullptr) {
        return camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    }
    return {Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(
    const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector3& worldPoint)
{
    worldPoint = Vector3::zero;
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Plane plane(rect.rotation() * Vector3::back, rect.position());
    const float facing = Vector3::Dot(plane.normal, ray.direction);
    // Guards the division below, since a ray parallel to the plane has no single hit.
    if (facing == 0.0f) {
        return false;
    }
    // Without a camera, a rectangle at z 0 facing back gives facing -1 and plane distance 100, so
    // the hit is 100 along the ray. At z -150 it comes out as -50 and is rejected.
    const float distance = -plane.GetDistanceToPoint(ray.origin) / facing;
    if (distance < 0.0f) {
        return false;
    }
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(
    const RectTransform& rect, Vector2 screenPoint, const Camera* camera, Vector2& localPoint)
{
    localPoint = Vector2::zero;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    const Vector3 local = rect.InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(
    const RectTransform& rect, Vector2 screenPoint, const Camera* camera)
{
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)
        && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint)
{
    if (camera == nullptr) {
        return {worldPoint.x, worldPoint.y};
    }
    const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    return {screen.x, screen.y};
}

} // namespace engine
