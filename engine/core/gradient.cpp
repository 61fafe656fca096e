/*
 * Evaluates a gradient whose colour and alpha sit in two separate key lists. SetKeys trims and
 * sorts both lists up front, so Evaluate can binary-search them as they stand. Sample does that
 * search for either list, and Evaluate joins the two results into one Color.
 */
#include "engine/core/gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

template <typename Key>
void Prepare(std::vector<Key>& keys)
{
    // The cut comes before the sort, so it goes by the caller's order: a ninth key at time 0 is
    // dropped although it would have sorted first.
    if (keys.size() > Gradient::kMaxKeys) {
        keys.resize(Gradient::kMaxKeys);
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
}

// Finds the keys around t and hands them to blend(from, to, fraction); outside the keys, and in
// Fixed mode, hands the single key that applies to pick(key).
template <typename Key, typename Blend, typename Pick>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Blend blend, Pick pick)
{
    // Finds the first key with time >= t. With keys at 0, 0.5 and 1, t = 0.75 gives next = 1,
    // previous = 0.5 and fraction 0.5; t = 0.5 stops on the middle key itself with fraction 1.
    const auto next = std::lower_bound(
        keys.begin(), keys.end(), t, [](const Key& k, float value) { return k.time < value; });
    // An empty list would also land here and front() would be invalid, so callers check for
    // emptiness first.
    if (next == keys.begin()) {
        return pick(keys.front());
    }
    if (next == keys.end()) {
        return pick(keys.back());
    }
    if (mode == GradientMode::Fixed) {
        return pick(*next);
    }
    const Key& previous = *(next - 1);
    // previous.time < t <= next->time, so the span is positive.
    const float fraction = (t - previous.time) / (next->time - previous.time);
    return blend(previous, *next, fraction);
}

} // namespace

Gradient::Gradient()
    : colorKeys_{{Color::white, 0.0f}, {Color::white, 1.0f}}
    , alphaKeys_{{1.0f, 0.0f}, {1.0f, 1.0f}}
{
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
{
    Prepare(colorKeys);
    Prepare(alphaKeys);
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const
{
    t = t > 0.0f ? std::min(t, 1.0f) : 0.0f; // NaN goes to 0 too
    Color result = Color::white;
    if (!colorKeys_.empty()) {
        result = Sample(
            colorKeys_, t, mode_,
            [](const GradientColorKey& x, const GradientColorKey& y, float f) {
                return Color::LerpUnclamped(x.color, y.color, f);
            },
            [](const GradientColorKey& k) { return k.color; });
    }
    // Replaces the alpha blended from the colour keys, even when there are no alpha keys.
    result.a = 1.0f;
    if (!alphaKeys_.empty()) {
        result.a = Sample(
            alphaKeys_, t, mode_,
            [](const GradientAlphaKey& x, const GradientAlphaKey& y, float f) {
                return std::lerp(x.alpha, y.alpha, f);
            },
            [](const GradientAlphaKey& k) { return k.alpha; });
    }
    return result;
}

} // namespace engine
