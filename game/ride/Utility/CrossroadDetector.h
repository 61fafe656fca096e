#pragma once
// A trigger zone over a crossroad: any collider entering it sets GameStateManager::isInCrossroad,
// any collider leaving it clears the flag. The bike reads it at the road borders.

#include "engine/core/behaviour.h"

class CrossroadDetector : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
