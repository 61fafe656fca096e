#pragma once
// Float vectors in 2, 3 and 4 dimensions and the integer grid vectors. World axes: X right, Y up,
// Z forward (left-handed). == and != are approximate: two vectors are equal when the squared length
// of their difference is below 1e-10. Vector2 and Vector3 convert implicitly into each other (z is
// dropped or 0); Vector3 and Vector4 convert explicitly (w is dropped or 0).

#include "engine/core/mathf.h"

#include <cmath>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace engine {

namespace vector_detail {
// Squared length below which == holds, and length below which normalising gives zero.
inline constexpr float kEqualSqrDistance = 1e-10f;
inline constexpr float kNormalizeEpsilon = 1e-5f;
} // namespace vector_detail

struct Vector3;

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }

    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    // Index 0 is x, 1 is y; anything else throws std::out_of_range.
    constexpr float operator[](int index) const
    {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Vector2 index must be 0 or 1");
        }
    }
    constexpr float& operator[](int index)
    {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            throw std::out_of_range("Vector2 index must be 0 or 1");
        }
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    constexpr Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    constexpr Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    friend constexpr bool operator==(Vector2 a, Vector2 b)
    {
        return (a - b).sqrMagnitude() < vector_detail::kEqualSqrDistance;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero when the length is below 1e-5.
    Vector2 normalized() const
    {
        float length = magnitude();
        return length > vector_detail::kNormalizeEpsilon ? *this / length : Vector2{};
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float x_, float y_)
    {
        x = x_;
        y = y_;
    }
    // Multiplies component by component.
    constexpr void Scale(Vector2 s) { *this = Scale(*this, s); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t)
    {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t)};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves at most maxDistanceDelta towards target without passing it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to)
    {
        return std::atan2(std::fabs(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when to is counter-clockwise from from (x right, y up).
    static float SignedAngle(Vector2 from, Vector2 to)
    {
        return Angle(from, to) * Mathf::Sign(Cross(from, to));
    }
    // The vector shortened to maxLength when it is longer.
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // Component of v along onNormal (any length); zero when onNormal is zero.
    static constexpr Vector2 Project(Vector2 v, Vector2 onNormal)
    {
        float sqr = Dot(onNormal, onNormal);
        return sqr < Mathf::Epsilon ? Vector2{} : onNormal * (Dot(v, onNormal) / sqr);
    }
    // Mirrors direction off the line with the given unit normal.
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal)
    {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(Vector2 a, Vector2 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Spring towards target, as Mathf::SmoothDamp; maxSpeed limits the length of the velocity.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
        float maxSpeed, float deltaTime);

    // "(1.00, 2.00)"; decimals is clamped to [0, 32].
    std::string ToString() const { return ToString(2); }
    std::string ToString(int decimals) const;

private:
    static constexpr float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

struct Vector4;

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }
    constexpr Vector3(float x_, float y_, float z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }
    // z becomes 0.
    constexpr Vector3(Vector2 v)
        : x(v.x)
        , y(v.y)
    {
    }
    // Drops z.
    constexpr operator Vector2() const { return {x, y}; }
    // Drops w.
    constexpr explicit Vector3(const Vector4& v);

    static const Vector3 zero;
    static const Vector3 one;
    static const Vector3 up;
    static const Vector3 down;
    static const Vector3 left;
    static const Vector3 right;
    static const Vector3 forward;
    static const Vector3 back;
    static const Vector3 positiveInfinity;
    static const Vector3 negativeInfinity;

    // Index 0..2 is x, y, z; anything else throws std::out_of_range.
    constexpr float operator[](int index) const
    {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index must be 0..2");
        }
    }
    constexpr float& operator[](int index)
    {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            throw std::out_of_range("Vector3 index must be 0..2");
        }
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    constexpr Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    constexpr Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    friend constexpr bool operator==(Vector3 a, Vector3 b)
    {
        return (a - b).sqrMagnitude() < vector_detail::kEqualSqrDistance;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero when the length is below 1e-5.
    Vector3 normalized() const
    {
        float length = magnitude();
        return length > vector_detail::kNormalizeEpsilon ? *this / length : Vector3{};
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float x_, float y_, float z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    // Multiplies component by component.
    constexpr void Scale(Vector3 s) { *this = Scale(*this, s); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual formula; in the left-handed world Cross(right, up) is forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t)
    {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
            Mathf::LerpUnclamped(a.z, b.z, t)};
    }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves at most maxDistanceDelta towards target without passing it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle in degrees, in [0, 180]; 0 when either vector is zero.
    static float Angle(Vector3 from, Vector3 to)
    {
        return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Angle in degrees, positive when turning from -> to is a positive rotation about axis
    // (SignedAngle(forward, right, up) is +90).
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis)
    {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // The vector shortened to maxLength when it is longer.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    // Component of v along onNormal (any length); zero when onNormal is zero.
    static constexpr Vector3 Project(Vector3 v, Vector3 onNormal)
    {
        float sqr = Dot(onNormal, onNormal);
        return sqr < Mathf::Epsilon ? Vector3{} : onNormal * (Dot(v, onNormal) / sqr);
    }
    // v with its component along planeNormal (any length) removed.
    static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal)
    {
        return v - Project(v, planeNormal);
    }
    // Mirrors direction off the plane with the given unit normal.
    static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal)
    {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Spring towards target, as Mathf::SmoothDamp; maxSpeed limits the length of the velocity.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
        float maxSpeed, float deltaTime);

    // "(1.00, 2.00, 3.00)"; decimals is clamped to [0, 32].
    std::string ToString() const { return ToString(2); }
    std::string ToString(int decimals) const;
};

inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{
    Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }
    constexpr Vector4(float x_, float y_, float z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }
    constexpr Vector4(float x_, float y_, float z_, float w_)
        : x(x_)
        , y(y_)
        , z(z_)
        , w(w_)
    {
    }
    // w becomes 0.
    constexpr explicit Vector4(Vector3 v)
        : x(v.x)
        , y(v.y)
        , z(v.z)
    {
    }

    static const Vector4 zero;
    static const Vector4 one;

    // Index 0..3 is x, y, z, w; anything else throws std::out_of_range.
    constexpr float operator[](int index) const
    {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Vector4 index must be 0..3");
        }
    }
    constexpr float& operator[](int index)
    {
        switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            throw std::out_of_range("Vector4 index must be 0..3");
        }
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator/(Vector4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    constexpr Vector4& operator+=(Vector4 b) { return *this = *this + b; }
    constexpr Vector4& operator-=(Vector4 b) { return *this = *this - b; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    friend constexpr bool operator==(Vector4 a, Vector4 b)
    {
        return (a - b).sqrMagnitude() < vector_detail::kEqualSqrDistance;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit length, or zero when the length is below 1e-5.
    Vector4 normalized() const
    {
        float length = magnitude();
        return length > vector_detail::kNormalizeEpsilon ? *this / length : Vector4{};
    }
    void Normalize() { *this = normalized(); }
    constexpr void Set(float x_, float y_, float z_, float w_)
    {
        x = x_;
        y = y_;
        z = z_;
        w = w_;
    }
    // Multiplies component by component.
    constexpr void Scale(Vector4 s) { *this = Scale(*this, s); }

    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t)
    {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
            Mathf::LerpUnclamped(a.z, b.z, t), Mathf::LerpUnclamped(a.w, b.w, t)};
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t)
    {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Moves at most maxDistanceDelta towards target without passing it.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    // Component of v along onNormal (any length); zero when onNormal is zero.
    static constexpr Vector4 Project(Vector4 v, Vector4 onNormal)
    {
        float sqr = Dot(onNormal, onNormal);
        return sqr < Mathf::Epsilon ? Vector4{} : onNormal * (Dot(v, onNormal) / sqr);
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b)
    {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    // "(1.00, 2.00, 3.00, 4.00)"; decimals is clamped to [0, 32].
    std::string ToString() const { return ToString(2); }
    std::string ToString(int decimals) const;
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector3::Vector3(const Vector4& v)
    : x(v.x)
    , y(v.y)
    , z(v.z)
{
}

struct Vector2Int {
    int x = 0;
    int y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int x_, int y_)
        : x(x_)
        , y(y_)
    {
    }

    static const Vector2Int zero;
    static const Vector2Int one;

    friend constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2Int operator-(Vector2Int a) { return {-a.x, -a.y}; }
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;

    // "(1, 2)"
    std::string ToString() const;
};

inline constexpr Vector2Int Vector2Int::zero{0, 0};
inline constexpr Vector2Int Vector2Int::one{1, 1};

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_)
        : x(x_)
        , y(y_)
    {
    }
    constexpr Vector3Int(int x_, int y_, int z_)
        : x(x_)
        , y(y_)
        , z(z_)
    {
    }

    static const Vector3Int zero;
    static const Vector3Int one;

    friend constexpr Vector3Int operator+(Vector3Int a, Vector3Int b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int a, Vector3Int b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3Int operator-(Vector3Int a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;

    // "(1, 2, 3)"
    std::string ToString() const;
};

inline constexpr Vector3Int Vector3Int::zero{0, 0, 0};
inline constexpr Vector3Int Vector3Int::one{1, 1, 1};

// Every component exactly, each in its shortest text: "(1, 2.5, 3.0000002)". What a test framework
// prints a value as (GoogleTest finds these by argument-dependent lookup).
void PrintTo(const Vector2& value, std::ostream* out);
void PrintTo(const Vector3& value, std::ostream* out);
void PrintTo(const Vector4& value, std::ostream* out);
void PrintTo(const Vector2Int& value, std::ostream* out);
void PrintTo(const Vector3Int& value, std::ostream* out);

} // namespace engine
