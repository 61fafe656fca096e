#include "game/ride/Input/InputController.h"

#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::RideTest;

class InputControllerTest : public RideTest {
protected:
    InputControllerTest()
    {
        input = InputController::Instance();
        race = RaceStandIn::Instance();
    }

    // Without the smoothing, so a frame shows the raw steering value.
    void Unsmoothed() { input->tiltDamping = 1000.0f; }

    engine::InputState& devices() { return runtime().input(); }

    // Binds the four axis names the controller reads to simulated controls. Tests that need a
    // gamepad call this themselves, so another one can check what happens without the axes.
    void SetUpGamepadAxes()
    {
        devices().SetAxis({"HorizontalDpad_Android", {}, {}, {engine::ControllerControl::DpadX}});
        devices().SetAxis({"HorizontalStick_Android", {}, {}, {engine::ControllerControl::LeftStickX}});
        devices().SetAxis({"Brake_Android", {}, {}, {engine::ControllerControl::LeftTrigger}});
        devices().SetAxis({"Throttle_Android", {}, {}, {engine::ControllerControl::RightTrigger}});
    }

    InputController* input = nullptr;
    RaceStandIn* race = nullptr;
};

// Covers the reset at the start and automatic throttle: gas is on whenever neither brake button is
// held, and everBrakePressedInGame stays set after the release.
TEST_F(InputControllerTest, ThrottleIsClearedBeforeTheFirstFrameAndAutoThrottleHoldsItUnlessBraking)
{
    EXPECT_TRUE(input->gasPressed) << "set at construction";
    ControllerStates::throttleType = ThrottleType::Auto;
    // Set by hand so the first frame has something to clear; a brake use from before the race must
    // not count for it.
    input->everBrakePressedInGame = true;
    Frame();
    EXPECT_FALSE(input->everBrakePressedInGame);
    EXPECT_TRUE(input->gasPressed);
    EXPECT_FALSE(input->brakePressed);

    input->OnLeftBrakePressed();
    Frame();
    EXPECT_TRUE(input->brakePressed);
    EXPECT_FALSE(input->gasPressed);
    EXPECT_TRUE(input->everBrakePressedInGame);
    // Left is released and right pressed before the next frame, so the brake stays on through
    // either button.
    input->OnLeftBrakeReleased();
    input->OnRightBrakePressed();
    Frame();
    EXPECT_TRUE(input->brakePressed);
    input->OnRightBrakeReleased();
    Frame();
    EXPECT_FALSE(input->brakePressed);
    EXPECT_TRUE(input->gasPressed);
    EXPECT_TRUE(input->everBrakePressedInGame) << "the race remembers that the brake was used";
}

TEST_F(InputControllerTest, ManualThrottleNeedsAThrottleButtonOrARunningWheelie)
{
    ControllerStates::throttleType = ThrottleType::Manual;
    Frame();
    EXPECT_FALSE(input->gasPressed);
    input->OnRightThrottlePressed();
    Frame();
    EXPECT_TRUE(input->gasPressed);
    input->OnRightThrottleReleased();
    input->OnLeftThrottlePressed();
    Frame();
    EXPECT_TRUE(input->gasPressed);
    input->OnLeftThrottleReleased();
    Frame();
    EXPECT_FALSE(input->gasPressed);

    // The race's bike, held still on an inactive object, is wheeling.
    engine::GameObject* holder = engine::GameObject::Create("Bike");
    // Kept inactive so that the bike does not update itself and change the wheelie state the test
    // sets.
    holder->SetActive(false);
    auto* bike = holder->AddComponent<MotorMover>();
    race->motorMover = bike;
    bike->wheelieState = MotorMover::WheelieState::Wheeling;
    Frame();
    EXPECT_TRUE(input->gasPressed);
    // Charged is not enough to hold the throttle: gas falls back to the buttons, and none is
    // pressed.
    bike->wheelieState = MotorMover::WheelieState::Charged;
    Frame();
    EXPECT_FALSE(input->gasPressed);
}

TEST_F(InputControllerTest, TheCountdownSuppressesThrottleAndBrakeWhateverIsHeld)
{
    for (ThrottleType type : {ThrottleType::Auto, ThrottleType::Manual}) {
        ControllerStates::throttleType = type;
        race->isFirstCountdown = true;
        input->OnLeftBrakePressed();
        input->OnRightThrottlePressed();
        Frame();
        EXPECT_FALSE(input->gasPressed);
        EXPECT_FALSE(input->brakePressed);
        // The brake button has been held since the countdown and works now without a new press:
        // the countdown masks the flags but does not forget the buttons.
        race->isFirstCountdown = false;
        Frame();
        EXPECT_TRUE(input->brakePressed);
        input->OnLeftBrakeReleased();
        input->OnRightThrottleReleased();
    }
}

