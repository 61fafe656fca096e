/*
 * Draws canvases, sprites, immediate-mode GUI and scaled textures in a small offscreen window and
 * checks the pixels read back from it. The fixture registers a CanvasRenderer and makes one
 * canvas; tests hang images on it with Box, render with Draw and probe single points with At,
 * where y counts up from the bottom row. A test often changes its scene and draws it again, so its
 * later checks depend on the steps before them. The layout tests end in golden pictures, which
 * hold only for the exact sizes and colours set here.
 */
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/immediate_gui.h"
#include "engine/graphics/particle_system_renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/texture_scale.h"
#include "engine/render/window.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "tests/support/golden.h"
#include "tests/support/offscreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine {
namespace {

// Many probes below are literal pixel positions chosen for this size, and the golden pictures have
// it too, so a new size means new probes and new pictures.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
const Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

class CanvasRendererTest : public lanesplit::testing::OffscreenTest {
protected:
    CanvasRendererTest()
        : OffscreenTest(kWidth, kHeight)
    {
    }
    void SetUp() override
    {
        OffscreenTest::SetUp();
        // Draw reads the renderer through FindSubsystem without a null check, so it has to be
        // registered before the first frame.
        GetOrAddSubsystem<CanvasRenderer>();
        canvas_ = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // Renders one frame of the scene as it stands now. The error check is an EXPECT, so a GL error
    // fails the test but the caller still gets its pixels to examine.
    FramePixels Draw()
    {
        FramePixels pixels = OffscreenTest::Draw(1, kBackground);
        EXPECT_EQ(FindSubsystem<CanvasRenderer>()->stats().glErrors, 0);
        return pixels;
    }
    // An image with its bottom-left corner at (x, y) in screen pixels.
    Image* Box(const char* name, Transform* parent, float x, float y, float width, float height, Color color)
    {
        auto* image = GameObject::Create(name)->AddComponent<Image>();
        image->transform()->SetParent(parent, false);
        auto* rect = image->rectTransform();
        // With both anchors and the pivot on the bottom-left corner, the anchored position is an
        // offset from the parent's corner and the size delta is the full size. For a nested box
        // the offset adds up: one at (-20, -20) under a parent at (120, 0) starts at (100, -20).
        rect->SetAnchorMin(Vector2::zero);
        rect->SetAnchorMax(Vector2::zero);
        rect->SetPivot(Vector2::zero);
        rect->SetAnchoredPosition(Vector2(x, y));
        rect->SetSizeDelta(Vector2(width, height));
        image->SetColor(color);
        return image;
    }
    // Pixels whose red channel is above half.
    static int RedPixels(const FramePixels& pixels)
    {
        // White counts as well as red, so the result measures an area only when the scene shows a
        // single red shape on black.
        int count = 0;
        for (int y = 0; y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                count += At(pixels, x, y).r > 128 ? 1 : 0;
            }
        }
        return count;
    }

    // Made in SetUp and never deleted by the fixture. It is the first canvas of the scene, which
    // the tests about creation order rely on.
    Canvas* canvas_ = nullptr;
};

TEST_F(CanvasRendererTest, FilledImageAtAQuarterDrawsAQuarterOfItsRectangle)
{
    struct Case {
        Image::FillMethod method;
        int32_t origin;
        int expectX; // a pixel inside the drawn quarter
        int expectY;
        int emptyX; // and one outside it
        int emptyY;
    };
    // The image covers (20, 20) to (120, 120).
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 30, 70, 60, 70},
        {Image::FillMethod::Vertical, 1, 70, 110, 70, 80},
        {Image::FillMethod::Radial360, 0, 40, 40, 100, 100},
    };
    // A quarter of the 100 pixel side is 25. Horizontal from origin 0 fills x 20 to 45, so x = 30
    // is lit and x = 60 is not; vertical from origin 1 fills down from the top, y 95 to 120. The
    // radial fill is expected to take the bottom-left quadrant, 20 to 70 both ways.
    Image* image = Box("Fill", canvas_->transform(), 20, 20, 100, 100, Color::red);
    image->SetType(Image::Type::Filled);
    image->SetFillAmount(0.25f);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        const FramePixels pixels = Draw();
        // 100 x 100 x 0.25 is 2500 pixels; the margin of 120 leaves room for pixels cut by the
        // edge of the fill.
        EXPECT_NEAR(RedPixels(pixels), 2500, 120) << static_cast<int>(c.method);
        EXPECT_GT(At(pixels, c.expectX, c.expectY).r, 200) << static_cast<int>(c.method);
        EXPECT_LT(At(pixels, c.emptyX, c.emptyY).r, 20) << static_cast<int>(c.method);
    }
}

