/*
 * Checks what the bike tracks and displays: its lane, lit body materials, the lens flare, the
 * headlight, the dashboard, the sun and the tunnel fade. A test creates its scene objects first,
 * hands them over in the Spawn callback where the bike needs them authored, and runs a first Frame
 * so that the bike has set itself up. Most tests then change race, GameStateManager or Globals and
 * call OnPhysicsStep directly, which refreshes the displays for exactly the position and speed
 * just set. The tunnel and hand tests run whole frames instead.
 */
#include "game/ride/Bike/MotorMover.h"

#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/text/text_mesh.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lanesplit::testing::MotorMoverTest;
using Beam = MotorMover::SpotLightState;

using LightsTest = MotorMoverTest;

// Left-to-right lane centres 2.96 apart, as the traffic lays them out.
TrafficSegment OneWay()
{
    TrafficSegment segment;
    // The lanes join without gaps: half a width, 1.48, on both sides of a centre puts the inner
    // edges at -2.96, 0 and 2.96.
    segment.lanes = {-4.44f, -1.48f, 1.48f, 4.44f};
    segment.laneWidth = 2.96f;
    segment.hasOppositeLanes = false;
    return segment;
}

// Both lists run outwards from the middle of the road, so index 0 is the lane next to the centre
// line on either side, and the two sides meet at x = 0.
TrafficSegment TwoWay()
{
    TrafficSegment segment;
    segment.lanes = {1.48f, 4.44f};
    segment.oppositeLanes = {-1.48f, -4.44f};
    segment.laneWidth = 2.96f;
    segment.hasOppositeLanes = true;
    return segment;
}

TEST_F(LightsTest, LaneIdAndOncomingFlagFollowTheSegment)
{
    Spawn(0.0f);
    Frame();
    struct Case {
        bool twoWay, driveOnLeft;
        float x;
        int32_t lane;
        bool opposite;
    };
    // The edges decide the one-way rows: -3.0 lies left of -2.96 and gives lane 0, -2.9 lies past
    // it and gives lane 1. On the oncoming side the same edge is read outwards: -2.0 is still lane
    // 0, while -3.5 is lane 1.
    const Case cases[] = {
        {false, false, -8.0f, 0, false}, // left of every centre: lane 0
        {false, false, -3.0f, 0, false}, // left of lane 0's right edge
        {false, false, -2.9f, 1, false},
        {false, false, -2.0f, 1, false},
        {false, false, 0.1f, 2, false},
        {false, false, 3.5f, 3, false},
        {false, false, 8.0f, 3, false}, // beyond every right edge: the last lane
        {false, true, 0.1f, 2, false}, // one way: nothing is inverted
        {true, false, 2.0f, 0, false},
        {true, false, 6.0f, 1, false},
        {true, false, -0.5f, 0, true}, // left of the first lane's left edge: oncoming
        {true, false, -2.0f, 0, true},
        {true, false, -3.5f, 1, true},
        {true, false, -8.0f, 1, true},
        {true, true, 2.0f, 0, true}, // left-hand traffic: the oncoming side is inverted
        {true, true, -3.5f, 1, false},
    };
    for (const Case& c : cases) {
        race->activeTrafficSegment = c.twoWay ? TwoWay() : OneWay();
        // The traffic side changes the oncoming flag but not the lane index: at -3.5 on the
        // two-way road the lane is 1 either way, and the flag goes from true to false.
        Globals::driveOnLeft = c.driveOnLeft;
        bike->transform()->SetLocalPosition({c.x, 0.0f, 0.0f});
        bike->OnPhysicsStep();
        EXPECT_EQ(bike->laneId, c.lane) << c.twoWay << " " << c.driveOnLeft << " " << c.x;
        EXPECT_EQ(bike->isOnOppositeLane, c.opposite) << c.twoWay << " " << c.driveOnLeft << " " << c.x;
    }
    // Nothing is tracked once the race has finished.
    GameStateManager::gameState = GameState::Finished;
    bike->transform()->SetLocalPosition({6.0f, 0.0f, 0.0f});
    bike->OnPhysicsStep();
    EXPECT_EQ(bike->laneId, 1);
}

