/*
 * Pins down the arithmetic, geometry and text output of the float and integer vector types. The
 * static assertions fix memory layout and conversion rules at compile time, so breaking one stops
 * the build instead of failing a test. The tests share no state and can run in any order. Whole
 * float vectors are compared with their own approximate ==, so a passing EXPECT_EQ on them means
 * nearly equal; checks that must be stricter read single components.
 */
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace engine {
namespace {

static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3>);
static_assert(std::is_trivially_copyable_v<Vector4> && std::is_trivially_copyable_v<Vector3Int>);
// No padding is allowed, so an array of these vectors is a tightly packed run of floats.
static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Vector4) == 4 * sizeof(float));
// Vector2 and Vector3 convert implicitly; Vector3 and Vector4 only explicitly.
static_assert(std::is_convertible_v<Vector3, Vector2> && std::is_convertible_v<Vector2, Vector3>);
// is_convertible sees only implicit conversions while is_constructible also accepts explicit ones,
// so together these lines prove that the conversion exists but has to be spelled out.
static_assert(!std::is_convertible_v<Vector3, Vector4> && !std::is_convertible_v<Vector4, Vector3>);
static_assert(std::is_constructible_v<Vector4, Vector3> && std::is_constructible_v<Vector3, Vector4>);
// Arithmetic and constants work in constant expressions.
static_assert(Vector3::up + Vector3::right == Vector3(1.0f, 1.0f, 0.0f));
static_assert(Vector3::Cross(Vector3::right, Vector3::up) == Vector3::forward);

// Compares each component with its own tolerance, for results that are too loose for the built-in
// ==. A failure prints the whole actual vector with six decimals.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString(6);
}

// Components are read one by one because a float EXPECT_EQ is exact, while vector == would let a
// tiny non-zero value pass.
TEST(Vector, ConstructorsFillMissingComponentsWithZero)
{
    const Vector3 v(1.0f, 2.0f);
    EXPECT_EQ(v.z, 0.0f);
    const Vector4 w(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(w.w, 0.0f);
    EXPECT_EQ(Vector3().x, 0.0f);
    EXPECT_EQ(Vector2().y, 0.0f);
    EXPECT_EQ(Vector3Int(4, 5).z, 0);
}

TEST(Vector, AxesOfTheLeftHandedWorld)
{
    EXPECT_EQ(Vector3::up, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector3::right, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::forward, Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Vector3::down, -Vector3::up);
    EXPECT_EQ(Vector3::left, -Vector3::right);
    EXPECT_EQ(Vector3::back, -Vector3::forward);
    EXPECT_EQ(Vector2::up + Vector2::right, Vector2::one);
    EXPECT_EQ(Vector2::down + Vector2::left, -Vector2::one);
    // Infinities are checked by component: subtracting two equal infinities gives NaN, so a
    // comparison based on differences could not confirm them.
    EXPECT_TRUE(std::isinf(Vector3::positiveInfinity.y) && Vector3::positiveInfinity.y > 0.0f);
    EXPECT_TRUE(std::isinf(Vector3::negativeInfinity.z) && Vector3::negativeInfinity.z < 0.0f);
    // The cross product formula is the usual one; in this world it gives these.
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    // Swapping the operands flips the sign: right x up is forward, so up x right is back.
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back);
}

TEST(Vector, Arithmetic)
{
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(-4.0f, 0.5f, 2.0f);
    EXPECT_EQ(a + b, Vector3(-3.0f, 2.5f, 5.0f));
    EXPECT_EQ(a - b, Vector3(5.0f, 1.5f, 1.0f));
    EXPECT_EQ(-a, Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(a * 2.0f, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 2.0f, Vector3(0.5f, 1.0f, 1.5f));
    // Runs every compound operator in one chain: a + b - a leaves b, then times 4 and divided by 2
    // makes it 2b.
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 4.0f;
    c /= 2.0f;
    EXPECT_EQ(c, b * 2.0f);
    EXPECT_EQ(Vector2(1.0f, 2.0f) * 3.0f - Vector2(1.0f, 1.0f), Vector2(2.0f, 5.0f));
    EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f) + Vector4::one, Vector4(2.0f, 3.0f, 4.0f, 5.0f));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), -4.0f + 1.0f + 6.0f);
    EXPECT_FLOAT_EQ(Vector2::Dot({1.0f, 2.0f}, {3.0f, 4.0f}), 11.0f);
    EXPECT_FLOAT_EQ(Vector4::Dot(Vector4::one, {1.0f, 2.0f, 3.0f, 4.0f}), 10.0f);
}

