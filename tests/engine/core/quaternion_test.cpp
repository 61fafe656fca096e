/*
 * Pins down the conventions and numeric behaviour of the quaternion type: turning direction, Euler
 * order, composition, interpolation, inversion and conversion back to angles. Most checks go
 * through helpers that compare rotations by their effect on vectors, because one rotation has two
 * quaternions and many Euler triples. Expected values come from quarter turns that can be followed
 * by hand, or from a second route to the same rotation. Degenerate input, such as zero vectors,
 * opposite directions and pitches of 90 degrees, is tested beside the ordinary cases.
 */
#include "engine/core/quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>

namespace engine {
namespace {

// Lets quaternions be copied as raw bytes; adding a user-written copy constructor or destructor
// would break the build at this point.
static_assert(std::is_trivially_copyable_v<Quaternion>);

// Compares component by component with an absolute tolerance. The messages print six decimals,
// since a difference near 1e-5 would vanish in shorter text.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString(6) << " vs " << expected.ToString(6);
}

// q and -q are the same rotation; compare what they do to the axes.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float tolerance = 1e-5f)
{
    // Taking the absolute value accepts both signs, and comparing with 1 also catches a result
    // that has lost unit length.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(actual, expected)), 1.0f, tolerance)
        << actual.ToString() << " vs " << expected.ToString();
    // The dot product is nearly flat around 1 and misses small errors: 0.1 degrees lowers it by
    // only about 4e-7, but moves an axis by about 0.0017, well over the 1e-4 allowed by default.
    for (Vector3 axis : {Vector3::right, Vector3::up, Vector3::forward}) {
        ExpectNear(actual * axis, expected * axis, tolerance * 10.0f);
    }
}

// Angles compared round the circle, so 359.9999 is near 0.
void ExpectAnglesNear(Vector3 actual, Vector3 expected, float tolerance)
{
    // The wrapped difference is compared with 0, since a plain subtraction would report about 360
    // for 359.9999 against 0.
    EXPECT_NEAR(Mathf::DeltaAngle(actual.x, expected.x), 0.0f, tolerance) << actual.ToString(5);
    EXPECT_NEAR(Mathf::DeltaAngle(actual.y, expected.y), 0.0f, tolerance) << actual.ToString(5);
    EXPECT_NEAR(Mathf::DeltaAngle(actual.z, expected.z), 0.0f, tolerance) << actual.ToString(5);
}

// Gives the other quaternion for the same rotation, used to check which operations ignore the sign
// and which do not.
Quaternion Negated(Quaternion q)
{
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(Quaternion, PositiveAnglesTurnClockwiseAlongTheAxis)
{
    // A quarter turn about up takes forward to right, which fixes the sign convention that the
    // later expected values depend on.
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::up) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::right) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::forward) * Vector3::right, Vector3::up);
    ExpectNear(Quaternion::AngleAxis(-90.0f, Vector3::up) * Vector3::forward, Vector3::left);
    // The axis need not be of unit length.
    ExpectNear(Quaternion::AngleAxis(90.0f, Vector3::up * 5.0f) * Vector3::forward, Vector3::right);
    // A zero axis has no direction to turn about, so the result is no rotation at all.
    ExpectSameRotation(Quaternion::AngleAxis(45.0f, Vector3::zero), Quaternion::identity);
    ExpectNear(Quaternion::identity * Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
    // A default-constructed quaternion is the identity, not four zeros, so it can be applied
    // straight away.
    ExpectNear(Quaternion() * Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0f));
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    struct Case {
        Vector3 euler;
        Vector3 in;
        Vector3 out;
    };
    for (const Case& c : {
             Case{{90.0f, 0.0f, 0.0f}, Vector3::forward, Vector3::down},
             Case{{0.0f, 90.0f, 0.0f}, Vector3::forward, Vector3::right},
             Case{{0.0f, 0.0f, 90.0f}, Vector3::right, Vector3::up},
             // Z before Y: the roll leaves forward alone, then the yaw turns it right (Y first
             // would give up).
             Case{{0.0f, 90.0f, 90.0f}, Vector3::forward, Vector3::right},
             // X before Y: pitched down, then yawed, stays down (Y first would give right).
             Case{{90.0f, 90.0f, 0.0f}, Vector3::forward, Vector3::down},
             // Z before X: rolled to up, then pitched to forward (X first would give up).
             Case{{90.0f, 0.0f, 90.0f}, Vector3::right, Vector3::forward},
             // All three: right -> up -> forward -> right.
             Case{{90.0f, 90.0f, 90.0f}, Vector3::right, Vector3::right},
             Case{{90.0f, 90.0f, 90.0f}, Vector3::up, Vector3::forward},
         }) {
        // Adds the input angles to a failure message, which would otherwise name only the shared
        // line inside the loop.
        SCOPED_TRACE(c.euler.ToString());
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }

    for (Vector3 e :
        {Vector3(10.0f, 20.0f, 30.0f), Vector3(-75.0f, 140.0f, 300.0f), Vector3(90.0f, -45.0f, 12.0f)}) {
        SCOPED_TRACE(e.ToString());
        // The rightmost factor acts first, so this product spells out z, then x, then y for angles
        // that are not quarter turns.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up)
            * Quaternion::AngleAxis(e.x, Vector3::right) * Quaternion::AngleAxis(e.z, Vector3::forward);
        ExpectSameRotation(Quaternion::Euler(e.x, e.y, e.z), composed);
    }
}

