#pragma once
// An on-screen control of the in-race screen held by the pointer: a press on it calls the race
// input's press handler of its control, the release the matching release handler. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/ui/execute_events.h"

#include <cstdint>

class RaceInputButton : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    enum class Control : int32_t {
        LeftBrake = 0,
        RightBrake = 1,
        LeftThrottle = 2,
        RightThrottle = 3,
        LeftButton = 4,
        RightButton = 5,
        Attack = 6,
    };

    RaceInputButton() = default;
    RaceInputButton(const RaceInputButton&) = default;
    ~RaceInputButton() override = default;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    Control control = Control::RightBrake;
};
