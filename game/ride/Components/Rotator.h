#pragma once
// Decor spinner: turns its object about its own x, y or z axis at `speed` degrees per second,
// backwards when `isInvert`.

#include "engine/core/behaviour.h"

#include <cstdint>

enum class Asix : int32_t {
    X = 0,
    Y = 1,
    Z = 2,
};

class Rotator : public engine::Behaviour {
public:
    Rotator() = default;
    Rotator(const Rotator&) = default;
    ~Rotator() override = default;

    void Update() override;

    float speed = 100.0f;
    bool isInvert = true;
    // Any value but X, Y and Z leaves the object still.
    Asix asix = Asix::X;
};
