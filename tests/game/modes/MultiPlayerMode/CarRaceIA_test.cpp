/*
 * Exercises a bot bike from obstacle detection and lane choice through rubber banding to its
 * motion and its rider's animation. CarRaceIA and CarController meet in the shared inputer, where
 * the driver's steering and throttle decisions can be read. Some tests set the state and call one
 * driver method to isolate it; others run whole frames so that the components act together. Shared
 * state such as timers, the finish flag and the previous position must therefore be set before
 * each step.
 */
#include "game/modes/MultiPlayerMode/CarRaceIA.h"

#include "game/modes/MultiPlayerMode/BotTemplates.h"
#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/CarDriver.h"
#include "game/modes/MultiPlayerMode/Game.h"
#include "tests/game/support/RideTest.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::GameObject;
using engine::Vector3;

// One bot bike from its template on an open road, in a running race without a player.
class BotTest : public lanesplit::testing::RideTest {
protected:
    BotTest()
    {
        GameObject* race = GameObject::Create("VersusRace");
        game_ = race->AddComponent<Game>();
        game_->Init();
        game_->setGameState(eGameState::play);
        template_ = BotTemplates::BuildBike(eBike::Trail);
        bot_ = engine::Object::Instantiate(template_.get());
        bike_ = bot_->GetComponent<CarController>();
        driver_ = bot_->GetComponent<CarRaceIA>();
        bike_->SetInGame(true);
        bike_->SetGame(game_.get());
        // One frame passes before the fields below are set, so start-up work in that frame cannot
        // overwrite them.
        Frame();
        // The player's bike's rev range, which a race hands the bot at its start.
        bike_->engine.SetMaxRPM(12000.0f);
        bike_->engine.minRPM = 1000.0f;
        // A timer this far below zero keeps the periodic rubber-band check from firing and
        // changing the target speed in the middle of a test. The test of that check sets it back
        // to 0.
        driver_->rubberbandingTimer = -1000.0f;
    }
    // Moves the bot without leaving a trail: the previous position is set too, or the traffic
    // sweep would cover the whole jump and could hit a car on the way. Syncing lets physics
    // queries see the new place at once.
    void Place(Vector3 p)
    {
        bot_->transform()->SetPosition(p);
        bike_->previousPosition = p;
        engine::Physics::SyncTransforms();
    }
    // Creates a box that counts as an obstacle because of its tag. Its near face lies half of
    // size.z before the centre, which the expected distances rely on.
    static GameObject* Traffic(Vector3 centre, Vector3 size)
    {
        GameObject* car = GameObject::Create("TrafficCar");
        car->SetTag(CarController::kTrafficTag);
        car->transform()->SetPosition(centre);
        car->AddComponent<engine::BoxCollider>()->SetSize(size);
        engine::Physics::SyncTransforms();
        return car;
    }

    engine::Ref<Game> game_;
    engine::Ref<GameObject> template_;
    engine::Ref<GameObject> bot_;
    engine::Ref<CarController> bike_;
    engine::Ref<CarRaceIA> driver_;
};

TEST_F(BotTest, AnObstacleWithinTenMetresBrakesAndFurtherOnOnlySteers)
{
    struct Case {
        float gap;
        float vertical;
        bool decays;
    };
    constexpr std::array<Case, 2> kCases{{{8.0f, -1.0f, true}, {30.0f, 0.0f, false}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.gap);
        Place({0.0f, 0.0f, 100.0f});
        // The extra 2 m is half the car's length, so the gap is measured to its rear face: for a
        // gap of 8 the centre is at 110 and the face at 108.
        GameObject* car = Traffic({0.0f, 0.75f, 100.0f + c.gap + 2.0f}, {1.8f, 1.5f, 4.0f});
        driver_->targetVelocity = 20.0f;
        driver_->UpdateInputIACarRace(0.02f);
        EXPECT_TRUE(driver_->IsAvailableObstacle);
        EXPECT_NEAR(driver_->_obstacleDistance, c.gap, 0.35f);
        EXPECT_FLOAT_EQ(bike_->inputer.vertical, c.vertical);
        // Braking also trims the target by 2 percent in this one call, from 20 to 19.6.
        EXPECT_FLOAT_EQ(driver_->targetVelocity, c.decays ? 20.0f * 0.98f : 20.0f);
        // The nearest free lanes are -2 and 2: the first met wins.
        EXPECT_LT(bike_->inputer.horizontal, 0.0f);
        // The car must be gone before the next case, or its ray would meet this one first; the
        // inputer is reset so that no steering or braking carries over.
        engine::Object::DestroyImmediate(car);
        bike_->inputer = Inputer{};
    }
}

