/*
 * Rides the bike frame by frame and checks its stats, speed, gearbox, steering, borders, race
 * phases and controls. A test sets the static game and controller states and the race, spawns the
 * bike, and runs a first Frame, in which the stats are worked out. It then feeds tilt, keys or
 * buttons, or writes speed and position straight into the bike, and compares the result after a
 * known number of frames. Two scales run through the figures: a frame lasts 0.02 s, so 50 frames
 * are one second, and one speed unit is 2.5 km/h.
 */
#include "game/ride/Bike/MotorMover.h"

#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Kick/Kick.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/key_code.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using lanesplit::testing::MotorMoverTest;

TEST_F(MotorMoverTest, ADefaultBikeStartsAtTwentyWithItsStatsFromTheCatalogue)
{
    Spawn();
    EXPECT_FLOAT_EQ(Kmh(), 20.0f);
    // The base speed is in units: 8 x 2.5 gives the 20 km/h above.
    EXPECT_FLOAT_EQ(bike->baseSpeed, 8.0f);
    EXPECT_FLOAT_EQ(bike->quarterWidth, kHalfWidth * 0.5f);
    // The stats are not ready after Spawn. The first frame works them out and sets this flag, so
    // tests that depend on them run a frame before they measure.
    EXPECT_FALSE(bike->IsCalculateMaxSpeed);
    Frame();
    EXPECT_TRUE(bike->IsCalculateMaxSpeed);
    EXPECT_NEAR(bike->GetMaxSpeed() * 2.5f, 129.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bike->handling, 550.0f);
    EXPECT_NEAR(bike->braking * 2.5f, 39.5f, 1e-4f);
    // With a top speed of 129 / 2.5 = 51.6 units this comes to about 0.01034. The tolerance is
    // tight because the value itself is so small.
    EXPECT_NEAR(bike->maxAcceleration, bike->maxSpeed * 5.5f * 30.0f * 0.00017f / 140.0f, 1e-7f);
}

TEST_F(MotorMoverTest, UpgradedStatsRaiseTopSpeedHandlingAndBraking)
{
    // The levels are written before Spawn, ahead of the frame that turns them into stats. A level
    // adds 5 points to a stat that starts at 50: power 2 gives 60, handling 1 gives 55, braking 3
    // gives 65.
    record->powerUpgradeCur = 2;
    record->handlingUpgradeCur = 1;
    record->brakingUpgradeCur = 3;
    Spawn();
    Frame();
    // 60 points make 138 km/h. The same formula with 50 points gives the 129 of the bike without
    // upgrades.
    EXPECT_NEAR(bike->maxSpeed * 2.5f, 60.0f * 0.9f + 84.0f, 1e-4f);
    EXPECT_FLOAT_EQ(bike->handling, 55.0f * 5.0f + 300.0f);
    EXPECT_NEAR(bike->braking * 2.5f, 65.0f * 0.55f + 12.0f, 1e-4f);
}

TEST_F(MotorMoverTest, AutoThrottleAcceleratesThroughTheGearsToTopSpeedAndNotBeyond)
{
    ControllerStates::throttleType = ThrottleType::Auto;
    Spawn();
    int32_t highestGear = 0;
    float highest = 0.0f;
    // The condition also does the recording: it notes the highest gear each time it is asked, so a
    // gear that is held just briefly on the way up is not missed.
    const float taken = RunUntil(
        [&] {
            highestGear = std::max(highestGear, bike->curGear);
            highest = std::max(highest, Kmh());
            return Kmh() >= 128.9f;
        },
        120.0f);
    EXPECT_LT(taken, 120.0f) << "top speed reached, at " << Kmh();
    EXPECT_GE(highestGear, 5) << "the gearbox left second gear";
    // Ten more seconds at full throttle show that the speed settles: not above 129 beyond
    // rounding, and not below 125.
    Frames(500);
    EXPECT_LE(Kmh(), 129.0f + 1e-3f);
    EXPECT_GT(Kmh(), 125.0f);
    EXPECT_GT(Z(), 0.0f);
}

