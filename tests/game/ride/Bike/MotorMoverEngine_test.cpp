/*
 * Tests the bike's gearbox, engine rpm, torque and sound one step at a time. Speed and gear give
 * the rpm, the rpm decides torque and the rev limiter, and rpm, load and volume end up as
 * EngineSound parameters under the bike's event name. The tests write the bike's fields and call
 * HandleGear, HandleEngineSimulation or CalculateEngineTorque directly, running frames where time
 * or input must pass. A frame also runs the bike's own update, so fields a test depends on are set
 * again after it.
 */
#include "game/ride/Bike/MotorMover.h"

#include "game/ride/Data/ControllerStates.h"

#include "engine/audio/engine_sound.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/io/resources.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::EngineSound;
using lanesplit::testing::MotorMoverTest;

using EngineTest = MotorMoverTest;

TEST_F(EngineTest, ShiftGearTakesOnlyDrivingGearsAndStartsAGearChange)
{
    Spawn();
    struct Case {
        int32_t gear;
        int32_t after;
        bool clutch, changing;
    };
    const Case cases[] = {
        {1, 2, false, false}, // neutral is not shifted into
        {0, 2, false, false}, {8, 2, false, false}, // the length of GearRatio
        {2, 2, true, false}, // the current gear: only the clutch smoothing
        {5, 5, true, true}, {7, 7, true, true}, // the last gear index
    };
    for (const Case& c : cases) {
        bike->curGear = 2;
        bike->mClutchEffect = false;
        bike->changingGear = false;
        // Starts active in every case, so that its release can be seen: a real change to gear 5
        // clears it, while asking for the current gear 2 leaves it on.
        bike->isRevLimiterActive = true;
        bike->ShiftGear(c.gear);
        EXPECT_EQ(bike->curGear, c.after) << c.gear;
        EXPECT_EQ(bike->mClutchEffect, c.clutch) << c.gear;
        EXPECT_EQ(bike->changingGear, c.changing) << c.gear;
        EXPECT_EQ(bike->isRevLimiterActive, !c.changing) << "a gear change releases the limiter";
    }
    bike->curGear = 4;
    // No frame runs between these shifts to end a gear change, so the flag is cleared by hand.
    bike->changingGear = false;
    bike->GearUp();
    EXPECT_EQ(bike->GetGear(), 4);
    bike->changingGear = false;
    bike->GearDown();
    bike->changingGear = false;
    bike->GearDown();
    EXPECT_EQ(bike->CurrentGear(), 3);
}

TEST_F(EngineTest, TheAutomaticGearboxPicksTheGearAboveTheHighestThatWouldOverRev)
{
    Spawn();
    struct Case {
        float kmh;
        int32_t gear;
    };
    // w = 16.5 × km/h; gear i over-revs once its ratio exceeds 11900 / w.
    const Case cases[] = {
        {0.0f, 6}, // w ≤ 10: no choice, the gear stays
        {20.0f, 2}, // no gear would over-rev
        {45.0f, 2}, {46.0f, 3}, {80.0f, 4}, {129.0f, 6}, {300.0f, 7}, // never above the last gear index
    };
    for (const Case& c : cases) {
        // Starting from 6 makes the row for 0 km/h meaningful: the gear stays there instead of
        // dropping to 2.
        bike->curGear = 6;
        bike->changingGear = false;
        SetKmh(c.kmh);
        // At 46 km/h w is 759 and the limit 11900 / 759 = 15.7: gear 2 with ratio 16 is over it
        // and gear 3 with 11 is not, so 3 is chosen. At 45 the limit is 16.03 and 2 still fits. At
        // 300 even the last gear is over its limit of 2.4, and the choice is held at 7.
        bike->HandleGear();
        EXPECT_EQ(bike->curGear, c.gear) << c.kmh;
    }

    ControllerStates::gearType = GearType::Manual;
    bike->curGear = 2;
    bike->changingGear = false;
    SetKmh(129.0f);
    bike->HandleGear();
    EXPECT_EQ(bike->curGear, 2) << "with manual gears the player shifts";

    // A bike with too few gears, or a chosen gear in neutral, stays in second.
    ControllerStates::gearType = GearType::Auto;
    // At 129 km/h a ratio of 10 over-revs, and the gear above would be index 3, past the end of
    // this table.
    bike->GearRatio = {0.0f, 0.0f, 10.0f};
    bike->HandleGear();
    EXPECT_EQ(bike->curGear, 2);
    bike->curGear = 1;
    bike->HandleGear();
    EXPECT_EQ(bike->curGear, 1) << "below gear 2 no choice is made";
}

