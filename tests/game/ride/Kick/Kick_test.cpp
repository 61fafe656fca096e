/*
 * Exercises a kick from the click or key press to its effects on the car, the camera, the sounds
 * and the clock. A kick starts the cooldown and turns the camera at once, but looks for a target
 * only a quarter second later; a car that is hit then starts a slow motion. The fixture parks all
 * traffic, so the cars a test places beside the bike are its only targets. Because the slow motion
 * alters the global time scale, the tests separate real seconds, which they step through, from
 * game seconds, which the engine clock reports.
 */
#include "game/ride/Kick/Kick.h"

#include "game/ride/Camera/CameraMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Traffic/TrafficMover.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "tests/game/ride/Traffic/TrafficFixture.h"
#include "tests/game/support/SoundModule.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::kOneWay;
using lanesplit::testing::TrafficTest;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The bike parked at (1.5, 0, 0) on the one-way road with every car parked, a race manager, the
// framework's sound module with the kick sounds, and a kick on the bike aimed at every layer.
class KickTest : public TrafficTest {
protected:
    // The order matters: the game mode is Police only while the race manager is created, and is
    // set to Endless before the road starts. The target count of 0 keeps traffic from filling up
    // again after ParkAll.
    KickTest()
    {
        sound = lanesplit::testing::StartSoundModule({{"kick_impact_1", Zarvo::SoundType::SFX, 5.0f},
            {"kick_impact_2", Zarvo::SoundType::SFX, 5.0f}, {"kich_no_impact_1", Zarvo::SoundType::SFX, 5.0f},
            {"kich_no_impact_2", Zarvo::SoundType::SFX, 5.0f}});
        GameStateManager::gameMode = GameMode::Police; // the race manager spawns no bike of its own
        raceManager = engine::GameObject::Create("Race")->AddComponent<GameManager>();
        GameStateManager::gameMode = GameMode::Endless;
        StartOn(kOneWay);
        ParkAll();
        traffic->targetTrafficVehicleCount = 0;
        bike->transform()->SetPosition({1.5f, 0.0f, 0.0f});
        kick = bike->gameObject()->AddComponent<Kick>();
        kick->layerTarget = engine::Physics::AllLayers;
        // The kick overwrites its cooldown and ray fields in its first frame, so that frame has to
        // pass before a test sets timeKick.
        Frame();
    }
    // Car `index` standing beside the bike on that side, its centre `z` along the road.
    TrafficMover& Beside(int index, bool left, float z = 0.0f)
    {
        // The car centres lie 1.7 to either side of the bike at x 1.5. The speeds are zeroed after
        // Activate so that the car stays at the z it was given.
        TrafficMover& car = Car(index);
        car.Activate(0, false, {left ? -0.2f : 3.2f, 0.0f, z}, false);
        car.curSpeed = car.targetSpeed = 0.0f;
        Frame();
        return car;
    }
    std::vector<std::string> Sounds() const { return lanesplit::testing::ModuleSounds(*sound); }
    // Frames of `dt` real seconds for `seconds` real seconds.
    void Real(float seconds, double dt = kFrame)
    {
        // The small margin stops rounding in the summed float from adding a frame: 0.2 s in steps
        // of 0.02 is ten frames, even if the sum ends just below 0.2.
        for (float t = 0.0f; t < seconds - 1e-4f; t += static_cast<float>(dt)) {
            Frame(dt);
        }
    }

    Zarvo::SoundManager* sound = nullptr;
    GameManager* raceManager = nullptr;
    Kick* kick = nullptr;
};

