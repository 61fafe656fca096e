/*
 * Renders a mesh quad, a sprite and a UI image offscreen, dissolving by one shared noise texture,
 * and checks how much white is left at three thresholds. SetUp builds the scene and collects the
 * effects in a list; DrawAt writes a threshold to each of them and renders, and WhiteIn counts the
 * white pixels in one third of the frame. The counts tell which drawable failed, while the golden
 * pictures check the frame as a whole.
 */
#include "uikit/VFX/DissolveControlVFX.h"

#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/shaders.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/render/canvas_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tests/support/golden.h"
#include "tests/support/offscreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Color32;
using engine::GameObject;
using engine::Vector3;

constexpr int kWidth = 240;
constexpr int kHeight = 80;

// Three white squares of 60 x 60 pixels on black, each dissolving by one noise texture: a mesh
// renderer (left), a sprite (middle) and a UI image (right). The noise is a 4 x 4 checker of 0.25
// and 0.75, so half of each square goes at a threshold of 0.5.
class DissolveControlVFXGlTest : public lanesplit::testing::OffscreenTest {
protected:
    DissolveControlVFXGlTest()
        : OffscreenTest(kWidth, kHeight)
    {
    }
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // DrawAt dereferences the CanvasRenderer it finds, so it has to exist before the first
        // draw.
        engine::GetOrAddSubsystem<engine::CanvasRenderer>();
        // 40 pixels to the world unit: x from -3 to 3, y from -1 to 1.
        auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->SetTag("MainCamera");
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera->SetOrthographic(true);
        // The orthographic size is half the height of the view, so the 80 pixels cover 2 units.
        camera->SetOrthographicSize(1.0f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color::black);

        noise_ = std::make_shared<engine::Texture2D>(4, 4, "Noise");
        // Point filtering keeps each sample at one of the two noise values. Blended samples would
        // spread around 0.5 and blur the half-dissolved count.
        noise_->SetFilterMode(engine::FilterMode::Point);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // 64 / 255 is about 0.25 and 192 / 255 about 0.75, one on each side of the middle
                // threshold; each value fills 8 of the 16 texels.
                const uint8_t value = (x + y) % 2 == 0 ? 64 : 192;
                noise_->SetPixel(x, y, Color32(value, value, value, 255));
            }
        }
        noise_->Apply();

        auto unlit = std::make_shared<engine::Material>(std::string(engine::Shaders::unlitColor));
        unlit->SetColor(engine::Color::white);
        GameObject* quad = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Quad, {}, unlit);
        // At 40 pixels to the unit, a centre at x = -2 is pixel 40 and a side of 1.5 units is 60
        // pixels, so the quad spans pixels 10 to 70 of the left third.
        quad->transform()->SetPosition({-2.0f, 0.0f, 0.0f});
        quad->transform()->SetLocalScale({1.5f, 1.5f, 1.0f});
        Dissolve(quad);

        GameObject* coin = GameObject::Create("Coin");
        // 60 texels at 40 to the unit make the same 1.5 units. With the pivot in the middle and
        // the object at the origin, the sprite spans pixels 90 to 150.
        coin->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::Create(
            engine::Sprite::CreateSolid(60, 60, Color32(255, 255, 255, 255))->texture(), {0, 0, 60, 60},
            {0.5f, 0.5f}, 40.0f));
        Dissolve(coin);

        auto* canvas = GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        auto* image = GameObject::Create("Badge")->AddComponent<engine::Image>();
        image->transform()->SetParent(canvas->transform(), false);
        engine::RectTransform* rect = image->rectTransform();
        // With anchors and pivot at zero, the anchored position is the offset of the image's
        // corner from the canvas corner, so the image spans pixels 170 to 230 across and 10 to 70
        // in height.
        rect->SetAnchorMin(engine::Vector2::zero);
        rect->SetAnchorMax(engine::Vector2::zero);
        rect->SetPivot(engine::Vector2::zero);
        rect->SetAnchoredPosition({170.0f, 10.0f});
        rect->SetSizeDelta({60.0f, 60.0f});
        Dissolve(image->gameObject());
    }

    // Adds the effect once the drawable is on the object, and keeps a plain pointer that does not
    // own it, for DrawAt to use.
    void Dissolve(GameObject* object)
    {
        auto* dissolve = object->AddComponent<DissolveControlVFX>();
        dissolve->texture = noise_;
        dissolves_.push_back(dissolve);
    }

    engine::FramePixels DrawAt(float threshold)
    {
        for (DissolveControlVFX* dissolve : dissolves_) {
            dissolve->dissolveValue = threshold;
        }
        // Writing the field changes no material by itself; the effects pass the value on during
        // the frames run here.
        engine::FramePixels pixels = Draw(2);
        EXPECT_EQ(engine::FindSubsystem<engine::CanvasRenderer>()->stats().glErrors, 0);
        return pixels;
    }

    // White pixels in the third of the frame that holds drawable `column` (0 to 2).
    static int WhiteIn(const engine::FramePixels& pixels, int column)
    {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = column * 80; x < column * 80 + 80; ++x) {
                count += At(pixels, x, y).r > 200 ? 1 : 0;
            }
        }
        return count;
    }

    std::shared_ptr<engine::Texture2D> noise_;
    std::vector<DissolveControlVFX*> dissolves_;
};

TEST_F(DissolveControlVFXGlTest, ThresholdsZeroHalfAndOneShowTheWholeHalfAndNone)
{
    struct Case {
        float threshold;
        int white; // of the 3600 pixels of each square
        const char* golden;
    };
    const char* const kinds[] = {"mesh renderer", "sprite", "UI image"};
    for (const Case& c :
        {Case{0.0f, 3600, "uikit_dissolve_threshold_0"}, Case{0.5f, 1800, "uikit_dissolve_threshold_half"},
            Case{1.0f, 0, "uikit_dissolve_threshold_1"}}) {
        SCOPED_TRACE(c.threshold);
        const engine::FramePixels pixels = DrawAt(c.threshold);
        for (int column = 0; column < 3; ++column) {
            // At 0.5, eight texels of 15 x 15 pixels remain: 8 x 225 = 1800. The tolerance of 130
            // leaves room for pixels along the edges, yet is far too small to confuse half with
            // whole or none.
            EXPECT_NEAR(WhiteIn(pixels, column), c.white, 130) << kinds[column];
        }
        EXPECT_TRUE(lanesplit::testing::MatchesGolden(pixels, c.golden));
    }
}

} // namespace
