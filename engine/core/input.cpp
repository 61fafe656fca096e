/*
 * Collects device events and turns them into a state that stays steady for a whole frame.
 * Injection calls such as PressKey, BeginTouch and AddText write only pending fields; Poll copies
 * these to the published fields, derives the down and up edges and restarts what accumulates. The
 * query methods read the published side, so an event injected after Poll shows only after the next
 * one. Axes and buttons are one table of named bindings, evaluated on demand from the published
 * keys and controls. The static Input functions forward to the current Runtime's state and fall
 * back to neutral values when there is none.
 */
#include "engine/core/input.h"

#include "engine/core/exception.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Each entry lists its name, negative keys, positive keys and controller controls. No controls are
// bound here, so a game controller moves these axes only after SetAxis binds them anew. Space is
// in both "Jump" and "Submit", so one press triggers both.
std::vector<InputAxis> StandardAxes()
{
    using enum KeyCode;
    return {
        {"Horizontal", {LeftArrow, A}, {RightArrow, D}, {}},
        {"Vertical", {DownArrow, S}, {UpArrow, W}, {}},
        {"Fire1", {}, {LeftControl, Mouse0}, {}},
        {"Fire2", {}, {LeftAlt, Mouse1}, {}},
        {"Jump", {}, {Space}, {}},
        {"Submit", {}, {Return, KeypadEnter, Space}, {}},
        {"Cancel", {}, {Escape}, {}},
    };
}

float Clamp11(float value)
{
    return std::clamp(value, -1.0f, 1.0f);
}

// Null when no Runtime is current; the Input functions below test for this before forwarding.
InputState* CurrentInput()
{
    Runtime* runtime = Runtime::current();
    return runtime ? &runtime->input() : nullptr;
}

} // namespace

// Goes through SetAxis so that the axis table and its two value lists grow together.
InputState::InputState()
{
    for (InputAxis& axis : StandardAxes()) {
        SetAxis(std::move(axis));
    }
}

// axes_, pendingAxisValues_ and axisValues_ are parallel: one index means the same axis in all
// three. Rebinding replaces the entry in place, which keeps its index and therefore its values; a
// new axis must be appended to all three.
void InputState::SetAxis(InputAxis axis)
{
    if (axis.name.empty()) {
        throw ArgumentException("An input axis needs a name");
    }
    for (InputAxis& existing : axes_) {
        if (existing.name == axis.name) {
            existing = std::move(axis);
            return;
        }
    }
    axes_.push_back(std::move(axis));
    pendingAxisValues_.push_back(0.0f);
    axisValues_.push_back(0.0f);
}

void InputState::Poll()
{
    // Both flags are gathered with "or" in the loop, so they must start from false each frame.
    anyKey_ = false;
    anyKeyDown_ = false;
    for (KeyState& key : keys_) {
        key.held = key.pendingHeld;
        // Edges come from the counters, not from comparing held states. A key pressed and released
        // since the last Poll has presses 1, releases 1 and pendingHeld false, so down and up are
        // both true while held is false.
        key.down = key.presses > 0;
        key.up = key.releases > 0;
        key.presses = 0;
        key.releases = 0;
        anyKey_ = anyKey_ || key.held;
        anyKeyDown_ = anyKeyDown_ || key.down;
    }

    mousePosition_ = pendingMousePosition_;
    mouseScrollDelta_ = pendingMouseScroll_;
    // Scroll is a sum of deltas and starts again each frame. The mouse position, acceleration,
    // axis values and controls are levels, so their pending values stay in place.
    pendingMouseScroll_ = Vector2::zero;

    PollTouches();

    acceleration_ = pendingAcceleration_;
    std::copy(pendingAxisValues_.begin(), pendingAxisValues_.end(), axisValues_.begin());
    // Control edges compare two published levels, so the old value must be read before it is
    // overwritten. Going from 0.4 to 0.6 gives a down edge, while exactly 0.5 is not yet pressed.
    // A swing from -0.8 to 0.8 gives no edge, as both count as pressed, and a push that comes and
    // goes between two Polls is not seen.
    for (size_t i = 0; i < controls_.size(); ++i) {
        const bool was = Pressed(controls_[i]);
        const bool now = Pressed(pendingControls_[i]);
        controlDown_[i] = now && !was;
        controlUp_[i] = was && !now;
        controls_[i] = pendingControls_[i];
    }

    // Only the used bytes are copied; what lies beyond textLength_ is left from earlier frames and
    // must not be read.
    std::copy_n(pendingText_.data(), pendingTextLength_, text_.data());
    textLength_ = pendingTextLength_;
    pendingTextLength_ = 0;
}