TEST(Quaternion, ProductComposesRightToLeft)
{
    const Quaternion a = Quaternion::Euler(30.0f, -60.0f, 10.0f);
    const Quaternion b = Quaternion::AngleAxis(75.0f, Vector3(1.0f, 2.0f, -1.0f));
    const Vector3 v(0.3f, -2.0f, 5.0f);
    // Applying the product must equal applying b first and a second; the arbitrary angles make the
    // two orders give different results.
    ExpectNear((a * b) * v, a * (b * v));
    // The pitch on the right acts first and takes forward to down, which the yaw then leaves
    // alone. In the other order the result would be right.
    ExpectNear((Quaternion::AngleAxis(90.0f, Vector3::up) * Quaternion::AngleAxis(90.0f, Vector3::right))
            * Vector3::forward,
        Vector3::down);
    // Rotation keeps lengths.
    EXPECT_NEAR((a * v).magnitude(), v.magnitude(), 1e-5f);
}

TEST(Quaternion, EulerAnglesGiveTheExpectedAnglesInRange)
{
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // Results are folded into one turn: -10 becomes 350, 400 becomes 40 and -370 becomes 350. A
    // pitch of 100 returns as 80 with half turns in y and z. At a pitch of 90, y = 30 and z = 45
    // merge into 30 - 45 = -15, reported as 345; at -90 they merge into 30 + 45 = 75.
    for (const Case& c : {
             Case{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
             Case{{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
             Case{{-10.0f, -20.0f, -30.0f}, {350.0f, 340.0f, 330.0f}},
             Case{{45.0f, 400.0f, -370.0f}, {45.0f, 40.0f, 350.0f}},
             Case{{89.0f, 10.0f, 20.0f}, {89.0f, 10.0f, 20.0f}},
             Case{{0.0f, 180.0f, 0.0f}, {0.0f, 180.0f, 0.0f}},
             // A pitch past 90 comes back as the equivalent pitch below it.
             Case{{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
             Case{{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
             // Gimbal lock: y and z turn about the same axis; z becomes 0 and y takes the turn
             // (y - z looking straight down, y + z looking straight up).
             Case{{90.0f, 30.0f, 45.0f}, {90.0f, 345.0f, 0.0f}},
             Case{{-90.0f, 30.0f, 45.0f}, {270.0f, 75.0f, 0.0f}},
             Case{{90.0f, 0.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
             Case{{270.0f, 20.0f, 0.0f}, {270.0f, 20.0f, 0.0f}},
         }) {
        SCOPED_TRACE(c.in.ToString());
        ExpectAnglesNear(Quaternion::Euler(c.in).eulerAngles(), c.out, 1e-3f);
    }
}

TEST(Quaternion, EulerAnglesRebuildTheSameRotation)
{
    // The grid covers 25 x 19 x 11 = 5225 triples and includes pitches of exactly -90 and 90,
    // where y and z cannot be told apart. The steps are whole numbers that floats hold exactly, so
    // the upper ends are reached.
    for (float x = -180.0f; x <= 180.0f; x += 15.0f) {
        for (float y = -180.0f; y <= 360.0f; y += 30.0f) {
            for (float z = -90.0f; z <= 360.0f; z += 45.0f) {
                SCOPED_TRACE(Vector3(x, y, z).ToString());
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                for (float angle : {e.x, e.y, e.z}) {
                    // The range is half open: a full turn must be reported as 0, never as 360. The
                    // fatal form stops at the first bad triple instead of repeating the failure
                    // across the grid.
                    ASSERT_GE(angle, 0.0f);
                    ASSERT_LT(angle, 360.0f);
                }
                // Rotations are compared rather than angles, because the triple read back may
                // differ from the one put in.
                ExpectSameRotation(Quaternion::Euler(e), q);
            }
        }
    }
    // Rotations that are a hair off gimbal lock after other arithmetic still rebuild.
    const Quaternion nearLock = Quaternion::LookRotation(Vector3(1e-7f, -1.0f, 0.0f), Vector3::right);
    ExpectSameRotation(Quaternion::Euler(nearLock.eulerAngles()), nearLock);
    // Only 0.01 degrees short of a vertical pitch, where the horizontal part of forward is tiny
    // and y and z are hard to separate.
    const Quaternion justOff = Quaternion::Euler(89.99f, 70.0f, 20.0f);
    ExpectSameRotation(Quaternion::Euler(justOff.eulerAngles()), justOff);

    Quaternion set;
    set.SetEulerAngles({0.0f, 90.0f, 0.0f});
    ExpectNear(set * Vector3::forward, Vector3::right);
}

TEST(Quaternion, LookRotation)
{
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::AngleAxis(90.0f, Vector3::up));
    ExpectSameRotation(
        Quaternion::LookRotation(Vector3::back * 3.0f), Quaternion::AngleAxis(180.0f, Vector3::up));
    // A zero direction gives nothing to look along and falls back to the identity.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);

    // Forward is exact; up is the upwards hint made perpendicular to it.
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    for (const Case& c : {Case{{1.0f, 2.0f, 3.0f}, Vector3::up}, Case{{0.0f, -5.0f, 1.0f}, Vector3::up},
             Case{Vector3::forward, Vector3::right}, Case{{-2.0f, 0.5f, -1.0f}, {0.3f, 1.0f, 0.2f}}}) {
        SCOPED_TRACE(c.forward.ToString() + " " + c.up.ToString());
        // Neither argument has unit length in several rows, so normalising is left to the
        // function; the next check confirms a unit result.
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        ExpectNear(q * Vector3::forward, c.forward.normalized());
        const Vector3 up = q * Vector3::up;
        // Removing the part of the hint that lies along forward leaves the expected up, whose
        // length must then be restored to 1.
        ExpectNear(up, Vector3::ProjectOnPlane(c.up, c.forward).normalized());
        // Completes the frame: up (0, 1, 0) crossed with forward (0, 0, 1) gives right (1, 0, 0).
        ExpectNear(q * Vector3::right, Vector3::Cross(up, q * Vector3::forward));
    }

    // Looking straight along the hint: the shortest turn from world forward.
    const Quaternion lookUp = Quaternion::LookRotation(Vector3::up);
    // The default hint is parallel to the view direction here, so its projection is zero. The turn
    // used instead is a quarter turn about right, which carries forward to up and up to back and
    // leaves right unchanged.
    ExpectNear(lookUp * Vector3::forward, Vector3::up);
    ExpectNear(lookUp * Vector3::up, Vector3::back);
    ExpectNear(lookUp * Vector3::right, Vector3::right);
    const Quaternion lookDown = Quaternion::LookRotation(Vector3::down * 2.0f);
    ExpectNear(lookDown * Vector3::forward, Vector3::down);
    ExpectNear(lookDown * Vector3::up, Vector3::forward);
    const Quaternion sideways = Quaternion::LookRotation(Vector3::right, Vector3::right);
    // Only forward is checked, since a hint equal to the view direction says nothing about roll.
    ExpectNear(sideways * Vector3::forward, Vector3::right);
}

TEST(Quaternion, FromToRotation)
{
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // Three pairs point in exactly opposite directions, where the cross product vanishes and many
    // axes would serve; there the checks ask only for the right end direction and a turn of 180
    // degrees. The last pair differs only in length and must give a turn of 0.
    for (const Case& c : {Case{Vector3::forward, Vector3::right},
             Case{{1.0f, 2.0f, 3.0f}, {-3.0f, 0.5f, 2.0f}}, Case{Vector3::up, Vector3::down},
             Case{Vector3::right * 2.0f, Vector3::left}, Case{{1.0f, 1.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}},
             Case{Vector3::forward, Vector3::forward * 4.0f}}) {
        SCOPED_TRACE(c.from.ToString() + " -> " + c.to.ToString());
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        // Both sides are normalised because only directions count: the rotation does not scale the
        // source to the length of the target.
        ExpectNear(q * c.from.normalized(), c.to.normalized());
        // The shortest such turn: by exactly the angle between them.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 1e-3f);
    }
    ExpectSameRotation(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
}

TEST(Quaternion, SlerpIsUniformAndTakesTheShortPath)
{
    const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::up);
    ExpectSameRotation(
        Quaternion::Slerp(Quaternion::identity, quarter, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up));
    // Uniform speed means a quarter of the way is a quarter of the angle, 90 x 0.25 = 22.5
    // degrees.
    ExpectSameRotation(
        Quaternion::Slerp(Quaternion::identity, quarter, 0.25f), Quaternion::AngleAxis(22.5f, Vector3::up));
    // Weights outside 0 to 1 are clamped to the nearer end, while the unclamped form carries on
    // past it, so 2 gives twice the quarter turn.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, quarter, 2.0f), quarter);
    ExpectSameRotation(Quaternion::Slerp(Quaternion::identity, quarter, -1.0f), Quaternion::identity);
    ExpectSameRotation(Quaternion::SlerpUnclamped(Quaternion::identity, quarter, 2.0f),
        Quaternion::AngleAxis(180.0f, Vector3::up));

    // 10 and 350 degrees are 20 apart through 0, not 340 through 180; -q is taken as q.
    const Quaternion a = Quaternion::AngleAxis(10.0f, Vector3::up);
    const Quaternion b = Quaternion::AngleAxis(350.0f, Vector3::up);
    // Confirms that the pair really tests the sign handling: the half angles are 5 and 175
    // degrees, so the dot product is cos 170, about -0.98.
    ASSERT_LT(Quaternion::Dot(a, b), 0.0f);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity);
    // The short way runs from 10 down to -10, so a quarter of those 20 degrees lands on 5.
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::AngleAxis(5.0f, Vector3::up));
    ExpectSameRotation(Quaternion::Slerp(a, Negated(a), 0.5f), a);
    // Nearly equal rotations interpolate smoothly too.
    ExpectSameRotation(
        Quaternion::Slerp(Quaternion::identity, Quaternion::AngleAxis(0.1f, Vector3::right), 0.5f),
        Quaternion::AngleAxis(0.05f, Vector3::right));
}

TEST(Quaternion, LerpIsNormalisedAndTakesTheShortPath)
{
    const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::up);
    // Halfway, normalised lerp and slerp agree.
    ExpectSameRotation(
        Quaternion::Lerp(Quaternion::identity, quarter, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::up));
    const Quaternion quarterWay = Quaternion::Lerp(Quaternion::identity, quarter, 0.25f);
    // A plain blend of two unit quaternions falls short of length 1, so this fails if the result
    // is not normalised.
    EXPECT_NEAR(Quaternion::Dot(quarterWay, quarterWay), 1.0f, 1e-6f);
    const float angle = Quaternion::Angle(Quaternion::identity, quarterWay);
    // Blending gives y = 0.177 and w = 0.927, a turn of about 21.6 degrees, slightly less than the
    // 22.5 that slerp gives.
    EXPECT_GT(angle, 15.0f);
    EXPECT_LT(angle, 22.5f); // lerp lags slerp near the ends
    ExpectSameRotation(Quaternion::Lerp(Quaternion::identity, quarter, 3.0f), quarter);

    const Quaternion beyond = Quaternion::LerpUnclamped(Quaternion::identity, quarter, 2.0f);
    EXPECT_NEAR(Quaternion::Dot(beyond, beyond), 1.0f, 1e-6f);
    // The blend overshoots to about 147 degrees, not the 180 that slerp reaches, so only passing
    // the target is required.
    EXPECT_GT(Quaternion::Angle(Quaternion::identity, beyond), 90.0f);

    const Quaternion a = Quaternion::AngleAxis(10.0f, Vector3::up);
    const Quaternion b = Quaternion::AngleAxis(350.0f, Vector3::up);
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::identity);
}

TEST(Quaternion, RotateTowardsStepsWithoutPassing)
{
    const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::up);
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity, to, 10.0f),
        Quaternion::AngleAxis(10.0f, Vector3::up));
    // The step limit is in degrees; 200 exceeds the 90 that remain, so the result stops at the
    // target.
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity, to, 200.0f), to);
    ExpectSameRotation(Quaternion::RotateTowards(to, to, 5.0f), to);
    // Small steps add up to the whole turn.
    Quaternion q = Quaternion::identity;
    // The target is reached after about 90 steps, and the remaining ones must hold still there
    // instead of overshooting or drifting.
    for (int i = 0; i < 100; ++i) {
        q = Quaternion::RotateTowards(q, to, 1.0f);
    }
    ExpectSameRotation(q, to);
}

