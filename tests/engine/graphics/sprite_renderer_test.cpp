/*
 * Checks the quad a sprite renderer builds, through corner positions and UVs that GetQuad writes
 * into arrays of four supplied by the caller.
 */
#include "engine/core/game_object.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using SpriteRendererTest = lanesplit::testing::HeadlessTest;

TEST_F(SpriteRendererTest, TheQuadIsTheSpriteInWorldUnitsAroundItsPivotAndFlipsMirrorIt)
{
    auto texture = std::make_shared<Texture2D>(200, 100);
    auto sprite = Sprite::Create(
        texture, Rect(0, 0, 200, 100), Vector2(0.5f, 0.0f), 100.0f); // pivot at the bottom middle
    auto* renderer = GameObject::Create("Spark")->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    Vector3 corners[4];
    Vector2 uvs[4];
    // 200 x 100 pixels at 100 per unit make a quad 2 wide and 1 high. The pivot at (0.5, 0) puts x
    // at -1 to 1 and y at 0 to 1.
    renderer->GetQuad(corners, uvs);
    EXPECT_EQ(corners[0], Vector3(-1, 0, 0)); // bottom-left
    EXPECT_EQ(corners[2], Vector3(1, 1, 0)); // top-right
    EXPECT_EQ(uvs[0], Vector2(0, 0));
    EXPECT_EQ(uvs[2], Vector2(1, 1));

    renderer->SetFlipY(true);
    renderer->GetQuad(corners, uvs);
    EXPECT_EQ(corners[1], Vector3(-1, -1, 0)); // the top edge now hangs below the pivot
    // The flip moves the corner and leaves its UV, which is what mirrors the picture.
    EXPECT_EQ(uvs[1], Vector2(0, 1));
    EXPECT_EQ(renderer->sortingLayerName(), "Default");
    EXPECT_EQ(renderer->color(), Color::white);
}

} // namespace
} // namespace engine