TEST_F(EngineTest, AGearChangeWaitsFiftyMillisecondsWithTheEngineStepSkipped)
{
    // With the automatic gearbox the frame could pick a gear of its own and disturb the wait.
    ControllerStates::gearType = GearType::Manual;
    Spawn();
    Frame();
    bike->ShiftGear(3);
    const float rpm = bike->curRpm;
    Frame(); // starts the wait
    EXPECT_TRUE(bike->changingGear);
    EXPECT_TRUE(bike->handlingChangingGear);
    // An unchanged rpm shows that the engine step did not run while the change is pending.
    EXPECT_FLOAT_EQ(bike->curRpm, rpm);
    // Three frames of 0.02 s are 0.06 s, just over the wait.
    Frames(3);
    EXPECT_FALSE(bike->changingGear);
    EXPECT_FALSE(bike->handlingChangingGear);
}

TEST_F(EngineTest, RpmFollowsTheRoadClampedToTheEngineRange)
{
    Spawn();
    Frame();
    bike->curGear = 2;
    bike->curSpeed = 0.0f;
    bike->HandleEngineSimulation();
    EXPECT_FLOAT_EQ(bike->curRpm, bike->MinEngineRPM) << "at road speed 0";

    // 30 km/h in gear 2: 180 × 16 × 5.5 × 0.5 = 7920, reached at once when within 1000.
    SetKmh(30.0f);
    bike->mClutchEffect = false; // the automatic gearbox's ShiftGear of the frame sets it
    bike->mClutchRpmSmooth = false;
    // 7920 is only 420 away from here, so no glide is needed; from 2000 below the distance is
    // 5920.
    bike->mRpmForInternalUsage = 7500.0f;
    bike->HandleEngineSimulation();
    EXPECT_NEAR(bike->curRpm, 7920.0f, 0.5f);

    // A jump of 1000 or more glides by the clutch smoothing.
    bike->mRpmForInternalUsage = 2000.0f;
    bike->HandleEngineSimulation();
    EXPECT_TRUE(bike->mClutchRpmSmooth);
    EXPECT_GT(bike->curRpm, 2000.0f);
    EXPECT_LT(bike->curRpm, 7920.0f);
    // The frame lets the glide advance but also drives the bike, so speed and gear are put back to
    // keep the target at 7920. The cap of 200 ends the loop if the glide never finishes.
    for (int i = 0; i < 200 && bike->mClutchRpmSmooth; ++i) {
        Frame();
        bike->changingGear = false;
        SetKmh(30.0f);
        bike->curGear = 2;
        bike->HandleEngineSimulation();
    }
    EXPECT_FALSE(bike->mClutchRpmSmooth);
    EXPECT_FALSE(bike->mClutchEffect);

    for (GearType type : {GearType::Auto, GearType::Manual}) {
        ControllerStates::gearType = type;
        SetKmh(100.0f);
        // Already the road value for 100 km/h in gear 2 (264 for each km/h), so no glide starts
        // and only the upper clamp is seen: 11900 with manual gears, 12000 with automatic.
        bike->mRpmForInternalUsage = 26400.0f;
        bike->HandleEngineSimulation();
        EXPECT_FLOAT_EQ(bike->curRpm, type == GearType::Manual ? 11900.0f : 12000.0f);
    }
}

