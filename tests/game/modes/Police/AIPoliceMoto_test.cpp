/*
 * Checks how AIPoliceMoto picks a flank of the player, times its attack button, reels from a blow,
 * steers round obstacles and keeps inside the road. The first fixture builds a player with a box
 * on its own layer and a bare driver whose sensor looks for that layer; unless a test asks for a
 * running driver, its steps are called by hand, one at a time. The second fixture puts the driver
 * on a full police bike and lets frames run it, so the player's own sensor takes part too.
 * GameManager flags, shared by both, decide whether the driver moves at all.
 */
#include "game/modes/Police/AIPoliceMoto.h"

#include "game/modes/Police/Police.h"
#include "game/ride/Race/GameManager.h"
#include "tests/game/modes/Police/PoliceFixture.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"

#include <cmath>
#include <vector>

#include <gmock/gmock.h>

namespace lanesplit::testing {
namespace {

class AIPoliceMotoTest : public PoliceTest {
protected:
    // Differs from kUnitLayer (8), so the driver's mask finds the player and the test boxes, while
    // the player's own sensor, which looks at layer 8, does not take them for police units.
    static constexpr int32_t kPlayerLayer = 9;

    AIPoliceMotoTest()
    {
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The tests want a chase already under way, so the countdown is off here; the countdown
        // test raises the flag again for itself.
        manager->isOnFirstCountdown = false;
        SpawnPlayer(0.0f);
        player->gameObject()->SetLayer(kPlayerLayer);
        // SpawnPlayer gives the bike no collider, and without one the driver's sensor would have
        // nothing of the player's to find.
        player->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 2.0f, 3.0f});
        manager->_motorMover = player;
    }

    // A driver on its own object at (x, 0, z), its sensor aimed at the player's layer; held still
    // (its steps are called by the test) unless `running`.
    AIPoliceMoto* MakeDriver(float x, float z, bool targetRight, bool running = false)
    {
        engine::GameObject* object = engine::GameObject::Create("Driver");
        object->transform()->SetPosition({x, 0.0f, z});
        auto* driver = object->AddComponent<AIPoliceMoto>();
        // A disabled driver gets no frame updates, so Frame() advances the player and the clock
        // but leaves the driver's timers and tilt to direct calls.
        driver->SetEnabled(running);
        engine::GameObject* sensorObject = engine::GameObject::Create("Sensor");
        sensorObject->transform()->SetParent(object->transform(), false);
        auto* handle = sensorObject->AddComponent<SideUnitHandle>();
        handle->layerTarget = 1 << kPlayerLayer;
        driver->sideUnitHandle = handle;
        // Comes after the sensor is assigned, and settles targetRightPlayer from the blocks the
        // player senses at this moment.
        driver->InitAI(player, nullptr, targetRight);
        return driver;
    }

    // A box on the player's layer, 0.4 wide, `length` long, centred at (x, 1, z).
    engine::GameObject* AddBox(float x, float z, float length)
    {
        engine::GameObject* object = engine::GameObject::Create("Box");
        object->SetLayer(kPlayerLayer);
        object->transform()->SetPosition({x, 1.0f, z});
        object->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 2.0f, length});
        // Steps are often called straight after this with no frame between, and their physics
        // queries would otherwise miss the new box.
        engine::Physics::SyncTransforms();
        return object;
    }

    GameManager* manager = nullptr;
};

