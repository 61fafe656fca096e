/*
 * Puts single cars at known places around a bike that stands at x 1.5, z 0 and checks what they do
 * step by step: following, close passes, the horn and lane changes, lights, wheels and shadow,
 * being hit, and parking. Road() starts the manager, clears the road and stops respawns, and
 * Drive() then activates one chosen car with a fixed speed, so random draws stay out of most
 * tests. Speeds are held as km/h times 0.4 and a frame lasts 0.02 seconds; most expected numbers
 * follow from these two. The bike's mover is disabled, so its speed counts for the checks but its
 * position does not change.
 */
#include "game/ride/Traffic/TrafficMover.h"

#include "game/ride/Race/GameManager.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Weather/WeatherManager.h"

#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/graphics/material.h"
#include "engine/physics/rigidbody.h"
#include "tests/game/ride/Traffic/TrafficFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using lanesplit::testing::kOneWay;
using lanesplit::testing::TrafficTest;

// Road() has to run before Drive(), because the pool that Car() indexes is empty until the manager
// has started. After a Reset both are needed again.
class TrafficMoverTest : public TrafficTest {
protected:
    // The pool started on the one-way road, every car parked and no respawns.
    void Road()
    {
        // The order matters: starting builds the pool, places a first wave and sets the target, so
        // the parking and the zero target can only come afterwards.
        StartOn(kOneWay);
        ParkAll();
        traffic->targetTrafficVehicleCount = 0;
    }
    // Car `index` driving same-direction in `lane` at z with `kmh`.
    TrafficMover& Drive(int index, int lane, float z, float kmh, bool opposite = false)
    {
        TrafficMover& car = Car(index);
        const auto& lanes = opposite ? kOneWay.oppositeLanes : kOneWay.lanes;
        // The one-way road has no opposite lanes, so an oncoming car gets a fixed x and its empty
        // lane list is never indexed.
        car.Activate(lane, opposite, {opposite ? -1.5f : lanes[static_cast<size_t>(lane)], 0.0f, z}, false);
        // Comes after Activate, which draws a speed of its own. Making the target equal to the
        // current speed keeps the car from speeding up or slowing down by itself: 40 km/h is 16
        // for both.
        car.targetSpeed = car.curSpeed = kmh * 0.4f;
        return car;
    }
};

TEST_F(TrafficMoverTest, AFollowingCarBrakesByTheGapAndNeverBelowTheCarAheadsSpeed)
{
    struct Case {
        float gap;
        float brake;
    };
    // The gap is measured from bumper to bumper. At 40 units the car does not brake at all, at 30
    // it brakes lightly, and from 8 down it brakes fully.
    for (const Case& c : std::vector<Case>{{30.0f, 0.325f}, {8.0f, 1.0f}, {2.0f, 1.0f}, {40.0f, 0.0f}}) {
        SCOPED_TRACE(c.gap);
        Reset();
        Road();
        TrafficMover& ahead = Drive(0, 1, 200.0f, 40.0f);
        // The two 2.5 are the half lengths of the cars. For a gap of 30 the follower's centre is
        // at 200 - 2.5 - 30 - 2.5 = 165.
        TrafficMover& follower = Drive(1, 1, 200.0f - 2.5f - c.gap - 2.5f, 80.0f);
        // A target above the current speed makes the follower accelerate whenever it is not
        // braking, which is what the widest gap checks.
        follower.targetSpeed = 100.0f * 0.4f;
        Frame();
        EXPECT_NEAR(follower.brakeVal, c.brake, 1e-5f);
        if (c.gap >= 40.0f) {
            EXPECT_GT(follower.curSpeed, 80.0f * 0.4f); // accelerates towards its target
        } else {
            EXPECT_LT(follower.curSpeed, 80.0f * 0.4f);
            // The follower may fall to 3 km/h below the car ahead but no lower: 16 - 1.2 = 14.8
            // here, give or take rounding.
            EXPECT_GE(follower.curSpeed, ahead.curSpeed - 3.0f * 0.4f - 1e-5f);
        }
    }
    // Overlapping the car ahead: its speed minus 3 km/h at once.
    Reset();
    Road();
    TrafficMover& ahead = Drive(0, 1, 200.0f, 40.0f);
    // The centres are 3 units apart and the half lengths add up to 5, so the cars overlap. The
    // speed drops from 32 to 14.8 in one step, not gradually.
    TrafficMover& follower = Drive(1, 1, 197.0f, 80.0f);
    Frame();
    EXPECT_NEAR(follower.curSpeed, ahead.curSpeed - 1.2f, 1e-4f);
}

