/*
 * Builds rotation, placement and projection matrices, inverts them and reads rotation and scale
 * back out of them. The determinant and the inverse both start from Minors, which works in double,
 * and round to float only at the end. TRS extends Rotate, and LookAt extends TRS. In the other
 * direction, rotation and lossyScale read the first three columns through Axis and agree to put a
 * mirror into x.
 */
#include "engine/core/matrix4x4.h"

#include <cmath>

namespace engine {

namespace {

// The 2x2 minors of the top two rows (s) and of the bottom two rows (c), by the columns they use;
// the determinant and every cofactor are sums of their products (Laplace expansion by row pairs).
struct Minors {
    // The elements are widened before any multiplication, so a product of two floats is exact here
    // and rounding starts only with the sums and longer products.
    double a[4][4];
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
    double det;

    explicit Minors(const Matrix4x4& m)
    {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                a[row][column] = m(row, column);
            }
        }
        s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
        // Each top minor meets the bottom minor of the two columns it leaves out, with the sign of
        // that column split. For diag(2, 3, 4, 1) only s0 = 6 and c5 = 4 are non-zero, giving 24.
        det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    }
};

} // namespace

Matrix4x4 Matrix4x4::inverse() const
{
    const Minors k(*this);
    const auto& a = k.a;
    // Singular, or so close that the determinant is rounding noise next to the product of the row
    // lengths (which bounds it).
    double rowLengths = 1.0;
    for (const auto& row : a) {
        rowLengths *= std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2] + row[3] * row[3]);
    }
    // The bound is relative, so small scales still invert: diag(0.001, 0.001, 0.001, 1) has
    // determinant 1e-9, but so has its product of row lengths. The negated test also sends NaN and
    // an all-zero row here.
    if (!(std::fabs(k.det) > 1e-14 * rowLengths)) {
        return zero;
    }
    const double d = 1.0 / k.det;
    // Transposed cofactors over the determinant: the first two columns use the bottom minors, the
    // last two the top ones. For diag(2, 3, 4, 1) the first entry is 3 * 4 / 24 = 0.5.
    const double b[4][4] = {
        {(a[1][1] * k.c5 - a[1][2] * k.c4 + a[1][3] * k.c3) * d,
            (-a[0][1] * k.c5 + a[0][2] * k.c4 - a[0][3] * k.c3) * d,
            (a[3][1] * k.s5 - a[3][2] * k.s4 + a[3][3] * k.s3) * d,
            (-a[2][1] * k.s5 + a[2][2] * k.s4 - a[2][3] * k.s3) * d},
        {(-a[1][0] * k.c5 + a[1][2] * k.c2 - a[1][3] * k.c1) * d,
            (a[0][0] * k.c5 - a[0][2] * k.c2 + a[0][3] * k.c1) * d,
            (-a[3][0] * k.s5 + a[3][2] * k.s2 - a[3][3] * k.s1) * d,
            (a[2][0] * k.s5 - a[2][2] * k.s2 + a[2][3] * k.s1) * d},
        {(a[1][0] * k.c4 - a[1][1] * k.c2 + a[1][3] * k.c0) * d,
            (-a[0][0] * k.c4 + a[0][1] * k.c2 - a[0][3] * k.c0) * d,
            (a[3][0] * k.s4 - a[3][1] * k.s2 + a[3][3] * k.s0) * d,
            (-a[2][0] * k.s4 + a[2][1] * k.s2 - a[2][3] * k.s0) * d},
        {(-a[1][0] * k.c3 + a[1][1] * k.c1 - a[1][2] * k.c0) * d,
            (a[0][0] * k.c3 - a[0][1] * k.c1 + a[0][2] * k.c0) * d,
            (-a[3][0] * k.s3 + a[3][1] * k.s1 - a[3][2] * k.s0) * d,
            (a[2][0] * k.s3 - a[2][1] * k.s1 + a[2][2] * k.s0) * d},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            result(row, column) = static_cast<float>(b[row][column]);
        }
    }
    return result;
}

