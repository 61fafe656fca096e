#include "game/ride/Effects/EffectManager.h"

#include "game/ride/Data/RaceRecords.h"
#include "tests/game/ride/Effects/RaceScene.h"
#include "tests/support/golden.h"
#include "tests/support/offscreen.h"

#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lanesplit::testing::RaceScene;
using lanesplit::testing::RaceSceneOptions;

constexpr int kWidth = 480;
constexpr int kHeight = 270;

// Pictures of a race at each location and time of day, with its weather, lighting and effects.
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
    }
    void TearDown() override
    {
        OffscreenTest::TearDown();
        ride_records::RestoreRaceRecords();
    }

    // The race started and ridden at 150 km/h for `frames` frames.
    engine::FramePixels Ride(RaceScene& scene, int frames)
    {
        Frame();
        scene.StartTraffic();
        for (int i = 0; i < frames; ++i) {
            scene.bike->curSpeed = 150.0f * 0.4f;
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
};

struct Shot {
    const char* name;
    Location location;
    TimeOfDay time;
    bool rain;
    bool snow;
};

class RaceShotTest : public RacePictureTest, public ::testing::WithParamInterface<Shot> { };

TEST_P(RaceShotTest, GoldenALocationAndTimeOfDayWithItsWeather)
{
    const Shot& shot = GetParam();
    RaceScene scene(RaceSceneOptions{shot.location, shot.time, shot.rain, shot.snow});
    const engine::FramePixels frame = Ride(scene, 40);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(frame, shot.name, {12, 0.02}));
    // Never a lens flare in the city; rain shows no speed lines; snow only where it snows.
    if (shot.location == Location::City) {
        EXPECT_FALSE(GameStateManager::isLensFlareActive);
    }
    EXPECT_EQ(scene.effects->speedEffect->activeSelf(), !shot.rain);
    EXPECT_EQ(static_cast<bool>(scene.effects->snowTrans), shot.snow);
    EXPECT_EQ(static_cast<bool>(scene.effects->rainTrans), shot.rain);
    // The sky by the time of day: bright at noon, dark at night.
    const double sky = Brightness(frame, kHeight * 3 / 4, kHeight);
    if (shot.time == TimeOfDay::Noon) {
        EXPECT_GT(sky, 120.0);
    } else if (shot.time == TimeOfDay::Night) {
        EXPECT_LT(sky, 60.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Races, RaceShotTest,
    ::testing::Values(Shot{"race_highway_noon", Location::Highway, TimeOfDay::Noon, false, false},
        Shot{"race_highway_evening_rain", Location::Highway, TimeOfDay::Evening, true, false},
        Shot{"race_highway_night", Location::Highway, TimeOfDay::Night, false, false},
        Shot{"race_desert_noon_rain", Location::Desert, TimeOfDay::Noon, true, false},
        Shot{"race_desert_evening", Location::Desert, TimeOfDay::Evening, false, false},
        Shot{"race_desert_night_rain", Location::Desert, TimeOfDay::Night, true, false},
        Shot{"race_city_noon", Location::City, TimeOfDay::Noon, false, false},
        Shot{"race_city_evening_rain", Location::City, TimeOfDay::Evening, true, false},
        Shot{"race_city_night", Location::City, TimeOfDay::Night, false, false},
        Shot{"race_winter_noon_snow", Location::Winter, TimeOfDay::Noon, false, true},
        Shot{"race_winter_evening", Location::Winter, TimeOfDay::Evening, false, false},
        Shot{"race_winter_night_snow", Location::Winter, TimeOfDay::Night, false, true}),
    [](const ::testing::TestParamInfo<Shot>& param) { return std::string(param.param.name); });

TEST_F(RacePictureTest, GoldenSparksAtTheBorderAndTheTunnelDarkening)
{
    RaceScene scene(RaceSceneOptions{Location::Highway, TimeOfDay::Evening, false, false});
    Frame();
    scene.StartTraffic();
    // Leaning into the right border below the crash speed: the bike scrapes it.
    InputController* input = InputController::Instance();
    input->SetEnabled(false); // the tilt below is the rider's
    for (int i = 0; i < 20; ++i) {
        scene.bike->curSpeed = 80.0f * 0.4f;
        scene.bike->SetPos(GameStateManager::terrainRightBorder + 0.5f, 0.0f, scene.bike->GetPosZ());
        input->tilt = 1.0f;
        Frame();
    }
    EXPECT_TRUE(scene.bike->isScrapingRight);
    EXPECT_TRUE(scene.effects->scrapeEffectParticles->isPlaying());
    const engine::FramePixels sparks = Draw(1);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(sparks, "race_sparks", {12, 0.02}));

    // Into a tunnel: the ambient and the sun fade while the bike rides its shadow zone.
    input->tilt = 0.0f;
    scene.bike->SetPos(1.48092f, 0.0f, scene.bike->GetPosZ());
    scene.TunnelAhead(30.0f);
    const double before = Brightness(Draw(1), 0, kHeight / 2);
    for (int i = 0; i < 90; ++i) {
        scene.bike->curSpeed = 150.0f * 0.4f;
        Frame();
    }
    EXPECT_TRUE(RaceStandIn::Instance()->isMotorInTunnel)
        << scene.bike->GetPosZ() << " " << scene.terrain->tunnelPosZ << " " << scene.bike->GetSpeedKmh();
    const engine::FramePixels tunnel = Draw(1);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(tunnel, "race_tunnel", {12, 0.02}));
    EXPECT_LT(Brightness(tunnel, 0, kHeight / 2), before);
}

} // namespace