TEST_F(TrafficMoverTest, AFastClosePassScoresOneCloseCallOutsideRelaxAndBlinking)
{
    struct Case {
        const char* what;
        GameMode mode;
        MotorState state;
        float kmh;
        float dx;
        int calls;
    };
    // Each row after the first changes one field of it, so a missing score can be put down to that
    // field alone.
    const std::vector<Case> cases{
        {"fast and near", GameMode::Endless, MotorState::Going, 150.0f, -1.2f, 1},
        {"relax", GameMode::Relax, MotorState::Going, 150.0f, -1.2f, 0},
        {"blinking", GameMode::Endless, MotorState::Blinking, 150.0f, -1.2f, 0},
        {"slow", GameMode::Endless, MotorState::Going, 100.0f, -1.2f, 0},
        {"wide", GameMode::Endless, MotorState::Going, 150.0f, 2.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset(c.kmh);
        GameStateManager::gameMode = c.mode;
        Road();
        GameStateManager::motorState = c.state;
        TrafficMover& car = Drive(0, 2, -3.0f, 0.0f);
        // The car is put beside the bike by hand, since no lane is 1.2 units away from it. It
        // starts 3 units behind, so the pass is already complete.
        car.transform()->SetLocalPosition({1.5f + c.dx, 0.0f, -3.0f});
        // The car stays close behind for all ten frames, so a count of 1 also shows that the same
        // pass is not scored twice.
        Frames(10);
        EXPECT_EQ(race->closeCallCount, c.calls);
        if (c.calls > 0) {
            // The car is at x 0.3 and the bike at 1.5, so it was passed on the left.
            EXPECT_TRUE(race->lastCloseCallIsLeft);
        }
    }
}

TEST_F(TrafficMoverTest, AScoredPassIsTheRaceManagersNearMissWhenTheSceneHasOne)
{
    Reset();
    GameStateManager::gameMode = GameMode::Endless;
    GameStateManager::selectedMotorIndex = -1; // the fixture's bike rides
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // The manager gets the fixture's own bike, so that the pass and the score refer to the same
    // rider.
    manager->_motorMover = bike;
    manager->isOnFirstCountdown = false;
    Road();
    TrafficMover& car = Drive(0, 2, -3.0f, 0.0f);
    // The same close pass as in the test above: 1.2 units to the left of the bike and 3 behind it.
    car.transform()->SetLocalPosition({0.3f, 0.0f, -3.0f});
    Frames(10);
    EXPECT_EQ(manager->overtakeCount, 1);
    EXPECT_EQ(manager->combo, 1);
    EXPECT_EQ(race->closeCallCount, 0); // counted on the stand-in only without a race manager
}

TEST_F(TrafficMoverTest, TheHornMovesACarAheadInTheBikesLaneButNotATruck)
{
    // The two runs differ only in the car's horn type, so the truck's refusal comes from that and
    // not from its place on the road.
    for (HornType horn : {HornType::Car, HornType::Truck}) {
        Reset();
        Road();
        bike->isHorning = true;
        bike->laneId = 3;
        TrafficMover& car = Drive(0, 3, 49.0f, 40.0f);
        car.hornType = horn;
        Frame();
        if (horn == HornType::Truck) {
            EXPECT_EQ(car.trafficState, TrafficState::GoingForward);
            continue;
        }
        EXPECT_EQ(car.trafficState, TrafficState::ChangingLane);
        // Lane 3 has no neighbour further out, so lane 2 is the one choice, and x falls from 4.5
        // to 1.5, hence the left signal.
        EXPECT_EQ(car.occupyingLaneId, 2); // the last lane always moves inward
        EXPECT_TRUE(car.isSignalingLeft);
        // The new lane is taken from the first step of the move, before the car gets there, so
        // that no other car is put into it.
        EXPECT_FALSE(traffic->IsLaneAvailableOnPoint(2, false, car.GetPosZ()));
        // Released so that the car is not sent on to another lane once it has arrived.
        bike->isHorning = false;
        RunUntil([&] { return car.trafficState == TrafficState::GoingForward; }, 20.0f);
        EXPECT_EQ(car.laneId, 2);
        // -1 means that no second lane is held. At the end the car also sits exactly on the lane's
        // x, with no remainder from the last step.
        EXPECT_EQ(car.occupyingLaneId, -1);
        EXPECT_FLOAT_EQ(car.GetPosX(), kOneWay.lanes[2]);
        EXPECT_FALSE(car.isSignalingLeft);
    }
}

TEST_F(TrafficMoverTest, OnATwoLaneRoadTheHornAlwaysMovesLaneZeroToLaneOne)
{
    const TrafficSegment twoLane{"Test_TwoLane", {1.5f, 4.5f}, 3.0f, false, {}};
    // Repeated because a car with two neighbours may go either way; lane 0 has a single neighbour,
    // so each round must end the same.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        Reset();
        // Added after Reset, which refills the list, and before StartOn, which picks the segment
        // by its name.
        main->trafficSegmentTypes.push_back(twoLane);
        StartOn(twoLane);
        ParkAll();
        traffic->targetTrafficVehicleCount = 0;
        bike->isHorning = true;
        bike->laneId = 0;
        TrafficMover& car = Car(0);
        // Drive() takes x from the four-lane road, where lane 0 is at -4.5, so this car is
        // activated directly.
        car.Activate(0, false, {1.5f, 0.0f, 30.0f}, false);
        car.targetSpeed = car.curSpeed = 40.0f * 0.4f;
        Frame();
        EXPECT_EQ(car.trafficState, TrafficState::ChangingLane);
        EXPECT_EQ(car.occupyingLaneId, 1);
        EXPECT_TRUE(car.isSignalingRight);
        EXPECT_FALSE(car.isSignalingLeft);
    }
}

