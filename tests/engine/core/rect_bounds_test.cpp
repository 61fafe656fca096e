/*
 * Tests the engine's geometric value types: a 2D rectangle stored as position and size, a 3D box
 * stored as centre and half size, and the rays and planes used with them. The two box types treat
 * their borders differently, which the containment and overlap tests fix: a rectangle leaves out
 * its maximum edges, while a Bounds includes its faces. Ray directions are normalised on
 * construction, so the distances returned by the intersection tests are true lengths.
 */
#include "engine/core/bounds.h"
#include "engine/core/rect.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace engine {
namespace {

// Keeps these types copyable as raw bytes, which a user-written copy constructor or destructor
// would prevent.
static_assert(std::is_trivially_copyable_v<Rect> && std::is_trivially_copyable_v<Bounds>);
static_assert(std::is_trivially_copyable_v<Ray> && std::is_trivially_copyable_v<Plane>);

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual.ToString(6);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << actual.ToString(6);
}

TEST(Rect, ContainsTheMinEdgesButNotTheMaxEdges)
{
    const Rect r(0.0f, 0.0f, 10.0f, 5.0f);
    struct Case {
        Vector2 point;
        bool inside;
    };
    // The minimum edge is in and the maximum edge is out, so two rectangles side by side never
    // both claim a point on their shared edge.
    for (Case c : {Case{{0.0f, 0.0f}, true}, {{5.0f, 2.5f}, true}, {{9.999f, 4.999f}, true},
             {{10.0f, 1.0f}, false}, {{1.0f, 5.0f}, false}, {{10.0f, 5.0f}, false}, {{-0.001f, 1.0f}, false},
             {{1.0f, -0.001f}, false}, {{0.0f, 4.999f}, true}}) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString(3);
    }
    // A Vector3 is tested by its x and y.
    EXPECT_TRUE(r.Contains(Vector3(1.0f, 1.0f, 100.0f)));
    // With zero size the minimum and maximum coincide, so even the corner point is excluded.
    EXPECT_FALSE(Rect::zero.Contains(Vector2::zero));
}