// Publishes one Touch for each tracked touch and, in the same pass, packs the tracked touches that
// continue to the front of tracked_. kept never runs ahead of i, so no entry is overwritten before
// it has been read.
void InputState::PollTouches()
{
    touchCount_ = 0;
    int kept = 0;
    for (int i = 0; i < trackedCount_; ++i) {
        TrackedTouch& tracked = tracked_[static_cast<size_t>(i)];
        Touch& touch = touches_[static_cast<size_t>(touchCount_++)];
        touch.fingerId = tracked.id;
        touch.position = tracked.position;
        touch.tapCount = 1;
        bool gone = false;
        // The first report is Began even if the touch has already ended. The end stays stored in
        // the entry and is published by the next Poll, so a quick tap takes two frames.
        if (!tracked.reported) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = Vector2::zero;
            tracked.reported = true;
        } else {
            // Worked out before reportedPosition is updated below. The last frame of a touch also
            // carries its final movement.
            touch.deltaPosition = tracked.position - tracked.reportedPosition;
            if (tracked.end) {
                touch.phase = *tracked.end;
                gone = true;
            } else if (tracked.position.x != tracked.reportedPosition.x
                || tracked.position.y != tracked.reportedPosition.y) {
                touch.phase = TouchPhase::Moved;
            } else {
                touch.phase = TouchPhase::Stationary;
            }
        }
        tracked.reportedPosition = tracked.position;
        if (!gone) {
            // The copy comes after reported and reportedPosition are set; otherwise a moved entry
            // would show Began again or repeat its delta.
            tracked_[static_cast<size_t>(kept++)] = tracked;
        }
    }
    trackedCount_ = kept;
}

// Code 0 and codes outside the table give null, which the callers take as "ignore" when injecting
// and as false when reading.
const InputState::KeyState* InputState::FindKey(KeyCode key) const
{
    const auto index = static_cast<int32_t>(key);
    if (index <= 0 || index >= keyCodeCount) {
        return nullptr;
    }
    return &keys_[static_cast<size_t>(index)];
}

// Reuses the const lookup; the cast is valid because this overload is called on a non-const
// object.
InputState::KeyState* InputState::FindKey(KeyCode key)
{
    return const_cast<KeyState*>(static_cast<const InputState*>(this)->FindKey(key));
}

KeyCode InputState::KeyFromName(std::string_view name)
{
    if (const std::optional<KeyCode> key = KeyCodeFromName(name)) {
        return *key;
    }
    throw ArgumentException("Input Key named: " + std::string(name) + " is unknown");
}

// Relies on the mouse codes being consecutive: button 2 is the code of Mouse0 plus 2. It throws
// for a bad index, so injection checks the range before calling it.
KeyCode InputState::MouseKey(int button)
{
    if (button < 0 || button >= mouseButtonCount) {
        throw ArgumentException("Invalid mouse button index " + std::to_string(button));
    }
    return static_cast<KeyCode>(static_cast<int32_t>(KeyCode::Mouse0) + button);
}

// Compares names exactly, one by one. kind only words the error: an unknown "Jmp" asked for as a
// button gives "Input Button Jmp is not setup."
size_t InputState::AxisIndex(std::string_view axis, const char* kind) const
{
    for (size_t i = 0; i < axes_.size(); ++i) {
        if (axes_[i].name == axis) {
            return i;
        }
    }
    throw ArgumentException(std::string("Input ") + kind + " " + std::string(axis) + " is not setup.");
}

// Shared by the three button queries, which pass in the test for a key and for a control index.
// Negative keys count too, so "Horizontal" reads as a held button while LeftArrow is down. As one
// match is enough, pressing a second key of an axis gives a new down edge while the first is still
// held.
template <typename Key, typename Control>
bool InputState::AnyBound(const InputAxis& axis, Key key, Control control) const
{
    for (const std::vector<KeyCode>* keys : {&axis.negative, &axis.positive}) {
        for (KeyCode code : *keys) {
            if (key(code)) {
                return true;
            }
        }
    }
    for (ControllerControl bound : axis.controls) {
        if (control(static_cast<size_t>(bound))) {
            return true;
        }
    }
    return false;
}

void InputState::PressKey(KeyCode key)
{
    KeyState* state = FindKey(key);
    if (state && !state->pendingHeld) {
        state->pendingHeld = true;
        // Stops at the maximum instead of wrapping to 0, which would make Poll miss the edge.
        if (state->presses < UINT16_MAX) {
            ++state->presses;
        }
    }
}