TEST_F(TrafficMoverTest, ABlockedLaneChangeWaitsForTheLaneAndAMirroredRoadSwapsTheSignal)
{
    // Lane 1 of four with both neighbours taken: the car keeps its permission and tries again.
    Road();
    bike->isHorning = true;
    bike->laneId = 1;
    // All three cars stand at z 49, so the two neighbours block their lanes right beside the car.
    TrafficMover& car = Drive(0, 1, 49.0f, 40.0f);
    Drive(1, 0, 49.0f, 40.0f);
    Drive(2, 2, 49.0f, 40.0f);
    Frame();
    // From here on the horn is silent, and what happens next rests on the permission that the car
    // has kept.
    bike->isHorning = false;
    EXPECT_EQ(car.trafficState, TrafficState::GoingForward);
    EXPECT_TRUE(car.canChangeLane);
    Frame();
    EXPECT_EQ(car.trafficState, TrafficState::GoingForward);
    Car(1).Deactivate(true);
    Car(2).Deactivate(true);
    Frame();
    ASSERT_EQ(car.trafficState, TrafficState::ChangingLane);
    // The permission is used up when the move starts, not when it ends.
    EXPECT_FALSE(car.canChangeLane);
    // Both neighbours are free now and either one is right, so the signal is checked against the
    // lane that was chosen.
    EXPECT_TRUE(car.occupyingLaneId == 0 || car.occupyingLaneId == 2) << car.occupyingLaneId;
    EXPECT_EQ(car.isSignalingRight, car.occupyingLaneId == 2);
    EXPECT_EQ(car.isSignalingLeft, car.occupyingLaneId == 0);
    // For a car at 16 this is 0.003 * 16 + 0.53 = 0.578.
    EXPECT_NEAR(car.laneChangeSpeed, 0.003f * car.curSpeed + 0.53f, 1e-5f);

    // Left-hand traffic on a two-way road: the same-direction cars ride the opposite lane list,
    // whose x falls with the lane id. The last lane still moves inward, signalling right.
    Reset();
    Globals::driveOnLeft = true;
    StartOn(lanesplit::testing::kTwoWay);
    ParkAll();
    traffic->targetTrafficVehicleCount = 0;
    bike->isHorning = true;
    bike->laneId = 2;
    TrafficMover& left = Car(0);
    // Lane 2 of the opposite list is at x -7.5, the outer edge of the road.
    left.Activate(2, false, {-7.5f, 0.0f, 49.0f}, false);
    left.targetSpeed = left.curSpeed = 40.0f * 0.4f;
    Frame();
    bike->isHorning = false;
    ASSERT_EQ(left.trafficState, TrafficState::ChangingLane);
    EXPECT_EQ(left.occupyingLaneId, 1);
    // The lane id falls from 2 to 1 but x rises from -7.5 to -4.5, so the signal has to follow x
    // and not the id.
    EXPECT_TRUE(left.isSignalingRight);
    EXPECT_FALSE(left.isSignalingLeft);
    EXPECT_GT(left.GetPosX(), -7.5f); // towards the centre
    RunUntil([&] { return left.trafficState == TrafficState::GoingForward; }, 20.0f);
    EXPECT_EQ(left.laneId, 1);
    EXPECT_FLOAT_EQ(left.GetPosX(), -4.5f);
    EXPECT_FALSE(left.isSignalingRight);
    // Put back by hand, since the static flag would outlive this test.
    Globals::driveOnLeft = false;
}

