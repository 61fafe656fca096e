#include "framework/Utility/GizmosExtensions.h"

#include "engine/core/runtime.h"
#include "engine/graphics/debug_draw.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace Zarvo {
namespace {

using engine::Vector3;

class GizmosExtensionsTest : public lanesplit::testing::HeadlessTest {
protected:
    std::span<const engine::DebugLine> Lines()
    {
        return engine::GetOrAddSubsystem<engine::DebugDrawing>()->lines();
    }
    void Clear() { engine::GetOrAddSubsystem<engine::DebugDrawing>()->Clear(); }
};

TEST_F(GizmosExtensionsTest, AnArcStepsInWholeDegreesAroundItsCentre)
{
    // 90 degrees in three steps of 30: the first segment has no length, the last ends on +x.
    GizmosExtensions::DrawWireArc(Vector3(1.0f, 2.0f, 3.0f), 2.0f, 90.0f, 3);
    ASSERT_EQ(Lines().size(), 4u);
    EXPECT_LT((Lines()[0].start - Vector3(1.0f, 2.0f, 5.0f)).magnitude(), 1e-5f);
    EXPECT_LT((Lines()[3].end - Vector3(3.0f, 2.0f, 3.0f)).magnitude(), 1e-5f);
    // The gizmo space is put back.
    EXPECT_EQ(engine::Gizmos::matrix().MultiplyPoint3x4(Vector3::one), Vector3::one);

    Clear();
    GizmosExtensions::DrawWireArc(Vector3::zero, 1.0f, -10.0f, 4);
    EXPECT_EQ(Lines().size(), 0u); // a negative angle draws nothing
    // A step below half a degree still moves on, a degree at a time.
    GizmosExtensions::DrawWireArc(Vector3::zero, 1.0f, 2.0f, 10);
    EXPECT_EQ(Lines().size(), 3u);
    Clear();
    GizmosExtensions::DrawWireCylinder(Vector3::zero, 1.0f, 2.0f);
    EXPECT_EQ(Lines().size(), 4u + 2u * 21u); // circles in steps of 18 degrees, 0 to 360
}

TEST_F(GizmosExtensionsTest, AnArcIsPlacedByItsCentreOfRotationOrByAGivenMatrix)
{
    // Turned half a turn about a centre of rotation at (2, 0, 0): the arc's centre (3, 0, 0) lands
    // on (1, 0, 0) and its first point, radius 1 along local +z, on (1, 0, -1).
    const engine::Quaternion halfTurn = engine::Quaternion::Euler(0.0f, 180.0f, 0.0f);
    GizmosExtensions::DrawWireArc(
        Vector3(3.0f, 0.0f, 0.0f), 1.0f, 90.0f, 1, halfTurn, Vector3(2.0f, 0.0f, 0.0f));
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_LT((Lines()[0].start - Vector3(1.0f, 0.0f, -1.0f)).magnitude(), 1e-5f);
    EXPECT_LT((Lines()[1].end - Vector3(0.0f, 0.0f, 0.0f)).magnitude(), 1e-5f); // local +x, turned

    Clear();
    GizmosExtensions::DrawWireArc(
        engine::Matrix4x4::TRS(Vector3(5.0f, 0.0f, 0.0f), engine::Quaternion::identity, Vector3::one * 2.0f),
        1.0f, 90.0f, 1);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_LT((Lines()[0].start - Vector3(5.0f, 0.0f, 2.0f)).magnitude(), 1e-5f);
    EXPECT_LT((Lines()[1].end - Vector3(7.0f, 0.0f, 0.0f)).magnitude(), 1e-5f);
    EXPECT_EQ(engine::Gizmos::matrix().MultiplyPoint3x4(Vector3::one), Vector3::one);
}

TEST_F(GizmosExtensionsTest, ADiskPutsTheGizmoColourBackAndAColouredGizmoArrowLeavesItsColour)
{
    engine::Gizmos::SetColor(engine::Color::green);
    GizmosExtensions::DrawWireDisk(Vector3(0.0f, 1.0f, 0.0f), 2.0f, engine::Color::red);
    ASSERT_FALSE(Lines().empty());
    for (const engine::DebugLine& line : Lines()) {
        EXPECT_EQ(line.color, engine::Color::red);
        EXPECT_NEAR((line.start - Vector3(0.0f, 1.0f, 0.0f)).magnitude(), 2.0f, 1e-4f);
    }
    EXPECT_EQ(engine::Gizmos::color(), engine::Color::green);

    Clear();
    DrawArrow::ForGizmo(Vector3::zero, Vector3(0.0f, 0.0f, 1.0f), engine::Color::blue, 0.25f, 20.0f);
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_LT((Lines()[1].start - Vector3(0.0f, 0.0f, 1.0f)).magnitude(), 1e-5f); // from the tip
    EXPECT_EQ(engine::Gizmos::color(), engine::Color::blue);
}

TEST_F(GizmosExtensionsTest, ArrowHeadsPointBackAlongTheShaft)
{
    DrawArrow::ForDebug(Vector3::zero, Vector3(0.0f, 0.0f, 2.0f), engine::Color::red, 0.5f, 30.0f);
    ASSERT_EQ(Lines().size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        const Vector3 head = Lines()[i].end - Lines()[i].start;
        EXPECT_NEAR(head.magnitude(), 0.5f, 1e-4f);
        EXPECT_LT(head.z, 0.0f);
        EXPECT_EQ(Lines()[i].color, engine::Color::red);
    }
    EXPECT_NEAR(Lines()[1].end.x, -Lines()[2].end.x, 1e-4f);
}

} // namespace
} // namespace Zarvo
