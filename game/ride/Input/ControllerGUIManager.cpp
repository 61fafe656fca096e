/*
 * Shows the touch controls that fit the player's steering and throttle settings.
 * AdjustControllerGUI reads ControllerStates, reduces it to a few flags and passes each group to
 * Show, whether on or off, so nothing of an earlier layout remains. It has to run again for a
 * changed setting to take effect.
 */
#include "game/ride/Input/ControllerGUIManager.h"

#include "game/ride/Data/ControllerStates.h"

#include "engine/core/game_object.h"

void ControllerGUIManager::AdjustControllerGUI()
{
    const SteeringType steering = ControllerStates::steeringType;
    const bool inverted = ControllerStates::invertControls;
    const bool buttons = steering == SteeringType::Buttons;
    const bool handlebar = steering == SteeringType::Handlebar;
    const bool gamepad = steering == SteeringType::Gamepad;
    const bool manual = ControllerStates::throttleType == ThrottleType::Manual;
    // One steer arrow at each side and a bottom brake.
    const bool b = buttons && !manual;
    // Tilt steering with brake and throttle on opposite sides.
    const bool t = steering == SteeringType::Tilt && ControllerStates::detachBrakes;
    // Tilt with detached brakes uses both sides. Other layouts use one side, chosen by the
    // inversion, and gamepad or the bottom-brake layout neither.
    const bool left = !b && !gamepad && (inverted || t);
    const bool right = !b && !gamepad && (!inverted || t);

    Show(goTiltList, !b && steering == SteeringType::Tilt);
    Show(goLeftHandleList, !b && handlebar && !inverted);
    Show(goLeftArrowLeftList, b || (buttons && !inverted));
    Show(goLeftArrowRightList, !b && buttons && !inverted);
    Show(goLeftThrottleBrakeList, left);
    // With manual throttle and detached brakes, the big brake is on the left and the big throttle
    // on the right; inverting swaps them.
    Show(goLeftBigBrakeList, left && (!manual || (t && !inverted)));
    Show(goLeftBigThrottleList, left && manual && t && inverted);
    Show(goLeftBrakeList, left && manual && !t);
    Show(goLeftThrottleList, left && manual && !t);
    Show(goRightHandleList, !b && handlebar && inverted);
    Show(goRightArrowLeftList, !b && buttons && inverted);
    Show(goRightArrowRightList, b || (buttons && inverted));
    Show(goRightThrottleBrakeList, right);
    Show(goRightBigBrakeList, right && (!manual || (t && inverted)));
    Show(goRightBigThrottleList, right && manual && t && !inverted);
    Show(goRightBrakeList, right && manual && !t);
    Show(goRightThrottleList, right && manual && !t);
    Show(goBottomBrakeList, b);
}

void ControllerGUIManager::Show(const Group& group, bool shown)
{
    for (const auto& object : group) {
        // Empty entries in a group are skipped.
        if (object) {
            object->SetActive(shown);
        }
    }
}
