/*
 * Checks Matrix4x4 against results reached another way, such as quaternion products, hand-worked
 * points and products of simpler matrices. Vectors are columns, so in a product the right-hand
 * factor acts first. Projection tests put visible points at negative z and expect clip depth to
 * run from -1 to 1. kTransforms supplies the same cases to the rotation, TRS, inverse and
 * decomposition tests, so changing an entry affects them all. Comparisons go through the helpers,
 * which print both sides when they differ.
 */
#include "engine/core/matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Writes one line per row, so a failure message shows the matrix as it is written on paper and not
// in its column-by-column storage order.
std::string Describe(const Matrix4x4& m)
{
    std::string text;
    for (int row = 0; row < 4; ++row) {
        text += m.GetRow(row).ToString(5) + "\n";
    }
    return text;
}

// Checks element by element, so each wrong element reports its own position. A tolerance of 0
// demands equal values, though -0 still matches 0.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(actual(row, column), expected(row, column), tolerance)
                << "at " << row << "," << column << "\n"
                << Describe(actual) << "vs\n"
                << Describe(expected);
        }
    }
}

// Takes the tolerance as an absolute distance per component, so callers with larger coordinates or
// longer chains of products pass a wider one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
}

void ExpectSameRotation(Quaternion actual, Quaternion expected)
{
    // q and -q describe the same rotation, so the sign of the dot product is dropped. For unit
    // quaternions the magnitude is 1 only when the rotations agree.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f)
        << actual.ToString() << " vs " << expected.ToString();
}

// A transform with every kind of part, for the tests that need a general one.
struct Transform {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The cases go from a plain translation to a very uneven scale. All scales are positive because
// the decomposition test expects them back unchanged, which does not hold for every mirrored
// scale.
const Transform kTransforms[] = {
    {{1.0f, 2.0f, 3.0f}, Quaternion::identity, {1.0f, 1.0f, 1.0f}},
    {{-4.0f, 0.5f, 10.0f}, Quaternion::Euler(30.0f, 45.0f, -60.0f), {2.0f, 3.0f, 4.0f}},
    {{0.0f, -7.0f, 2.0f}, Quaternion::AngleAxis(120.0f, {1.0f, -1.0f, 2.0f}), {0.5f, 0.5f, 0.5f}},
    {{100.0f, 0.0f, -50.0f}, Quaternion::Euler(90.0f, 10.0f, 0.0f), {1.0f, 0.01f, 7.0f}},
};

TEST(Matrix4x4, FieldsAreStoredColumnMajor)
{
    Matrix4x4 m = Matrix4x4::zero;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Each element spells out its own position: row 1, column 2 holds 12, so a swapped row
            // and column shows up at once.
            m(row, column) = static_cast<float>(row * 10 + column);
        }
    }
    EXPECT_EQ(m.m12, 12.0f);
    EXPECT_EQ(m.m30, 30.0f);
    EXPECT_EQ(m.m03, 3.0f);
    const float* data = m.data();
    for (int i = 0; i < 16; ++i) {
        // Index 6 is row 6 % 4 = 2 and column 6 / 4 = 1, so it must hold 21.
        EXPECT_EQ(data[i], static_cast<float>((i % 4) * 10 + i / 4)) << i; // column after column
    }
    // Translation sits at 12..14, where OpenGL reads it.
    const Matrix4x4 t = Matrix4x4::Translate({5.0f, 6.0f, 7.0f});
    EXPECT_EQ(t.data()[12], 5.0f);
    EXPECT_EQ(t.data()[14], 7.0f);

    EXPECT_EQ(Matrix4x4()(2, 2), 1.0f); // default is the identity
    EXPECT_EQ(Matrix4x4()(2, 3), 0.0f);
    // Indices outside 0..3 must throw; for (0, -1) a bare offset into the storage would fall
    // before the array.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m(0, -1), std::out_of_range);
    EXPECT_THROW(m.GetColumn(4), std::out_of_range);
    EXPECT_THROW(m.SetRow(-1, Vector4::zero), std::out_of_range);
}

TEST(Matrix4x4, RowsAndColumns)
{
    Matrix4x4 m = Matrix4x4::identity;
    m.SetColumn(1, {1.0f, 2.0f, 3.0f, 4.0f});
    EXPECT_EQ(m.m01, 1.0f);
    EXPECT_EQ(m.m31, 4.0f);
    EXPECT_EQ(m.GetColumn(1), Vector4(1.0f, 2.0f, 3.0f, 4.0f));
    m.SetRow(2, {5.0f, 6.0f, 7.0f, 8.0f});
    EXPECT_EQ(m.m20, 5.0f);
    EXPECT_EQ(m.m23, 8.0f);
    EXPECT_EQ(m.GetRow(2), Vector4(5.0f, 6.0f, 7.0f, 8.0f));
    // Row 2 and column 1 cross at m21, so the later SetRow replaced the column's 3 with 6.
    EXPECT_EQ(m.GetColumn(1), Vector4(1.0f, 2.0f, 6.0f, 4.0f));
    const Matrix4x4 t = m.transpose();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(t.GetRow(i), m.GetColumn(i));
    }
}

