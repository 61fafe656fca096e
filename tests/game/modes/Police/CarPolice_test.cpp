/*
 * Follows a police car from its start behind the player, through overtaking and stopping across a
 * lane with its officer, to its removal once the player is well past. StartCar spawns the player
 * first, since the car takes its starting place from it, and keeps both in the fixture for the
 * helpers to use. Separate tests cover the siren's delay, the race states that hold the car, the
 * officer's reaction to a hit, and the shadows and lamps chosen from global settings. Frames drive
 * the car, and poses or flags are written directly where an exact distance is wanted.
 */
#include "game/modes/Police/CarPolice.h"

#include "game/modes/Police/PoliceStand.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Weather/WeatherManager.h"
#include "tests/game/modes/Police/PoliceFixture.h"
#include "tests/game/support/SoundModule.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace lanesplit::testing {
namespace {

class CarPoliceTest : public PoliceTest {
protected:
    // The siren is the one sound registered, and Sirens counts it by this id.
    CarPoliceTest() { sound = StartSoundModule({{"police_siren_1", Zarvo::SoundType::SFX, 0.05f}}); }

    // Overwrites player and car, so a test that calls it in a loop destroys the earlier pair
    // first; otherwise two pairs would share the scene.
    CarPolice* StartCar(float playerX)
    {
        SpawnPlayer(playerX);
        car = BuildPoliceCar();
        car->InitPoliceCar(player);
        return car;
    }

    void MovePlayerX(float x)
    {
        engine::Vector3 at = player->transform()->position();
        at.x = x;
        player->transform()->SetPosition(at);
        // Rewritten along with the position, so the bike's remembered place does not differ from
        // the new one by the size of the jump.
        player->lastLocalPos = player->transform()->localPosition();
    }

    // Frames until the car stops (at most 10 s); whether it did.
    bool RunToStop()
    {
        // At 0.02 s a frame, 500 frames are the 10 s limit; a car that has already stopped returns
        // at once.
        for (int i = 0; i < 500 && !car->isStop; ++i) {
            Frame();
        }
        return car->isStop;
    }

    static float Yaw(const engine::Transform* at)
    {
        // Euler angles come back as 0 to 360, so a left turn reads as 270 and is brought to -90,
        // while 90 stays as it is.
        float y = at->localEulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }

    int Sirens() const
    {
        int count = 0;
        for (const std::string& id : ModuleSounds(*sound)) {
            count += id == "police_siren_1" ? 1 : 0;
        }
        return count;
    }

