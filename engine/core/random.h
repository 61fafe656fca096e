#pragma once
// Two random sources, kept apart: the engine's global generator (`Random`, state in the Runtime) and
// generator objects (`SystemRandom`) that code creates for itself.

#include <cstdint>

namespace engine {

struct Vector2;
struct Vector3;
struct Quaternion;
struct Color;

// xorshift128: the global generator's state. Small, fast and reproducible from a seed.
struct RandomState {
    uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;

    static RandomState FromSeed(int32_t seed);
    uint32_t NextUInt();
    // In [0, 1], both ends included.
    float NextFloat();

    friend bool operator==(const RandomState&, const RandomState&) = default;
};

// The global generator. Needs a Runtime.
struct Random {
    static void InitState(int32_t seed);
    static RandomState state();
    static void SetState(const RandomState& state);

    // In [0, 1], both ends included.
    static float value();
    // In [min, max); `min` when the range is empty; with max < min, in (max, min].
    static int32_t Range(int32_t min, int32_t max);
    // In [min, max], both ends included (either order).
    static float Range(float min, float max);

    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
    static Quaternion rotationUniform();
    static Color ColorHSV(float hueMin = 0.0f, float hueMax = 1.0f, float saturationMin = 0.0f,
        float saturationMax = 1.0f, float valueMin = 0.0f, float valueMax = 1.0f, float alphaMin = 1.0f,
        float alphaMax = 1.0f);
};

// A generator object: integers exclude the maximum, doubles lie in [0, 1). Default-constructed
// generators are seeded differently per instance and per run.
class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(int32_t seed);

    // In [0, INT32_MAX).
    int32_t Next();
    // In [0, maxValue); throws ArgumentException when maxValue < 0.
    int32_t Next(int32_t maxValue);
    // In [minValue, maxValue); minValue when they are equal; throws when minValue > maxValue.
    int32_t Next(int32_t minValue, int32_t maxValue);
    double NextDouble();

private:
    void Seed(uint64_t seed);
    uint64_t NextBits();
    uint64_t NextBelow(uint64_t bound);

    uint64_t s_[4] = {};
};

} // namespace engine