TEST_F(MotorMoverTest, BrakingAndCoastingSlowByTheirRatesButNeverBelowTwenty)
{
    ControllerStates::throttleType = ThrottleType::Manual;
    ControllerStates::gearType = GearType::Manual; // no gear change pausing the drag
    Spawn();
    Frame();
    // Coasting: 3 km/h per second.
    SetKmh(100.0f);
    Frames(50);
    EXPECT_NEAR(Kmh(), 97.0f, 0.01f);
    // Braking: 39.5 km/h per second, drag on top.
    input->OnLeftBrakePressed();
    Frames(50);
    // Both rates add up: 39.5 + 3 = 42.5 km/h are lost in the second, from 97 down to 54.5.
    EXPECT_NEAR(Kmh(), 97.0f - 39.5f - 3.0f, 0.02f);
    // Ten times more slowly while wheeling.
    bike->wheelieState = MotorMover::WheelieState::Wheeling;
    // A wheelie drains its charge, so a full one keeps the bike wheeling for the whole second that
    // is measured.
    bike->curWheelieCharge = 1.0f;
    const float before = Kmh();
    Frames(50);
    EXPECT_NEAR(Kmh(), before - 3.95f - 3.0f, 0.02f);
    bike->wheelieState = MotorMover::WheelieState::Charging;
    // From about 47.5 km/h the brake needs less than a second to reach 20. The rest of the 4 s
    // shows that the speed stays there with the brake still held.
    Frames(200);
    EXPECT_FLOAT_EQ(Kmh(), 20.0f);
    input->OnLeftBrakeReleased();
    Frames(100);
    EXPECT_FLOAT_EQ(Kmh(), 20.0f);
}

TEST_F(MotorMoverTest, BorderContactCrashesAboveOneHundredAndPushesBackOtherwise)
{
    ControllerStates::throttleType = ThrottleType::Auto;
    struct Case {
        float kmh;
        MotorState state;
        GameMode mode;
        bool crash;
    };
    // A crash needs all three: more than 100 km/h, the state Going, and a mode other than Dual.
    // The rows after the first take away one of them at a time, and the last one tests the lower
    // limit of the speed loss.
    const Case cases[] = {
        {150.0f, MotorState::Going, GameMode::Endless, true},
        {99.0f, MotorState::Going, GameMode::Endless, false},
        {150.0f, MotorState::Blinking, GameMode::Endless, false},
        {150.0f, MotorState::Going, GameMode::Dual, false},
        {25.0f, MotorState::Going, GameMode::Endless, false}, // loses 13 but not below 20
    };
    for (const Case& c : cases) {
        Rebuild();
        GameStateManager::motorState = c.state;
        GameStateManager::gameMode = c.mode;
        Spawn(0.0f);
        Frame();
        SetKmh(c.kmh);
        // The bike's centre is still 0.1 inside the border, but contact is made a quarter of the
        // bike's width before it, so this position already touches.
        bike->SetPos(GameStateManager::terrainRightBorder - 0.1f, 0.0f, 0.0f);
        Frame();
        EXPECT_EQ(bike->isCrashed, c.crash) << c.kmh;
        EXPECT_EQ(race->crashCount, c.crash ? 1 : 0);
        if (c.crash) {
            continue;
        }
        EXPECT_FLOAT_EQ(X(), GameStateManager::terrainRightBorder - kHalfWidth * 0.5f)
            << "placed at the border";
        // A contact costs 13 km/h, but the speed stops at 20: 150 becomes 137, while 25 becomes 20
        // and not 12. The tolerance leaves room for what one frame of throttle or drag adds.
        EXPECT_NEAR(Kmh(), std::max(20.0f, c.kmh - 13.0f), 0.2f) << c.kmh;
        EXPECT_FALSE(bike->canPlayHit);
        EXPECT_NEAR(TakeCrashJolt(), Kmh(), 0.2f) << "a crash jolt for the new speed";
        // Held there: no second drop, no throttle, no wheelie until well inside both borders.
        const float held = Kmh();
        // Charge and state are made ready, so that StartWheelie below can be refused for no reason
        // but the border.
        bike->curWheelieCharge = 1.0f;
        bike->wheelieState = MotorMover::WheelieState::Charged;
        bike->SetPos(GameStateManager::terrainRightBorder + 0.5f, 0.0f, Z());
        Frames(10);
        EXPECT_LT(TakeCrashJolt(), 0.0f) << "no second jolt";
        // Automatic throttle would raise the speed over these ten frames; that it does not shows
        // the throttle is held off too.
        EXPECT_LE(Kmh(), held);
        bike->StartWheelie();
        EXPECT_EQ(bike->wheelieState, MotorMover::WheelieState::Charged);
        // The bike has to be more than its full width, twice kHalfWidth, away from the border
        // before hits count again. The extra 0.01 puts it just past that limit.
        bike->SetPos(GameStateManager::terrainRightBorder - 2.0f * kHalfWidth - 0.01f, 0.0f, Z());
        Frame();
        EXPECT_TRUE(bike->canPlayHit);
    }
}

