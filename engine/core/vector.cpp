/*
 * Holds the out-of-line parts of the vector types: stepping, length limiting, spring smoothing and
 * text output. The float types share templates that use only vector operators, sqrMagnitude and
 * Dot, so one body serves each dimension and the public members just forward to it. No state is
 * kept here; a spring's velocity lives with the caller and must be passed back on each step.
 */
#include "engine/core/vector.h"

#include <cstdio>

namespace engine {

namespace {

// "(a, b, ...)" with a fixed number of decimals; the process locale is "C".
std::string FormatComponents(const float* values, int count, int decimals)
{
    // A negative precision given through "*" would count as omitted and print six decimals.
    decimals = Mathf::Clamp(decimals, 0, 32);
    std::string text = "(";
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += ", ";
        }
        const double value = values[i];
        // This pass writes nothing and only measures: 1.5 with 2 decimals gives 4.
        const int length = std::snprintf(nullptr, 0, "%.*f", decimals, value);
        const std::size_t start = text.size();
        // The extra byte is for the terminator snprintf writes; the last resize drops it again.
        text.resize(start + static_cast<std::size_t>(length) + 1);
        std::snprintf(text.data() + start, static_cast<std::size_t>(length) + 1, "%.*f", decimals, value);
        text.resize(start + static_cast<std::size_t>(length));
    }
    text += ")";
    return text;
}

// Shared by the float vectors: steps of at most maxDistanceDelta, landing exactly on target.
template <typename V>
V MoveTowardsImpl(V current, V target, float maxDistanceDelta)
{
    V difference = target - current;
    float sqrDistance = difference.sqrMagnitude();
    // The zero test stands alone so that a negative delta, which moves away from target, cannot
    // divide by zero.
    if (sqrDistance == 0.0f
        || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From (0, 0) to (3, 4) with delta 2 the factor is 2 / 5, giving (1.2, 1.6).
    return current + difference * (maxDistanceDelta / std::sqrt(sqrDistance));
}

template <typename V>
V ClampMagnitudeImpl(V v, float maxLength)
{
    float sqr = v.sqrMagnitude();
    // Comparing squares saves a root for short vectors, and a zero vector never reaches the
    // division.
    if (sqr > maxLength * maxLength) {
        return v * (maxLength / std::sqrt(sqr));
    }
    return v;
}

// The vector form of Mathf::SmoothDamp: the speed limit clamps the length of the change.
template <typename V>
V SmoothDampImpl(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    // Keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it; x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    // Saved because target is moved below when change gets clamped, while the arrival test needs
    // the real one.
    const V goal = target;
    const V change = ClampMagnitudeImpl(current - target, maxSpeed * smoothTime);
    target = current - change;

    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    V output = target + (change + temp) * decay;

    // Arriving past the goal: stop on it.
    if (V::Dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        // Without this reset the next step would carry on past the goal.
        velocity = V{};
    }
    return output;
}

} // namespace

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta)
{
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength)
{
    return ClampMagnitudeImpl(v, maxLength);
}

Vector2 Vector2::SmoothDamp(
    Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    return SmoothDampImpl(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

std::string Vector2::ToString(int decimals) const
{
    // The count passed on must match this array's length.
    const float values[] = {x, y};
    return FormatComponents(values, 2, decimals);
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta)
{
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength)
{
    return ClampMagnitudeImpl(v, maxLength);
}

Vector3 Vector3::SmoothDamp(
    Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed, float deltaTime)
{
    return SmoothDampImpl(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

std::string Vector3::ToString(int decimals) const
{
    const float values[] = {x, y, z};
    return FormatComponents(values, 3, decimals);
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta)
{
    return MoveTowardsImpl(current, target, maxDistanceDelta);
}

std::string Vector4::ToString(int decimals) const
{
    const float values[] = {x, y, z, w};
    return FormatComponents(values, 4, decimals);
}

std::string Vector2Int::ToString() const
{
    // Integers print without decimals, so no precision is taken.
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Vector3Int::ToString() const
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

} // namespace engine
