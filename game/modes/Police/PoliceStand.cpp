/*
 * Turns contact with an object tagged "Motor" into a single fall, picked at random. OnCrash sets
 * isCrashed and switches the collider off before choosing, so the trigger can't start a second
 * fall until InitPoliceStand rearms both.
 */
#include "game/modes/Police/PoliceStand.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/shortcuts.h"

void PoliceStand::InitPoliceStand()
{
    if (_animator) {
        _animator->SetEnabled(true);
    }
    if (_collider) {
        _collider->SetEnabled(true);
    }
    isCrashed = false;
}

void PoliceStand::OnTriggerEnter(engine::Collider* other)
{
    if (!isCrashed && other != nullptr && other->CompareTag("Motor")) {
        OnCrash();
    }
}

void PoliceStand::OnCrash()
{
    isCrashed = true;
    if (_collider) {
        _collider->SetEnabled(false);
    }
    if (engine::Random::value() > 0.5f) {
        CrashWithRagdoll();
    } else {
        CrashWithAnim();
    }
}

void PoliceStand::CrashWithRagdoll()
{
    // A running animator would keep posing the figure while the body is pushed.
    if (_animator) {
        _animator->SetEnabled(false);
    }
    if (_rigidbody) {
        _rigidbody->AddForce({0.0f, 0.0f, kRagdollImpulse}, engine::ForceMode::Impulse);
    }
}

void PoliceStand::CrashWithAnim()
{
    engine::Animator* animator = _animator.get();
    if (animator == nullptr) {
        return;
    }
    animator->CrossFade("FallBackward", 0.1f);
    // The target is measured from the officer, but the tween moves the animator's object: from z
    // 100 it ends between 115 and 125.
    const float z = transform()->position().z + static_cast<float>(engine::Random::Range(15, 25));
    engine::tween::DOMoveZ(animator->transform(), z, kFallTime);
}