TEST(Quaternion, InverseUndoes)
{
    const Quaternion q = Quaternion::Euler(20.0f, -130.0f, 65.0f);
    const Vector3 v(1.0f, -2.0f, 0.5f);
    ExpectNear(Quaternion::Inverse(q) * (q * v), v);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity);
    ExpectSameRotation(Quaternion::Inverse(Quaternion::AngleAxis(30.0f, Vector3::up)),
        Quaternion::AngleAxis(-30.0f, Vector3::up));
    // A non-unit quaternion still inverts.
    const Quaternion doubled(q.x * 2.0f, q.y * 2.0f, q.z * 2.0f, q.w * 2.0f);
    // Conjugation alone would leave w = 4, the squared length of the doubled quaternion; a result
    // of 1 requires dividing by that length.
    const Quaternion product = Quaternion::Inverse(doubled) * doubled;
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
    ExpectNear(Vector3(product.x, product.y, product.z), Vector3::zero);
}

TEST(Quaternion, AngleBetweenRotations)
{
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(30.0f, {1.0f, 1.0f, 0.0f})),
        30.0f, 1e-4f);
    // The angle is the shorter way round, between 0 and 180: a turn of 270 is 90 in the other
    // direction.
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(270.0f, Vector3::up)), 90.0f, 1e-4f);
    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // A turn multiplied on the right is relative to q, so the angle between the two is that turn
    // alone.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(45.0f, Vector3::forward)), 45.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(q, Negated(q)), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(180.0f, Vector3::right)),
        180.0f, 1e-4f);
    // Small angles are accurate, where acos of the dot product would be off by hundredths.
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(0.01f, Vector3::up)), 0.01f, 1e-5f);
}

