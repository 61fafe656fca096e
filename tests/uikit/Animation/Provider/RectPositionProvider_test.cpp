/*
 * Checks that a position provider slides the anchored position of its root RectTransform and
 * restores the old one on `Stop`. A root that is a plain transform yields no tween.
 */
#include "uikit/Animation/Provider/RectPositionProvider.h"

#include "engine/core/rect_transform.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using Plintra::RectPositionProvider;

class RectPositionProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(RectPositionProviderTest, SlidesTheAnchoredPositionAndPutsItBack)
{
    auto* bar = engine::GameObject::Create("TopBar")->AddComponent<engine::RectTransform>();
    bar->SetAnchoredPosition({5.0f, -40.0f});
    auto* slide = Add<RectPositionProvider>([bar](RectPositionProvider& p) {
        p.settings.root = bar;
        // Twice the run length seen with untouched settings: twenty frames instead of ten. After
        // ten of them x is halfway from 1100 to 0, at 550.
        p.settings.duration = 0.4f;
        p.from = {1100.0f, 0.0f, 0.0f};
        p.to = {0.0f, 0.0f, 0.0f};
    });
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{1100.0f, 0.0f}));
    // Holds the position from before the start value was written, because that is what `Stop` has
    // to return to.
    EXPECT_EQ(slide->initialPosition, (engine::Vector3{5.0f, -40.0f, 0.0f}));
    Frames(10);
    EXPECT_LT(Vector2::Distance(bar->anchoredPosition(), {550.0f, 0.0f}), 1e-3f);
    Frames(10);
    EXPECT_EQ(bar->anchoredPosition(), Vector2::zero);
    EXPECT_EQ(completed, 1);
    slide->Stop();
    EXPECT_EQ(bar->anchoredPosition(), (Vector2{5.0f, -40.0f}));

    // A plain transform as root: nothing moves.
    auto* plain = Add<RectPositionProvider>(
        [](RectPositionProvider& p) { p.settings.root = engine::GameObject::Create("Plain")->transform(); });
    EXPECT_FALSE(plain->Tweener());
}

} // namespace