TEST_F(TrafficMoverTest, AtNoonTheTunnelSwitchesTheLightsFacingTheBikeAndTheRainLightsGoOff)
{
    GameStateManager::timeOfDay = TimeOfDay::Noon;
    GameStateManager::isRaining = true;
    Road();
    // The road with a tunnel from z 80 to 120, held still.
    engine::GameObject* roadObject = engine::GameObject::Create("Road");
    // Kept inactive while the component is added, so that the road file name is already empty when
    // the road wakes up.
    roadObject->SetActive(false);
    auto* road = roadObject->AddComponent<TerrainManager>();
    road->roadFile.clear();
    roadObject->SetActive(true);
    // With its updates off, the road cannot overwrite the tunnel values set below.
    road->SetEnabled(false);
    road->isTunnelActive = true;
    road->tunnelPosZ = 100.0f;
    road->tunnelHalfLength = 20.0f;

    Globals::graphicsQuality = GraphicsQuality::High;
    engine::GameObject* rainLight = engine::GameObject::Create("RainLight");
    TrafficMover& same = Car(0);
    // Given to the car before it is activated, because activation is what switches the rain light
    // on; the check below comes before any frame has run.
    same.lightsForHighGfx = {rainLight};
    Drive(0, 2, 30.0f, 0.0f);
    TrafficMover& oncoming = Drive(1, 0, 30.0f, 0.0f, true);
    const auto tailLights = [&] { return same.backLightLeftObj->activeSelf(); };
    const auto headlights = [&] { return oncoming.shortLightLeftObj->activeSelf(); };
    EXPECT_TRUE(rainLight->activeSelf());
    // At z 30 both cars are outside the tunnel, and at noon that means no tail lights and no
    // headlights.
    Frame();
    EXPECT_FALSE(tailLights());
    EXPECT_FALSE(headlights());
    EXPECT_FALSE(same.shortLightLeftObj->activeSelf()); // never the headlights of a car going away

    // Moved to the middle of the tunnel. Both cars stand still, so they are still inside when the
    // frame runs.
    for (TrafficMover* car : {&same, &oncoming}) {
        car->transform()->SetLocalPosition({car->GetPosX(), 0.0f, 100.0f});
    }
    Frame();
    EXPECT_TRUE(tailLights());
    EXPECT_TRUE(same.backLightRightObj->activeSelf());
    EXPECT_TRUE(headlights());
    EXPECT_TRUE(oncoming.shortLightRightObj->activeSelf());
    // There is no rain under the tunnel's roof, so this light goes off while the others come on.
    EXPECT_FALSE(rainLight->activeSelf());

    // Beyond the far end at z 120 everything has to return to the state before the tunnel, the
    // rain light included.
    for (TrafficMover* car : {&same, &oncoming}) {
        car->transform()->SetLocalPosition({car->GetPosX(), 0.0f, 200.0f});
    }
    Frame();
    EXPECT_FALSE(tailLights());
    EXPECT_FALSE(headlights());
    EXPECT_TRUE(rainLight->activeSelf());
}

