#include "app/race_scene/race_scene.h"

#include "app/race_scene/follow_camera.h"

#include "game/ride/App/MainManager.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Traffic/TrafficMover.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace lanesplit {
namespace {

class RaceSceneTest : public lanesplit::testing::RideTest {
protected:
    RaceSceneTest() { RegisterRaceScenes(); }

    void Load(std::string_view name)
    {
        // Loaded at the end of the first frame, started in the second.
        engine::SceneManager::LoadScene(name);
        Frames(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), name);
    }
    int ErrorLines() const
    {
        int errors = 0;
        for (const auto& entry : const_cast<RaceSceneTest*>(this)->log().entries()) {
            if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) {
                ADD_FAILURE() << entry.message;
                ++errors;
            }
        }
        return errors;
    }
};

TEST_F(RaceSceneTest, EveryRaceSceneHoldsTheRaceWiredToItsBikeAndRuns)
{
    GameStateManager::gameMode = GameMode::Endless;
    for (std::string_view name : kRaceSceneNames) {
        SCOPED_TRACE(std::string(name));
        Load(name);
        GameManager* race = GameManager::Current();
        ASSERT_NE(race, nullptr);
        MotorMover* bike = race->motorMover();
        ASSERT_NE(bike, nullptr);
        EXPECT_TRUE(bike->gameObject()->CompareTag("Motor"));
        EXPECT_EQ(RaceStandIn::Instance()->motorMover.get(), bike);
        EXPECT_NE(InGameHUDManager::Current(), nullptr);
        EXPECT_EQ(engine::Object::FindObjectsOfType<InputController>().size(), 1u);
        const TerrainManager* road = engine::Object::FindObjectOfType<TerrainManager>();
        ASSERT_NE(road, nullptr);
        EXPECT_TRUE(road->IsRoadLaid());
        const TrafficManager* traffic = engine::Object::FindObjectOfType<TrafficManager>();
        ASSERT_NE(traffic, nullptr);
        EXPECT_FALSE(traffic->trafficVehicles.empty());
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->GetComponent<FollowCamera>()->target.get(), bike->transform());
        const engine::GameObject* sunObject = engine::GameObject::Find("Sun");
        ASSERT_NE(sunObject, nullptr);
        const engine::Light* sun = sunObject->GetComponent<engine::Light>();
        ASSERT_NE(sun, nullptr);
        EXPECT_EQ(sun->type(), engine::LightType::Directional);
        EXPECT_EQ(sun->intensity() < 0.5f, name.ends_with("Night"));

        // The countdown's end (the in-race screen's label calls it), then 15 s of riding with the
        // throttle held.
        InGameHUDManager::Current()->StartGame();
        InputController::Instance()->OnRightThrottlePressed();
        const float startZ = bike->transform()->position().z;
        Frames(750);
        ASSERT_TRUE(race->motorMover() != nullptr);
        EXPECT_GT(bike->transform()->position().z, startZ + 20.0f);
        EXPECT_GT(race->distanceInMeters, 20.0f);
        EXPECT_GT(race->score, 0.0f);
        EXPECT_GT(traffic->activeTrafficVehicleCount, 0);
        // The camera rides behind the bike.
        EXPECT_LT(camera->transform()->position().z, bike->transform()->position().z);
        EXPECT_GT(camera->transform()->position().z, bike->transform()->position().z - 10.0f);
        EXPECT_EQ(ErrorLines(), 0);
    }
    // One race audio for the whole run.
    EXPECT_EQ(engine::Object::FindObjectsOfType<AudioManager>().size(), 1u);
}

TEST_F(RaceSceneTest, HomeLoadsTheMenuPlaceholderAndLeavesNoRaceBehind)
{
    GameStateManager::gameMode = GameMode::Endless;
    Load("CityMapDay");
    MainManager::Instance()->OnMenu(true, false);
    Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "_MENU");
    EXPECT_NE(engine::GameObject::Find(std::string(kMenuPlaceholderName)), nullptr);
    EXPECT_EQ(GameManager::Current(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<TrafficManager>(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<MotorMover>(), nullptr);
    EXPECT_NE(engine::Camera::main(), nullptr);
    Frames(10);
    EXPECT_EQ(ErrorLines(), 0);
}

} // namespace
} // namespace lanesplit
