#pragma once
// The window's input events, translated for the engine's input state: keys and typed text, the
// mouse (its left button also acts as touch 0, so touch controls work with a mouse), touches, and
// the first game controller: its A, B, X and Y buttons as joystick buttons 0-3, its sticks, d-pad
// and triggers as the controls that axes take by binding. The bracket keys lean the emulated
// device left and right.

#include "engine/core/vector.h"

#include <cstdint>

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

class InputState;

class SdlInput {
public:
    explicit SdlInput(SDL_Window* window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds one event into `input`; events that are not input are ignored.
    void Translate(const SDL_Event& event, InputState& input);
    // After the events of a frame: the emulated device tilt from the keys held now.
    void UpdateTilt(InputState& input) const;
    // The window lost focus: everything held is let go.
    void FocusLost(InputState& input);

private:
    Vector2 ToScreen(int x, int y) const;
    void ControllerButton(uint8_t button, bool down, InputState& input);
    void ControllerAxis(uint8_t axis, int16_t raw, InputState& input);
    void ReleaseController(InputState& input);

    SDL_Window* window_;
    _SDL_GameController* controller_ = nullptr;
    bool mouseTouching_ = false;
    bool dpad_[4] = {}; // held: left, right, down, up
};

} // namespace engine
