/*
 * Loads race scenes by name and checks that the objects in each are wired to one another, that a
 * ride moves them, and that the log stays free of errors. The static game state (mode, location,
 * time of day) is set before a scene is loaded, and the weather and light checks then compare the
 * scene with that choice. Objects are found through the engine's type searches and the game's
 * current-instance accessors, so leftovers of an earlier scene show up as wrong pointers or
 * counts. The second test takes the way out, from a race to the menu.
 */
#include "app/race_scene/race_scene.h"

#include "app/race_scene/race_look.h"

#include "game/ride/App/MainManager.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Camera/CameraMover.h"
#include "game/ride/Camera/CameraShaker.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Effects/EffectManager.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Kick/Kick.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Road/CurvedRoadManager.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Traffic/TrafficMover.h"
#include "game/ride/Weather/SceneObjectHolder.h"
#include "game/ride/Weather/WeatherManager.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_settings.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lanesplit {
namespace {

// The scenes are registered in the constructor, before any test body runs, because Load asks for
// them by name.
class RaceSceneTest : public lanesplit::testing::RideTest {
protected:
    RaceSceneTest() { RegisterRaceScenes(); }

    // The assertion at the end leaves Load alone, not the calling test, so callers still check the
    // pointers they go on to use.
    void Load(std::string_view name)
    {
        // Loaded at the end of the first frame, started in the second.
        engine::SceneManager::LoadScene(name);
        Frames(2);
        ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), name);
    }
    int ErrorLines() const
    {
        // Each error or exception entry is reported as a failure of its own, so its text is seen
        // and not just the count. Warnings and plain log lines do not count.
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
        // Tags the failures of this pass with the scene name, those raised inside Load and
        // ErrorLines included.
        SCOPED_TRACE(std::string(name));
        // As the race start chooses the scene.
        GameStateManager::location = LocationOfRaceScene(name);
        // The suffix decides: a name such as CityMapDay gives Noon, one ending in Night gives
        // Night. Evening is never chosen here.
        GameStateManager::timeOfDay = name.ends_with("Night") ? TimeOfDay::Night : TimeOfDay::Noon;
        // Comes after the three statics above, so that the scene starts with them already set.
        Load(name);
        GameManager* race = GameManager::Current();
        ASSERT_NE(race, nullptr);
        MotorMover* bike = race->MotorMover();
        ASSERT_NE(bike, nullptr);
        EXPECT_TRUE(bike->gameObject()->CompareTag("Motor"));
        // From the second pass on, this also catches a pointer still held to the bike of the scene
        // before.
        EXPECT_EQ(RaceStandIn::Instance()->motorMover.get(), bike);
        EXPECT_NE(InGameHUDManager::Current(), nullptr);
        // Exactly one, not at least one: a controller that outlived the previous scene would make
        // it two.
        EXPECT_EQ(engine::Object::FindObjectsOfType<InputController>().size(), 1u);
        const TerrainManager* road = engine::Object::FindObjectOfType<TerrainManager>();
        ASSERT_NE(road, nullptr);
        EXPECT_TRUE(road->IsRoadLaid());
        const TrafficManager* traffic = engine::Object::FindObjectOfType<TrafficManager>();
        ASSERT_NE(traffic, nullptr);
        EXPECT_FALSE(traffic->trafficVehicles.empty());
        engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        // The race camera: the rig on the bike steering the main camera, which shakes; the head
        // of the crash flight; the kick; the race effects with the bike's scrape point; the
        // curved road; the weather's groups and the objects it steers.
        const CameraMover* rig = bike->GetComponent<CameraMover>();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->cameraTrans.get(), camera->transform());
        EXPECT_NE(rig->headRigid.get(), nullptr);
        EXPECT_EQ(bike->cameraShaker.get(), camera->GetComponent<CameraShaker>());
        const Kick* kick = bike->GetComponent<Kick>();
        ASSERT_NE(kick, nullptr);
        EXPECT_TRUE(kick->kickModelLeft && kick->kickModelRight);
        EXPECT_NE(bike->transform()->Find(EffectManager::ScrapePosName), nullptr);
        EXPECT_EQ(engine::Object::FindObjectsOfType<EffectManager>().size(), 1u);
        EXPECT_EQ(engine::Object::FindObjectsOfType<CurvedRoadManager>().size(), 1u);
        const WeatherManager* weather = WeatherManager::Instance();
        EXPECT_EQ(weather->affectedMaterialsCars.size(), 1u);
        const SceneObjectHolder* holder = engine::Object::FindObjectOfType<SceneObjectHolder>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->skyCamera.get(), camera->gameObject());
        // A preset of the race's time of day, applied to the scene: fog and the echo group.
        const std::vector<Weather>& presets
            = name.ends_with("Night") ? weather->nightWeatherList : weather->weatherList;
        // The active weather is matched by name, so it may be a copy of the preset and need not be
        // the list's own element.
        EXPECT_TRUE(std::any_of(presets.begin(), presets.end(), [&](const Weather& w) {
            return w.weatherName == weather->activeWeather.weatherName;
        })) << weather->activeWeather.weatherName;
        EXPECT_EQ(engine::RenderSettings::fogColor(), weather->activeWeather.fogColor);
        ASSERT_EQ(weather->affectedMaterialsEchoLogin.size(), 1u);
        // The red part of the diffuse colour travels in x of the vector, so this one channel shows
        // that the preset reached the material.
        EXPECT_FLOAT_EQ(weather->affectedMaterialsEchoLogin[0]->GetVector(WeatherManager::EchoRgba).x,
            weather->activeWeather.diffuseColor.r);
        const engine::GameObject* sunObject = engine::GameObject::Find("Sun");
        ASSERT_NE(sunObject, nullptr);
        const engine::Light* sun = sunObject->GetComponent<engine::Light>();
        ASSERT_NE(sun, nullptr);
        EXPECT_EQ(sun->type(), engine::LightType::Directional);
        // Both sides are truth values, so it checks both ways: a night sun must be below 0.5 and
        // any other sun at 0.5 or more.
        EXPECT_EQ(sun->intensity() < 0.5f, name.ends_with("Night"));

        // The countdown's end (the in-race screen's label calls it), then 15 s of riding with the
        // throttle held.
        InGameHUDManager::Current()->StartGame();
        InputController::Instance()->OnRightThrottlePressed();
        // Taken after the countdown, so the distance checked below is that of the ride alone.
        const float startZ = bike->transform()->position().z;
        // 750 frames for 15 s is 0.02 s a frame.
        Frames(750);
        // The bike must have survived the ride, as the next lines read its position.
        ASSERT_TRUE(race->MotorMover() != nullptr);
        EXPECT_GT(bike->transform()->position().z, startZ + 20.0f);
        EXPECT_GT(race->distanceInMeters, 20.0f);
        EXPECT_GT(race->score, 0.0f);
        EXPECT_GT(traffic->activeTrafficVehicleCount, 0);
        // The camera rides behind the bike.
        EXPECT_LT(camera->transform()->position().z, bike->transform()->position().z);
        // With the check above, this keeps the camera within 10 units: for a bike at z 300 it must
        // lie between 290 and 300.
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
    // One frame is enough for the scene's name, since the load takes place at the end of it.
    Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "_MENU");
    EXPECT_NE(engine::GameObject::Find(std::string(kMenuPlaceholderName)), nullptr);
    // These three must be gone with the scene, while the menu must bring a main camera of its own.
    EXPECT_EQ(GameManager::Current(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<TrafficManager>(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<MotorMover>(), nullptr);
    EXPECT_NE(engine::Camera::main(), nullptr);
    // Gives anything that still refers to the race time to log an error before the log is checked.
    Frames(10);
    EXPECT_EQ(ErrorLines(), 0);
}

} // namespace
} // namespace lanesplit