// Goes through all eight combinations of right unit, left unit and wanted side. With a unit on the
// right only and the right wanted, the driver takes the left; with both sides taken or both free
// it keeps what was asked for.
TEST_F(AIPoliceMotoTest, TheSideIsSwappedOnlyWhenTheTargetSideAloneIsTaken)
{
    struct Case {
        bool unitRight, unitLeft, target, expected;
    };
    for (const Case& c :
        {Case{true, false, true, false}, Case{false, true, false, true}, Case{true, true, true, true},
            Case{true, true, false, false}, Case{false, false, true, true}, Case{false, false, false, false},
            Case{false, true, true, true}, Case{true, false, false, false}}) {
        std::vector<engine::GameObject*> units;
        if (c.unitRight) {
            // A gap of 0.1 puts the centre at 0.2 + 0.1 + 0.2 = 0.5 and the near face at x 0.3,
            // close enough to block; the left unit mirrors it.
            units.push_back(AddUnit(0.0f, 0.1f)->gameObject());
        }
        if (c.unitLeft) {
            units.push_back(AddUnit(0.0f, -0.1f)->gameObject());
        }
        // The player's sensor has to run once before its block flags, which decide the swap,
        // reflect the new units.
        Frame();
        ASSERT_EQ(player->HaveRightBlock(), c.unitRight);
        ASSERT_EQ(player->HaveLeftBlock(), c.unitLeft);
        AIPoliceMoto* driver = MakeDriver(3.0f, -25.0f, c.target);
        EXPECT_EQ(driver->targetRightPlayer, c.expected) << c.unitRight << c.unitLeft << c.target;
        for (engine::GameObject* unit : units) {
            engine::Object::DestroyImmediate(unit);
        }
        engine::Object::DestroyImmediate(driver->gameObject());
        engine::Physics::SyncTransforms();
    }
}

// Steps only AIAttack and logs when attackPressed rises and falls, then takes away contact and the
// place alongside in turn to show that each is needed.
TEST_F(AIPoliceMotoTest, TheAttackButtonFollowsReadinessCooldownAndContact)
{
    // A still driver beside a long wall it touches; the player rides far away.
    AIPoliceMoto* driver = MakeDriver(0.0f, 1000.0f, true);
    // Centred 0.8 to the right and 0.4 wide, the wall has its near face at x 0.6; it runs from z
    // 975 to 1025.
    engine::GameObject* wall = AddBox(0.8f, 1000.0f, 50.0f);
    // AITiltMovement normally decides this, and the test never calls it.
    driver->isSidePlayer = true;
    std::vector<float> presses;
    bool was = false;
    float heldFrom = 0.0f;
    std::vector<float> holds;
    const float start = engine::Time::time();
    // Each step is one frame and one attack update; comparing with the previous value makes a held
    // button count as a single press.
    auto step = [&] {
        Frame();
        driver->AIAttack();
        const float t = engine::Time::time() - start;
        if (driver->attackPressed && !was) {
            presses.push_back(t);
            heldFrom = t;
        }
        if (!driver->attackPressed && was) {
            holds.push_back(t - heldFrom);
        }
        was = driver->attackPressed;
    };
    // With presses near 2, 3 and 4 s and holds of half a second, 4.3 s falls inside the third
    // hold, which the contact check below needs.
    while (engine::Time::time() - start < 4.3f) {
        step();
    }
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_NEAR(presses[0], 2.0f, 0.05f); // one second of readiness, then one of cooldown
    EXPECT_NEAR(presses[1] - presses[0], 1.0f, 0.05f);
    EXPECT_NEAR(presses[2] - presses[1], 1.0f, 0.05f);
    // Two holds have ended, near 2.5 and 3.5 s; the third is still open.
    ASSERT_GE(holds.size(), 2u);
    EXPECT_NEAR(holds[0], 0.5f, 0.05f);

    // Contact lost while the button is held, part way into the next cooldown: the button is
    // released at once.
    ASSERT_TRUE(driver->attackPressed);
    ASSERT_GT(driver->timerCDAttack, 0.2f);
    wall->SetActive(false);
    engine::Physics::SyncTransforms();
    step();
    EXPECT_FALSE(driver->attackPressed);
    EXPECT_EQ(driver->timerResetAttack, 0.0f);
    // Fifty frames of 0.02 s make a full second, so a cooldown that kept counting without contact
    // would show up as a press.
    for (int i = 0; i < 50; ++i) {
        step();
        ASSERT_FALSE(driver->attackPressed);
    }
    // Regained: the next press comes after a whole cooldown second of contact.
    wall->SetActive(true);
    engine::Physics::SyncTransforms();
    const float regained = engine::Time::time() - start;
    presses.clear();
    // The three-second limit ends the loop if no press comes; the size check then fails instead of
    // the test hanging.
    while (presses.empty() && engine::Time::time() - start < regained + 3.0f) {
        step();
    }
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_NEAR(presses[0] - regained, 1.0f, 0.05f);

    // Not alongside: no attack at all.
    driver->isSidePlayer = false;
    // The loop above ended on a press, so the button is released by hand. The wall still touches,
    // which leaves isSidePlayer as the one condition missing during the next 100 frames, or 2 s.
    driver->attackPressed = false;
    for (int i = 0; i < 100; ++i) {
        step();
    }
    EXPECT_FALSE(driver->attackPressed);
}

