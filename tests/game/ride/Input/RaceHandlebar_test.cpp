/*
 * Drives a handlebar through the engine's pointer events and reads back what reaches the input
 * controller. The pressed flag is checked straight after an event, while the tilt is read only
 * after a frame has run.
 */
#include "game/ride/Input/RaceHandlebar.h"

#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Input/InputController.h"

#include "engine/core/game_object.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/pointer_event_data.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

namespace {

using engine::ExecuteEvents;
using lanesplit::testing::RideTest;

using RaceHandlebarTest = RideTest;

TEST_F(RaceHandlebarTest, DraggingSidewaysSteersUpToFullLockAndLettingGoStraightens)
{
    ControllerStates::steeringType = SteeringType::Handlebar;
    InputController* input = InputController::Instance();
    // Damping this high lets the tilt reach its target within one frame, so no case inherits the
    // lean of the one before.
    input->tiltDamping = 1000.0f;
    engine::GameObject* object = engine::GameObject::Create("Handlebar");
    auto* handlebar = object->AddComponent<RaceHandlebar>();
    handlebar->dragRange = 100.0f;

    engine::PointerEventData data;
    data.pressPosition = data.position = {300.0f, 100.0f};
    ExecuteEvents::Execute<engine::IPointerDownHandler>(
        object, data, &engine::IPointerDownHandler::OnPointerDown);
    EXPECT_TRUE(input->isHandlebarPressed);
    struct Case {
        float x, tilt;
    };
    // The tilt is the offset from the press point divided by dragRange, clamped to full lock: 180
    // gives (180 - 300) / 100 = -1.2, held at -1. The move in y has no effect.
    for (const Case c : {Case{350.0f, 0.5f}, Case{180.0f, -1.0f}, Case{260.0f, -0.4f}, Case{900.0f, 1.0f}}) {
        data.position = {c.x, 140.0f};
        ExecuteEvents::Execute<engine::IDragHandler>(object, data, &engine::IDragHandler::OnDrag);
        Frame();
        EXPECT_NEAR(input->tilt, c.tilt, 1e-5f) << c.x;
    }
    ExecuteEvents::Execute<engine::IPointerUpHandler>(object, data, &engine::IPointerUpHandler::OnPointerUp);
    Frame();
    EXPECT_FALSE(input->isHandlebarPressed);
    EXPECT_FLOAT_EQ(input->tilt, 0.0f);

    // Hidden while held, it lets go.
    ExecuteEvents::Execute<engine::IPointerDownHandler>(
        object, data, &engine::IPointerDownHandler::OnPointerDown);
    EXPECT_TRUE(input->isHandlebarPressed);
    // No pointer-up and no frame follow, so hiding the object must itself release the bar.
    object->SetActive(false);
    EXPECT_FALSE(input->isHandlebarPressed);
    EXPECT_FLOAT_EQ(input->handlebarTilt, 0.0f);
}

} // namespace
