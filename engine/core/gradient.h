#pragma once
// Colour gradients over [0, 1]: colour and alpha keyed separately.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct GradientColorKey {
    Color color; // alpha is ignored: the alpha keys give it
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode : std::int32_t {
    Blend = 0, // linear between the surrounding keys
    Fixed = 1, // the value of the next key at or after t
};

class Gradient {
public:
    static constexpr std::size_t kMaxKeys = 8;

    // Opaque white: white at 0 and 1, alpha 1 at 0 and 1.
    Gradient();

    // Keeps the first kMaxKeys of each list as given, then sorts them by time (ties keep their
    // order). An empty list evaluates as white / opaque.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

    // t is clamped to [0, 1]; before the first key gives the first key's value, after the last the
    // last's. Does not allocate.
    Color Evaluate(float t) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

} // namespace engine