TEST(Quaternion, ToAngleAxis)
{
    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(70.0f, {1.0f, 2.0f, 3.0f}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-4f);
    ExpectNear(axis, Vector3(1.0f, 2.0f, 3.0f).normalized());

    Quaternion::AngleAxis(-70.0f, Vector3::up).ToAngleAxis(angle, axis);
    // The same rotation can be returned as 70 about down or 290 about up, so it is rebuilt and
    // compared instead of checking either output.
    ExpectSameRotation(Quaternion::AngleAxis(angle, axis), Quaternion::AngleAxis(-70.0f, Vector3::up));

    Quaternion::AngleAxis(300.0f, Vector3::right).ToAngleAxis(angle, axis);
    // The long way round is kept: 300 about right is not folded into 60 about left.
    EXPECT_NEAR(angle, 300.0f, 1e-3f);
    ExpectNear(axis, Vector3::right);

    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // With no turn the axis is arbitrary, but it must still have unit length so that callers can
    // use it.
    EXPECT_NEAR(axis.magnitude(), 1.0f, 1e-6f);
}

TEST(Quaternion, NormalizeAndEquality)
{
    const Quaternion q(0.0f, 3.0f, 0.0f, 4.0f);
    const Quaternion n = q.normalized();
    // The length is 5, from 3 and 4, giving 3 / 5 and 4 / 5.
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.w, 0.8f);
    Quaternion m = q;
    m.Normalize();
    EXPECT_EQ(m, n);
    // Four zeros cannot be scaled to length 1, so normalising yields the identity instead of
    // dividing by zero.
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0.0f, 0.0f, 0.0f, 0.0f)), Quaternion::identity);

    const Quaternion r = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    // Equality is approximate. A difference of 0.001 degrees changes the dot product by about
    // 4e-11, too little for a float near 1, while 0.5 degrees changes it by about 1e-5 and must be
    // noticed.
    EXPECT_EQ(r, Quaternion::Euler(10.0f, 20.0f, 30.001f));
    EXPECT_NE(r, Quaternion::Euler(10.0f, 20.0f, 30.5f));
    // The comparison follows the dot product, so the negated quaternion compares unequal.
    EXPECT_NE(r, Negated(r));
}

TEST(Quaternion, TextForm)
{
    // The default text has five fixed decimals, with the components in the order x, y, z, w.
    EXPECT_EQ(Quaternion::identity.ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
    EXPECT_EQ(Quaternion(0.5f, -0.25f, 0.125f, 0.75f).ToString(), "(0.50000, -0.25000, 0.12500, 0.75000)");
}

} // namespace
} // namespace engine
