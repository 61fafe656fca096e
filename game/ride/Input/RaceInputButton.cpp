/*
 * Pointer presses and releases are forwarded to InputController through a table of member function
 * pointers, indexed by the button's control value. A new control therefore needs a table row in
 * the same position as its enum value.
 */
#include "game/ride/Input/RaceInputButton.h"

#include "game/ride/Input/InputController.h"

#include <iterator>

namespace {

using Handler = void (InputController::*)();

// Press and release sit side by side so that a control cannot set one flag and clear another's by
// a mismatched lookup.
struct Handlers {
    Handler press, release;
};

// By control, in the order of RaceInputButton::Control.
constexpr Handlers kHandlers[] = {
    {&InputController::OnLeftBrakePressed, &InputController::OnLeftBrakeReleased},
    {&InputController::OnRightBrakePressed, &InputController::OnRightBrakeReleased},
    {&InputController::OnLeftThrottlePressed, &InputController::OnLeftThrottleReleased},
    {&InputController::OnRightThrottlePressed, &InputController::OnRightThrottleReleased},
    {&InputController::OnLeftButtonPressed, &InputController::OnLeftButtonReleased},
    {&InputController::OnRightButtonPressed, &InputController::OnRightButtonReleased},
    {&InputController::OnAttackPressed, &InputController::OnAttackReleased},
};

// A negative control value becomes a huge size_t, so this single comparison rejects both ends, and
// the callers then do nothing.
const Handlers* For(RaceInputButton::Control control)
{
    const auto index = static_cast<size_t>(control);
    return index < std::size(kHandlers) ? &kHandlers[index] : nullptr;
}

} // namespace

void RaceInputButton::OnPointerDown(engine::PointerEventData& /*eventData*/)
{
    if (const Handlers* handlers = For(control)) {
        (InputController::Instance()->*handlers->press)();
    }
}

void RaceInputButton::OnPointerUp(engine::PointerEventData& /*eventData*/)
{
    if (const Handlers* handlers = For(control)) {
        (InputController::Instance()->*handlers->release)();
    }
}
