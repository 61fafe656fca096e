/*
 * Turns raw draws from two separate generators into ranges, signs, colours and points. The
 * RandomSystem overloads share one lazily made generator that InitSeed can restart, so each call
 * moves the sequence the next one sees. The other functions here use the engine's generator, apart
 * from GetRandomNumber, which builds its own; InitSeed has no effect on either. Since every draw
 * advances a shared sequence, the number and order of draws matter for repeatable results.
 */
#include "framework/Utility/RandomUtils.h"

#include <limits>
#include <optional>

namespace Zarvo {

namespace {

// Added to the upper end of float ranges, so a result may exceed max by up to this amount; callers
// needing a strict limit must clamp.
constexpr float kUpperPad = 0.0001f;

// The generator of RandomSystem, made on first use and replaced by InitSeed.
std::optional<engine::SystemRandom>& SystemGenerator()
{
    static std::optional<engine::SystemRandom> generator;
    if (!generator) {
        generator.emplace();
    }
    return generator;
}

} // namespace

engine::SystemRandom& RandomUtils::_random()
{
    return *SystemGenerator();
}

int32_t RandomUtils::RandomInt(int32_t min, int32_t max)
{
    // [min, max]: the range's end one past max, or its start one before min when max is the top.
    if (max < std::numeric_limits<int32_t>::max()) {
        return engine::Random::Range(min, max + 1);
    }
    // Here max + 1 would overflow, so the range is drawn one lower and shifted back: for min 5,
    // Range(4, max) yields 4 to max - 1, and adding 1 gives 5 to max.
    return min > std::numeric_limits<int32_t>::min() ? engine::Random::Range(min - 1, max) + 1
                                                     : engine::Random::Range(min, max);
}

float RandomUtils::RandomFloat(float min, float max)
{
    return engine::Random::Range(min, max + kUpperPad);
}

int32_t RandomUtils::RandomSystem(int32_t min, int32_t max)
{
    if (max < std::numeric_limits<int32_t>::max()) {
        return _random().Next(min, max + 1);
    }
    return min > std::numeric_limits<int32_t>::min() ? _random().Next(min - 1, max) + 1
                                                     : _random().Next(min, max);
}

float RandomUtils::RandomSystem(float min, float max)
{
    const double d = _random().NextDouble();
    return static_cast<float>((static_cast<double>(max) + kUpperPad - min) * d + min);
}

double RandomUtils::GetRandomNumber(double minimum, double maximum)
{
    engine::SystemRandom random;
    return (maximum - minimum) * random.NextDouble() + minimum;
}

void RandomUtils::InitSeed(int32_t seed)
{
    // Replaces the generator in place, so a reference obtained earlier from _random() must not be
    // kept across this call.
    SystemGenerator().emplace(seed);
}

int32_t RandomUtils::UniqueRandomInt(int32_t min, int32_t max)
{
    return engine::Random::Range(min, max);
}

bool RandomUtils::RandomBool()
{
    return engine::Random::value() > 0.5f;
}

int32_t RandomUtils::RandomSign()
{
    return engine::Random::value() > 0.5f ? 1 : -1;
}

engine::Quaternion RandomUtils::RandomRotation()
{
    return engine::Random::rotationUniform();
}

engine::Color RandomUtils::RandomColor()
{
    // Named locals fix the draw order; as constructor arguments the three calls could be evaluated
    // in any order.
    const float r = engine::Random::value();
    const float g = engine::Random::value();
    const float b = engine::Random::value();
    return engine::Color(r, g, b, 1.0f);
}

engine::Color RandomUtils::RandomColorHSV()
{
    return engine::Random::ColorHSV();
}

engine::Vector2 RandomUtils::RandomUnitCircle(float radius)
{
    // Dropping z projects the point onto the x-y plane, which cannot move it further from the
    // origin.
    const engine::Vector3 point = engine::Random::insideUnitSphere();
    return engine::Vector2(point.x * radius, point.y * radius);
}

engine::Vector3 RandomUtils::RandomUnitSphere(float radius)
{
    return engine::Random::onUnitSphere() * radius;
}

engine::Vector3 RandomUtils::RandomVector3(const engine::Vector3& min, const engine::Vector3& max)
{
    const float x = RandomFloat(min.x, max.x);
    const float y = RandomFloat(min.y, max.y);
    const float z = RandomFloat(min.z, max.z);
    return engine::Vector3(x, y, z);
}

} // namespace Zarvo
