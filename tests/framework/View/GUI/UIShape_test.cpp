/*
 * Checks the ring mesh that UIShape builds on its rectangle against corners worked out here with
 * sine and cosine. A test sets fields on the fixture's one shape, calls Build, then reads the
 * vertex and index lists. Vertices come in pairs, the outer corner at an even index and the inner
 * one after it, so n drawn sides give 2 * (n + 1) vertices and 2 * n triangles.
 */
#include "framework/View/GUI/UIShape.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;

class UIShapeTest : public testing::FrameworkTest {
protected:
    UIShapeTest()
    {
        engine::GameObject* object = engine::GameObject::Create("Ring");
        // The sides differ so that a radius taken from the height would show up: half the width is
        // 50, half the height 30.
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({100.0f, 60.0f});
        shape = object->AddComponent<UIShape>();
    }

    // The mesh as the shape builds it now.
    void Build()
    {
        // Marked here because a plain field such as isClockwise is written without a setter, and
        // its new value must still reach the mesh.
        shape->SetVerticesDirty();
        shape->Rebuild();
    }
    // The index must be below Vertices(), as operator[] does not check it. Call Build first, or
    // the position belongs to an older mesh.
    engine::Vector2 At(int32_t i) const
    {
        const engine::Vector3 p = shape->vertices()[static_cast<size_t>(i)].position;
        return {p.x, p.y};
    }
    // The corner of a circle of `radius` at `degrees`.
    static engine::Vector2 Corner(float radius, float degrees)
    {
        // Positive degrees turn counterclockwise with y up, so a clockwise ring has negative ones:
        // Corner(50, -60) is about (25, -43.3).
        const float radians = degrees * engine::Mathf::Deg2Rad;
        return {radius * std::cos(radians), radius * std::sin(radians)};
    }
    static void ExpectNear(engine::Vector2 actual, engine::Vector2 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }
    int32_t Triangles() const { return static_cast<int32_t>(shape->indices().size()) / 3; }
    int32_t Vertices() const { return static_cast<int32_t>(shape->vertices().size()); }

    UIShape* shape = nullptr;
};

