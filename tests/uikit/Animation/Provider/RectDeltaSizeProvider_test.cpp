/*
 * Checks that a size provider animates the size delta of the RectTransform given as its root, then
 * restores the size it found. The root has to be set explicitly: without it the provider logs a
 * warning and creates no tween, even when its own object has a rectangle.
 */
#include "uikit/Animation/Provider/RectDeltaSizeProvider.h"

#include "engine/core/rect_transform.h"
#include "engine/tween/tween.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector2;
using Plintra::RectDeltaSizeProvider;

class RectDeltaSizeProviderTest : public lanesplit::testing::ProviderTest { };

TEST_F(RectDeltaSizeProviderTest, ResizesTheRootRectangleAndPutsItsSizeBack)
{
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<engine::RectTransform>();
    panel->SetSizeDelta({300.0f, 80.0f});
    auto* grow = Add<RectDeltaSizeProvider>([panel](RectDeltaSizeProvider& p) {
        p.settings.root = panel;
        // The settings are 3D but a size delta has two parts, so the z values of 9 and -9 must
        // leave no trace. The recorded initial size has z = 0.
        p.from = {0.0f, 80.0f, 9.0f};
        p.to = {200.0f, 100.0f, -9.0f};
    });
    EXPECT_EQ(panel->sizeDelta(), (Vector2{0.0f, 80.0f}));
    EXPECT_TRUE(engine::tween::Tweens::IsTweening(panel));
    Frames(5);
    // Halfway the width is (0 + 200) / 2 = 100 and the height (80 + 100) / 2 = 90.
    EXPECT_LT(Vector2::Distance(panel->sizeDelta(), {100.0f, 90.0f}), 1e-3f);
    grow->SetEnabled(false);
    EXPECT_EQ(panel->sizeDelta(), (Vector2{300.0f, 80.0f}));
    EXPECT_EQ(grow->initialSize, (engine::Vector3{300.0f, 80.0f, 0.0f}));
}

TEST_F(RectDeltaSizeProviderTest, WithoutARectangleRootThereIsNothingToAnimate)
{
    // Even on a rectangle of its own: the root must be given.
    engine::GameObject* own = engine::GameObject::Create("Panel");
    auto* rect = own->AddComponent<engine::RectTransform>();
    auto* grow = Add<RectDeltaSizeProvider>(own, [](RectDeltaSizeProvider& p) {
        p.to = {50.0f, 50.0f, 0.0f};
    });
    EXPECT_FALSE(grow->Tweener());
    EXPECT_EQ(log().lines(engine::LogType::Warning),
        (std::vector<std::string>{"The root is not a RectTransform: nothing to animate"}));
    grow->SetEnabled(false);
    // Disabling a provider that never started must not write a size, so the rectangle keeps the
    // one it was created with.
    EXPECT_EQ(rect->sizeDelta(), (Vector2{100.0f, 100.0f}));
}

} // namespace