    Zarvo::SoundManager* sound = nullptr;
    CarPolice* car = nullptr;
};

TEST_F(CarPoliceTest, ItStartsBehindThePlayerOnTheFarSide)
{
    // The centre line counts as the left half: x 0 puts the car at 4.5, while 0.01 is enough to
    // send it to -4.5.
    for (const float x : {2.0f, 0.0f, -1.0f, 0.01f}) {
        StartCar(x);
        const engine::Vector3 at = car->transform()->position();
        EXPECT_EQ(at.x, x > 0.0f ? -4.5f : 4.5f) << x;
        EXPECT_NEAR(at.z, player->GetPosZ() - 20.0f, 1e-4f);
        EXPECT_NEAR(at.y, player->GetPosition().y, 1e-4f);
        EXPECT_FALSE(car->isStop);
        EXPECT_GE(car->delaySoundPolice, 4.0f);
        EXPECT_LE(car->delaySoundPolice, 6.0f);
        engine::Object::DestroyImmediate(car->gameObject());
        engine::Object::DestroyImmediate(player->gameObject());
    }
}

TEST_F(CarPoliceTest, ItOvertakesAndStopsAcrossThePlayersLaneWithItsOfficer)
{
    StartCar(2.0f);
    Frame();
    // Gaining 25 units a second, the car needs about (20 + 50) / 25 = 2.8 s to go from 20 behind
    // to 50 ahead, well inside RunToStop's limit.
    EXPECT_NEAR(car->curSpeed, player->curSpeed + 25.0f, 1e-4f);
    engine::GameObject* officer = car->policeStand->gameObject();
    ASSERT_TRUE(RunToStop());
    EXPECT_GT(car->transform()->position().z - player->GetPosZ(), 50.0f);
    EXPECT_FALSE(officer->activeSelf()); // shown only when the move completes
    // isStop is set when the move across the lane begins. These 30 frames, 0.6 s, let it finish,
    // after which position, yaw and officer are final.
    Frames(30);
    EXPECT_NEAR(car->GetPosX(), 3.75f, 1e-4f);
    EXPECT_NEAR(Yaw(car->transform()), 90.0f, 0.01f); // its x was still -4.5 when turned
    ASSERT_TRUE(officer->activeSelf());
    EXPECT_NEAR(officer->transform()->localPosition().z, -30.0f, 1e-4f);
    EXPECT_NEAR(Yaw(officer->transform()), 90.0f, 0.01f);
    // Stopped: it stays put.
    const float z = car->GetPosZ();
    Frames(5);
    EXPECT_EQ(car->GetPosZ(), z);
}

TEST_F(CarPoliceTest, TheTurnAndTheOfficerFollowTheBlockedLane)
{
    struct Case {
        float startX; // the player's x at the car's start
        float stopX; // the player's x when it stops
        float officerX; // the player's x when the move completes
        float lane, yaw, officerZ;
    };
    // The first two cases differ only in officerX: 0 gives -30 and 1 gives 30, so the officer's
    // side is chosen when the move completes. A car from the right (startX 0) turns to -90 for the
    // middle and right lanes but to 90 for the left lane; one from the left turns to 90 in both of
    // its cases.
    for (const Case& c :
        {Case{0.0f, 0.0f, 0.0f, 0.0f, -90.0f, -30.0f}, Case{0.0f, 0.0f, 1.0f, 0.0f, -90.0f, 30.0f},
            Case{0.0f, 2.0f, 2.0f, 3.75f, -90.0f, 30.0f}, Case{0.0f, -2.0f, -2.0f, -3.75f, 90.0f, 30.0f},
            Case{2.0f, 0.0f, -1.0f, 0.0f, 90.0f, -30.0f}, Case{2.0f, -2.0f, -2.0f, -3.75f, 90.0f, 30.0f}}) {
        StartCar(c.startX);
        // Must come before the stop, because the lane is taken from the player's x at that moment:
        // 2 gives 3.75, -2 gives -3.75 and 0 gives the middle.
        MovePlayerX(c.stopX);
        ASSERT_TRUE(RunToStop());
        // The car has stopped but its move is still running, so this x affects the officer and no
        // longer the lane.
        MovePlayerX(c.officerX);
        Frames(30);
        const std::string at = std::to_string(c.startX) + " " + std::to_string(c.stopX);
        EXPECT_NEAR(car->GetPosX(), c.lane, 1e-4f) << at;
        EXPECT_NEAR(Yaw(car->transform()), c.yaw, 0.01f) << at;
        EXPECT_NEAR(car->policeStand->transform()->localPosition().z, c.officerZ, 1e-4f) << at;
        engine::Object::DestroyImmediate(car->gameObject());
        engine::Object::DestroyImmediate(player->gameObject());
    }
}

TEST_F(CarPoliceTest, TheSirenSoundsOncePassingThePlayer)
{
    // The delay is at most 6 s and is counted from timerAlertPolice, which starts at 0; 310 frames
    // are 6.2 s, so the silence checked below can only come from distance.
    Frames(310); // the game clock runs past the longest delay since its start
    StartCar(2.0f);
    // Placed 7.5 ahead or behind, held there: silent.
    car->motorMover = nullptr;
    for (const float dz : {7.5f, -7.5f}) {
        engine::Vector3 at = car->transform()->position();
        at.z = player->GetPosZ() + dz;
        car->transform()->SetPosition(at);
        car->motorMover = player;
        car->PlaySFXPoliceMoto();
        EXPECT_EQ(car->timerAlertPolice, 0.0f) << dz;
    }
    // Back to the usual start, so the next frames carry the car through the whole range around the
    // player.
    car->transform()->SetPosition({-4.5f, 0.0f, player->GetPosZ() - 20.0f});
    int sounded = 0;
    float firstAt = -1.0f;
    // Closing at about 25 units a second, 100 frames cover some 50 units, from 20 behind to 30
    // ahead.
    for (int i = 0; i < 100 && !car->isStop; ++i) {
        const float before = car->timerAlertPolice;
        Frame();
        // The timer takes a new value when the siren sounds, so each change counts as one
        // sounding.
        if (car->timerAlertPolice != before) {
            ++sounded;
            firstAt = std::fabs(car->transform()->position().z - player->GetPosZ());
        }
    }
    EXPECT_EQ(sounded, 1);
    EXPECT_LE(firstAt, 7.0f);
    EXPECT_EQ(Sirens(), 1);
    // Held beside the player: not again within the delay, again after it.
    const float last = car->timerAlertPolice;
    // Marked as stopped so the car does not drive on; its position is also reset every frame,
    // because the player keeps riding.
    car->isStop = true;
    car->offsetz = 1000.0f;
    car->transform()->SetPosition({-4.5f, 0.0f, player->GetPosZ()});
    const float delay = car->delaySoundPolice;
    // Ends 0.05 s short of the delay, more than two frames, so frame rounding cannot bring the
    // second siren into this loop.
    while (engine::Time::time() - last < delay - 0.05f) {
        car->transform()->SetPosition({-4.5f, 0.0f, player->GetPosZ()});
        Frame();
        ASSERT_EQ(car->timerAlertPolice, last);
    }
    // Ten frames add 0.2 s, which carries the clock past the remaining 0.05 s.
    for (int i = 0; i < 10; ++i) {
        car->transform()->SetPosition({-4.5f, 0.0f, player->GetPosZ()});
        Frame();
    }
    EXPECT_GT(car->timerAlertPolice, last);
}

TEST_F(CarPoliceTest, AFinishedRaceHoldsTheCarUntilTheResultScreen)
{
    StartCar(2.0f);
    Frame();
    GameStateManager::gameState = GameState::Finished;
    race->isPanelGameOverActive = false;
    const float z = car->GetPosZ();
    Frames(5);
    EXPECT_EQ(car->GetPosZ(), z);
    race->isPanelGameOverActive = true;
    // The race is still finished; showing the result screen is the one change, and it lets the car
    // go again.
    Frame();
    EXPECT_GT(car->GetPosZ(), z);
    race->isLevelCompleted = true;
    const float z2 = car->GetPosZ();
    Frames(3);
    EXPECT_EQ(car->GetPosZ(), z2);
    // A crashed player bike holds it too, the result screen shown or not, as it holds traffic.
    race->isLevelCompleted = false;
    // The completed flag is cleared first and the result screen is still up, so the crash alone
    // must be what holds the car. It has not moved since z2 was taken, so that value still serves.
    player->isCrashed = true;
    Frames(3);
    EXPECT_EQ(car->GetPosZ(), z2);
}

TEST_F(CarPoliceTest, AStoppedCarGoesOnceThePlayerIsPastIt)
{
    StartCar(2.0f);
    ASSERT_TRUE(RunToStop());
    // A Ref reads as false once its object is destroyed, which the raw car pointer could not tell.
    engine::Ref<CarPolice> ref = car;
    Frames(30);
    const float carZ = car->GetPosZ();
    engine::Vector3 at = player->transform()->position();
    at.z = carZ + 24.9f;
    player->transform()->SetPosition(at);
    player->lastLocalPos = player->transform()->localPosition();
    // With the bike at rest, the distance stays near the value just set: 24.9 keeps the car, 25.5
    // lets it go.
    player->curSpeed = 0.0f;
    car->Update();
    Frame();
    ASSERT_TRUE(ref);
    at.z = carZ + 25.5f;
    player->transform()->SetPosition(at);
    player->lastLocalPos = player->transform()->localPosition();
    car->Update();
    // The reference is checked after a frame, so a removal that takes effect only at the frame's
    // end is counted.
    Frame();
    EXPECT_FALSE(ref);
}

TEST_F(CarPoliceTest, TheOfficerFallsOnceAndOnlyToTheBike)
{
    StartCar(2.0f);
    car->motorMover = nullptr; // held still
    engine::GameObject* bumper = engine::GameObject::Create("Bumper");
    auto* other = bumper->AddComponent<engine::BoxCollider>();
    engine::GameObject* bikeObject = engine::GameObject::Create("Bike");
    bikeObject->SetTag("Motor");
    auto* bikeBox = bikeObject->AddComponent<engine::BoxCollider>();
    int ragdolls = 0, falls = 0;
    // A hit leads to either a ragdoll or an animated fall, and the choice varies between hits; 40
    // rounds give both a chance to appear more than five times.
    for (int i = 0; i < 40; ++i) {
        PoliceStand* stand = car->policeStand.get();
        stand->gameObject()->SetActive(true);
        stand->InitPoliceStand();
        // The same officer is used in every round, so the speed and the offset left by the last
        // reaction are cleared here.
        stand->_rigidbody->SetVelocity({0.0f, 0.0f, 0.0f});
        stand->_animator->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        Frame();
        // The untagged bumper goes first: had it counted as a hit, the bike's contact below would
        // prove nothing.
        stand->OnTriggerEnter(other);
        ASSERT_FALSE(stand->isCrashed);
        const float z = stand->transform()->position().z;
        stand->OnTriggerEnter(bikeBox);
        ASSERT_TRUE(stand->isCrashed);
        EXPECT_FALSE(stand->_collider->enabled());
        // A ragdoll is recognised by its disabled animator; an animated fall keeps it enabled and
        // fades to FallBackward.
        const bool ragdoll = !stand->_animator->enabled();
        stand->OnTriggerEnter(bikeBox); // a second contact does nothing
        if (ragdoll) {
            ++ragdolls;
            Frame();
            EXPECT_GT(stand->_rigidbody->velocity().z, 0.0f);
        } else {
            ++falls;
            Frame();
            EXPECT_TRUE(stand->_animator->IsInTransition());
            EXPECT_TRUE(stand->_animator->GetNextAnimatorStateInfo().IsName("FallBackward"));
            Frames(20);
            // Measured on the animator's object, which slides back during the fall, from the
            // officer's z just before the contact.
            const float fell = stand->_animator->transform()->position().z - z;
            EXPECT_GE(fell, 15.0f);
            EXPECT_LE(fell, 24.0f);
            // The slide is a whole number of units: 17.0004 would pass and 17.4 would not.
            EXPECT_NEAR(fell, std::round(fell), 1e-3f);
        }
        // Ends tweens of this round that would otherwise go on moving the officer in the next.
        engine::tween::Tweens::KillAll();
    }
    EXPECT_GT(ragdolls, 5);
    EXPECT_GT(falls, 5);
}

TEST_F(CarPoliceTest, ShadowsAndLampsFollowTheQualityTimeAndWeather)
{
    struct Case {
        GraphicsQuality quality;
        TimeOfDay time;
        bool raining;
        bool shadowHigh, shadow, ground, rainLamp;
        SunOrientation sun;
    };
    using Sun = SunOrientation;
    // High uses shadowHigh and the other two levels the plain shadow. The ground light is on in
    // the two rainy rows, one at night and one in the evening, and off on a dry night.
    for (const Case& c :
        {Case{GraphicsQuality::High, TimeOfDay::Night, true, true, false, true, true, Sun::Right},
            Case{GraphicsQuality::High, TimeOfDay::Noon, false, true, false, false, false, Sun::Left},
            Case{GraphicsQuality::Medium, TimeOfDay::Evening, true, false, true, true, true, Sun::Right},
            Case{GraphicsQuality::Low, TimeOfDay::Night, false, false, true, false, true, Sun::Left}}) {
        // The settings are written before StartCar, because the car picks its shadows and lamps
        // while it is being set up.
        WeatherManager::Instance()->activeWeather.sunOrientation = c.sun;
        Globals::graphicsQuality = c.quality;
        GameStateManager::timeOfDay = c.time;
        GameStateManager::isRaining = c.raining;
        StartCar(1.0f);
        const int q = static_cast<int>(c.quality);
        EXPECT_EQ(car->shadowHigh->gameObject()->activeSelf(), c.shadowHigh) << q;
        EXPECT_EQ(car->shadow->gameObject()->activeSelf(), c.shadow) << q;
        EXPECT_EQ(car->tr_light_ground->gameObject()->activeSelf(), c.ground) << q;
        EXPECT_EQ(car->isLightGroundActive, c.ground) << q;
        // Below High the rain lamp is left as the template has it.
        EXPECT_EQ(car->lightsForHighGfx[0]->activeSelf(), c.rainLamp) << q;
        EXPECT_FALSE(car->shortlight_left->gameObject()->activeSelf());
        // The shadow in use falls away from the sun, behind the car.
        const engine::Transform* used = c.shadowHigh ? car->shadowHigh.get() : car->shadow.get();
        const bool sunRight = c.sun == Sun::Right;
        // A sun on the right puts the shadow at x -0.6 with a positive x scale; on the left it
        // moves to 0.6 and is mirrored by a negative scale.
        EXPECT_NEAR(used->localPosition().x, sunRight ? -0.6f : 0.6f, 1e-6f) << q;
        EXPECT_NEAR(used->localPosition().z, -0.4f, 1e-6f) << q;
        EXPECT_EQ(used->localScale().x > 0.0f, sunRight) << q;
        // One over a wheel radius of 0.5 is 2.
        EXPECT_NEAR(car->oneOverWheelRadiusForHighGfx, 2.0f, 1e-6f);
        engine::Object::DestroyImmediate(car->gameObject());
        engine::Object::DestroyImmediate(player->gameObject());
    }
}

} // namespace
} // namespace lanesplit::testing