void InputState::ReleaseKey(KeyCode key)
{
    KeyState* state = FindKey(key);
    if (state && state->pendingHeld) {
        state->pendingHeld = false;
        if (state->releases < UINT16_MAX) {
            ++state->releases;
        }
    }
}

void InputState::PressMouseButton(int button)
{
    if (button >= 0 && button < mouseButtonCount) {
        PressKey(MouseKey(button));
    }
}

void InputState::ReleaseMouseButton(int button)
{
    if (button >= 0 && button < mouseButtonCount) {
        ReleaseKey(MouseKey(button));
    }
}

void InputState::SetMousePosition(Vector2 position)
{
    pendingMousePosition_ = position;
}

void InputState::AddMouseScroll(Vector2 delta)
{
    pendingMouseScroll_ = pendingMouseScroll_ + delta;
}

// Skips touches that have ended but still wait to be published. An id lifted and put down again
// between two Polls therefore gets a second entry, and one frame can show the same fingerId twice,
// first ending and then beginning.
InputState::TrackedTouch* InputState::FindDownTouch(int id)
{
    for (int i = 0; i < trackedCount_; ++i) {
        TrackedTouch& tracked = tracked_[static_cast<size_t>(i)];
        if (tracked.id == id && !tracked.end) {
            return &tracked;
        }
    }
    return nullptr;
}

void InputState::BeginTouch(int id, Vector2 position)
{
    if (TrackedTouch* tracked = FindDownTouch(id)) {
        tracked->position = position;
        return;
    }
    // Ended touches hold their slot until Poll has published the end, so they count towards this
    // limit.
    if (trackedCount_ == maxTouchCount) {
        return;
    }
    // Here only touches still down block a new one; an ended touch waiting for its last report
    // does not.
    if (!multiTouchEnabled_) {
        for (int i = 0; i < trackedCount_; ++i) {
            if (!tracked_[static_cast<size_t>(i)].end) {
                return;
            }
        }
    }
    TrackedTouch& tracked = tracked_[static_cast<size_t>(trackedCount_++)];
    tracked.id = id;
    tracked.position = position;
    tracked.reportedPosition = position;
    // The slot may hold data of an earlier touch, so reported and end must be reset, or the new
    // touch would skip Began or end at once.
    tracked.reported = false;
    tracked.end.reset();
}

void InputState::MoveTouch(int id, Vector2 position)
{
    if (TrackedTouch* tracked = FindDownTouch(id)) {
        tracked->position = position;
    }
}

// Only marks the end. The entry stays tracked until PollTouches has reported it, and later moves
// of this id no longer find it.
void InputState::FinishTouch(int id, TouchPhase phase)
{
    if (TrackedTouch* tracked = FindDownTouch(id)) {
        tracked->end = phase;
    }
}

void InputState::EndTouch(int id)
{
    FinishTouch(id, TouchPhase::Ended);
}

void InputState::CancelTouch(int id)
{
    FinishTouch(id, TouchPhase::Canceled);
}

void InputState::SetAcceleration(Vector3 acceleration)
{
    pendingAcceleration_ = Vector3(Clamp11(acceleration.x), Clamp11(acceleration.y), Clamp11(acceleration.z));
}

// The value is stored unclamped; AxisValue clamps when reading, so a stored 3 reads as 1.
void InputState::SetAxisValue(std::string_view axis, float value)
{
    pendingAxisValues_[AxisIndex(axis, "Axis")] = value;
}

void InputState::SetControlValue(ControllerControl control, float value)
{
    const auto index = static_cast<size_t>(control);
    if (index < pendingControls_.size()) {
        pendingControls_[index] = Clamp11(value);
    }
}

void InputState::AddText(std::string_view text)
{
    // Takes what still fits. With 254 bytes pending and a text of one 1-byte and one 3-byte
    // character, count starts at 2; text[2] is a continuation byte, so count drops to 1 and only
    // the first character is kept.
    size_t count = std::min(text.size(), static_cast<size_t>(maxTextLength - pendingTextLength_));
    if (count < text.size()) {
        // Do not keep the first bytes of a character cut at the end.
        while (count > 0 && (static_cast<unsigned char>(text[count]) & 0xC0) == 0x80) {
            --count;
        }
    }
    std::copy_n(text.data(), count, pendingText_.data() + pendingTextLength_);
    pendingTextLength_ += static_cast<int>(count);
}

