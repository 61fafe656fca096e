/*
 * Checks how a rectangle's anchors, pivot, offsets and size combine into its local rectangle and
 * its world corners. The fixture builds one panel, and the cases hang children from it through the
 * same helper, then compare numbers worked out from the panel's edges. Several cases resize the
 * panel afterwards, so the expected values also show what a child keeps (insets, size or anchored
 * position) and what it recomputes from its parent. No frame is run: each getter must already be
 * right after the setter before it.
 */
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;

// Evaluates `actual` once and compares both components without stopping the test. The do/while
// makes it one statement that takes a semicolon.
#define EXPECT_VEC2(actual, ex, ey)                                                                          \
    do {                                                                                                     \
        const Vector2 v_ = (actual);                                                                         \
        EXPECT_NEAR(v_.x, (ex), kTolerance);                                                                 \
        EXPECT_NEAR(v_.y, (ey), kTolerance);                                                                 \
    } while (false)

class RectTransformTest : public lanesplit::testing::HeadlessTest {
protected:
    // A 400 x 300 panel centred at (500, 400) in world space.
    RectTransformTest()
    {
        // With no parent, the panel's size delta is its size. It spans x 300 to 700 and y 250 to
        // 550, the edges all later world numbers start from.
        panel_ = GameObject::Create("Panel")->AddComponent<RectTransform>();
        panel_->SetSizeDelta({400.0f, 300.0f});
        panel_->SetPosition({500.0f, 400.0f, 0.0f});
    }

    RectTransform* Child(const char* name)
    {
        auto* child = GameObject::Create(name)->AddComponent<RectTransform>();
        // Passing false keeps the anchored values, so a new child sits relative to the panel and
        // not at its old world position.
        child->SetParent(panel_, false);
        return child;
    }

    RectTransform* panel_ = nullptr;
};

TEST_F(RectTransformTest, StretchedChildKeepsItsInsetsWhenTheParentResizes)
{
    RectTransform* fill = Child("Fill");
    fill->SetAnchorMin({0.0f, 0.0f});
    fill->SetAnchorMax({1.0f, 1.0f});
    fill->SetOffsetMin({10.0f, 20.0f});
    fill->SetOffsetMax({-30.0f, -40.0f});

    // Size is the anchor span plus the size delta: 400 - 10 - 30 = 360 and 300 - 20 - 40 = 240.
    // With a centred pivot the anchored position is the midpoint of the offsets: (10 - 30) / 2 =
    // -10.
    EXPECT_VEC2(fill->rect().size(), 360.0f, 240.0f);
    EXPECT_VEC2(fill->sizeDelta(), -40.0f, -60.0f);
    EXPECT_VEC2(fill->anchoredPosition(), -10.0f, -10.0f);
    auto corners = fill->GetWorldCorners();
    EXPECT_VEC2(Vector2(corners[0]), 310.0f, 270.0f); // bottom-left
    EXPECT_VEC2(Vector2(corners[1]), 310.0f, 510.0f); // top-left
    EXPECT_VEC2(Vector2(corners[2]), 670.0f, 510.0f); // top-right
    EXPECT_VEC2(Vector2(corners[3]), 670.0f, 270.0f); // bottom-right

    const uint32_t version = fill->rectVersion();
    // The panel grows about its centre to x 100 to 900 and y 100 to 700. The same insets then give
    // 110 to 870 and 120 to 660.
    panel_->SetSizeDelta({800.0f, 600.0f});
    EXPECT_NE(fill->rectVersion(), version);
    EXPECT_VEC2(fill->rect().size(), 760.0f, 540.0f);
    EXPECT_VEC2(fill->offsetMin(), 10.0f, 20.0f);
    EXPECT_VEC2(fill->offsetMax(), -30.0f, -40.0f);
    corners = fill->GetWorldCorners();
    EXPECT_VEC2(Vector2(corners[0]), 110.0f, 120.0f);
    EXPECT_VEC2(Vector2(corners[2]), 870.0f, 660.0f);
}

