#include "app/race_scene/race_scene.h"

#include "app/race_scene/race_look.h"

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/RaceRecords.h"
#include "game/ride/Effects/EffectManager.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Traffic/TrafficMover.h"
#include "game/ride/Weather/WeatherManager.h"
#include "tests/support/golden.h"
#include "tests/support/offscreen.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/render_settings.h"
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

// Pictures of the race scenes as the game builds them, at each location and time of day, with
// their weather, lighting and effects.
class RacePictureTest : public lanesplit::testing::OffscreenTest {
protected:
    RacePictureTest()
        : OffscreenTest(kWidth, kHeight)
    {
    }
    void SetUp() override
    {
        ride_records::RestoreRaceRecords();
        OffscreenTest::SetUp();
        lanesplit::RegisterRaceScenes();
        GameStateManager::gameMode = GameMode::Endless;
    }
    void TearDown() override
    {
        OffscreenTest::TearDown();
        ride_records::RestoreRaceRecords();
    }

    // Loads the race scene of that location and time of day, as the race start chooses it, with a
    // preset that may rain or snow (`wet`) or one that never does. A wet race is loaded again, each
    // time from the next seed, until its preset rains or snows (one race in four does).
    void Load(Location location, TimeOfDay time, bool wet)
    {
        GameStateManager::location = location;
        GameStateManager::timeOfDay = time;
        WeatherManager* weather = WeatherManager::Instance();
        for (std::vector<Weather>* list :
            {&weather->weatherList, &weather->eveningWeatherList, &weather->nightWeatherList}) {
            std::erase_if(*list, [wet](const Weather& w) { return w.hasWeatherEffects != wet; });
            ASSERT_FALSE(list->empty());
        }
        // The race start's scene: the one of that location, by day for noon and evening.
        const auto scene = std::find_if(
            lanesplit::kRaceSceneNames.begin(), lanesplit::kRaceSceneNames.end(), [&](std::string_view n) {
                return lanesplit::LocationOfRaceScene(n) == location
                    && n.ends_with("Night") == (time == TimeOfDay::Night);
            });
        ASSERT_NE(scene, lanesplit::kRaceSceneNames.end());
        const std::string name(*scene);
        for (int32_t seed = 1; seed <= 40; ++seed) {
            engine::SceneManager::LoadScene(name);
            engine::Random::InitState(seed);
            Frames(2); // loaded at the end of the first frame, started in the second
            ASSERT_EQ(engine::SceneManager::GetActiveScene()->name(), name);
            if (!wet || GameStateManager::isRaining || GameStateManager::isSnowing) {
                break;
            }
        }
        race = GameManager::Current();
        ASSERT_NE(race, nullptr);
        bike = race->MotorMover();
        ASSERT_NE(bike, nullptr);
        effects = engine::Object::FindObjectOfType<EffectManager>();
        terrain = engine::Object::FindObjectOfType<TerrainManager>();
        traffic = engine::Object::FindObjectOfType<TrafficManager>();
        ASSERT_TRUE(effects != nullptr && terrain != nullptr && traffic != nullptr);
        InGameHUDManager::Current()->StartGame();
    }

    // A few cars ahead beside the bike's lane (oncoming ones on the left), then the pool kept full.
    void PlaceCars(int32_t cars = 10)
    {
        const float z = bike->transform()->position().z;
        const struct {
            int32_t lane;
            bool opposite;
            float x, ahead;
        } placed[] = {{1, false, 4.44276f, 28.0f}, {0, true, -1.48092f, 70.0f}, {1, true, -4.44276f, 120.0f}};
        for (const TrafficVehicle& vehicle : traffic->trafficVehicles) {
            if (vehicle.trafficMover->isActive) {
                vehicle.trafficMover->Deactivate(true);
            }
        }
        size_t next = 0;
        for (const auto& p : placed) {
            if (next < traffic->trafficVehicles.size()) {
                traffic->trafficVehicles[next++].trafficMover->Activate(
                    p.lane, p.opposite, {p.x, 0.0f, z + p.ahead}, false);
            }
        }
        traffic->forceRespawn = true;
        traffic->targetTrafficVehicleCount = cars;
    }

    // The road's tunnel laid with its entrance `ahead` metres in front of the bike.
    void TunnelAhead(float ahead)
    {
        const float z = bike->transform()->position().z + ahead + terrain->tunnelHalfLength;
        terrain->tunnelPosZ = z;
        terrain->isTunnelActive = true;
        terrain->isMotorInTunnel = false;
        if (engine::GameObject* tunnel = terrain->tunnelObject.get()) {
            tunnel->transform()->SetPosition(
                {terrain->tunnelPosX, terrain->terrainOffsetY + terrain->tunnelPosY, z});
            tunnel->SetActive(true);
        }
    }

    // The race ridden at 150 km/h for `frames` frames, with cars placed ahead.
    engine::FramePixels Ride(int frames)
    {
        Frame();
        PlaceCars();
        for (int i = 0; i < frames; ++i) {
            bike->curSpeed = 150.0f * 0.4f;
            Frame();
        }
        return Draw(1);
    }

