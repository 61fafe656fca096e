#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/support/ui_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// A child's rectangle measured from its parent's top-left corner, y downwards.
struct Box {
    float left;
    float top;
    float width;
    float height;
};

Box BoxOf(const RectTransform* child)
{
    const auto* parent = dynamic_cast<const RectTransform*>(child->parent());
    const Rect outer = parent->rect();
    const Rect inner = child->rect();
    const Vector3 at = child->localPosition();
    return {at.x + inner.x - outer.x, outer.yMax() - (at.y + inner.yMax()), inner.width, inner.height};
}

void ExpectBox(const RectTransform* child, Box expected)
{
    SCOPED_TRACE(child->name());
    const Box actual = BoxOf(child);
    EXPECT_NEAR(actual.left, expected.left, 1e-3f);
    EXPECT_NEAR(actual.top, expected.top, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Places its children on a ring: child i at angle i x 360 / n degrees clockwise from the top, every
// child 2 x childRadius square, the ring `containerPadding` inside the edges. The horizontal
// input pass runs before the horizontal layout, the vertical before the vertical.
class RingLayout : public LayoutGroup {
public:
    float childRadius = 30.0f;
    float containerPadding = 1.0f;
    std::vector<std::string> passes;

    void CalculateLayoutInputHorizontal() override
    {
        LayoutGroup::CalculateLayoutInputHorizontal();
        passes.push_back("input x");
        Measure(0);
    }
    void CalculateLayoutInputVertical() override
    {
        passes.push_back("input y");
        Measure(1);
    }
    void SetLayoutHorizontal() override
    {
        passes.push_back("layout x");
        Place(0);
    }
    void SetLayoutVertical() override
    {
        passes.push_back("layout y");
        Place(1);
    }

private:
    void Measure(int axis)
    {
        angle_ = 2.0f * Mathf::PI / static_cast<float>(rectChildren().size());
        containerRadius_ = 0.5f * rectTransform()->rect().size()[axis];
        radius_ = containerRadius_ - containerPadding - childRadius;
    }
    void Place(int axis)
    {
        for (size_t i = 0; i < rectChildren().size(); ++i) {
            const float theta = angle_ * static_cast<float>(i) - 0.5f * Mathf::PI;
            const float f = axis == 0 ? std::cos(theta) : std::sin(theta);
            SetChildAlongAxis(
                rectChildren()[i], axis, f * radius_ + containerRadius_ - childRadius, 2.0f * childRadius);
        }
    }

    float angle_ = 0.0f;
    float containerRadius_ = 0.0f;
    float radius_ = 0.0f;
};

class LayoutTest : public lanesplit::testing::UISceneTest {
protected:
    template <typename Group>
    Group* MakeGroup(Vector2 size, Transform* parent = nullptr)
    {
        GameObject* object = GameObject::Create("Group");
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(parent != nullptr ? parent : canvas_->transform(), false);
        rect->SetSizeDelta(size);
        return object->AddComponent<Group>();
    }

    // A child with a LayoutElement: minimum, preferred and flexible sizes (-1 leaves one unset).
    RectTransform* Child(const char* name, Component* parent, Vector2 preferred, Vector2 min = {-1, -1},
        Vector2 flexible = {-1, -1})
    {
        GameObject* object = GameObject::Create(name);
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetParent(parent->transform(), false);
        auto* element = object->AddComponent<LayoutElement>();
        element->SetPreferredWidth(preferred.x);
        element->SetPreferredHeight(preferred.y);
        element->SetMinWidth(min.x);
        element->SetMinHeight(min.y);
        element->SetFlexibleWidth(flexible.x);
        element->SetFlexibleHeight(flexible.y);
        return rect;
    }

    // A child of a fixed size, with no layout element.
    RectTransform* Plain(const char* name, Component* parent, Vector2 size)
    {
        auto* image = GameObject::Create(name)->AddComponent<Image>();
        image->transform()->SetParent(parent->transform(), false);
        image->rectTransform()->SetSizeDelta(size);
        return image->rectTransform();
    }

    static void Rebuild(Component* group)
    {
        LayoutRebuilder::ForceRebuildLayoutImmediate(dynamic_cast<RectTransform*>(group->transform()));
    }
};

TEST_F(LayoutTest, HorizontalGroupGivesPreferredSizesAndSpareSpaceToFlexibleChildren)
{
    auto* row = MakeGroup<HorizontalLayoutGroup>({300, 100});
    row->SetPadding({.left = 10, .right = 20, .top = 5, .bottom = 15});
    row->SetSpacing(10);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    RectTransform* a = Child("A", row, {40, 30});
    RectTransform* b = Child("B", row, {60, 90}, {50, -1});
    RectTransform* c = Child("C", row, {50, 20}, {-1, -1}, {1, -1});
    Rebuild(row);

    // Preferred widths 40 + 60 + 50, spacing 20, padding 30: 200; C takes the spare 100. Heights are
    // preferred, capped by the 80 inside the padding.
    ExpectBox(a, {10, 5, 40, 30});
    ExpectBox(b, {60, 5, 60, 80});
    ExpectBox(c, {130, 5, 150, 20});
    EXPECT_FLOAT_EQ(row->preferredWidth(), 200.0f);
    EXPECT_FLOAT_EQ(row->minWidth(), 30.0f + 50.0f + 20.0f);
    EXPECT_FLOAT_EQ(row->preferredHeight(), 90.0f + 20.0f);

    // Centred: the flexible child still takes the width; across, each child is centred.
    row->SetChildAlignment(TextAnchor::MiddleCenter);
    Rebuild(row);
    ExpectBox(a, {10, 30, 40, 30});
    ExpectBox(b, {60, 5, 60, 80});
    ExpectBox(c, {130, 35, 150, 20});

    // Forced expansion: every child is flexible (at least 1), so the spare space is shared.
    row->SetChildForceExpandWidth(true);
    Rebuild(row);
    const float share = 100 / 3.0f;
    ExpectBox(a, {10, 30, 40 + share, 30});
    ExpectBox(b, {10 + 40 + share + 10, 5, 60 + share, 80});
    ExpectBox(c, {10 + 40 + share + 10 + 60 + share + 10, 35, 50 + share, 20});
}

TEST_F(LayoutTest, GroupsShrinkChildrenFromPreferredTowardsMinimum)
{
    auto* row = MakeGroup<HorizontalLayoutGroup>({100, 40});
    row->SetChildForceExpandWidth(false);
    RectTransform* a = Child("A", row, {60, 10}, {20, -1});
    RectTransform* b = Child("B", row, {60, 10}, {20, -1});
    Rebuild(row);
    // 100 lies three quarters of the way from the minimum 40 to the preferred 120.
    ExpectBox(a, {0, 0, 50, 40});
    ExpectBox(b, {50, 0, 50, 40});

    row->rectTransform()->SetSizeDelta({30, 40});
    Rebuild(row);
    ExpectBox(a, {0, 0, 20, 40});
    // Below the minimum the children keep it and overflow.
    ExpectBox(b, {20, 0, 20, 40});
}

TEST_F(LayoutTest, VerticalGroupPlacesChildrenItDoesNotSizeByAlignment)
{
    auto* column = MakeGroup<VerticalLayoutGroup>({200, 300});
    column->SetPadding({.left = 10, .right = 10, .top = 10, .bottom = 10});
    column->SetSpacing(5);
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    column->SetChildAlignment(TextAnchor::LowerRight);
    RectTransform* first = Plain("First", column, {50, 40});
    RectTransform* hidden = Plain("Hidden", column, {70, 70});
    RectTransform* second = Plain("Second", column, {80, 60});
    RectTransform* loose = Plain("Loose", column, {10, 10});
    hidden->gameObject()->SetActive(false);
    loose->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    loose->SetAnchoredPosition({3, 4});
    Rebuild(column);

    // 40 + 5 + 60 = 105 of content, pushed to the bottom-right inside the padding.
    ExpectBox(first, {140, 185, 50, 40});
    ExpectBox(second, {110, 230, 80, 60});
    EXPECT_EQ(loose->anchoredPosition(), Vector2(3, 4)) << "ignored children are left alone";
    EXPECT_FLOAT_EQ(column->preferredHeight(), 125.0f);
    EXPECT_FLOAT_EQ(column->preferredWidth(), 100.0f);
}

TEST_F(LayoutTest, NestedGroupsMeasureInnerFirstAndLayOutOuterFirst)
{
    auto* column = MakeGroup<VerticalLayoutGroup>({300, 200});
    column->SetChildForceExpandHeight(false);
    auto* row = MakeGroup<HorizontalLayoutGroup>({10, 10}, column->transform());
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    RectTransform* left = Child("Left", row, {40, 30});
    RectTransform* right = Child("Right", row, {50, 70});
    RectTransform* footer = Child("Footer", column, {0, 20});
    Rebuild(column);

    // The row's preferred height is its tallest child's; the column stretches it across its width.
    ExpectBox(row->rectTransform(), {0, 0, 300, 70});
    ExpectBox(footer, {0, 70, 300, 20});
    ExpectBox(left, {0, 0, 40, 30});
    ExpectBox(right, {40, 0, 50, 70});
}

TEST_F(LayoutTest, FramesLayOutAgainOnlyWhenSomethingLaidOutChanges)
{
    auto* row = MakeGroup<HorizontalLayoutGroup>({300, 100});
    row->SetChildForceExpandWidth(false);
    RectTransform* a = Child("A", row, {40, 100});
    RectTransform* b = Child("B", row, {60, 100});
    Frame();
    ExpectBox(b, {40, 0, 60, 100});

    // A child moved by hand (a tween, say) stays where it was put while nothing changes.
    b->SetAnchoredPosition(b->anchoredPosition() + Vector2(0, 15));
    Frames(2);
    EXPECT_NEAR(BoxOf(b).top, -15.0f, 1e-3f);

    // A new preferred size, a new child, a child switched off or a group setting: laid out again.
    a->GetComponent<LayoutElement>()->SetPreferredWidth(70);
    Frame();
    ExpectBox(b, {70, 0, 60, 100});
    RectTransform* c = Child("C", row, {10, 100});
    c->SetSiblingIndex(0);
    Frame();
    ExpectBox(a, {10, 0, 70, 100});
    a->gameObject()->SetActive(false);
    Frame();
    ExpectBox(b, {10, 0, 60, 100});
    row->SetSpacing(5);
    Frame();
    ExpectBox(b, {15, 0, 60, 100});
    // The group's own size.
    row->SetChildAlignment(TextAnchor::UpperRight);
    row->rectTransform()->SetSizeDelta({200, 100});
    Frame();
    ExpectBox(b, {200 - 60, 0, 60, 100});
}

TEST_F(LayoutTest, SubclassOfTheBasePlacesChildrenByItsOwnRule)
{
    auto* ring = MakeGroup<RingLayout>({200, 200});
    std::vector<RectTransform*> children;
    for (const char* name : {"Top", "Right", "Bottom", "Left"}) {
        children.push_back(Plain(name, ring, {10, 10}));
    }
    Frame();
    EXPECT_EQ(ring->passes, (std::vector<std::string>{"input x", "layout x", "input y", "layout y"}));

    // 60 x 60 each, centres 200 / 2 - 1 - 30 = 69 from the middle: top, right, bottom, left.
    const std::vector<Vector2> centres{{100, 31}, {169, 100}, {100, 169}, {31, 100}};
    for (size_t i = 0; i < children.size(); ++i) {
        ExpectBox(children[i], {centres[i].x - 30, centres[i].y - 30, 60, 60});
    }
    // Nothing changed: no second layout.
    Frames(2);
    EXPECT_EQ(ring->passes.size(), 4u);
}

} // namespace
} // namespace engine
