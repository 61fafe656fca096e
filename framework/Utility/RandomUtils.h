#pragma once
// Random numbers, vectors, colours and shuffles over two generators kept apart: the engine's global
// generator (engine::Random, seeded with the run) and generator objects of its own
// (engine::SystemRandom): `_random`, replaced by InitSeed, and a new default-seeded one for each
// GetRandomNumber and Shuffle.

#include "engine/core/color.h"
#include "engine/core/exception.h"
#include "engine/core/quaternion.h"
#include "engine/core/random.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace Zarvo {

class RandomUtils {
public:
    // The engine's generator: both ends included.
    static int32_t RandomInt(int32_t min, int32_t max);
    // The engine's generator over [min, max + 0.0001].
    static float RandomFloat(float min, float max);
    // `_random`: both ends included.
    static int32_t RandomSystem(int32_t min, int32_t max);
    // `_random`: (max + 0.0001 - min) * d + min, d in [0, 1).
    static float RandomSystem(float min, float max);
    // A new default-seeded generator for each call: (maximum - minimum) * d + minimum.
    static double GetRandomNumber(double minimum, double maximum);
    static void InitSeed(int32_t seed);
    // The engine's generator over [min, max), the maximum excluded.
    static int32_t UniqueRandomInt(int32_t min, int32_t max);

    static bool RandomBool();
    static int32_t RandomSign();
    static engine::Quaternion RandomRotation();
    // Three draws for r, g and b, in that order; alpha 1.
    static engine::Color RandomColor();
    static engine::Color RandomColorHSV();
    // x and y of a point inside the unit ball, times `radius`.
    static engine::Vector2 RandomUnitCircle(float radius);
    // A point on the unit sphere, times `radius`.
    static engine::Vector3 RandomUnitSphere(float radius);
    // Per axis, x, y and z in that order: [min.axis, max.axis + 0.0001].
    static engine::Vector3 RandomVector3(const engine::Vector3& min, const engine::Vector3& max);

    // An element at a draw from [0, size). An empty array throws engine::ArgumentException.
    template <typename T>
    static const T& GetRandom(std::span<const T> arr)
    {
        if (arr.empty()) {
            throw engine::ArgumentException("GetRandom: the array is empty");
        }
        return arr[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(arr.size())))];
    }

    // Shuffles the stretch [startIndex, endIndex] in place: each position from startIndex up to
    // endIndex - 1 is swapped with a draw from [startIndex, endIndex]. An `endIndex` before
    // `startIndex` or past the end becomes the last index. A negative `startIndex` throws
    // engine::ArgumentException.
    template <typename T>
    static void RandomRange(std::span<T> rangeToRandom, int32_t startIndex, int32_t endIndex)
    {
        if (rangeToRandom.empty()) {
            return;
        }
        const auto count = static_cast<int32_t>(rangeToRandom.size());
        if (endIndex < startIndex || endIndex >= count) {
            endIndex = count - 1;
        }
        if (startIndex < 0) {
            throw engine::ArgumentException(
                "RandomRange: the start index " + std::to_string(startIndex) + " lies before the list");
        }
        for (int32_t i = startIndex; i < endIndex; ++i) {
            const int32_t j = engine::Random::Range(startIndex, endIndex + 1);
            std::swap(rangeToRandom[static_cast<size_t>(i)], rangeToRandom[static_cast<size_t>(j)]);
        }
    }

    // Fisher-Yates from the end with a new default-seeded generator.
    template <typename T>
    static void Shuffle(std::span<T> list)
    {
        engine::SystemRandom random;
        for (auto n = static_cast<int32_t>(list.size()); n > 1;) {
            const int32_t k = random.Next(n);
            --n;
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }

private:
    static engine::SystemRandom& _random();
};

} // namespace Zarvo
