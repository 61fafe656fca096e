/*
 * Rides the police chase and the versus race frame by frame and checks that the opponents appear
 * and move. Start sets the mode, loads the scene, gets the race going and holds the throttle. Each
 * test then compares positions before and after a run of frames and ends by counting the logged
 * errors. The mode is static state that the loaded scene works from, so it is set before the load.
 */
#include "app/race_scene/race_modes.h"

#include "app/race_scene/race_scene.h"

#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/Game.h"
#include "game/modes/Police/CarPolice.h"
#include "game/modes/Police/Player.h"
#include "game/modes/Police/Police.h"
#include "game/modes/Police/PoliceStand.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Race/GameManager.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lanesplit {
namespace {

// A race scene loaded through the scene manager in the police chase or the versus race, its
// countdown over and the throttle held.
class RaceModesTest : public lanesplit::testing::RideTest {
protected:
    // Start loads scenes by name, so they have to be registered before it runs.
    RaceModesTest() { RegisterRaceScenes(); }

    GameManager* Start(GameMode mode, std::string_view scene)
    {
        GameStateManager::gameMode = mode;
        // Loaded at the end of the first frame, started in the second.
        engine::SceneManager::LoadScene(scene);
        Frames(2);
        EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), scene);
        GameManager* race = GameManager::Current();
        if (race == nullptr || race->MotorMover() == nullptr || InGameHUDManager::Current() == nullptr) {
            // The ASSERT macros return without a value and cannot be used in a function that
            // returns a pointer. The failure is recorded here, and the null makes the caller's
            // ASSERT_NE stop the test.
            ADD_FAILURE() << "no race, bike or HUD";
            return nullptr;
        }
        InGameHUDManager::Current()->StartGame();
        InputController::Instance()->OnRightThrottlePressed();
        return race;
    }

    // Each error or exception in the log also becomes a failure with its own text, so the count
    // alone need not explain what went wrong. Warnings are not counted.
    int ErrorLines()
    {
        int errors = 0;
        for (const auto& entry : log().entries()) {
            if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
                ADD_FAILURE() << entry.message;
                ++errors;
            }
        }
        return errors;
    }

    // 500 frames for ten seconds means that a frame lasts 0.02 seconds.
    static constexpr int kTenSeconds = 500;
};

TEST_F(RaceModesTest, APoliceChaseRidesThePoliceBikeAndSendsUnitsThatRideAfterIt)
{
    GameManager* race = Start(GameMode::Police, "CityMapDay");
    ASSERT_NE(race, nullptr);
    // The cast gives null unless the mover really is a Player, which is how this test tells the
    // mode's bike from another.
    auto* bike = dynamic_cast<Player*>(race->MotorMover());
    ASSERT_NE(bike, nullptr) << "the chase rides a police bike";
    const float startZ = bike->GetPosZ();
    Frames(kTenSeconds);
    EXPECT_GT(bike->GetPosZ(), startZ + 20.0f);
    std::vector<Police*> units = engine::Object::FindObjectsOfType<Police>();
    ASSERT_FALSE(units.empty());
    // The unit may be destroyed while the next frames run. The Ref can be tested for that
    // afterwards, which a plain pointer could not.
    const engine::Ref<Police> unit = units[0];
    const float unitZ = unit->GetPosZ();
    Frames(25);
    ASSERT_TRUE(unit);
    EXPECT_GT(unit->GetPosZ(), unitZ) << "the unit rides";
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(RaceModesTest, APoliceChaseSendsACarWhoseOfficerTakesTheRagdollPush)
{
    GameManager* race = Start(GameMode::Police, "SnowMapNight");
    ASSERT_NE(race, nullptr);
    // The car alone: no police bike comes to knock the riderless player down first.
    race->timerSpawnPoliceMoto = 1000.0f;
    std::vector<CarPolice*> cars;
    // Ends at the first frame with a car and gives up after 1000 frames, or 20 seconds.
    for (int frame = 0; frame < 2 * kTenSeconds && cars.empty(); ++frame) {
        Frame();
        cars = engine::Object::FindObjectsOfType<CarPolice>();
    }
    ASSERT_FALSE(cars.empty());
    const engine::Ref<CarPolice> car = cars[0];
    ASSERT_TRUE(car->policeStand);
    const engine::Rigidbody* body = car->policeStand->_rigidbody.get();
    ASSERT_NE(body, nullptr);
    // Forces do not move a kinematic body, so a push would have no effect on one.
    EXPECT_FALSE(body->isKinematic());
    const float carZ = car->GetPosZ();
    // Five frames are just 0.1 seconds, so the check below asks for some movement, in either
    // direction.
    Frames(5);
    ASSERT_TRUE(car);
    EXPECT_NE(car->GetPosZ(), carZ) << "the car drives";
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(RaceModesTest, AVersusRaceGridsBotsThatRideAlongThePlayer)
{
    GameManager* race = Start(GameMode::Dual, "CityMapNight");
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(race->dualLineTemplate);
    const Game* versus = engine::Object::FindObjectOfType<Game>();
    ASSERT_NE(versus, nullptr) << "the versus race object was placed";
    const std::vector<engine::Ref<CarController>>& bots = versus->getOpponentBikeController();
    ASSERT_FALSE(bots.empty());
    // Kept in the order of the bots, so that index k below pairs each bot with its own start.
    std::vector<float> startZ;
    for (const engine::Ref<CarController>& bot : bots) {
        startZ.push_back(bot->transform()->position().z);
    }
    Frames(kTenSeconds);
    for (size_t k = 0; k < bots.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(bots[k]);
        // More than 20 units in ten seconds is an average above 2 per second, enough to tell a
        // riding bot from one that stands.
        EXPECT_GT(bots[k]->transform()->position().z, startZ[k] + 20.0f);
    }
    EXPECT_EQ(ErrorLines(), 0);
}

} // namespace
} // namespace lanesplit
