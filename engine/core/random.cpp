/*
 * Draws random numbers from two separate states. The `Random` functions work on the one
 * RandomState held by the current Runtime, so a draw anywhere shifts what later callers get, and a
 * seed repeats its results only for the same sequence of calls. SystemRandom carries four words of
 * its own: its constructors fill them through Seed, NextBits steps them, and the bounded and
 * floating-point methods build on that.
 */
#include "engine/core/random.h"

#include "engine/core/color.h"
#include "engine/core/exception.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/runtime.h"
#include "engine/core/vector.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <random>

namespace engine {

// No seed gives the all-zero state, which xorshift could never leave: even seed 0 makes s1 equal
// to 1.
RandomState RandomState::FromSeed(int32_t seed)
{
    // The usual xorshift128 seeding: a 32-bit linear congruential step fills the other words.
    RandomState s;
    s.s0 = static_cast<uint32_t>(seed);
    s.s1 = s.s0 * 1812433253u + 1u;
    s.s2 = s.s1 * 1812433253u + 1u;
    s.s3 = s.s2 * 1812433253u + 1u;
    return s;
}

uint32_t RandomState::NextUInt()
{
    uint32_t t = s0 ^ (s0 << 11);
    s0 = s1;
    s1 = s2;
    s2 = s3;
    s3 = s3 ^ (s3 >> 19) ^ t ^ (t >> 8);
    return s3;
}

float RandomState::NextFloat()
{
    // Keeps 23 bits, which a float holds exactly, and divides by the largest such value, so
    // 0x7FFFFF gives exactly 1.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

namespace {

RandomState& GlobalState()
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) {
        throw InvalidOperationException("engine::Random needs a Runtime");
    }
    return runtime->random();
}

} // namespace

void Random::InitState(int32_t seed)
{
    GlobalState() = RandomState::FromSeed(seed);
}

RandomState Random::state()
{
    return GlobalState();
}

void Random::SetState(const RandomState& state)
{
    GlobalState() = state;
}

float Random::value()
{
    return GlobalState().NextFloat();
}

int32_t Random::Range(int32_t min, int32_t max)
{
    // An empty range returns without a draw, leaving the shared sequence where it was.
    if (min == max) {
        return min;
    }
    RandomState& s = GlobalState();
    if (min < max) {
        // Widened to 64 bits because the difference can exceed int32_t: from -2147483648 to
        // 2147483647 it is 4294967295, which still fits uint32_t.
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
        return static_cast<int32_t>(static_cast<int64_t>(min) + s.NextUInt() % span);
    }
    // Counts down from min: Range(5, 2) has span 3 and yields 5, 4 or 3.
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(min) - max);
    return static_cast<int32_t>(static_cast<int64_t>(min) - s.NextUInt() % span);
}

float Random::Range(float min, float max)
{
    const float t = value();
    return min + (max - min) * t;
}

Vector3 Random::insideUnitSphere()
{
    // Direction times the cube root of a uniform value: uniform over the ball's volume.
    const Vector3 direction = onUnitSphere();
    return direction * std::cbrt(value());
}

Vector3 Random::onUnitSphere()
{
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vector3(r * std::cos(angle), r * std::sin(angle), z);
}

Vector2 Random::insideUnitCircle()
{
    const float angle = Range(0.0f, 2.0f * Mathf::PI);
    // Area grows with the square of the radius, hence the root: a quarter of the values fall below
    // 0.25 and land within r = 0.5, a quarter of the disc.
    const float r = std::sqrt(value());
    return Vector2(r * std::cos(angle), r * std::sin(angle));
}

Quaternion Random::rotationUniform()
{
    // Shoemake's uniform rotation from three uniform values.
    const float u1 = value();
    const float u2 = Range(0.0f, 2.0f * Mathf::PI);
    const float u3 = Range(0.0f, 2.0f * Mathf::PI);
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    // The squares of a and b add up to 1, so the result has unit length without normalising.
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3));
}

Quaternion Random::rotation()
{
    return rotationUniform();
}

Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
    float valueMax, float alphaMin, float alphaMax)
{
    // Separate statements fix the draw order as hue, saturation, value, alpha. Alpha uses up a
    // draw even when its limits are equal.
    const float h = Mathf::Lerp(hueMin, hueMax, value());
    const float s = Mathf::Lerp(saturationMin, saturationMax, value());
    const float v = Mathf::Lerp(valueMin, valueMax, value());
    Color color = Color::HSVToRGB(h, s, v, true);
    color.a = Mathf::Lerp(alphaMin, alphaMax, value());
    return color;
}

namespace {

uint64_t SplitMix64(uint64_t& x)
{
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k)
{
    // k must be 1 to 63; at 0 the right shift would be by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}

} // namespace

SystemRandom::SystemRandom()
{
    std::random_device device;
    const uint64_t entropy = (static_cast<uint64_t>(device()) << 32) ^ device();
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Seed(entropy ^ now ^ reinterpret_cast<uintptr_t>(this));
}

SystemRandom::SystemRandom(int32_t seed)
{
    Seed(static_cast<uint64_t>(static_cast<uint32_t>(seed)));
}

// SplitMix64 advances seed through its reference and maps distinct inputs to distinct outputs, so
// the four words differ and cannot all be zero.
void SystemRandom::Seed(uint64_t seed)
{
    for (uint64_t& word : s_) {
        word = SplitMix64(seed);
    }
}

// xoshiro256**
uint64_t SystemRandom::NextBits()
{
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

uint64_t SystemRandom::NextBelow(uint64_t bound)
{
    // Lemire's multiply-and-reject: unbiased for any bound.
    unsigned __int128 m = static_cast<unsigned __int128>(NextBits()) * bound;
    auto low = static_cast<uint64_t>(m);
    if (low < bound) {
        // This is 2^64 mod bound, the number of low halves to reject. It is below bound, so the
        // outer test skips the division for most draws when bound is small. With bound 3 it is 1,
        // and only a low half of 0 is redrawn.
        const uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(NextBits()) * bound;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<uint64_t>(m >> 64);
}

int32_t SystemRandom::Next()
{
    return static_cast<int32_t>(NextBelow(static_cast<uint64_t>(std::numeric_limits<int32_t>::max())));
}

int32_t SystemRandom::Next(int32_t maxValue)
{
    if (maxValue < 0) {
        throw ArgumentException("maxValue must not be negative");
    }
    if (maxValue == 0) {
        return 0;
    }
    return static_cast<int32_t>(NextBelow(static_cast<uint64_t>(maxValue)));
}

int32_t SystemRandom::Next(int32_t minValue, int32_t maxValue)
{
    if (minValue > maxValue) {
        throw ArgumentException("minValue must not be greater than maxValue");
    }
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - minValue);
    if (span == 0) {
        return minValue;
    }
    return static_cast<int32_t>(static_cast<int64_t>(minValue) + static_cast<int64_t>(NextBelow(span)));
}

double SystemRandom::NextDouble()
{
    // Takes the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53
    // and never rounds up to 1.
    return static_cast<double>(NextBits() >> 11) * 0x1.0p-53;
}

} // namespace engine
