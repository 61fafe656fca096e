/*
 * Feeds made-up SDL events through a real offscreen window and checks what the engine's input
 * state reports afterwards. The helpers fill in an SDL event and put it on SDL's own queue, where
 * nothing happens until Pump lets the window drain the queue and then polls the input state. A
 * test therefore works in steps of queueing, pumping and checking, and events queued before one
 * pump all count towards the same frame. Keys, buttons and axes stay as last set from one step to
 * the next, so later checks build on earlier ones.
 */
#include "engine/core/input.h"
#include "engine/core/key_code.h"
#include "engine/render/window.h"
#include "tests/support/headless.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

class SdlInputTest : public lanesplit::testing::HeadlessTest {
protected:
    void SetUp() override
    {
        WindowOptions options;
        options.offscreen = true;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        window_ = Window::Open(options, error);
        ASSERT_NE(window_, nullptr) << error;
        // Throttle can be driven by two keys or by the trigger, while the other two axes have no
        // keys and answer to the controller alone.
        input().SetAxis({"Throttle", {}, {KeyCode::UpArrow, KeyCode::JoystickButton0},
            {ControllerControl::RightTrigger}});
        input().SetAxis({"Steer", {}, {}, {ControllerControl::DpadX}});
        input().SetAxis({"Stick", {}, {}, {ControllerControl::LeftStickX}});
        // Whatever opening the window has queued is drained here, so a test body starts from a
        // settled frame.
        Pump();
    }
    void TearDown() override
    {
        // The base class is torn down while the window still exists; the window goes last.
        HeadlessTest::TearDown();
        window_.reset();
    }

    InputState& input() { return runtime().input(); }
    // The window's events so far, then the next frame's state.
    void Pump()
    {
        // Events must be in before the poll, or the new frame would miss them. A failed assertion
        // leaves only this helper, not the test that called it.
        ASSERT_TRUE(window_->PumpEvents());
        input().Poll();
    }
    static void Push(SDL_Event event)
    {
        event.common.timestamp = SDL_GetTicks();
        // SDL returns 1 when the event is queued, 0 when a filter drops it and a negative number
        // on error, so a dropped event fails here too.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    static void Key(SDL_Keycode key, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Only the key symbol is set and the scancode stays zero, so the press has to be
        // recognised by its symbol.
        event.key.keysym.sym = key;
        Push(event);
    }
    static void Button(uint8_t button, bool down)
    {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = button;
        Push(event);
    }
    static void Axis(uint8_t axis, int16_t value)
    {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.axis = axis;
        event.caxis.value = value;
        Push(event);
    }

    std::unique_ptr<Window> window_;
};

TEST_F(SdlInputTest, KeysAndTheLeftMouseButtonReachTheInputState)
{
    Key(SDLK_UP, true);
    Key(SDLK_a, true);
    Pump();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(input().GetButton("Throttle"));
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), -1.0f);
    // The A key is not released, only the up arrow, whose release must show as Throttle going up
    // in this one frame.
    Key(SDLK_UP, false);
    Pump();
    EXPECT_TRUE(input().GetButtonUp("Throttle"));

    // The left button is also touch 0, at pixels from the bottom-left.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 8;
    Push(press);
    Pump();
    EXPECT_TRUE(input().GetMouseButtonDown(0));
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, 10.0f);
    // SDL counts y down from the top, so 8 in a window 48 high becomes 40 from the bottom.
    EXPECT_FLOAT_EQ(input().GetTouch(0).position.y, static_cast<float>(kHeight - 8));
}

TEST_F(SdlInputTest, TheControllersTriggersDpadAndStickDriveTheAxesBoundToThem)
{
    // The right trigger past halfway holds the throttle, as the A button does.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000);
    Pump();
    // 12000 of 32767 is about 0.37, which the axis reports as it is but which is too little to
    // count as a held button.
    EXPECT_NEAR(input().GetAxis("Throttle"), 12000.0f / 32767.0f, 1e-6f);
    EXPECT_FALSE(input().GetButton("Throttle"));
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
    Pump();
    // 30000 of 32767 is about 0.92, and since the frame before was not held, this frame is the
    // press itself.
    EXPECT_TRUE(input().GetButtonDown("Throttle"));
    // Letting go of the trigger in the same frame leaves the A button as the only thing that can
    // hold the throttle.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Pump();
    EXPECT_TRUE(input().GetKey(KeyCode::JoystickButton0));
    EXPECT_TRUE(input().GetButton("Throttle"));
    // This release waits in the queue until the next pump, together with the d-pad press below.
    Button(SDL_CONTROLLER_BUTTON_A, false);

    // The d-pad: left, both (nothing), right.
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    Pump();
    EXPECT_FLOAT_EQ(input().GetAxis("Steer"), -1.0f);
    Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    Pump();
    EXPECT_FLOAT_EQ(input().GetAxis("Steer"), 0.0f);
    Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    Pump();
    EXPECT_FLOAT_EQ(input().GetAxis("Steer"), 1.0f);

    // The stick, with a small dead zone round its centre.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 2000);
    Pump();
    EXPECT_FLOAT_EQ(input().GetAxis("Stick"), 0.0f);
    // About half of full travel reads as half, so the value is not rescaled to make up for the
    // dead zone.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, -16384);
    Pump();
    EXPECT_NEAR(input().GetAxis("Stick"), -0.5f, 1e-4f);

    // Unplugged: every control goes back to rest.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    Push(removed);
    Pump();
    EXPECT_FLOAT_EQ(input().GetAxis("Stick"), 0.0f);
    EXPECT_FLOAT_EQ(input().GetAxis("Steer"), 0.0f);
    EXPECT_FALSE(input().GetButton("Throttle"));
}

} // namespace
} // namespace engine
