/*
 * Runs a full-screen colour fade on fixed-step frames and checks its colour over time, what it
 * draws and when its object goes away. The first test follows one fade through its middle, its
 * held end colour and its removal; the second gives a fade no length. Both read the drawer's own
 * fields, and the first also compares them with the GUI's draw commands.
 */
#include "game/ride/Hud/GUIDrawer.h"

#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/graphics/immediate_gui.h"
#include "engine/graphics/texture.h"

#include <gmock/gmock.h>

namespace {

using GUIDrawerTest = lanesplit::testing::RideTest;

TEST_F(GUIDrawerTest, FadesItsFullScreenTextureInFrontAndRemovesItselfASecondAfter)
{
    engine::GameObject* object = engine::GameObject::Create("Fade");
    auto* drawer = object->AddComponent<GUIDrawer>();
    drawer->texture = std::make_shared<engine::Texture2D>(4, 4);
    drawer->startColor = {0.0f, 0.0f, 0.0f, 1.0f};
    drawer->endColor = {1.0f, 0.5f, 0.0f, 0.0f};
    drawer->duration = 2.0f;
    // The fade destroys its own object, so its life is watched through this Ref, which turns false
    // then; `object` and `drawer` must not be used after that point.
    const engine::Ref<engine::GameObject> fade = object;
    Frames(50); // 1 s: halfway
    EXPECT_NEAR(drawer->t, 1.0f, 1e-4f);
    // Halfway from 0 to 1 is 0.5, and green, from 0 to 0.5, stands at 0.25.
    EXPECT_NEAR(drawer->currentColor.r, 0.5f, 1e-3f);
    EXPECT_NEAR(drawer->currentColor.g, 0.25f, 1e-3f);
    EXPECT_NEAR(drawer->currentColor.a, 0.5f, 1e-3f);
    const auto order = engine::GetOrAddSubsystem<engine::ImmediateGui>()->DrawOrder();
    ASSERT_FALSE(order.empty());
    const engine::GuiCommand& drawn = order.back();
    EXPECT_EQ(drawn.kind, engine::GuiCommandKind::Texture);
    EXPECT_EQ(drawn.depth, -1);
    EXPECT_EQ(drawn.texture, drawer->texture.get());
    EXPECT_EQ(drawn.position.x, 0.0f);
    EXPECT_EQ(drawn.position.width, static_cast<float>(engine::Screen::width()));
    EXPECT_EQ(drawn.position.height, static_cast<float>(engine::Screen::height()));
    EXPECT_NEAR(drawn.color.a, drawer->currentColor.a, 1e-3f);
    EXPECT_EQ(engine::GUI::color(), engine::Color::white); // the tint and depth are not left to others
    EXPECT_EQ(engine::GUI::depth(), 0);

    Frames(75); // 2.5 s: the fade is over and holds its end colour
    EXPECT_EQ(drawer->currentColor, drawer->endColor);
    ASSERT_TRUE(fade);
    Frames(30); // 3.1 s: duration + 1 s has passed
    EXPECT_FALSE(fade);
}

TEST_F(GUIDrawerTest, AFadeWithoutLengthShowsItsEndColourAtOnce)
{
    auto* drawer = engine::GameObject::Create("Fade")->AddComponent<GUIDrawer>();
    drawer->duration = 0.0f;
    Frame();
    EXPECT_EQ(drawer->currentColor, drawer->endColor);
}

} // namespace