TEST_F(CanvasRendererTest, SortingTintGroupAlphaAndMasksShapeWhatIsDrawn)
{
    // A lower sorting order draws first, so the second canvas covers the first.
    auto* top = GameObject::Create("Top")->AddComponent<Canvas>();
    top->SetSortingOrder(5);
    canvas_->SetSortingOrder(1);
    // Green is added before red and still has to cover it, because its canvas has order 5 against
    // 1.
    Box("Green", top->transform(), 0, 0, 40, 40, Color::green);
    Box("Red", canvas_->transform(), 0, 0, 40, 40, Color::red);

    // Half alpha from a canvas group over white on black.
    Image* faded = Box("Faded", canvas_->transform(), 60, 0, 40, 40, Color::white);
    // White at half alpha over black gives 255 x 0.5, about 128, which is checked within 2.
    faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);

    // A rectangle mask clips its child to (120, 0)-(150, 30); a mask clips by its own shape.
    Image* clipper = Box("Clipper", canvas_->transform(), 120, 0, 30, 30, Color::clear);
    clipper->gameObject()->AddComponent<RectMask2D>();
    // Unclipped, this child would cover (100, -20) to (200, 80). The probes at (155, 15) and (135,
    // 35) lie inside that area but outside the mask, so blue there means that the clipping failed.
    Box("Clipped", clipper->transform(), -20, -20, 100, 100, Color::blue);
    Image* masker = Box("Masker", canvas_->transform(), 160, 100, 20, 20, Color::white);
    // The white image gives only its shape, (160, 100) to (180, 120), and is not drawn itself. The
    // child reaches from (140, 80) past the window's edge, so (170, 95) and (185, 125) would be
    // red without the mask.
    masker->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Box("Masked", masker->transform(), -20, -20, 100, 100, Color::red);

    const FramePixels pixels = Draw();
    EXPECT_EQ(At(pixels, 20, 20).g, 255);
    EXPECT_EQ(At(pixels, 20, 20).r, 0);
    EXPECT_NEAR(At(pixels, 80, 20).r, 128, 2);
    EXPECT_EQ(At(pixels, 135, 15).b, 255);
    EXPECT_EQ(At(pixels, 155, 15).b, 0);
    EXPECT_EQ(At(pixels, 135, 35).b, 0);
    EXPECT_EQ(At(pixels, 170, 110).r, 255);
    EXPECT_EQ(At(pixels, 170, 95).r, 0);
    EXPECT_EQ(At(pixels, 185, 125).r, 0);
    EXPECT_TRUE(GetOrAddSubsystem<CanvasRenderer>()
                    ->stencilMasks()); // the window has stencil bits: masks clip by shape
}

TEST_F(CanvasRendererTest, CanvasesOfOneSortingOrderDrawInTheOrderTheyWereMadeWhateverTheirSwitching)
{
    // The later canvas covers the earlier one, also after the earlier one is switched off and on,
    // its object hidden and shown, or both: the order they were made holds, not the order they
    // came back.
    auto* later = GameObject::Create("Later")->AddComponent<Canvas>();
    Box("Red", canvas_->transform(), 0, 0, 40, 40, Color::red);
    Box("Green", later->transform(), 0, 0, 40, 40, Color::green);
    EXPECT_EQ(At(Draw(), 20, 20).g, 255);
    canvas_->SetEnabled(false);
    EXPECT_EQ(At(Draw(), 20, 20).g, 255);
    // If switching on put the canvas at the end of the drawing order, red would now cover green.
    canvas_->SetEnabled(true);
    EXPECT_EQ(At(Draw(), 20, 20).g, 255) << "switched back on";
    canvas_->gameObject()->SetActive(false);
    later->gameObject()->SetActive(false);
    EXPECT_EQ(At(Draw(), 20, 20).r, 0) << "both hidden";
    // Red's canvas comes back last here, so an order taken from activation would turn the probed
    // pixel red.
    later->gameObject()->SetActive(true);
    canvas_->gameObject()->SetActive(true);
    EXPECT_EQ(At(Draw(), 20, 20).g, 255) << "shown again, the later one first";
    EXPECT_EQ(At(Draw(), 20, 20).r, 0);
}

