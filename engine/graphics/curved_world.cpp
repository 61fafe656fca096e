/*
 * Computes where the curved-world bend moves points and boxes, and registers controllers with the
 * RenderWorld while they are active. The RenderWorld decides which controller active() returns.
 * The static Bend functions take the pivot and sizes as arguments and use no controller state.
 */
#include "engine/graphics/curved_world.h"

#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/graphics/render_world.h"

namespace engine {

CurvedWorldController::~CurvedWorldController() = default;

CurvedWorldController* CurvedWorldController::active()
{
    const RenderWorld* world = FindSubsystem<RenderWorld>();
    return world != nullptr ? world->curvedWorld() : nullptr;
}

Vector3 CurvedWorldController::pivotPosition() const
{
    if (const Transform* at = pivot_.get()) {
        return at->position();
    }
    return transform()->position();
}

Vector3 CurvedWorldController::Bend(Vector3 point, Vector3 pivot, float horizontal, float vertical)
{
    // Points behind the pivot get distance 0 and stay put; without the clamp the square would bend
    // them as well.
    const float d = Mathf::Max(point.z - pivot.z, 0.0f);
    const float k = d * d * bendScale;
    return {point.x + horizontal * k, point.y + vertical * k, point.z};
}

Bounds CurvedWorldController::Bend(const Bounds& bounds, Vector3 pivot, float horizontal, float vertical)
{
    const Vector3 lo = bounds.min();
    const Vector3 hi = bounds.max();
    const float nearD = Mathf::Max(lo.z - pivot.z, 0.0f);
    const float farD = Mathf::Max(hi.z - pivot.z, 0.0f);
    const float nearK = nearD * nearD * bendScale;
    const float farK = farD * farD * bendScale;
    const float dx0 = horizontal * nearK;
    const float dx1 = horizontal * farK;
    const float dy0 = vertical * nearK;
    const float dy1 = vertical * farK;
    Bounds bent;
    // The offset is extreme at the near or far face. With size 1 and z from 0 to 100 past the
    // pivot, the offsets are 0 and 10, so only the high side grows; size -1 grows the low side.
    bent.SetMinMax(Vector3(lo.x + Mathf::Min(dx0, dx1), lo.y + Mathf::Min(dy0, dy1), lo.z),
        Vector3(hi.x + Mathf::Max(dx0, dx1), hi.y + Mathf::Max(dy0, dy1), hi.z));
    return bent;
}

void CurvedWorldController::OnActivated()
{
    if (RenderWorld* world = GetOrAddSubsystem<RenderWorld>()) {
        world->Add(this);
    }
}

void CurvedWorldController::OnDeactivated()
{
    if (RenderWorld* world = FindSubsystem<RenderWorld>()) {
        world->Remove(this);
    }
}

} // namespace engine
