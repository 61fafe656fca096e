/*
 * Drives an EffectManager through hand-set bike, race and weather state and checks the particle
 * rates, positions, rotations and sounds that result. Race builds a fresh world with the flags in
 * place before the effects' first frame, since that decides whether rain, snow, speed lines and
 * the light cone exist at all. After that a test changes one input, steps a frame so the effects
 * can react, and reads the result. The bike's own component is disabled, which leaves speed,
 * position and scraping flags to the test.
 */
#include "game/ride/Effects/EffectManager.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Effects/RaceEffectContent.h"

#include "engine/audio/audio_source.h"
#include "engine/core/quaternion.h"
#include "engine/particles/particle_system.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using lanesplit::testing::MotorMoverTest;

class EffectManagerTest : public MotorMoverTest {
protected:
    // A race with the weather flags and graphics level set, the bike parked at z 100 riding `kmh`,
    // and the effects started.
    void Race(bool raining, bool snowing, float kmh, GraphicsQuality gfx = GraphicsQuality::High,
        TimeOfDay time = TimeOfDay::Noon)
    {
        // Race may run several times in one test. Each run starts a new world and replaces
        // `effects`, so pointers taken from an earlier race must not be used afterwards.
        Rebuild();
        GameStateManager::isRaining = raining;
        GameStateManager::isSnowing = snowing;
        GameStateManager::timeOfDay = time;
        Globals::graphicsQuality = gfx;
        Spawn();
        Frame();
        // The bike gets one frame while enabled and is then switched off, so that its own update
        // cannot move it or overwrite what the tests set on it.
        bike->SetEnabled(false);
        bike->transform()->SetPosition({1.5f, 0.0f, 100.0f});
        SetKmh(kmh);
        // The scrape point is added before the effects run their first frame, so it is already on
        // the bike when they start.
        RaceEffectContent::AddScrapePos(*bike->gameObject());
        effects = engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
        RaceEffectContent::SetUp(*effects);
        // Lets the new effects start and update once; the checks that directly follow a call of
        // Race read the outcome of this frame.
        Frame();
    }
    bool RainPlaying() const { return audio->rainSource->isPlaying(); }
    bool ThunderPlaying() const
    {
        // Any of the three sources counts, so the tests do not depend on which one a thunder uses.
        return audio->thunder1Source->isPlaying() || audio->thunder2Source->isPlaying()
            || audio->thunder3Source->isPlaying();
    }
    static float Rate(const engine::Ref<engine::ParticleSystem>& particles)
    {
        return particles->emission().rateOverTime;
    }

    // Null until Race has run; not owned here.
    EffectManager* effects = nullptr;
};

TEST_F(EffectManagerTest, SpeedLinesThickenWithSpeedAheadOfTheBikeAndStopOnceTheRaceIsOver)
{
    Race(false, false, 150.0f);
    ASSERT_TRUE(effects->speedEffectParticles);
    // 0.2 × 150 = 30. The lines sit 50 ahead of the parked bike, at z 100 + 50, and share its x.
    EXPECT_EQ(Rate(effects->speedEffectParticles), 30.0f);
    EXPECT_EQ(effects->speedEffectTrans->position(), (engine::Vector3{1.5f, 2.0f, 150.0f}));
    SetKmh(99.0f);
    Frame();
    EXPECT_EQ(Rate(effects->speedEffectParticles), 19.0f); // ⌊0.2 × 99⌋
    // The speed is still 99 here, so the rate drops to zero because of the game state alone.
    GameStateManager::gameState = GameState::Finished;
    Frame();
    EXPECT_EQ(Rate(effects->speedEffectParticles), 0.0f);

    // No speed lines for the whole race on Low graphics or in rain, whatever the speed.
    for (const GraphicsQuality gfx : {GraphicsQuality::Low, GraphicsQuality::High}) {
        SCOPED_TRACE(static_cast<int>(gfx));
        // The first round is dry on Low graphics, the second rainy on High, so each round has just
        // one reason for the lines to be missing.
        Race(gfx == GraphicsQuality::High, false, 150.0f, gfx);
        EXPECT_FALSE(effects->speedEffect->activeSelf());
        EXPECT_FALSE(effects->speedEffectParticles);
    }
}

