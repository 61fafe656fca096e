#pragma once
// Device-independent input. Devices (the window, a gamepad, tests) write a pending side; Poll(), at
// the start of every frame, publishes it as the frame's state, which the game reads through `Input`.
// Polling and reading never allocate; the virtual axes are set up once, at start.

#include "engine/core/enum_names.h"
#include "engine/core/key_code.h"
#include "engine/core/vector.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TouchPhase : int32_t {
    Began = 0,
    Moved = 1,
    Stationary = 2,
    Ended = 3,
    Canceled = 4,
};

// The analog controls of a game controller, which virtual axes take by binding. Sticks read -1..1
// (right and up positive), the d-pad -1, 0 or 1, the triggers 0..1.
enum class ControllerControl : uint8_t {
    LeftStickX = 0,
    LeftStickY = 1,
    RightStickX = 2,
    RightStickY = 3,
    DpadX = 4,
    DpadY = 5,
    LeftTrigger = 6,
    RightTrigger = 7,
};
LANESPLIT_ENUM_NAMES(ControllerControl, LeftStickX, LeftStickY, RightStickX, RightStickY, DpadX, DpadY,
    LeftTrigger, RightTrigger)
inline constexpr int controllerControlCount = 8;

// A virtual axis ("Horizontal", "Jump"): the keys that push it to -1 and to 1, and the controller
// controls whose values it takes.
struct InputAxis {
    std::string name;
    std::vector<KeyCode> negative;
    std::vector<KeyCode> positive;
    std::vector<ControllerControl> controls;
};

struct Touch {
    int fingerId = 0;
    Vector2 position{}; // pixels from the bottom-left
    Vector2 deltaPosition{}; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 0;
};

// One per Runtime. Injected events are seen by the game on the next Poll(), and the edges (down/up)
// of a frame come from counting presses and releases since the previous Poll, so a key pressed and
// released between two frames still shows both edges on the next one.
class InputState {
public:
    static constexpr int mouseButtonCount = 7;
    static constexpr int maxTouchCount = 10;
    static constexpr int maxTextLength = 256; // bytes of inputString() per frame
    // How far a control must go for an axis bound to it to read as a held button.
    static constexpr float controlPressPoint = 0.5f;

    // Starts with the standard axes: "Horizontal" (left/right arrows, A/D), "Vertical" (down/up
    // arrows, S/W), "Fire1" (left control, mouse 0), "Fire2" (left alt, mouse 1), "Jump" (space),
    // "Submit" (return, keypad enter, space) and "Cancel" (escape).
    InputState();

    // Adds a virtual axis, or binds the one of that name anew (its analog value is kept). Not for
    // per-frame code: the game sets its axes up at start. An empty name throws ArgumentException.
    void SetAxis(InputAxis axis);

    // Publishes what was injected since the last call; the Runtime calls it at the start of a frame.
    void Poll();

    // --- Injection: the window's event pump, a gamepad or a test. ---

    // Repeated presses of a held key (auto-repeat) and releases of a key not held are ignored, as are
    // codes outside KeyCode's range.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    // Buttons 0-6, also seen as KeyCode::Mouse0..Mouse6; other indices are ignored.
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    // Pixels from the bottom-left of the window.
    void SetMousePosition(Vector2 position);
    // Accumulates until the next Poll.
    void AddMouseScroll(Vector2 delta);
    // A touch shows Began on the next frame, Moved or Stationary after, and Ended (or Canceled) on one
    // last frame. A touch begun and ended between two frames shows Began, then Ended. Beginning an id
    // that is already down moves it; beyond maxTouchCount, or a second finger while multi-touch is
    // off, the touch is ignored, and so are moves and ends of ids that are not down.
    void BeginTouch(int id, Vector2 position);
    void MoveTouch(int id, Vector2 position);
    void EndTouch(int id);
    void CancelTouch(int id);
    // Each component is clamped to [-1, 1].
    void SetAcceleration(Vector3 acceleration);
    // The analog value of a virtual axis; it stays until set again. Throws ArgumentException for an
    // axis that is not set up.
    void SetAxisValue(std::string_view axis, float value);
    // A game controller's control, clamped to [-1, 1]; it stays until set again. Axes bound to it
    // take its value, and read as a held button while it is past controlPressPoint.
    void SetControlValue(ControllerControl control, float value);
    // Text typed (UTF-8), including "\b" and "\n" when the window sends them. Beyond maxTextLength
    // bytes in a frame the rest is dropped, at a character boundary.
    void AddText(std::string_view text);
    // Focus lost: releases every key and mouse button (up edges on the next frame), cancels the
    // touches and zeroes the analog axis and control values.
    void ReleaseAll();

