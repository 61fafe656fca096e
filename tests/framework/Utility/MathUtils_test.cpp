/*
 * Checks MathUtils against values small enough to work out by hand: parabolas, Bezier and
 * Catmull-Rom curves, angles and directions, number text, and a gradual look-at. Vector results go
 * through the two ExpectNear overloads, which compare component by component within a tolerance.
 * The look-at test is the one that drives the engine, since it creates objects and reads the
 * frame's delta time.
 */
#include "framework/Utility/MathUtils.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/format.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using engine::Vector2;
using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what = {})
{
    // Trigonometry and repeated products leave rounding errors, so an exact comparison would fail
    // on correct results.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

void ExpectNear(const Vector2& actual, const Vector2& expected, const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class MathUtilsTest : public lanesplit::testing::HeadlessTest { };

TEST_F(MathUtilsTest, ParabolaRisesOnTheStraightLineAndFallsPastIt)
{
    const Vector3 start(0, 0, 0);
    const Vector3 end(4, 2, 8);
    // Half way, the line gives y = 1 and the height term gives 4*2*0.5 - 4*2*0.25 = 2, so the
    // height is the rise above the line at its middle.
    ExpectNear(MathUtils::Parabola(start, end, 2.0f, 0.5f), Vector3(2, 1 + 2, 4));
    // Past t = 1 the line stays at the end; the height term goes on: 4*2*1.5 - 4*2*2.25 = -6.
    ExpectNear(MathUtils::Parabola(start, end, 2.0f, 1.5f), Vector3(4, 2 - 6, 8));
    ExpectNear(MathUtils::Parabola(Vector2(0, 0), Vector2(2, 0), 1.0f, 0.5f), Vector2(1, 1));
}

TEST_F(MathUtilsTest, CurvesRunFromTheirStartToTheirEnd)
{
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 0), p3(4, 0, 0);
    // Two samples leave just t = 0 and t = 1, so the curve consists of its outer control points.
    const std::vector<Vector3> two = MathUtils::GetBezierCurve(p0, p1, p2, p3, 2);
    ASSERT_EQ(two.size(), 2u);
    ExpectNear(two[0], p0);
    ExpectNear(two[1], p3);
    // At t = 0.5 the cubic weights are 1/8, 3/8, 3/8, 1/8: x = 3/8 + 9/8 + 4/8 = 2 and y = 6/8 +
    // 6/8 = 1.5. CalculateBezier takes t last and must agree.
    ExpectNear(MathUtils::CalculateCubicBezierPoint(0.5f, p0, p1, p2, p3), Vector3(2, 1.5f, 0));
    ExpectNear(MathUtils::CalculateBezier(p0, p1, p2, p3, 0.5f), Vector3(2, 1.5f, 0));
    // The quadratic weights are 1/4, 1/2, 1/4, hence x = 1/2 + 4/4 = 1.5 and y = 2/2 = 1.
    ExpectNear(MathUtils::CalculateQuadraticBezierPoint(0.5f, p0, p1, p3), Vector3(1.5f, 1, 0));

    // A Catmull-Rom segment runs between its two middle points; p0 and p3 shape the tangents but
    // are not reached.
    const std::vector<Vector3> spline = MathUtils::GetCatmullRomCurve(p0, p1, p2, p3, 5);
    ASSERT_EQ(spline.size(), 5u);
    ExpectNear(spline.front(), p1);
    ExpectNear(spline.back(), p2);
    EXPECT_EQ(MathUtils::GetBezierCurve(p0, p1, p2, p3, 1).size(), 1u);
    EXPECT_TRUE(MathUtils::GetCatmullRomCurve(p0, p1, p2, p3, 0).empty());
}

TEST_F(MathUtilsTest, AnglesAndDirections)
{
    struct Wrap {
        float angle;
        float wrapped;
    };
    // Angles above 180 come down by whole turns, as in 725 - 720 = 5, while 180 itself and values
    // below -180 stay as they are.
    for (const Wrap& c : std::vector<Wrap>{{190, -170}, {540, 180}, {-190, -190}, {180, 180}, {725, 5}}) {
        EXPECT_FLOAT_EQ(MathUtils::WrapAngle(c.angle), c.wrapped) << c.angle;
    }
    EXPECT_FLOAT_EQ(MathUtils::GetAngleFromVectorFloat(Vector3(0, -1, 0)), 270.0f);
    EXPECT_FLOAT_EQ(MathUtils::GetAngleFromVectorFloat(Vector3(0, 0, 0)), 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::GetAngleFromVectorFloat(Vector3(-2, 0, 0)), 180.0f);
    // The 3D overload measures on the ground plane, with z in the role that y has in 2D. Both
    // overloads take the first point relative to the second.
    EXPECT_FLOAT_EQ(MathUtils::GetAngle(Vector3(0, 0, 1), Vector3(0, 0, 0)), 90.0f);
    EXPECT_FLOAT_EQ(MathUtils::GetAngle(Vector2(-1, 0), Vector2(0, 0)), 180.0f);
    ExpectNear(MathUtils::GetVectorFromAngle(90.0f), Vector3(0, 1, 0));
    ExpectNear(MathUtils::GetDirection(Vector3(1, 1, 1), Vector3(1, 1, 5)), Vector3(0, 0, 1));
    ExpectNear(MathUtils::ReverseVector(Vector3(1, 1, 1), Vector3(1, 1, 5)), Vector3(0, 0, 1));
    // Coincident points have no direction, and the result is the zero vector rather than NaN.
    ExpectNear(MathUtils::GetDirection(Vector3(1, 1, 1), Vector3(1, 1, 1)), Vector3(0, 0, 0));
    ExpectNear(MathUtils::Rotate(Vector2(1, 0), 90.0f), Vector2(0, 1));
    // The offset is rotated; the centre is not added back.
    ExpectNear(MathUtils::RotateAround(Vector2(1, 0), Vector2(2, 0), 90.0f), Vector2(0, 1));
}

TEST_F(MathUtilsTest, SmallConversions)
{
    // Zero counts as positive, so the result is never 0 for these inputs.
    EXPECT_EQ(MathUtils::Sign(0.0), 1);
    EXPECT_EQ(MathUtils::Sign(-0.5), -1);
    EXPECT_EQ(MathUtils::FloatToString(2.5f, 2), "2.50");
    EXPECT_EQ(MathUtils::FloatToString(1.0f / 3.0f, 0), "0");
    EXPECT_EQ(MathUtils::IntToHex(0xABCu), "ABC");
    EXPECT_EQ(MathUtils::IntToHex(0xFFFFFFFFu), "FFFFFFFF");
    EXPECT_EQ(MathUtils::IntToHex(0u), "0");
    EXPECT_EQ(MathUtils::HexToInt("ff"), 255u);
    EXPECT_EQ(MathUtils::HexToInt("DEADBEEF"), 0xDEADBEEFu);
    EXPECT_THROW(MathUtils::HexToInt("xyz"), engine::FormatException);
    // Nine digits make 2^32, one more than 32 bits hold; this is reported like malformed text
    // instead of wrapping to 0.
    EXPECT_THROW(MathUtils::HexToInt("100000000"), engine::FormatException);
}

TEST_F(MathUtilsTest, LookAtTurnsPartWayTowardsTheTargetOnTheGround)
{
    engine::Transform* self = engine::GameObject::Create("self")->transform();
    engine::Transform* target = engine::GameObject::Create("target")->transform();
    target->SetPosition(Vector3(10, 5, 0));
    // A frame has to pass first, because the delta time it leaves is the divisor below.
    Frame();
    // The whole way when the fraction reaches 1: facing +x on the ground plane.
    const float full = 1.0f / engine::Time::deltaTime();
    ExpectNear(MathUtils::LookAtToTarget3D(self, target, full) * Vector3::forward, Vector3(1, 0, 0));
    // Half the fraction, half the angle.
    const engine::Quaternion half = MathUtils::LookAtToTarget3D(self, target, full * 0.5f);
    // The full turn from +z to +x is 90 degrees, so half of it is 45.
    EXPECT_NEAR(engine::Quaternion::Angle(engine::Quaternion::identity, half), 45.0f, 0.01f);
    EXPECT_EQ(self->rotation(), engine::Quaternion::identity) << "returned, not applied";
}

} // namespace
} // namespace Zarvo
