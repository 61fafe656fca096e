/*
 * Steps police units through fixed frames of 0.02 s and checks their damage, movement, attacks and
 * removal. The first fixture builds one unit by hand and switches its driver component off, so a
 * test writes tilt, speed and the attack button itself and the unit reads them in the next frame.
 * The second fixture registers prefabs and lets the game manager send units and police cars after
 * a player's bike. Both rely on global game state and on the manager's count of active police,
 * which a dying unit lowers once.
 */
#include "game/modes/Police/Police.h"

#include "game/modes/Police/AIPoliceMoto.h"
#include "game/modes/Police/CarPolice.h"
#include "game/modes/Police/TriggerSideMoto.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Race/GameManager.h"
#include "tests/game/modes/Police/PoliceFixture.h"
#include "tests/game/support/SoundModule.h"

#include "engine/core/mathf.h"
#include "engine/core/object.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/io/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace lanesplit::testing {
namespace {

// Holds the latest unit and its driver as raw pointers, which SpawnUnit overwrites. They dangle
// once the unit is destroyed, so a test that waits for a removal keeps an engine::Ref instead.
class PoliceUnitTest : public PoliceTest {
protected:
    // The player's body and the unit's attack sensor must agree on this layer: the sensor's mask
    // is 1 << 9, and on another layer the player could not be struck.
    static constexpr int32_t kPlayerLayer = 9;

    // The least that passes for a police car at the crash trigger: a component with the
    // IPoliceCarUnit interface. The trigger also wants the traffic tag, which each test sets or
    // leaves out.
    struct Car : engine::Behaviour, IPoliceCarUnit {
        void InitPoliceCar(MotorMover*) override { }
    };

    PoliceUnitTest()
    {
        engine::GameObject* managerObject = engine::GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        manager->isOnFirstCountdown = false;
        SpawnPlayer(0.0f);
        player->gameObject()->SetLayer(kPlayerLayer);
        // Gives the attack sensor something to hit. At 0.4 wide, the box reaches 0.2 to either
        // side of its centre.
        player->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 2.0f, 3.0f});
        manager->_motorMover = player;
        // SpawnUnit does not go through the manager's own spawning, so the slot is counted by
        // hand. A kill then shows as a change from 1 to 0.
        manager->SetCurrentPoliceCount(1);
    }

    // A police unit at (x, 0, z) with its driver held still (the test sets its values).
    Police* SpawnUnit(float x, float z = 0.0f)
    {
        engine::GameObject* object = engine::GameObject::Create("PoliceMoto");
        object->transform()->SetPosition({x, 0.0f, z});
        unit = object->AddComponent<Police>();
        driver = object->AddComponent<AIPoliceMoto>();
        // Stops the driver's own frame updates, which would overwrite the values a test writes.
        // Direct calls still reach it: a blow sets its tilt and isGetHit even while it is
        // disabled.
        driver->SetEnabled(false);
        unit->aiPoliceMoto = driver;
        engine::GameObject* sensorObject = engine::GameObject::Create("AttackSensor");
        sensorObject->transform()->SetParent(object->transform(), false);
        auto* attackSensor = sensorObject->AddComponent<SideUnitHandle>();
        attackSensor->layerTarget = 1 << kPlayerLayer;
        unit->sideUnitHandle = attackSensor;
        engine::GameObject* triggerObject = engine::GameObject::Create("SideTrigger");
        triggerObject->transform()->SetParent(object->transform(), false);
        unit->triggerSidePlayer = triggerObject->AddComponent<TriggerSideMoto>();
        engine::GameObject* crashObject = engine::GameObject::Create("CrashTrigger");
        crashObject->transform()->SetParent(object->transform(), false);
        unit->checkPoliceCrash = crashObject->AddComponent<CheckPoliceCrash>();
        engine::GameObject* riderObject = engine::GameObject::Create("Rider");
        riderObject->transform()->SetParent(object->transform(), false);
        auto* unitRider = riderObject->AddComponent<RiderAnimationHandle>();
        unitRider->riderAnimator = MakeRiderAnimator(riderObject);
        unit->animatorRider = unitRider;
        // The sensor, triggers and rider are attached before this call, because InitPolice hands
        // the unit and the player on to parts such as the crash trigger.
        unit->InitPolice(player, true);
        driver->InitAI(player, unit, true);
        // Written after InitAI so that the unit begins level in speed with the player, whatever
        // the driver's start chose.
        driver->curSpeed = player->curSpeed;
        return unit;
    }
    // The reference turns false once the unit has been destroyed, which the raw pointer cannot
    // show.
    static bool Alive(const engine::Ref<Police>& ref) { return static_cast<bool>(ref); }

    GameManager* manager = nullptr;
    Police* unit = nullptr;
    AIPoliceMoto* driver = nullptr;
};