TEST(Matrix4x4, ProductsApplyTheRightHandSideFirst)
{
    // Translate stands on the right and acts first: (1 + 1) * 2 = 4. In the swapped product below,
    // 1 * 2 + 1 = 3.
    const Matrix4x4 moveThenScale
        = Matrix4x4::Scale({2.0f, 2.0f, 2.0f}) * Matrix4x4::Translate({1.0f, 0.0f, 0.0f});
    ExpectNear(moveThenScale.MultiplyPoint({1.0f, 0.0f, 0.0f}), {4.0f, 0.0f, 0.0f});
    const Matrix4x4 scaleThenMove
        = Matrix4x4::Translate({1.0f, 0.0f, 0.0f}) * Matrix4x4::Scale({2.0f, 2.0f, 2.0f});
    ExpectNear(scaleThenMove.MultiplyPoint({1.0f, 0.0f, 0.0f}), {3.0f, 0.0f, 0.0f});

    const Matrix4x4 a
        = Matrix4x4::TRS(kTransforms[1].position, kTransforms[1].rotation, kTransforms[1].scale);
    const Matrix4x4 b
        = Matrix4x4::TRS(kTransforms[2].position, kTransforms[2].rotation, kTransforms[2].scale);
    const Vector3 p(0.5f, -1.0f, 2.0f);
    // Multiplying the matrices first must give the same point as applying b and then a.
    ExpectNear((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f);
    const Vector4 v(1.0f, 2.0f, 3.0f, 1.0f);
    const Vector4 column = a * v;
    // With w = 1 the vector counts as a point and picks up the translation, so it must match
    // MultiplyPoint3x4, and w stays 1.
    ExpectNear(Vector3(column), a.MultiplyPoint3x4(Vector3(v)), 1e-4f);
    EXPECT_FLOAT_EQ(column.w, 1.0f);
    ExpectMatrixNear(Matrix4x4::identity * a, a);
}

TEST(Matrix4x4, RotateMatchesTheQuaternion)
{
    for (const Transform& t : kTransforms) {
        const Matrix4x4 r = Matrix4x4::Rotate(t.rotation);
        for (Vector3 v : {Vector3::right, Vector3::up, Vector3::forward, Vector3(1.0f, -2.0f, 3.0f)}) {
            ExpectNear(r.MultiplyVector(v), t.rotation * v);
        }
    }
    // Fixes the direction of positive angles: a quarter turn about up takes forward to right, not
    // to left.
    ExpectNear(Matrix4x4::Rotate(Quaternion::AngleAxis(90.0f, Vector3::up)).MultiplyVector(Vector3::forward),
        Vector3::right);
    const Quaternion a = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    const Quaternion b = Quaternion::Euler(-50.0f, 5.0f, 80.0f);
    // Matrix and quaternion products must compose in the same order; reversing one of them would
    // give a different rotation here.
    ExpectMatrixNear(Matrix4x4::Rotate(a) * Matrix4x4::Rotate(b), Matrix4x4::Rotate(a * b));
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates)
{
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        for (Vector3 p : {Vector3::zero, Vector3(1.0f, -2.0f, 3.0f), Vector3(-0.5f, 4.0f, 0.25f)}) {
            // The expected point is worked out without a matrix: scale along the object's own
            // axes, then rotate, then add the position.
            const Vector3 expected = t.position + t.rotation * Vector3::Scale(t.scale, p);
            ExpectNear(m.MultiplyPoint3x4(p), expected, 1e-4f);
            ExpectNear(m.MultiplyPoint(p), expected, 1e-4f);
            // MultiplyVector treats its input as a direction, so the position is missing from the
            // expected value.
            ExpectNear(m.MultiplyVector(p), t.rotation * Vector3::Scale(t.scale, p), 1e-4f);
        }
        ExpectMatrixNear(m,
            Matrix4x4::Translate(t.position) * Matrix4x4::Rotate(t.rotation) * Matrix4x4::Scale(t.scale),
            1e-5f);
    }
}