TEST_F(EngineTest, TorqueIsCutNearTheTopAndTheManualLimiterEngagesBelowTheLastGear)
{
    ControllerStates::throttleType = ThrottleType::Auto; // throttle whenever not braking
    Spawn();
    Frame();
    struct Case {
        GearType type;
        float rpm;
        int32_t gear;
        bool torque, limiter;
    };
    const Case cases[] = {
        {GearType::Auto, 11994.0f, 4, true, false}, {GearType::Auto, 11996.0f, 4, false, false},
        {GearType::Manual, 11894.0f, 4, true, false}, {GearType::Manual, 11896.0f, 4, false, true},
        {GearType::Manual, 11896.0f, 7, false, false}, // never in the last gear
        {GearType::Auto, 1010.0f, 4, true, false}, // no damping just above idle
    };
    for (const Case& c : cases) {
        ControllerStates::gearType = c.type;
        bike->isRevLimiterActive = false;
        bike->changingGear = false;
        bike->curGear = c.gear;
        bike->curRpm = c.rpm;
        // Zero takes the inertial torque out, leaving either the full 120 or the damping alone.
        bike->mEngineEngineRadDiff = 0.0f;
        // Damping counts only when the throttle is cut: at 11896 rpm it is about 0.2 × 1246.7 =
        // 249. With torque on, the result is exactly 120.
        const float damping = c.rpm < 1020.0f ? 0.0f : 0.2f * (1.0f + c.rpm * 0.1047197f);
        EXPECT_NEAR(bike->CalculateEngineTorque(), c.torque ? 120.0f : -damping, 1e-3f)
            << c.rpm << " gear " << c.gear;
        EXPECT_EQ(bike->isRevLimiterActive, c.limiter) << c.rpm << " gear " << c.gear;
    }
    // The inertial torque brakes a rising engine; a gear change cuts the throttle.
    ControllerStates::gearType = GearType::Auto;
    bike->curRpm = 1010.0f;
    // A difference of 2 costs 60: 120 - 60 = 60 with throttle and 0 - 60 = -60 during a gear
    // change. At 1010 rpm no damping mixes in.
    bike->mEngineEngineRadDiff = 2.0f;
    EXPECT_NEAR(bike->CalculateEngineTorque(), 60.0f, 1e-3f);
    bike->changingGear = true;
    EXPECT_NEAR(bike->CalculateEngineTorque(), -60.0f, 1e-3f);

    // The limiter holds the rpm for the sound, lowers the pitch and is released by the brake.
    bike->changingGear = false;
    ControllerStates::gearType = GearType::Manual;
    bike->curGear = 4;
    bike->curRpm = 9000.0f;
    bike->ActivateRevLimiter();
    EXPECT_FLOAT_EQ(bike->rpmForRevLimiter, 9000.0f);
    EXPECT_FLOAT_EQ(EngineSound::parameters(bike->eventName).pitch, 0.95f);
    input->OnLeftBrakePressed();
    // The frame lets the input take in the brake press before the torque step asks for it.
    Frame();
    bike->CalculateEngineTorque();
    EXPECT_FALSE(bike->isRevLimiterActive);
    EXPECT_FLOAT_EQ(EngineSound::parameters(bike->eventName).pitch, 1.0f);

    // A wheelie, preparing or running, releases it too.
    input->OnLeftBrakeReleased();
    Frame();
    for (MotorMover::WheelieState state :
        {MotorMover::WheelieState::Preparing, MotorMover::WheelieState::Wheeling}) {
        bike->changingGear = false;
        bike->curGear = 4;
        bike->curRpm = 9000.0f;
        // Charged is not a wheelie in progress, so the limiter must hold until the state changes
        // below.
        bike->wheelieState = MotorMover::WheelieState::Charged;
        bike->ActivateRevLimiter();
        bike->CalculateEngineTorque();
        EXPECT_TRUE(bike->isRevLimiterActive) << "held while the throttle stays on";
        bike->wheelieState = state;
        bike->CalculateEngineTorque();
        EXPECT_FALSE(bike->isRevLimiterActive) << static_cast<int>(state);
    }
}

