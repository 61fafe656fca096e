/*
 * Derives gear, rpm and torque from the bike's road speed and turns them into the volume, rpm,
 * load and pitch of its engine sound. In gear the rpm follows the wheels; only in neutral does the
 * torque of the previous step drive it. A shift sets changingGear, which holds the rpm until
 * HandleGear has started a short wait and that wait has ended, so HandleGear must keep running
 * with a manual gearbox too. The rev limiter is switched by the torque calculation and by shifts,
 * and is heard as a flutter in volume and a lower pitch.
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

// ---------------------------------------------------------------------------------------------
// Engine, gears and engine sound.

float MotorMover::GetWheelRPM() const
{
    return curSpeed * 6.0f * GameStateManager::msToKmhFactor;
}

// With 8 entries in GearRatio the accepted gears are 2 to 7; index 1 is neutral and can't be
// reached from here.
void MotorMover::ShiftGear(int32_t gear)
{
    if (gear < 2 || static_cast<size_t>(gear) >= GearRatio.size()) {
        return;
    }
    // Set even when the gear stays the same. In Auto, HandleGear asks for a gear on each pass that
    // gets that far, so the rpm there keeps easing towards its target instead of snapping to it.
    mClutchEffect = true;
    if (gear == curGear) {
        return;
    }
    curGear = gear;
    changingGear = true;
    if (leftHandAnimator) {
        leftHandAnimator->SetTrigger(clutchAnimationId);
    }
    DeactivateRevLimiter();
}

void MotorMover::DeactivateRevLimiter()
{
    isRevLimiterActive = false;
    engine::EngineSound::SetPitch(eventName, engineSoundPitch);
}

// Keeps the rpm at this moment for the sound, so the note holds steady while the limiter is on.
// Further calls refresh it.
void MotorMover::ActivateRevLimiter()
{
    rpmForRevLimiter = curRpm;
    isRevLimiterActive = true;
    engine::EngineSound::SetPitch(eventName, engineSoundPitch * revLimiterPitchCoeff);
}

engine::Routine MotorMover::GearChangeWait()
{
    co_await engine::WaitForSeconds{0.05f};
    changingGear = false;
    handlingChangingGear = false;
}

void MotorMover::HandleGear()
{
    if (changingGear) {
        // Starts a single wait per shift, however many frames pass before it ends.
        if (!handlingChangingGear) {
            handlingChangingGear = true;
            StartRoutine(GearChangeWait());
        }
        if (changingGear) {
            return;
        }
    }
    if (curGear < 2) {
        return;
    }
    const float w = GetWheelRPM() * FinalGearRatio * GearRpmRatio;
    // Also keeps the division below away from zero. With the default ratios, 10 is reached at
    // about 0.6 km/h.
    if (w <= 10.0f) {
        return;
    }
    const int32_t n = static_cast<int32_t>(GearRatio.size());
    // The largest ratio that keeps the rpm within 100 of the maximum. At 100 km/h with the
    // defaults, w is 600 * 5.5 * 0.5 = 1650 and the threshold 11900 / 1650 = 7.2.
    const float threshold = (MaxEngineRPM - 100.0f) / w;
    int32_t chosen = 2;
    // Finds the highest gear that would over-rev and takes the one above it; if none would, gear 2
    // stays. With a threshold of 7.2 and ratios of 8 in gear 2 and 7 in gear 3, it picks gear 3.
    // Starting at n - 2 keeps i + 1 inside the table.
    for (int32_t i = n - 2; i >= 2; --i) {
        if (GearRatio[static_cast<size_t>(i)] > threshold) {
            chosen = i + 1;
            break;
        }
    }
    if (ControllerStates::gearType == GearType::Auto) {
        ShiftGear(chosen);
    }
}

void MotorMover::HandleEngineSimulation()
{
    if (changingGear) {
        return;
    }
    const bool neutral = curGear == 1;
    float r = 0.0f;
    if (neutral) {
        // Torque over inertia gives the change in rad/s, and 9.5493 converts it to rpm.
        r = prevRpm + mEngineProducedTorque / EngineInertia * Dt() * 9.5493f;
    } else {
        const float ratio = curGear >= 0 && static_cast<size_t>(curGear) < GearRatio.size()
            ? GearRatio[static_cast<size_t>(curGear)]
            : 0.0f;
        // Agrees with HandleGear's choice of gear only while GearRpmRatio equals the 0.5 written
        // here.
        const float target = GetWheelRPM() * ratio * FinalGearRatio * 0.5f;
        // A jump of 1000 rpm or more, or a shift, is eased in; mClutchRpmSmooth keeps the easing
        // going until the gap is under 50 rpm.
        if (std::fabs(target - mRpmForInternalUsage) >= 1000.0f || mClutchRpmSmooth || mClutchEffect) {
            mRpmForInternalUsage = Mathf::Lerp(mRpmForInternalUsage, target, Fraction(10.0f));
            mClutchRpmSmooth = true;
            if (std::fabs(target - mRpmForInternalUsage) < 50.0f) {
                mClutchRpmSmooth = false;
                mClutchEffect = false;
            }
        } else {
            mRpmForInternalUsage = target;
        }
        r = mRpmForInternalUsage;
    }
    // The manual cap, 11900 by default, has to stay above the limiter's threshold of MaxEngineRPM
    // - 105, or the limiter would never engage.
    const float top = ControllerStates::gearType == GearType::Manual ? MaxEngineRPM - 100.0f : MaxEngineRPM;
    curRpm = Mathf::Clamp(r, MinEngineRPM, top);
    // Limited to 10 rad/s, which bounds the inertial torque to 300 either way: a jump of 100 rpm
    // is 10.5 rad/s and counts as 10.
    mEngineEngineRadDiff = neutral ? 0.0f : Mathf::Clamp((curRpm - prevRpm) * 0.1047197f, -10.0f, 10.0f);
    mEngineProducedTorque = CalculateEngineTorque();
    // Comes last, since the neutral rpm and the difference above need the previous step's value.
    prevRpm = curRpm;
}

float MotorMover::CalculateEngineTorque()
{
    const bool neutral = curGear == 1;
    // No friction up to 20 rpm above idle, so an idling engine isn't dragged down.
    mEngineDampingTorque = (-MinEngineRPM < curRpm && curRpm < MinEngineRPM + 20.0f)
        ? 0.0f
        : EngineFriction * (1.0f + curRpm * 0.1047197f);
    mEngineInertialTorque = neutral ? 0.0f : mEngineEngineRadDiff * 30.0f;
    float throttle = GasPressed() ? 1.0f : 0.0f;
    if (ControllerStates::gearType == GearType::Manual) {
        if (curRpm > MaxEngineRPM - 105.0f || changingGear) {
            throttle = 0.0f;
            // The top gear has its throttle cut as well but doesn't engage the limiter.
            if (hasRevLimiter && static_cast<size_t>(curGear) + 1 < GearRatio.size()) {
                ActivateRevLimiter();
            }
        }
        // A falling rpm alone doesn't release the limiter. Being tested after the activation,
        // these conditions win within the same call.
        if (isRevLimiterActive
            && (!GasPressed() || BrakePressed() || wheelieState == WheelieState::Preparing
                || wheelieState == WheelieState::Wheeling || changingGear)) {
            DeactivateRevLimiter();
        }
    } else if (curRpm > MaxEngineRPM - 5.0f || changingGear) {
        throttle = 0.0f;
    }
    // The damping is added under throttle and then subtracted, so full throttle at a steady rpm
    // gives exactly MaxEngineTorque. At 6000 rpm with the defaults the damping is about 126: 120
    // with gas, -126 without.
    return throttle * (MaxEngineTorque + mEngineDampingTorque) - mEngineDampingTorque - mEngineInertialTorque;
}

void MotorMover::SetUpEngineSound()
{
    AudioManager* audio = AudioManager::Instance();
    if (const BikeSoundPair* pair = audio->FindBikeSound(eventName)) {
        const std::string path = "_BikeSounds/" + pair->templateName;
        if (auto* source = engine::Resources::Load<engine::GameObject>(path)) {
            engine::Camera* camera = engine::Camera::main();
            engine::GameObject* made = engine::Object::Instantiate(
                source, camera != nullptr ? camera->transform() : nullptr, false);
            made->transform()->SetLocalPosition(Vector3::zero);
            made->transform()->SetLocalRotation(engine::Quaternion::identity);
        }
    }
    // Checked only after the template has been instantiated, which may have defined the event.
    if (!engine::EngineSound::IsDefined(eventName)) {
        // The bike's sound template did not define its event: a plain two-cylinder sound.
        engine::EngineSoundDesc desc;
        desc.name = eventName;
        engine::EngineSound::Define(std::move(desc));
    }
    engine::EngineSound::Start(eventName);
    engine::EngineSound::SetVolume(eventName, minEngineVolume);
    engine::EngineSound::SetRpm(eventName, MinEngineRPM);
    engine::EngineSound::SetLoad(eventName, minLoad);
    engine::EngineSound::SetPitch(eventName, engineSoundPitch);
}

void MotorMover::SendSound(float volume, float soundRpm, float load)
{
    engine::EngineSound::SetVolume(eventName, volume);
    engine::EngineSound::SetRpm(eventName, soundRpm);
    engine::EngineSound::SetLoad(eventName, load);
}

void MotorMover::IdleDown()
{
    // Falls by 10000 rpm a second: from 12000 to an idle of 1000 takes 1.1 s.
    curRpm = Mathf::Max(MinEngineRPM, curRpm - 10000.0f * Dt());
    targetEngineVolume = minEngineVolume;
    curEngineVolume = Mathf::Lerp(curEngineVolume, targetEngineVolume, Fraction(engineVolumeSmooth));
    // Sends curRpm itself, without the rescaling HandleEngineLoadAndSound applies.
    SendSound(curEngineVolume, curRpm, minLoad);
}

void MotorMover::HandleEngineLoadAndSound()
{
    const bool gas = GasPressed();
    const bool brake = BrakePressed();
    const float loadTarget = gas && !brake ? maxLoad : minLoad;
    // The tilt effect scales the load's rise above minLoad: with gas and the defaults, 1 aims at
    // 0.56 and 0.5 at 0.50. Braking cancels the gas.
    curLoad = Mathf::Lerp(curLoad, minLoad + (loadTarget - minLoad) * curTiltEffectOnSpeed, Fraction(5.0f));

    float soundRpm = curRpm;
    if (GameStateManager::gameState != GameState::Running) {
        targetEngineVolume = minEngineVolume;
        curEngineVolume = Mathf::Lerp(curEngineVolume, targetEngineVolume, Fraction(2.6f));
    } else {
        // The fades below run on this time rather than on Dt(), so silencing a paused game doesn't
        // rely on Dt() advancing.
        const float realDt = SmartRealTime();
        if (Utility::IsGamePaused() || AudioManager::Instance()->sfxMute) {
            targetEngineVolume = 0.0f;
            curEngineVolume
                = Mathf::Lerp(curEngineVolume, 0.0f, Mathf::Clamp01(2.0f * engineVolumeSmooth * realDt));
        } else if (isRevLimiterActive) {
            revLimiterTimer += Dt();
            // Alternates a quiet stretch of 0.036 s with a loud one of 0.06 s, about ten cycles a
            // second, at 0.385 and 0.7 of the full volume by default. Both are set without easing,
            // to keep the flutter sharp.
            if (isRpmLimiterSoundLow) {
                curEngineVolume = curMaxEngineVolume * revLimiterVolumeCoeff * 0.55f;
                if (revLimiterTimer >= 0.036f) {
                    isRpmLimiterSoundLow = false;
                    revLimiterTimer = 0.0f;
                }
            } else {
                curEngineVolume = curMaxEngineVolume * revLimiterVolumeCoeff;
                if (revLimiterTimer >= 0.06f) {
                    isRpmLimiterSoundLow = true;
                    revLimiterTimer = 0.0f;
                }
            }
        } else {
            targetEngineVolume = curMaxEngineVolume;
            curEngineVolume = Mathf::Lerp(
                curEngineVolume, targetEngineVolume, Mathf::Clamp01(engineVolumeSmooth * realDt));
        }
        if (wheelieState == WheelieState::Wheeling) {
            const float top = MaxEngineRPM - 500.0f;
            float target = curRpm + 0.1f * MaxEngineRPM;
            // The charge sets a floor for the note. With a maximum of 12000, top is 11500: at 8000
            // rpm and a charge of 0.9, 9200 is raised to 10350, while at a charge of 0.5 it stays
            // 9200.
            if (target < top * curWheelieCharge) {
                target = top * curWheelieCharge;
            } else {
                target = Mathf::Min(target, top);
            }
            curRpmSoundForWheelie = Mathf::Lerp(curRpmSoundForWheelie, target, Fraction(5.0f));
            soundRpm = curRpmSoundForWheelie;
        } else if (wheelieState == WheelieState::Preparing) {
            curRpmSoundForWheelie
                = Mathf::Lerp(curRpmSoundForWheelie, targetRpmSoundForWheelie, Fraction(5.0f));
            soundRpm = curRpmSoundForWheelie;
        } else {
            soundRpm = isRevLimiterActive ? rpmForRevLimiter : curRpm;
            // Follows the normal sound so that a wheelie's easing starts from the note being
            // played, without a jump.
            curRpmSoundForWheelie = soundRpm;
        }
    }
    const float span = MaxEngineRPM - MinEngineRPM;
    // Maps the engine's range onto the sound's, with both ending at MaxEngineRPM. If MinSoundRPM
    // were 2000, 6500 rpm in a range of 1000 to 12000 would be sent as 7000. An empty range sends
    // MinSoundRPM instead of dividing by zero.
    const float sent = span != 0.0f
        ? MinSoundRPM + (MaxEngineRPM - MinSoundRPM) * (soundRpm - MinEngineRPM) / span
        : MinSoundRPM;
    SendSound(curEngineVolume, sent, curLoad);
}