float Matrix4x4::determinant() const
{
    return static_cast<float>(Minors(*this).det);
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    Matrix4x4 m = Rotate(rotation);
    // Scaling columns, not rows, applies the scale along the object's own axes before the
    // rotation. After a quarter turn about z, column 0 is (0, 1, 0), and scale.x = 2 makes it (0,
    // 2, 0).
    m.SetColumn(0, m.GetColumn(0) * scale.x);
    m.SetColumn(1, m.GetColumn(1) * scale.y);
    m.SetColumn(2, m.GetColumn(2) * scale.z);
    m.SetColumn(3, {position.x, position.y, position.z, 1.0f});
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q)
{
    const float norm = Quaternion::Dot(q, q);
    // A zero quaternion has no direction and would divide by zero below, so it counts as no
    // rotation.
    if (norm == 0.0f) {
        return identity;
    }
    // Dividing by the squared norm makes any non-zero quaternion give a pure rotation.
    const float s = 2.0f / norm;
    // The factor 2 of the rotation formula is already in these products. With z = w = 1 and x = y
    // = 0, s is 1, so zz = wz = 1: m00 becomes 0 and m10 becomes 1, a quarter turn about z.
    const float xx = q.x * q.x * s, yy = q.y * q.y * s, zz = q.z * q.z * s;
    const float xy = q.x * q.y * s, xz = q.x * q.z * s, yz = q.y * q.z * s;
    const float wx = q.w * q.x * s, wy = q.w * q.y * s, wz = q.w * q.z * s;
    // Only the upper 3x3 is written; the last row and column keep their identity values, which TRS
    // relies on.
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m01 = xy - wz;
    m.m02 = xz + wy;
    m.m10 = xy + wz;
    m.m11 = 1.0f - (xx + zz);
    m.m12 = yz - wx;
    m.m20 = xz - wy;
    m.m21 = yz + wx;
    m.m22 = 1.0f - (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar)
{
    const float f = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float depth = zNear - zFar;
    // Starting from the identity would leave m33 at 1 and add 1 to every resulting w.
    Matrix4x4 m = zero;
    m.m00 = f / aspect;
    m.m11 = f;
    // With zNear = 1 and zFar = 3, m22 is -2 and m23 is -3: z = -1 gives -1 over w = 1, and z = -3
    // gives 3 over w = 3, so depth runs from -1 to 1.
    m.m22 = (zFar + zNear) / depth;
    m.m23 = 2.0f * zFar * zNear / depth;
    // Makes w equal to -z, the distance in front of the camera, so the divide by w shrinks what is
    // far away.
    m.m32 = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    // The identity's m33 = 1 keeps w at 1, so there is no perspective divide. Opposite bounds must
    // differ, since each pair is a divisor.
    Matrix4x4 m;
    m.m00 = 2.0f / (right - left);
    m.m03 = -(right + left) / (right - left);
    m.m11 = 2.0f / (top - bottom);
    m.m13 = -(top + bottom) / (top - bottom);
    m.m22 = -2.0f / (zFar - zNear);
    m.m23 = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up)
{
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

namespace {

Vector3 Axis(const Matrix4x4& m, int column)
{
    return {m(0, column), m(1, column), m(2, column)};
}

// The triple product is the determinant of the upper 3x3, negative when an odd number of axes is
// flipped. Two flips amount to a half turn and do not count as a mirror.
bool Mirrors(const Matrix4x4& m)
{
    return Vector3::Dot(Vector3::Cross(Axis(m, 0), Axis(m, 1)), Axis(m, 2)) < 0.0f;
}

} // namespace

Quaternion Matrix4x4::rotation() const
{
    // The scaled forward and up axes fix the rotation; a mirror only flips the right axis, which
    // LookRotation rebuilds from the other two.
    return Quaternion::LookRotation(Axis(*this, 2), Axis(*this, 1));
}

Vector3 Matrix4x4::lossyScale() const
{
    // Rotated axes have length 1, so the column lengths are the scales, without their signs. A
    // scale of (1, -2, 1) reads back as (-1, 2, 1), and rotation() supplies the half turn about z
    // that makes up the difference.
    const float x = Axis(*this, 0).magnitude();
    return {Mirrors(*this) ? -x : x, Axis(*this, 1).magnitude(), Axis(*this, 2).magnitude()};
}

} // namespace engine