TEST_F(AIPoliceMotoTest, ABlowReelsTheUnitForAQuarterSecondOnce)
{
    // This driver runs, since its own frame update does the smoothing and times the reel.
    AIPoliceMoto* driver = MakeDriver(player->GetPosX() + 0.55f, 0.0f, true, true);
    driver->tilt = driver->oldTilt = 0.2f;
    driver->GetHit(true);
    EXPECT_TRUE(driver->isGetHit);
    EXPECT_EQ(driver->tilt, -1.0f);
    // The blow writes only the target: oldTilt keeps 0.2 as the point the smoothing starts from.
    EXPECT_EQ(driver->oldTilt, 0.2f);
    Frame();
    // One frame covers this share of the way, capped at 1 so that it cannot overshoot. A share of
    // 0.5, for example, would give 0.2 - 1.2 x 0.5 = -0.4.
    const float fraction = std::min(1.0f, driver->tiltDamping * static_cast<float>(kFrame));
    EXPECT_NEAR(driver->tilt, 0.2f + (-1.0f - 0.2f) * fraction, 1e-4f);
    const float held = driver->tilt;
    driver->GetHit(false); // already reeling: ignored
    // Six frames after the blow is 0.12 s, inside the quarter second; the ten further down bring
    // it to 0.32 s, past the end.
    Frames(5);
    EXPECT_NEAR(driver->tilt, held, 1e-4f); // neither steering nor a second blow moves it
    EXPECT_TRUE(driver->isGetHit);
    Frames(10);
    EXPECT_FALSE(driver->isGetHit);
    // Steering again after the reel; a new blow now pushes the other way.
    driver->GetHit(false);
    EXPECT_EQ(driver->tilt, 1.0f);
}

TEST_F(AIPoliceMotoTest, AnObstacleAheadIsRememberedUntilPassed)
{
    // The line a unit rides on the player's right. Starting there, level with the player, lets the
    // first AITiltMovement set isSidePlayer.
    const float lineX = player->GetPosX() + player->GetHalfWidth() + AIPoliceMoto::kSideGap;
    AIPoliceMoto* driver = MakeDriver(lineX, player->GetPosZ(), true);
    // Out of reach 12 units ahead: nothing.
    engine::GameObject* far = AddBox(lineX, player->GetPosZ() + 13.0f, 1.0f);
    // The box is centred 13 ahead and 1 long, so its near face is 12.5 away. This call finds the
    // driver alongside; the next one looks ahead with isSidePlayer already set.
    driver->AITiltMovement();
    ASSERT_TRUE(driver->isSidePlayer);
    driver->AITiltMovement();
    EXPECT_FALSE(driver->isAvoidForward);
    engine::Object::DestroyImmediate(far);
    // The near face is now 4.5 ahead, within reach.
    engine::GameObject* first = AddBox(lineX, player->GetPosZ() + 5.0f, 1.0f);
    driver->AITiltMovement();
    ASSERT_TRUE(driver->isAvoidForward);
    EXPECT_EQ(driver->blockForward.get(), first->transform());
    EXPECT_TRUE(driver->isMoveForward);
    EXPECT_GT(driver->tilt, 0.0f); // outward, away from the player on its left
    // A second obstacle nearer is not looked for meanwhile.
    AddBox(lineX, player->GetPosZ() + 2.5f, 0.5f);
    // The second box's near face is 2.25 ahead against 4.5 for the first, so a fresh search would
    // have picked it.
    driver->AITiltMovement();
    EXPECT_EQ(driver->blockForward.get(), first->transform());
    // Passed: forgotten, and the unit holds its side again.
    engine::Transform* self = driver->transform();
    // A z of 5.6 is beyond the first box's far face at 5.5, and the second box is behind too, so
    // nothing ahead can take its place.
    self->SetPosition({self->position().x, 0.0f, player->GetPosZ() + 5.6f});
    driver->AITiltMovement();
    EXPECT_FALSE(driver->isAvoidForward);
    EXPECT_FALSE(driver->blockForward);
    EXPECT_FALSE(driver->isMoveForward);
}