TEST_F(LightsTest, TheNamedBodySlotsLightUpInARunningRaceAndTheLensFlareKeepsAheadOfTheBike)
{
    for (const GameState state : {GameState::Running, GameState::Finished}) {
        SCOPED_TRACE(static_cast<int>(state));
        Rebuild();
        // The state is in place before Spawn, so the bike's very first frame already sees a
        // running or a finished race.
        GameStateManager::gameState = state;
        auto* body = engine::GameObject::Create("Body")->AddComponent<engine::MeshRenderer>();
        const auto plain = std::make_shared<engine::Material>("Standard");
        const auto lit = std::make_shared<engine::Material>("Standard");
        body->SetMaterials({plain, lit});
        engine::GameObject* flare = engine::GameObject::Create("Flare");
        flare->transform()->SetLocalPosition({3.0f, 4.0f, 5.0f});
        GameStateManager::isLensFlareActive = true;
        race->lensFlare = flare->transform();
        Spawn(0.0f, [&](MotorMover& authored) {
            authored.rendersMotor.bodyMotorRenderer = {body};
            // The two lists go together: an entry here names the material slot to light on the
            // renderer at the same position. Slot 1 is chosen, so the material in slot 0 has to
            // keep 0.
            authored.rendersMotor.index = {1};
        });
        Frame();
        EXPECT_EQ(lit->GetInt("_light_ingame"), state == GameState::Running ? 1 : 0);
        EXPECT_EQ(plain->GetInt("_light_ingame"), 0);
        if (state == GameState::Running) {
            bike->transform()->SetLocalPosition({0.0f, 0.0f, 120.0f});
            bike->OnPhysicsStep();
            // The flare keeps its x and y, while its z becomes the bike's z plus 20000. A bike at
            // 120 gives 20120, not 20125, so the flare's own starting z of 5 plays no part.
            EXPECT_EQ(flare->transform()->localPosition(), (engine::Vector3{3.0f, 4.0f, 20120.0f}));
            GameStateManager::isLensFlareActive = false;
            bike->transform()->SetLocalPosition({0.0f, 0.0f, 200.0f});
            bike->OnPhysicsStep();
            EXPECT_FLOAT_EQ(flare->transform()->localPosition().z, 20120.0f) << "an inactive flare stays";
        }
    }
}

TEST_F(LightsTest, TheHeadlightBeamFollowsHornTimeOfDayAndTunnel)
{
    engine::GameObject* lamp = engine::GameObject::Create("Spot");
    auto* light = lamp->AddComponent<engine::Light>();
    Spawn(0.0f, [&](MotorMover& authored) { authored.spotLight = lamp; });
    Frame();
    EXPECT_FALSE(lamp->activeSelf()) << "switched off before the first frame";
    // The light already carries a resting angle of 65, which none of the beams below uses, so a
    // later match on the angle shows that the beam was really applied.
    EXPECT_FLOAT_EQ(light->spotAngle(), 65.0f);
    struct Case {
        TimeOfDay time;
        bool horn, tunnel;
        Beam beam;
        float angle, range, intensity;
    };
    // The time of day decides first: at Evening and Night the dark beams apply even inside a
    // tunnel. At Noon the tunnel has beams of its own, and the horn picks the long beam over the
    // short one. Noon with neither horn nor tunnel is Closed; the zeros of that row are not
    // compared.
    const Case cases[] = {
        {TimeOfDay::Noon, true, false, Beam::LongInLight, 80.0f, 68.0f, 0.8f},
        {TimeOfDay::Noon, false, false, Beam::Closed, 0.0f, 0.0f, 0.0f},
        {TimeOfDay::Noon, false, true, Beam::ShortInTunnel, 75.0f, 60.0f, 1.5f},
        {TimeOfDay::Noon, true, true, Beam::LongInTunnel, 80.0f, 75.0f, 1.7f},
        {TimeOfDay::Night, true, true, Beam::LongInDark, 80.0f, 85.0f, 4.5f},
        {TimeOfDay::Evening, false, false, Beam::ShortInDark, 75.0f, 60.0f, 4.2f},
        {TimeOfDay::Night, false, true, Beam::ShortInDark, 75.0f, 60.0f, 4.2f},
    };
    for (const Case& c : cases) {
        GameStateManager::timeOfDay = c.time;
        bike->isHorning = c.horn;
        race->isMotorInTunnel = c.tunnel;
        bike->OnPhysicsStep();
        EXPECT_EQ(bike->spotLightState, c.beam);
        // The remembered state has caught up by the end of the same step, so old and new agree
        // between steps.
        EXPECT_EQ(bike->oldSpotLightState, c.beam);
        EXPECT_EQ(lamp->activeSelf(), c.beam != Beam::Closed);
        if (c.beam != Beam::Closed) {
            EXPECT_FLOAT_EQ(light->spotAngle(), c.angle);
            EXPECT_FLOAT_EQ(light->range(), c.range);
            EXPECT_FLOAT_EQ(light->intensity(), c.intensity);
        }
    }
    // At Low quality the headlight never changes.
    Globals::graphicsQuality = GraphicsQuality::Low;
    GameStateManager::timeOfDay = TimeOfDay::Noon;
    bike->isHorning = true;
    race->isMotorInTunnel = false;
    bike->OnPhysicsStep();
    // Noon with the horn gives LongInLight in the first row above. Still finding ShortInDark, left
    // by the last row, shows that the step changed nothing.
    EXPECT_EQ(bike->spotLightState, Beam::ShortInDark);
}