TEST_F(RectTransformTest, PinnedChildFollowsItsCornerAndKeepsItsSize)
{
    RectTransform* badge = Child("Badge");
    badge->SetAnchorMin({1.0f, 1.0f});
    badge->SetAnchorMax({1.0f, 1.0f});
    badge->SetPivot({1.0f, 1.0f});
    badge->SetSizeDelta({50.0f, 40.0f});
    badge->SetAnchoredPosition({-5.0f, -5.0f});

    // The rectangle is measured from the pivot, here its top-right corner, so its origin is minus
    // its size.
    EXPECT_VEC2(badge->rect().position(), -50.0f, -40.0f);
    EXPECT_VEC2(Vector2(badge->GetWorldCorners()[2]), 695.0f, 545.0f);
    EXPECT_VEC2(badge->offsetMin(), -55.0f, -45.0f);
    EXPECT_VEC2(badge->offsetMax(), -5.0f, -5.0f);

    const uint32_t version = badge->rectVersion();
    panel_->SetSizeDelta({200.0f, 100.0f});
    EXPECT_EQ(badge->rectVersion(), version) << "a pinned rectangle keeps its size";
    EXPECT_VEC2(badge->rect().size(), 50.0f, 40.0f);
    EXPECT_VEC2(badge->anchoredPosition(), -5.0f, -5.0f);
    // The panel's top-right corner is now (600, 450), and the badge stays 5 inside it.
    EXPECT_VEC2(Vector2(badge->GetWorldCorners()[2]), 595.0f, 445.0f);

    // Moving the pivot keeps the anchored position: the rectangle moves around it.
    badge->SetPivot({0.5f, 0.5f});
    // The pivot stays at (595, 445), and half the size, 25 x 20, now lies beyond it.
    EXPECT_VEC2(Vector2(badge->GetWorldCorners()[2]), 620.0f, 465.0f);
}

TEST_F(RectTransformTest, SizeAndEdgeSettersWorkFromTheAnchors)
{
    RectTransform* bar = Child("Bar");
    bar->SetAnchorMin({0.0f, 0.5f});
    bar->SetAnchorMax({1.0f, 0.5f});
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100.0f);
    bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 30.0f);
    // The wanted size minus the anchor span: 100 - 400 = -300 across, and 30 - 0 = 30 down, where
    // the anchors coincide.
    EXPECT_VEC2(bar->sizeDelta(), -300.0f, 30.0f);
    EXPECT_VEC2(bar->rect().size(), 100.0f, 30.0f);

    RectTransform* side = Child("Side");
    side->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10.0f, 80.0f);
    side->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20.0f, 60.0f);
    const auto corners = side->GetWorldCorners();
    // Left edge 300 + 10, bottom edge 550 - 20 - 60.
    EXPECT_VEC2(Vector2(corners[0]), 310.0f, 470.0f);
    EXPECT_VEC2(Vector2(corners[2]), 390.0f, 530.0f);
}

TEST_F(RectTransformTest, ParentingKeepsAnchoredPositionOrWorldPositionAsAsked)
{
    auto* kept = GameObject::Create("Kept")->AddComponent<RectTransform>();
    kept->SetAnchorMin({0.0f, 0.0f});
    kept->SetAnchorMax({0.0f, 0.0f});
    kept->SetAnchoredPosition({30.0f, 40.0f});
    kept->SetParent(panel_, false);
    EXPECT_VEC2(kept->anchoredPosition(), 30.0f, 40.0f);
    // The anchored position is now counted from the panel's lower-left corner: 300 + 30 and 250 +
    // 40.
    EXPECT_VEC2(Vector2(kept->position()), 330.0f, 290.0f);

    auto* placed = GameObject::Create("Placed")->AddComponent<RectTransform>();
    placed->SetAnchorMin({0.0f, 0.0f});
    placed->SetAnchorMax({0.0f, 0.0f});
    placed->SetPosition({350.0f, 300.0f, 0.0f});
    placed->SetParent(panel_, true);
    EXPECT_VEC2(Vector2(placed->position()), 350.0f, 300.0f);
    // Here the world position is kept, so the anchored one is recomputed: 350 - 300 and 300 - 250.
    EXPECT_VEC2(placed->anchoredPosition(), 50.0f, 50.0f);
}

TEST_F(RectTransformTest, PositionWrittenDirectlyReadsBackAsAnchoredPosition)
{
    RectTransform* item = Child("Item");
    item->SetAnchorMin({0.0f, 0.0f});
    item->SetAnchorMax({0.0f, 0.0f});
    item->SetAnchoredPosition({10.0f, 10.0f});

    // What a position tween does.
    item->SetLocalPosition({-100.0f, -50.0f, 0.0f});
    // The anchor is the panel's lower-left corner, (-200, -150) in its local space, so -100 + 200
    // and -50 + 150.
    EXPECT_VEC2(item->anchoredPosition(), 100.0f, 100.0f);

    // The parent's next resize keeps that anchored position.
    panel_->SetSizeDelta({600.0f, 300.0f});
    EXPECT_VEC2(item->anchoredPosition(), 100.0f, 100.0f);
    // That corner moved to x = -300, so the local position follows it: -300 + 100.
    EXPECT_VEC2(Vector2(item->localPosition()), -200.0f, -50.0f);
}

} // namespace
} // namespace engine
