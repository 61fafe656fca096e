/*
 * Pointer events become a steering value in the shared InputController. Press and drag both go
 * through Steer, while release and disabling share one path that resets the values.
 */
#include "game/ride/Input/RaceHandlebar.h"

#include "game/ride/Input/InputController.h"

#include "engine/core/mathf.h"
#include "engine/ui/pointer_event_data.h"

void RaceHandlebar::Steer(const engine::PointerEventData& eventData)
{
    // A zero or negative range would divide by zero or reverse the steering. With 150, a drag of
    // 75 pixels to the right gives 0.5.
    const float range = dragRange > 0.0f ? dragRange : 1.0f;
    InputController::Instance()->handlebarTilt
        = engine::Mathf::Clamp((eventData.position.x - eventData.pressPosition.x) / range, -1.0f, 1.0f);
}

void RaceHandlebar::OnPointerDown(engine::PointerEventData& eventData)
{
    held_ = true;
    InputController::Instance()->isHandlebarPressed = true;
    Steer(eventData);
}

void RaceHandlebar::OnDrag(engine::PointerEventData& eventData)
{
    if (held_) {
        Steer(eventData);
    }
}

void RaceHandlebar::OnPointerUp(engine::PointerEventData& /*eventData*/)
{
    OnDisable();
}

void RaceHandlebar::OnDisable()
{
    // Without this check, disabling an unheld handlebar would also reset the shared values.
    if (!held_) {
        return;
    }
    held_ = false;
    InputController* input = InputController::Instance();
    input->isHandlebarPressed = false;
    input->handlebarTilt = 0.0f;
}
