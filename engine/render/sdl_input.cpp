/*
 * Turns SDL events into calls on the engine's input state. Translate takes one event at a time and
 * hands controller buttons and axes to their own helpers. Between events the class remembers the
 * open controller, whether the mouse holds touch 0, and the four d-pad directions; FocusLost and
 * ReleaseController clear what they release from this memory too. UpdateTilt polls the keyboard
 * instead of using events, so it belongs after the frame's events have been pumped.
 */
#include "engine/render/sdl_input.h"

#include "engine/core/input.h"
#include "engine/core/key_code.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Letters, digits, function keys and keypad 1-9 are mapped by their offset from the first key of
// the run: SDLK_c is 2 past SDLK_a and becomes KeyCode::A + 2. This holds only while KeyCode keeps
// each run consecutive and in the same order. Keys without a counterpart become None.
KeyCode TranslateKey(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::F1) + (key - SDLK_F1));
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    // SDL numbers keypad 0 after keypad 9, so it falls outside the keypad range above.
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_MINUS:
        return KeyCode::Minus;
    case SDLK_EQUALS:
        return KeyCode::Equals;
    case SDLK_COMMA:
        return KeyCode::Comma;
    case SDLK_PERIOD:
        return KeyCode::Period;
    case SDLK_SLASH:
        return KeyCode::Slash;
    case SDLK_SEMICOLON:
        return KeyCode::Semicolon;
    case SDLK_QUOTE:
        return KeyCode::Quote;
    case SDLK_LEFTBRACKET:
        return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
        return KeyCode::RightBracket;
    case SDLK_BACKSLASH:
        return KeyCode::Backslash;
    case SDLK_BACKQUOTE:
        return KeyCode::BackQuote;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    default:
        return KeyCode::None;
    }
}

// SDL counts left, middle, right, while the engine's order is left, right, middle, so the numbers
// cannot simply be shifted. A result of -1 tells Translate to skip the press.
int TranslateMouseButton(uint8_t button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    case SDL_BUTTON_X1:
        return 3;
    case SDL_BUTTON_X2:
        return 4;
    default:
        return -1;
    }
}

// Sticks closer than this to the centre read 0.
constexpr float kStickDeadZone = 0.1f;

} // namespace

SdlInput::SdlInput(SDL_Window* window)
    : window_(window)
{
}

SdlInput::~SdlInput()
{
    if (controller_ != nullptr) {
        SDL_GameControllerClose(controller_);
    }
}

// Pointer positions count from the bottom-left corner; SDL's from the top-left.
Vector2 SdlInput::ToScreen(int x, int y) const
{
    int w = 0;
    int h = 0;
    // Only the height matters, for the flip: in a window 720 high, SDL's y of 700 becomes 20.
    SDL_GetWindowSize(window_, &w, &h);
    return Vector2(static_cast<float>(x), static_cast<float>(h - y));
}

