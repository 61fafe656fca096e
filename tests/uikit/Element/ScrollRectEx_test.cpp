/*
 * Checks which of two nested scroll views moves when a finger drags on the inner one. ScrollRectEx
 * compares the two directions of the drag: along its own axis, or exactly diagonal, it scrolls
 * itself, and otherwise it hands the drag to the view above. The choice lasts for one drag.
 * Positions carry over from swipe to swipe within a test, so the expected values build on each
 * other.
 */
#include "uikit/Element/ScrollRectEx.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "tests/uikit/ui_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using Plintra::ScrollRectEx;

class ScrollRectExTest : public lanesplit::testing::UiTest {
protected:
    // A 200 x 200 view of a content of `contentSize` that scrolls along one axis, without inertia.
    template <typename T>
    T* MakeView(const char* name, Vector2 contentSize, bool horizontal, engine::Transform* parent)
    {
        auto* image = engine::GameObject::Create(name)->AddComponent<engine::Image>();
        image->transform()->SetParent(parent, false);
        image->rectTransform()->SetSizeDelta({200.0f, 200.0f});
        auto* view = image->gameObject()->template AddComponent<T>();
        view->SetHorizontal(horizontal);
        view->SetVertical(!horizontal);
        // Without inertia the content stops with the finger, so positions can be compared right
        // after the swipe.
        view->SetInertia(false);
        auto* content = engine::GameObject::Create("Content")->AddComponent<engine::RectTransform>();
        content->SetParent(image->transform(), false);
        // Anchors and pivot share the left middle or the top middle, so position zero shows the
        // start of the content and scrolling forward gives negative x or positive y.
        const Vector2 corner = horizontal ? Vector2(0.0f, 0.5f) : Vector2(0.5f, 1.0f);
        content->SetAnchorMin(corner);
        content->SetAnchorMax(corner);
        content->SetPivot(corner);
        content->SetSizeDelta(contentSize);
        content->SetAnchoredPosition(Vector2::zero);
        view->SetContent(content);
        return view;
    }

    // A finger pressed at the screen's centre, moved by `step` for five frames and lifted.
    void Swipe(Vector2 step)
    {
        runtime().input().BeginTouch(0, kCentre);
        Frame();
        for (int i = 1; i <= 5; ++i) {
            // Positions are counted from the centre, so five steps of 20 take the finger 100 away.
            // The tests expect the content to follow for 80, one step less.
            runtime().input().MoveTouch(0, kCentre + step * static_cast<float>(i));
            Frame();
        }
        Release();
    }
};

TEST_F(ScrollRectExTest, DragsAcrossTheRowScrollThePageAbove)
{
    // A row of cards scrolling sideways on a page scrolling up and down.
    auto* page = MakeView<engine::ScrollRect>("Page", {200.0f, 1000.0f}, false, canvas_->transform());
    auto* row = MakeView<ScrollRectEx>("Row", {600.0f, 200.0f}, true, page->content());
    // Puts the row under the screen centre, where each swipe begins; otherwise the finger might
    // miss it.
    row->transform()->SetPosition({400.0f, 300.0f, 0.0f});
    Frame();
    // Read through lambdas because the positions are needed afresh after each swipe.
    auto pageY = [page] { return page->content()->anchoredPosition().y; };
    auto rowX = [row] { return row->content()->anchoredPosition().x; };

    Swipe({2.0f, 20.0f});
    EXPECT_FLOAT_EQ(pageY(), 80.0f) << "mostly vertical: the page";
    EXPECT_FLOAT_EQ(rowX(), 0.0f);
    // A flag left set would send the sideways swipe that follows to the page as well.
    EXPECT_FALSE(row->routeToParent) << "forgotten at the end of the drag";

    Swipe({-20.0f, 2.0f});
    EXPECT_FLOAT_EQ(rowX(), -80.0f) << "mostly sideways: the row";
    EXPECT_FLOAT_EQ(pageY(), 80.0f);

    // Exactly diagonal: the row keeps it.
    Swipe({20.0f, -20.0f});
    // The swipe to the right adds 80 to the -80 left by the previous one. The equal vertical part
    // does not reach the page.
    EXPECT_FLOAT_EQ(rowX(), 0.0f) << "moved back by 80";
    EXPECT_FLOAT_EQ(pageY(), 80.0f);
}

TEST_F(ScrollRectExTest, AVerticalListOnAHorizontalPagerHandsOnSidewaysDrags)
{
    auto* pager = MakeView<engine::ScrollRect>("Pager", {1000.0f, 200.0f}, true, canvas_->transform());
    auto* list = MakeView<ScrollRectEx>("List", {200.0f, 600.0f}, false, pager->content());
    list->transform()->SetPosition({400.0f, 300.0f, 0.0f});
    Frame();

    // The axes are swapped from the test above: the list scrolls vertically, so this mostly
    // sideways drag belongs to the pager.
    Swipe({-20.0f, 1.0f});
    EXPECT_FLOAT_EQ(pager->content()->anchoredPosition().x, -80.0f);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 0.0f);
    Swipe({1.0f, 20.0f});
    // The list takes the whole drag, and the single unit sideways per step leaves the pager at
    // -80.
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 80.0f);
    EXPECT_FLOAT_EQ(pager->content()->anchoredPosition().x, -80.0f);
}

} // namespace