TEST_F(MotorMoverTest, TheLeftBorderPushesBackAndScrapesWhileSteeringIntoIt)
{
    ControllerStates::steeringType = SteeringType::Tilt;
    input->tiltDamping = 1000.0f;
    Spawn(0.0f);
    Frame();
    // A negative x tilts to the left, into the border where the bike is placed next. Scraping
    // needs both the contact and the steering towards it.
    runtime().input().SetAcceleration({-1.0f, 0.0f, 0.0f});
    bike->SetPos(GameStateManager::terrainLeftBorder, 0.0f, 0.0f);
    Frames(2);
    // Placed at the border, then leaning on: never beyond it by more than 1.
    EXPECT_LE(X(), GameStateManager::terrainLeftBorder + kHalfWidth * 0.5f);
    EXPECT_GE(X(), GameStateManager::terrainLeftBorder - 1.0f);
    EXPECT_TRUE(bike->isScrapingLeft);
    EXPECT_FALSE(bike->isScrapingRight);
    EXPECT_TRUE(audio->metalScrapeLoopSource->isPlaying()) << "the scrape is heard";
    // The tilt and the position stay as they are, so the crossroad alone ends the scrape and its
    // sound.
    GameStateManager::isInCrossroad = true;
    Frame();
    EXPECT_FALSE(bike->isScrapingLeft) << "no scrape in a crossroad";
    EXPECT_FALSE(audio->metalScrapeLoopSource->isPlaying());
}

TEST_F(MotorMoverTest, LeanFollowsTheSteeringAndFullTiltAtTwoHundredGivesNoThrottle)
{
    ControllerStates::steeringType = SteeringType::Tilt;
    ControllerStates::throttleType = ThrottleType::Auto;
    input->tiltDamping = 1000.0f;
    Spawn(0.0f);
    Frame();
    runtime().input().SetAcceleration({1.0f, 0.0f, 0.0f});
    // Two seconds of full tilt carry the bike from the middle to the right border, where it leans
    // on it and scrapes.
    Frames(100);
    EXPECT_GT(bike->curMotorRotation, 0.0f);
    EXPECT_GT(bike->curStrafe, 0.0f);
    EXPECT_GE(X(), GameStateManager::terrainRightBorder - kHalfWidth * 0.5f);
    EXPECT_LE(X(), GameStateManager::terrainRightBorder + 1.0f);
    EXPECT_TRUE(bike->isScrapingRight);

    // Raising the top speed to 250 km/h keeps 200 below the limit. With the usual 129 the throttle
    // would be off for that reason, and the effect of the tilt would not show.
    bike->maxSpeed = 100.0f;
    SetKmh(200.0f);
    // Back to the middle, since a border contact would take 13 km/h and hide the small loss from
    // drag, 0.06 km/h in one frame.
    bike->SetPos(0.0f, 0.0f, Z());
    Frame();
    EXPECT_FLOAT_EQ(bike->curTiltEffectOnSpeed, 0.0f);
    EXPECT_NEAR(Kmh(), 200.0f - 3.0f * 0.02f, 1e-3f) << "only the drag acts";
}

