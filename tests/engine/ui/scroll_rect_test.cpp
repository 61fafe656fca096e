/*
 * Drives scroll views with simulated touches, frame by frame, and checks where the content comes
 * to rest. Touches go through the input and event system to the view under the finger, which moves
 * its content and reports normalized positions to its listeners. A subclass in the same file shows
 * how a view can pass a drag on to the views above it. Because the first move of a swipe is spent
 * on reaching the drag threshold, the expected distances are one step shorter than the finger's
 * path.
 */
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/ui_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// Hands drags it cannot scroll (mostly across its axis) to the scroll views above it.
class NestedScrollRect : public ScrollRect {
public:
    // The direction of the drag is not known yet, so both the ancestors and this view are
    // prepared; either may get the drag that follows.
    void OnInitializePotentialDrag(PointerEventData& e) override
    {
        ForParents<IInitializePotentialDragHandler>(
            e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        ScrollRect::OnInitializePotentialDrag(e);
    }
    void OnBeginDrag(PointerEventData& e) override
    {
        const float dx = std::fabs(e.delta.x);
        const float dy = std::fabs(e.delta.y);
        // A view that scrolls on both axes keeps every drag, and so does a tie between dx and dy.
        // For a sideways view a delta of (2, 20) goes to the parents, while (-20, 2) stays here.
        routeToParent_ = (!horizontal() && dx > dy) || (!vertical() && dx < dy);
        if (routeToParent_) {
            ForParents<IBeginDragHandler>(e, &IBeginDragHandler::OnBeginDrag);
        } else {
            ScrollRect::OnBeginDrag(e);
        }
    }
    void OnDrag(PointerEventData& e) override
    {
        // Follows the choice made when the drag began, even if the finger later turns, so a drag's
        // begin, moves and end reach the same receiver.
        if (routeToParent_) {
            ForParents<IDragHandler>(e, &IDragHandler::OnDrag);
        } else {
            ScrollRect::OnDrag(e);
        }
    }
    void OnEndDrag(PointerEventData& e) override
    {
        if (routeToParent_) {
            ForParents<IEndDragHandler>(e, &IEndDragHandler::OnEndDrag);
        } else {
            ScrollRect::OnEndDrag(e);
        }
        // Cleared only after the end has been delivered, since the branch above still needs it.
        routeToParent_ = false;
    }

private:
    // Walks up to the root and calls the handler on each ancestor's object. It starts at the
    // parent, because starting at this object would call the same override again.
    template <typename Handler>
    void ForParents(PointerEventData& e, ExecuteEvents::Function<Handler> function)
    {
        for (Transform* at = transform()->parent(); at != nullptr; at = at->parent()) {
            ExecuteEvents::Execute<Handler>(at->gameObject(), e, function);
        }
    }

    bool routeToParent_ = false;
};

class ScrollRectTest : public lanesplit::testing::UISceneTest {
protected:
    ScrollRectTest()
        : UISceneTest(Pointers::On)
    {
    }

    // A 200 x 200 view centred at (400, 300), and a content of `contentSize` whose lower-left (or
    // upper-left for a vertical list) corner starts at the view's.
    template <typename T = ScrollRect>
    T* MakeView(Vector2 contentSize, bool horizontal, Transform* parent = nullptr, const char* name = "View")
    {
        // The view's own graphic is the 200 x 200 area under the finger.
        auto* image = GameObject::Create(name)->AddComponent<Image>();
        image->transform()->SetParent(parent != nullptr ? parent : canvas_->transform(), false);
        image->rectTransform()->SetSizeDelta({200, 200});
        auto* view = image->gameObject()->AddComponent<T>();
        view->SetHorizontal(horizontal);
        view->SetVertical(!horizontal);
        GameObject* content = GameObject::Create("Content");
        auto* rect = content->AddComponent<RectTransform>();
        rect->SetParent(image->transform(), false);
        // Anchors and pivot share one point, the middle of the left edge or of the top edge. The
        // anchored position is then the scroll offset itself: zero at the start, negative x when
        // scrolled right, positive y when scrolled down.
        const Vector2 corner = horizontal ? Vector2(0, 0.5f) : Vector2(0.5f, 1);
        rect->SetAnchorMin(corner);
        rect->SetAnchorMax(corner);
        rect->SetPivot(corner);
        rect->SetSizeDelta(contentSize);
        rect->SetAnchoredPosition(Vector2::zero);
        view->SetContent(rect);
        return view;
    }