    bool touchSupported() const { return touchSupported_; }
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }
    bool multiTouchEnabled() const { return multiTouchEnabled_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    // --- The frame's state, as of the last Poll. ---

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // By input-manager name ("space", "left shift", "[5]"), case-insensitive; an unknown name throws
    // ArgumentException.
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    // Button 0-6; another index throws ArgumentException.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // Pixels from the bottom-left, z 0.
    Vector3 mousePosition() const;
    // Scrolled since the previous frame.
    Vector2 mouseScrollDelta() const { return mouseScrollDelta_; }

    int touchCount() const { return touchCount_; }
    // Throws ArgumentException when index is not in [0, touchCount()).
    Touch GetTouch(int index) const;
    std::span<const Touch> touches() const
    {
        return std::span<const Touch>(touches_.data(), static_cast<size_t>(touchCount_));
    }

    Vector3 acceleration() const { return acceleration_; }

    // Virtual axes, by their case-sensitive names (see the constructor and SetAxis). The value is
    // -1, 0 or 1 from the keys (opposite keys cancel), the injected analog value or the value of a
    // bound control, whichever is largest in magnitude, clamped to [-1, 1]. There is no smoothing
    // (the state has no frame time), so GetAxis and GetAxisRaw agree. An unknown name throws
    // ArgumentException.
    float GetAxis(std::string_view axis) const;
    float GetAxisRaw(std::string_view axis) const;
    // Held while any key of the axis is held or a bound control is past controlPressPoint; the
    // edges are those of its keys and of its controls passing that point.
    bool GetButton(std::string_view button) const;
    bool GetButtonDown(std::string_view button) const;
    bool GetButtonUp(std::string_view button) const;

    // Any key or mouse button held / pressed this frame.
    bool anyKey() const { return anyKey_; }
    bool anyKeyDown() const { return anyKeyDown_; }
    // Text typed since the previous frame; the view is valid until the next Poll.
    std::string_view inputString() const
    {
        return std::string_view(text_.data(), static_cast<size_t>(textLength_));
    }

    // Clears everything held at once, without up edges: keys and buttons read released (a key still
    // physically down counts again only when pressed again), edges, axis and control values and the
    // scroll read 0.
    void ResetInputAxes();

private:
    struct KeyState {
        bool pendingHeld = false;
        uint16_t presses = 0; // since the last Poll
        uint16_t releases = 0;
        bool held = false;
        bool down = false;
        bool up = false;
    };

    struct TrackedTouch {
        int id = 0;
        Vector2 position{}; // latest injected
        Vector2 reportedPosition{}; // as of the last Poll
        bool reported = false; // Began has been published
        std::optional<TouchPhase> end; // Ended or Canceled, once the device lifts it
    };

    const KeyState* FindKey(KeyCode key) const;
    KeyState* FindKey(KeyCode key);
    static KeyCode KeyFromName(std::string_view name);
    static KeyCode MouseKey(int button);
    size_t AxisIndex(std::string_view axis, const char* kind) const;
    float AxisValue(std::string_view axis) const;
    static bool Pressed(float control) { return control > controlPressPoint || control < -controlPressPoint; }
    template <typename Key, typename Control>
    bool AnyBound(const InputAxis& axis, Key key, Control control) const;
    TrackedTouch* FindDownTouch(int id);
    void FinishTouch(int id, TouchPhase phase);
    void PollTouches();

    std::array<KeyState, keyCodeCount> keys_{};
    bool anyKey_ = false;
    bool anyKeyDown_ = false;

    Vector2 pendingMousePosition_{};
    Vector2 mousePosition_{};
    Vector2 pendingMouseScroll_{};
    Vector2 mouseScrollDelta_{};

    std::array<TrackedTouch, maxTouchCount> tracked_{};
    int trackedCount_ = 0;
    std::array<Touch, maxTouchCount> touches_{};
    int touchCount_ = 0;
    bool touchSupported_ = false;
    bool multiTouchEnabled_ = true;

    Vector3 pendingAcceleration_{};
    Vector3 acceleration_{};

    std::vector<InputAxis> axes_;
    std::vector<float> pendingAxisValues_; // by axis
    std::vector<float> axisValues_;

    std::array<float, controllerControlCount> pendingControls_{};
    std::array<float, controllerControlCount> controls_{};
    std::array<bool, controllerControlCount> controlDown_{};
    std::array<bool, controllerControlCount> controlUp_{};

    std::array<char, maxTextLength> pendingText_{};
    int pendingTextLength_ = 0;
    std::array<char, maxTextLength> text_{};
    int textLength_ = 0;
};

// The game's input calls, reading the current Runtime's InputState. With no Runtime they read
// false, zero and empty.
struct Input {
    static bool GetKey(KeyCode key);
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(KeyCode key);
    static bool GetKeyUp(std::string_view name);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static int touchCount();
    static Touch GetTouch(int index);
    static std::span<const Touch> touches();
    static bool touchSupported();
    static bool multiTouchEnabled();
    static Vector3 acceleration();
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);
    static bool anyKey();
    static bool anyKeyDown();
    static std::string_view inputString();
    static void ResetInputAxes();
};

} // namespace engine
