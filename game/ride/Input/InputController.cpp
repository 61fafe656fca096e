/*
 * Once a frame this turns one of three control sources into the shared steering and pedal values.
 * Update picks the gamepad, pointer or touch reader; the reader writes a raw tilt and, while the
 * game is running, the brake and gas flags, and Update then smooths the tilt. The press and
 * release handlers only set flags, which the touch reader picks up on its next pass.
 */
#include "game/ride/Input/InputController.h"

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"

#include "engine/core/exception.h"
#include "engine/core/input.h"
#include "engine/core/mathf.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

using engine::Mathf;

namespace {

// The steering gain of the device tilt and, scaled by 0.175, of the stick.
float Gain()
{
    // A sensitivity of 0 gives a gain of 3, so a tilt reading a third away from the calibrated
    // offset is already full lock. At 1 the gain is 7 and about 0.14 is enough.
    return ControllerStates::sensitivity * 4.0f + 3.0f;
}

bool Wheeling()
{
    const MotorMover* bike = RaceStandIn::Instance()->motorMover.get();
    return bike != nullptr && bike->wheelieState == MotorMover::WheelieState::Wheeling;
}

} // namespace

void InputController::OnLeftBrakePressed()
{
    // Stays set after the brake is released; Start clears it.
    everBrakePressedInGame = true;
    leftBrakePressed = true;
}

void InputController::OnRightBrakePressed()
{
    everBrakePressedInGame = true;
    rightBrakePressed = true;
}

void InputController::Start()
{
    tilt = 0.0f;
    oldTilt = 0.0f;
    brakePressed = false;
    gasPressed = false;
    everBrakePressedInGame = false;
}

void InputController::Update()
{
    RaceStandIn* race = RaceStandIn::Instance();
    // Returning here leaves tilt and both pedal flags at their last values.
    if (race->isLevelCompleted) {
        return;
    }
    const bool running = GameStateManager::gameState == GameState::Running;
    // Tested first, so a connected controller wins over both the mouse mode and the on-screen
    // controls.
    if (ControllerStates::steeringType == SteeringType::Gamepad || Globals::isIOSControllerConnected) {
        ReadGamepad(running);
    } else if (useMouse) {
        ReadPointer(running);
    } else {
        ReadTouch(running);
    }
    // Has to follow the readers, which would set the flags again. Steering stays live during the
    // countdown.
    if (race->isFirstCountdown) {
        brakePressed = false;
        gasPressed = false;
    }
    // At 60 frames a second the factor is 30 / 60 = 0.5, so half the gap closes each frame; from
    // 30 frames a second down it reaches 1 and nothing is smoothed. The result goes back into
    // tilt, so button steering continues from the smoothed value.
    oldTilt = Mathf::Lerp(oldTilt, tilt, Mathf::Clamp01(tiltDamping * engine::Time::deltaTime()));
    tilt = oldTilt;
}

void InputController::ReadGamepad(bool running)
{
    if (namesFor_ != extentionStr || dpadAxis_.empty()) {
        namesFor_ = extentionStr;
        dpadAxis_ = "HorizontalDpad" + extentionStr;
        stickAxis_ = "HorizontalStick" + extentionStr;
        brakeButton_ = "Brake" + extentionStr;
        throttleButton_ = "Throttle" + extentionStr;
    }
    const float dpad = Axis(dpadAxis_);
    // Outside its dead zone the pad overrides the stick and is used without the gain.
    if (dpad < -0.1f || dpad > 0.1f) {
        tilt = dpad;
    } else {
        tilt = Mathf::Clamp(Axis(stickAxis_) * Gain() * 0.175f, -1.0f, 1.0f);
    }
    // The early return centres the steering but keeps the pedal flags as they were.
    if (!running) {
        tilt = 0.0f;
        return;
    }
    brakePressed = Button(brakeButton_);
    // Automatic throttle is derived from brakePressed, so the brake must be read first.
    gasPressed
        = ControllerStates::throttleType == ThrottleType::Manual ? Button(throttleButton_) : !brakePressed;
}

void InputController::ReadPointer(bool running)
{
    if (ControllerStates::steeringType == SteeringType::Tilt) {
        const float width = engine::ScreenState::Size().x;
        if (width > 0.0f) {
            // Maps 0..width to -1..1: x = 480 on a width of 1920 gives 0.25 * 2 - 1 = -0.5.
            tilt = Mathf::Clamp(engine::Input::mousePosition().x, 0.0f, width) / width * 2.0f - 1.0f;
        }
    }
    if (!running) {
        tilt = 0.0f;
        return;
    }
    brakePressed = engine::Input::GetMouseButton(0);
    gasPressed = !engine::Input::GetMouseButton(1);
}

void InputController::ReadTouch(bool running)
{
    switch (ControllerStates::steeringType) {
    case SteeringType::Handlebar:
        tilt = isHandlebarPressed ? handlebarTilt : 0.0f;
        break;
    case SteeringType::Buttons: {
        // Six units a second, before smoothing. Holding both buttons counts as holding neither and
        // moves back to centre.
        const float step = 6.0f * engine::Time::deltaTime();
        if (leftButtonPressed && !rightButtonPressed) {
            tilt = Mathf::Max(-1.0f, tilt - step);
        } else if (rightButtonPressed && !leftButtonPressed) {
            tilt = Mathf::Min(1.0f, tilt + step);
        } else {
            tilt = Mathf::MoveTowards(tilt, 0.0f, step);
        }
        break;
    }
    case SteeringType::Tilt:
        tilt = Mathf::Clamp(
            (engine::Input::acceleration().x - ControllerStates::calibrationOffset) * Gain(), -1.0f, 1.0f);
        break;
    case SteeringType::Gamepad:
        break;
    }
    if (!running) {
        tilt = 0.0f;
        return;
    }
    brakePressed = leftBrakePressed || rightBrakePressed;
    if (ControllerStates::throttleType == ThrottleType::Manual) {
        // With manual throttle a wheelie counts as gas even when no throttle button is held.
        gasPressed = leftThrottlePressed || rightThrottlePressed || Wheeling();
    } else {
        gasPressed = !brakePressed;
    }
}

float InputController::Axis(const std::string& name)
{
    // An axis name the input setup does not know throws; it then reads as centred, so the frame's
    // update goes on.
    try {
        return engine::Input::GetAxis(name);
    } catch (const engine::ArgumentException&) {
        return 0.0f;
    }
}

bool InputController::Button(const std::string& name)
{
    try {
        return engine::Input::GetButton(name);
    } catch (const engine::ArgumentException&) {
        return false;
    }
}