// The tolerance lies between 5e-6 and 2e-5. Floats near 3 are about 2.4e-7 apart, so 3 + 5e-6
// really is a different number and the match comes from the tolerance, not from rounding.
TEST(Vector, EqualityIsApproximate)
{
    const Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v, Vector3(1.0f, 2.0f, 3.0f + 5e-6f));
    EXPECT_NE(v, Vector3(1.0f, 2.0f, 3.0f + 2e-5f));
    EXPECT_EQ(Vector2(1.0f, 1.0f), Vector2(1.0f + 5e-6f, 1.0f));
    EXPECT_NE(Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0001f));
    EXPECT_EQ(Vector4::zero, Vector4(0.0f, 0.0f, 0.0f, 5e-6f));
    EXPECT_NE(Vector4::zero, Vector4(0.0f, 0.0f, 0.0f, 2e-5f));
}

TEST(Vector, IndexReadsAndWritesAndRejectsOthers)
{
    Vector3 v(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], 3.0f);
    v[1] = 7.0f;
    EXPECT_EQ(v.y, 7.0f);
    // The index is checked at run time on both sides, so a negative value throws just like one
    // past the end.
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
    Vector2 u;
    u[1] = 2.0f;
    EXPECT_EQ(u.y, 2.0f);
    EXPECT_THROW(u[2], std::out_of_range);
    // Reading through a const object needs a const index operator, separate from the writable one
    // used for the assignments above.
    const Vector4 w(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(w[3], 4.0f);
    EXPECT_THROW(w[4], std::out_of_range);
}

TEST(Vector, MagnitudeAndNormalization)
{
    const Vector3 v(3.0f, 0.0f, 4.0f);
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_EQ(v.normalized(), Vector3(0.6f, 0.0f, 0.8f));
    // Normalize changes the vector in place, while normalized() leaves its object alone and
    // returns the result.
    Vector3 n = v;
    n.Normalize();
    EXPECT_EQ(n, v.normalized());
    // Below 1e-5 the direction is meaningless and the result is zero.
    EXPECT_EQ(Vector3(9e-6f, 0.0f, 0.0f).normalized().x, 0.0f);
    // The checks around the cutoff read x directly, because approximate vector equality would also
    // accept an unchanged 9e-6 as zero.
    EXPECT_FLOAT_EQ(Vector3(2e-5f, 0.0f, 0.0f).normalized().x, 1.0f);
    EXPECT_EQ(Vector3::zero.normalized(), Vector3::zero);
    EXPECT_EQ(Vector2(0.0f, -2.0f).normalized(), Vector2::down);
    // The length is sqrt(4) = 2, so each component becomes 0.5.
    EXPECT_FLOAT_EQ(Vector4(1.0f, 1.0f, 1.0f, 1.0f).normalized().w, 0.5f);
    EXPECT_FLOAT_EQ(Vector3::Distance({1.0f, 1.0f, 1.0f}, {1.0f, 4.0f, 5.0f}), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({0.0f, 0.0f}, {3.0f, 4.0f}), 5.0f);
}

