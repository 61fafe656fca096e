/*
 * Runs the wheelie as a cycle of states: Charging, Charged, Preparing, Wheeling and back to
 * Charging. StartWheelie begins a take-off routine that plays with the engine sound's revs and
 * then switches to Wheeling. HandleWheelie advances the rest by one Dt per call: it raises the
 * bike and drains the charge, or lowers the bike and refills it. The routine and the methods share
 * wheelieState, and changing that state is how EndWheelie cancels a take-off.
 */
#include "game/ride/Bike/MotorMover.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorSteps.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Camera/CameraShaker.h"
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
// Wheelie.

void MotorMover::StartWheelie()
{
    if (wheelieState != WheelieState::Charged || !canPlayHit) {
        return;
    }
    // Set before the routine starts, because WheelieTakeOff quits on any pass that finds another
    // state.
    wheelieState = WheelieState::Preparing;
    StartRoutine(WheelieTakeOff());
}

void MotorMover::EndWheelie()
{
    // Letting go during take-off keeps the full charge. Ending a running wheelie gives up whatever
    // charge is left.
    if (wheelieState == WheelieState::Preparing) {
        wheelieState = WheelieState::Charged;
    } else if (wheelieState == WheelieState::Wheeling) {
        wheelieState = WheelieState::Charging;
        curWheelieCharge = 0.0f;
        DailyQuestManager::Instance()->ProgressQuest(QuestType::PerformWheelies, 1);
    }
}

engine::Routine MotorMover::WheelieTakeOff()
{
    float elapsed = 0.0f;
    targetRpmSoundForWheelie = curRpmSoundForWheelie = curRpm;
    while (true) {
        if (wheelieState != WheelieState::Preparing) {
            co_return;
        }
        elapsed += Dt();
        // The last threshold passed wins: at 0.25 s the first test sets MaxEngineRPM - 500 and the
        // second replaces it with MinSoundRPM. The target is thus high, low from 0.2 to 0.3 s,
        // then high again.
        if (elapsed > 0.0f) {
            targetRpmSoundForWheelie = MaxEngineRPM - 500.0f;
        }
        if (elapsed > 0.2f) {
            targetRpmSoundForWheelie = MinSoundRPM;
        }
        if (elapsed > 0.3f) {
            targetRpmSoundForWheelie = MaxEngineRPM - 500.0f;
        }
        if (elapsed > 0.6f) {
            wheelieState = WheelieState::Wheeling;
            isWheelingRight = curStrafe > 0.0f;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void MotorMover::HandleWheelie()
{
    const float dt = Dt();
    if (wheelieState == WheelieState::Wheeling) {
        maxWheelieValue = curWheelieValue;
        elapsedWheelieFallTime = 0.0f;
        curWheelieValue = Mathf::Lerp(curWheelieValue, 36.0f, Mathf::Clamp01(5.0f * dt));
        // A full charge lasts 1 / 0.12, about 8.3 s; refilling at 0.05 per second takes 20 s.
        curWheelieCharge -= 0.12f * dt;
        if (curWheelieCharge <= 0.0f) {
            curWheelieCharge = 0.0f;
            wheelieState = WheelieState::Charging;
        }
        return;
    }
    elapsedWheelieFallTime += dt;
    const float t = elapsedWheelieFallTime;
    if (curWheelieValue > 0.1f) {
        curWheelieValue -= 5.0f * t * t;
        // The limit lies just above the 0.1 of the outer test, so no falling value can slip below
        // that test without landing here. Shake and sound therefore come once per fall.
        if (curWheelieValue <= 0.101f) {
            curWheelieValue = 0.0f;
            if (cameraShaker) {
                cameraShaker->FallShake(maxWheelieValue);
            }
            AudioManager::Instance()->PlayWheelieEnd();
        }
    }
    if (wheelieState == WheelieState::Charging) {
        curWheelieCharge += 0.05f * dt;
        if (curWheelieCharge >= 1.0f) {
            curWheelieCharge = 1.0f;
            wheelieState = WheelieState::Charged;
        }
    }
}
