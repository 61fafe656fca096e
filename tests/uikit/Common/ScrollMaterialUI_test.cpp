/*
 * Checks that the material offset equals game time multiplied by speed, and which material
 * receives it. An image with a material of its own has that one changed in place. An image on the
 * shared default must be given a copy, or the graphics sharing that default would scroll too.
 */
#include "uikit/Common/ScrollMaterialUI.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/material.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Vector2;

class ScrollMaterialUITest : public lanesplit::testing::HeadlessTest {
protected:
    static void ExpectNear(Vector2 actual, Vector2 expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }
};

TEST_F(ScrollMaterialUITest, TheOffsetFollowsTheGameClock)
{
    auto* image = engine::GameObject::Create("Stripes")->AddComponent<engine::Image>();
    auto stripes
        = std::make_shared<engine::Material>(std::string(engine::Material::uiDefaultShader), "Stripes");
    image->SetMaterial(stripes);
    auto* scroll = image->gameObject()->AddComponent<Plintra::ScrollMaterialUI>();
    scroll->scrollSpeedY = -0.5f;

    // Twenty-five frames of 0.02 s bring the clock to 0.5 s, so the offset is 0.5 * 0.1 = 0.05
    // across and 0.5 * -0.5 = -0.25 down.
    Frames(25);
    EXPECT_EQ(scroll->rend.get(), image);
    // Compares pointers, so a copy with equal contents would fail.
    EXPECT_EQ(image->material(), stripes) << "its own material is used as it is";
    const float time = engine::Time::time();
    EXPECT_NEAR(time, 0.5f, 1e-4f);
    ExpectNear(stripes->mainTextureOffset(), {time * 0.1f, time * -0.5f});

    engine::Time::SetTimeScale(0.0f);
    Frames(10);
    // Time stands still at scale 0, and an offset computed from it stays where it was.
    ExpectNear(stripes->mainTextureOffset(), {time * 0.1f, time * -0.5f});
}

TEST_F(ScrollMaterialUITest, AnImageOnTheDefaultMaterialScrollsItsOwnCopy)
{
    auto* other = engine::GameObject::Create("Title")->AddComponent<engine::Image>();
    auto* image = engine::GameObject::Create("Stripes")->AddComponent<engine::Image>();
    image->gameObject()->AddComponent<Plintra::ScrollMaterialUI>();
    // Taken from the other image before any frame runs, so it still names the shared default after
    // the scrolling image has switched to its copy.
    const std::shared_ptr<engine::Material> shared = other->material();
    ASSERT_EQ(shared, engine::GetOrAddSubsystem<engine::UISystem>()->defaultMaterial());

    Frames(10);
    EXPECT_NE(image->material(), shared);
    EXPECT_EQ(image->material()->shaderName(), engine::Material::uiDefaultShader);
    ExpectNear(
        image->material()->mainTextureOffset(), {0.1f * engine::Time::time(), 0.1f * engine::Time::time()});
    // A zero offset here proves that scrolling wrote to the copy alone.
    EXPECT_EQ(shared->mainTextureOffset(), Vector2::zero) << "the other graphics stay still";
    EXPECT_EQ(other->material(), shared);
}

} // namespace
