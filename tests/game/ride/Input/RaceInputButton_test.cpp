/*
 * Sends pointer-down and pointer-up events to one button per control and checks that the matching
 * flag of the input controller follows at once, with no frame in between. A control value without
 * a flag is pressed as well, to show that it is tolerated.
 */
#include "game/ride/Input/RaceInputButton.h"

#include "game/ride/Input/InputController.h"

#include "engine/core/game_object.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/pointer_event_data.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

namespace {

using lanesplit::testing::RideTest;
using Control = RaceInputButton::Control;

using RaceInputButtonTest = RideTest;

TEST_F(RaceInputButtonTest, APointerHoldsTheControlOfItsButton)
{
    InputController* input = InputController::Instance();
    struct Case {
        Control control;
        // A pointer to member lets one loop read a different flag of the same controller for each
        // control.
        bool InputController::*flag;
    };
    const Case cases[] = {
        {Control::LeftBrake, &InputController::leftBrakePressed},
        {Control::RightBrake, &InputController::rightBrakePressed},
        {Control::LeftThrottle, &InputController::leftThrottlePressed},
        {Control::RightThrottle, &InputController::rightThrottlePressed},
        {Control::LeftButton, &InputController::leftButtonPressed},
        {Control::RightButton, &InputController::rightButtonPressed},
        {Control::Attack, &InputController::attackPressed},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = engine::GameObject::Create("Button");
        object->AddComponent<RaceInputButton>()->control = c.control;
        engine::PointerEventData data;
        engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(
            object, data, &engine::IPointerDownHandler::OnPointerDown);
        EXPECT_TRUE(input->*c.flag) << static_cast<int>(c.control);
        engine::ExecuteEvents::Execute<engine::IPointerUpHandler>(
            object, data, &engine::IPointerUpHandler::OnPointerUp);
        EXPECT_FALSE(input->*c.flag) << static_cast<int>(c.control);
    }
    // Unlike the flags above, this one survives the release: both brakes have been let go by now
    // and it still reads true.
    EXPECT_TRUE(input->everBrakePressedInGame);

    // A control outside the list does nothing.
    engine::GameObject* odd = engine::GameObject::Create("Odd");
    // 42 matches none of the listed controls. There is no expectation after the press; the test
    // passes if handling it does not crash.
    odd->AddComponent<RaceInputButton>()->control = static_cast<Control>(42);
    engine::PointerEventData data;
    engine::ExecuteEvents::Execute<engine::IPointerDownHandler>(
        odd, data, &engine::IPointerDownHandler::OnPointerDown);
}

} // namespace
