#pragma once
// A police chase scene: the bike test scene with a police player's bike (its side sensor on layer
// 8), and units as boxes on layer 8 carrying a probe that records the blows it takes.

#include "game/modes/Police/CarPolice.h"
#include "game/modes/Police/IBehavior.h"
#include "game/modes/Police/Player.h"
#include "game/modes/Police/PoliceStand.h"
#include "game/modes/Police/PoliceTemplates.h"
#include "game/modes/Police/PoliceUI.h"
#include "game/modes/Police/RiderAnimationHandle.h"
#include "game/modes/Police/SideUnitHandle.h"
#include "game/ride/Data/ControllerStates.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"
#include "tests/game/support/RecordingGameScreens.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/image.h"

#include <memory>
#include <vector>

namespace lanesplit::testing {

// A unit beside the bike: records each TakeDamage side.
class UnitProbe : public engine::Behaviour, public IBehavior {
public:
    void TakeDamage(bool isLeft) override { blows.push_back(isLeft); }
    void Attack(bool, bool) override { }
    std::vector<bool> blows;
};

class PoliceTest : public MotorMoverTest {
protected:
    static constexpr int32_t kUnitLayer = 8;

    PoliceTest()
    {
        screens = &RecordingGameScreens::Install();
        GameScreens::Open<IGameplayUI>();
        hud = GameScreens::Get<IGameplayUI>()->policeUI()->AddComponent<PoliceUI>();
        hud->imgHp = engine::GameObject::Create("Hp")->AddComponent<engine::Image>();
        GameStateManager::gameMode = GameMode::Police;
        GameStateManager::gameState = GameState::Running;
        GameStateManager::motorState = MotorState::Going;
    }

    // A rider animator with the states the police riders' templates offer.
    static engine::Animator* MakeRiderAnimator(engine::GameObject* object)
    {
        auto controller = std::make_shared<engine::AnimatorController>();
        for (const char* state : {"Idle", "GetHitLeft", "GetHitRight", "FallForward"}) {
            auto clip = std::make_shared<engine::AnimationClip>(state);
            clip->SetCurve("", "localScale.x", engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f));
            controller->AddState(state, clip);
        }
        using Type = engine::AnimatorControllerParameterType;
        for (const char* name : {"Speed", "Lean"}) {
            controller->AddParameter(name, Type::Float);
        }
        for (const char* name : {"AttackType", "IdleType"}) {
            controller->AddParameter(name, Type::Int);
        }
        controller->AddParameter("IsAttack", Type::Bool);
        auto* animator = object->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        return animator;
    }

    // A police car as its template builds it: its box collider tagged "TrafficVehicle" carries the
    // car, with the two shadows, a ground light, a lamp for high quality and the wheels, and a hidden
    // officer (animator with "FallBackward", trigger collider, rigid body) on its own object.
    static CarPolice* BuildPoliceCar() { return PoliceTemplates::BuildCar(); }

    Player* SpawnPlayer(float x = 0.0f)
    {
        engine::GameObject* object = engine::GameObject::Create("Motor");
        object->SetTag("Motor");
        object->SetActive(false);
        object->transform()->SetPosition({x, 0.0f, 0.0f});
        player = object->AddComponent<Player>();
        player->GearRatio = kGears;
        player->halfWidth = kHalfWidth;
        player->frontLength = kFrontLength;
        engine::GameObject* sensorObject = engine::GameObject::Create("Sensor");
        sensorObject->transform()->SetParent(object->transform(), false);
        sensor = sensorObject->AddComponent<SideUnitHandle>();
        sensor->layerTarget = 1 << kUnitLayer;
        player->sideUnitHandle = sensor;
        engine::GameObject* riderObject = engine::GameObject::Create("Rider");
        riderObject->transform()->SetParent(object->transform(), false);
        rider = riderObject->AddComponent<RiderAnimationHandle>();
        rider->riderAnimator = MakeRiderAnimator(riderObject);
        player->animatorRider = rider;
        engine::GameObject* body = engine::GameObject::Create("Body");
        body->transform()->SetParent(object->transform(), false);
        player->motoModel = body->transform();
        object->SetActive(true);
        bike = player;
        race->motorMover = player;
        return player;
    }

    // A unit box 0.4 wide, 400 long, whose near face lies `gap` beyond the sensor's ray start on the
    // right (gap > 0) or the left (gap < 0) of the bike at x.
    UnitProbe* AddUnit(float bikeX, float gap)
    {
        engine::GameObject* object = engine::GameObject::Create("Unit");
        object->SetLayer(kUnitLayer);
        const float side = gap > 0.0f ? 1.0f : -1.0f;
        const float centre = bikeX + side * (0.2f + std::fabs(gap) + 0.2f);
        object->transform()->SetPosition({centre, 1.0f, 0.0f});
        object->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 2.0f, 400.0f});
        engine::Physics::SyncTransforms();
        return object->AddComponent<UnitProbe>();
    }

    // Full tilt steering to `tilt` (-1 .. 1) from the next frame.
    void Steer(float tilt)
    {
        ControllerStates::steeringType = SteeringType::Tilt;
        input->tiltDamping = 1000.0f;
        runtime().input().SetAcceleration({tilt, 0.0f, 0.0f});
    }

    bool RiderFadesTo(const char* state) const
    {
        const engine::Animator* animator = rider->riderAnimator.get();
        return animator->IsInTransition() && animator->GetNextAnimatorStateInfo().IsName(state);
    }

    RecordingGameScreens* screens = nullptr;
    PoliceUI* hud = nullptr;
    Player* player = nullptr;
    SideUnitHandle* sensor = nullptr;
    RiderAnimationHandle* rider = nullptr;
};

} // namespace lanesplit::testing