// The end of the race resets the steering but skips the pedals, so gas stays on after its release
// and the new brake press goes unseen.
TEST_F(InputControllerTest, AfterTheRaceTheSteeringReadsZeroAndTheFlagsStay)
{
    Unsmoothed();
    ControllerStates::steeringType = SteeringType::Tilt;
    ControllerStates::throttleType = ThrottleType::Manual;
    input->OnRightThrottlePressed();
    devices().SetAcceleration({0.1f, 0.0f, 0.0f});
    Frame();
    EXPECT_FLOAT_EQ(input->tilt, 0.5f);
    EXPECT_TRUE(input->gasPressed);

    GameStateManager::gameState = GameState::Finished;
    input->OnRightThrottleReleased();
    input->OnLeftBrakePressed();
    Frame();
    EXPECT_FLOAT_EQ(input->tilt, 0.0f);
    EXPECT_TRUE(input->gasPressed);
    EXPECT_FALSE(input->brakePressed);
}

// Differs from a finished race in the steering: tilt keeps its last value of 0.5 instead of
// returning to zero.
TEST_F(InputControllerTest, ALevelCompletedFreezesEverything)
{
    Unsmoothed();
    devices().SetAcceleration({0.1f, 0.0f, 0.0f});
    Frame();
    race->isLevelCompleted = true;
    devices().SetAcceleration({-0.1f, 0.0f, 0.0f});
    input->OnLeftBrakePressed();
    Frame();
    EXPECT_FLOAT_EQ(input->tilt, 0.5f);
    EXPECT_FALSE(input->brakePressed);
}

// The expected values follow (acceleration - offset) x (3 + 4 x sensitivity), limited to -1 to 1.
// For example, 0.3 with offset 0.2 and sensitivity 0.5 gives 0.1 x 5 = 0.5.
TEST_F(InputControllerTest, DeviceTiltSteersWithTheSensitivityGainAroundTheCalibration)
{
    Unsmoothed();
    ControllerStates::steeringType = SteeringType::Tilt;
    struct Case {
        float acceleration, sensitivity, offset, tilt;
    };
    const Case cases[] = {
        {0.2f, 0.5f, 0.0f, 1.0f}, // gain 5: 0.2 already steers fully
        {0.1f, 0.5f, 0.0f, 0.5f},
        {-0.5f, 0.5f, 0.0f, -1.0f},
        {0.1f, 0.0f, 0.0f, 0.3f}, // gain 3
        {0.1f, 1.0f, 0.0f, 0.7f}, // gain 7
        {0.3f, 0.5f, 0.2f, 0.5f}, // 0.2 counts as straight ahead
        {0.2f, 0.5f, 0.2f, 0.0f},
    };
    for (const Case& c : cases) {
        ControllerStates::sensitivity = c.sensitivity;
        ControllerStates::calibrationOffset = c.offset;
        devices().SetAcceleration({c.acceleration, 0.0f, 0.0f});
        Frame();
        EXPECT_NEAR(input->tilt, c.tilt, 1e-5f) << c.acceleration << " " << c.sensitivity << " " << c.offset;
    }
}

// Six a second at 0.02 s a frame makes steps of 0.12. Twenty frames would cover 2.4, enough to
// reach the end of any ramp here, so those checks test the limits.
TEST_F(InputControllerTest, SteerButtonsRampBySixPerSecondAndReturnToStraight)
{
    Unsmoothed();
    ControllerStates::steeringType = SteeringType::Buttons;
    input->OnLeftButtonPressed();
    Frame();
    EXPECT_NEAR(input->tilt, -0.12f, 1e-5f);
    Frames(20);
    EXPECT_FLOAT_EQ(input->tilt, -1.0f);
    input->OnRightButtonPressed();
    // With both buttons held the target is straight ahead: one step from -1 gives -0.88.
    Frame();
    EXPECT_NEAR(input->tilt, -0.88f, 1e-5f) << "both held return toward straight ahead";
    Frames(20);
    EXPECT_FLOAT_EQ(input->tilt, 0.0f) << "and never past it";
    input->OnLeftButtonReleased();
    Frames(20);
    EXPECT_FLOAT_EQ(input->tilt, 1.0f);
    input->OnRightButtonReleased();
    Frames(3);
    // Three steps back from full right: 1 - 3 x 0.12 = 0.64.
    EXPECT_NEAR(input->tilt, 0.64f, 1e-5f);
}

// Uses the default damping. The target is 1, and each frame covers 0.6 of the remaining distance:
// first 0.6, then 0.6 + 0.4 x 0.6 = 0.84.
TEST_F(InputControllerTest, TheSteeringIsSmoothedByTheDamping)
{
    ControllerStates::steeringType = SteeringType::Tilt;
    devices().SetAcceleration({0.2f, 0.0f, 0.0f});
    Frame();
    EXPECT_NEAR(input->tilt, 0.6f, 1e-5f); // 30 × 0.02 of the way
    Frame();
    EXPECT_NEAR(input->tilt, 0.84f, 1e-5f);
    EXPECT_FLOAT_EQ(input->oldTilt, input->tilt);
}

