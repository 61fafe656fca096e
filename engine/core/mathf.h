#pragma once
// Scalar maths for game code: constants, clamping and interpolation, angle helpers, rounding, powers
// of two and 2D gradient noise. Angles are in degrees unless a function says otherwise.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

struct Mathf {
private:
    // Defined before its constexpr callers: clang 14 cannot evaluate the member template otherwise.
    template <typename T>
    static constexpr T Extreme(std::initializer_list<T> values, bool smallest)
    {
        if (values.size() == 0) {
            return T{};
        }
        T best = *values.begin();
        for (T v : values) {
            if (smallest ? v < best : v > best) {
                best = v;
            }
        }
        return best;
    }

public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    // An empty list gives 0.
    static constexpr float Min(std::initializer_list<float> values) { return Extreme(values, true); }
    static constexpr int Min(std::initializer_list<int> values) { return Extreme(values, true); }
    static constexpr float Max(std::initializer_list<float> values) { return Extreme(values, false); }
    static constexpr int Max(std::initializer_list<int> values) { return Extreme(values, false); }

    // min wins over max when they are crossed.
    static constexpr float Clamp(float value, float min, float max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max)
    {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // Exact at both ends; Lerp clamps t to [0, 1], LerpUnclamped extrapolates.
    static constexpr float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }
    static constexpr float Lerp(float a, float b, float t) { return std::lerp(a, b, Clamp01(t)); }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value)
    {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // t wrapped into [0, length); length must be positive.
    static float Repeat(float t, float length)
    {
        float r = t - std::floor(t / length) * length;
        // Rounding can land a hair below 0 or on length itself.
        return (r >= length || r < 0.0f) ? 0.0f : r;
    }
    // Goes 0 -> length -> 0 as t runs over [0, 2 * length], and repeats.
    static float PingPong(float t, float length)
    {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }

    // Shortest signed difference target - current, in (-180, 180].
    static float DeltaAngle(float current, float target)
    {
        float delta = Repeat(target - current, 360.0f);
        return delta > 180.0f ? delta - 360.0f : delta;
    }
    // Interpolates along the shortest way round; t is clamped.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

    // Moves current towards target by at most maxDelta without passing it; a negative maxDelta
    // moves away.
    static float MoveTowards(float current, float target, float maxDelta)
    {
        if (std::fabs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }
    // As MoveTowards, going the short way round; returns target itself once within maxDelta.
    static float MoveTowardsAngle(float current, float target, float maxDelta)
    {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Interpolates from -> to with ease-in and ease-out (3t^2 - 2t^3); t is clamped.
    static constexpr float SmoothStep(float from, float to, float t)
    {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return to * t + from * (1.0f - t);
    }

    // Critically damped spring towards target that reaches it in about smoothTime seconds, never
    // faster than maxSpeed, and never overshoots. velocity carries the state between calls.
    static float SmoothDamp(
        float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

    // |a - b| below a millionth of the larger magnitude (or a few denormals near zero).
    static bool Approximately(float a, float b)
    {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Halves round to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
    static float Round(float f)
    {
        if (std::fabs(f - std::trunc(f)) == 0.5f) {
            return 2.0f * std::round(f * 0.5f);
        }
        return std::round(f);
    }
    // The float must fit in an int.
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }

    // Radians.
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Tan(float f) { return std::tan(f); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    // Zero and negative values are not powers of two.
    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The smallest power of two >= value (1 for value <= 1); value must not exceed 2^30.
    static constexpr int NextPowerOfTwo(int value)
    {
        if (value <= 1) {
            return 1;
        }
        auto v = static_cast<std::uint32_t>(value - 1);
        v |= v >> 1;
        v |= v >> 2;
        v |= v >> 4;
        v |= v >> 8;
        v |= v >> 16;
        return static_cast<int>(v + 1);
    }
    // The nearest power of two (1 for value <= 1); a value halfway between two goes up.
    static constexpr int ClosestPowerOfTwo(int value)
    {
        if (value <= 1) {
            return 1;
        }
        int next = NextPowerOfTwo(value);
        int previous = next >> 1;
        return (value - previous < next - value) ? previous : next;
    }

    // Classic 2D gradient noise over a fixed permutation table, in [0, 1]; exactly 0.5 at integer
    // points. The same inputs always give the same value.
    static float PerlinNoise(float x, float y);
};

} // namespace engine