TEST_F(BotTest, TheLookAheadTakesTheNearestCar)
{
    Place({0.0f, 0.0f, 100.0f});
    Traffic({0.0f, 0.75f, 140.0f}, {1.8f, 1.5f, 4.0f});
    // Created between the two farther cars, so neither the first nor the last one made is the
    // right answer. Its near face is at 120 - 2 = 118.
    GameObject* near = Traffic({0.0f, 0.75f, 120.0f}, {1.8f, 1.5f, 4.0f});
    Traffic({0.0f, 0.75f, 130.0f}, {1.8f, 1.5f, 4.0f});
    const sObstacle found = CarRaceIA::RaycastCar({0.0f, 0.5f, 100.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
    EXPECT_EQ(found.gameObject.get(), near);
    EXPECT_NEAR(found.hitPoint.z, 118.0f, 0.35f);
    // An untagged object is no obstacle.
    GameObject* sign = GameObject::Create("Sign");
    sign->transform()->SetPosition({3.0f, 0.75f, 110.0f});
    sign->AddComponent<engine::BoxCollider>();
    // This ray runs at x 3, clear of the cars, which reach only 0.9 m from the centre line.
    EXPECT_FALSE(CarRaceIA::RaycastCar({3.0f, 0.5f, 100.0f}, {0.0f, 0.0f, 1.0f}, 100.0f).gameObject);
}

TEST_F(BotTest, TheFreeLaneIsTheNearestAndNoneWhenTheRoadIsBlocked)
{
    Place({0.0f, 0.0f, 100.0f});
    // Lanes -2 to 1 blocked: lane 2 is nearer than -3.
    GameObject* wide = Traffic({-0.5f, 0.75f, 120.0f}, {3.2f, 1.5f, 4.0f});
    EXPECT_EQ(driver_->detectFreeLane(30.0f), eDirection::Right);
    engine::Object::DestroyImmediate(wide);
    // A wall across the road: the search halves its distance down to 1 m and still finds none.
    Traffic({0.0f, 1.0f, 101.0f}, {14.0f, 2.0f, 1.0f});
    EXPECT_EQ(driver_->detectFreeLane(30.0f), eDirection::none);
    // With no free lane the steering eases back to the centre of its range.
    bike_->inputer.horizontal = 1.0f;
    // A step of 0.1 s takes 0.3 off the full steering. The wall is also within ten metres, hence
    // the full braking.
    driver_->UpdateInputIACarRace(0.1f);
    EXPECT_FLOAT_EQ(bike_->inputer.horizontal, 0.7f);
    EXPECT_FLOAT_EQ(bike_->inputer.vertical, -1.0f);
}

TEST_F(BotTest, RubberBandingFollowsTheGapToThePlayer)
{
    GameObject* player = GameObject::Create("Player");
    driver_->_playerCar = player;
    // 40 m/s is 144 km/h, the base of the engine speed limits checked below.
    bike_->MaxSpeed = 40;
    struct Case {
        const char* what;
        float botZ, playerZ, finish;
        eIAState state;
    };
    // The 50 m gaps exceed the threshold of 15 set in the loop and the 5 m gap does not. The last
    // gap, 18 m, exceeds it too, but with only 30 m left to the finish the state is still Neutral.
    constexpr std::array<Case, 4> kCases{{
        {"leading", 300.0f, 250.0f, 1000.0f, eIAState::SlowingDown},
        {"trailing", 250.0f, 300.0f, 1000.0f, eIAState::SpeedingUp},
        {"close", 300.0f, 305.0f, 1000.0f, eIAState::Neutral},
        {"trailing near the finish is close", 970.0f, 988.0f, 1000.0f, eIAState::Neutral},
    }};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Place({0.0f, 0.0f, c.botZ});
        player->transform()->SetPosition({0.0f, 0.0f, c.playerZ});
        driver_->_zPositionFinish = c.finish;
        // Set again for each case because the update replaces it with a value from 20 to 29.
        driver_->_distanciaCambioEstado = 15;
        driver_->_state = eIAState::Neutral;
        driver_->targetVelocity = 30.0f;
        driver_->UpdateRubberBanding();
        EXPECT_EQ(driver_->state(), c.state);
        EXPECT_GE(driver_->_distanciaCambioEstado, 20);
        EXPECT_LE(driver_->_distanciaCambioEstado, 29);
        switch (c.state) {
        case eIAState::SlowingDown:
            // Two outcomes are valid: 33 averaged with 40 / 1.5 gives about 29.83, and 33 averaged
            // with something between 40 / 3 and 40 / 2 gives about 23.17 to 26.5.
            EXPECT_TRUE(driver_->targetVelocity == (33.0f + 40.0f / 1.5f) / 2.0f
                || (driver_->targetVelocity >= (33.0f + 40.0f / 3.0f) / 2.0f
                    && driver_->targetVelocity <= (33.0f + 40.0f / 2.0f) / 2.0f));
            break;
        case eIAState::SpeedingUp:
            EXPECT_FLOAT_EQ(driver_->targetVelocity, 33.0f);
            // Catching up also raises the engine's limit by 25 km/h; the Neutral cases that follow
            // check that it returns to 144.
            EXPECT_NEAR(bike_->Engine().GetMaxKPH(), 144.0f + 25.0f, 0.05f);
            break;
        case eIAState::Neutral:
            // The target moves 35 percent of the way from 30 towards a value between 32 and 44,
            // which are 0.8 and 1.1 times MaxSpeed, so it ends between 30.7 and 34.9.
            EXPECT_GE(driver_->targetVelocity, 30.0f + (32.0f - 30.0f) * 0.35f - 1e-3f);
            EXPECT_LE(driver_->targetVelocity, 30.0f + (44.0f - 30.0f) * 0.35f + 1e-3f);
            EXPECT_NEAR(bike_->Engine().GetMaxKPH(), 144.0f, 0.05f);
            break;
        }
    }
    // Trailing by more than 20 m within 50 m of the finish: no change at all.
    Place({960.0f * 0.0f, 0.0f, 960.0f});
    player->transform()->SetPosition({0.0f, 0.0f, 990.0f});
    driver_->_distanciaCambioEstado = 15;
    // Starting from SpeedingUp makes a fall back to Neutral visible.
    driver_->_state = eIAState::SpeedingUp;
    driver_->targetVelocity = 30.0f;
    driver_->UpdateRubberBanding();
    EXPECT_EQ(driver_->state(), eIAState::SpeedingUp);
    EXPECT_FLOAT_EQ(driver_->targetVelocity, 30.0f);
}

TEST_F(BotTest, TheFirstRubberBandCheckReleasesTheSteering)
{
    driver_->rubberbandingTimer = 0.0f;
    // Shorter than the 0.02 s step below, so that single step triggers the first check, which also
    // sets the interval to 0.5.
    driver_->rubberbandingInterval = 0.01f;
    bike_->inputer.horizontal = 0.8f;
    driver_->_wanderTimer = -100.0f;
    // The wander direction matches the current steering, so the zero expected below comes from the
    // release and not from wandering.
    driver_->_wanderDirection = 0.8f;
    driver_->Step(0.02f);
    EXPECT_TRUE(driver_->isInitialized);
    EXPECT_FLOAT_EQ(driver_->rubberbandingInterval, 0.5f);
    EXPECT_FLOAT_EQ(bike_->inputer.horizontal, 0.0f);
}

TEST_F(BotTest, TheBikeStopsDeadAtTheFinishAndBehindTraffic)
{
    // No race manager: the finish is at z 0, so any bot ahead of it finishes in its first step.
    Place({0.0f, 0.0f, 10.0f});
    // Speed and input start nonzero so that the zeros below show the stop.
    bike_->rigidbody()->SetVelocity({1.0f, 0.0f, 30.0f});
    bike_->inputer.SetAxis(1.0f, 0.5f);
    Frames(1);
    EXPECT_TRUE(bike_->Finish());
    EXPECT_EQ(bike_->rigidbody()->velocity(), Vector3::zero);
    EXPECT_FLOAT_EQ(bike_->inputer.vertical, 0.0f);
    EXPECT_FLOAT_EQ(bike_->inputer.horizontal, 0.0f);
    EXPECT_FLOAT_EQ(driver_->Velocity, 0.0f);
}

TEST_F(BotTest, NoLateralSpeedPastTheRoadEdgeTowardsIt)
{
    // The finish is at z 0 here, so clearing the flag and starting at z -200 keeps the bike
    // driving.
    bike_->_finish = false;
    struct Case {
        float x, steer;
        bool moves;
    };
    // Position and steering of the same sign point off the road and give no sideways speed;
    // opposite signs lead back and do.
    constexpr std::array<Case, 4> kCases{
        {{5.0f, 1.0f, false}, {5.0f, -1.0f, true}, {-5.0f, -1.0f, false}, {-5.0f, 1.0f, true}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.x * c.steer);
        Place({c.x, 0.0f, -200.0f});
        // The factor, the input and the wander direction all agree, so easing within the frame
        // cannot turn the steering away from the case's side.
        bike_->_inputerFactor = c.steer;
        bike_->inputer.horizontal = c.steer;
        driver_->_wanderDirection = c.steer;
        driver_->_wanderTimer = -100.0f;
        Frames(1);
        EXPECT_EQ(bike_->_velocidad.x != 0.0f, c.moves);
    }
}

TEST_F(BotTest, ATrafficCarInTheSweepStopsTheBike)
{
    bike_->_finish = false;
    Place({0.0f, 0.0f, -200.0f});
    driver_->Velocity = 30.0f;
    driver_->targetVelocity = 30.0f;
    // Gives the sweep a 1 m path towards positive z; the box's near face is at -199.5, half a
    // metre ahead of the bike.
    bike_->previousPosition = {0.0f, 0.0f, -201.0f};
    // Behind the start line (z below 0) the sweep still looks the way the bike moves.
    Traffic({0.0f, 1.0f, -199.0f}, {2.0f, 2.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(bike_->rigidbody()->velocity(), Vector3::zero);
    // The driving restarts from 0 (one easing step of a 30 m/s target) instead of keeping 30.
    EXPECT_LT(driver_->Velocity, 0.5f);
}

TEST_F(BotTest, TheRiderStandsWhenStillAndCelebratesTheFinish)
{
    GameObject* rider = engine::Object::Instantiate(BotTemplates::BuildRider());
    rider->transform()->SetParent(bot_->transform(), false);
    auto* driver = rider->GetComponent<CarDriver>();
    const auto* animator = rider->GetComponentInChildren<engine::Animator>();
    bike_->_finish = false;
    Place({0.0f, 0.0f, -200.0f});
    Frame();
    driver->_vel = 1.0f;
    driver->_dir = 0.4f;
    bike_->rigidbody()->SetVelocity(Vector3::zero);
    // With both the target and the current speed at 0 the bot does not drive off, so the rider
    // sees a bike at rest.
    driver_->targetVelocity = 0.0f;
    driver_->Velocity = 0.0f;
    Frames(3);
    // Three frames easing towards -1 at 5 dt.
    EXPECT_NEAR(driver->_vel, 0.458f, 1e-3f);
    EXPECT_FLOAT_EQ(driver->_dir, 0.4f);
    EXPECT_FLOAT_EQ(animator->GetFloat("vel"), driver->_vel);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo().IsName(CarDriver::kVictoryState));
    bike_->SetFinish(true);
    const float vel = driver->_vel;
    Frame();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(CarDriver::kVictoryState));
    // The body animation still runs under the victory pose.
    EXPECT_LT(driver->_vel, vel);
    EXPECT_FLOAT_EQ(animator->GetFloat("vel"), driver->_vel);
}

} // namespace