TEST_F(InputControllerTest, HandlebarSteersOnlyWhileHeld)
{
    Unsmoothed();
    ControllerStates::steeringType = SteeringType::Handlebar;
    // The value is set without the pressed flag first, so the zero shows that a leftover handlebar
    // position does not steer.
    input->handlebarTilt = -0.4f;
    Frame();
    EXPECT_FLOAT_EQ(input->tilt, 0.0f);
    input->isHandlebarPressed = true;
    Frame();
    EXPECT_FLOAT_EQ(input->tilt, -0.4f);
}

TEST_F(InputControllerTest, GamepadReadsTheDpadBeyondATenthElseTheStick)
{
    Unsmoothed();
    SetUpGamepadAxes();
    ControllerStates::steeringType = SteeringType::Gamepad;
    ControllerStates::throttleType = ThrottleType::Manual;
    struct Case {
        float dpad, stick, tilt;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f},
        {-1.0f, 0.5f, -1.0f},
        {0.1f, 0.5f, 0.4375f}, // exactly 0.1 counts as released: the stick × 0.875
        {-0.1f, -1.0f, -0.875f},
        {0.0f, 1.0f, 0.875f},
    };
    for (const Case& c : cases) {
        devices().SetControlValue(engine::ControllerControl::DpadX, c.dpad);
        devices().SetControlValue(engine::ControllerControl::LeftStickX, c.stick);
        Frame();
        EXPECT_NEAR(input->tilt, c.tilt, 1e-5f) << c.dpad << " " << c.stick;
    }
    // Under manual throttle the right trigger alone has to give gas, as no on-screen button is
    // pressed.
    devices().SetControlValue(engine::ControllerControl::RightTrigger, 1.0f);
    Frame();
    EXPECT_TRUE(input->gasPressed);
    EXPECT_FALSE(input->brakePressed);
    devices().SetControlValue(engine::ControllerControl::LeftTrigger, 1.0f);
    devices().SetControlValue(engine::ControllerControl::RightTrigger, 0.0f);
    // Automatic throttle would hold the gas by itself, so this shows that the brake trigger takes
    // it away just as a brake button does.
    ControllerStates::throttleType = ThrottleType::Auto;
    Frame();
    EXPECT_TRUE(input->brakePressed);
    EXPECT_FALSE(input->gasPressed);
}

TEST_F(InputControllerTest, AConnectedControllerIsReadWhateverTheSteeringAndMissingAxesReadZero)
{
    Unsmoothed();
    ControllerStates::steeringType = SteeringType::Buttons;
    // The connected flag overrides the steering type: the right button held below would otherwise
    // turn tilt positive.
    Globals::isIOSControllerConnected = true;
    input->OnRightButtonPressed();
    Frame();
    EXPECT_FLOAT_EQ(input->tilt, 0.0f) << "no gamepad axes are set up";
    SetUpGamepadAxes();
    devices().SetControlValue(engine::ControllerControl::DpadX, -1.0f);
    // Once the axes exist the pad steers fully left, although the right button is still held.
    Frame();
    EXPECT_FLOAT_EQ(input->tilt, -1.0f);
}

TEST_F(InputControllerTest, ThePointerSteersByItsXAndItsButtonsBrakeAndLetOff)
{
    Unsmoothed();
    input->useMouse = true;
    ControllerStates::steeringType = SteeringType::Tilt;
    // Positions are taken relative to the screen, so the rows hold at any size: tilt is 2 x /
    // width - 1, limited to -1 to 1. Three quarters across gives 0.5, and points outside the
    // screen give full lock.
    const float width = engine::ScreenState::Size().x;
    struct Case {
        float x, tilt;
    };
    for (const Case c : {Case{0.0f, -1.0f}, Case{width / 2.0f, 0.0f}, Case{width * 0.75f, 0.5f},
             Case{width * 3.0f, 1.0f}, Case{-50.0f, -1.0f}}) {
        devices().SetMousePosition({c.x, 10.0f});
        Frame();
        EXPECT_NEAR(input->tilt, c.tilt, 1e-5f) << c.x;
    }
    EXPECT_TRUE(input->gasPressed);
    EXPECT_FALSE(input->brakePressed);
    // Both buttons go down before the frame, so the checks cover their joint effect: brake on and
    // gas off.
    devices().PressMouseButton(0);
    devices().PressMouseButton(1);
    Frame();
    EXPECT_TRUE(input->brakePressed);
    EXPECT_FALSE(input->gasPressed);
}

} // namespace
