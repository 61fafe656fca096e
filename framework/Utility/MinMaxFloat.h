#pragma once
// Ranges of two ends, `min` and `max`, with no order enforced between them: the pitch range of a
// sound request, the ranges of the UI particles. Their random values come from the engine's global
// generator.

#include "engine/io/json_record.h"

#include <cstdint>

namespace Zarvo {

struct MinMaxFloat {
    float min = 0.0f;
    float max = 0.0f;

    MinMaxFloat() = default;
    MinMaxFloat(float min_, float max_);
    // With `randomize`, `min` and then `max` are each replaced by a draw from [min_, max_], so the
    // new `min` may exceed the new `max`.
    MinMaxFloat(float min_, float max_, bool randomize);

    // A draw from [min, max], both ends included.
    float RandomValue() const;
    float TimeAverage() const { return (min + max) * 0.5f; }
    // `min` below it, `max` above it, else the value.
    float Clamp(float value) const;

    LANESPLIT_RECORD(MinMaxFloat, min, max)
};

struct MinMaxInt {
    int32_t min = 0;
    int32_t max = 0;

    MinMaxInt() = default;
    MinMaxInt(int32_t min_, int32_t max_);

    // A draw from [min, max): the maximum is never drawn.
    int32_t RandomValue() const;
    float Clamp(int32_t value) const;

    LANESPLIT_RECORD(MinMaxInt, min, max)
};

} // namespace Zarvo