TEST(Vector, SetAndScale)
{
    Vector3 v;
    v.Set(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(v, Vector3(1.0f, 2.0f, 3.0f));
    // The member Scale multiplies in place, component by component; the static one below returns a
    // new vector.
    v.Scale({2.0f, -1.0f, 0.5f});
    EXPECT_EQ(v, Vector3(2.0f, -2.0f, 1.5f));
    EXPECT_EQ(Vector3::Scale({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}), Vector3(4.0f, 10.0f, 18.0f));
    Vector2 u;
    u.Set(3.0f, 4.0f);
    u.Scale({2.0f, 0.5f});
    EXPECT_EQ(u, Vector2(6.0f, 2.0f));
    // Min and Max choose per component, so the result can mix both inputs: x comes from the first
    // vector here, y and z from the second.
    EXPECT_EQ(Vector3::Min({1.0f, 5.0f, -2.0f}, {3.0f, -1.0f, -2.5f}), Vector3(1.0f, -1.0f, -2.5f));
    EXPECT_EQ(Vector3::Max({1.0f, 5.0f, -2.0f}, {3.0f, -1.0f, -2.5f}), Vector3(3.0f, 5.0f, -2.0f));
    EXPECT_EQ(Vector2::Max({1.0f, 5.0f}, {3.0f, -1.0f}), Vector2(3.0f, 5.0f));
}

TEST(Vector, Conversions)
{
    // Copy initialisation compiles only while the conversion stays implicit; the Vector4 below
    // needs the direct form.
    const Vector3 fromTwo = Vector2(1.0f, 2.0f);
    EXPECT_EQ(fromTwo, Vector3(1.0f, 2.0f, 0.0f));
    const Vector2 fromThree = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(fromThree, Vector2(1.0f, 2.0f));
    const Vector4 fromThreeToFour(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(fromThreeToFour, Vector4(1.0f, 2.0f, 3.0f, 0.0f));
    // Narrowing drops w without dividing by it: (1, 2, 3, 4) gives (1, 2, 3), not (0.25, 0.5,
    // 0.75).
    EXPECT_EQ(Vector3(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Vector3(1.0f, 2.0f, 3.0f));
    // Vector2 helpers take Vector3 arguments through the conversion.
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector3(0.0f, 0.0f, 9.0f), Vector3(3.0f, 4.0f, -9.0f)), 5.0f);
}

TEST(Vector, LerpAndMoveTowards)
{
    const Vector3 a(0.0f, 10.0f, -4.0f);
    const Vector3 b(10.0f, 20.0f, 4.0f);
    // Each component is a + (b - a) * t, so z is -4 + 8 * 0.25 = -2.
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), Vector3(2.5f, 12.5f, -2.0f));
    // Lerp clamps t to 0..1 and stops at the end points, while LerpUnclamped carries on along the
    // line: at t = 2, x is 0 + 10 * 2 = 20.
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -2.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), Vector3(20.0f, 30.0f, 12.0f));
    EXPECT_EQ(Vector2::Lerp({0.0f, 0.0f}, {2.0f, 4.0f}, 0.5f), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector4::LerpUnclamped(Vector4::zero, Vector4::one, -1.0f), -Vector4::one);

    const Vector3 start(1.0f, 1.0f, 1.0f);
    const Vector3 goal(1.0f, 4.0f, 5.0f); // 5 away
    // The unit direction is (0, 0.6, 0.8), so one unit of travel adds 0.6 to y and 0.8 to z.
    EXPECT_EQ(Vector3::MoveTowards(start, goal, 1.0f), Vector3(1.0f, 1.6f, 1.8f));
    // A step that equals or exceeds the distance lands on the goal, never beyond it.
    EXPECT_EQ(Vector3::MoveTowards(start, goal, 5.0f), goal);
    EXPECT_EQ(Vector3::MoveTowards(start, goal, 100.0f), goal);
    // With start and goal equal there is no direction to divide out; the goal must come back
    // instead of NaN.
    EXPECT_EQ(Vector3::MoveTowards(goal, goal, 1.0f), goal);
    // A negative step moves away from the goal: y is 1 - 0.6 = 0.4 and z is 1 - 0.8 = 0.2.
    EXPECT_EQ(Vector3::MoveTowards(start, goal, -1.0f), Vector3(1.0f, 0.4f, 0.2f));
    EXPECT_EQ(Vector2::MoveTowards({0.0f, 0.0f}, {3.0f, 4.0f}, 2.5f), Vector2(1.5f, 2.0f));
    EXPECT_EQ(
        Vector4::MoveTowards(Vector4::zero, {0.0f, 0.0f, 0.0f, 2.0f}, 0.5f), Vector4(0.0f, 0.0f, 0.0f, 0.5f));
}

