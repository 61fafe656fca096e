#pragma once
// Curves, angles, directions, rotations and small conversions. Angles are in degrees unless named
// otherwise; a normalised vector is the zero vector when its length is not above 0.00001.

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}

namespace Zarvo {

class MathUtils {
public:
    // The straight line from start to end at t clamped to [0, 1], raised on y by
    // 4 * height * t - 4 * height * t * t of the unclamped t.
    static engine::Vector3 Parabola(
        const engine::Vector3& start, const engine::Vector3& end, float height, float t);
    static engine::Vector2 Parabola(
        const engine::Vector2& start, const engine::Vector2& end, float height, float t);

    static engine::Vector3 CalculateQuadraticBezierPoint(
        float t, const engine::Vector3& p0, const engine::Vector3& p1, const engine::Vector3& p2);
    static engine::Vector3 CalculateCubicBezierPoint(float t, const engine::Vector3& p0,
        const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3);
    static engine::Vector3 CalculateBezier(const engine::Vector3& p0, const engine::Vector3& p1,
        const engine::Vector3& p2, const engine::Vector3& p3, float t);
    // `segments` points at t = i / (segments - 1): the first at t = 0, the last at t = 1. One segment
    // gives the start alone; fewer, nothing.
    static std::vector<engine::Vector3> GetBezierCurve(const engine::Vector3& p0, const engine::Vector3& p1,
        const engine::Vector3& p2, const engine::Vector3& p3, int32_t segments);
    // The uniform Catmull-Rom spline from p1 (t = 0) to p2 (t = 1).
    static engine::Vector3 CalculateCatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
        const engine::Vector3& p2, const engine::Vector3& p3, float t);
    static std::vector<engine::Vector3> GetCatmullRomCurve(const engine::Vector3& p0,
        const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& p3, int32_t segments);

    // The value with `deci` decimals ("F" + deci).
    static std::string FloatToString(float value, int32_t deci);
    // In (-360, 180]: the remainder of angle / 360 (the angle's sign kept), less 360 above 180.
    static float WrapAngle(float angle);

    static engine::Vector3 GetDirection(const engine::Vector3& start, const engine::Vector3& end);
    static engine::Vector3 ReverseVector(const engine::Vector3& start, const engine::Vector3& end);
    static engine::Vector3 GetVectorFromAngle(float angle);
    // The angle of the normalised vector's x and y, in [0, 360).
    static float GetAngleFromVectorFloat(const engine::Vector3& dir);
    // The heading from end towards start in the x-z plane, in (-180, 180].
    static float GetAngle(const engine::Vector3& start, const engine::Vector3& end);
    static float GetAngle(const engine::Vector2& start, const engine::Vector2& end);
    // 1 for a value of 0 or more, else -1.
    static int32_t Sign(double value);

    // Upper-case hexadecimal digits without leading zeros.
    static std::string IntToHex(uint32_t crc);
    // Hexadecimal digits as an unsigned 32-bit value; anything else throws engine::FormatException.
    static uint32_t HexToInt(std::string_view crc);

    // Counter-clockwise by `degrees`.
    static engine::Vector2 Rotate(const engine::Vector2& v, float degrees);
    // The offset point - center rotated as Rotate does (the angle is taken in degrees, whatever the
    // name says); the centre is not added back.
    static engine::Vector2 RotateAround(
        const engine::Vector2& center, const engine::Vector2& point, float angleInRadians);

    // The transform's rotation turned towards the target's position on the ground plane by the
    // fraction (scaled frame time) * speedSmoothLookAt; returned, not applied.
    static engine::Quaternion LookAtToTarget3D(
        const engine::Transform* transform, const engine::Transform* target, float speedSmoothLookAt);
    // The same with only the vertical part of the direction.
    static engine::Quaternion LookAtToTarget2D(
        const engine::Transform* transform, const engine::Transform* target, float speedSmoothLookAt);
};

} // namespace Zarvo
