/*
 * Checks how children are spread around a ring, on a headless runtime. MakeRing builds a canvas, a
 * container and its 10 x 10 children, and keeps the children in a shared list. The layout fields
 * or active flags are then changed, one Frame lays the group out, and centres and sizes are read
 * back. Changes must come before Frame, because the positions are read straight after it.
 */
#include "uikit/Element/UICircularLayoutGroupUI.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::RectTransform;
using engine::Vector2;
using Plintra::UICircularLayoutGroupUI;

class UICircularLayoutGroupUITest : public lanesplit::testing::HeadlessTest {
protected:
    // A container of `size` on a canvas with `count` 10 x 10 children.
    UICircularLayoutGroupUI* MakeRing(Vector2 size, int count)
    {
        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        engine::GameObject* ring = engine::GameObject::Create("Ring");
        auto* rect = ring->AddComponent<RectTransform>();
        rect->SetParent(canvas->transform(), false);
        rect->SetSizeDelta(size);
        for (int i = 0; i < count; ++i) {
            auto* child
                = engine::GameObject::Create("Item" + std::to_string(i))->AddComponent<RectTransform>();
            child->SetParent(rect, false);
            child->SetSizeDelta({10.0f, 10.0f});
            children.push_back(child);
        }
        // The group is added last, when its children are already parented and sized.
        return ring->AddComponent<UICircularLayoutGroupUI>();
    }
    // A child's centre from the container's centre.
    static Vector2 Centre(const RectTransform* child)
    {
        return {child->localPosition().x, child->localPosition().y};
    }
    static void ExpectNear(Vector2 actual, Vector2 expected)
    {
        // The tolerance absorbs float rounding: the cosine of a float quarter turn is not exactly
        // 0.
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }

    std::vector<RectTransform*> children;
};

TEST_F(UICircularLayoutGroupUITest, FourChildrenSitAtTopRightBottomAndLeft)
{
    UICircularLayoutGroupUI* ring = MakeRing({200.0f, 200.0f}, 4);
    Frame();
    EXPECT_FLOAT_EQ(ring->angle, engine::Mathf::PI / 2.0f);
    EXPECT_FLOAT_EQ(ring->containerRadius, 100.0f);
    // Half of 200 is 100; a child radius of 30 (hence the 60 x 60 size) and a padding of 1 leave
    // 69.
    EXPECT_FLOAT_EQ(ring->radiusPadded, 69.0f);
    const Vector2 expected[] = {{0.0f, 69.0f}, {69.0f, 0.0f}, {0.0f, -69.0f}, {-69.0f, 0.0f}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(children[i]->sizeDelta(), (Vector2{60.0f, 60.0f}));
        ExpectNear(Centre(children[i]), expected[i]);
    }
}

TEST_F(UICircularLayoutGroupUITest, AWideContainerGivesAnEllipseAndInactiveChildrenAreLeftOut)
{
    UICircularLayoutGroupUI* ring = MakeRing({300.0f, 100.0f}, 4);
    ring->childRadius = 10.0f;
    ring->containerPadding = 5.0f;
    children[1]->gameObject()->SetActive(false);
    Frame();
    // Three children at 120 degrees: half-axes 150 - 15 = 135 and 50 - 15 = 35.
    const RectTransform* shown[] = {children[0], children[2], children[3]};
    const float third = 2.0f * engine::Mathf::PI / 3.0f;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The index counts shown children, so children[2] takes the second slot: theta is 30
        // degrees, giving about (116.9, -17.5), clockwise from the top.
        const float theta = third * static_cast<float>(i) - engine::Mathf::PI / 2.0f;
        ExpectNear(Centre(shown[i]), {135.0f * std::cos(theta), -35.0f * std::sin(theta)});
        EXPECT_EQ(shown[i]->sizeDelta(), (Vector2{20.0f, 20.0f}));
    }
    EXPECT_EQ(children[1]->sizeDelta(), (Vector2{10.0f, 10.0f})) << "not laid out";

    // With no children there is nothing to space out.
    MakeRing({100.0f, 100.0f}, 0);
    // Passing here means that the frame completes with a child count of zero.
    Frame();
}

} // namespace
