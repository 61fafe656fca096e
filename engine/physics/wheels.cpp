// The wheel pass, before each step: every wheel casts its suspension ray, and the wheels on the
// ground push their body up by the spring and hold it sideways by the tyre's grip.
#include "engine/core/transform.h"
#include "engine/physics/physics_world_impl.h"
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The sideways grip of a tyre as a share of its load, by slip speed: rising to full grip at
// 0.2 units a second, then easing to three quarters at 0.5 and beyond.
float SidewaysGrip(float slip)
{
    if (slip <= 0.2f) {
        return slip / 0.2f;
    }
    if (slip >= 0.5f) {
        return 0.75f;
    }
    return 1.0f - 0.25f * (slip - 0.2f) / 0.3f;
}

} // namespace

void PhysicsWorld::Impl::ApplyWheels(float dt)
{
    for (auto& bp : bodies) {
        BodyRecord& b = *bp;
        if (b.removed || b.parked || b.wheels.empty()) {
            continue;
        }
        int grounded = 0;
        for (ColliderRecord* rec : b.wheels) {
            auto* wheel = static_cast<WheelCollider*>(rec->collider);
            const Transform* t = wheel->transform();
            const float scale = std::fabs(t->lossyScale().y);
            const float length = (wheel->suspensionDistance_ + wheel->radius_) * scale;
            const Vector3 center = t->TransformPoint(wheel->center_);
            RaycastHit hit;
            rec->wheelHit = length > 0.0f
                && CastRay(center, -t->up(), length, LayerMaskOf(rec->layer), false, &b, &hit, true);
            wheel->grounded_ = rec->wheelHit;
            if (rec->wheelHit) {
                rec->wheelDistance = hit.distance;
                rec->wheelPoint = ToBt(hit.point);
                rec->wheelNormal = ToBt(hit.normal);
                ++grounded;
            }
        }
        if (b.kinematic || grounded == 0) {
            continue;
        }
        btRigidBody& body = *b.body;
        const btVector3 comPosition = body.getCenterOfMassPosition();
        for (ColliderRecord* rec : b.wheels) {
            if (!rec->wheelHit) {
                continue;
            }
            auto* wheel = static_cast<WheelCollider*>(rec->collider);
            const Transform* t = wheel->transform();
            const float scale = std::fabs(t->lossyScale().y);
            const float radius = wheel->radius_ * scale;
            const float travel = wheel->suspensionDistance_ * scale;
            const btVector3 up = ToBt(t->up());
            const btVector3 center = ToBt(t->TransformPoint(wheel->center_));
            const float compression = std::min(travel + radius - rec->wheelDistance, travel);
            const btVector3 hub = center - up * (rec->wheelDistance - radius);
            const btVector3 toHub = hub - comPosition;
            const btVector3 toContact = rec->wheelPoint - comPosition;
            const btVector3 contactVelocity = body.getVelocityInLocalPoint(toContact);
            const JointSpring& spring = wheel->suspensionSpring_;
            const float compressionSpeed = -contactVelocity.dot(up);
            const float load = std::max(0.0f,
                spring.spring * (compression - spring.targetPosition * travel)
                    + spring.damper * compressionSpeed);
            body.applyForce(up * load, toHub);

            const btVector3 n = rec->wheelNormal;
            btVector3 forward = ToBt(t->forward());
            forward -= n * forward.dot(n);
            if (forward.length2() < 1e-8f) {
                continue;
            }
            forward.normalize();
            const btVector3 side = n.cross(forward);
            // Grip and drive act level with the centre of mass, so they neither roll nor pitch
            // the body (a two-wheel body has nothing else to keep it upright).
            const btVector3 toGrip = toHub + up * (-toHub.dot(up));
            const float slip = contactVelocity.dot(side);
            const btVector3 arm = toContact.cross(side);
            const float invEffective = body.getInvMass() + (body.getInvInertiaTensorWorld() * arm).dot(arm);
            float sideways = load * SidewaysGrip(std::fabs(slip));
            if (invEffective > 0.0f) {
                // Never more than what stops the slide within this step, shared by the wheels.
                sideways = std::min(
                    sideways, std::fabs(slip) / (invEffective * dt) / static_cast<float>(grounded));
            }
            body.applyForce(side * (slip > 0.0f ? -sideways : sideways), toGrip);
            if (wheel->motorTorque_ != 0.0f && radius > 0.0f) {
                const float drive = std::clamp(wheel->motorTorque_ / radius, -load, load);
                body.applyForce(forward * drive, toGrip);
            }
            body.activate(true);
        }
    }
}

} // namespace engine