TEST_F(CanvasRendererTest, SpritesAtOneDepthAndOrderDrawInTheOrderTheyWereMade)
{
    GameObject* eye = GameObject::Create("Camera");
    eye->transform()->SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    auto* camera = eye->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kBackground);
    const auto sprite = [](const char* name, Color color) {
        auto* renderer = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        // Both sprites use a white texture, the same rectangle and a centred pivot, and neither is
        // moved, so they overlap exactly and only the drawing order decides the colour in the
        // middle.
        renderer->SetSprite(
            Sprite::Create(Sprite::CreateSolid(40, 40, Color32(255, 255, 255, 255))->texture(),
                {0, 0, 40, 40}, {0.5f, 0.5f}, 20.0f));
        renderer->SetColor(color);
        return renderer;
    };
    SpriteRenderer* earlier = sprite("Earlier", Color::red);
    SpriteRenderer* later = sprite("Later", Color::green);
    // Each call renders a new frame, so it sees the changes made since the last one.
    const auto middle = [this] { return At(Draw(), kWidth / 2, kHeight / 2); };
    EXPECT_EQ(middle().g, 255);
    earlier->gameObject()->SetActive(false);
    earlier->gameObject()->SetActive(true);
    EXPECT_EQ(middle().g, 255) << "the earlier one shown again still draws first";
    // With the green sprite gone, the red one below it must show, which also proves that it was
    // being drawn and covered all along.
    later->SetEnabled(false);
    EXPECT_EQ(middle().r, 255) << "a disabled renderer draws nothing";
    // Enabled again first, so that the hidden object alone accounts for the next result.
    later->SetEnabled(true);
    later->gameObject()->SetActive(false);
    EXPECT_EQ(middle().r, 255) << "nor one whose object is hidden";
}

// Draws one texture and one label from OnGUI. The texture has to be set before the first frame, as
// it is used without a null check, and the shared pointer keeps it alive while the object draws
// it.
class GuiDrawer : public Behaviour {
public:
    std::shared_ptr<Texture2D> texture;
    void OnGUI() override
    {
        // White as the GUI colour leaves the texture's own green as it is and makes the label's
        // glyphs count as lit in the red channel.
        GUI::SetColor(Color::white);
        GUI::DrawTexture(Rect(0, 0, 50, 30), texture.get());
        GUI::Label(Rect(0, 40, 150, 30), "GUI label");
    }
};

TEST_F(CanvasRendererTest, ImmediateGuiDrawsFromTheTopLeft)
{
    auto* drawer = GameObject::Create("Gui")->AddComponent<GuiDrawer>();
    drawer->texture = std::make_shared<Texture2D>(2, 2);
    drawer->texture->Fill(Color32{0, 255, 0, 255});
    drawer->texture->Apply();
    const FramePixels pixels = Draw();
    // GUI rectangles count y from the top, the pixels from the bottom: the texture's 30 rows are y
    // 120 to 149, so y = 140 is inside. Drawn upside down it would cover y = 10 instead.
    EXPECT_EQ(At(pixels, 10, kHeight - 10).g, 255);
    EXPECT_EQ(At(pixels, 10, 10).g, 0);
    int lit = 0; // the label's glyphs, between 40 and 70 pixels from the top
    for (int y = kHeight - 70; y < kHeight - 40; ++y) {
        for (int x = 0; x < 150; ++x) {
            lit += At(pixels, x, y).r > 128 ? 1 : 0;
        }
    }
    // A low bound, so the check needs visible text but not the exact shape of the font.
    EXPECT_GT(lit, 40);
    // One command for the texture and one for the whole label, not one for each glyph.
    EXPECT_EQ(FindSubsystem<CanvasRenderer>()->stats().guiCommands, 2);
}

TEST_F(CanvasRendererTest, ScaledTextureMatchesTheBilinearSamplesOnTheCpu)
{
    Texture2D source(2, 2);
    const Color32 corners[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    source.SetPixels32(corners);
    // The outer samples, at 0.125 and 0.875, lie beyond the texel centres at 0.25 and 0.75.
    // Clamping keeps the edge colour there, where repeating would mix in the opposite edge.
    source.SetWrapMode(TextureWrapMode::Clamp);
    const std::shared_ptr<Texture2D> scaled = ScaleTexture(source, 4, 4);
    // An ASSERT, because the loop below reads pixels up to x = 3 and makes no sense for another
    // width.
    ASSERT_EQ(scaled->width(), 4);
    EXPECT_EQ(scaled->wrapMode(), TextureWrapMode::Clamp);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Samples at the centre of each target pixel. For x = 1, y = 0 that is u = 0.375, a
            // quarter of the way from the first texel centre to the second, so red and green mix
            // to about (191, 64, 0).
            const Color32 expected(source.GetPixelBilinear((x + 0.5f) / 4.0f, (y + 0.5f) / 4.0f));
            const Color32 got = scaled->GetPixel32(x, y);
            EXPECT_NEAR(got.r, expected.r, 2) << x << "," << y;
            EXPECT_NEAR(got.g, expected.g, 2) << x << "," << y;
            EXPECT_NEAR(got.b, expected.b, 2) << x << "," << y;
        }
    }
}