// The driver's line lies outside a player already at x 5.2, close to the right limit, so the
// outward turn seen in the previous test is not open and tilt must come out negative.
TEST_F(AIPoliceMotoTest, AtTheRoadEdgeTheAvoidingTurnGoesTowardThePlayer)
{
    player->transform()->SetPosition({5.2f, 0.0f, 0.0f});
    const float lineX = 5.2f + player->GetHalfWidth() + AIPoliceMoto::kSideGap;
    AIPoliceMoto* driver = MakeDriver(lineX, 0.0f, true);
    // Set by hand because AIForwardAvoid is called on its own, without the AITiltMovement that
    // decides it.
    driver->isSidePlayer = true;
    AddBox(lineX, 5.0f, 1.0f);
    driver->AIForwardAvoid();
    ASSERT_TRUE(driver->isAvoidForward);
    EXPECT_LT(driver->tilt, 0.0f);
}

TEST_F(AIPoliceMotoTest, TheSteeringOperationsStopAtTheRoadLimits)
{
    AIPoliceMoto* driver = MakeDriver(0.0f, 50.0f, true);
    const float w = player->GetHalfWidth();
    struct Case {
        float x;
        bool right;
        float expected;
    };
    // Each limit is tried 0.01 inside and 0.01 beyond. With a half width of 0.2, x 5.79 lets 0.7
    // through and 5.81 gives 0; the left bound starts from -5.8, not -6, so -5.59 turns and -5.61
    // does not. Each zero case follows one that left a tilt, so it also shows the tilt is cleared
    // rather than kept.
    for (const Case& c : {Case{6.0f - w - 0.01f, true, 0.7f}, Case{6.0f - w + 0.01f, true, 0.0f},
             Case{-5.8f + w + 0.01f, false, -0.7f}, Case{-5.8f + w - 0.01f, false, 0.0f}}) {
        driver->transform()->SetPosition({c.x, 0.0f, 50.0f});
        if (c.right) {
            driver->MoveToRight(0.7f, 1.0f);
        } else {
            driver->MoveToLeft(-0.7f, 1.0f);
        }
        EXPECT_EQ(driver->tilt, c.expected) << c.x;
    }
    driver->MoveForward(4.0f);
    EXPECT_TRUE(driver->isMoveForward);
    EXPECT_EQ(driver->bonusSpeed, 4.0f);
}

TEST_F(AIPoliceMotoTest, TheCountdownHoldsTheSpeedAndClearsThePedals)
{
    manager->isOnFirstCountdown = true;
    AIPoliceMoto* driver = MakeDriver(2.0f, -25.0f, true, true);
    driver->curSpeed = 7.0f;
    driver->gasPressed = driver->brakePressed = true;
    Frames(10);
    EXPECT_EQ(driver->curSpeed, 7.0f);
    EXPECT_FALSE(driver->gasPressed);
    EXPECT_FALSE(driver->brakePressed);
    manager->isOnFirstCountdown = false;
    // One frame is enough: a driver 25 units behind takes a speed above the player's as soon as
    // the countdown flag drops.
    Frame();
    EXPECT_GT(driver->curSpeed, player->curSpeed); // closing in from behind
    // A completed level stops the frame step: no smoothing.
    manager->isLevelCompleted = true;
    // A direct call still writes the target of -1. A frame would smooth it toward oldTilt, as in
    // the reel test, so an unchanged -1 shows that the frame step did not run.
    driver->GetHit(true);
    Frames(3);
    EXPECT_EQ(driver->tilt, -1.0f);
}

