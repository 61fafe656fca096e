#pragma once
// The race's input: turns the player's controls into a steering value in -1..1 and a throttle and a
// brake flag, which the bike reads every frame. Steering comes from the device tilt, the on-screen
// steer buttons, an on-screen handlebar or a gamepad (ControllerStates::steeringType, or whenever
// an external controller is connected); throttle is automatic (whenever not braking) or from the
// throttle buttons. The in-race screen's buttons call the press and release handlers. In the
// development mouse mode the pointer's x steers, the primary button brakes and the secondary
// button lets off the throttle. One per race scene. Main thread only.

#include "framework/Core/Patterns/SingletonScene.h"

#include <string>

class InputController : public Zarvo::SingletonScene<InputController> {
public:
    InputController() = default;
    InputController(const InputController&) = default;
    ~InputController() override = default;

    void OnLeftBrakePressed();
    void OnRightBrakePressed();
    void OnLeftBrakeReleased() { leftBrakePressed = false; }
    void OnRightBrakeReleased() { rightBrakePressed = false; }
    void OnLeftThrottlePressed() { leftThrottlePressed = true; }
    void OnRightThrottlePressed() { rightThrottlePressed = true; }
    void OnLeftThrottleReleased() { leftThrottlePressed = false; }
    void OnRightThrottleReleased() { rightThrottlePressed = false; }
    void OnLeftButtonPressed() { leftButtonPressed = true; }
    void OnRightButtonPressed() { rightButtonPressed = true; }
    void OnLeftButtonReleased() { leftButtonPressed = false; }
    void OnRightButtonReleased() { rightButtonPressed = false; }
    void OnAttackPressed() { attackPressed = true; }
    void OnAttackReleased() { attackPressed = false; }

    void Start() override;
    void Update() override;

    // Steering -1..1 after smoothing.
    float tilt = 0.0f;
    bool brakePressed = false;
    bool gasPressed = true;
    // The brake was pressed at least once in this race.
    bool everBrakePressedInGame = false;
    bool leftBrakePressed = false, rightBrakePressed = false;
    bool leftThrottlePressed = false, rightThrottlePressed = false;
    bool leftButtonPressed = false, rightButtonPressed = false;
    bool attackPressed = false;
    float oldTilt = 0.0f;
    float tiltDamping = 30.0f;
    bool useMouse = false;
    // Set by an on-screen handlebar control while it is held.
    bool isHandlebarPressed = false;
    float handlebarTilt = 0.0f;
    // Suffix of the gamepad's axis and button names.
    std::string extentionStr = "_Android";

private:
    void ReadGamepad(bool running);
    void ReadPointer(bool running);
    void ReadTouch(bool running);
    // The axis or button of that name; 0 / false when the axis is not set up.
    static float Axis(const std::string& name);
    static bool Button(const std::string& name);

    // The gamepad's names with the suffix they were made for, made again when it changes.
    std::string dpadAxis_, stickAxis_, brakeButton_, throttleButton_, namesFor_;
};
