#pragma once
// On a pooled effect: each time its object is enabled, asks the framework's pool to take the
// object back after `lifeTime` seconds of game time.

#include "engine/core/behaviour.h"

class VFXHandler : public engine::Behaviour {
public:
    VFXHandler() = default;
    VFXHandler(const VFXHandler&) = default;
    ~VFXHandler() override = default;

    void OnEnable() override;

    float lifeTime = 1.0f;
};
