#pragma once
// Decor spinner: turns its object about the world up axis by `speed` degrees every frame (per
// frame, not per second).

#include "engine/core/behaviour.h"

class Rotate : public engine::Behaviour {
public:
    Rotate() = default;
    Rotate(const Rotate&) = default;
    ~Rotate() override = default;

    void Update() override;

    float speed = 2.0f;
};
