/*
 * Follows one floating label through its life: Init gives it a text, a speed and a lifetime, then
 * frames move, fade and shrink it until it destroys its object. Position is checked on each of the
 * first 50 frames, the fade and scale at half-life.
 */
#include "uikit/Text/FlyingText.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Plintra::FlyingText;

class FlyingTextTest : public lanesplit::testing::HeadlessTest { };

TEST_F(FlyingTextTest, RisesFadesAndShrinksThenDestroysItself)
{
    GameObject* object = GameObject::Create("Gain");
    object->transform()->SetLocalScale({2.0f, 4.0f, 1.0f});
    object->transform()->SetPosition({5.0f, 0.0f, 3.0f});
    auto* label = object->AddComponent<engine::Text>();
    auto* flying = object->AddComponent<FlyingText>();
    EXPECT_EQ(flying->messess.get(), label);
    EXPECT_EQ(flying->startScale, engine::Vector2(2.0f, 4.0f));
    flying->Init("+50", 10.0f, 2.0f);
    EXPECT_EQ(label->text(), "+50");
    const float driftX = flying->randomPosX.x;
    EXPECT_GE(driftX, -1.0f);
    EXPECT_LE(driftX, 1.0f);

    // The reference turns false once the object is destroyed, so the end can be tested without
    // touching the raw pointer.
    const engine::Ref<GameObject> alive = object;
    float lastY = 0.0f;
    // The label starts at x = 5 and the drift is at most 1, so the first gap is at least 4; one
    // frame must bring it within 4.
    float lastDistance = 4.0f;
    for (int frame = 1; frame <= 50; ++frame) {
        Frame();
        const engine::Vector3 p = object->transform()->position();
        // 0.5 to 0.9 of 10 units a second, 0.02 s a frame.
        EXPECT_GE(p.y - lastY, 0.1f - 1e-5f);
        EXPECT_LE(p.y - lastY, 0.18f + 1e-5f);
        EXPECT_LE(std::abs(p.x - driftX), lastDistance);
        EXPECT_EQ(p.z, 3.0f);
        lastY = p.y;
        lastDistance = std::abs(p.x - driftX);
    }
    EXPECT_LT(lastDistance, 1e-3f); // closed in on the drift x within a few frames
    EXPECT_NEAR(flying->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(label->color().a, 0.5f, 1e-4f);
    // At 1 s of 2 the alpha has lost half, but the scale only a quarter.
    EXPECT_NEAR(object->transform()->localScale().x, 0.75f * 2.0f, 1e-4f);
    EXPECT_NEAR(object->transform()->localScale().y, 0.75f * 4.0f, 1e-4f);
    EXPECT_EQ(object->transform()->localScale().z, 0.0f);

    Frames(49); // 1.98 s
    EXPECT_TRUE(alive);
    Frames(3); // about 2 s: faded out, then gone
    EXPECT_FALSE(alive);
}

} // namespace