TEST_F(MotorMoverTest, TheBodyRollsWithTheLeanTheHandlebarTurnsAndBrakingShakesTheCamera)
{
    ControllerStates::steeringType = SteeringType::Tilt;
    ControllerStates::throttleType = ThrottleType::Manual;
    ControllerStates::gearType = GearType::Manual;
    input->tiltDamping = 1000.0f;
    // The same ride is done once per axis, because the model decides whether its handlebar turns
    // about y or z.
    for (const bool aroundZ : {false, true}) {
        SCOPED_TRACE(aroundZ ? "about z" : "about y");
        Rebuild();
        engine::GameObject* handle = engine::GameObject::Create("Handlebar");
        Spawn(0.0f, [&](MotorMover& m) {
            m.handleWheelTrans = handle->transform();
            m.rotateHandleAroundZ = aroundZ;
        });
        Frame();
        runtime().input().SetAcceleration({0.5f, 0.0f, 0.0f});
        Frames(3);
        // The old angle is kept because the handlebar covers a fifth of the remaining way per
        // frame. With a tilt of 0.5 the target is 5 degrees: from 0 it goes to 1, then to 1.8.
        const float before = bike->handleRotateAmount;
        Frame();
        const float tilt = bike->GetHorizontal(); // the input's of this frame
        ASSERT_GT(tilt, 0.0f);
        EXPECT_NEAR(bike->handleRotateAmount, before + (tilt * 10.0f - before) * 0.2f, 1e-4f);
        // The rotations are compared by the angle between them, which avoids the wrap at 360 that
        // Euler angles read back would have.
        EXPECT_LT(engine::Quaternion::Angle(handle->transform()->localRotation(),
                      aroundZ ? engine::Quaternion::Euler(0.0f, 0.0f, bike->handleRotateAmount)
                              : engine::Quaternion::Euler(0.0f, bike->handleRotateAmount, 0.0f)),
            1e-2f);
        // The body rolls against the lean.
        ASSERT_GT(bike->curMotorRotation, 0.0f);
        // The body shows four fifths of the lean with the sign turned: a lean of 10 rolls it to -8
        // degrees about z.
        EXPECT_LT(engine::Quaternion::Angle(bike->transform()->localRotation(),
                      engine::Quaternion::Euler(0.0f, 0.0f, -bike->curMotorRotation * 0.8f)),
            1e-2f);
    }

    // Braking at 100 km/h: the extra shake moves towards (km/h - 20) x 5 at the rate of one per second.
    runtime().input().SetAcceleration({0.0f, 0.0f, 0.0f});
    SetKmh(100.0f);
    input->OnLeftBrakePressed();
    Frame();
    const float kmh = Kmh();
    // The first frame covers 0.02 of the way. At about 99 km/h the goal is near 396, so the extra
    // shake starts at roughly 7.9 and the shaker is asked for about 127.
    EXPECT_NEAR(bike->curShakeWithBrake, (kmh - 20.0f) * 5.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(shaker->targetSpeed, bike->curShakeWithBrake + kmh + 20.0f, 1e-3f);
    input->OnLeftBrakeReleased();
    Frame();
    // Letting go of the brake drops the extra shake to zero at once; it does not fade out as it
    // faded in.
    EXPECT_EQ(bike->curShakeWithBrake, 0.0f);
    EXPECT_NEAR(shaker->targetSpeed, Kmh() + 20.0f, 1e-3f);
}

TEST_F(MotorMoverTest, ASlowLeftHitKeepsTheLeanAtOrBelowZeroForHalfASecond)
{
    ControllerStates::steeringType = SteeringType::Tilt;
    input->tiltDamping = 1000.0f;
    Spawn(0.0f);
    Frame();
    runtime().input().SetAcceleration({1.0f, 0.0f, 0.0f});
    // The hit is written in directly while the tilt stays fully to the right, so without it the
    // lean would turn positive at once.
    bike->hasHitVehicle = true;
    bike->vehicleHitLocation = MotorMover::HitLocation::Left;
    // 24 frames are 0.48 s, just inside the half second. The four after the loop reach 0.56 s,
    // when the hit has ended and the steering rules again.
    for (int i = 0; i < 24; ++i) {
        Frame();
        EXPECT_LE(bike->curMotorRotation, 0.0f) << i;
    }
    Frames(4);
    EXPECT_FALSE(bike->hasHitVehicle);
    EXPECT_GT(bike->curMotorRotation, 0.0f);
}

TEST_F(MotorMoverTest, TheCountdownHoldsTheDualBikeAndOthersRideAtBaseSpeed)
{
    race->isFirstCountdown = true;
    GameStateManager::gameMode = GameMode::Dual;
    Spawn();
    Frames(50);
    EXPECT_FLOAT_EQ(Z(), 0.0f);
    // The countdown is still on; changing the mode alone lets the bike go. One second at base
    // speed covers 8 units.
    GameStateManager::gameMode = GameMode::Endless;
    Frames(50);
    EXPECT_NEAR(Z(), 8.0f, 0.01f);
    EXPECT_FLOAT_EQ(Kmh(), 20.0f);
}

TEST_F(MotorMoverTest, AfterTimeRunsOutTheBikeIdlesUntilTheResultScreenThenRidesOn)
{
    ControllerStates::throttleType = ThrottleType::Auto;
    Spawn();
    Frames(100);
    // The two seconds before this brought the bike up to speed, so standing still from here is due
    // to the finished race.
    GameStateManager::gameState = GameState::Finished;
    const float z = Z();
    Frames(50);
    EXPECT_FLOAT_EQ(Z(), z);
    EXPECT_FLOAT_EQ(bike->curRpm, bike->MinEngineRPM);
    race->isPanelGameOverActive = true;
    // A wheelie in preparation is called off just as on release: back to Charged, with no lift.
    bike->wheelieState = MotorMover::WheelieState::Preparing;
    Frame();
    EXPECT_GT(Z(), z);
    EXPECT_EQ(bike->wheelieState, MotorMover::WheelieState::Charged) << "the wheelie ends";
    // A crash holds the bike even when the result screen would let it ride on.
    bike->isCrashed = true;
    const float crashedAt = Z();
    Frames(5);
    EXPECT_FLOAT_EQ(Z(), crashedAt);
}

TEST_F(MotorMoverTest, ASpeedBelowThreeResetsTheBike)
{
    Spawn();
    Frame();
    // The base speed has to go as well, since at its usual 8 units it would stand for 20 km/h and
    // keep the bike out of reach of the limit of 3.
    bike->baseSpeed = 0.0f;
    SetKmh(2.0f);
    bike->curGear = 5;
    Frame();
    // The reset returns to curGear 2, the gear the bike starts in, which GetGear reports as 1.
    EXPECT_EQ(bike->curGear, 2);
    EXPECT_FLOAT_EQ(bike->curRpm, bike->MinEngineRPM);
    EXPECT_FALSE(bike->isCrashed) << "the reset clears the crash";
}

TEST_F(MotorMoverTest, AccessorsAndHorn)
{
    Spawn(1.0f);
    EXPECT_EQ(bike->GetGear(), 1);
    EXPECT_FLOAT_EQ(bike->GetPosX(), 1.0f);
    EXPECT_FLOAT_EQ(bike->GetHalfWidth(), kHalfWidth);
    EXPECT_FLOAT_EQ(bike->GetFrontLength(), kFrontLength);
    EXPECT_FLOAT_EQ(bike->GetWheelRPM(), 120.0f);
    bike->SetPos(2.0f, 0.0f, 5.0f);
    Frame();
    // The bike rides on from where SetPos put it: one frame at 8 units per second adds 0.16.
    EXPECT_NEAR(bike->GetPosZ(), 5.0f + 8.0f * 0.02f, 1e-4f);
    bike->HornPressed();
    EXPECT_TRUE(bike->isHorning);
    bike->HornReleased();
    EXPECT_FALSE(bike->isHorning);
}

TEST_F(MotorMoverTest, TheBikeFindsItsOwnKickUnlessOneIsAuthored)
{
    Kick* own = nullptr;
    // The Kick is added inside the callback, so it is on the bike's object by the time the bike
    // looks for one.
    Spawn(1.0f, [&own](MotorMover& spawned) { own = spawned.gameObject()->AddComponent<Kick>(); });
    EXPECT_EQ(bike->kick.get(), own);
    EXPECT_EQ(bike->Kick(), own);

    Kick* authored = engine::GameObject::Create("OtherKick")->AddComponent<Kick>();
    Spawn(1.0f, [authored](MotorMover& spawned) {
        spawned.gameObject()->AddComponent<Kick>();
        // Both are present here, and the authored reference wins over the bike's own component.
        spawned.kick = authored;
    });
    EXPECT_EQ(bike->Kick(), authored);

    Spawn(1.0f);
    // With neither an authored Kick nor one on the object the accessor gives null, which callers
    // have to expect.
    EXPECT_EQ(bike->Kick(), nullptr);
}

TEST_F(MotorMoverTest, DevelopmentKeysHornShiftAndPressTheInputsButtons)
{
    // With manual gears the shift from 2 to 3 can come from the A key alone.
    ControllerStates::gearType = GearType::Manual;
    Spawn();
    Frame();
    engine::InputState& keys = runtime().input();
    keys.PressKey(engine::KeyCode::R);
    keys.PressKey(engine::KeyCode::LeftArrow);
    keys.PressKey(engine::KeyCode::DownArrow);
    keys.PressKey(engine::KeyCode::A);
    // The keys act when the frame reads them, not when they are pressed, so one frame handles all
    // four together.
    Frame();
    EXPECT_TRUE(bike->isHorning);
    EXPECT_TRUE(input->leftButtonPressed);
    EXPECT_TRUE(input->leftBrakePressed);
    EXPECT_TRUE(input->everBrakePressedInGame);
    EXPECT_EQ(bike->curGear, 3);
    keys.ReleaseKey(engine::KeyCode::R);
    keys.ReleaseKey(engine::KeyCode::LeftArrow);
    keys.ReleaseKey(engine::KeyCode::DownArrow);
    keys.PressKey(engine::KeyCode::UpArrow);
    // Releases take effect in the same way: this frame lets go of horn, steer button and brake
    // while it presses the throttle.
    Frame();
    EXPECT_FALSE(bike->isHorning);
    EXPECT_FALSE(input->leftButtonPressed);
    EXPECT_FALSE(input->leftBrakePressed);
    EXPECT_TRUE(input->leftThrottlePressed);
}

} // namespace