TEST_F(EffectManagerTest, SparksPlayWhileScrapingOnTheSideThatScrapes)
{
    Race(false, false, 120.0f);
    engine::Transform* pos = effects->scrapeParentTrans.get();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(effects->scrapeEffectTrans->parent(), pos);
    EXPECT_EQ(effects->scrapeEffectTrans->localPosition(), engine::Vector3::zero);
    // Compares rotations by the angle between them, since a quaternion and its negative stand for
    // the same rotation and a comparison by component could fail on equal ones.
    const auto rotated = [&](float yaw) {
        return engine::Quaternion::Angle(
            effects->scrapeEffectTrans->localRotation(), engine::Quaternion::Euler(0.0f, yaw, 180.0f));
    };
    EXPECT_NEAR(rotated(160.0f), 0.0f, 0.05f);
    EXPECT_FALSE(effects->scrapeEffectParticles->isPlaying());
    // The sparks start on the right. This x is kept as the reference: scraping on the left mirrors
    // it to -x and turns the yaw from 160 to -160, and scraping on the right brings both back.
    const float x = pos->localPosition().x;

    bike->isScrapingLeft = true;
    Frame();
    EXPECT_TRUE(effects->scrapeEffectParticles->isPlaying());
    EXPECT_EQ(pos->localPosition().x, -x);
    EXPECT_NEAR(rotated(-160.0f), 0.0f, 0.05f);
    EXPECT_FALSE(effects->isParentOnRight);
    bike->isScrapingLeft = false;
    bike->isScrapingRight = true;
    Frame();
    EXPECT_EQ(pos->localPosition().x, x);
    EXPECT_NEAR(rotated(160.0f), 0.0f, 0.05f);
    EXPECT_TRUE(effects->isParentOnRight);
    bike->isScrapingRight = false;
    Frame();
    EXPECT_FALSE(effects->scrapeEffectParticles->isPlaying());
}

TEST_F(EffectManagerTest, RainFollowsTheBikeAndItsSplashesShrinkWithSpeed)
{
    struct Case {
        float kmh;
        float rate;
        float lifetime;
    };
    // The expected rates follow 1500 - 10 × km/h and stop at zero: 20 km/h gives 1300, while 200
    // km/h would give -500 and is held at 0. The lifetime is 0.3 in the slow cases and 0.1 in the
    // fast ones.
    for (const Case& c : {Case{100.0f, 500.0f, 0.1f}, Case{20.0f, 1300.0f, 0.3f}, Case{0.0f, 1500.0f, 0.3f},
             Case{200.0f, 0.0f, 0.1f}}) {
        SCOPED_TRACE(c.kmh);
        Race(true, false, c.kmh);
        ASSERT_TRUE(effects->rainTrans);
        EXPECT_TRUE(RainPlaying());
        // 6 above and 40 ahead of the bike, which is parked at x 1.5 and z 100.
        EXPECT_EQ(effects->rainTrans->position(), (engine::Vector3{1.5f, 6.0f, 140.0f}));
        EXPECT_NEAR(effects->rainSplashParticles->emission().rateOverTime, c.rate, 1e-3f);
        EXPECT_NEAR(effects->rainSplashParticles->main().startLifetime.min, c.lifetime, 1e-6f);
        EXPECT_NEAR(effects->rainParticles->main().startSpeed.min, -0.066f * c.kmh, 1e-4f);
        EXPECT_FALSE(effects->snowTrans);
    }
    // The rain moves on with the bike.
    bike->transform()->SetPosition({-2.0f, 0.0f, 300.0f});
    Frame();
    EXPECT_EQ(effects->rainTrans->position(), (engine::Vector3{-2.0f, 6.0f, 340.0f}));
}

TEST_F(EffectManagerTest, InsideATunnelRainStopsAndComesBackOutside)
{
    Race(true, false, 100.0f);
    ASSERT_TRUE(effects->cameraRainLensParticles);
    race->isMotorInTunnel = true;
    Frame();
    EXPECT_FALSE(RainPlaying());
    EXPECT_EQ(Rate(effects->cameraRainLensParticles), 0.0f);
    EXPECT_EQ(Rate(effects->rainParticles), 0.0f);
    EXPECT_EQ(Rate(effects->rainSplashParticles), 0.0f);
    // The splashes keep the lifetime that belongs to 100 km/h; the tunnel takes away their rate
    // alone.
    EXPECT_NEAR(effects->rainSplashParticles->main().startLifetime.min, 0.1f, 1e-6f);
    race->isMotorInTunnel = false;
    Frame();
    EXPECT_TRUE(RainPlaying());
    EXPECT_EQ(Rate(effects->cameraRainLensParticles), 10.0f);
    EXPECT_EQ(Rate(effects->rainParticles), 5000.0f);
    // Back to the rate for the unchanged speed: 1500 - 10 × 100.
    EXPECT_EQ(Rate(effects->rainSplashParticles), 500.0f);
}