TEST_F(KickTest, AKickBesideACarHitsThroughEitherRayCountsAndThrowsTheCar)
{
    struct Case {
        const char* what;
        bool left;
        float carZ;
    };
    // Shifting the centre by 2.9 leaves just one of the two rays on the car, the rear one for a
    // negative z and the front one for a positive z. Either must be enough for a hit.
    const std::vector<Case> cases{
        {"left, both rays", true, 0.0f},
        {"right, both rays", false, 0.0f},
        {"left, the rear ray only", true, -2.9f},
        {"right, the front ray only", false, 2.9f},
    };
    // Serves both as the index of the next car and as the number of kicks counted so far, so each
    // case uses a fresh car.
    int kicked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrafficMover& car = Beside(kicked, c.left, c.carZ);
        kick->timeKick = 0.0f;
        c.left ? kick->OnClickKickLeft() : kick->OnClickKickRight();
        EXPECT_FLOAT_EQ(kick->timeKick, 1.0f);
        EXPECT_FLOAT_EQ(rig->targetLookAngle, c.left ? -45.0f : 45.0f);
        EXPECT_FLOAT_EQ(rig->timeDurLookAngle, 10.0f);
        Real(0.2f);
        EXPECT_FALSE(car.isHitKickting) << "the hit check waits a quarter second";
        Real(0.06f);
        EXPECT_TRUE(car.isHitKickting);
        EXPECT_EQ(raceManager->countKickTraffic, ++kicked);
        EXPECT_THAT(Sounds(), ElementsAre(AnyOf("kick_impact_1", "kick_impact_2")));
        EXPECT_TRUE(kick->isSlowing);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
        // The physics step shrinks with the time scale, 0.02 * 0.1 = 0.002, which keeps the number
        // of steps per real second unchanged.
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.002f);
        // The hit fell slightly before this point, so the stamp is moved back a little; the
        // tolerance of 0.05 below covers the rest.
        const float hitAt = engine::Time::time() - 0.01f;
        // The limit of 6 game seconds ends the loop if the car never parks, and the expectations
        // after it then fail.
        while (car.isActive && engine::Time::time() - hitAt < 6.0f) {
            Frame();
        }
        EXPECT_FALSE(kick->isSlowing);
        EXPECT_FALSE(car.isActive);
        EXPECT_NEAR(engine::Time::time() - hitAt, 3.0f, 0.05f) << "parked 3 s after the kick";
        // Clears the impact sound so that the next case finds only its own in Sounds().
        sound->StopAll();
    }
}

TEST_F(KickTest, TheFirstFrameResetsTheCooldownAndTheRaysWhateverWasAuthored)
{
    engine::GameObject* object = engine::GameObject::Create("Authored");
    // The fields are written while the object is inactive, so they stand in for authored values
    // that are present before the component first runs.
    object->SetActive(false);
    Kick* authored = object->AddComponent<Kick>();
    authored->timeKick = 5.0f;
    authored->offsetX = 3.0f;
    authored->offsetY = 3.0f;
    authored->offsetZ = 3.0f;
    authored->rayDistance = 9.0f;
    object->SetActive(true);
    Frame();
    // Not an equality, because the countdown of that same frame may already have taken the value
    // below zero.
    EXPECT_LE(authored->timeKick, 0.0f) << "ready at once";
    EXPECT_FLOAT_EQ(authored->offsetX, 0.1f);
    EXPECT_FLOAT_EQ(authored->offsetY, 1.0f);
    EXPECT_FLOAT_EQ(authored->offsetZ, 0.5f);
    EXPECT_FLOAT_EQ(authored->rayDistance, 1.0f);
}

TEST_F(KickTest, AKickCrossFadesThatSidesLegToItsKickState)
{
    // Empty clips are enough here, since only the transition between the states is examined and
    // not the pose.
    const auto leg = [](const char* name) {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddState("Idle", std::make_shared<engine::AnimationClip>());
        controller->AddState("Kick", std::make_shared<engine::AnimationClip>());
        engine::GameObject* model = engine::GameObject::Create(name);
        model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        return model;
    };
    kick->kickModelLeft = leg("Left leg");
    kick->kickModelRight = leg("Right leg");
    Frame();
    kick->OnClickKickRight();
    Frame();
    const engine::Animator* left = kick->kickModelLeft->GetComponent<engine::Animator>();
    const engine::Animator* right = kick->kickModelRight->GetComponent<engine::Animator>();
    EXPECT_FALSE(left->IsInTransition());
    ASSERT_TRUE(right->IsInTransition());
    EXPECT_TRUE(right->GetNextAnimatorStateInfo().IsName("Kick"));
}

// With the kick at 0 s, the hit comes at 0.25 s and the slow motion ends at 0.75 s of real time,
// between the checks at 0.74 and 0.78. The camera wait uses up 0.05 game seconds until then and
// its other 0.25 at normal speed, so it ends at about 1.0 s, between the checks at 0.98 and 1.04.
TEST_F(KickTest, TheSlowMotionLastsHalfARealSecondAndTheCameraTurnsBackAboutThreeQuartersLater)
{
    Beside(0, true);
    kick->OnClickKickLeft();
    Real(0.26f);
    ASSERT_TRUE(kick->isSlowing);
    // 0.5 s of real time, though the game clock covers only 0.05 s of it.
    const float gameTime = engine::Time::time();
    Real(0.48f);
    EXPECT_TRUE(kick->isSlowing);
    EXPECT_FLOAT_EQ(rig->targetLookAngle, -45.0f);
    Real(0.04f);
    EXPECT_FALSE(kick->isSlowing);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_GT(engine::Time::time() - gameTime, 0.05f);
    EXPECT_LT(engine::Time::time() - gameTime, 0.08f) << "a tenth of the real time, and the frame after";
    // The 0.3 s wait began inside the slow motion: 0.25 s of it is left at normal speed.
    Real(0.2f);
    EXPECT_FLOAT_EQ(rig->targetLookAngle, -45.0f);
    Real(0.06f);
    EXPECT_FLOAT_EQ(rig->targetLookAngle, 0.0f);
    EXPECT_FLOAT_EQ(rig->timeDurLookAngle, 3.0f);
}

