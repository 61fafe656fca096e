#pragma once
// Rotations as unit quaternions. World axes: X right, Y up, Z forward (left-handed); a positive
// angle turns clockwise when looking along the axis, so AngleAxis(90, up) * forward is right.
// Euler angles are in degrees and apply Z first, then X, then Y:
// Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).

#include "engine/core/vector.h"

#include <iosfwd>
#include <string>

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // The default is the identity, not the zero quaternion.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_)
        : x(x_)
        , y(y_)
        , z(z_)
        , w(w_)
    {
    }

    static const Quaternion identity;

    // Applies b first, then a: (a * b) * v == a * (b * v).
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b)
    {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v; q must be of unit length.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v)
    {
        const Vector3 u(q.x, q.y, q.z);
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    // Approximate: Dot(a, b) > 1 - 1e-6. q and -q are the same rotation but compare unequal.
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }

    static constexpr float Dot(Quaternion a, Quaternion b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Angles in [0, 360) that Euler turns back into this rotation. At x = 90 or 270, where y and z
    // turn about the same axis, z is 0 and y carries the whole turn.
    Vector3 eulerAngles() const;
    void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }

    // A turn of angle degrees about axis (any length); the identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // angle in [0, 360] and a unit axis; the identity gives 0 and (1, 0, 0).
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // The rotation whose forward is forward and whose up is as close to upwards as it can be. When
    // forward is parallel to upwards it is the shortest turn from world forward; the identity for a
    // zero forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up);
    // The shortest rotation taking the direction from to the direction to; the identity when either
    // is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t)
    {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shorter arc; Lerp clamps t to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from towards to by at most maxDegreesDelta without passing it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    static Quaternion Inverse(Quaternion q);
    // The angle in degrees, in [0, 180], of the turn from a to b.
    static float Angle(Quaternion a, Quaternion b);

    // Unit length; the identity for a zero quaternion.
    static Quaternion Normalize(Quaternion q);
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    // "(0.00000, 0.00000, 0.00000, 1.00000)"
    std::string ToString() const;
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// x, y, z and w exactly, as the vectors print (vector.h).
void PrintTo(const Quaternion& value, std::ostream* out);

} // namespace engine