TEST_F(CanvasRendererTest, UiFrameMatchesGolden)
{
    const auto rounded = Sprite::CreateRoundedRect(32, 32, 10.0f, Color32{255, 255, 255, 255});
    Image* panel = Box("Panel", canvas_->transform(), 10, 10, 180, 130, Color(0.1f, 0.2f, 0.4f, 0.9f));
    panel->SetSprite(rounded);
    panel->SetType(Image::Type::Sliced);
    Image* radial = Box("Radial", panel->transform(), 10, 10, 60, 60, Color(1.0f, 0.7f, 0.2f, 1.0f));
    radial->SetSprite(Sprite::CreateDisc(64, Color32{255, 255, 255, 255}));
    // The fill method and origin are left at their defaults, so changing those defaults changes
    // the picture.
    radial->SetType(Image::Type::Filled);
    radial->SetFillAmount(0.7f);
    auto* text = GameObject::Create("Text")->AddComponent<Text>();
    text->transform()->SetParent(panel->transform(), false);
    // Anchored and pivoted at the panel's top-left corner, so the position (10, -8) means 10 to
    // the right and 8 down.
    text->rectTransform()->SetAnchorMin(Vector2(0.0f, 1.0f));
    text->rectTransform()->SetAnchorMax(Vector2(0.0f, 1.0f));
    text->rectTransform()->SetPivot(Vector2(0.0f, 1.0f));
    text->rectTransform()->SetAnchoredPosition(Vector2(10.0f, -8.0f));
    text->rectTransform()->SetSizeDelta(Vector2(160.0f, 50.0f));
    text->SetFontSize(18);
    // One string takes a colour span, a bold span and a line break through the text layout.
    text->SetText("Lap <color=#FFCC00>2</color>/3\n<b>1:02.4</b>");
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(Draw(), "canvas_ui_panel"));
}

TEST_F(CanvasRendererTest, AParticleSystemInsideACanvasDrawsInThatCanvasesOrderAndMatchesGolden)
{
    // Canvas 0 fills the screen with blue, canvas 20 covers the right half with green, and the
    // system's canvas 10 has one big red particle in the middle.
    Box("Below", canvas_->transform(), 0, 0, kWidth, kHeight, Color(0.1f, 0.2f, 0.8f, 1.0f));
    auto* middle = GameObject::Create("Middle")->AddComponent<Canvas>();
    middle->SetSortingOrder(10);
    auto* top = GameObject::Create("Top")->AddComponent<Canvas>();
    top->SetSortingOrder(20);
    Box("Above", top->transform(), kWidth / 2, 0, kWidth / 2, kHeight, Color(0.1f, 0.8f, 0.2f, 1.0f));
    // The invisible one pixel image only gives the particles a place in the middle canvas, at the
    // centre of the window.
    GameObject* sparks
        = Box("Sparks", middle->transform(), kWidth / 2, kHeight / 2, 1, 1, Color::clear)->gameObject();
    // Inactive while its modules are set, so the system first becomes active with these values and
    // not with its defaults.
    sparks->SetActive(false);
    auto* system = sparks->AddComponent<ParticleSystem>();
    system->main().playOnAwake = false;
    // No speed and no emitter radius keep the particle on the centre, and its long life keeps it
    // there for the frame.
    system->main().startSpeed = 0.0f;
    system->main().startSize = 100.0f;
    system->main().startLifetime = 100.0f;
    system->main().startColor = Color(1.0f, 0.1f, 0.1f, 1.0f);
    // With emission off, Emit below is the only source, which makes the count of exactly one
    // particle reliable.
    system->emission().enabled = false;
    system->shape().radius = 0.0f;
    sparks->AddComponent<ParticleSystemRenderer>();
    sparks->SetActive(true);
    system->Emit(1);

    // A camera that sees the canvas plane: the 3D pass leaves the system to its canvas.
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // Clearing nothing, the camera cannot paint over the colours that the canvases are checked
    // for.
    camera->SetClearFlags(CameraClearFlags::Nothing);
    camera->transform()->SetPosition(Vector3(kWidth / 2.0f, kHeight / 2.0f, -100.0f));

    const FramePixels pixels = Draw();
    // Counted once by the canvas renderer and not at all by the scene renderer: the particle is
    // drawn in one pass, not in both.
    EXPECT_EQ(FindSubsystem<CanvasRenderer>()->stats().particles, 1);
    EXPECT_EQ(FindSubsystem<SceneRenderer>()->stats().particles, 0);
    const Color32 over = At(pixels, kWidth / 2 - 10, kHeight / 2); // the spot over canvas 0
    EXPECT_GT(over.r, 150);
    EXPECT_LT(over.b, 100);
    const Color32 under = At(pixels, kWidth / 2 + 10, kHeight / 2); // canvas 20 over the spot
    // The green canvas has 0.1 red and 0.8 green, about 26 and 204, so more than 40 of red would
    // be the particle showing through.
    EXPECT_LT(under.r, 40);
    EXPECT_GT(under.g, 190);
    EXPECT_GT(At(pixels, 5, 5).b, 190); // outside the spot
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(pixels, "canvas_particles_between_canvases"));
}

} // namespace
} // namespace engine