TEST(Matrix4x4, InverseUndoes)
{
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        // The last transform has a thin axis far from the origin, which costs float digits.
        ExpectMatrixNear(m.inverse() * m, Matrix4x4::identity, 1e-3f);
        // Both orders are checked, since a true inverse must cancel from the left as well as from
        // the right.
        ExpectMatrixNear(m * m.inverse(), Matrix4x4::identity, 1e-3f);
        const Vector3 p(3.0f, -1.0f, 0.5f);
        ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f);
    }
    const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.1f, 1000.0f);
    // Unlike a TRS matrix, a projection has a bottom row other than 0, 0, 0, 1, so an inverse that
    // relied on that row would fail here.
    ExpectMatrixNear(projection.inverse() * projection, Matrix4x4::identity, 1e-4f);
    // Unprojecting takes clip space back to the camera-space point.
    const Vector3 seen(1.0f, 2.0f, -10.0f);
    ExpectNear(projection.inverse().MultiplyPoint(projection.MultiplyPoint(seen)), seen, 1e-3f);
    // The centre of the near plane has clip depth -1, and unprojecting it must return the near
    // distance, 0.1 in front of the camera.
    ExpectNear(projection.inverse().MultiplyPoint({0.0f, 0.0f, -1.0f}), {0.0f, 0.0f, -0.1f}, 1e-5f);

    Matrix4x4 general = Matrix4x4::zero;
    const float values[16] = {2, -1, 0, 3, 1, 4, -2, 0, 0, 1, 5, -1, 3, 0, 1, 2};
    for (int i = 0; i < 16; ++i) {
        // The list is read row by row: values[6] goes to row 1, column 2 and is -2. With so few
        // zeros, no shortcut for affine matrices applies.
        general(i / 4, i % 4) = values[i];
    }
    ExpectMatrixNear(general.inverse() * general, Matrix4x4::identity, 1e-5f);
    // The determinants of a matrix and its inverse are reciprocals, so their product is 1.
    EXPECT_NEAR(general.inverse().determinant() * general.determinant(), 1.0f, 1e-5f);
}

TEST(Matrix4x4, SingularMatricesInvertToZero)
{
    Matrix4x4 repeated = Matrix4x4::identity;
    repeated.SetRow(1, {1.0f, 2.0f, 3.0f, 4.0f});
    // Row 2 is twice row 1, which makes the determinant 0 although no row is empty.
    repeated.SetRow(2, {2.0f, 4.0f, 6.0f, 8.0f});
    for (const Matrix4x4& m : {Matrix4x4::zero, Matrix4x4::Scale({1.0f, 0.0f, 1.0f}), repeated}) {
        SCOPED_TRACE(Describe(m));
        // Zero tolerance: the result must be the zero matrix itself, not huge values or NaN from
        // dividing by the determinant.
        ExpectMatrixNear(m.inverse(), Matrix4x4::zero, 0.0f);
    }
}