TEST_F(PoliceUnitTest, HitPointsFollowTheWantedLevel)
{
    struct Case {
        int32_t stars;
        float r;
        int32_t hp;
    };
    // Pairs of r sit on either side of a threshold, which belongs to the upper range: at level 1,
    // 0.29 gives 2 and 0.3 gives 1. Levels 1, 3 and 5 split at 0.3, levels 2 and 4 at 0.5. Levels
    // 0 and 6 lie outside the table and come out as 3, the value passed last.
    for (const Case& c : {Case{1, 0.29f, 2}, Case{1, 0.3f, 1}, Case{2, 0.49f, 2}, Case{2, 0.5f, 1},
             Case{3, 0.29f, 1}, Case{3, 0.3f, 2}, Case{4, 0.49f, 2}, Case{4, 0.5f, 3}, Case{5, 0.29f, 2},
             Case{5, 0.3f, 3}, Case{0, 0.1f, 3}, Case{6, 0.9f, 3}}) {
        EXPECT_EQ(Police::HitPointsFor(c.stars, c.r, 3), c.hp) << c.stars << " " << c.r;
    }
    // At five stars an r below 0.3 gives 2 hit points, so 200 units should yield about 60 of them.
    // The bounds of 30 and 90 are more than four standard deviations away, which keeps a random
    // draw from failing the test.
    manager->SetStarPlayer(5);
    int two = 0;
    for (int i = 0; i < 200; ++i) {
        two += SpawnUnit(5.0f, 50.0f)->Hp == 2 ? 1 : 0;
        engine::Object::DestroyImmediate(unit->gameObject());
    }
    EXPECT_GT(two, 30); // about 30 % need two blows
    EXPECT_LT(two, 90);
}

TEST_F(PoliceUnitTest, TheLastBlowKillsItOnceAndItIsRemovedASecondLater)
{
    // Level 0 is outside the table, so the unit has a fixed 3 hit points instead of a random
    // number.
    manager->SetStarPlayer(0);
    engine::Ref<Police> ref = SpawnUnit(5.0f);
    ASSERT_EQ(unit->Hp, 3);
    unit->TakeDamage(true);
    unit->TakeDamage(true);
    EXPECT_EQ(unit->Hp, 1);
    EXPECT_FALSE(unit->isDead);
    unit->TakeDamage(false); // struck toward the player's right: drifts right
    EXPECT_TRUE(unit->isDead);
    EXPECT_FALSE(unit->isLeft);
    EXPECT_EQ(manager->currentPoliceCount(), 0);
    EXPECT_EQ(manager->pointKnock(), 100);

    // A blow to the dying unit changes nothing; a police car now does not count it again.
    unit->TakeDamage(true);
    EXPECT_EQ(unit->Hp, 0);
    // Puts a slot back so that a second deduction would show: the count would fall to 0 instead of
    // staying at 1.
    manager->SetCurrentPoliceCount(1);
    unit->CrashWithCarPolice();
    EXPECT_EQ(manager->currentPoliceCount(), 1);
    EXPECT_EQ(manager->pointKnock(), 100);

    // 45 frames are 0.9 s, just short of the removal; the next 10 bring it to 1.1 s, just past it.
    Frames(45);
    EXPECT_TRUE(Alive(ref));
    Frames(10);
    EXPECT_FALSE(Alive(ref));
}

TEST_F(PoliceUnitTest, ADeadUnitRidesOnFasterAndDriftsAwayFromTheBlow)
{
    SpawnUnit(3.0f);
    unit->Hp = 1;
    // Lets the unit take over the driver's speed and settle before its position is recorded.
    Frame();
    const float x = unit->GetPosX();
    const float z = unit->GetPosZ();
    unit->TakeDamage(false);
    // The blow has just set the driver's tilt to 1, which would add steering to the sideways
    // movement measured here.
    driver->tilt = 0.0f; // the drift alone, without the driver's knock-back steering
    Frame();
    // A drift of 0.1 in one 0.02 s frame is 5 units a second, to the right because the blow was
    // passed as false.
    EXPECT_NEAR(unit->GetPosX() - x, 0.1f, 1e-4f);
    EXPECT_NEAR(unit->curSpeed, driver->curSpeed + 3.5f, 1e-4f);
    EXPECT_NEAR(unit->GetPosZ() - z, unit->curSpeed * static_cast<float>(kFrame), 1e-3f);
}

