#pragma once
// The time trial's pickup: a trigger on the road that adds seconds to the clock the first time the
// player's bike enters it after it was placed.

#include "engine/core/behaviour.h"

class BoosterItem : public engine::Behaviour {
public:
    BoosterItem() = default;
    BoosterItem(const BoosterItem&) = default;
    ~BoosterItem() override = default;

    void OnTriggerEnter(engine::Collider* other) override;

    // Armed again for a new placement.
    void ResetBooster() { _isInteractWithPlayer = false; }
    bool isInteractWithPlayer() const { return _isInteractWithPlayer; }

    // Seconds added.
    float _boostTime = 5.0f;

private:
    bool _isInteractWithPlayer = false;
};
