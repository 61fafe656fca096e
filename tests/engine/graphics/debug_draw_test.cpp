/*
 * Checks that debug lines and gizmo shapes arrive as line segments in one DebugDrawing subsystem,
 * which the tests read back instead of looking at pixels. Direct lines leave that list as frames
 * run, according to their duration. Gizmo calls pass through a colour and a matrix that stay set
 * until changed, so setters must come before the draws they affect.
 */
#include "engine/graphics/debug_draw.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using DebugDrawTest = lanesplit::testing::HeadlessTest;

TEST_F(DebugDrawTest, LinesAreRecordedAndKeptForTheirDuration)
{
    DebugDraw::DrawLine(Vector3::zero, Vector3::up, Color::red);
    DebugDraw::DrawRay(Vector3::zero, Vector3(0, 0, 2), Color::green, 0.1f);
    auto lines = GetOrAddSubsystem<DebugDrawing>()->lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].end, Vector3(0, 0, 2));
    EXPECT_EQ(lines[0].color, Color::red);
    Frame(); // the one-frame line is drawn by this frame and goes at its end
    EXPECT_EQ(GetOrAddSubsystem<DebugDrawing>()->lines().size(), 1u);
    Frames(5);
    EXPECT_TRUE(GetOrAddSubsystem<DebugDrawing>()->lines().empty());
}

TEST_F(DebugDrawTest, GizmosDrawThroughTheirMatrixInTheirColour)
{
    Gizmos::SetColor(Color::yellow);
    Gizmos::SetMatrix(Matrix4x4::Translate(Vector3(10, 0, 0)));
    Gizmos::DrawWireCube(Vector3::zero, Vector3(2, 2, 2));
    auto lines = GetOrAddSubsystem<DebugDrawing>()->lines();
    ASSERT_EQ(lines.size(), 12u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.color, Color::yellow);
        // Half of size 2 is 1, so the edges are 2 long and start at x = 9 or 11 once moved by 10.
        EXPECT_NEAR((line.end - line.start).magnitude(), 2.0f, 1e-5f);
        EXPECT_NEAR(std::abs(line.start.x - 10.0f), 1.0f, 1e-5f);
    }
    GetOrAddSubsystem<DebugDrawing>()->Clear();
    // The matrix outlives the cube: without this reset the sphere would sit around x = 10.
    Gizmos::SetMatrix(Matrix4x4::identity);
    Gizmos::DrawWireSphere(Vector3::zero, 3.0f);
    EXPECT_EQ(GetOrAddSubsystem<DebugDrawing>()->lines().size(), 72u);
    for (const auto& line : GetOrAddSubsystem<DebugDrawing>()->lines()) {
        EXPECT_NEAR(line.start.magnitude(), 3.0f, 1e-4f);
    }
}

} // namespace
} // namespace engine