void InputState::ReleaseAll()
{
    // Goes through ReleaseKey so that only keys actually held get an up edge. Mouse buttons are
    // covered because they are key codes; code 0 is not a valid key.
    for (int32_t code = 1; code < keyCodeCount; ++code) {
        ReleaseKey(static_cast<KeyCode>(code));
    }
    for (int i = 0; i < trackedCount_; ++i) {
        TrackedTouch& tracked = tracked_[static_cast<size_t>(i)];
        // A touch that has already ended keeps its own end phase. One not yet reported still shows
        // Began first, then Canceled.
        if (!tracked.end) {
            tracked.end = TouchPhase::Canceled;
        }
    }
    std::fill(pendingAxisValues_.begin(), pendingAxisValues_.end(), 0.0f);
    // Only the pending side is cleared, so the next Poll sees pressed controls fall to 0 and gives
    // them up edges.
    pendingControls_.fill(0.0f);
}

bool InputState::GetKey(KeyCode key) const
{
    const KeyState* state = FindKey(key);
    return state && state->held;
}

bool InputState::GetKeyDown(KeyCode key) const
{
    const KeyState* state = FindKey(key);
    return state && state->down;
}

bool InputState::GetKeyUp(KeyCode key) const
{
    const KeyState* state = FindKey(key);
    return state && state->up;
}

bool InputState::GetKey(std::string_view name) const
{
    return GetKey(KeyFromName(name));
}

bool InputState::GetKeyDown(std::string_view name) const
{
    return GetKeyDown(KeyFromName(name));
}

bool InputState::GetKeyUp(std::string_view name) const
{
    return GetKeyUp(KeyFromName(name));
}

// Mouse buttons have no state of their own; they are read from the key table.
bool InputState::GetMouseButton(int button) const
{
    return GetKey(MouseKey(button));
}

bool InputState::GetMouseButtonDown(int button) const
{
    return GetKeyDown(MouseKey(button));
}

bool InputState::GetMouseButtonUp(int button) const
{
    return GetKeyUp(MouseKey(button));
}

Vector3 InputState::mousePosition() const
{
    return Vector3(mousePosition_.x, mousePosition_.y, 0.0f);
}

Touch InputState::GetTouch(int index) const
{
    // Checked against touchCount_, not the array size, because later slots can hold touches of
    // earlier frames.
    if (index < 0 || index >= touchCount_) {
        throw ArgumentException(
            "Index out of bounds: touch " + std::to_string(index) + " of " + std::to_string(touchCount_));
    }
    return touches_[static_cast<size_t>(index)];
}

// Combines keys, the injected value and bound controls. Each side adds at most one step, hence the
// breaks: LeftArrow, A and D held together give -1 + 1 = 0, not -1.
float InputState::AxisValue(std::string_view axis) const
{
    const size_t index = AxisIndex(axis, "Axis");
    const InputAxis& binding = axes_[index];
    float fromKeys = 0.0f;
    for (KeyCode key : binding.negative) {
        if (GetKey(key)) {
            fromKeys -= 1.0f;
            break;
        }
    }
    for (KeyCode key : binding.positive) {
        if (GetKey(key)) {
            fromKeys += 1.0f;
            break;
        }
    }
    float analog = axisValues_[index];
    for (ControllerControl control : binding.controls) {
        const float value = controls_[static_cast<size_t>(control)];
        // A strict comparison, so on equal magnitude the value found earlier stays.
        if (std::abs(value) > std::abs(analog)) {
            analog = value;
        }
    }
    // Keys win a tie: D held with a stick at -1 gives 1. When opposite keys cancel to 0, a stick
    // at 0.2 gives 0.2.
    return Clamp11(std::abs(analog) > std::abs(fromKeys) ? analog : fromKeys);
}

float InputState::GetAxis(std::string_view axis) const
{
    return AxisValue(axis);
}

float InputState::GetAxisRaw(std::string_view axis) const
{
    return AxisValue(axis);
}

// Looks at keys and bound controls only; a value injected with SetAxisValue moves the axis but
// does not press the button.
bool InputState::GetButton(std::string_view button) const
{
    return AnyBound(
        axes_[AxisIndex(button, "Button")], [this](KeyCode key) { return GetKey(key); },
        [this](size_t control) { return Pressed(controls_[control]); });
}

bool InputState::GetButtonDown(std::string_view button) const
{
    return AnyBound(
        axes_[AxisIndex(button, "Button")], [this](KeyCode key) { return GetKeyDown(key); },
        [this](size_t control) { return controlDown_[control]; });
}

bool InputState::GetButtonUp(std::string_view button) const
{
    return AnyBound(
        axes_[AxisIndex(button, "Button")], [this](KeyCode key) { return GetKeyUp(key); },
        [this](size_t control) { return controlUp_[control]; });
}