TEST_F(TrafficMoverTest, OnHighGraphicsTheWheelsTurnWithTheCarsSpeed)
{
    Road();
    Globals::graphicsQuality = GraphicsQuality::High;
    TrafficMover& car = Drive(0, 2, 30.0f, 40.0f);
    // The field holds one over the radius, so a wheel of radius 0.5 is entered as 2.
    car.oneOverWheelRadiusForHighGfx = 1.0f / 0.5f;
    engine::GameObject* wheel = engine::GameObject::Create("Wheel");
    wheel->transform()->SetParent(car.transform(), false);
    car.wheelsForHighGfx = {wheel->transform()};
    Frame();
    // 0.02 s x 16 units per second / 0.5 radius, in degrees, about the wheel's x axis.
    const float degrees = 0.02f * car.curSpeed * 2.0f * 57.29578f;
    EXPECT_LT(engine::Quaternion::Angle(
                  wheel->transform()->localRotation(), engine::Quaternion::Euler(degrees, 0.0f, 0.0f)),
        0.05f);
}

TEST_F(TrafficMoverTest, ABumpedCarBrakesWithItsHazardLightsOn)
{
    Road();
    TrafficMover& car = Drive(0, 2, 30.0f, 40.0f);
    // Sets the flag alone, without TakeHit, so the car stays on the road instead of flying off.
    car.hasBeenHit = true;
    Frame();
    // Full braking takes 12 * 0.02 = 0.24 off the speed of 16 and the throttle gives back 0.2 * 16
    // * 0.02 = 0.064, so the step ends at 15.824.
    EXPECT_EQ(car.brakeVal, 1.0f);
    EXPECT_TRUE(car.stopLeftObj->activeSelf());
    EXPECT_TRUE(car.stopRightObj->activeSelf());
    EXPECT_TRUE(car.isSignalingLeft);
    EXPECT_TRUE(car.isSignalingRight);
    // 30 km/h per second off, then the step's throttle on a free road.
    EXPECT_NEAR(car.curSpeed, 16.0f - 12.0f * 0.02f + 0.2f * 16.0f * 0.02f, 1e-4f);
    // Both signals blink together.
    bool seenOn = false;
    bool seenOff = false;
    // Forty frames are 0.8 seconds, long enough to see the signals both lit and dark.
    for (int i = 0; i < 40; ++i) {
        Frame();
        EXPECT_EQ(car.signalLeftObj->activeSelf(), car.signalRightObj->activeSelf()) << i;
        (car.signalLeftObj->activeSelf() ? seenOn : seenOff) = true;
    }
    EXPECT_TRUE(seenOn);
    EXPECT_TRUE(seenOff);
}

