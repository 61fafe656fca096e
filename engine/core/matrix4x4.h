#pragma once
// 4x4 float matrices acting on column vectors (M * v). Field m<row><col>; the fields are stored
// column by column so data() hands OpenGL its column-major layout directly. Projection matrices
// follow OpenGL clip conventions: the camera looks down -Z of a right-handed camera space and depth
// maps to [-1, 1].

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

#include <cstddef>
#include <stdexcept>
#include <type_traits>

namespace engine {

struct Matrix4x4 {
    float m00 = 1.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 1.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 1.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 1.0f;

    // The default is the identity.
    constexpr Matrix4x4() = default;
    constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
        : m00(column0.x)
        , m10(column0.y)
        , m20(column0.z)
        , m30(column0.w)
        , m01(column1.x)
        , m11(column1.y)
        , m21(column1.z)
        , m31(column1.w)
        , m02(column2.x)
        , m12(column2.y)
        , m22(column2.z)
        , m32(column2.w)
        , m03(column3.x)
        , m13(column3.y)
        , m23(column3.z)
        , m33(column3.w)
    {
    }

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    // Row and column in 0..3; anything else throws std::out_of_range.
    constexpr float operator()(int row, int column) const { return this->*Field(row, column); }
    constexpr float& operator()(int row, int column) { return this->*Field(row, column); }

    // Index in 0..3; anything else throws std::out_of_range.
    constexpr Vector4 GetColumn(int index) const
    {
        CheckIndex(index);
        return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
    }
    constexpr void SetColumn(int index, Vector4 column)
    {
        CheckIndex(index);
        for (int row = 0; row < 4; ++row) {
            (*this)(row, index) = column[row];
        }
    }
    constexpr Vector4 GetRow(int index) const
    {
        CheckIndex(index);
        return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
    }
    constexpr void SetRow(int index, Vector4 row)
    {
        CheckIndex(index);
        for (int column = 0; column < 4; ++column) {
            (*this)(index, column) = row[column];
        }
    }

    // Applies b first, then a.
    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
    {
        Matrix4x4 result = zero;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                result(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column)
                    + a(row, 2) * b(2, column) + a(row, 3) * b(3, column);
            }
        }
        return result;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& m, Vector4 v)
    {
        return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
    }

    // The point with w = 1, divided by the resulting w (for projections).
    constexpr Vector3 MultiplyPoint(Vector3 p) const
    {
        const Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
        return Vector3(r.x, r.y, r.z) / r.w;
    }
    // The point with w = 1 through the top three rows only (for affine transforms).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const
    {
        return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
    }
    // The direction through the upper-left 3x3 only: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const
    {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
    }

    // The general inverse, computed in double; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const { return {GetRow(0), GetRow(1), GetRow(2), GetRow(3)}; }
    float determinant() const;

    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static constexpr Matrix4x4 Translate(Vector3 v)
    {
        return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f},
            {v.x, v.y, v.z, 1.0f}};
    }
    static Matrix4x4 Rotate(Quaternion q);
    static constexpr Matrix4x4 Scale(Vector3 v)
    {
        return {{v.x, 0.0f, 0.0f, 0.0f}, {0.0f, v.y, 0.0f, 0.0f}, {0.0f, 0.0f, v.z, 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    // Camera space to clip space; fieldOfView is the vertical angle in degrees and near/far are
    // positive distances in front of the camera, mapped to depth -1 and +1.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    // As Perspective for a box: x in [left, right] and y in [bottom, top] map to [-1, 1], and depth
    // -zNear and -zFar to -1 and +1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // The object-to-world matrix of an object at from looking at to in the world (not a view matrix):
    // TRS(from, Quaternion::LookRotation(to - from, up), one).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    // For a TRS matrix. A mirroring matrix is read as a negative x scale.
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    const float* data() const { return &m00; }

private:
    static constexpr void CheckIndex(int index)
    {
        if (index < 0 || index > 3) {
            throw std::out_of_range("Matrix4x4 row and column must be 0..3");
        }
    }
    static constexpr float Matrix4x4::*Field(int row, int column)
    {
        CheckIndex(row);
        CheckIndex(column);
        constexpr float Matrix4x4::*fields[16] = {&Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20,
            &Matrix4x4::m30, &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
            &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32, &Matrix4x4::m03,
            &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
        return fields[column * 4 + row];
    }
};

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{Vector4::zero, Vector4::zero, Vector4::zero, Vector4::zero};

// data() relies on the fields lying column after column with no padding.
static_assert(std::is_standard_layout_v<Matrix4x4> && std::is_trivially_copyable_v<Matrix4x4>);
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float));
static_assert(offsetof(Matrix4x4, m10) == 1 * sizeof(float) && offsetof(Matrix4x4, m30) == 3 * sizeof(float));
static_assert(
    offsetof(Matrix4x4, m01) == 4 * sizeof(float) && offsetof(Matrix4x4, m23) == 14 * sizeof(float));
static_assert(offsetof(Matrix4x4, m33) == 15 * sizeof(float));

} // namespace engine
