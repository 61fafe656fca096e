/*
 * Probes for neighbours with single rays and reports plain flags and transforms. The side and
 * forward checks both go through RayHit, which turns a miss into a hit without a collider, so the
 * callers need only test that one pointer. Nothing is kept between calls. Sense and RollBody are
 * static helpers that accept a null sensor or body.
 */
#include "game/modes/Police/SideUnitHandle.h"

#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

using engine::RaycastHit;
using engine::Vector3;

RaycastHit SideUnitHandle::RayHit(Vector3 pos, float dis, Vector3 dir) const
{
    // The offset is added without the object's rotation, so turning the bike does not turn the
    // rays.
    const Vector3 origin = transform()->position() + pos;
    const Vector3 direction = dir.normalized();
    RaycastHit hit;
    if (!engine::Physics::Raycast(origin, direction, hit, dis, layerTarget) || hit.collider == nullptr) {
        return RaycastHit{};
    }
    return hit;
}

engine::Transform* SideUnitHandle::FirstHit(const RaycastHit& first, const RaycastHit& second)
{
    // The first ray wins even when the second one's hit is nearer.
    if (first.collider != nullptr) {
        return first.collider->transform();
    }
    return second.collider != nullptr ? second.collider->transform() : nullptr;
}

void SideUnitHandle::CheckHitSideUnit(
    float rayDistance, bool& left, bool& right, engine::Transform*& tfLeft, engine::Transform*& tfRight) const
{
    // With the default offsets and the sensor at (0, 0, 10), the right-hand rays start at (0.2, 1,
    // 9) and (0.2, 1, 11); since offsetZ is negative, the first ray is the rear one.
    const RaycastHit right1 = RayHit({offsetX, offsetY, offsetZ}, rayDistance, Vector3::right);
    const RaycastHit right2 = RayHit({offsetX, offsetY, -offsetZ}, rayDistance, Vector3::right);
    const RaycastHit left1 = RayHit({-offsetX, offsetY, offsetZ}, rayDistance, Vector3::left);
    const RaycastHit left2 = RayHit({-offsetX, offsetY, -offsetZ}, rayDistance, Vector3::left);
    right = right1.collider != nullptr || right2.collider != nullptr;
    left = left1.collider != nullptr || left2.collider != nullptr;
    tfRight = FirstHit(right1, right2);
    tfLeft = FirstHit(left1, left2);
}

void SideUnitHandle::CheckHitForwardUnit(float rayDistance, bool& hitForward1, bool& hitForward2,
    engine::Transform*& tfForward1, engine::Transform*& tfForward2) const
{
    const RaycastHit first
        = RayHitForWard({forwardOffsetX, forwardOffsetY, forwardOffsetZ}, rayDistance, Vector3::forward);
    const RaycastHit second
        = RayHitForWard({-forwardOffsetX, forwardOffsetY, forwardOffsetZ}, rayDistance, Vector3::forward);
    hitForward1 = first.collider != nullptr;
    hitForward2 = second.collider != nullptr;
    tfForward1 = hitForward1 ? first.collider->transform() : nullptr;
    tfForward2 = hitForward2 ? second.collider->transform() : nullptr;
}

SideHits SideUnitHandle::Sense(const SideUnitHandle* sensor, float rayDistance)
{
    // Without a sensor the defaults stand: both flags false, both transforms null.
    SideHits hits;
    if (sensor != nullptr) {
        sensor->CheckHitSideUnit(rayDistance, hits.left, hits.right, hits.tfLeft, hits.tfRight);
    }
    return hits;
}

void SideUnitHandle::RollBody(engine::Transform* body, float degrees, float tilt)
{
    if (body != nullptr) {
        const engine::Quaternion target = engine::Quaternion::Euler(0.0f, 0.0f, -degrees * tilt);
        // With 10 degrees and tilt 2 the target is -20: a level body goes to about -3, then about
        // -5.6 on the next call. The target's x and y angles are 0, so other local rotation fades
        // out as well.
        body->SetLocalRotation(engine::Quaternion::Lerp(body->localRotation(), target, 0.15f));
    }
}
