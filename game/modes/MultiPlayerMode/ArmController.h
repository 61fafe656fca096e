#pragma once
// The rider's arms on a bot bike, for templates and animation events: the arm animation set for the
// bike, the rider kind's arm mesh, texture and wrist bands, and the brake, throttle and clutch
// poses, a gear change blocking the others for one second. Main thread only.

#include "game/modes/MultiPlayerMode/BikeKind.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Animator;
class AnimatorOverrideController;
class GameObject;
class Mesh;
class Texture;
} // namespace engine

// Rider kinds: 33 kinds numbered 0 to 32, then the end marker. Kinds 14 and 23 wear the first kind
// of wrist bands, kind 26 the second.
enum eDriver : int32_t {
    MaxDriver = 33,
};
inline constexpr int32_t kDriverKindCount = MaxDriver;

class ArmAnimation : public engine::Behaviour {
public:
    ArmAnimation() = default;
    ArmAnimation(const ArmAnimation&) = default;
    ~ArmAnimation() override = default;

    const std::shared_ptr<engine::AnimatorOverrideController>& AnimatorFemale() const
    {
        return _animatorFemale;
    }
    eBike BikeTypeAnimator() const { return _bikeTypeAnimator; }

    std::shared_ptr<engine::AnimatorOverrideController> _animatorFemale;
    eBike _bikeTypeAnimator = eBike::Scooter;
};

// The rider's animation set of a bike.
class CarAnimationController : public engine::Behaviour {
public:
    CarAnimationController() = default;
    CarAnimationController(const CarAnimationController&) = default;
    ~CarAnimationController() override = default;

    const std::shared_ptr<engine::AnimatorOverrideController>& AnimatorFemale() const
    {
        return _animatorFemale;
    }
    void SetAnimatorFemale(std::shared_ptr<engine::AnimatorOverrideController> value)
    {
        _animatorFemale = std::move(value);
    }

    std::shared_ptr<engine::AnimatorOverrideController> _animatorFemale;
};

class ArmController : public engine::Behaviour {
public:
    struct sArmsType {
        int32_t type = 0;
        std::shared_ptr<engine::Texture> texture;
        std::shared_ptr<engine::Mesh> mesh;
    };

    ArmController() = default;
    ArmController(const ArmController&) = default;
    ~ArmController() override = default;

    void Start() override { _started = true; }

    void Init(int32_t kind);
    void animationBrake();
    void animationAccelerate();
    void animationReset();
    void animationCambio();
    void finishInCambio() { _inCambio = false; }

    engine::Ref<engine::GameObject> _leftArm;
    engine::Ref<engine::GameObject> _rightArm;
    std::vector<engine::Ref<ArmAnimation>> _overrideControllers;
    engine::Ref<engine::Animator> _rightArmAnimator;
    engine::Ref<engine::Animator> _leftArmAnimator;
    std::vector<sArmsType> _listArms;
    std::vector<engine::Ref<engine::GameObject>> _pulserasEmo;
    std::vector<engine::Ref<engine::GameObject>> _pulserasAlt;
    bool _started = false;
    bool _inCambio = false;

private:
    bool CanAnimate() const;
    void SetRight(int32_t accelerate, int32_t brake);
    void EaseClutch();
    engine::Routine FinishInCambioLater();
};
