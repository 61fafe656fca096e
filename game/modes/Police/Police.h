#pragma once
// A police bike, the attacking unit of the police chase. The race manager spawns it 25 units behind
// the player and starts it with InitPolice on one side of the player. Its driver supplies a
// steering value, a speed and an attack button; this class turns them into motion, lean and
// attacks, takes the player's blows, and dies when its hit points run out or when it runs into a
// police car. Each unit's death is reported to the race manager once, and the unit removes itself
// 1 s later. Main thread only.

#include "game/modes/Police/IBehavior.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Race/GameManagerPolice.h"

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <vector>

namespace engine {
class Renderer;
class Transform;
} // namespace engine

class CheckPoliceCrash;
class Player;
class AIPoliceMoto;
class RiderAnimationHandle;
class SideUnitHandle;
class TriggerSideMoto;

class Police : public engine::Behaviour, public IBehavior, public IPoliceMotoUnit {
public:
    Police();
    Police(const Police&) = default;
    ~Police() override = default;

    void InitPolice(MotorMover* motorMover, bool targetRightPlayer) override;
    void TakeDamage(bool isLeft) override;
    void Attack(bool isLeft, bool isRight) override;
    void OnAttack(Player* enemy, bool isLeft);
    void ResetAttack();
    // Death by hit points, and death by a police car (called by the crash trigger).
    void Crash();
    void CrashWithCarPolice();
    // Removes the unit; called by name 1 s after a death.
    void OnDeath();
    void ResetMotor(bool isResuming);

    void Update() override;
    void HandleSideLane();
    void HandleAttack();

    engine::Vector3 GetPosition() const;
    float GetPosX() const;
    float GetPosZ() const;
    float GetSpeedMs() const { return curSpeed; }
    float GetSpeedKmh() const;
    float GetMaxSpeed() const { return maxSpeed; }
    float GetHalfWidth() const { return halfWidth; }
    float GetFrontLength() const { return frontLength; }
    // The driver's steering value.
    float GetHorizontal() const;

    // Hit points at a wanted level, from one random value r in [0, 1).
    static int32_t HitPointsFor(int32_t stars, float r, int32_t current);

    // --- The bike's fields that take effect on a police bike. ---
    float curSpeed = 8.0f;
    float baseSpeed = 8.0f;
    float maxSpeed = 40.0f;
    float handling = 100.0f;
    float curMotorRotation = 0.0f;
    float motorRotationDamping = 10.0f;
    float curStrafe = 0.0f;
    float halfWidth = 2.0f;
    float frontLength = 17.0f;
    float quarterWidth = 0.0f;
    bool canPlayHit = true;
    bool isCrashed = false;
    engine::Vector3 lastLocalPos{};
    engine::Ref<engine::Transform> trans;
    std::vector<engine::Ref<engine::Renderer>> allRenderers;
    engine::Ref<engine::Transform> wheeliePos;
    engine::Ref<engine::Transform> handleWheelTrans;
    bool rotateHandleAroundZ = false;
    float handleRotateAmount = 0.0f;
    bool hasSpotlight = true;
    engine::Ref<engine::GameObject> spotLight;
    engine::Color orjAmbientColor{};
    MotorMover::WheelieState wheelieState = MotorMover::WheelieState::Charging;
    float curWheelieValue = 0.0f;
    float curWheelieCharge = 0.0f;
    int32_t curGear = 2;

    // --- Its own. ---
    // The driver.
    engine::Ref<AIPoliceMoto> aiPoliceMoto;
    engine::Ref<RiderAnimationHandle> animatorRider;
    engine::Ref<SideUnitHandle> sideUnitHandle;
    engine::Ref<SideUnitHandle> sideOtherPoliceHandle;
    engine::Ref<CheckPoliceCrash> checkPoliceCrash;
    float rayDistance = 0.25f;
    engine::Ref<engine::Transform> motoModel;
    engine::Ref<TriggerSideMoto> triggerSidePlayer;
    float attackDistance = 1.0f;
    bool IsAttacking = false;
    float timerAttack = 0.0f;
    bool isPressAttack = false;
    engine::Ref<Player> eRight, eLeft;
    bool followSideUnit = false;
    engine::Ref<MotorMover> player;
    int32_t Hp = 3;
    bool isDead = false;
    bool isCrashWithOtherPolice = false;
    bool isLeft = false;
    engine::RoutineHandle cor_attack{};
    float timerAlertPolice = 0.0f;
    float delaySoundPolice = 5.0f;

    // Seconds between an attack's start and its blow.
    static constexpr float kAttackDelay = 0.5f;

private:
    void SetUpSceneLight();
    // The race manager counts this unit's death, once.
    void CountDeath();
    void PlaySFXPoliceMoto();
    void SetRenderersEnabled(bool on);
    engine::Routine IE_Attack(engine::Ref<Player> enemy, bool isLeft);
    engine::Routine Blinking();

    // The other side's damage routine when one attack struck both sides.
    engine::RoutineHandle otherSideAttack_{};
    bool deathCounted_ = false;
};

// The trigger of a police bike that detects police cars ahead of the player's rear.
class CheckPoliceCrash : public engine::Behaviour {
public:
    CheckPoliceCrash() = default;
    CheckPoliceCrash(const CheckPoliceCrash&) = default;
    ~CheckPoliceCrash() override = default;

    void InitPoliceCrash(Police* police, MotorMover* motor);
    void OnTriggerEnter(engine::Collider* other) override;

    engine::Ref<MotorMover> player;
    engine::Ref<Police> owner;
    bool isCrashed = false;
};