TEST_F(EngineTest, TheEngineSoundStartsOnTheCatalogueEventAndFindsItsTemplateWithoutRegardToCase)
{
    engine::GameObject* cameraObject = camera->gameObject();
    engine::Resources::RegisterPrefab(
        "_BikeSounds/TestEngine", [] { return engine::GameObject::Create("TestEngine"); });
    // The first entry must be passed over; the second differs from the bike's "Engine_Test" in
    // case alone. The sound still plays under the bike's own spelling.
    audio->bikeSounds = {{"Engine_Other", "OtherEngine"}, {"ENGINE_test", "TestEngine"}};
    Spawn(1.48092f, [](MotorMover& authored) {
        authored.minEngineVolume = 0.1f;
        authored.engineSoundPitch = 1.1f;
    });
    Frame();
    EXPECT_EQ(bike->eventName, "Engine_Test");
    EXPECT_TRUE(EngineSound::IsPlaying("Engine_Test"));
    ASSERT_EQ(cameraObject->transform()->childCount(), 1);
    EXPECT_EQ(cameraObject->transform()->GetChild(0)->gameObject()->name(), "TestEngine(Clone)");
    // The template is placed right on the camera, where the race is heard from.
    EXPECT_EQ(cameraObject->transform()->GetChild(0)->localPosition(), engine::Vector3::zero);
    EXPECT_FLOAT_EQ(EngineSound::parameters("Engine_Test").pitch, 1.1f);
}

TEST_F(EngineTest, TheVolumeCeilingFollowsTheEffectsSettingAndPauseOrMuteFadeOnRealTime)
{
    ControllerStates::throttleType = ThrottleType::Auto;
    Spawn(1.48092f, [](MotorMover& authored) { authored.maxEngineVolume = 0.8f; });
    audio->SetSfxVolume(0.5f);
    Frames(150);
    // The authored maximum times the effects volume: 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(bike->curMaxEngineVolume, 0.4f);
    EXPECT_NEAR(bike->curEngineVolume, 0.4f, 0.01f);
    EXPECT_NEAR(EngineSound::parameters(bike->eventName).volume, bike->curEngineVolume, 1e-6f);

    // In scaled time 60 frames would be next to nothing, so a fade that used it would hardly move.
    engine::Time::SetTimeScale(1e-7f);
    Frames(60);
    EXPECT_LT(bike->curEngineVolume, 0.01f) << "the fade completes at a near-zero time scale";
    engine::Time::SetTimeScale(1.0f);
    // Lets the volume come back up first, so that the silence after the mute is a new fade and not
    // the one from the pause.
    Frames(50);
    audio->SetSfxMute(true);
    Frames(60);
    EXPECT_FLOAT_EQ(bike->curMaxEngineVolume, 0.0f);
    EXPECT_LT(bike->curEngineVolume, 0.01f);
}

TEST_F(EngineTest, TheSoundRpmIsScaledIntoTheSoundRangeAndTheLoadFollowsTheThrottle)
{
    ControllerStates::throttleType = ThrottleType::Manual;
    Spawn(1.48092f, [](MotorMover& authored) { authored.MinSoundRPM = 2000.0f; });
    Frame();
    Frames(60);
    EXPECT_NEAR(bike->curLoad, bike->minLoad, 1e-4f);
    const float rpm = bike->curRpm;
    // The engine range of 1000 to 12000 is mapped onto 2000 to 12000: an rpm of 6500 is halfway
    // and sounds as 7000.
    EXPECT_NEAR(
        EngineSound::parameters(bike->eventName).rpm, 2000.0f + 10000.0f * (rpm - 1000.0f) / 11000.0f, 1.0f);
    input->OnRightThrottlePressed();
    // The load eases towards its maximum over many frames rather than jumping, so two seconds are
    // given.
    Frames(100);
    EXPECT_GT(bike->curLoad, 0.5f);
    EXPECT_LE(bike->curLoad, bike->maxLoad);
    EXPECT_FLOAT_EQ(EngineSound::parameters(bike->eventName).load, bike->curLoad);
}

} // namespace