// Clears the pending and published sides together. If controls_ kept its values, the next Poll
// would see them drop and report up edges. With pendingHeld cleared, a later release of a key
// still down is ignored. Touches, mouse position, acceleration and text are left as they are.
void InputState::ResetInputAxes()
{
    keys_.fill(KeyState{});
    anyKey_ = false;
    anyKeyDown_ = false;
    std::fill(pendingAxisValues_.begin(), pendingAxisValues_.end(), 0.0f);
    std::fill(axisValues_.begin(), axisValues_.end(), 0.0f);
    pendingControls_.fill(0.0f);
    controls_.fill(0.0f);
    controlDown_.fill(false);
    controlUp_.fill(false);
    pendingMouseScroll_ = Vector2::zero;
    mouseScrollDelta_ = Vector2::zero;
}

bool Input::GetKey(KeyCode key)
{
    const InputState* input = CurrentInput();
    return input && input->GetKey(key);
}

// The name is looked up only when there is a Runtime; without one, even an unknown name returns
// false instead of throwing.
bool Input::GetKey(std::string_view name)
{
    const InputState* input = CurrentInput();
    return input && input->GetKey(name);
}

bool Input::GetKeyDown(KeyCode key)
{
    const InputState* input = CurrentInput();
    return input && input->GetKeyDown(key);
}

bool Input::GetKeyDown(std::string_view name)
{
    const InputState* input = CurrentInput();
    return input && input->GetKeyDown(name);
}

bool Input::GetKeyUp(KeyCode key)
{
    const InputState* input = CurrentInput();
    return input && input->GetKeyUp(key);
}

bool Input::GetKeyUp(std::string_view name)
{
    const InputState* input = CurrentInput();
    return input && input->GetKeyUp(name);
}

bool Input::GetMouseButton(int button)
{
    const InputState* input = CurrentInput();
    return input && input->GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button)
{
    const InputState* input = CurrentInput();
    return input && input->GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button)
{
    const InputState* input = CurrentInput();
    return input && input->GetMouseButtonUp(button);
}

Vector3 Input::mousePosition()
{
    const InputState* input = CurrentInput();
    return input ? input->mousePosition() : Vector3::zero;
}

Vector2 Input::mouseScrollDelta()
{
    const InputState* input = CurrentInput();
    return input ? input->mouseScrollDelta() : Vector2::zero;
}

int Input::touchCount()
{
    const InputState* input = CurrentInput();
    return input ? input->touchCount() : 0;
}

// Without a Runtime any index gives a default Touch, whereas with one a bad index throws.
Touch Input::GetTouch(int index)
{
    const InputState* input = CurrentInput();
    return input ? input->GetTouch(index) : Touch{};
}

// The span points into the InputState's own array, so the next Poll rewrites what it shows; copy
// touches that must outlast the frame.
std::span<const Touch> Input::touches()
{
    const InputState* input = CurrentInput();
    return input ? input->touches() : std::span<const Touch>{};
}

bool Input::touchSupported()
{
    const InputState* input = CurrentInput();
    return input && input->touchSupported();
}

bool Input::multiTouchEnabled()
{
    const InputState* input = CurrentInput();
    return input && input->multiTouchEnabled();
}

Vector3 Input::acceleration()
{
    const InputState* input = CurrentInput();
    return input ? input->acceleration() : Vector3::zero;
}

float Input::GetAxis(std::string_view axis)
{
    const InputState* input = CurrentInput();
    return input ? input->GetAxis(axis) : 0.0f;
}

float Input::GetAxisRaw(std::string_view axis)
{
    const InputState* input = CurrentInput();
    return input ? input->GetAxisRaw(axis) : 0.0f;
}

bool Input::GetButton(std::string_view button)
{
    const InputState* input = CurrentInput();
    return input && input->GetButton(button);
}

bool Input::GetButtonDown(std::string_view button)
{
    const InputState* input = CurrentInput();
    return input && input->GetButtonDown(button);
}

bool Input::GetButtonUp(std::string_view button)
{
    const InputState* input = CurrentInput();
    return input && input->GetButtonUp(button);
}

bool Input::anyKey()
{
    const InputState* input = CurrentInput();
    return input && input->anyKey();
}

bool Input::anyKeyDown()
{
    const InputState* input = CurrentInput();
    return input && input->anyKeyDown();
}

std::string_view Input::inputString()
{
    const InputState* input = CurrentInput();
    return input ? input->inputString() : std::string_view{};
}

void Input::ResetInputAxes()
{
    if (InputState* input = CurrentInput()) {
        input->ResetInputAxes();
    }
}

} // namespace engine