TEST_F(UIShapeTest, TheDefaultShapeIsAClockwiseHexagonalRingOnHalfTheWidth)
{
    shape->SetColor(engine::Color::red);
    Build();
    // Seven steps (the last closes the ring on the first corner), two vertices each.
    ASSERT_EQ(Vertices(), 14);
    ASSERT_EQ(Triangles(), 12);
    for (int32_t i = 0; i <= 6; ++i) {
        SCOPED_TRACE(i);
        // Radius 50 from the 100-wide rectangle (the height does not enter), turning clockwise.
        ExpectNear(At(2 * i), Corner(50.0f, -60.0f * static_cast<float>(i)));
        ExpectNear(At(2 * i + 1), Corner(45.0f, -60.0f * static_cast<float>(i)));
    }
    // Side k uses vertices 2k to 2k + 3 for its two triangles. Side 5 starts at 10, so the last
    // index is 10 + 2 = 12.
    const std::vector<int32_t> firstSide(shape->indices().begin(), shape->indices().begin() + 6);
    EXPECT_THAT(firstSide, ElementsAre(0, 1, 3, 0, 3, 2));
    EXPECT_EQ(shape->indices().back(), 12);
    const engine::UIVertex& first = shape->vertices()[0];
    EXPECT_EQ(first.color, engine::Color32(255, 0, 0, 255));
    EXPECT_FLOAT_EQ(first.uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(first.uv0.y, 0.0f);
    EXPECT_EQ(first.normal, engine::UIVertex::simpleVert.normal);
}

TEST_F(UIShapeTest, AFillDrawsWholeSidesRoundedUpInTheChosenDirection)
{
    struct Case {
        float fill;
        bool clockwise;
        float rotation;
        int32_t vertices;
        int32_t triangles;
        float lastCornerDegrees;
    };
    // Sides are the fill times 6, rounded up, and each turns the last corner 60 degrees on from
    // the rotation. The last row draws one side counterclockwise from 90, ending at 150.
    const Case cases[] = {
        {0.0f, true, 0.0f, 2, 0, 0.0f}, // one pair, nothing visible
        {0.5f, true, 0.0f, 8, 6, -180.0f}, // 3 of 6 sides
        {0.3f, true, 0.0f, 6, 4, -120.0f}, // 1.8 sides: 2 whole ones
        {0.5f, false, 0.0f, 8, 6, 180.0f},
        {1.0f / 6.0f, false, 90.0f, 4, 2, 150.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        shape->SetFillPercent(c.fill);
        shape->isClockwise = c.clockwise;
        shape->SetRotation(c.rotation);
        Build();
        EXPECT_EQ(Vertices(), c.vertices);
        EXPECT_EQ(Triangles(), c.triangles);
        ExpectNear(At(0), Corner(50.0f, c.rotation));
        ExpectNear(At(Vertices() - 2), Corner(50.0f, c.lastCornerDegrees));
    }
}

TEST_F(UIShapeTest, ABandAsWideAsTheRadiusFillsThePolygonAndATriangleKeepsItsBandAtFifty)
{
    shape->SetThickness(50.0f);
    Build();
    for (int32_t i = 1; i < Vertices(); i += 2) {
        ExpectNear(At(i), {0.0f, 0.0f});
    }

    shape->SetSegments(3);
    shape->SetThickness(80.0f);
    Build();
    // A band of 80 on a radius of 50 would put the inner corners 30 past the centre, so with three
    // sides the field itself is cut to 50.
    EXPECT_EQ(shape->thickness, 50.0f);
    EXPECT_EQ(Vertices(), 8);
    ExpectNear(At(1), {0.0f, 0.0f});
    shape->SetSegments(5);
    Build();
    EXPECT_EQ(shape->thickness, 50.0f) << "kept once capped";
}

TEST_F(UIShapeTest, SettersClampTheirValuesAndHaveTheMeshRebuilt)
{
    Build();
    shape->SetSegments(2);
    EXPECT_TRUE(shape->needsRebuild());
    EXPECT_EQ(shape->segments, 3);
    shape->SetSegments(500);
    EXPECT_EQ(shape->segments, 100);
    shape->SetFillPercent(1.5f);
    EXPECT_EQ(shape->fillPercent, 1.0f);
    shape->SetFillPercent(-0.5f);
    EXPECT_EQ(shape->fillPercent, 0.0f);
    shape->SetThickness(-3.0f);
    EXPECT_EQ(shape->thickness, 0.0f);
    shape->SetRotation(370.0f);
    EXPECT_FLOAT_EQ(shape->rotationAngle, 10.0f);
    shape->SetRotation(-30.0f);
    EXPECT_FLOAT_EQ(shape->rotationAngle, -30.0f);
    // Whole turns are dropped and the sign is kept: -400 becomes -40, not 320.
    shape->SetRotation(-400.0f);
    EXPECT_FLOAT_EQ(shape->rotationAngle, -40.0f);
}

TEST_F(UIShapeTest, TextureCoordinatesAreMeasuredFromThePivot)
{
    shape->SetSegments(100);
    Build();
    float lowest = 1.0f;
    float highest = -1.0f;
    for (const engine::UIVertex& vertex : shape->vertices()) {
        lowest = std::min(lowest, vertex.uv0.x);
        highest = std::max(highest, vertex.uv0.x);
        // Divided by the height although the radius comes from the width, so the top corner
        // reaches 50 / 60, about 0.83, beyond the 0.5 limit of x.
        EXPECT_NEAR(vertex.uv0.y, vertex.position.y / 60.0f, 1e-6f);
    }
    EXPECT_NEAR(lowest, -0.5f, 1e-4f);
    EXPECT_NEAR(highest, 0.5f, 1e-4f);

    // With the pivot at the bottom-left corner the ring is still centred on it.
    shape->rectTransform()->SetPivot({0.0f, 0.0f});
    Build();
    ExpectNear(At(0), {50.0f, 0.0f});
}

} // namespace
} // namespace Zarvo
