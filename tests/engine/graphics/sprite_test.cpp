/*
 * Tests drawing into textures in memory and the sprites cut from them. Pixel rows count from the
 * bottom, and shapes are measured from pixel centres, so pixel (4, 4) has its centre at (4.5,
 * 4.5). Sprites turn a pixel rectangle, a pivot and a border into UVs and world bounds, and the
 * rounded rectangle joins both halves by drawing its own texture.
 */
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using SpriteTest = lanesplit::testing::HeadlessTest;

// Reads the row-by-row pixel data directly, without wrap modes. There is no range check, so x and
// y must lie inside the texture.
Color32 PixelAt(const Texture2D& texture, int32_t x, int32_t y)
{
    return texture.pixelData()[static_cast<size_t>(y * texture.width() + x)];
}

TEST_F(SpriteTest, ProceduralFillsWorkInRowsFromTheBottom)
{
    const Color32 black(0, 0, 0, 255);
    const Color32 white(255, 255, 255, 255);
    Texture2D ramp(2, 5);
    EXPECT_EQ(PixelAt(ramp, 1, 4), Color32(0, 0, 0, 0)) << "starts transparent";
    ramp.FillGradient(black, white);
    EXPECT_EQ(PixelAt(ramp, 0, 0), black);
    // Row 1 of 5 is a quarter of the way up: 255 / 4 = 63.75, rounded to 64.
    EXPECT_EQ(PixelAt(ramp, 1, 1), Color32(64, 64, 64, 255));
    EXPECT_EQ(PixelAt(ramp, 1, 4), white);
    // With false the gradient runs across the columns from left to right.
    ramp.FillGradient(black, white, false);
    EXPECT_EQ(PixelAt(ramp, 0, 4), black);
    EXPECT_EQ(PixelAt(ramp, 1, 0), white);

    // Shapes are clipped to the texture and blend their anti-aliased edge over what is there.
    Texture2D canvas(9, 9);
    canvas.Fill(black);
    // The rectangle covers x from -2 to 1 and y from 7 to 11; what is left inside the canvas is x
    // 0 to 1 and y 7 to 8.
    canvas.FillRect(-2, 7, 4, 5, white);
    EXPECT_EQ(PixelAt(canvas, 1, 8), white);
    EXPECT_EQ(PixelAt(canvas, 2, 8), black);
    canvas.FillDisc({4.5f, 4.5f}, 2.0f, Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(canvas, 4, 4), Color32(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(canvas, 4, 1), black) << "three pixels from the centre is outside";
    const Color32 edge = PixelAt(canvas, 6, 5); // 2.24 from the centre: mostly outside
    EXPECT_GT(edge.r, 0);
    EXPECT_LT(edge.r, 128);
    // Blending over an opaque background keeps it opaque; only the colour shows the partial cover.
    EXPECT_EQ(edge.a, 255);
}

TEST_F(SpriteTest, SpritesGiveTheirUVsBorderAndBounds)
{
    auto texture = std::make_shared<Texture2D>(200, 100);
    auto sprite = Sprite::Create(texture, Rect(50, 0, 100, 50), {0.0f, 1.0f}, 50.0f, {10, 5, 10, 5});
    EXPECT_EQ(sprite->pivot(), Vector2(0.0f, 50.0f)) << "in pixels";
    // The rectangle spans 50 to 150 of 200 pixels across and 0 to 50 of 100 up. The border moves
    // the inner edges in by 10 and 5: 60 / 200 = 0.3 and 5 / 100 = 0.05.
    EXPECT_EQ(sprite->outerUV(), Vector4(0.25f, 0.0f, 0.75f, 0.5f));
    EXPECT_EQ(sprite->innerUV(), Vector4(0.3f, 0.05f, 0.7f, 0.45f));
    EXPECT_FALSE(sprite->coversTexture());
    // 100 x 50 pixels at 50 per unit, hanging from its top-left corner.
    EXPECT_EQ(sprite->bounds().center, Vector3(1.0f, -0.5f, 0.0f));
    EXPECT_EQ(sprite->bounds().size(), Vector3(2.0f, 1.0f, 0.0f));

    auto button = Sprite::CreateRoundedRect(64, 32, 12.0f, Color32(255, 255, 255, 255), "Button");
    // The border equals the corner radius, so the curved parts stay out of the stretched middle.
    EXPECT_EQ(button->border(), Vector4(12, 12, 12, 12));
    EXPECT_TRUE(button->coversTexture());
    EXPECT_EQ(button->texture()->wrapMode(), TextureWrapMode::Clamp);
    EXPECT_EQ(PixelAt(*button->texture(), 0, 0).a, 0) << "the corner is rounded off";
    EXPECT_EQ(PixelAt(*button->texture(), 32, 16).a, 255);
    EXPECT_EQ(PixelAt(*button->texture(), 32, 0).a, 255) << "the straight edge is solid";
    // A soft corner pixel keeps the shape's colour and only loses opacity.
    const Color32 soft = PixelAt(*button->texture(), 3, 3);
    // This pixel's centre is 8.5 from the corner circle's centre on both axes, about 12.02 away,
    // right on the edge of radius 12.
    EXPECT_GT(soft.a, 0);
    EXPECT_LT(soft.a, 255);
    EXPECT_EQ(soft.r, 255);
}

} // namespace
} // namespace engine
