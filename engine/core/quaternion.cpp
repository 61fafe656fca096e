#include "engine/core/quaternion.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr Quaternion Add(Quaternion a, Quaternion b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

constexpr Quaternion Times(Quaternion q, float s)
{
    return {q.x * s, q.y * s, q.z * s, q.w * s};
}

// b, or -b when that is nearer to a: both are the same rotation, and the nearer one gives the
// shorter arc.
constexpr Quaternion Nearer(Quaternion a, Quaternion b)
{
    return Quaternion::Dot(a, b) < 0.0f ? Times(b, -1.0f) : b;
}

// The rotation taking the world axes to the orthonormal right, up and forward given.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f)
{
    // Columns of the rotation matrix are r, u, f; pick the largest of w, x, y, z to divide by.
    const float trace = r.x + u.y + f.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

// Radians to degrees in [0, 360), without -0.
float WrapDegrees(double radians)
{
    float degrees = static_cast<float>(radians * (180.0 / std::numbers::pi));
    degrees = std::fmod(degrees, 360.0f);
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    if (degrees >= 360.0f || degrees == 0.0f) {
        degrees = 0.0f;
    }
    return degrees;
}

} // namespace

Quaternion Quaternion::Euler(float x, float y, float z)
{
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    // Expanded AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
        cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::eulerAngles() const
{
    // Work in double from the rotation matrix of Y * X * Z, whose entries are
    //   m12 = -sin x,  m10 = cos x sin z,  m11 = cos x cos z,  m02 = sin y cos x,  m22 = cos y cos x.
    const double qx = x, qy = y, qz = z, qw = w;
    const double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    if (norm == 0.0) {
        return Vector3::zero;
    }
    const double s = 2.0 / norm;
    const double m00 = 1.0 - s * (qy * qy + qz * qz);
    const double m02 = s * (qx * qz + qy * qw);
    const double m10 = s * (qx * qy + qz * qw);
    const double m11 = 1.0 - s * (qx * qx + qz * qz);
    const double m12 = s * (qy * qz - qx * qw);
    const double m20 = s * (qx * qz - qy * qw);
    const double m22 = 1.0 - s * (qx * qx + qy * qy);

    const double sinX = -m12;
    const double cosX = std::hypot(m10, m11);
    // Below this the pitch is within about 2e-4 degrees of +-90: rounding in a float quaternion
    // reaches a few 1e-7 there and would decide how the turn splits between y and z.
    constexpr double kGimbalLock = 4e-6;
    if (cosX > kGimbalLock) {
        return {WrapDegrees(std::atan2(sinX, cosX)), WrapDegrees(std::atan2(m02, m22)),
            WrapDegrees(std::atan2(m10, m11))};
    }
    // Locked: with z = 0 the matrix has m00 = cos y and m20 = -sin y.
    const double halfTurn = std::numbers::pi / 2.0;
    return {WrapDegrees(sinX > 0.0 ? halfTurn : -halfTurn), WrapDegrees(std::atan2(-m20, m00)), 0.0f};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis)
{
    const float length = axis.magnitude();
    if (length == 0.0f) {
        return identity;
    }
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const Vector3 v = axis * (std::sin(half) / length);
    return {v.x, v.y, v.z, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const
{
    const Quaternion q = normalized();
    const Vector3 v(q.x, q.y, q.z);
    const float sinHalf = v.magnitude();
    angle = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 1e-7f ? v / sinHalf : Vector3::right;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards)
{
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) {
        return identity;
    }
    const Vector3 r = Vector3::Cross(upwards.normalized(), f);
    const float rLength = r.magnitude();
    if (rLength < 1e-6f) {
        return FromToRotation(Vector3::forward, f);
    }
    const Vector3 right = r / rLength;
    return FromBasis(right, Vector3::Cross(f, right), f).normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to)
{
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) {
        return identity;
    }
    const float d = Vector3::Dot(f, t);
    if (d < -0.999999f) {
        // Opposite: any axis at right angles to from will do.
        Vector3 axis = Vector3::Cross(Vector3::right, f);
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::Cross(Vector3::up, f);
        }
        return AngleAxis(180.0f, axis);
    }
    // Half-way quaternion: (sin a * axis, 1 + cos a) has half the angle a once normalised.
    const Vector3 c = Vector3::Cross(f, t);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    a = a.normalized();
    b = Nearer(a, b.normalized());
    const float cosAngle = Mathf::Min(Dot(a, b), 1.0f);
    float wa = 1.0f - t;
    float wb = t;
    // Nearly the same rotation: sin(angle) is too small to divide by, and lerp is as good.
    if (cosAngle < 0.9995f) {
        const float angle = std::acos(cosAngle);
        const float sinAngle = std::sin(angle);
        wa = std::sin((1.0f - t) * angle) / sinAngle;
        wb = std::sin(t * angle) / sinAngle;
    }
    return Normalize(Add(Times(a, wa), Times(b, wb)));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t)
{
    return Normalize(Add(Times(a, 1.0f - t), Times(Nearer(a, b), t)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta)
{
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q)
{
    const float norm = Dot(q, q);
    const Quaternion conjugate(-q.x, -q.y, -q.z, q.w);
    return norm > 0.0f ? Times(conjugate, 1.0f / norm) : conjugate;
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The turn between them is conj(a) * b; atan2 keeps small angles accurate where acos of the dot
    // product would not, and needs no normalising.
    const Quaternion d = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    const float sinHalf = Vector3(d.x, d.y, d.z).magnitude();
    return 2.0f * std::atan2(sinHalf, std::fabs(d.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q)
{
    const float length = std::sqrt(Dot(q, q));
    return length > 0.0f ? Times(q, 1.0f / length) : identity;
}

std::string Quaternion::ToString() const
{
    return Vector4(x, y, z, w).ToString(5);
}

} // namespace engine