TEST(Matrix4x4, Determinant)
{
    EXPECT_FLOAT_EQ(Matrix4x4::identity.determinant(), 1.0f);
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2.0f, 3.0f, 4.0f}).determinant(), 24.0f);
    // Rotation and translation leave the determinant alone, so only the scale counts: 2 * 3 * 4 =
    // 24.
    EXPECT_NEAR(Matrix4x4::TRS({5.0f, 6.0f, 7.0f}, Quaternion::Euler(20.0f, 30.0f, 40.0f), {2.0f, 3.0f, 4.0f})
                    .determinant(),
        24.0f, 1e-4f);
    // A negative determinant marks a matrix that mirrors.
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({-1.0f, 1.0f, 1.0f}).determinant(), -1.0f);
    EXPECT_EQ(Matrix4x4::zero.determinant(), 0.0f);
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToTheClipCube)
{
    const float fov = 60.0f;
    const float aspect = 2.0f;
    const float zNear = 0.5f;
    const float zFar = 200.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Depth: the near plane to -1, the far plane to +1, in between monotonically.
    EXPECT_NEAR(p.MultiplyPoint({0.0f, 0.0f, -zNear}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0.0f, 0.0f, -zFar}).z, 1.0f, 1e-5f);
    // Depth is far from linear: with these planes, distance 10 out of 200 already lands at about
    // 0.905.
    const float middle = p.MultiplyPoint({0.0f, 0.0f, -10.0f}).z;
    EXPECT_GT(middle, -1.0f);
    EXPECT_LT(middle, 1.0f);
    // Clip w is the distance in front of the camera.
    EXPECT_FLOAT_EQ((p * Vector4(0.0f, 0.0f, -7.0f, 1.0f)).w, 7.0f);
    // The top edge of the view at any depth maps to y = 1; the right edge, aspect times wider, to x = 1.
    const float halfHeight = 10.0f * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    // fov is the full vertical angle, so its half is used: at distance 10 the top edge is 10 *
    // tan(30 degrees), about 5.77 up, and the right edge is twice that, about 11.55.
    ExpectNear(p.MultiplyPoint({0.0f, halfHeight, -10.0f}), {0.0f, 1.0f, middle});
    ExpectNear(p.MultiplyPoint({halfHeight * aspect, 0.0f, -10.0f}), {1.0f, 0.0f, middle});
    ExpectNear(p.MultiplyPoint({-halfHeight * aspect, -halfHeight, -10.0f}), {-1.0f, -1.0f, middle});
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheClipCube)
{
    const Matrix4x4 o = Matrix4x4::Ortho(-4.0f, 6.0f, -1.0f, 3.0f, 0.5f, 20.0f);
    // The near and far arguments are distances in front of the camera, so the near corner has z =
    // -0.5 and the far one z = -20.
    ExpectNear(o.MultiplyPoint({-4.0f, -1.0f, -0.5f}), {-1.0f, -1.0f, -1.0f});
    ExpectNear(o.MultiplyPoint({6.0f, 3.0f, -20.0f}), {1.0f, 1.0f, 1.0f});
    // The box centre is x = (-4 + 6) / 2 = 1, y = (-1 + 3) / 2 = 1 and z = -(0.5 + 20) / 2 =
    // -10.25.
    ExpectNear(o.MultiplyPoint({1.0f, 1.0f, -10.25f}), {0.0f, 0.0f, 0.0f});
    // w stays 1 at any depth, so dividing by it does not shrink distant things.
    EXPECT_FLOAT_EQ((o * Vector4(1.0f, 2.0f, -3.0f, 1.0f)).w, 1.0f);
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingItsTarget)
{
    const Vector3 from(1.0f, 2.0f, 3.0f);
    // Looking along forward with the usual up needs no rotation, so only the translation remains.
    ExpectMatrixNear(
        Matrix4x4::LookAt(from, from + Vector3::forward * 5.0f, Vector3::up), Matrix4x4::Translate(from));

    const Matrix4x4 right = Matrix4x4::LookAt(from, from + Vector3::right, Vector3::up);
    ExpectNear(right.MultiplyVector(Vector3::forward), Vector3::right);
    ExpectNear(right.MultiplyVector(Vector3::up), Vector3::up);
    // Right turns to back, as a quarter turn about up requires; forward would mean that the matrix
    // mirrors.
    ExpectNear(right.MultiplyVector(Vector3::right), Vector3::back);
    ExpectNear(right.GetPosition(), from);

    const Vector3 to(-3.0f, 5.0f, 10.0f);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up);
    ExpectNear(m.MultiplyVector(Vector3::forward), (to - from).normalized());
    // The target lies higher than the object, so the object's up must tilt and cannot equal the
    // world's up; it only has to stay on the same side.
    EXPECT_GT(Vector3::Dot(m.MultiplyVector(Vector3::up), Vector3::up), 0.0f);
    // The object at from sees its target straight ahead in its own space.
    ExpectNear(m.inverse().MultiplyPoint3x4(to), Vector3::forward * (to - from).magnitude(), 1e-4f);
}

TEST(Matrix4x4, DecomposesTrsMatrices)
{
    for (const Transform& t : kTransforms) {
        const Matrix4x4 m = Matrix4x4::TRS(t.position, t.rotation, t.scale);
        ExpectNear(m.GetPosition(), t.position);
        // The matrix cannot tell q from -q, so the rotation is compared without regard to sign.
        ExpectSameRotation(m.rotation(), t.rotation);
        ExpectNear(m.lossyScale(), t.scale);
    }
    // A mirror comes back as a negative x scale, whichever axis was flipped, and rebuilds the matrix.
    const Quaternion q = Quaternion::Euler(15.0f, -40.0f, 70.0f);
    const Matrix4x4 flippedX = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, q, {-2.0f, 3.0f, 4.0f});
    ExpectNear(flippedX.lossyScale(), {-2.0f, 3.0f, 4.0f});
    ExpectSameRotation(flippedX.rotation(), q);
    const Matrix4x4 flippedY = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, q, {2.0f, -3.0f, 4.0f});
    const Vector3 scale = flippedY.lossyScale();
    // The minus sign moves from y to x. Flipping y equals flipping x followed by a half turn about
    // z, and that half turn goes into rotation().
    ExpectNear(scale, {-2.0f, 3.0f, 4.0f});
    // Scale and rotation therefore belong together: pairing this scale with the original q would
    // not rebuild the matrix.
    ExpectMatrixNear(Matrix4x4::TRS(flippedY.GetPosition(), flippedY.rotation(), scale), flippedY);
}

} // namespace
} // namespace engine