TEST_F(KickTest, AMissPlaysAMissSoundAndKeepsTheCooldownAndASecondKickWithinASecondDoesNothing)
{
    kick->OnClickKickRight();
    Real(0.3f);
    EXPECT_THAT(Sounds(), ElementsAre(AnyOf("kich_no_impact_1", "kich_no_impact_2")));
    EXPECT_EQ(raceManager->countKickTraffic, 0);
    EXPECT_FALSE(kick->isSlowing);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // A miss starts no slow motion, and 0.3 s of the one-second cooldown has passed.
    EXPECT_NEAR(kick->timeKick, 0.7f, 0.03f);

    TrafficMover& car = Beside(0, true);
    kick->OnClickKickLeft();
    Real(0.5f);
    EXPECT_FALSE(car.isHitKickting) << "still cooling down";
    EXPECT_EQ(raceManager->countKickTraffic, 0);
    Real(0.3f);
    // The key is held across a whole frame so that the kick's update can see it. By now the
    // cooldown of the first kick has run out.
    runtime().input().PressKey(engine::KeyCode::Alpha1);
    Frame();
    runtime().input().ReleaseKey(engine::KeyCode::Alpha1);
    Real(0.3f);
    EXPECT_TRUE(car.isHitKickting) << "key 1 kicks left once the second is over";
    EXPECT_EQ(raceManager->countKickTraffic, 1);
}

TEST_F(KickTest, TwoKicksLandingInOneSlowMotionDoNotExtendIt)
{
    TrafficMover& left = Beside(0, true);
    TrafficMover& right = Beside(1, false);
    // Without a cooldown both kicks are accepted in the same frame, so both hit checks fall due
    // together at 0.25 s.
    kick->timeKickCooldown = 0.0f;
    kick->OnClickKickLeft();
    kick->OnClickKickRight();
    Real(0.26f);
    EXPECT_TRUE(left.isHitKickting);
    EXPECT_TRUE(right.isHitKickting);
    EXPECT_EQ(raceManager->countKickTraffic, 2);
    // This is 0.76 s after the kicks, just past the 0.75 s at which a single slow motion ends. A
    // second hit that added its own half second would still be slowing here.
    Real(0.5f);
    EXPECT_FALSE(kick->isSlowing);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(KickTest, APauseOrLoadingDuringTheSlowMotionKeepsItsTimeScale)
{
    // One value is a tiny but running time scale, the other a full stop. The slow motion must end
    // in both, which works only because it is timed in real seconds.
    for (const float held : {1e-7f, 0.0f}) {
        SCOPED_TRACE(held);
        Beside(0, true);
        kick->timeKick = 0.0f;
        kick->OnClickKickLeft();
        Real(0.26f);
        ASSERT_TRUE(kick->isSlowing);
        engine::Time::SetTimeScale(held);
        Real(0.6f);
        EXPECT_FALSE(kick->isSlowing);
        // The end of the slow motion must not put the scale back to 1 when something else has
        // changed it meanwhile. The physics step is restored either way.
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), held) << "the pause is kept";
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
        engine::Time::SetTimeScale(1.0f);
        // Gives the kicked car its 3 s to park, since the next pass places the same car again.
        Real(4.0f);
        sound->StopAll();
    }
}

TEST_F(KickTest, ARayHitOnAColliderWithoutAKickReceiverDoesNothing)
{
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    // The wall spans x from -1.2 to 0.8, so its face is 0.7 from the bike at 1.5, within the ray
    // distance of 1.
    wall->transform()->SetPosition({-0.2f, 0.0f, 0.0f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({2.0f, 3.0f, 5.0f});
    Frame();
    kick->OnClickKickLeft();
    Real(0.3f);
    // Silence sets this apart from a miss: something was struck, so no miss sound plays, yet
    // nothing took the kick, so no impact sound plays either.
    EXPECT_THAT(Sounds(), IsEmpty());
    EXPECT_EQ(raceManager->countKickTraffic, 0);
    EXPECT_FALSE(kick->isSlowing);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // Masked out, the wall is not there at all: a miss.
    kick->layerTarget = 0;
    // The kick 0.3 s ago left most of its cooldown, which would make the next click do nothing.
    kick->timeKick = 0.0f;
    kick->OnClickKickLeft();
    Real(0.3f);
    EXPECT_THAT(Sounds(), ElementsAre(AnyOf("kich_no_impact_1", "kich_no_impact_2")));
}

} // namespace
