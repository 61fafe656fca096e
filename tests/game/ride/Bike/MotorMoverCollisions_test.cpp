/*
 * Feeds traffic and bot contacts to the bike and checks what follows: a crash, a slowdown with a
 * push, a removed car or nothing. Most tests place car 0 by hand and call OnContact directly; one
 * lets the physics steps deliver the contact. Crash and ResetMotor are then followed through the
 * renderers, camera, gear, rain sound and blink timing. Reading the jolt also clears it, so a test
 * drains it before the hit it wants to measure.
 */
#include "game/ride/Bike/MotorMover.h"

#include "game/ride/Bike/MotorTemplates.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Traffic/TrafficMover.h"

#include "engine/audio/audio_source.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/box_collider.h"
#include "tests/game/ride/Traffic/TrafficFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using lanesplit::testing::kOneWay;
using lanesplit::testing::TrafficTest;

class MotorMoverCollisionsTest : public TrafficTest {
protected:
    // The pool on the one-way road, parked, no respawns; the bike at (1.5, 0, 0) with one renderer.
    void Road()
    {
        StartOn(kOneWay);
        ParkAll();
        traffic->targetTrafficVehicleCount = 0;
        bike->transform()->SetLocalPosition({1.5f, 0.0f, 0.0f});
        renderer = bike->gameObject()->AddComponent<engine::MeshRenderer>();
        bike->allRenderers = {renderer};
    }
    // Car 0 at (x, z), same direction unless `opposite`, at `kmh`; the bike touches it.
    TrafficMover& Touch(float x, float z, float kmh, bool opposite = false)
    {
        // Positions and speed are set before OnContact, which judges the hit from them. Speeds are
        // stored as 0.4 of the km/h value: 50 km/h becomes 20.
        TrafficMover& car = Car(0);
        car.Activate(0, opposite, {x, 0.0f, z}, false);
        car.curSpeed = kmh * 0.4f;
        bike->OnContact(car.GetComponent<engine::BoxCollider>());
        return car;
    }

    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(MotorMoverCollisionsTest, TrafficContactsCrashSlowTheBikeOrRemoveTheCar)
{
    struct Case {
        const char* what;
        GameMode mode;
        float bikeKmh, carKmh, carX, carZ;
        bool opposite;
        bool crash;
        bool removed;
        // Zero is a real outcome, in the last row, so only a negative value can mean unchanged.
        float kmhAfter; // negative: unchanged
        // The side of the car that was touched: with the bike at x 1.5 and the car at 0, the bike
        // is on its right. Read only for rows that slow the bike.
        MotorMover::HitLocation location;
        float xAfter, zAfter;
    };
    const auto back = MotorMover::HitLocation::Back;
    const auto right = MotorMover::HitLocation::Right;
    const auto left = MotorMover::HitLocation::Left;
    // A rear hit leaves the bike 13 km/h below the car (50 - 13 = 37) and a side hit 4 below (50 -
    // 4 = 46), whatever its own speed was. Side hits also push it 0.05 away from the car, to 1.55
    // or 1.45. In Endless a rear hit 40 km/h faster is survived and one 60 faster is a crash; in
    // Dual even 150 faster is survived, but an oncoming car still crashes the bike.
    const std::vector<Case> cases{
        {"oncoming", GameMode::Endless, 90.0f, 50.0f, 1.5f, 3.0f, true, true, false, -1.0f, back, 1.5f, 0.0f},
        {"rear end 60 faster", GameMode::Endless, 110.0f, 50.0f, 1.5f, 4.0f, false, true, false, -1.0f, back,
            1.5f, 0.0f},
        {"rear end 40 faster", GameMode::Endless, 90.0f, 50.0f, 1.5f, 4.0f, false, false, false, 37.0f, back,
            1.5f, 0.2f},
        {"side from the right", GameMode::Endless, 90.0f, 50.0f, 0.0f, -1.5f, false, false, false, 46.0f,
            right, 1.55f, 0.0f},
        {"side from the left", GameMode::Endless, 90.0f, 50.0f, 3.0f, -1.5f, false, false, false, 46.0f, left,
            1.45f, 0.0f},
        {"car front behind the bike", GameMode::Endless, 200.0f, 50.0f, 1.5f, -3.0f, false, false, true,
            -1.0f, back, 1.5f, 0.0f},
        {"dual, much faster", GameMode::Dual, 200.0f, 50.0f, 1.5f, 4.0f, false, false, false, 37.0f, back,
            1.5f, 0.2f},
        {"dual, oncoming", GameMode::Dual, 90.0f, 50.0f, 1.5f, 3.0f, true, true, false, -1.0f, back, 1.5f,
            0.0f},
        {"behind a car below 13", GameMode::Endless, 30.0f, 10.0f, 1.5f, 4.0f, false, false, false, 0.0f,
            back, 1.5f, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset(c.bikeKmh);
        GameStateManager::gameMode = c.mode;
        Road();
        // Drops any jolt left from the setup, so that the one read after the contact belongs to
        // it.
        TakeCrashJolt();
        TrafficMover& car = Touch(c.carX, c.carZ, c.carKmh, c.opposite);
        EXPECT_EQ(bike->isCrashed, c.crash);
        EXPECT_EQ(race->crashCount, c.crash ? 1 : 0);
        EXPECT_EQ(car.isActive, !c.removed);
        // The kmhAfter sign splits the rows: hits that slow the bike set the hit flags, while
        // crashes and removed cars leave hasHitVehicle false.
        if (c.kmhAfter >= 0.0f) {
            EXPECT_NEAR(Kmh(), c.kmhAfter, 1e-3f);
            EXPECT_TRUE(bike->hasHitVehicle);
            EXPECT_TRUE(car.hasBeenHit);
            EXPECT_EQ(bike->vehicleHitLocation, c.location);
            // The strength comes from the speed before the slowdown, for example 90 in the row
            // that ends at 37.
            EXPECT_NEAR(TakeCrashJolt(), c.bikeKmh, 1e-2f) << "a jolt for the speed before the hit";
        } else {
            EXPECT_FALSE(bike->hasHitVehicle);
            if (!c.crash) {
                EXPECT_NEAR(Kmh(), c.bikeKmh, 1e-3f);
            }
        }
        EXPECT_NEAR(X(), c.xAfter, 1e-4f);
        EXPECT_NEAR(Z(), c.zAfter, 1e-4f);
    }

    // Stopped dead behind a car below 13 km/h, the riding bike stalls and is reset on its next frame.
    Reset(30.0f);
    Road();
    // The stall is handled in the bike's own update, so its driving has to be on for the next
    // Frame to see it.
    bike->SetEnabled(true);
    Touch(1.5f, 4.0f, 10.0f);
    // 10 - 13 would be negative, so the speed stops at 0; the stall below depends on that.
    ASSERT_FLOAT_EQ(bike->curSpeed, 0.0f);
    Frame();
    EXPECT_FALSE(bike->isCrashed);
    // The stall goes through a reset, not a crash, and must not add to the crash count.
    EXPECT_EQ(race->crashCount, 0);
    EXPECT_FLOAT_EQ(bike->curSpeed, bike->baseSpeed);
    EXPECT_EQ(GameStateManager::motorState, MotorState::Blinking);
}

// The car drives into the bike's trigger through the physics steps; the bike, whose own driving is
// off, is moved by hand at its speed.
TEST_F(MotorMoverCollisionsTest, ACarEnteringTheBikesTriggerThroughPhysicsCrashesOrSlowsTheBikeOnce)
{
    for (const bool oncoming : {true, false}) {
        SCOPED_TRACE(oncoming ? "oncoming" : "slow rear hit");
        Reset(90.0f);
        Road();
        // OnContact is not called by hand here, so the bike needs a trigger of its own size for
        // the physics to report the car.
        MotorTemplates::AddContactTrigger(*bike->gameObject(), kHalfWidth, kFrontLength);
        TrafficMover& car = Car(0);
        car.Activate(0, oncoming, {1.5f, 0.0f, 20.0f}, false);
        // The bike does 36 units a second and the car 20. In the same direction the 20 unit
        // distance closes at 16 a second, in about 1.25 s at the longest, well inside the 3 s
        // limit.
        car.curSpeed = car.targetSpeed = 50.0f * 0.4f;
        TakeCrashJolt();
        // RunUntil asks the condition once before each frame, so the condition can also move the
        // bike by one frame's distance.
        const float taken = RunUntil(
            [&] {
                // The bike must stop moving once it is hit, or the gap measured below would no
                // longer be the one the contact left.
                if (!bike->isCrashed && !bike->hasHitVehicle) {
                    engine::Vector3 at = bike->transform()->localPosition();
                    at.z += bike->curSpeed * static_cast<float>(kFrame);
                    bike->transform()->SetLocalPosition(at);
                }
                return bike->isCrashed || bike->hasHitVehicle;
            },
            3.0f);
        ASSERT_LT(taken, 3.0f);
        EXPECT_EQ(bike->isCrashed, oncoming);
        EXPECT_EQ(race->crashCount, oncoming ? 1 : 0);
        if (!oncoming) {
            // A missing jolt reads as -1, so zero or more proves there was one; the read also
            // clears it for the check after the 30 frames.
            EXPECT_GE(TakeCrashJolt(), 0.0f);
            EXPECT_NEAR(Kmh(), 37.0f, 1e-3f);
            EXPECT_EQ(bike->vehicleHitLocation, MotorMover::HitLocation::Back);
            // Placed 0.1 behind the car's back; the car has driven on for at most one step since.
            const float gap = car.GetPosZ() - car.frontLength - (Z() + kFrontLength);
            EXPECT_GE(gap, 0.1f - 1e-3f);
            // The contact may come before or after the car's move within a step, so up to one step
            // of travel is allowed on top of 0.1.
            EXPECT_LE(gap, 0.1f + car.curSpeed * static_cast<float>(kFrame) + 1e-3f);
            EXPECT_TRUE(car.isActive);
            // Placed behind the car, the bike has left its trigger: the contact counts once.
            for (int i = 0; i < 30; ++i) {
                Frame();
            }
            EXPECT_LT(TakeCrashJolt(), 0.0f) << "one jolt";
            EXPECT_FALSE(bike->isCrashed);
        }
    }
}

TEST_F(MotorMoverCollisionsTest, ContactsAreIgnoredWhenBlinkingFinishedKickedOrUntagged)
{
    for (int which = 0; which < 4; ++which) {
        SCOPED_TRACE(which);
        Reset(150.0f);
        Road();
        TrafficMover& car = Car(0);
        // The same oncoming placement that crashes the bike in the table above, so each of the
        // four conditions alone must be what stops it.
        car.Activate(0, true, {1.5f, 0.0f, 3.0f}, false);
        if (which == 0) {
            GameStateManager::motorState = MotorState::Blinking;
        } else if (which == 1) {
            GameStateManager::gameState = GameState::Finished;
        } else if (which == 2) {
            // A car that has already taken a hit gives no second contact.
            car.TakeHit(true);
        } else {
            // The contact is recognised by the tag on the car's object, not by its TrafficMover.
            car.gameObject()->SetTag("Untagged");
        }
        bike->OnContact(car.GetComponent<engine::BoxCollider>());
        EXPECT_FALSE(bike->isCrashed);
        EXPECT_EQ(race->crashCount, 0);
        EXPECT_FALSE(bike->hasHitVehicle);
    }
}

TEST_F(MotorMoverCollisionsTest, ABotBikeJoltsTheBikeAndEndsItsWheelieButNeverCrashesIt)
{
    Road();
    engine::GameObject* bot = engine::GameObject::Create("Bot");
    // This tag is what makes the collider count as a bot's bike; the object carries no other game
    // component.
    bot->SetTag("MotoCollider");
    auto* collider = bot->AddComponent<engine::BoxCollider>();
    // Set to a known side beforehand, so that an overwrite by the bot contact would show.
    bike->vehicleHitLocation = MotorMover::HitLocation::Right;
    bike->wheelieState = MotorMover::WheelieState::Wheeling;
    TakeCrashJolt();
    bike->OnContact(collider);
    EXPECT_FALSE(bike->isCrashed);
    EXPECT_EQ(race->crashCount, 0);
    EXPECT_TRUE(bike->hasHitVehicle);
    EXPECT_NEAR(Kmh(), 150.0f, 1e-3f) << "the speed stays";
    EXPECT_EQ(bike->vehicleHitLocation, MotorMover::HitLocation::Right) << "the last side hit stays";
    EXPECT_EQ(bike->wheelieState, MotorMover::WheelieState::Charging);
    EXPECT_NEAR(TakeCrashJolt(), 150.0f, 1e-2f);
    EXPECT_FLOAT_EQ(X(), 1.5f);

    // Blinking after a reset, the bike ignores it.
    bike->hasHitVehicle = false;
    GameStateManager::motorState = MotorState::Blinking;
    bike->OnContact(collider);
    EXPECT_FALSE(bike->hasHitVehicle);
    EXPECT_LT(TakeCrashJolt(), 0.0f);
}

TEST_F(MotorMoverCollisionsTest, ACrashStopsTheBikeHidesItAndCountsOnceUnlessTheRaceIsOver)
{
    Road();
    PlayerStats::lifetimeCrashes = 4;
    // A player who crashes without ever having braked is due the brake tutorial.
    input->everBrakePressedInGame = false;
    Touch(1.5f, 3.0f, 50.0f, true);
    EXPECT_TRUE(bike->isCrashed);
    EXPECT_EQ(PlayerStats::lifetimeCrashes, 5);
    EXPECT_TRUE(Globals::needToShowTutorialBrake);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(camera->transform()->parent(), head->transform()) << "the camera flies on the head";
    // Stored from the speed at the moment of the crash, 150 km/h.
    EXPECT_NEAR(race->speedOnCrash, 150.0f, 1e-3f);

    Reset();
    Road();
    input->everBrakePressedInGame = true;
    GameStateManager::gameState = GameState::Finished;
    // Called directly, so the finished state has to be checked inside Crash itself and not only in
    // OnContact.
    bike->Crash();
    EXPECT_FALSE(bike->isCrashed);
    EXPECT_EQ(PlayerStats::lifetimeCrashes, 0);
    EXPECT_TRUE(renderer->enabled());
}

TEST_F(MotorMoverCollisionsTest, AResetPutsTheBikeBackAndBlinksItForOnePointEightSeconds)
{
    Road();
    // The reset moves x back to the starting lane but keeps z, so progress along the road is not
    // lost.
    bike->transform()->SetLocalPosition({-3.0f, 0.0f, 120.0f});
    bike->Crash();
    // Gear and wheelie are changed after the crash, so that the reset has to put them right, not
    // Crash.
    bike->curGear = 5;
    bike->wheelieState = MotorMover::WheelieState::Wheeling;
    bike->curWheelieValue = 20.0f;
    bike->ResetMotor(false);
    EXPECT_FALSE(bike->isCrashed);
    EXPECT_EQ(bike->wheelieState, MotorMover::WheelieState::Charging) << "the wheelie ends";
    EXPECT_FLOAT_EQ(bike->curWheelieValue, 0.0f) << "with the front wheel down at once";
    EXPECT_NEAR(X(), 1.48092f, 1e-5f);
    EXPECT_FLOAT_EQ(Z(), 120.0f);
    EXPECT_EQ(camera->transform()->parent(), nullptr) << "the camera is back from the flight";
    EXPECT_EQ(head->transform()->position(), (engine::Vector3{0.0f, 5.0f, -1000.0f}));
    EXPECT_EQ(bike->curGear, 2);
    EXPECT_FLOAT_EQ(bike->curSpeed, bike->baseSpeed);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(GameStateManager::motorState, MotorState::Blinking);

    // Hidden first, then toggled every 0.12 s: 14 switches, then shown and Going at 1.8 s.
    std::vector<bool> seen;
    // 89 frames of 0.02 s make 1.78 s, just short of the end of the blink; the two frames further
    // down pass 1.8 s.
    for (int frame = 0; frame < 89; ++frame) {
        Frame();
        // Samples fall on frames 8, 14 and so on up to 86, which gives the 14 values. The first
        // must be hidden, the next shown, and so on in turn.
        if (frame >= 8 && frame % 6 == 2) { // mid-way through each 0.12 s phase
            seen.push_back(renderer->enabled());
        }
    }
    ASSERT_GE(seen.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        EXPECT_EQ(seen[i], i % 2 == 1) << i;
    }
    EXPECT_EQ(GameStateManager::motorState, MotorState::Blinking);
    Frames(2);
    EXPECT_EQ(GameStateManager::motorState, MotorState::Going);
    EXPECT_TRUE(renderer->enabled());

    // The rain is heard again after a reset on High graphics outside a tunnel.
    struct RainCase {
        GraphicsQuality quality;
        bool raining, tunnel, heard;
    };
    const RainCase rains[]
        = {{GraphicsQuality::High, true, false, true}, {GraphicsQuality::High, true, true, false},
            {GraphicsQuality::Medium, true, false, false}, {GraphicsQuality::High, false, false, false}};
    // All three conditions must hold together: each row after the first breaks one of them and
    // stays silent.
    for (const RainCase& c : rains) {
        Reset();
        Road();
        Globals::graphicsQuality = c.quality;
        GameStateManager::isRaining = c.raining;
        race->isMotorInTunnel = c.tunnel;
        // Stopped first, so that a playing source can only have been started by the reset.
        audio->StopRain();
        bike->Crash();
        bike->ResetMotor(false);
        EXPECT_EQ(audio->rainSource->isPlaying(), c.heard)
            << static_cast<int>(c.quality) << " " << c.raining << " " << c.tunnel;
    }
    Globals::graphicsQuality = GraphicsQuality::Medium;
    GameStateManager::isRaining = false;

    // Under left-hand traffic the crashed bike comes back on the left of the centre line.
    Reset();
    Road();
    Globals::driveOnLeft = true;
    bike->Crash();
    bike->ResetMotor(false);
    // The same distance from the centre line as before, with the sign turned.
    EXPECT_NEAR(X(), -1.48092f, 1e-5f);
    Globals::driveOnLeft = false;

    // A finished race keeps the bike visible while it blinks; a resume keeps speed and gear.
    Reset();
    Road();
    bike->BlinkMotor();
    GameStateManager::gameState = GameState::Finished;
    // 80 frames are 1.6 s, still within the 1.8 s blink, so a hidden phase would be caught.
    for (int frame = 0; frame < 80; ++frame) {
        Frame();
        EXPECT_TRUE(renderer->enabled()) << frame;
    }
    Reset();
    Road();
    bike->curGear = 4;
    SetKmh(120.0f);
    // With true there is no blinking either: the bike is Going at once.
    bike->ResetMotor(true);
    EXPECT_EQ(bike->curGear, 4);
    EXPECT_NEAR(Kmh(), 120.0f, 1e-3f);
    EXPECT_EQ(GameStateManager::motorState, MotorState::Going);
}

} // namespace
