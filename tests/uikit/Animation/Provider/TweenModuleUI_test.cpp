/*
 * Checks the tween helper that moves a rectangle's anchored position, with one rectangle carried
 * through plain, snapped and orphaned tweens. The end value has three components, but only x and y
 * take part.
 */
#include "uikit/Animation/Provider/TweenModuleUI.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/tween.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::tween::Ease;
using Plintra::TweenModuleUI;

class TweenModuleUITest : public lanesplit::testing::HeadlessTest { };

TEST_F(TweenModuleUITest, AnchorPosTweensXAndYAndDropsTheThird)
{
    auto* rect = engine::GameObject::Create("Item")->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({10.0f, 20.0f});
    engine::tween::Tween move = TweenModuleUI::DOAnchorPos(rect, {30.0f, -20.0f, 500.0f}, 0.2f)
                                    .SetEase(Ease::Linear)
                                    .SetAutoKill(false);
    EXPECT_TRUE(engine::tween::Tweens::IsTweening(rect));
    Frames(5);
    // Five of ten frames is half way: x from 10 to 30 gives 20, y from 20 to -20 gives 0.
    EXPECT_LT(Vector2::Distance(rect->anchoredPosition(), {20.0f, 0.0f}), 1e-4f);
    EXPECT_EQ(rect->anchoredPosition3D().z, 0.0f);
    Frames(5);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{30.0f, -20.0f}));
    // Auto-kill is off for this tween, so it would stay alive on the rectangle unless killed by
    // hand.
    move.Kill();

    // Snapping writes whole numbers all the way.
    engine::tween::Tween snapped
        = TweenModuleUI::DOAnchorPos(rect, {0.0f, 7.0f, 0.0f}, 0.3f, true).SetEase(Ease::Linear);
    // Fifteen frames cover the full 0.3 s, and a value equal to its own rounding is whole.
    for (int i = 0; i < 15; ++i) {
        Frame();
        EXPECT_EQ(rect->anchoredPosition().x, std::round(rect->anchoredPosition().x));
        EXPECT_EQ(rect->anchoredPosition().y, std::round(rect->anchoredPosition().y));
    }
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{0.0f, 7.0f}));

    // A destroyed target ends the tween quietly; a missing one gives no tween.
    engine::tween::Tween orphan = TweenModuleUI::DOAnchorPos(rect, Vector3::zero, 1.0f);
    engine::Object::DestroyImmediate(rect->gameObject());
    Frames(2);
    // The object went away long before the 1 s tween was due to end.
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_FALSE(TweenModuleUI::DOAnchorPos(nullptr, Vector3::zero, 1.0f));
}

} // namespace
