/*
 * Evaluates easing curves as plain stateless functions and picks one by family and power. The
 * named power functions forward to shared templates, with the exponent fixed at compile time,
 * while the back curves share OutPowBack and pass the power as a factor. GetEase looks the
 * functions up in a constant table.
 */
#include "uikit/Animation/Sequence/Ease.h"

#include <array>

namespace TweenCustom {

namespace {

template <int N>
constexpr float Pow(float x)
{
    // x is already the first factor, so N - 1 multiplications follow.
    float result = x;
    for (int i = 1; i < N; ++i) {
        result *= x;
    }
    return result;
}

template <int N>
constexpr float In(float x)
{
    return Pow<N>(x);
}

template <int N>
constexpr float Out(float x)
{
    // Past x = 1 the base turns negative, so parity matters: at x = 2 an even N gives 0, an odd N
    // gives 2.
    return 1.0f - Pow<N>(1.0f - x);
}

// 2^(n-1) x^n below the middle, mirrored above it; both halves meet at 0.5.
template <int N>
constexpr float InOut(float x)
{
    // For N = 3, x = 0.25 gives 4 * 0.015625 = 0.0625, and x = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    if (x < 0.5f) {
        return static_cast<float>(1 << (N - 1)) * Pow<N>(x);
    }
    return 1.0f - Pow<N>(2.0f - 2.0f * x) / 2.0f;
}

// By power (rows) and family (columns), as GetEase picks.
constexpr std::array<std::array<Ease::Function, 4>, 5> kTable = {{
    {&Ease::Linear, &Ease::Linear, &Ease::Linear, &Ease::Linear},
    {&Ease::InQuad, &Ease::OutQuad, &Ease::InOutQuad, &Ease::OutBackQuad},
    {&Ease::InCubic, &Ease::OutCubic, &Ease::InOutCubic, &Ease::OutBackCubic},
    {&Ease::InQuart, &Ease::OutQuart, &Ease::InOutQuart, &Ease::OutBackQuart},
    {&Ease::InQuint, &Ease::OutQuint, &Ease::InOutQuint, &Ease::OutBackQuint},
}};

} // namespace

Ease::Function Ease::GetEase(Type type, Power power)
{
    // The enumerator values index kTable directly, so reordering either enumeration means
    // reordering the table. The range check must precede the unsigned casts below.
    const auto row = static_cast<int32_t>(power);
    const auto column = static_cast<int32_t>(type);
    if (row < 0 || row >= static_cast<int32_t>(kTable.size()) || column < 0
        || column >= static_cast<int32_t>(kTable[0].size())) {
        return &Ease::Linear;
    }
    return kTable[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

float Ease::Linear(float x)
{
    return x;
}

float Ease::InQuad(float x)
{
    return In<2>(x);
}

float Ease::OutQuad(float x)
{
    return Out<2>(x);
}

float Ease::InOutQuad(float x)
{
    return InOut<2>(x);
}

float Ease::OutBackQuad(float x)
{
    return OutPowBack(x, 2.0f);
}

float Ease::InCubic(float x)
{
    return In<3>(x);
}

float Ease::OutCubic(float x)
{
    return Out<3>(x);
}

float Ease::InOutCubic(float x)
{
    return InOut<3>(x);
}

float Ease::OutBackCubic(float x)
{
    return OutPowBack(x, 3.0f);
}

float Ease::InQuart(float x)
{
    return In<4>(x);
}

float Ease::OutQuart(float x)
{
    return Out<4>(x);
}

float Ease::InOutQuart(float x)
{
    return InOut<4>(x);
}

float Ease::OutBackQuart(float x)
{
    return OutPowBack(x, 4.0f);
}

float Ease::InQuint(float x)
{
    return In<5>(x);
}

float Ease::OutQuint(float x)
{
    return Out<5>(x);
}

float Ease::InOutQuint(float x)
{
    return InOut<5>(x);
}

float Ease::OutBackQuint(float x)
{
    return OutPowBack(x, 5.0f);
}

float Ease::OutBackLinear(float x)
{
    return OutPowBack(x, 1.0f);
}

float Ease::OutBack(float x)
{
    const float t = x - 1.0f;
    return 1.0f + 2.70158f * t * t * t + 1.70158f * t * t;
}

float Ease::OutPowBack(float x, float p)
{
    const float t = x - 1.0f;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float t4 = t3 * t;
    // At x = 0, t is -1 and the sum is -p - 1 + p + 1 = 0, so every p starts at 0; at x = 1 only
    // the 1 remains.
    return ((p * t3 - t4) + p * t2) + 1.0f;
}

} // namespace TweenCustom