TEST_F(PoliceUnitTest, APoliceCarAheadOfThePlayersRearStopsTheUnit)
{
    struct Case {
        float unitZ;
        bool crashes;
    };
    // The player is at z = 0. A unit 2.5 behind it is stopped by the car, one 3.5 behind is not,
    // so the limit lies between the two.
    for (const Case& c : {Case{-2.5f, true}, Case{-3.5f, false}}) {
        manager->SetCurrentPoliceCount(1);
        engine::Ref<Police> ref = SpawnUnit(5.0f, c.unitZ);
        engine::GameObject* car = engine::GameObject::Create("Car");
        car->SetTag("TrafficVehicle");
        car->AddComponent<Car>();
        auto* collider = car->AddComponent<engine::BoxCollider>();
        // The trigger is called directly, so the outcome does not depend on where the car stands
        // or on a physics step.
        unit->checkPoliceCrash->OnTriggerEnter(collider);
        EXPECT_EQ(unit->isCrashWithOtherPolice, c.crashes) << c.unitZ;
        EXPECT_EQ(manager->currentPoliceCount(), c.crashes ? 0 : 1);
        if (c.crashes) {
            const engine::Vector3 at = unit->GetPosition();
            // After 0.4 s the wreck has not moved at all, unlike a unit killed by blows, which
            // rides on. By 1.1 s it is gone.
            Frames(20);
            EXPECT_EQ(unit->GetPosition(), at);
            EXPECT_EQ(unit->curSpeed, 0.0f);
            Frames(35);
            EXPECT_FALSE(Alive(ref));
        } else {
            // This unit did not crash and would never be removed by itself, so it is destroyed
            // before the next case.
            engine::Object::DestroyImmediate(unit->gameObject());
        }
        engine::Object::DestroyImmediate(car);
    }

    // Only a police car tagged as traffic counts, and the trigger fires once.
    manager->SetCurrentPoliceCount(1);
    SpawnUnit(5.0f, player->GetPosZ());
    engine::GameObject* traffic = engine::GameObject::Create("Traffic");
    traffic->SetTag("TrafficVehicle");
    // Has the tag but no police car component; the next object has the component but no tag.
    // Neither may use up the trigger, or the real car after them would go unnoticed.
    unit->checkPoliceCrash->OnTriggerEnter(traffic->AddComponent<engine::BoxCollider>());
    engine::GameObject* untagged = engine::GameObject::Create("Untagged");
    untagged->AddComponent<Car>();
    unit->checkPoliceCrash->OnTriggerEnter(untagged->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(unit->isCrashWithOtherPolice);
    EXPECT_FALSE(unit->checkPoliceCrash->isCrashed);
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->SetTag("TrafficVehicle");
    car->AddComponent<Car>();
    auto* collider = car->AddComponent<engine::BoxCollider>();
    unit->checkPoliceCrash->OnTriggerEnter(collider);
    EXPECT_TRUE(unit->checkPoliceCrash->isCrashed);
    EXPECT_TRUE(unit->isCrashed);
    EXPECT_TRUE(unit->isDead);
    // With the unit's own flag cleared, only the trigger's isCrashed is left to stop the second
    // call.
    unit->isCrashWithOtherPolice = false; // the trigger itself holds it back
    manager->SetCurrentPoliceCount(1);
    unit->checkPoliceCrash->OnTriggerEnter(collider);
    EXPECT_FALSE(unit->isCrashWithOtherPolice);
}

TEST_F(PoliceUnitTest, ItsAttackLandsHalfASecondLaterUnlessABlowCancelsIt)
{
    SpawnUnit(0.9f); // on the player's right: its left rays reach the player's box
    Frame();
    // The button is down for a single frame. That starts one attack, and releasing it keeps a
    // second from following when the first ends.
    driver->attackPressed = true;
    Frame();
    driver->attackPressed = false;
    ASSERT_TRUE(unit->IsAttacking);
    EXPECT_EQ(unit->eLeft.get(), player);
    // 0.4 s after the start the player still has all 6 hit points; at 0.6 s the blow has landed,
    // and at 1.2 s the attack is over.
    Frames(20);
    EXPECT_EQ(player->currentHp, 6);
    Frames(10);
    EXPECT_EQ(player->currentHp, 5); // struck toward its left
    Frames(30);
    EXPECT_FALSE(unit->IsAttacking);

    driver->attackPressed = true;
    Frame();
    driver->attackPressed = false;
    ASSERT_TRUE(unit->IsAttacking);
    unit->TakeDamage(true);
    EXPECT_FALSE(unit->IsAttacking);
    // 0.8 s is well past the moment the blow would have landed, so the unchanged hit points show
    // that it was cancelled and not just late.
    Frames(40);
    EXPECT_EQ(player->currentHp, 5);

    // A left attack takes limb 0 or 1, a right one 2 or 3; both sides: left first, then right.
    const engine::Animator* animator = unit->animatorRider->riderAnimator.get();
    // The limb is picked at random, so several rounds are run. With both sides set, the right
    // side's value is written last and is the one that remains.
    for (int i = 0; i < 8; ++i) {
        unit->Attack(true, false);
        EXPECT_THAT(animator->GetInteger("AttackType"), ::testing::AnyOf(0, 1));
        unit->Attack(false, true);
        EXPECT_THAT(animator->GetInteger("AttackType"), ::testing::AnyOf(2, 3));
        unit->Attack(true, true);
        EXPECT_THAT(animator->GetInteger("AttackType"), ::testing::AnyOf(2, 3));
        unit->ResetAttack();
    }

    // The rider's lean follows the driver's tilt, and is held while an attack runs.
    driver->tilt = 0.25f;
    Frame();
    EXPECT_FLOAT_EQ(animator->GetFloat("Lean"), 0.25f);
    driver->attackPressed = true;
    Frame();
    driver->attackPressed = false;
    EXPECT_TRUE(animator->GetBool("IsAttack"));
    driver->tilt = -0.5f;
    Frames(20);
    EXPECT_FLOAT_EQ(animator->GetFloat("Lean"), 0.25f);
    Frames(40);
    EXPECT_FALSE(animator->GetBool("IsAttack"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Lean"), -0.5f);
}

TEST_F(PoliceUnitTest, AStalledUnitJumpsBackToTheStartLane)
{
    for (const bool driveOnLeft : {false, true}) {
        SCOPED_TRACE(driveOnLeft);
        Globals::driveOnLeft = driveOnLeft;
        SpawnUnit(-3.0f, 40.0f);
        // A speed this low counts as a stall. The gear is set to 4 so that the reset to second
        // gear can be seen.
        driver->curSpeed = 1.0f;
        unit->curGear = 4;
        Frame();
        EXPECT_NEAR(unit->GetPosX(), driveOnLeft ? -1.48092f : 1.48092f, 1e-4f);
        // The jump changes only the lane: z still advances by one frame at speed 1, which is 1 x
        // 0.02.
        EXPECT_NEAR(unit->GetPosZ(), 40.02f, 1e-3f);
        EXPECT_EQ(unit->lastLocalPos, unit->transform()->localPosition());
        EXPECT_FALSE(unit->isCrashed);
        EXPECT_FALSE(unit->isDead);
        // Not resuming: second gear at its starting speed.
        EXPECT_EQ(unit->curGear, 2);
        EXPECT_FLOAT_EQ(unit->curSpeed, unit->baseSpeed);
        engine::Object::DestroyImmediate(unit->gameObject());
    }

    // A reset also settles the wheelie and shows the unit, without moving one that has not stalled.
    using Wheelie = MotorMover::WheelieState;
    SpawnUnit(-3.0f, 40.0f);
    auto* shell = engine::GameObject::Create("Shell")->AddComponent<engine::MeshRenderer>();
    shell->transform()->SetParent(unit->transform(), false);
    // The shell was attached after SpawnUnit had started the unit, so the start is repeated to
    // make the unit take in its renderer.
    unit->InitPolice(player, true);
    const engine::Vector3 at = unit->GetPosition();
    const struct {
        Wheelie from;
        Wheelie to;
    } cases[] = {{Wheelie::Preparing, Wheelie::Charged}, {Wheelie::Wheeling, Wheelie::Charging},
        {Wheelie::Charged, Wheelie::Charged}};
    // Preparing moves on to Charged and keeps its charge of 0.7. Wheeling drops back to Charging
    // with the charge used up. Charged stays as it is. The lift angle in curWheelieValue is
    // cleared in each case.
    for (const auto& c : cases) {
        unit->wheelieState = c.from;
        unit->curWheelieCharge = 0.7f;
        unit->curWheelieValue = 20.0f;
        // Hidden before every reset, so that finding it enabled afterwards proves the reset did
        // it.
        shell->SetEnabled(false);
        unit->ResetMotor(true);
        EXPECT_EQ(unit->wheelieState, c.to);
        EXPECT_EQ(unit->curWheelieCharge, c.from == Wheelie::Wheeling ? 0.0f : 0.7f);
        EXPECT_EQ(unit->curWheelieValue, 0.0f);
        EXPECT_TRUE(shell->enabled());
    }
    EXPECT_EQ(unit->GetPosition(), at);
}

TEST_F(PoliceUnitTest, AfterThePlayersCrashUnitsStandUntilTheResultIsShown)
{
    SpawnUnit(4.0f, 10.0f);
    GameStateManager::gameState = GameState::Finished;
    // The race is over but its result panel is not up yet: this is the interval in which units
    // must stand still.
    race->isPanelGameOverActive = false;
    const engine::Vector3 at = unit->GetPosition();
    Frames(5);
    EXPECT_EQ(unit->GetPosition(), at);
    race->isPanelGameOverActive = true;
    Frames(5);
    EXPECT_GT(unit->GetPosZ(), at.z);

    // A completed level, or a unit that has stalled, stands even under the result screen.
    const engine::Vector3 shown = unit->GetPosition();
    manager->isLevelCompleted = true; // the race manager hands it on every frame
    Frames(5);
    EXPECT_EQ(unit->GetPosition(), shown);
    // Cleared before isCrashed is set, so that only the unit's own flag can be what holds it in
    // the second half.
    manager->isLevelCompleted = false;
    unit->isCrashed = true;
    Frames(5);
    EXPECT_EQ(unit->GetPosition(), shown);
}

TEST_F(PoliceUnitTest, ThePlayerBesideTheSideTriggerHoldsTheUnitsLane)
{
    SpawnUnit(3.0f, 20.0f);
    engine::GameObject* motoModel = engine::GameObject::Create("Body");
    motoModel->transform()->SetParent(unit->transform(), false);
    unit->motoModel = motoModel->transform();
    // Full tilt to the right, away from the player at x = 0. Even so, the block keeps the unit's x
    // unchanged, while the body still leans a little.
    driver->tilt = 1.0f;
    // Called by hand in place of real contact. The block lasts until the matching exit call below,
    // after which the same tilt moves the unit to the right.
    unit->triggerSidePlayer->OnTriggerStay(player->GetComponent<engine::Collider>());
    ASSERT_TRUE(unit->triggerSidePlayer->IsLeftBlock());
    const float x = unit->GetPosX();
    Frames(30);
    EXPECT_NEAR(unit->GetPosX(), x, 1e-4f);
    EXPECT_TRUE(unit->followSideUnit);
    EXPECT_NEAR(unit->motoModel->localEulerAngles().z, 355.0f, 0.05f); // -5 x tilt, half the roll
    unit->triggerSidePlayer->OnTriggerExit(player->GetComponent<engine::Collider>());
    EXPECT_FALSE(unit->triggerSidePlayer->IsLeftBlock());
    Frames(5);
    EXPECT_GT(unit->GetPosX(), x);
}

TEST_F(PoliceUnitTest, AStartTakesTheSelectedBikesHandlingSwitchesTheHeadlightOffAndSetsTheSun)
{
    // Has to exist before the first SpawnUnit, since the light is set while a unit starts.
    auto* sun = engine::GameObject::Create("Directional light")->AddComponent<engine::Light>();
    record->handlingBase = 40.0f;
    GameStateManager::selectedMotorIndex = 0;
    struct Case {
        TimeOfDay time;
        float intensity;
        float grey;
    };
    for (const Case& c : {Case{TimeOfDay::Noon, 1.2f, 1.0f}, Case{TimeOfDay::Evening, 0.4f, 0.6f},
             Case{TimeOfDay::Night, 0.2f, 0.26f}}) {
        SCOPED_TRACE(engine::EnumName(c.time));
        GameStateManager::timeOfDay = c.time;
        SpawnUnit(5.0f, 50.0f);
        EXPECT_FLOAT_EQ(sun->intensity(), c.intensity);
        EXPECT_EQ(sun->color(), engine::Color(c.grey, c.grey, c.grey, 1.0f));
        engine::Object::DestroyImmediate(unit->gameObject());
    }

    // The lamp is added to a unit that has already started, so InitPolice is called again below to
    // set it up. The speed of 30 is there to be overwritten.
    SpawnUnit(5.0f, 50.0f);
    engine::GameObject* lamp = engine::GameObject::Create("Headlight");
    lamp->transform()->SetParent(unit->transform(), false);
    auto* light = lamp->AddComponent<engine::Light>();
    unit->spotLight = lamp;
    unit->curSpeed = 30.0f;
    unit->InitPolice(player, false);
    EXPECT_FLOAT_EQ(unit->curSpeed, 8.0f); // 20 km/h
    EXPECT_FLOAT_EQ(unit->baseSpeed, 8.0f);
    EXPECT_FLOAT_EQ(unit->quarterWidth, unit->halfWidth * 0.5f);
    // Built from the selected bike's record: a handling sum of 40, for example, would give 40 x 5
    // + 300 = 500.
    EXPECT_FLOAT_EQ(unit->handling, record->SumHandling() * 5.0f + 300.0f);
    EXPECT_FLOAT_EQ(light->intensity(), 4.2f);
    EXPECT_FLOAT_EQ(light->spotAngle(), 65.0f);
    EXPECT_FLOAT_EQ(light->range(), 60.0f);
    // The lamp's light is given its values although its object ends up switched off.
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_GE(unit->delaySoundPolice, 4.0f);
    EXPECT_LE(unit->delaySoundPolice, 6.0f);
    EXPECT_EQ(unit->player.get(), player);
    EXPECT_EQ(unit->checkPoliceCrash->owner.get(), unit);
    EXPECT_EQ(unit->checkPoliceCrash->player.get(), player);
}

TEST_F(PoliceUnitTest, LeanAndHandlebarFollowTheDriversTilt)
{
    SpawnUnit(3.0f, 20.0f);
    engine::GameObject* bar = engine::GameObject::Create("Handlebar");
    bar->transform()->SetParent(unit->transform(), false);
    unit->handleWheelTrans = bar->transform();
    engine::GameObject* wheel = engine::GameObject::Create("WheeliePos");
    wheel->transform()->SetParent(unit->transform(), false);
    // The point starts 0.3 above the unit's origin, so the unit has to sink by 0.3 for the point
    // to touch the road.
    wheel->transform()->SetLocalPosition({0.0f, 0.3f, 0.0f});
    unit->wheeliePos = wheel->transform();
    driver->tilt = 0.5f;
    driver->curSpeed = 25.0f;
    const float x = unit->GetPosX();
    Frame();
    // Lowered by the wheel point's height, which then sits on the road.
    EXPECT_NEAR(wheel->transform()->position().y, 0.0f, 1e-5f);
    // The lowering goes into the transform but is left out of the remembered position, which stays
    // at road height.
    EXPECT_NEAR(unit->lastLocalPos.y, 0.0f, 1e-5f);
    // Toward (handling x 0.002 + (speed - 15) x 0.1 + 10) x tilt by 10 x dt of the way.
    const float target = (unit->handling * 0.002f + (25.0f - 15.0f) * 0.1f + 10.0f) * 0.5f;
    EXPECT_NEAR(unit->curMotorRotation, target * 0.2f, 1e-4f);
    EXPECT_NEAR(unit->curStrafe, unit->curMotorRotation * 0.8f * 0.02f, 1e-5f);
    EXPECT_NEAR(unit->GetPosX() - x, unit->curStrafe, 1e-4f);
    EXPECT_NEAR(unit->handleRotateAmount, 1.0f, 1e-4f); // 5 degrees, a fifth of the way
    EXPECT_NEAR(bar->transform()->localEulerAngles().y, 1.0f, 1e-3f);
    // The same steering angle now turns the bar about its z axis, and the y rotation from the
    // frame before must be gone. The angle has moved from 1 to about 1.8 degrees, another fifth of
    // the way to 5.
    unit->rotateHandleAroundZ = true;
    Frame();
    EXPECT_NEAR(bar->transform()->localEulerAngles().z, unit->handleRotateAmount, 1e-3f);
    EXPECT_NEAR(bar->transform()->localEulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(PoliceUnitTest, AtABorderItIsPutBackAQuarterWidthInside)
{
    const float right = GameStateManager::terrainRightBorder;
    const float left = GameStateManager::terrainLeftBorder;
    struct Case {
        float x;
        float expected;
        bool hitArmed; // canPlayHit after the frame, from false
    };
    // Half width 2: a quarter width of 1, armed strictly inside 4 units from each border.
    for (const Case& c : {Case{right - 0.5f, right - 1.0f, false}, Case{left + 0.2f, left + 1.0f, false},
             Case{right - 4.0f, right - 4.0f, false}, Case{right - 4.5f, right - 4.5f, true},
             Case{0.0f, 0.0f, true}}) {
        SCOPED_TRACE(c.x);
        SpawnUnit(c.x, 60.0f);
        // Lifted to 0.7 so that being put back at the border shows in the height too: it returns
        // to 0. The remembered position is updated with it, so that both agree when the frame
        // begins.
        unit->transform()->SetPosition({c.x, 0.7f, 60.0f});
        unit->lastLocalPos = unit->transform()->localPosition();
        unit->canPlayHit = false;
        driver->tilt = 0.0f;
        Frame();
        // From 0.5 inside the right border the unit goes back to 1.0 inside. At exactly 4.0 inside
        // it keeps its place but the hit sound is not armed, because the limit itself does not
        // count.
        EXPECT_NEAR(unit->GetPosX(), c.expected, 1e-4f);
        EXPECT_EQ(unit->canPlayHit, c.hitArmed);
        if (c.expected != c.x) {
            EXPECT_NEAR(unit->GetPosition().y, 0.0f, 1e-5f);
        }
        engine::Object::DestroyImmediate(unit->gameObject());
    }
}

TEST_F(PoliceUnitTest, ABlowPlaysAHitSoundKnocksTheDriverAsideAndTheRiderReelsTheOtherWay)
{
    // Three short sounds are registered because a blow may play any one of them.
    Zarvo::SoundManager* sound = StartSoundModule({{"hit_1", Zarvo::SoundType::SFX, 0.05f},
        {"hit_2", Zarvo::SoundType::SFX, 0.05f}, {"hit_3", Zarvo::SoundType::SFX, 0.05f}});
    manager->SetStarPlayer(0);
    SpawnUnit(5.0f, 30.0f);
    Frame();
    // Right after a blow the animator is still blending out of the old state, so the state it is
    // heading for is checked instead of the current one.
    const auto riderFadesTo = [this](const char* state) {
        const engine::Animator* animator = unit->animatorRider->riderAnimator.get();
        return animator->IsInTransition() && animator->GetNextAnimatorStateInfo().IsName(state);
    };
    unit->TakeDamage(true);
    EXPECT_TRUE(driver->isGetHit);
    EXPECT_EQ(driver->tilt, -1.0f); // knocked toward the blow's side
    EXPECT_TRUE(riderFadesTo("GetHitRight"));
    EXPECT_EQ(unit->Hp, 2);
    std::vector<std::string> played = ModuleSounds(*sound);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_THAT(played[0], ::testing::AnyOf("hit_1", "hit_2", "hit_3"));

    // Gives the first reaction 1.2 s to play out, so that the next fade belongs to the second
    // blow.
    Frames(60);
    driver->isGetHit = false; // the held driver does not recover by itself
    unit->TakeDamage(false);
    EXPECT_TRUE(riderFadesTo("GetHitLeft"));
    EXPECT_EQ(driver->tilt, 1.0f);

    // At 0 hit points a blow is silent.
    unit->Hp = 0;
    // The list keeps earlier sounds, so silence is measured as an unchanged length.
    const size_t before = ModuleSounds(*sound).size();
    unit->TakeDamage(true);
    EXPECT_EQ(ModuleSounds(*sound).size(), before);
}

TEST_F(PoliceUnitTest, ARiderFallsAtTheUnitsSpeedFromAPoliceCarAndATwelfthOfItFromBlows)
{
    // How far the rider slid forward in its animated fall; -1 for a ragdoll fall.
    const auto fall = [this](bool byCar) {
        SpawnUnit(5.0f, 30.0f);
        driver->tilt = 0.0f;
        driver->curSpeed = 10.0f;
        // One frame passes the driver's speed of 10 on to the unit, which the fall is then based
        // on.
        Frame();
        engine::Transform* riderAt = unit->animatorRider->riderAnimator->transform();
        const float z = riderAt->localPosition().z;
        if (byCar) {
            unit->CrashWithCarPolice();
        } else {
            unit->Hp = 1;
            unit->TakeDamage(true);
        }
        // A ragdoll fall switches the animator off, so there is no animated slide to measure.
        const bool ragdoll = !unit->animatorRider->riderAnimator->enabled();
        Frames(30);
        // Measured relative to the unit, so the distance a dying unit rides on does not count. The
        // 30 frames, 0.6 s, end before the unit is removed.
        const float slid = riderAt->localPosition().z - z;
        engine::Object::DestroyImmediate(unit->gameObject());
        return ragdoll ? -1.0f : slid;
    };
    int animated = 0;
    for (int i = 0; i < 12; ++i) {
        const float slid = fall(true);
        // A car crash always throws the rider, either as a ragdoll, reported as -1, or animated. A
        // result of 0 is therefore checked as well and would fail.
        if (slid >= 0.0f) {
            ++animated;
            EXPECT_NEAR(slid, RiderAnimationHandle::FallDistance(10.0f), 1e-3f);
        }
    }
    EXPECT_GT(animated, 0);
    animated = 0;
    // Blows need more runs, because most units blink instead of dropping their rider. The speed
    // used is 10 / 12, about 0.83.
    for (int i = 0; i < 60; ++i) {
        const float slid = fall(false);
        if (slid > 0.0f) { // a blinking unit's rider stays put
            ++animated;
            EXPECT_NEAR(slid, RiderAnimationHandle::FallDistance(10.0f / 12.0f), 1e-3f);
        }
    }
    EXPECT_GT(animated, 0);
}

TEST_F(PoliceUnitTest, AUnitThatDoesNotFallBlinksEveryTwelveHundredthsUntilItIsRemoved)
{
    int blinked = 0;
    int fell = 0;
    for (int i = 0; i < 40; ++i) {
        SpawnUnit(5.0f, 30.0f);
        engine::GameObject* body = engine::GameObject::Create("Shell");
        body->transform()->SetParent(unit->transform(), false);
        auto* renderer = body->AddComponent<engine::MeshRenderer>();
        unit->InitPolice(player, true);
        // Set after the repeated start, which would otherwise decide the hit points, so that a
        // single blow kills.
        unit->Hp = 1;
        unit->TakeDamage(true);
        // A blinking unit is hidden at once by the blow, so a renderer that is still on means the
        // rider fell.
        if (renderer->enabled()) {
            ++fell;
        } else {
            ++blinked;
            // The renderer changes at 0.12, 0.24 and 0.36 s. Each check falls midway between two
            // changes, so being a frame early or late does not matter.
            Frames(9); // 0.18 s: shown
            EXPECT_TRUE(renderer->enabled());
            Frames(6); // 0.30 s: hidden
            EXPECT_FALSE(renderer->enabled());
            GameStateManager::gameState = GameState::Finished;
            Frames(6); // 0.42 s: shown while the race is over
            EXPECT_TRUE(renderer->enabled());
            GameStateManager::gameState = GameState::Running;
        }
        engine::Object::DestroyImmediate(unit->gameObject());
    }
    // A quarter of them fall off.
    EXPECT_GT(blinked, 20);
    // Of 40 units about 30 should blink and 10 fall; the loose bounds allow for chance.
    EXPECT_GT(fell, 3);
}

} // namespace
} // namespace lanesplit::testing

namespace lanesplit::testing {
namespace {

// A whole chase through the race manager: the police bike template and the "PoliceMoto" unit are
// prefabs as the content would build them (without riders), and the player holds the attack button.
class PoliceChaseTest : public PoliceTest {
protected:
    // The player's sensor looks only for this layer while its own body is on the other, so its
    // attack cannot find the player itself.
    static constexpr int32_t kUnitLayer = 8;
    static constexpr int32_t kPlayerLayer = 9;

    static engine::BoxCollider* Body(engine::GameObject* object, int32_t layer)
    {
        object->SetLayer(layer);
        auto* box = object->AddComponent<engine::BoxCollider>();
        // Two high and centred at 1, the box stands on the road from height 0 to 2.
        box->SetSize({0.4f, 2.0f, 3.0f});
        box->SetCenter({0.0f, 1.0f, 0.0f});
        return box;
    }
    static SideUnitHandle* Sensor(engine::GameObject* owner, int32_t target)
    {
        engine::GameObject* object = engine::GameObject::Create("Sensor");
        object->transform()->SetParent(owner->transform(), false);
        auto* sensor = object->AddComponent<SideUnitHandle>();
        sensor->layerTarget = 1 << target;
        return sensor;
    }

    PoliceChaseTest()
    {
        // Must match the last part of the prefab path below, under which the bike is registered.
        record->templateName = "Chaser";
        engine::Resources::RegisterPrefab("_Bikes/PoliceMode/Chaser", [] {
            engine::GameObject* object = engine::GameObject::Create("Motor");
            object->SetTag("Motor");
            auto* chaser = object->AddComponent<Player>();
            chaser->GearRatio = kGears;
            chaser->halfWidth = kHalfWidth;
            chaser->frontLength = kFrontLength;
            Body(object, kPlayerLayer);
            chaser->sideUnitHandle = Sensor(object, kUnitLayer);
            return object;
        });
        engine::Resources::RegisterPrefab("PoliceMoto", [] { return PoliceTemplates::BuildUnit(); });
        engine::Resources::RegisterPrefab("PoliceCar", [] { return BuildPoliceCar()->gameObject(); });
        GameStateManager::selectedMotorIndex = 0;
        // Created after the prefabs and the selected index are in place, because it builds the
        // player's bike from them.
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager->isOnFirstCountdown = false;
        GameStateManager::gameState = GameState::Running;
    }

    GameManager* manager = nullptr;
};

TEST_F(PoliceChaseTest, ThePlayerKnocksOutAPoliceBikeThatRodeUpBesideIt)
{
    auto* chaser = dynamic_cast<Player*>(manager->MotorMover());
    ASSERT_NE(chaser, nullptr);
    // 260 frames are 5.2 s, just after the first unit appears and before it can catch up.
    Frames(260); // the first police bike comes after 5 s
    EXPECT_NEAR(chaser->GetPosX(), 1.48092f, 1e-3f); // it woke at its start point
    EXPECT_GT(chaser->GetPosZ(), 30.0f);
    std::vector<Police*> units = engine::Object::FindObjectsOfType<Police>();
    ASSERT_EQ(units.size(), 1u);
    engine::Ref<Police> unit = units[0];
    EXPECT_LT(unit->GetPosZ(), chaser->GetPosZ() - 20.0f);

    // It catches up to the player's right side.
    float waited = 0.0f;
    // The limit of 10 simulated seconds turns a unit that never arrives into a failed check
    // instead of an endless loop.
    while (std::fabs(unit->GetPosZ() - chaser->GetPosZ()) > 1.0f && waited < 10.0f) {
        Frame();
        waited += static_cast<float>(kFrame);
    }
    ASSERT_LT(waited, 10.0f);
    // Half a second for the unit to close in sideways after it has drawn level.
    Frames(25);
    EXPECT_GT(unit->GetPosX(), chaser->GetPosX());
    EXPECT_LT(unit->GetPosX() - chaser->GetPosX(), 1.8f);

    // The player attacks until it falls.
    input->attackPressed = true;
    waited = 0.0f;
    while (manager->pointKnock() == 0 && waited < 15.0f) {
        Frame();
        waited += static_cast<float>(kFrame);
    }
    input->attackPressed = false;
    ASSERT_EQ(manager->pointKnock(), 100);
    // The unit stays for about a second after its death, so it can still be read here; 55 frames
    // later it must be gone.
    ASSERT_TRUE(unit);
    EXPECT_TRUE(unit->isDead);
    // Each unit alive and not yet dying holds one slot.
    int32_t riding = 0;
    // Other units may have arrived during the fight, so the count is compared with those still
    // riding and not with a fixed number.
    for (const Police* police : engine::Object::FindObjectsOfType<Police>()) {
        riding += police->isDead ? 0 : 1;
    }
    EXPECT_EQ(manager->currentPoliceCount(), riding);
    Frames(55);
    EXPECT_FALSE(unit);
    EXPECT_GE(manager->starPlayer(), 1);
    EXPECT_GT(chaser->currentHp, 0);
}

TEST_F(PoliceChaseTest, AThreeMinuteChaseNeverStalls)
{
    auto* chaser = dynamic_cast<Player*>(manager->MotorMover());
    ASSERT_NE(chaser, nullptr);
    input->attackPressed = true;
    // The rider keeps out of a police car's way: it steers to the middle lane, or to the left one
    // when the car blocks the middle.
    auto steerClear = [&] {
        // Starting from its own position gives a steering value of 0, so the bike keeps its line
        // when no stopped car is near.
        float targetX = chaser->GetPosX();
        for (const CarPolice* car : engine::Object::FindObjectsOfType<CarPolice>()) {
            const float ahead = car->GetPosZ() - chaser->GetPosZ();
            // Only stopped cars from 3 units behind to 60 ahead matter. A car more than 1 unit off
            // the centre leaves the middle free; otherwise the bike goes left to -3.75. If several
            // qualify, the last one in the list decides.
            if (car->isStop && ahead > -3.0f && ahead < 60.0f) {
                targetX = std::fabs(car->GetPosX()) > 1.0f ? 0.0f : -3.75f;
            }
        }
        // Steers by half the remaining distance: 1 unit off gives 0.5, and 2 units or more give
        // full tilt.
        Steer(engine::Mathf::Clamp((targetX - chaser->GetPosX()) * 0.5f, -1.0f, 1.0f));
    };
    int alongside = 0, carsStopped = 0, maxCars = 0;
    float lastZ = chaser->GetPosZ();
    for (int second = 0; second < 180; ++second) {
        // 50 frames of 0.02 s make one second, so the outer loop runs for three simulated minutes.
        for (int i = 0; i < 50; ++i) {
            steerClear();
            Frame();
            for (const Police* police : engine::Object::FindObjectsOfType<Police>()) {
                const AIPoliceMoto* driver = police->aiPoliceMoto.get();
                ASSERT_GE(driver->curSpeed, AIPoliceMoto::kMinSpeed) << second;
                // Counts units per frame and not separate approaches; the check at the end only
                // needs it to be above 0.
                alongside += driver->isSidePlayer ? 1 : 0;
            }
            const std::vector<CarPolice*> cars = engine::Object::FindObjectsOfType<CarPolice>();
            maxCars = std::max(maxCars, static_cast<int>(cars.size()));
            for (const CarPolice* car : cars) {
                carsStopped += car->isStop ? 1 : 0;
            }
        }
        // Leaves the loop when the race ends, so the distance check does not fail on a bike that
        // has rightly stopped. The state check after the loop then reports the early end.
        if (GameStateManager::gameState != GameState::Running) {
            break;
        }
        // Every second of the chase the bike rides on.
        ASSERT_GT(chaser->GetPosZ() - lastZ, 5.0f) << second;
        lastZ = chaser->GetPosZ();
        // The manager may have at most two units riding at once, checked once a second.
        ASSERT_LE(manager->currentPoliceCount(), 2) << second;
    }
    EXPECT_GT(alongside, 0);
    EXPECT_GT(carsStopped, 0);
    EXPECT_LE(maxCars, 4); // stopped cars are removed once passed
    // The rider lived through it and knocked units out on the way.
    EXPECT_EQ(GameStateManager::gameState, GameState::Running);
    EXPECT_GT(manager->pointKnock(), 0);
}

} // namespace
} // namespace lanesplit::testing