void SdlInput::Translate(const SDL_Event& event, InputState& input)
{
    switch (event.type) {
    case SDL_KEYDOWN:
        // A held key makes SDL repeat the key-down event; dropping repeats leaves one PressKey for
        // each physical press.
        if (event.key.repeat == 0) {
            input.PressKey(TranslateKey(event.key.keysym.sym));
        }
        break;
    case SDL_KEYUP:
        input.ReleaseKey(TranslateKey(event.key.keysym.sym));
        break;
    case SDL_TEXTINPUT:
        input.AddText(event.text.text);
        break;
    case SDL_MOUSEMOTION:
        input.SetMousePosition(ToScreen(event.motion.x, event.motion.y));
        // Touch 0 exists only between the left button's press and release, so motion outside that
        // span moves just the pointer.
        if (mouseTouching_) {
            input.MoveTouch(0, ToScreen(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            return; // real touches arrive as finger events
        }
        const int button = TranslateMouseButton(event.button.button);
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const Vector2 at = ToScreen(event.button.x, event.button.y);
        input.SetMousePosition(at);
        if (button >= 0) {
            down ? input.PressMouseButton(button) : input.ReleaseMouseButton(button);
        }
        // Only the left button drives touch 0. The flag set below is what lets motion events move
        // that touch.
        if (button == 0) {
            if (down) {
                input.BeginTouch(0, at);
            } else {
                input.EndTouch(0);
            }
            mouseTouching_ = down;
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        input.AddMouseScroll(Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        // The id starts at 1 because 0 belongs to the mouse. A finger id of 2005 gives 1 + 5 = 6,
        // and non-negative finger ids land in 1 to 1000.
        const int id = 1 + static_cast<int>(event.tfinger.fingerId % 1000);
        // SDL gives finger positions as fractions of the window, counted from the top: y = 0.25 on
        // a drawable 720 high becomes 0.75 * 720 = 540.
        const Vector2 at(event.tfinger.x * static_cast<float>(width),
            (1.0f - event.tfinger.y) * static_cast<float>(height));
        if (event.type == SDL_FINGERDOWN) {
            input.BeginTouch(id, at);
        } else if (event.type == SDL_FINGERMOTION) {
            input.MoveTouch(id, at);
        } else {
            input.EndTouch(id);
        }
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // While one controller is open, others that are plugged in are ignored.
        if (controller_ == nullptr) {
            controller_ = SDL_GameControllerOpen(event.cdevice.which);
        }
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        // In this event `which` is an instance id, whereas the added event carries a device index,
        // so it is compared with the open controller's instance id. Removing some other controller
        // leaves the open one and its held controls alone.
        if (controller_ == nullptr
            || SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
            if (controller_ != nullptr) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
            }
            ReleaseController(input);
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        ControllerButton(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN, input);
        break;
    case SDL_CONTROLLERAXISMOTION:
        ControllerAxis(event.caxis.axis, event.caxis.value, input);
        break;
    default:
        break;
    }
}

void SdlInput::ControllerButton(uint8_t button, bool down, InputState& input)
{
    const auto which = static_cast<SDL_GameControllerButton>(button);
    // SDL numbers A, B, X and Y from 0 to 3, so the value is itself the offset: X is 2 and becomes
    // JoystickButton0 + 2.
    if (which <= SDL_CONTROLLER_BUTTON_Y) {
        const auto key = static_cast<KeyCode>(static_cast<int32_t>(KeyCode::JoystickButton0) + which);
        down ? input.PressKey(key) : input.ReleaseKey(key);
        return;
    }
    int held = -1;
    switch (which) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        held = 0;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        held = 1;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        held = 2;
        break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        held = 3;
        break;
    default:
        return;
    }
    // Two buttons share one axis, so the held state of both is needed to work out its value. With
    // left and right held, X is 1 - 1 = 0; letting go of left then gives 1 rather than 0.
    dpad_[held] = down;
    const auto direction
        = [](bool negative, bool positive) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); };
    input.SetControlValue(ControllerControl::DpadX, direction(dpad_[0], dpad_[1]));
    input.SetControlValue(ControllerControl::DpadY, direction(dpad_[2], dpad_[3]));
}

void SdlInput::ControllerAxis(uint8_t axis, int16_t raw, InputState& input)
{
    // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
    // For sticks, a raw 3000 is about 0.09 and reads 0, while 3300 is about 0.101 and passes
    // unscaled.
    const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
    const float stick = std::abs(value) < kStickDeadZone ? 0.0f : value;
    switch (static_cast<SDL_GameControllerAxis>(axis)) {
    case SDL_CONTROLLER_AXIS_LEFTX:
        input.SetControlValue(ControllerControl::LeftStickX, stick);
        break;
    case SDL_CONTROLLER_AXIS_LEFTY:
        input.SetControlValue(ControllerControl::LeftStickY, -stick); // SDL's y points down
        break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
        input.SetControlValue(ControllerControl::RightStickX, stick);
        break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
        input.SetControlValue(ControllerControl::RightStickY, -stick);
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        // Triggers use the value without the dead zone, so a light pull still registers; negative
        // readings count as 0.
        input.SetControlValue(ControllerControl::LeftTrigger, std::max(value, 0.0f));
        break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        input.SetControlValue(ControllerControl::RightTrigger, std::max(value, 0.0f));
        break;
    default:
        break;
    }
}

// Undoes everything ControllerButton and ControllerAxis can set. A button newly handled there has
// to be released here as well, or it could stay held after the controller is gone.
void SdlInput::ReleaseController(InputState& input)
{
    for (const ControllerControl control : EnumValues<ControllerControl>()) {
        input.SetControlValue(control, 0.0f);
    }
    // Without this, the next d-pad event would be combined with a direction held on the removed
    // controller.
    std::fill(std::begin(dpad_), std::end(dpad_), false);
    for (int button = SDL_CONTROLLER_BUTTON_A; button <= SDL_CONTROLLER_BUTTON_Y; ++button) {
        input.ReleaseKey(static_cast<KeyCode>(static_cast<int32_t>(KeyCode::JoystickButton0) + button));
    }
}

void SdlInput::UpdateTilt(InputState& input) const
{
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    // Keys are looked up by scancode, so their place on the keyboard counts, not the layout. The
    // right bracket alone gives (0.3, -1, 0); both together cancel to 0. The value is set on every
    // call, so the device levels out once the keys are up.
    const float lean
        = (keys[SDL_SCANCODE_RIGHTBRACKET] ? 0.3f : 0.0f) - (keys[SDL_SCANCODE_LEFTBRACKET] ? 0.3f : 0.0f);
    input.SetAcceleration(Vector3(lean, -1.0f, 0.0f));
}

void SdlInput::FocusLost(InputState& input)
{
    input.ReleaseAll();
    // Both memories are cleared along with the input state; otherwise later mouse motion would go
    // on moving touch 0, and the next d-pad event would bring back an old direction. The
    // controller itself stays open.
    mouseTouching_ = false;
    std::fill(std::begin(dpad_), std::end(dpad_), false);
}

} // namespace engine
