/*
 * Each physics step refreshes the engine volume limit and then, unless the race is finished or in
 * a dual countdown, updates hands, lens flare, headlight, dashboard and lane. Hands, headlight and
 * tunnel shadow react to changes, found by comparing the present state with a saved one. Crossing
 * into or out of a tunnel's dark part starts a FadeAmbient routine, which runs over later frames
 * and sets ambient, sun, camera far plane and readout colours through ApplyTunnelLight. That
 * method scales the colours SetLight saved, so SetLight belongs before the first fade.
 */
#include "game/ride/Bike/MotorMover.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorSteps.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Utility/SmartRealTime.h"
#include "game/ride/Utility/Utility.h"

#include "engine/anim/animator.h"
#include "engine/audio/engine_sound.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"
#include "engine/io/resources.h"
#include "engine/text/text_mesh.h"

#include <array>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

using engine::Mathf;
using engine::Vector3;
using motor_steps::Dt;
using motor_steps::Fraction;
using motor_steps::Kmh;

namespace {

// The sun's grey level by time of day.
engine::Color SunColor()
{
    // Noon, like any value not tested below, keeps the full 1.0.
    float grey = 1.0f;
    if (GameStateManager::timeOfDay == TimeOfDay::Evening) {
        grey = 0.6f;
    } else if (GameStateManager::timeOfDay == TimeOfDay::Night) {
        grey = 0.26f;
    }
    return engine::Color{grey, grey, grey, 1.0f};
}

engine::Color Scaled(engine::Color color, float factor)
{
    // Alpha is scaled too: (1, 1, 1, 1) at factor 0.2 becomes (0.2, 0.2, 0.2, 0.2).
    return engine::Color{color.r * factor, color.g * factor, color.b * factor, color.a * factor};
}

// Writes an integer on a readout without allocating.
void ShowNumber(engine::TextMesh* text, int64_t value)
{
    if (text == nullptr) {
        return;
    }
    // The longest int64_t, the minimum with its sign, takes 20 characters, so 24 suffice and the
    // error code needs no check. to_chars writes no terminator, which is why the length comes from
    // the end pointer.
    std::array<char, 24> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    text->SetText(std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data())));
}