TEST_F(EffectManagerTest, ThunderFlashesAtOnceAndIsHeardUpToTwoSecondsLaterButNeverInATunnel)
{
    Race(true, false, 100.0f);
    // The first thunder may come after 4 to 19 s; once one has flashed, the next interval is drawn
    // from 10 to 29 s.
    EXPECT_GE(effects->thunderInterval, 4.0f);
    EXPECT_LE(effects->thunderInterval, 19.0f);
    // Just before the interval runs out.
    effects->thunderTimer = effects->thunderInterval - 0.03f;
    // A frame lasts 0.02 s, so this one ends 0.01 s short of the interval and the next one passes
    // it.
    Frame();
    EXPECT_EQ(race->thunderFlashCount, 0);
    Frame();
    EXPECT_EQ(race->thunderFlashCount, 1);
    EXPECT_EQ(effects->thunderTimer, 0.0f);
    EXPECT_GE(effects->thunderInterval, 10.0f);
    EXPECT_LE(effects->thunderInterval, 29.0f);
    EXPECT_FALSE(ThunderPlaying());
    Frames(39); // 0.78 s: not yet
    EXPECT_FALSE(ThunderPlaying());
    const float heard = RunUntil([&] { return ThunderPlaying(); }, 2.0f);
    EXPECT_GT(heard, 0.0f);
    // Time is counted from the end of the 39 frames, so a sound up to 2.2 s after the flash is
    // accepted, with 0.03 s of slack: 2.2 - 0.78 + 0.03 = 1.45 s.
    EXPECT_LE(heard, 2.2f - 0.78f + 0.03f);

    // A thunder pending when the bike enters a tunnel is not played; inside, none comes.
    Race(true, false, 100.0f);
    effects->thunderTimer = effects->thunderInterval + 1.0f;
    Frame();
    EXPECT_EQ(race->thunderFlashCount, 1);
    race->isMotorInTunnel = true;
    // 120 frames are 2.4 s, longer than the latest moment at which the pending thunder could have
    // been heard.
    Frames(120);
    EXPECT_FALSE(ThunderPlaying());
    // Far beyond the longest interval of 29 s, so outside a tunnel this would flash at once.
    effects->thunderTimer = 100.0f;
    Frames(120);
    EXPECT_EQ(race->thunderFlashCount, 1);
    EXPECT_FALSE(ThunderPlaying());
}

TEST_F(EffectManagerTest, SnowExistsOnlyInASnowingRaceFollowsTheBikeAndStopsInTunnels)
{
    Race(false, true, 80.0f);
    ASSERT_TRUE(effects->snowTrans);
    EXPECT_FALSE(effects->rainTrans);
    EXPECT_FALSE(RainPlaying());
    // Snow hangs 8 above and 50 ahead of the bike, higher and farther out than the rain.
    EXPECT_EQ(effects->snowTrans->position(), (engine::Vector3{1.5f, 8.0f, 150.0f}));
    bike->transform()->SetPosition({0.0f, 0.0f, 400.0f});
    Frame();
    EXPECT_EQ(effects->snowTrans->position(), (engine::Vector3{0.0f, 8.0f, 450.0f}));
    race->isMotorInTunnel = true;
    Frame();
    EXPECT_EQ(Rate(effects->snowParticles), 0.0f);
    race->isMotorInTunnel = false;
    Frame();
    EXPECT_EQ(Rate(effects->snowParticles), 200.0f);

    // A dry race has neither object, and its steps run without one.
    Race(false, false, 80.0f);
    EXPECT_FALSE(effects->snowTrans);
    EXPECT_FALSE(effects->rainTrans);
    // With both references empty, the tunnel branch must still run without touching rain or snow.
    race->isMotorInTunnel = true;
    Frames(3);
    EXPECT_EQ(race->thunderFlashCount, 0);
}

TEST_F(EffectManagerTest, TheNightLightConeOnLowGraphicsLeadsTheBikeAndTurnsWithTheHandlebar)
{
    struct Case {
        GraphicsQuality gfx;
        TimeOfDay time;
        bool cone;
    };
    for (const Case& c : {Case{GraphicsQuality::Low, TimeOfDay::Night, true},
             Case{GraphicsQuality::Low, TimeOfDay::Evening, true},
             Case{GraphicsQuality::Low, TimeOfDay::Noon, false},
             Case{GraphicsQuality::Medium, TimeOfDay::Night, false}}) {
        // Puts both values into one number, so a failure message tells which case it came from.
        SCOPED_TRACE(static_cast<int>(c.gfx) * 10 + static_cast<int>(c.time));
        Race(false, false, 80.0f, c.gfx, c.time);
        EXPECT_EQ(static_cast<bool>(effects->lightCastTrans), c.cone);
    }
    bike->handleRotateAmount = 5.0f;
    Race(false, false, 80.0f, GraphicsQuality::Low, TimeOfDay::Night);
    // Set after Race, because Race spawns the bike that the effects read from.
    bike->handleRotateAmount = 5.0f;
    Frame();
    // From the bike at x 1.5 and z 100, a handlebar turn of 5 puts the cone 0.5 to the side, 0.3
    // up and 6 ahead. Its yaw equals the handlebar amount.
    EXPECT_EQ(effects->lightCastTrans->position(), (engine::Vector3{2.0f, 0.3f, 106.0f}));
    EXPECT_NEAR(engine::Quaternion::Angle(
                    effects->lightCastTrans->rotation(), engine::Quaternion::Euler(-90.0f, 5.0f, 0.0f)),
        0.0f, 0.05f);
}

} // namespace
