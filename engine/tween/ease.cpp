/*
 * Computes each easing curve in closed form, chosen by one switch in Evaluate. The parameter t is
 * a copy, so a case is free to shift or rescale it: several Out cases move it to -1..0 so that the
 * curve settles at zero, and several InOut cases split at 0.5 and stretch each half. Progress is
 * not clamped here. Bounce and elastic curves share the helpers above the switch.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of equal steepness. Since 2.75 squared is 7.5625, the first reaches 1 at t =
// 1/2.75; each later one is centred on its own low point and lifted so that it meets its
// neighbours at 1. For t = 0.5 the second applies: t becomes about -0.045 and the result is
// 0.015625 + 0.75 = 0.765625.
float OutBounce(float t)
{
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The same curve turned by half a turn: at 0.5 it gives 1 - 0.765625 = 0.234375.
float InBounce(float t)
{
    return 1.0f - OutBounce(1.0f - t);
}

// Amplitude and phase of an elastic ease for a period p.
void ElasticShape(float amplitude, float p, float& a, float& s)
{
    // An amplitude between 0 and 1 would put 1/a above 1, where asin gives NaN.
    if (amplitude < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        a = amplitude;
        // This phase makes a * sin(s * 2 pi / p) equal 1, so the wave lands on the end value
        // whatever the amplitude. For a = 1 it is p / 4, as in the branch above.
        s = p / kTwoPi * std::asin(1.0f / a);
    }
}

} // namespace

float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period)
{
    const float s = overshootOrAmplitude;
    switch (ease) {
    case Ease::InSine:
        return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine:
        return std::sin(t * kHalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        if (t < 0.5f) {
            return 2.0f * t * t;
        }
        // The second half runs over 0..1 again: 0.75 becomes 0.5 and gives 0.875.
        t = 2.0f * t - 1.0f;
        return -0.5f * (t * (t - 2.0f) - 1.0f);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        t -= 1.0f;
        return t * t * t + 1.0f;
    case Ease::InOutCubic:
        if (t < 0.5f) {
            // The factor brings the first half to 0.5 at the middle: 4 * 0.125. The quartic and
            // quintic cases use 8 and 16 for the same reason.
            return 4.0f * t * t * t;
        }
        // The second half runs over -1..0: 0.75 becomes -0.5 and gives 0.5 * (2 - 0.125) = 0.9375.
        t = 2.0f * t - 2.0f;
        return 0.5f * (t * t * t + 2.0f);
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        t -= 1.0f;
        return -(t * t * t * t - 1.0f);
    case Ease::InOutQuart:
        if (t < 0.5f) {
            return 8.0f * t * t * t * t;
        }
        t = 2.0f * t - 2.0f;
        return -0.5f * (t * t * t * t - 2.0f);
    case Ease::InQuint:
        return t * t * t * t * t;
    case Ease::OutQuint:
        t -= 1.0f;
        return t * t * t * t * t + 1.0f;
    case Ease::InOutQuint:
        if (t < 0.5f) {
            return 16.0f * t * t * t * t * t;
        }
        t = 2.0f * t - 2.0f;
        return 0.5f * (t * t * t * t * t + 2.0f);
    case Ease::InExpo:
        // The power alone would give 2^-10, about 0.001, at the start instead of 0.
        return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        if (t < 0.5f) {
            return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
        }
        return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
    case Ease::InCirc:
        // A t beyond 1 makes the root's argument negative and the result NaN.
        return -(std::sqrt(1.0f - t * t) - 1.0f);
    case Ease::OutCirc:
        t -= 1.0f;
        return std::sqrt(1.0f - t * t);
    case Ease::InOutCirc:
        if (t < 0.5f) {
            return -0.5f * (std::sqrt(1.0f - 4.0f * t * t) - 1.0f);
        }
        t = 2.0f * t - 2.0f;
        return 0.5f * (std::sqrt(1.0f - t * t) + 1.0f);
    case Ease::InElastic: {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        const float p = period == 0.0f ? 0.3f : period;
        float a = 0.0f;
        float phase = 0.0f;
        ElasticShape(overshootOrAmplitude, p, a, phase);
        t -= 1.0f;
        return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - phase) * kTwoPi / p));
    }
    case Ease::OutElastic: {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        const float p = period == 0.0f ? 0.3f : period;
        float a = 0.0f;
        float phase = 0.0f;
        ElasticShape(overshootOrAmplitude, p, a, phase);
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t - phase) * kTwoPi / p) + 1.0f;
    }
    case Ease::InOutElastic: {
        if (t == 0.0f || t == 1.0f) {
            return t;
        }
        const float p = period == 0.0f ? 0.3f * 1.5f : period;
        float a = 0.0f;
        float phase = 0.0f;
        ElasticShape(overshootOrAmplitude, p, a, phase);
        // Now -1..1. At 0 the wave term is -1 before halving, so both branches meet at 0.5.
        t = 2.0f * t - 1.0f;
        if (t < 0.0f) {
            return -0.5f * (a * std::pow(2.0f, 10.0f * t) * std::sin((t - phase) * kTwoPi / p));
        }
        return a * std::pow(2.0f, -10.0f * t) * std::sin((t - phase) * kTwoPi / p) * 0.5f + 1.0f;
    }
    case Ease::InBack:
        // With the default overshoot the value stays below 0 until t passes about 0.63.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack:
        t -= 1.0f;
        return t * t * ((s + 1.0f) * t + s) + 1.0f;
    case Ease::InOutBack: {
        // Widens the overshoot for the two half-size curves: the default 1.70158 becomes about
        // 2.595.
        const float k = s * 1.525f;
        t *= 2.0f;
        if (t < 1.0f) {
            return 0.5f * (t * t * ((k + 1.0f) * t - k));
        }
        t -= 2.0f;
        return 0.5f * (t * t * ((k + 1.0f) * t + k) + 2.0f);
    }
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) {
            return InBounce(t * 2.0f) * 0.5f;
        }
        return OutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
    case Ease::Unset:
    case Ease::Linear:
    default:
        return t;
    }
}

std::string_view ToString(Ease ease)
{
    return EnumNameOrEmpty(ease);
}

bool TryParse(std::string_view name, Ease& out)
{
    const std::optional<Ease> ease = EnumFromName<Ease>(name);
    if (ease) {
        out = *ease;
    }
    return ease.has_value();
}

} // namespace engine::tween
