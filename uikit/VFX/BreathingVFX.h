#pragma once
// A breathing scale: the local scale on one axis swings 1 ± mul with the sine of a clock that runs
// `time` radians per second of scaled time, from a random phase; the other two axes stay at 1.

#include "engine/core/behaviour.h"
#include "engine/core/enum_names.h"

#include <cstdint>

class BreathingVFX : public engine::Behaviour {
public:
    enum class Asix : int32_t {
        X = 0,
        Y = 1,
        Z = 2,
    };

    BreathingVFX() = default;
    BreathingVFX(const BreathingVFX&) = default;
    ~BreathingVFX() override;

    // Picks the random phase.
    void Start() override;
    void Update() override;

    Asix asix = Asix::X;
    float time = 5.0f;
    float mul = 0.1f;
    float clock = 0.0f;
};

LANESPLIT_ENUM_NAMES(BreathingVFX::Asix, X, Y, Z)
