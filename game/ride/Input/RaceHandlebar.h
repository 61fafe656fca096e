#pragma once
// The on-screen handlebar of Handlebar steering: while the pointer holds it, the sideways distance
// from where it was pressed steers, full lock at `dragRange` pixels either way; letting go
// straightens it. It writes the race input's handlebar values. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/ui/execute_events.h"

class RaceHandlebar : public engine::Behaviour,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
public:
    RaceHandlebar() = default;
    RaceHandlebar(const RaceHandlebar&) = default;
    ~RaceHandlebar() override = default;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // Hidden while held: the handlebar is let go.
    void OnDisable() override;

    // Pixels of sideways drag for full lock.
    float dragRange = 150.0f;

private:
    void Steer(const engine::PointerEventData& eventData);
    bool held_ = false;
};
