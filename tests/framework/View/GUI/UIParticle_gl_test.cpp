// A burst of UI particles drawn offscreen while its icons are in flight: dropped around the reward
// in the lower left and on their way to the counter in the upper right.

#include "framework/View/GUI/UIParticle.h"
#include "tests/framework/View/GUI/UIParticleTest.h"
#include "tests/framework/support/FrameworkGlTest.h"
#include "tests/support/golden.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

namespace Zarvo {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class UIParticleGlTest : public testing::FrameworkGlTest {
protected:
    UIParticleGlTest()
        : FrameworkGlTest(kWidth, kHeight)
    {
    }

    // Whether a pixel is the icons' gold.
    static bool IsGold(engine::Color32 c) { return c.r > 200 && c.g > 150 && c.b < 80; }

    testing::UIParticleScene scene;
};

TEST_F(UIParticleGlTest, ABurstInFlightMatchesGolden)
{
    EffectSetting coins = testing::StraightEffect("coins", 1.0f, 8);
    coins.isDrop = true;
    coins.sphereRadius = 50.0f;
    coins.timeDrop = {0.3f, 0.3f};
    coins.delayDrop = {0.0f, 0.0f};
    coins.delayMove = {0.0f, 0.6f};
    coins.isScaleMove = true;
    coins.scaleMoveStart = 1.5f;
    coins.scaleMoveTarget = 0.5f;
    scene.Build({coins}, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    // A dark panel under the burst, first child of the canvas so the icons' groups draw over it.
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetParent(scene.canvas->transform(), false);
    rect->SetAnchorMin(engine::Vector2::zero);
    rect->SetAnchorMax(engine::Vector2::one);
    rect->SetSizeDelta(engine::Vector2::zero);
    rect->SetAsFirstSibling();
    panel->AddComponent<engine::Image>()->SetColor(engine::Color(0.12f, 0.10f, 0.25f, 1.0f));
    Draw(1);

    int completions = 0;
    const UIParticle::SpawnedIcons icons = scene.particle->Spawn(UIParticle::ETypeSpawn::UIToUI, "coins",
        scene.icon, scene.from, scene.to, -1, engine::Action<>([&completions] { ++completions; }));
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->size(), 8u);
    const engine::FramePixels pixels = Draw(40); // 0.8 s: dropped, half way to the counter

    // Gold is on screen, and none of it still sits on the reward or has reached the counter yet.
    int gold = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            gold += IsGold(At(pixels, x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(gold, 8 * 40);
    EXPECT_FALSE(IsGold(At(pixels, kWidth * 3 / 4, kHeight * 3 / 4)));
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(pixels, "framework_ui_particles_in_flight"));

    Draw(60);
    EXPECT_EQ(completions, 1);
}

} // namespace
} // namespace Zarvo