    // A finger pressed at `from`, moved by `step` for `steps` frames and lifted.
    void Swipe(Vector2 from, Vector2 step, int steps)
    {
        // The press gets a frame of its own before any move, so the views see a press first and
        // then a drag.
        input().BeginTouch(0, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // Each position is counted from the start, so after n frames the finger is exactly n
            // steps away.
            input().MoveTouch(0, from + step * static_cast<float>(i));
            Frame();
        }
        input().EndTouch(0);
        Frame();
    }
};

TEST_F(ScrollRectTest, DragFollowsThePointerThenCoastsAndSettles)
{
    ScrollRect* view = MakeView({600, 200}, true);
    std::vector<Vector2> values;
    // The content is 400 wider than the view, so a listener receives x = -position / 400.
    view->onValueChanged().Add([&values](Vector2 v) { values.push_back(v); });
    Frame();
    EXPECT_TRUE(values.empty()) << "nothing moved yet";

    // Five moves of 20 pixels: the first reaches the drag threshold and starts the drag there.
    input().BeginTouch(0, {400, 300});
    Frame();
    for (int i = 1; i <= 5; ++i) {
        input().MoveTouch(0, {400.0f - 20.0f * static_cast<float>(i), 300});
        Frame();
    }
    EXPECT_TRUE(view->dragging());
    // The finger travelled 100 pixels, and the first 20 went into starting the drag.
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().x, -80.0f);
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().y, 0.0f) << "not a vertical view";
    // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
    // raised.
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back().x, 80.0f / 400.0f, 1e-5f);
    EXPECT_LT(view->velocity().x, 0.0f);

    input().EndTouch(0);
    Frame();
    // Let go, it keeps going the same way, slower and slower, and stops within the content.
    float previousX = view->content()->anchoredPosition().x;
    float previousSpeed = std::fabs(view->velocity().x);
    // Coasting begins within the very frame of the release.
    EXPECT_LT(previousX, -80.0f);
    for (int frame = 0; frame < 50; ++frame) {
        Frame();
        const float x = view->content()->anchoredPosition().x;
        const float speed = std::fabs(view->velocity().x);
        ASSERT_LE(x, previousX);
        // The speed must fall on every frame, while the position above may also stay equal.
        ASSERT_LT(speed, previousSpeed);
        previousX = x;
        previousSpeed = speed;
    }
    Frames(250);
    // Exactly zero, not merely small: the view has to come to a real stop for the changes to end.
    EXPECT_EQ(view->velocity(), Vector2::zero);
    const float rest = view->content()->anchoredPosition().x;
    // The content rests short of -400, its far edge, so the spring at the edge plays no part in
    // this distance.
    EXPECT_GT(rest, -400.0f);
    EXPECT_LT(rest, -300.0f) << "about 290 pixels of coasting from -80";
    const size_t count = values.size();
    Frames(5);
    EXPECT_EQ(values.size(), count) << "at rest: no more changes";
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().x, rest);
    EXPECT_NEAR(view->horizontalNormalizedPosition(), -rest / 400.0f, 1e-5f);
    EXPECT_NEAR(values.back().x, -rest / 400.0f, 1e-5f);

    // Without inertia the content stops where the finger left it.
    view->SetInertia(false);
    Swipe({400, 300}, {20, 0}, 3);
    const float stopped = view->content()->anchoredPosition().x;
    // Three moves of 20, less the first one. The content is still left of zero, so no edge
    // interferes.
    EXPECT_FLOAT_EQ(stopped, rest + 40.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().x, stopped);
}

