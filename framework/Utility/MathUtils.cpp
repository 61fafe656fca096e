/*
 * Computes curve points, angles, hexadecimal text and smoothed rotations. The curve lists come
 * from SampleCurve, which feeds a point function with t from 0 to 1. The look-at methods share
 * TurnTowards, which reads the frame's delta time and returns a rotation for the caller to apply;
 * the transforms are only read.
 */
#include "framework/Utility/MathUtils.h"

#include "engine/core/exception.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/format.h"

#include <cmath>
#include <limits>

namespace Zarvo {

namespace {

// Equals 4 * height * t * (1 - t): zero at both ends and the full height at t = 0.5. For height 2,
// t = 0.25 gives 2 - 0.5 = 1.5.
float ParabolaHeight(float height, float t)
{
    return 4.0f * height * t - 4.0f * height * t * t;
}

template <typename Point>
std::vector<engine::Vector3> SampleCurve(int32_t segments, Point point)
{
    std::vector<engine::Vector3> points;
    // Returning here keeps a negative count from becoming a huge size in the cast for reserve.
    if (segments < 1) {
        return points;
    }
    points.reserve(static_cast<size_t>(segments));
    for (int32_t i = 0; i < segments; ++i) {
        // `segments` counts points, not the spans between them: 5 gives t = 0, 0.25, 0.5, 0.75 and
        // 1. A single point would divide by zero, so it takes t = 0.
        const float t = segments > 1 ? static_cast<float>(i) / static_cast<float>(segments - 1) : 0.0f;
        points.push_back(point(t));
    }
    return points;
}

// The transform's rotation turned towards the look rotation of the part of the direction to the
// target that `keep` keeps.
template <typename Keep>
engine::Quaternion TurnTowards(
    const engine::Transform* transform, const engine::Transform* target, float speed, Keep keep)
{
    const engine::Vector3 d = (target->position() - transform->position()).normalized();
    // The fraction is delta time times speed: 0.02 s at speed 5 covers a tenth of the angle still
    // left. Called once per frame, the turn therefore slows as it nears the target.
    return engine::Quaternion::Slerp(
        transform->rotation(), engine::Quaternion::LookRotation(keep(d)), engine::Time::deltaTime() * speed);
}

} // namespace

engine::Vector3 MathUtils::Parabola(
    const engine::Vector3& start, const engine::Vector3& end, float height, float t)
{
    const engine::Vector3 line = engine::Vector3::Lerp(start, end, t);
    return engine::Vector3(line.x, line.y + ParabolaHeight(height, t), line.z);
}

engine::Vector2 MathUtils::Parabola(
    const engine::Vector2& start, const engine::Vector2& end, float height, float t)
{
    const engine::Vector2 line = engine::Vector2::Lerp(start, end, t);
    return engine::Vector2(line.x, line.y + ParabolaHeight(height, t));
}

engine::Vector3 MathUtils::CalculateQuadraticBezierPoint(
    float t, const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2)
{
    const float u = 1.0f - t;
    // The weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25. The curve starts at p0 and
    // ends at p2, and p1 only pulls it.
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

engine::Vector3 MathUtils::CalculateCubicBezierPoint(float t, const engine::Vector3& p0,
    const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3)
{
    const float u = 1.0f - t;
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8; only p0 and p3 are sure to lie on the
    // curve.
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

engine::Vector3 MathUtils::CalculateBezier(const engine::Vector3& p0, const engine::Vector3& p1,
    const engine::Vector3& p2, const engine::Vector3& p3, float t)
{
    return CalculateCubicBezierPoint(t, p0, p1, p2, p3);
}

std::vector<engine::Vector3> MathUtils::GetBezierCurve(const engine::Vector3& p0, const engine::Vector3& p1,
    const engine::Vector3& p2, const engine::Vector3& p3, int32_t segments)
{
    return SampleCurve(segments, [&](float t) { return CalculateCubicBezierPoint(t, p0, p1, p2, p3); });
}

engine::Vector3 MathUtils::CalculateCatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
    const engine::Vector3& p2, const engine::Vector3& p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    // At t = 0 this leaves p1 and at t = 1 it leaves p2. The outer points only shape the tangents,
    // which are (p2 - p0) / 2 at the start and (p3 - p1) / 2 at the end.
    return 0.5f
        * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2
            + (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

std::vector<engine::Vector3> MathUtils::GetCatmullRomCurve(const engine::Vector3& p0,
    const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3, int32_t segments)
{
    // The samples cover only the stretch from p1 to p2, so a longer path needs one call per
    // stretch, moving along by one point.
    return SampleCurve(segments, [&](float t) { return CalculateCatmullRom(p0, p1, p2, p3, t); });
}

std::string MathUtils::FloatToString(float value, int32_t deci)
{
    return engine::FormatNumber(value, "F" + std::to_string(deci));
}

float MathUtils::WrapAngle(float angle)
{
    // fmod keeps the sign of its input. Angles from 0 up end above -180 and at most at 180, so 270
    // becomes -90 and 540 becomes 180; negative ones stay between -360 and 0.
    const float a = std::fmod(angle, 360.0f);
    return a > 180.0f ? a - 360.0f : a;
}

engine::Vector3 MathUtils::GetDirection(const engine::Vector3& start, const engine::Vector3& end)
{
    return (end - start).normalized();
}

engine::Vector3 MathUtils::ReverseVector(const engine::Vector3& start, const engine::Vector3& end)
{
    return -(start - end).normalized();
}

engine::Vector3 MathUtils::GetVectorFromAngle(float angle)
{
    // Angles run from +x towards +y: 0 gives (1, 0, 0) and 90 gives (0, 1, 0), up to rounding.
    const float radians = angle * (engine::Mathf::PI / 180.0f);
    return engine::Vector3(std::cos(radians), std::sin(radians), 0.0f);
}

float MathUtils::GetAngleFromVectorFloat(const engine::Vector3& dir)
{
    const engine::Vector3 unit = dir.normalized();
    float angle = std::atan2(unit.y, unit.x) * engine::Mathf::Rad2Deg;
    // atan2 yields -180 to 180, so the lower half is shifted up: (0, -1, 0) gives -90 and becomes
    // 270.
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    return angle;
}

float MathUtils::GetAngle(const engine::Vector3& start, const engine::Vector3& end)
{
    // Measured in the x-z plane, ignoring y, and pointing from `end` to `start`: start (1, 0, 1)
    // and end (0, 0, 0) give 45. The result stays within -180 to 180.
    return std::atan2(start.z - end.z, start.x - end.x) * engine::Mathf::Rad2Deg;
}

float MathUtils::GetAngle(const engine::Vector2& start, const engine::Vector2& end)
{
    return std::atan2(start.y - end.y, start.x - end.x) * engine::Mathf::Rad2Deg;
}

int32_t MathUtils::Sign(double value)
{
    // Zero counts as positive, so the result is never 0; NaN fails the comparison and gives -1.
    return value >= 0.0 ? 1 : -1;
}

std::string MathUtils::IntToHex(uint32_t crc)
{
    // Widening to 64 bits keeps a value with its top bit set positive; 255 becomes "FF".
    return engine::FormatNumber(static_cast<int64_t>(crc), "X");
}

uint32_t MathUtils::HexToInt(std::string_view crc)
{
    if (crc.empty()) {
        throw engine::FormatException("HexToInt: an empty text is no hexadecimal number");
    }
    uint64_t value = 0;
    for (const char c : crc) {
        // Stays -1 for a character outside the three ranges, so a sign, a blank or the x of a "0x"
        // prefix throws.
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            throw engine::FormatException("HexToInt: \"" + std::string(crc) + "\" is no hexadecimal number");
        }
        // "2A" gives 2 and then 2 * 16 + 10 = 42. The limit is tested after each digit, so the
        // 64-bit value cannot overflow however long the text is, and leading zeros do no harm.
        value = value * 16 + static_cast<uint64_t>(digit);
        if (value > std::numeric_limits<uint32_t>::max()) {
            throw engine::FormatException("HexToInt: \"" + std::string(crc) + "\" does not fit 32 bits");
        }
    }
    return static_cast<uint32_t>(value);
}

engine::Vector2 MathUtils::Rotate(const engine::Vector2& v, float degrees)
{
    const float radians = degrees * (engine::Mathf::PI / 180.0f);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // A positive angle turns +x towards +y: (1, 0) by 90 degrees gives (0, 1), up to rounding.
    return engine::Vector2(v.x * c - v.y * s, v.x * s + v.y * c);
}

engine::Vector2 MathUtils::RotateAround(
    const engine::Vector2& center, const engine::Vector2& point, float angleInRadians)
{
    return Rotate(point - center, angleInRadians);
}

engine::Quaternion MathUtils::LookAtToTarget3D(
    const engine::Transform* transform, const engine::Transform* target, float speedSmoothLookAt)
{
    // Dropping y keeps the look direction level, so a target higher or lower does not tilt the
    // goal rotation.
    return TurnTowards(transform, target, speedSmoothLookAt,
        [](const engine::Vector3& d) { return engine::Vector3(d.x, 0.0f, d.z); });
}

engine::Quaternion MathUtils::LookAtToTarget2D(
    const engine::Transform* transform, const engine::Transform* target, float speedSmoothLookAt)
{
    return TurnTowards(transform, target, speedSmoothLookAt,
        [](const engine::Vector3& d) { return engine::Vector3(0.0f, d.y, 0.0f); });
}

} // namespace Zarvo