// A full police bike with this driver, from 25 units behind the player.
class AIPoliceMotoRideTest : public AIPoliceMotoTest {
protected:
    Police* SpawnUnit(float x, float z, bool targetRight)
    {
        engine::GameObject* object = engine::GameObject::Create("PoliceMoto");
        // The bike is on the layer the player's sensor looks for, while its own sensor looks for
        // the player's layer, so each can sense the other.
        object->SetLayer(kUnitLayer);
        object->transform()->SetPosition({x, 0.0f, z});
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize({0.4f, 2.0f, 3.0f});
        box->SetCenter({0.0f, 1.0f, 0.0f});
        auto* unit = object->AddComponent<Police>();
        unit->halfWidth = kHalfWidth;
        auto* driver = object->AddComponent<AIPoliceMoto>();
        unit->aiPoliceMoto = driver;
        engine::GameObject* sensorObject = engine::GameObject::Create("Sensor");
        sensorObject->transform()->SetParent(object->transform(), false);
        auto* handle = sensorObject->AddComponent<SideUnitHandle>();
        handle->layerTarget = 1 << kPlayerLayer;
        unit->sideUnitHandle = handle;
        driver->sideUnitHandle = handle;
        // Called last, with the box, the driver and the one sensor that bike and driver share
        // already in place.
        unit->InitPolice(player, targetRight);
        return unit;
    }
};

TEST_F(AIPoliceMotoRideTest, AUnitCatchesUpAndRidesAlongsideOnItsSide)
{
    for (const bool right : {true, false}) {
        Police* unit = SpawnUnit(right ? 3.0f : -3.0f, player->GetPosZ() - 25.0f, right);
        AIPoliceMoto* driver = unit->aiPoliceMoto.get();
        float waited = 0.0f;
        // Starts above any real speed, so the first frame replaces it.
        float slowest = 1e9f;
        while (!driver->isSidePlayer && waited < 10.0f) {
            Frame();
            slowest = std::min(slowest, driver->curSpeed);
            waited += static_cast<float>(kFrame);
        }
        ASSERT_TRUE(driver->isSidePlayer) << right;
        EXPECT_GE(slowest, AIPoliceMoto::kMinSpeed);
        // It stays on its flank, level with the player, for the next five seconds.
        for (int i = 0; i < 250; ++i) {
            Frame();
            const float dx = unit->GetPosX() - player->GetPosX();
            ASSERT_EQ(dx > 0.0f, right) << i;
            ASSERT_LT(std::fabs(dx), 1.0f) << i;
            ASSERT_LT(std::fabs(unit->GetPosZ() - player->GetPosZ()), AIPoliceMoto::kAlongsideZ) << i;
        }
        EXPECT_TRUE(driver->IsRightPlayer() == right);
        // Clears the flank and gives the player a frame without the unit before the left-hand pass
        // begins.
        engine::Object::DestroyImmediate(unit->gameObject());
        engine::Physics::SyncTransforms();
        Frame();
    }
}

TEST_F(AIPoliceMotoRideTest, AGoneUnitHoldsItsFlankUntilTheNextIsSensedThere)
{
    // Sets up a flank that was sensed but whose unit is gone: eBlockRight then reads null while
    // RightBlockSeen stays true.
    engine::GameObject* gone = AddUnit(player->GetPosX(), 0.1f)->gameObject();
    Frame();
    ASSERT_NE(player->eBlockRight(), nullptr);
    engine::Object::DestroyImmediate(gone);
    engine::Physics::SyncTransforms();
    Frame();
    ASSERT_EQ(player->eBlockRight(), nullptr);
    ASSERT_TRUE(player->RightBlockSeen());

    Police* unit = SpawnUnit(3.0f, player->GetPosZ() - 25.0f, true);
    AIPoliceMoto* driver = unit->aiPoliceMoto.get();
    // A gone unit does not count as taking the side, so the driver is not swapped to the left.
    ASSERT_TRUE(driver->targetRightPlayer);
    bool heldWhileUnsensed = true;
    float waited = 0.0f;
    while (!driver->isSidePlayer && waited < 10.0f) {
        Frame();
        waited += static_cast<float>(kFrame);
        // The loop ends once isSidePlayer turns true, so this looks at that very frame: the player
        // must already have sensed the new unit on its right.
        if (driver->isSidePlayer && player->eBlockRight() != unit) {
            heldWhileUnsensed = false;
        }
    }
    EXPECT_TRUE(heldWhileUnsensed);
    ASSERT_TRUE(driver->isSidePlayer);
    EXPECT_EQ(player->eBlockRight(), static_cast<IBehavior*>(unit));
}

} // namespace
} // namespace lanesplit::testing
