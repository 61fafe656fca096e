/*
 * Compares the alpha that FadeGlowVFX writes to a sprite with a formula of game time, and checks
 * its static Remap helper separately on ranges worked out by hand.
 */
#include "uikit/VFX/FadeGlowVFX.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/sprite_renderer.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class FadeGlowVFXTest : public lanesplit::testing::HeadlessTest { };

TEST_F(FadeGlowVFXTest, AlphaSwingsBetweenTheMiddleAndTheTop)
{
    engine::GameObject* object = engine::GameObject::Create("Glow");
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetColor({1.0f, 0.5f, 0.25f, 0.0f});
    auto* glow = object->AddComponent<FadeGlowVFX>();
    glow->sr = sprite;
    glow->speed = 2.0f;
    glow->from = 0.2f;
    glow->to = 0.6f;

    float low = 1.0f;
    float high = 0.0f;
    for (int frame = 0; frame < 160; ++frame) { // 3.2 s, two periods of pi / 2
        Frame();
        const float t = engine::Time::time();
        const engine::Color color = sprite->color();
        // The absolute sine runs from 0 to 1; adding 1 and halving gives 0.5 to 1. Alpha thus runs
        // from 0.2 + 0.4 x 0.5 = 0.4 up to 0.6 and does not come down to 0.2.
        ASSERT_NEAR(color.a, 0.2f + 0.4f * (std::fabs(std::sin(t * 2.0f)) + 1.0f) * 0.5f, 1e-5f);
        ASSERT_EQ(color.r, 1.0f);
        ASSERT_EQ(color.g, 0.5f);
        ASSERT_EQ(color.b, 0.25f);
        low = std::min(low, color.a);
        high = std::max(high, color.a);
    }
    // The low end needs the wider tolerance: the absolute sine has a sharp corner at zero that a
    // frame can step over, while its top is flat.
    EXPECT_NEAR(low, 0.4f, 1e-2f);
    EXPECT_NEAR(high, 0.6f, 1e-3f);
}

TEST_F(FadeGlowVFXTest, RemapMapsOneRangeOntoAnother)
{
    EXPECT_FLOAT_EQ(FadeGlowVFX::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    EXPECT_FLOAT_EQ(FadeGlowVFX::Remap(-1.0f, -1.0f, 1.0f, 1.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(FadeGlowVFX::Remap(20.0f, 0.0f, 10.0f, 0.0f, 1.0f), 2.0f) << "not clamped";
}

} // namespace