TEST_F(LightsTest, TheDashboardShowsSpeedRpmAndGear)
{
    engine::GameObject* needle = engine::GameObject::Create("Needle");
    engine::GameObject* rpmNeedle = engine::GameObject::Create("RpmNeedle");
    auto* speedText = engine::GameObject::Create("Speed")->AddComponent<engine::TextMesh>();
    auto* rpmText = engine::GameObject::Create("Rpm")->AddComponent<engine::TextMesh>();
    auto* gearText = engine::GameObject::Create("Gear")->AddComponent<engine::TextMesh>();
    Spawn(0.0f, [&](MotorMover& authored) {
        authored.hasAnalogSpeedIndicator = true;
        authored.analogSpeedIndicator = needle->transform();
        // The needle sweeps from 10 to 210 degrees over 200 km/h, which is one degree per km/h, so
        // 100.5 km/h has to stand at 110.5.
        authored.maxAnalogSpeedIndicatorValue = 200.0f;
        authored.analogSpeedIndicatorAngleAtZero = 10.0f;
        authored.analogSpeedIndicatorAngleAtMax = 210.0f;
        authored.hasAnalogRpmIndicator = true;
        authored.analogRpmIndicator = rpmNeedle->transform();
        // 120 degrees over 12000 rpm is 0.01 degree per rpm: 6000.7 rpm gives 60.007, inside the
        // 0.01 allowed around 60.
        authored.maxAnalogRpmIndicatorValue = 12000.0f;
        authored.analogRpmIndicatorAngleAtMax = 120.0f;
        authored.hasDigitalSpeedIndicator = true;
        authored.digitalSpeedIndicatorText = speedText;
        authored.hasDigitalRpmIndicator = true;
        authored.digitalRpmIndicatorText = rpmText;
        authored.hasDigitalGearIndicator = true;
        authored.digitalGearIndicatorText = gearText;
        authored.digitalIndicatorColorDay = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
        authored.digitalIndicatorColorNight = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    });
    Frame();
    EXPECT_EQ(speedText->color(), (engine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "the day colour at noon";
    SetKmh(100.5f);
    bike->curRpm = 6000.7f;
    bike->curGear = 4;
    // The step runs alone because a whole frame would also apply throttle or drag. Coasting for
    // one frame costs 0.06 km/h, more than the needle's tolerance of 0.01 degree leaves room for.
    bike->OnPhysicsStep();
    EXPECT_NEAR(needle->transform()->localEulerAngles().z, 10.0f + 100.5f, 0.01f);
    EXPECT_NEAR(rpmNeedle->transform()->localEulerAngles().z, 60.0f, 0.01f);
    EXPECT_EQ(speedText->text(), "100");
    // Decimals are cut off, not rounded: 6000.7 would round to 6001.
    EXPECT_EQ(rpmText->text(), "6000");
    // The gear shown is curGear less one, so 4 reads as 3 and the starting gear, 2, reads as 1.
    EXPECT_EQ(gearText->text(), "3");
    Globals::speedUnit = SpeedUnit::Mph;
    bike->isAnalogSpeedIndicatorMph = true;
    bike->OnPhysicsStep();
    EXPECT_EQ(speedText->text(), "62");
    // The dial keeps its one degree per unit and is fed miles: 100.5 km/h is 62.45 mph, so the
    // needle stands at 72.45 and the readout is cut to 62.
    EXPECT_NEAR(needle->transform()->localEulerAngles().z, 10.0f + 100.5f * 0.621371f, 0.01f);
}

TEST_F(LightsTest, TheNightReadoutColourAndTheSunLevelByTimeOfDay)
{
    // The callback below does not author this light, yet directionalLight ends up pointing to it:
    // the bike finds it by itself. It is created before Spawn so that it is there to be found.
    auto* sun = engine::GameObject::Create("Directional light")->AddComponent<engine::Light>();
    // Starting at 0.3 keeps the later check for 1.0 from passing on a light that was left alone.
    sun->SetIntensity(0.3f);
    auto* gearText = engine::GameObject::Create("Gear")->AddComponent<engine::TextMesh>();
    // Evening, not Night: the readout takes its night colour at this time too.
    GameStateManager::timeOfDay = TimeOfDay::Evening;
    Spawn(0.0f, [&](MotorMover& authored) {
        authored.hasDigitalGearIndicator = true;
        authored.digitalGearIndicatorText = gearText;
        authored.digitalIndicatorColorNight = engine::Color{0.0f, 1.0f, 0.0f, 1.0f};
    });
    Frame();
    EXPECT_EQ(gearText->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(sun->intensity(), 1.0f);
    EXPECT_EQ(sun->color(), (engine::Color{0.6f, 0.6f, 0.6f, 1.0f}));
    EXPECT_EQ(bike->directionalLight.get(), sun);
    // Another time of day's colour is not applied.
    bike->SetDigitalIndicatorsColor(TimeOfDay::Noon, engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(gearText->color(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(LightsTest, TunnelShadowDimsTheSceneAtASpeedProportionalRate)
{
    engine::RenderSettings::SetAmbientLight(engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    Spawn(0.0f);
    Frame();
    // The fade takes its rate from the speed, so the bike is brought to 20 units per second, which
    // is 50 km/h, before the shadow begins.
    bike->curSpeed = bike->baseSpeed = 20.0f;
    race->isMotorInTunnelShadow = true;
    Frame();
    // One frame is enough for the bike to see that the flag changed and to remember it; the fade
    // itself runs on over the frames that follow.
    EXPECT_TRUE(bike->oldIsInTunnelShadow);
    // At 20 units per second the gap closes by 1.2 per second: done within about 4 s.
    Frames(250);
    // 250 frames of 0.02 s make 5 s. The channels end at a fifth of their start, alpha included:
    // 0.5 becomes 0.1 and 1.0 becomes 0.2. The comparison is exact, so the fade has to land on its
    // target and not just come near it.
    EXPECT_EQ(engine::RenderSettings::ambientLight(), (engine::Color{0.1f, 0.1f, 0.1f, 0.2f}));
    EXPECT_FLOAT_EQ(camera->farClipPlane(), bike->nightCameraFarDistance);
    race->isMotorInTunnelShadow = false;
    Frames(250);
    // Leaving the shadow restores the exact starting light, so a passage does not leave the scene
    // a little darker than before.
    EXPECT_EQ(engine::RenderSettings::ambientLight(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(camera->farClipPlane(), bike->orjCameraFarDistance);
}

TEST_F(LightsTest, AStandingBikeNeverFinishesATunnelFade)
{
    engine::RenderSettings::SetAmbientLight(engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    Spawn(0.0f);
    Frame();
    bike->SetEnabled(false); // still: its routines run, its frames do not
    // The bike is disabled first because a running frame resets a bike slower than 3 km/h. At
    // speed 0 the fade moves by nothing, so even 10 s of frames leave the light at its start.
    bike->curSpeed = 0.0f;
    bike->GraduallyDecreaseAmbient();
    Frames(500);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST_F(LightsTest, TheRightHandFollowsThrottleAndBrake)
{
    ControllerStates::throttleType = ThrottleType::Auto;
    auto* hand = engine::GameObject::Create("RightHand")->AddComponent<engine::Animator>();
    Spawn(0.0f, [&](MotorMover& authored) { authored.rightHandAnimator = hand; });
    Frames(2);
    // The automatic throttle counts as gas although no button is held.
    EXPECT_TRUE(bike->oldGasPressed);
    input->OnLeftBrakePressed();
    Frames(2);
    EXPECT_TRUE(bike->oldBrakePressed);
    // The brake wins over the automatic throttle: pressing it clears the remembered gas.
    EXPECT_FALSE(bike->oldGasPressed);
}

} // namespace
