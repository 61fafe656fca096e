/*
 * Draws from a range and clamps to it using the two ends exactly as stored, so swapped ends are
 * neither reordered nor rejected.
 */
#include "framework/Utility/MinMaxFloat.h"

#include "engine/core/random.h"

namespace Zarvo {

MinMaxFloat::MinMaxFloat(float min_, float max_)
    : min(min_)
    , max(max_)
{
}

MinMaxFloat::MinMaxFloat(float min_, float max_, bool randomize)
    : MinMaxFloat(min_, max_)
{
    if (randomize) {
        // Both draws take the parameters, because the member min is already overwritten when max
        // is drawn.
        min = engine::Random::Range(min_, max_);
        max = engine::Random::Range(min_, max_);
    }
}

float MinMaxFloat::RandomValue() const
{
    return engine::Random::Range(min, max);
}

// The lower end is tested first: with min 5 and max 2, a value of 3 gives 5 and a value of 6 gives
// 2.
float MinMaxFloat::Clamp(float value) const
{
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

MinMaxInt::MinMaxInt(int32_t min_, int32_t max_)
    : min(min_)
    , max(max_)
{
}

int32_t MinMaxInt::RandomValue() const
{
    return engine::Random::Range(min, max);
}

float MinMaxInt::Clamp(int32_t value) const
{
    if (value < min) {
        return static_cast<float>(min);
    }
    return static_cast<float>(value > max ? max : value);
}

} // namespace Zarvo