// Angle is unsigned and ignores the lengths of its inputs; SignedAngle adds the side. The
// tiny-angle case rules out a plain float arccosine: the cosine of 1e-4 radians is about 1 - 5e-9,
// which rounds to 1 and would give an angle of 0.
TEST(Vector, AnglesInDegrees)
{
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::back), 180.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::forward * 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle({1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}), 45.0f);
    // A zero vector has no direction, and the agreed answer is 0 rather than NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    // Small angles stay accurate.
    EXPECT_NEAR(Vector3::Angle({1.0f, 0.0f, 0.0f}, {1.0f, 1e-4f, 0.0f}), 1e-4f * Mathf::Rad2Deg, 1e-7f);

    // Positive is a positive (clockwise) turn about the axis: forward turns to right about up.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f);
    // The same turn seen about the opposite axis changes sign.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::down, Vector3::right), 90.0f);

    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right, Vector2::up), 90.0f);
    // In two dimensions, a turn from right towards up is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
    // The shorter way round is reported: this direction lies 225 degrees from right one way and
    // 135 the other, hence -135.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, {-1.0f, -1.0f}), -135.0f);
}

TEST(Vector, ClampProjectReflect)
{
    // A length of 5 is cut to 2.5 by halving every component, which keeps the direction; shorter
    // vectors pass through unchanged.
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 2.5f), Vector3(0.0f, 1.5f, 2.0f));
    EXPECT_EQ(Vector3::ClampMagnitude({0.0f, 3.0f, 4.0f}, 10.0f), Vector3(0.0f, 3.0f, 4.0f));
    EXPECT_EQ(Vector2::ClampMagnitude({3.0f, 4.0f}, 1.0f), Vector2(0.6f, 0.8f));

    const Vector3 v(2.0f, 3.0f, -1.0f);
    // The axis need not have unit length: the dot product 15 over the squared length 25 gives 0.6,
    // and 0.6 * 5 = 3.
    EXPECT_EQ(Vector3::Project(v, Vector3::up * 5.0f), Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(Vector3::Project(v, {1.0f, 1.0f, 0.0f}), Vector3(2.5f, 2.5f, 0.0f));
    // Projecting on a zero axis would divide by zero, so the result is defined as zero.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    // What remains after removing the part along the normal; its length of 0.1 must not matter.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::up * 0.1f), Vector3(2.0f, 0.0f, -1.0f));
    EXPECT_EQ(Vector2::Project({2.0f, 3.0f}, {0.0f, -2.0f}), Vector2(0.0f, 3.0f));

    // Reflection is v - 2 * dot(v, n) * n with a unit normal: the dot product is -1, so y goes
    // from -1 to 1.
    EXPECT_EQ(Vector3::Reflect({1.0f, -1.0f, 0.5f}, Vector3::up), Vector3(1.0f, 1.0f, 0.5f));
    EXPECT_EQ(Vector3::Reflect(Vector3::forward, Vector3::back), Vector3::back);
    EXPECT_EQ(Vector2::Reflect({1.0f, -2.0f}, Vector2::up), Vector2(1.0f, 2.0f));
}

