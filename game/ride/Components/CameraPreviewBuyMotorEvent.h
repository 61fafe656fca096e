#pragma once
// On the menu's bike-preview camera rig: the end of the preview of a bike being bought. The rig's
// animation calls DeActiveEvent when it ends.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"

class CameraPreviewBuyMotorEvent : public engine::Behaviour {
public:
    CameraPreviewBuyMotorEvent() = default;
    CameraPreviewBuyMotorEvent(const CameraPreviewBuyMotorEvent&) = default;
    ~CameraPreviewBuyMotorEvent() override = default;

    // Runs the completion action when set, brings the menu's main screen back (its first child
    // shown, its return animation played) and hides the rig.
    void DeActiveEvent();

    engine::Action<> OnPreviewBuyMotorComplete;
};