namespace {

using lanesplit::testing::MotorMoverTest;

// A left-hand-traffic race on a two-way road, steered by the arrow keys through the steer buttons.
TEST_F(MotorMoverTest, AScriptedLeftHandRideCrossesIntoTheOncomingLanes)
{
    Globals::driveOnLeft = true;
    ControllerStates::steeringType = SteeringType::Buttons;
    ControllerStates::throttleType = ThrottleType::Auto;
    race->activeTrafficSegment.lanes = {1.48092f, 4.44276f};
    race->activeTrafficSegment.oppositeLanes = {-1.48092f, -4.44276f};
    race->activeTrafficSegment.laneWidth = 2.96184f;
    race->activeTrafficSegment.hasOppositeLanes = true;
    // This is the centre of the inner left lane. It is listed under oppositeLanes, but left-hand
    // traffic swaps the sides, so the bike starts in its own lane.
    Spawn(-1.48092f);
    // The countdown: the bike rides at base speed while the engine settles on the road's rpm.
    race->isFirstCountdown = true;
    // Three seconds of countdown; the automatic throttle has no effect on the speed yet.
    Frames(150);
    EXPECT_FLOAT_EQ(Kmh(), 20.0f);
    race->isFirstCountdown = false;
    EXPECT_EQ(bike->laneId, 0);
    EXPECT_FALSE(bike->isOnOppositeLane) << "under left-hand traffic the left lanes are the bike's own";

    runtime().input().PressKey(engine::KeyCode::RightArrow);
    // The bike crosses x = 0, the middle of the road, and the key is let go at 2.0, inside the
    // inner right lane that ends at 2.96.
    RunUntil([&] { return X() > 2.0f; }, 10.0f);
    runtime().input().ReleaseKey(engine::KeyCode::RightArrow);
    Frames(2);
    EXPECT_TRUE(bike->isOnOppositeLane);
    // The index is 0 again because both sides count outwards from the middle; the flag alone tells
    // the two lanes apart.
    EXPECT_EQ(bike->laneId, 0);
    EXPECT_GT(Kmh(), 20.0f) << "the automatic throttle kept accelerating";
}

} // namespace