    // Mean brightness of the rows from `from` to `to` (0 = bottom) in the middle third of the width.
    static double Brightness(const engine::FramePixels& frame, int from, int to)
    {
        double sum = 0.0;
        for (int y = from; y < to; ++y) {
            for (int x = frame.width / 3; x < frame.width * 2 / 3; ++x) {
                const engine::Color32 c = At(frame, x, y);
                sum += c.r + c.g + c.b;
            }
        }
        return sum / (3.0 * (frame.width * 2 / 3 - frame.width / 3) * (to - from));
    }

    GameManager* race = nullptr;
    MotorMover* bike = nullptr;
    EffectManager* effects = nullptr;
    TerrainManager* terrain = nullptr;
    TrafficManager* traffic = nullptr;
};

struct Shot {
    const char* name;
    Location location;
    TimeOfDay time;
    bool wet;
};

class RaceShotTest : public RacePictureTest, public ::testing::WithParamInterface<Shot> { };

TEST_P(RaceShotTest, GoldenALocationAndTimeOfDayWithItsWeather)
{
    const Shot& shot = GetParam();
    Load(shot.location, shot.time, shot.wet);
    const bool snow = shot.wet && shot.location == Location::Winter;
    const bool rain = shot.wet && !snow;
    ASSERT_EQ(GameStateManager::isRaining, rain);
    ASSERT_EQ(GameStateManager::isSnowing, snow);
    const engine::FramePixels frame = Ride(40);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(frame, shot.name, {12, 0.02}));
    // Never a lens flare in the city; rain shows no speed lines; snow only where it snows.
    if (shot.location == Location::City) {
        EXPECT_FALSE(GameStateManager::isLensFlareActive);
    }
    EXPECT_EQ(effects->speedEffect->activeSelf(), !rain);
    EXPECT_EQ(static_cast<bool>(effects->snowTrans), snow);
    EXPECT_EQ(static_cast<bool>(effects->rainTrans), rain);
    // The traffic cars wear their bodies.
    EXPECT_NE(traffic->trafficVehicles.front().trafficMover->transform()->Find("Body"), nullptr);
    // The sky by the time of day: bright at noon, dark at night.
    const double sky = Brightness(frame, kHeight * 3 / 4, kHeight);
    if (shot.time == TimeOfDay::Noon) {
        EXPECT_GT(sky, 120.0);
    } else if (shot.time == TimeOfDay::Night) {
        EXPECT_LT(sky, 60.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Races, RaceShotTest,
    ::testing::Values(Shot{"race_highway_noon", Location::Highway, TimeOfDay::Noon, false},
        Shot{"race_highway_evening_rain", Location::Highway, TimeOfDay::Evening, true},
        Shot{"race_highway_night", Location::Highway, TimeOfDay::Night, false},
        Shot{"race_desert_noon_rain", Location::Desert, TimeOfDay::Noon, true},
        Shot{"race_desert_evening", Location::Desert, TimeOfDay::Evening, false},
        Shot{"race_desert_night_rain", Location::Desert, TimeOfDay::Night, true},
        Shot{"race_city_noon", Location::City, TimeOfDay::Noon, false},
        Shot{"race_city_evening_rain", Location::City, TimeOfDay::Evening, true},
        Shot{"race_city_night", Location::City, TimeOfDay::Night, false},
        Shot{"race_winter_noon_snow", Location::Winter, TimeOfDay::Noon, true},
        Shot{"race_winter_evening", Location::Winter, TimeOfDay::Evening, false},
        Shot{"race_winter_night_snow", Location::Winter, TimeOfDay::Night, true}),
    [](const ::testing::TestParamInfo<Shot>& param) { return std::string(param.param.name); });

TEST_F(RacePictureTest, GoldenSparksAtTheBorderAndTheTunnelDarkening)
{
    Load(Location::Highway, TimeOfDay::Evening, false);
    Frame();
    PlaceCars();
    // Leaning into the right border below the crash speed: the bike scrapes it.
    InputController* input = InputController::Instance();
    input->SetEnabled(false); // the tilt below is the rider's
    for (int i = 0; i < 20; ++i) {
        bike->curSpeed = 80.0f * 0.4f;
        bike->SetPos(GameStateManager::terrainRightBorder + 0.5f, 0.0f, bike->GetPosZ());
        input->tilt = 1.0f;
        Frame();
    }
    EXPECT_TRUE(bike->isScrapingRight);
    EXPECT_TRUE(effects->scrapeEffectParticles->isPlaying());
    const engine::FramePixels sparks = Draw(1);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(sparks, "race_sparks", {12, 0.02}));

    // Into a tunnel: the ambient fades while the bike rides its shadow zone.
    input->tilt = 0.0f;
    bike->SetPos(1.48092f, 0.0f, bike->GetPosZ());
    TunnelAhead(30.0f);
    const engine::Color before = engine::RenderSettings::ambientLight();
    for (int i = 0; i < 90; ++i) {
        bike->curSpeed = 150.0f * 0.4f;
        Frame();
    }
    EXPECT_TRUE(RaceStandIn::Instance()->isMotorInTunnel)
        << bike->GetPosZ() << " " << terrain->tunnelPosZ << " " << bike->GetSpeedKmh();
    const engine::FramePixels tunnel = Draw(1);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(tunnel, "race_tunnel", {12, 0.02}));
    const engine::Color inside = engine::RenderSettings::ambientLight();
    EXPECT_LT(inside.r + inside.g + inside.b, before.r + before.g + before.b);
}

} // namespace