TEST_F(ScrollRectTest, EdgesStretchAndSpringBackOrClamp)
{
    ScrollRect* view = MakeView({600, 200}, true);
    // Without inertia only the spring can move the content after the release.
    view->SetInertia(false);
    Frame();
    // Pulled 100 pixels past the left edge (after the 20-pixel threshold step), an elastic view
    // shows (1 - 1 / (100 x 0.55 / 200 + 1)) x 200 of it.
    input().BeginTouch(0, {400, 300});
    Frame();
    for (int i = 1; i <= 6; ++i) {
        input().MoveTouch(0, {400.0f + 20.0f * static_cast<float>(i), 300});
        Frame();
    }
    // About 43.1 pixels shown for the 100 pulled, as 100 x 0.55 / 200 + 1 = 1.275.
    EXPECT_NEAR(view->content()->anchoredPosition().x, (1.0f - 1.0f / 1.275f) * 200.0f, 1e-3f);
    input().EndTouch(0);
    Frames(50);
    EXPECT_NEAR(view->content()->anchoredPosition().x, 0.0f, 0.01f) << "sprung back within a second";
    EXPECT_EQ(view->velocity(), Vector2::zero);

    view->SetMovementType(ScrollRect::MovementType::Clamped);
    Swipe({400, 300}, {20, 0}, 6);
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().x, 0.0f);
    // Eleven steps of 45, less the first, ask for 450 pixels where only 400 are hidden. The finger
    // ends at x = -5, well outside the view, and the drag still counts.
    Swipe({490, 300}, {-45, 0}, 11);
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().x, -400.0f) << "the right edge holds too";
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndStopsIt)
{
    ScrollRect* list = MakeView({200, 1000}, false);
    int changes = 0;
    list->onValueChanged().Add([&changes](Vector2) { ++changes; });
    Frame();
    // A list that starts at its top reads 1.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(list->horizontalNormalizedPosition(), 0.0f) << "no wider than the view";

    // Set beforehand, so that the zero velocity below shows that the setter stops the motion.
    list->SetVelocity({0, 500});
    list->SetVerticalNormalizedPosition(0.25f);
    // Of the 1000 pixels 800 are hidden, and 1 is the top: (1 - 0.25) x 800 = 600.
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 600.0f);
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.25f);
    EXPECT_EQ(list->velocity(), Vector2::zero);
    Frame();
    EXPECT_EQ(changes, 1);

    // A horizontal drag on a vertical list moves nothing.
    Swipe({400, 300}, {-30, 0}, 5);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(list->content()->anchoredPosition().y, 600.0f);
}

TEST_F(ScrollRectTest, SubclassHandsCrossDragsToTheViewAbove)
{
    // A row of cards scrolling sideways inside a page scrolling up and down.
    ScrollRect* page = MakeView({200, 1000}, false, nullptr, "Page");
    page->SetInertia(false);
    auto* row = MakeView<NestedScrollRect>({600, 200}, true, page->content(), "Row");
    row->SetInertia(false);
    // The page's content hangs from y = 400 and is 1000 high, so a centred row would lie at y =
    // -100. This brings it under the finger.
    row->transform()->SetPosition({400, 300, 0});
    Frame();
    // If the row were elsewhere, the swipes would miss it and the results below would mean
    // nothing.
    ASSERT_EQ(row->transform()->position(), Vector3(400, 300, 0));

    Swipe({400, 300}, {2, 20}, 5);
    EXPECT_FLOAT_EQ(page->content()->anchoredPosition().y, 80.0f) << "mostly vertical: the page";
    EXPECT_FLOAT_EQ(row->content()->anchoredPosition().x, 0.0f);

    // The page has carried the row up by 80, to y 280 to 480, so a press at y = 300 still lands on
    // it.
    Swipe({400, 300}, {-20, 2}, 5);
    EXPECT_FLOAT_EQ(row->content()->anchoredPosition().x, -80.0f) << "mostly sideways: the row";
    EXPECT_FLOAT_EQ(page->content()->anchoredPosition().y, 80.0f);
}

} // namespace
} // namespace engine
