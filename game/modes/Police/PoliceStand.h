#pragma once
// The officer beside a stopped police car. The player's bike riding into it knocks it over once:
// half the time as a ragdoll pushed along the road, else by its fall animation slid forward.
// Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
} // namespace engine

class PoliceStand : public engine::Behaviour {
public:
    PoliceStand() = default;
    PoliceStand(const PoliceStand&) = default;
    ~PoliceStand() override = default;

    // Standing again: animator and collider on, not knocked over.
    void InitPoliceStand();
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCrash();
    void CrashWithRagdoll();
    void CrashWithAnim();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool isCrashed = false;

    static constexpr float kRagdollImpulse = 250.0f;
    static constexpr float kFallTime = 0.35f;
};