TEST(Vector, SmoothDampFollowsTheLineWithoutOvershoot)
{
    const Vector3 start(0.0f, 0.0f, 0.0f);
    const Vector3 goal(3.0f, 0.0f, 4.0f);
    Vector3 position = start;
    Vector3 velocity;
    float previousDistance = Vector3::Distance(position, goal);
    for (int frame = 0; frame < 300; ++frame) {
        // The velocity is passed by reference and carries the motion from one call to the next, so
        // the caller has to keep it between frames. 300 frames are 5 s, ten times the smoothing
        // time.
        position = Vector3::SmoothDamp(position, goal, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
        const float distance = Vector3::Distance(position, goal);
        ASSERT_LE(distance, previousDistance + 1e-6f) << frame;
        // Stays on the segment: never past the goal.
        ASSERT_LE(Vector3::Dot(position - start, goal - start), 25.0f + 1e-4f);
        previousDistance = distance;
    }
    ExpectNear(position, goal, 1e-3f);

    // The speed limit caps the length of the velocity, not each component.
    position = start;
    // The velocity must be cleared along with the position, or the second run would start with
    // what the first left behind.
    velocity = Vector3::zero;
    for (int frame = 0; frame < 120; ++frame) {
        // The target is 500 units away and 2 s at speed 2 cover about 4, so the limit stays in
        // force throughout. A limit per component could let the length reach 2.83.
        position = Vector3::SmoothDamp(position, goal * 100.0f, velocity, 0.2f, 2.0f, 1.0f / 60.0f);
        ASSERT_LE(velocity.magnitude(), 2.0f * 1.001f) << frame;
    }
    // The lower bound shows that the motion really reaches the limit instead of merely staying
    // slow.
    EXPECT_GT(velocity.magnitude(), 1.9f);

    Vector2 flat;
    Vector2 flatVelocity;
    // 600 frames are 10 s, over 33 smoothing times, long enough for the result to match with ==.
    for (int frame = 0; frame < 600; ++frame) {
        flat = Vector2::SmoothDamp(flat, {1.0f, -1.0f}, flatVelocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    }
    EXPECT_EQ(flat, Vector2(1.0f, -1.0f));
}

TEST(Vector, TextForm)
{
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).ToString(), "(1.00, 2.00, 3.00)");
    // 0.125 is exact in binary and so a true tie at two decimals; it goes to the even digit, 0.12.
    EXPECT_EQ(Vector3(0.125f, -2.5f, 1000.0f).ToString(), "(0.12, -2.50, 1000.00)");
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).ToString(0), "(1, 2, 3)");
    EXPECT_EQ(Vector3(0.5f, 0.25f, 0.0f).ToString(4), "(0.5000, 0.2500, 0.0000)");
    EXPECT_EQ(Vector2(1.5f, -2.25f).ToString(), "(1.50, -2.25)");
    EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, 4.0f).ToString(), "(1.00, 2.00, 3.00, 4.00)");
    // The number of decimals is clamped to 0..32: -3 prints like 0, and 40 prints like 32.
    EXPECT_EQ(Vector2(1.0f, 2.0f).ToString(-3), "(1, 2)");
    EXPECT_EQ(Vector2(1.0f, 0.0f).ToString(40), Vector2(1.0f, 0.0f).ToString(32));
    EXPECT_EQ(Vector2(1.0f, 0.0f).ToString(32).size(), std::string("(1., 0.)").size() + 64);
    // The widest floats print in full: 39 digits, a sign, the point and 32 decimals each.
    const std::string wide = Vector4(-3e38f, 3e38f, -3e38f, 3e38f).ToString(32);
    // Two brackets, four numbers of 39 + 1 + 32 = 72 characters, two minus signs and three
    // separators of two characters make 298.
    EXPECT_EQ(wide.size(), 2u + 4u * 72u + 2u + 3u * 2u);
    // The float nearest to 3e38 is slightly larger, and its exact digits are printed, hence the 5.
    EXPECT_EQ(wide.substr(0, 12), "(-3000000005");
    EXPECT_EQ(wide.back(), ')');
    EXPECT_EQ(Vector2Int(1, 2).ToString(), "(1, 2)");
    EXPECT_EQ(Vector3Int(-1, 0, 7).ToString(), "(-1, 0, 7)");
}

TEST(Vector, IntegerVectors)
{
    const Vector2Int a(1, 2);
    const Vector2Int b(-3, 5);
    EXPECT_EQ(a + b, Vector2Int(-2, 7));
    EXPECT_EQ(a - b, Vector2Int(4, -3));
    EXPECT_EQ(-a, Vector2Int(-1, -2));
    EXPECT_NE(a, b);
    EXPECT_EQ(Vector2Int::one + Vector2Int::zero, Vector2Int(1, 1));
    const Vector3Int c(1, 2, 3);
    EXPECT_EQ(c + Vector3Int::one, Vector3Int(2, 3, 4));
    EXPECT_EQ(c - c, Vector3Int::zero);
    // A difference of one in a single component is enough to make integer vectors unequal.
    EXPECT_NE(c, Vector3Int(1, 2, 4));
}

} // namespace
} // namespace engine