TEST(Rect, EdgeSettersMoveOnlyThatEdge)
{
    Rect r(1.0f, 2.0f, 10.0f, 20.0f);
    // The opposite edge stays put and the width absorbs the move: xMax remains 1 + 10 = 11, so the
    // width becomes 11 - 3 = 8.
    r.SetXMin(3.0f);
    EXPECT_EQ(r, Rect(3.0f, 2.0f, 8.0f, 20.0f));
    r.SetXMax(5.0f);
    EXPECT_EQ(r, Rect(3.0f, 2.0f, 2.0f, 20.0f));
    r.SetYMin(12.0f);
    EXPECT_EQ(r, Rect(3.0f, 12.0f, 2.0f, 10.0f));
    r.SetYMax(30.0f);
    EXPECT_EQ(r, Rect(3.0f, 12.0f, 2.0f, 18.0f));
    EXPECT_EQ(r.xMin(), 3.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 12.0f);
    EXPECT_EQ(r.yMax(), 30.0f);

    // Moves both minimum edges at once while the maximum corner stays at (5, 30), which gives the
    // new size directly.
    r.SetMin({0.0f, 0.0f});
    EXPECT_EQ(r, Rect(0.0f, 0.0f, 5.0f, 30.0f));
    r.SetMax({4.0f, 4.0f});
    EXPECT_EQ(r, Rect(0.0f, 0.0f, 4.0f, 4.0f));
    EXPECT_EQ(r.min(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(r.max(), Vector2(4.0f, 4.0f));
}

TEST(Rect, PositionSizeAndCentre)
{
    Rect r(Vector2(1.0f, 2.0f), Vector2(4.0f, 6.0f));
    EXPECT_EQ(r.position(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(r.size(), Vector2(4.0f, 6.0f));
    EXPECT_EQ(r.center(), Vector2(3.0f, 5.0f));
    // Keeps the size and shifts the position to minus half of it, (-2, -3).
    r.SetCenter({0.0f, 0.0f});
    EXPECT_EQ(r, Rect(-2.0f, -3.0f, 4.0f, 6.0f));
    r.SetPosition({10.0f, 10.0f});
    EXPECT_EQ(r, Rect(10.0f, 10.0f, 4.0f, 6.0f));
    r.SetSize({1.0f, 1.0f});
    EXPECT_EQ(r, Rect(10.0f, 10.0f, 1.0f, 1.0f));
    // The arguments are edges, not sizes: the width is 4 - 1 = 3 and the height 8 - 2 = 6.
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 8.0f), Rect(1.0f, 2.0f, 3.0f, 6.0f));
    // Rectangle equality has no tolerance that would hide a difference of 0.00001.
    EXPECT_NE(Rect(0.0f, 0.0f, 1.0f, 1.0f), Rect(0.0f, 0.0f, 1.0f, 1.00001f));
}

TEST(Rect, OverlapsNeedsSharedArea)
{
    const Rect r(0.0f, 0.0f, 10.0f, 10.0f);
    EXPECT_TRUE(r.Overlaps(Rect(5.0f, 5.0f, 10.0f, 10.0f)));
    EXPECT_TRUE(r.Overlaps(Rect(2.0f, 2.0f, 1.0f, 1.0f))); // inside
    EXPECT_TRUE(r.Overlaps(Rect(-5.0f, -5.0f, 20.0f, 20.0f))); // around
    // Sharing an edge leaves no common area, so it does not count, in contrast to
    // Bounds::Intersects.
    EXPECT_FALSE(r.Overlaps(Rect(10.0f, 0.0f, 5.0f, 5.0f))); // touching edges
    EXPECT_FALSE(r.Overlaps(Rect(0.0f, -5.0f, 5.0f, 5.0f)));
    EXPECT_FALSE(r.Overlaps(Rect(20.0f, 20.0f, 1.0f, 1.0f)));
}

TEST(Rect, TextForm)
{
    EXPECT_EQ(Rect(0.0f, 0.0f, 1.0f, 1.0f).ToString(), "(x:0.00, y:0.00, width:1.00, height:1.00)");
    EXPECT_EQ(Rect(-1.5f, 2.25f, 100.0f, 0.5f).ToString(), "(x:-1.50, y:2.25, width:100.00, height:0.50)");
}

TEST(Bounds, CentreExtentsMinMax)
{
    // The second argument is the full size, but half of it is stored: 4, 6, 8 become extents 2, 3,
    // 4. The minimum is then centre minus extents, for example 1 - 2 = -1.
    Bounds b({1.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 8.0f});
    EXPECT_EQ(b.extents, Vector3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(b.size(), Vector3(4.0f, 6.0f, 8.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(b.max(), Vector3(3.0f, 5.0f, 7.0f));
    // Resizing works around the fixed centre, so the minimum becomes (1 - 1, 2 - 1, 3 - 1).
    b.SetSize({2.0f, 2.0f, 2.0f});
    EXPECT_EQ(b.min(), Vector3(0.0f, 1.0f, 2.0f));
    b.SetMinMax({-1.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 10.0f});
    EXPECT_EQ(b.center, Vector3(0.0f, 2.0f, 5.0f));
    EXPECT_EQ(b.extents, Vector3(1.0f, 2.0f, 5.0f));
}

TEST(Bounds, ContainsItsFaces)
{
    const Bounds b(Vector3::zero, {2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(b.Contains(Vector3::zero));
    EXPECT_TRUE(b.Contains({1.0f, 1.0f, 1.0f}));
    EXPECT_TRUE(b.Contains({-1.0f, 0.0f, 0.5f}));
    EXPECT_FALSE(b.Contains({1.001f, 0.0f, 0.0f}));
    EXPECT_FALSE(b.Contains({0.0f, 0.0f, -1.001f}));
}

TEST(Bounds, EncapsulateAndExpand)
{
    Bounds b(Vector3::zero, {2.0f, 2.0f, 2.0f});
    b.Encapsulate(Vector3(0.5f, 0.5f, 0.5f)); // already inside
    EXPECT_EQ(b.min(), Vector3(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(b.max(), Vector3(1.0f, 1.0f, 1.0f));
    // Only the faces that fall short are moved: x max out to 3 and y min down to -2. The centre
    // shifts as a result.
    b.Encapsulate(Vector3(3.0f, -2.0f, 0.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, -2.0f, -1.0f));
    EXPECT_EQ(b.max(), Vector3(3.0f, 1.0f, 1.0f));
    // The added box spans z from 4 to 6 and already fits in x and y, so only z max changes.
    b.Encapsulate(Bounds({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 2.0f}));
    EXPECT_EQ(b.min(), Vector3(-1.0f, -2.0f, -1.0f));
    EXPECT_EQ(b.max(), Vector3(3.0f, 1.0f, 6.0f));

    Bounds grown(Vector3::zero, {2.0f, 2.0f, 2.0f});
    grown.Expand(1.0f); // the size grows by the amount
    EXPECT_EQ(grown.size(), Vector3(3.0f, 3.0f, 3.0f));
    // The amounts apply per axis and may be negative: z shrinks from 3 to 1.
    grown.Expand(Vector3(1.0f, 0.0f, -2.0f));
    EXPECT_EQ(grown.size(), Vector3(4.0f, 3.0f, 1.0f));
    EXPECT_EQ(grown.center, Vector3::zero);
}

TEST(Bounds, IntersectsIncludesTouching)
{
    const Bounds b(Vector3::zero, {2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(b.Intersects(Bounds({1.5f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));
    EXPECT_TRUE(b.Intersects(Bounds({2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}))); // faces touch
    EXPECT_TRUE(b.Intersects(Bounds(Vector3::zero, {0.1f, 0.1f, 0.1f})));
    // The second box starts at 2.1 - 1 = 1.1, just past the face at 1; at a centre of 2.0 the
    // faces meet and still count.
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));
    EXPECT_FALSE(b.Intersects(Bounds({0.0f, 0.0f, -3.0f}, {2.0f, 2.0f, 2.0f})));
}

TEST(Bounds, ClosestPointAndSqrDistance)
{
    const Bounds b(Vector3::zero, {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(b.ClosestPoint({0.5f, -0.5f, 0.0f}), Vector3(0.5f, -0.5f, 0.0f));
    // Each coordinate is clamped on its own to -1..1, so 0.5 is kept while 3 and -4 are cut back.
    EXPECT_EQ(b.ClosestPoint({3.0f, 0.5f, -4.0f}), Vector3(1.0f, 0.5f, -1.0f));
    EXPECT_EQ(b.SqrDistance({0.5f, 0.5f, 0.5f}), 0.0f);
    // The point is 2 beyond the x face and 3 beyond the z face, and inside the range in y.
    EXPECT_FLOAT_EQ(b.SqrDistance({3.0f, 0.5f, -4.0f}), 4.0f + 9.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({0.0f, 4.0f, 0.0f}), 9.0f);
}

TEST(Bounds, IntersectRay)
{
    const Bounds b({0.0f, 0.0f, 10.0f}, {2.0f, 2.0f, 2.0f}); // z from 9 to 11
    struct Case {
        Vector3 origin;
        Vector3 direction;
        bool hit;
        float distance;
    };
    // In the seventh row x needs 4 units to reach the face at -1, by which time z has gone from 5
    // to 9, so the ray enters at a corner after 4 x sqrt(2). Starting at z = 0 instead, z is only
    // between 4 and 6 while x is in range, and the ray misses.
    for (const Case& c : {
             Case{Vector3::zero, Vector3::forward, true, 9.0f},
             Case{{0.5f, -0.5f, 20.0f}, Vector3::back * 3.0f, true, 9.0f},
             Case{{0.0f, 0.0f, 10.0f}, Vector3::up, true, 0.0f}, // starts inside
             Case{Vector3::zero, Vector3::back, false, 0.0f}, // box behind
             Case{{2.0f, 0.0f, 0.0f}, Vector3::forward, false, 0.0f},
             Case{{1.0f, 1.0f, 0.0f}, Vector3::forward, true, 9.0f}, // along an edge
             Case{{-5.0f, 0.0f, 5.0f}, {1.0f, 0.0f, 1.0f}, true, 4.0f * 1.41421356f},
             Case{{-5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, false, 0.0f},
             Case{{0.0f, 5.0f, 10.0f}, Vector3::down, true, 4.0f},
         }) {
        SCOPED_TRACE(c.origin.ToString() + " " + c.direction.ToString());
        // Starts at a value no row expects, so a miss must actually write 0 to pass.
        float distance = -1.0f;
        EXPECT_EQ(b.IntersectRay(Ray(c.origin, c.direction), distance), c.hit);
        EXPECT_NEAR(distance, c.distance, 1e-4f);
    }
}

TEST(Ray, NormalisesItsDirection)
{
    const Ray ray({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 10.0f});
    EXPECT_EQ(ray.direction, Vector3::forward);
    EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1.0f, 2.0f, 5.5f));
    // The direction has length 5 before normalising, so travelling 5 along the unit direction
    // returns exactly (3, 4, 0).
    EXPECT_EQ(Ray({0.0f, 0.0f, 0.0f}, {3.0f, 4.0f, 0.0f}).GetPoint(5.0f), Vector3(3.0f, 4.0f, 0.0f));
}

TEST(Plane, DistancesAndSides)
{
    const Plane ground(Vector3::up * 3.0f, {5.0f, 2.0f, -1.0f}); // y = 2
    EXPECT_EQ(ground.normal, Vector3::up);
    // The stored distance is minus the dot product of the unit normal and a point on the plane. A
    // point's signed distance is that dot product plus this value, so y = 5 gives 5 - 2 = 3.
    EXPECT_FLOAT_EQ(ground.distance, -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0.0f, 5.0f, 0.0f}), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({9.0f, -1.0f, 9.0f}), -3.0f);
    EXPECT_TRUE(ground.GetSide({0.0f, 2.5f, 0.0f}));
    EXPECT_FALSE(ground.GetSide({0.0f, 1.5f, 0.0f}));
    EXPECT_EQ(ground.ClosestPointOnPlane({4.0f, 7.0f, -3.0f}), Vector3(4.0f, 2.0f, -3.0f));

    // Clockwise seen from above (forward, then right) gives an upward normal.
    const Plane fromPoints({0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f});
    ExpectNear(fromPoints.normal, Vector3::up);
    EXPECT_FLOAT_EQ(fromPoints.distance, -1.0f);
    // Swapping the last two points reverses the winding and so flips the normal.
    const Plane reversed({0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 1.0f});
    ExpectNear(reversed.normal, Vector3::down);

    const Plane tilted({1.0f, 1.0f, 0.0f}, Vector3::zero);
    // The normal (1, 1, 0) has length sqrt(2); left unnormalised it would make this distance come
    // out as 2.
    EXPECT_NEAR(tilted.GetDistanceToPoint({1.0f, 1.0f, 0.0f}), 1.41421356f, 1e-5f);
}

TEST(Plane, Raycast)
{
    const Plane ground(Vector3::up, Vector3::zero);
    float enter = -1.0f;
    EXPECT_TRUE(ground.Raycast(Ray({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 1.0f}), enter));
    // The ray descends at 45 degrees, so dropping 10 units takes 10 x sqrt(2) along it and carries
    // it 10 units in z.
    EXPECT_NEAR(enter, 10.0f * 1.41421356f, 1e-4f);
    ExpectNear(Ray({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 1.0f}).GetPoint(enter), {0.0f, 0.0f, 10.0f}, 1e-4f);
    // From below, looking up, the plane is hit too.
    EXPECT_TRUE(ground.Raycast(Ray({0.0f, -2.0f, 0.0f}, Vector3::up), enter));
    EXPECT_FLOAT_EQ(enter, 2.0f);
    // Pointing away: false, and enter is the distance backwards along the ray.
    EXPECT_FALSE(ground.Raycast(Ray({0.0f, 4.0f, 0.0f}, Vector3::up), enter));
    EXPECT_FLOAT_EQ(enter, -4.0f);
    // Parallel: never hits.
    EXPECT_FALSE(ground.Raycast(Ray({0.0f, 1.0f, 0.0f}, Vector3::right), enter));
    // The variable still held -4 from the call before, so a parallel ray must overwrite it with 0.
    EXPECT_EQ(enter, 0.0f);
}

} // namespace
} // namespace engine