TEST_F(TrafficMoverTest, AfterTheFinishCarsStandUntilTheResultScreenShowsThenDriveOn)
{
    // The cars drive on only when the result is shown, the bike has not crashed and the level was
    // not completed. The last two rows each break one of these conditions.
    struct Case {
        const char* what;
        bool crashed, levelCompleted, resultShown;
        bool drives;
    };
    const Case cases[] = {
        {"result not shown yet", false, false, false, false},
        {"result shown", false, false, true, true},
        {"bike crashed", true, false, true, false},
        {"level completed", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        Road();
        TrafficMover& car = Drive(0, 2, 30.0f, 40.0f);
        GameStateManager::gameState = GameState::Finished;
        bike->isCrashed = c.crashed;
        race->isLevelCompleted = c.levelCompleted;
        race->isPanelGameOverActive = c.resultShown;
        const float z = car.GetPosZ();
        Frames(5);
        if (c.drives) {
            // Five steps of 0.02 seconds at a speed of 16 come to 1.6 units.
            EXPECT_NEAR(car.GetPosZ() - z, 5 * 0.02f * 40.0f * 0.4f, 1e-3f);
        } else {
            EXPECT_FLOAT_EQ(car.GetPosZ(), z);
        }
        // Standing still after the finish is not parking: the car keeps its place and stays in
        // view.
        EXPECT_TRUE(car.isActive);
    }
}

TEST_F(TrafficMoverTest, AnActivatedCarTurnsByItsSideAndDrawsItsSpeedFromTheBikesTopSpeed)
{
    Road();
    // Set before the cars are activated, because the speed is drawn at that moment.
    bike->maxSpeed = 50.0f; // held units: same-direction cars draw 10 up to 24, excluded
    TrafficMover& oncoming = Car(0);
    oncoming.Activate(1, true, {-1.5f, 0.0f, 80.0f}, false);
    EXPECT_FLOAT_EQ(oncoming.curSpeed, 50.0f * 0.4f);
    EXPECT_FLOAT_EQ(oncoming.targetSpeed, oncoming.curSpeed);
    EXPECT_NEAR(oncoming.transform()->localEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_EQ(oncoming.occupyingLaneId, -1);
    EXPECT_EQ(oncoming.trafficState, TrafficState::GoingForward);
    // Indexed by the speed itself, which the checks below hold to whole numbers from 10 to 23, so
    // 30 entries are enough.
    std::vector<bool> seen(30, false);
    // There are fourteen possible speeds. If they are equally likely, 200 draws miss a given one
    // less than once in a million runs, so the two end values can be required.
    for (int i = 0; i < 200; ++i) {
        TrafficMover& car = Car(1);
        car.Activate(2, false, {1.5f, 0.0f, 80.0f}, false);
        EXPECT_NEAR(car.transform()->localEulerAngles().y, 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(car.curSpeed, std::floor(car.curSpeed));
        EXPECT_GE(car.curSpeed, 10.0f);
        EXPECT_LT(car.curSpeed, 24.0f);
        EXPECT_FLOAT_EQ(car.targetSpeed, car.curSpeed);
        seen[static_cast<size_t>(car.curSpeed)] = true;
        car.Deactivate(true);
    }
    EXPECT_TRUE(seen[10]);
    EXPECT_TRUE(seen[23]);
}

TEST_F(TrafficMoverTest, CarsParkFarBehindOrAheadOfTheBike)
{
    Road();
    // With a speed of 0 the cars stay where they are put, so parking depends on the distance
    // alone. The limit behind the bike lies between 49 and 50.5 units, and 451 ahead is already
    // too far.
    TrafficMover& behind = Drive(0, 0, -50.5f, 0.0f);
    TrafficMover& ahead = Drive(1, 1, 451.0f, 0.0f);
    TrafficMover& near = Drive(2, 2, -49.0f, 0.0f);
    EXPECT_EQ(traffic->activeTrafficVehicleCount, 3);
    Frame();
    EXPECT_FALSE(behind.isActive);
    EXPECT_FALSE(ahead.isActive);
    EXPECT_TRUE(near.isActive);
    // The target is zero, so no new car takes the place of the two that were parked.
    EXPECT_EQ(traffic->activeTrafficVehicleCount, 1);
    EXPECT_FLOAT_EQ(behind.GetPosZ(), -5000.0f);
    EXPECT_FALSE(behind.gameObject()->activeSelf());
}

TEST_F(TrafficMoverTest, AKickedCarFliesOffUnscoredAndParksThreeSecondsLater)
{
    Road();
    TrafficMover& car = Drive(0, 2, 3.0f, 40.0f);
    car.TakeHit(false);
    EXPECT_TRUE(car.isHitKickting);
    EXPECT_TRUE(car.hasBeenHit);
    EXPECT_FLOAT_EQ(car.curSpeed, 0.0f);
    // The body has to stop being kinematic, or physics would not carry the car away.
    EXPECT_FALSE(car.rigid->isKinematic());
    // Thrown ahead at three times the bike's speed in m/s, turned 10 degrees away from the kick,
    // and spun about the backward axis; a kick from the left mirrors both.
    const float thrown = bike->curSpeed * 0.277778f * 3.0f;
    // The throw is split by the angle: a speed of 50 would give 8.68 sideways and 49.24 forwards,
    // with nothing upwards.
    const float sin10 = std::sin(10.0f * 3.14159265f / 180.0f);
    const float cos10 = std::cos(10.0f * 3.14159265f / 180.0f);
    EXPECT_NEAR(car.rigid->velocity().x, thrown * sin10, 1e-3f);
    EXPECT_NEAR(car.rigid->velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(car.rigid->velocity().z, thrown * cos10, 1e-3f);
    EXPECT_LT(car.rigid->angularVelocity().z, 0.0f);
    TrafficMover& other = Drive(1, 1, 20.0f, 40.0f);
    other.TakeHit(true);
    EXPECT_NEAR(other.rigid->velocity().x, -thrown * sin10, 1e-3f);
    EXPECT_GT(other.rigid->angularVelocity().z, 0.0f);
    // Parked so that the count at the end speaks for the first car alone.
    other.Deactivate(true);
    car.transform()->SetLocalPosition({1.5f, 0.0f, -10.0f}); // behind and near: would score a pass
    // Two seconds pass here and the next 40 frames make 2.8, still short of three. The 15 after
    // that reach 3.1, by which time the car must be parked.
    Frames(100);
    EXPECT_TRUE(car.isActive);
    EXPECT_EQ(race->closeCallCount, 0);
    // An ordinary car this far behind would be parked on the next frame; a flying one is left to
    // its own timer.
    car.transform()->SetLocalPosition({1.5f, 0.0f, -400.0f}); // would be parked by distance
    Frames(40);
    EXPECT_TRUE(car.isActive);
    Frames(15);
    EXPECT_FALSE(car.isActive);
    EXPECT_EQ(traffic->activeTrafficVehicleCount, 0);
}

TEST_F(TrafficMoverTest, OnlyOncomingCarsFlashTheirHeadlightsAtNoon)
{
    GameStateManager::timeOfDay = TimeOfDay::Noon;
    Road();
    // The bike rides against the traffic in lane 0, so the oncoming car in that lane is coming
    // straight at it.
    bike->isOnOppositeLane = true;
    bike->laneId = 0;
    TrafficMover& oncoming = Drive(0, 0, 60.0f, 0.0f, true);
    TrafficMover& same = Drive(1, 0, 60.0f, 0.0f);
    Frame();
    // The flag is set once the car has made its draw, even if the draw was not to flash, so it can
    // be checked without waiting for a light.
    EXPECT_TRUE(oncoming.hasDoneSelector);
    EXPECT_FALSE(same.hasDoneSelector);
}

TEST_F(TrafficMoverTest, AHeadlightFlashIsOneOfFourPatternsOrNothing)
{
    GameStateManager::timeOfDay = TimeOfDay::Noon;
    Road();
    bike->isOnOppositeLane = true;
    bike->laneId = 0;
    // Frames of 0.02 s on, off, on ... until the final off.
    const std::vector<std::vector<int>> patterns{{33}, {15, 5, 30}, {15, 5, 15, 5, 30}, {25, 8, 30}};
    // Runs match when there are equally many and each is within one frame of the pattern, since a
    // wait may end a step early or late.
    const auto matches = [](const std::vector<int>& runs, const std::vector<int>& pattern) {
        if (runs.size() != pattern.size()) {
            return false;
        }
        for (size_t i = 0; i < runs.size(); ++i) {
            if (std::abs(runs[i] - pattern[i]) > 1) {
                return false;
            }
        }
        return true;
    };
    int flashes = 0;
    for (int trial = 0; trial < 60; ++trial) {
        // Activating the car again lets it make a new draw. At speed 0 it stays 60 units away for
        // the whole trial.
        TrafficMover& car = Drive(0, 0, 60.0f, 0.0f, true);
        std::vector<int> runs;
        bool last = false;
        // 120 frames are 2.4 seconds, and the longest pattern takes 15 + 5 + 15 + 5 + 30 = 70
        // frames, so a flash has time to finish.
        for (int frame = 0; frame < 120; ++frame) {
            Frame();
            EXPECT_EQ(car.shortLightLeftObj->activeSelf(), car.shortLightRightObj->activeSelf());
            const bool on = car.shortLightLeftObj->activeSelf();
            // A new run starts at each change. The list stays empty until the lights first come
            // on, so its first entry is an on period and the dark wait before it is not counted.
            if (on != last || (frame == 0 && on)) {
                runs.push_back(0);
            }
            if (!runs.empty()) {
                ++runs.back();
            }
            last = on;
        }
        EXPECT_FALSE(last) << "the flash ends off";
        if (!runs.empty()) {
            // The last run lasts until the trial ends and has no fixed length, so it is dropped
            // before the comparison.
            runs.pop_back(); // the final off lasts
            ++flashes;
            EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(), [&](const std::vector<int>& pattern) {
                return matches(runs, pattern);
            })) << ::testing::PrintToString(runs);
        }
        EXPECT_TRUE(car.hasDoneSelector);
        car.Deactivate(true);
    }
    // A third of the flashes at the odds of the draw: never all, never none in sixty.
    EXPECT_GT(flashes, 0);
    EXPECT_LT(flashes, 60);
}

// The cone's "_Color" is white with the alpha of the distance to the bike, on each car's own
// material; on Low graphics or at noon the cone is hidden and never coloured.
TEST_F(TrafficMoverTest, TheLightConeFadesWithTheDistanceToTheBikeOnItsOwnMaterial)
{
    struct Case {
        float z;
        float alpha;
    };
    GameStateManager::timeOfDay = TimeOfDay::Night;
    Globals::graphicsQuality = GraphicsQuality::Medium;
    Road();
    // The expected values fit 1 - distance / 60, never below 0: 30 gives 0.5, 15 behind gives 0.75
    // and 75 gives 0. The fade is the same on both sides of the bike.
    for (const Case& c : std::vector<Case>{{30.0f, 0.5f}, {0.0f, 1.0f}, {-15.0f, 0.75f}, {75.0f, 0.0f}}) {
        SCOPED_TRACE(c.z);
        TrafficMover& car = Drive(0, 1, c.z, 0.0f);
        Frame();
        ASSERT_TRUE(car.isLightGroundActive);
        ASSERT_NE(car.lightMat, nullptr);
        const engine::Color color = car.lightMat->GetColor("_Color");
        EXPECT_NEAR(color.a, c.alpha, 1e-3f);
        EXPECT_EQ(color.r, 1.0f);
        EXPECT_EQ(color.g, 1.0f);
        EXPECT_EQ(color.b, 1.0f);
        car.Deactivate(true);
    }
    // With a shared material, fading one car's cone would fade the others too.
    EXPECT_NE(Car(0).lightMat, Car(1).lightMat);

    // Each run has one reason for hiding the cone: noon comes with Medium graphics, and Low
    // graphics comes with night.
    for (const bool noon : {true, false}) {
        SCOPED_TRACE(noon ? "noon" : "low graphics");
        Reset();
        GameStateManager::timeOfDay = noon ? TimeOfDay::Noon : TimeOfDay::Night;
        Globals::graphicsQuality = noon ? GraphicsQuality::Medium : GraphicsQuality::Low;
        Road();
        Drive(0, 1, 30.0f, 0.0f);
        Frame();
        EXPECT_FALSE(Car(0).isLightGroundActive);
        // Reset has built new cars, so null means that no material was made for a cone that stays
        // hidden.
        EXPECT_EQ(Car(0).lightMat, nullptr);
    }
}

} // namespace

TEST_F(TrafficMoverTest, TheShadowFallsAwayFromTheSunOfTheRacesWeather)
{
    // The expected x, x scale and z are local to the car. An oncoming car is turned by 180
    // degrees, so its x and z have opposite signs, and the shadow still falls the same way on the
    // road: (0.3, 0.4) turned around is (-0.3, -0.4).
    struct Case {
        SunOrientation sun;
        bool opposite;
        float x, scaleX, z;
    };
    // The pool's shadow sits at (0.3, 0.02, 0.4) with x scale 1.
    for (const Case& c : {Case{SunOrientation::Right, false, -0.3f, 1.0f, -0.4f},
             Case{SunOrientation::Right, true, 0.3f, -1.0f, 0.4f},
             Case{SunOrientation::Left, false, 0.3f, -1.0f, -0.4f},
             Case{SunOrientation::Middle, false, 0.3f, -1.0f, -0.4f},
             Case{SunOrientation::Middle, true, -0.3f, 1.0f, 0.4f}}) {
        // The label is the sun's number times ten, plus one for an oncoming car.
        SCOPED_TRACE(static_cast<int>(c.sun) * 10 + (c.opposite ? 1 : 0));
        Reset();
        Road();
        // Set before the car is activated, since the shadow is placed then and no frame runs
        // before the checks.
        WeatherManager::Instance()->activeWeather.sunOrientation = c.sun;
        TrafficMover& car = Drive(0, 1, 100.0f, 60.0f, c.opposite);
        ASSERT_TRUE(car.shadowTrans);
        EXPECT_TRUE(car.shadowTrans->gameObject()->activeSelf());
        EXPECT_EQ(car.shadowTrans->localPosition(), (engine::Vector3{c.x, 0.02f, c.z}));
        EXPECT_EQ(car.shadowTrans->localScale().x, c.scaleX);
        // Activated again later in the race, the same car places its shadow the same way.
        car.Deactivate(true);
        // If the signs were flipped from the current values instead of set from the starting ones,
        // the second activation would put the shadow on the wrong side.
        Drive(0, 1, 120.0f, 60.0f, c.opposite);
        EXPECT_EQ(car.shadowTrans->localPosition(), (engine::Vector3{c.x, 0.02f, c.z}));
    }
}