// A needle's angle about z for `value` on a scale from 0 to `maxValue` (a scale of 0 has no needle).
void SetNeedle(engine::Transform* needle, float value, float angleAtZero, float angleAtMax, float maxValue)
{
    // The angle is linear and not clamped. With 120 at zero and -120 at a maximum of 240, a value
    // of 60 gives 120 + 60 × (-240) / 240 = 60, and a value above 240 turns the needle past its
    // end angle.
    if (needle != nullptr && maxValue != 0.0f) {
        needle->SetLocalEulerAngles(
            Vector3{0.0f, 0.0f, angleAtZero + value * (angleAtMax - angleAtZero) / maxValue});
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The physics step: hands, lights, dashboard, lane.

void MotorMover::OnPhysicsStep()
{
    AudioManager* audio = AudioManager::Instance();
    // Set before the early return, so mute and volume changes still reach this limit after the
    // finish and during a dual countdown.
    curMaxEngineVolume = audio->sfxMute ? 0.0f : audio->sfxVolume * maxEngineVolume;
    RaceStandIn* race = RaceStandIn::Instance();
    if (GameStateManager::gameState == GameState::Finished
        || (GameStateManager::gameMode == GameMode::Dual && race->isFirstCountdown)) {
        return;
    }
    const float bikeX = transform()->localPosition().x;
    HandleHands();
    if (GameStateManager::isLensFlareActive && lensFlareTrans) {
        Vector3 flare = lensFlareTrans->localPosition();
        // Keeping the flare a fixed 20000 ahead in z means the bike never gets closer to it; x and
        // y stay as they were.
        flare.z = transform()->localPosition().z + 20000.0f;
        lensFlareTrans->SetLocalPosition(flare);
    }
    oldIsInTunnel = race->isMotorInTunnel;
    HandleHeadlight();
    // Only a change of the flag starts a fade, and the saved copy is updated with it, so one
    // crossing starts one routine instead of one per step.
    if (race->isMotorInTunnelShadow != oldIsInTunnelShadow) {
        if (race->isMotorInTunnelShadow) {
            GraduallyDecreaseAmbient();
        } else {
            GraduallyIncreaseAmbient();
        }
        oldIsInTunnelShadow = race->isMotorInTunnelShadow;
    }
    HandleDashboard();
    TrackLane(bikeX);
}

// The throttle is a held bool, so press and release are both sent to the animator; the brake is a
// one-shot trigger, so only the press is. The old values are saved even when there is no animator.
void MotorMover::HandleHands()
{
    const bool gas = GasPressed();
    const bool brake = BrakePressed();
    if (gas != oldGasPressed) {
        if (rightHandAnimator) {
            rightHandAnimator->SetBool(throttleAnimationId, gas);
        }
        oldGasPressed = gas;
    }
    if (brake != oldBrakePressed) {
        if (brake && rightHandAnimator) {
            rightHandAnimator->SetTrigger(brakeAnimationId);
        }
        oldBrakePressed = brake;
    }
}

// Picks one of six states from time of day, tunnel and horn, and touches the lamp only when the
// state differs from the last one. By day in the open the lamp is off unless the horn sounds;
// elsewhere the horn switches from the short beam to the long one. On Low quality it returns
// first, leaving lamp and saved state as they were.
void MotorMover::HandleHeadlight()
{
    if (!hasSpotlight || Globals::graphicsQuality == GraphicsQuality::Low) {
        return;
    }
    const bool inTunnel = RaceStandIn::Instance()->isMotorInTunnel;
    // Darkness is tested before the tunnel, so outside Noon entering a tunnel does not change the
    // beam.
    if (GameStateManager::timeOfDay != TimeOfDay::Noon) {
        spotLightState = isHorning ? SpotLightState::LongInDark : SpotLightState::ShortInDark;
    } else if (inTunnel) {
        spotLightState = isHorning ? SpotLightState::LongInTunnel : SpotLightState::ShortInTunnel;
    } else {
        spotLightState = isHorning ? SpotLightState::LongInLight : SpotLightState::Closed;
    }
    if (spotLightState == oldSpotLightState) {
        return;
    }
    oldSpotLightState = spotLightState;
    if (!spotLight) {
        return;
    }
    // Closed must leave before the switch, whose default would give it the long tunnel beam.
    if (spotLightState == SpotLightState::Closed) {
        spotLight->SetActive(false);
        return;
    }
    struct Beam {
        float angle, range, intensity;
    };
    Beam beam{};
    switch (spotLightState) {
    case SpotLightState::LongInLight:
        beam = {80.0f, 68.0f, longSpotLightIntensityInLight};
        break;
    case SpotLightState::ShortInDark:
        beam = {75.0f, 60.0f, shortSpotLightIntensityInDark};
        break;
    case SpotLightState::LongInDark:
        beam = {80.0f, 85.0f, longSpotLightIntensityInDark};
        break;
    case SpotLightState::ShortInTunnel:
        beam = {75.0f, 60.0f, shortSpotLightIntensityInTunnel};
        break;
    case SpotLightState::LongInTunnel:
    default:
        beam = {80.0f, 75.0f, longSpotLightIntensityInTunnel};
        break;
    }
    if (spotLightScript) {
        spotLightScript->SetSpotAngle(beam.angle);
        spotLightScript->SetRange(beam.range);
        spotLightScript->SetIntensity(beam.intensity);
    }
    spotLight->SetActive(true);
}

void MotorMover::HandleDashboard()
{
    if (hasAnalogSpeedIndicator) {
        const float kmh = GetSpeedKmh();
        // The dial's unit is fixed by its own flag, while the digital readout below follows
        // Globals::speedUnit.
        SetNeedle(analogSpeedIndicator.get(), isAnalogSpeedIndicatorMph ? Utility::KmhToMph(kmh) : kmh,
            analogSpeedIndicatorAngleAtZero, analogSpeedIndicatorAngleAtMax, maxAnalogSpeedIndicatorValue);
    }
    if (hasAnalogRpmIndicator) {
        SetNeedle(analogRpmIndicator.get(), curRpm, analogRpmIndicatorAngleAtZero,
            analogRpmIndicatorAngleAtMax, maxAnalogRpmIndicatorValue);
    }
    if (hasDigitalSpeedIndicator) {
        const float kmh = GetSpeedKmh();
        // The cast cuts toward zero, so 99.9 shows as 99.
        ShowNumber(digitalSpeedIndicatorText.get(),
            static_cast<int64_t>(Globals::speedUnit == SpeedUnit::Mph ? Utility::KmhToMph(kmh) : kmh));
    }
    if (hasDigitalRpmIndicator) {
        ShowNumber(digitalRpmIndicatorText.get(), static_cast<int64_t>(curRpm));
    }
    if (hasDigitalGearIndicator) {
        // Index 1 is neutral in GearRatio, so neutral reads 0 and index 2 reads 1.
        ShowNumber(digitalGearIndicatorText.get(), curGear - 1);
    }
}

// Finds the bike's side and lane from its x. The scans stop at the first match, so lanes must run
// in rising x and oppositeLanes in falling x, outward from the middle. With laneWidth 4, lanes {2,
// 6} and oppositeLanes {-2, -6}, the sides meet at 2 - 2 = 0: x = 5 fails 5 < 4 and passes 5 < 8,
// giving lane 1, while x = -3 is opposite and passes -3 > -4, giving lane 0.
void MotorMover::TrackLane(float bikeX)
{
    const TrafficSegment& segment = RaceStandIn::Instance()->activeTrafficSegment;
    const float half = segment.laneWidth / 2.0f;
    const bool opposite = segment.hasOppositeLanes;
    if (opposite) {
        isOnOppositeLane = !segment.lanes.empty() && bikeX < segment.lanes.front() - half;
        if (isOnOppositeLane) {
            laneId = static_cast<int32_t>(segment.oppositeLanes.size()) - 1;
            for (size_t i = 0; i < segment.oppositeLanes.size(); ++i) {
                if (bikeX > segment.oppositeLanes[i] - half) {
                    laneId = static_cast<int32_t>(i);
                    break;
                }
            }
        }
    } else {
        isOnOppositeLane = false;
    }
    if (!isOnOppositeLane) {
        // The last lane is the default for a bike beyond the outer edge. An empty list gives -1,
        // so a reader of laneId must allow for it.
        laneId = static_cast<int32_t>(segment.lanes.size()) - 1;
        for (size_t i = 0; i < segment.lanes.size(); ++i) {
            if (bikeX < segment.lanes[i] + half) {
                laneId = static_cast<int32_t>(i);
                break;
            }
        }
    }
    // Flipped only after laneId is chosen, so laneId still indexes the list that the position
    // picked, whatever the flag now says.
    if (opposite && Globals::driveOnLeft) {
        isOnOppositeLane = !isOnOppositeLane;
    }
}

// ---------------------------------------------------------------------------------------------
// Set-up of lights and readouts, and the tunnel-shadow fades.

void MotorMover::SetLightOnRenderMotor()
{
    // A call in any state but Running has no effect and is not remembered.
    if (rendersMotor.bodyMotorRenderer.empty() || GameStateManager::gameState != GameState::Running) {
        return;
    }
    for (size_t i = 0; i < rendersMotor.bodyMotorRenderer.size(); ++i) {
        engine::Renderer* renderer = rendersMotor.bodyMotorRenderer[i].get();
        // The two lists run in parallel: index[i] is the material slot to light on renderer i. A
        // missing entry or a slot out of range skips that renderer alone.
        if (renderer == nullptr || i >= rendersMotor.index.size()) {
            continue;
        }
        const auto& materials = renderer->materials();
        const int32_t slot = rendersMotor.index[i];
        if (slot >= 0 && static_cast<size_t>(slot) < materials.size()
            && materials[static_cast<size_t>(slot)]) {
            materials[static_cast<size_t>(slot)]->SetInt(LightIngame, 1);
        }
    }
}

void MotorMover::SetDigitalIndicatorsColor(TimeOfDay timeOfDay, engine::Color color)
{
    // The argument works as a filter. ApplyTunnelLight passes Noon, so tunnel fades leave the
    // readouts alone in the evening and at night.
    if (timeOfDay != GameStateManager::timeOfDay) {
        return;
    }
    if (hasDigitalGearIndicator && digitalGearIndicatorText) {
        digitalGearIndicatorText->SetColor(color);
    }
    if (hasDigitalRpmIndicator && digitalRpmIndicatorText) {
        digitalRpmIndicatorText->SetColor(color);
    }
    if (hasDigitalSpeedIndicator && digitalSpeedIndicatorText) {
        digitalSpeedIndicatorText->SetColor(color);
    }
}

void MotorMover::ChangeIndicatorColor()
{
    const bool dark = GameStateManager::timeOfDay != TimeOfDay::Noon;
    SetDigitalIndicatorsColor(
        GameStateManager::timeOfDay, dark ? digitalIndicatorColorNight : digitalIndicatorColorDay);
}

void MotorMover::SetLight()
{
    oldIsInTunnel = false;
    oldIsInTunnelShadow = false;
    // This is the full-brightness reference for the fades, so it must be read while the ambient is
    // not dimmed; otherwise the dimmed colour would count as full.
    orjAmbientColor = engine::RenderSettings::ambientLight();
    orjDirectionalColor = SunColor();
    if (engine::GameObject* sun = engine::GameObject::Find("Directional light")) {
        directionalLight = sun->GetComponent<engine::Light>();
        if (directionalLight) {
            directionalLight->SetIntensity(1.0f);
            directionalLight->SetColor(orjDirectionalColor);
        }
    }
}

void MotorMover::GraduallyDecreaseAmbient()
{
    StartRoutine(FadeAmbient(1.0f, 0.0f));
}
void MotorMover::GraduallyIncreaseAmbient()
{
    StartRoutine(FadeAmbient(0.0f, 1.0f));
}

// Level 1 is the open road and 0 the full shadow. Ambient and sun stop dimming at 0.2, but far
// plane and readouts use the whole range: level 0.1 gives light 0.2, with the far plane a tenth of
// the way from the night distance to the original one.
void MotorMover::ApplyTunnelLight(float level)
{
    const float light = Mathf::Max(level, 0.2f);
    // Scaling the saved colour, not the current one, keeps repeated calls from compounding.
    engine::RenderSettings::SetAmbientLight(Scaled(orjAmbientColor, light));
    if (directionalLight) {
        directionalLight->SetColor(Scaled(orjDirectionalColor, light));
    }
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->SetFarClipPlane(
            nightCameraFarDistance + Mathf::Clamp01(level) * (orjCameraFarDistance - nightCameraFarDistance));
    }
    const float v = Mathf::Clamp01(level);
    SetDigitalIndicatorsColor(TimeOfDay::Noon,
        engine::Color{
            digitalIndicatorColorNight.r + (digitalIndicatorColorDay.r - digitalIndicatorColorNight.r) * v,
            digitalIndicatorColorNight.g + (digitalIndicatorColorDay.g - digitalIndicatorColorNight.g) * v,
            digitalIndicatorColorNight.b + (digitalIndicatorColorDay.b - digitalIndicatorColorNight.b) * v,
            digitalIndicatorColorNight.a + (digitalIndicatorColorDay.a - digitalIndicatorColorNight.a) * v});
}

engine::Routine MotorMover::FadeAmbient(float from, float to)
{
    float v = from;
    // Each step covers part of the remaining gap and may never close it, so the loop ends within
    // 0.01.
    while (std::fabs(v - to) > 0.01f) {
        v = Mathf::Lerp(v, to, Mathf::Clamp01(curSpeed * 0.06f * Dt()));
        ApplyTunnelLight(v);
        co_await engine::NextFrame{};
    }
    // The end of the fade: the ambient and the sun at their fifth or in full (the 0.2 floor).
    ApplyTunnelLight(to);
}
