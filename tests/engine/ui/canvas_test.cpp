/*
 * Checks how a canvas gets its size, scale and sorting, and how canvas groups combine, in a test
 * scene with one ready canvas. A child stretched over the whole canvas serves as a probe: if its
 * corners project onto the corners of the screen, then the canvas's size, scale and placement
 * agree. Changes to settings take effect at the next layout, so the tests run a frame or force an
 * update of the canvases before they measure.
 */
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform_utility.h"
#include "tests/support/ui_scene.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

// The canvas comes from the base fixture, whose constructor has run by the time the probe is
// attached to it.
class CanvasTest : public lanesplit::testing::UISceneTest {
protected:
    CanvasTest()
    {
        fill_ = GameObject::Create("Fill")->AddComponent<RectTransform>();
        fill_->SetParent(canvas_->transform(), false);
        // Anchors at the two opposite corners with no extra size make the rectangle equal to its
        // parent's, whatever size the canvas takes later.
        fill_->SetAnchorMin(Vector2::zero);
        fill_->SetAnchorMax(Vector2::one);
        fill_->SetSizeDelta(Vector2::zero);
    }

    // Expected corners are in screen pixels. Pass a null camera for an overlay canvas, and the
    // camera that shows it for a camera canvas.
    void ExpectFillCovers(Vector2 bottomLeft, Vector2 topRight, const Camera* camera)
    {
        const auto corners = fill_->GetWorldCorners();
        // Corner 0 is the bottom left and corner 2 the top right, so these two are enough to fix
        // the rectangle.
        const Vector2 low = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        const Vector2 high = RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
        EXPECT_NEAR(low.x, bottomLeft.x, 0.05f);
        EXPECT_NEAR(low.y, bottomLeft.y, 0.05f);
        EXPECT_NEAR(high.x, topRight.x, 0.05f);
        EXPECT_NEAR(high.y, topRight.y, 0.05f);
    }

    RectTransform* fill_ = nullptr;
};

TEST_F(CanvasTest, ScaleWithScreenSizeMatchesWidthOrHeight)
{
    auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    struct Case {
        int32_t width;
        int32_t height;
        float match;
        float factor;
    };
    // Match 0 uses the width ratio and 1 the height ratio. For 1920x1080 these are 1.7778 and
    // 0.5625, and halfway between them geometrically is the square root of their product, exactly
    // 1; an ordinary average would give 1.17.
    const Case cases[] = {
        {1080, 1920, 0.0f, 1.0f},
        {1080, 1920, 1.0f, 1.0f},
        {1920, 1080, 0.0f, 1920.0f / 1080.0f},
        {1920, 1080, 1.0f, 1080.0f / 1920.0f},
        {1920, 1080, 0.5f, 1.0f}, // halfway between the two ratios, geometrically
        {2048, 1536, 0.0f, 2048.0f / 1080.0f},
        {2048, 1536, 1.0f, 1536.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        // The new screen size and match reach the canvas in the frame that follows.
        GetOrAddSubsystem<ScreenState>()->SetSize(c.width, c.height);
        scaler->SetMatchWidthOrHeight(c.match);
        Frame();
        EXPECT_NEAR(canvas_->scaleFactor(), c.factor, 1e-4f);
        const Vector2 size = canvas_->rectTransform()->rect().size();
        // The canvas measures the screen in its own units: at 1920x1080 and a factor of 1.7778 it
        // is 1080 wide, the reference width, and 607.5 high.
        EXPECT_NEAR(size.x, static_cast<float>(c.width) / c.factor, 0.01f);
        EXPECT_NEAR(size.y, static_cast<float>(c.height) / c.factor, 0.01f);
        ExpectFillCovers({0.0f, 0.0f}, {static_cast<float>(c.width), static_cast<float>(c.height)}, nullptr);
    }

    // The last case left another screen size behind, and the pixel-size check at the end relies on
    // this one.
    GetOrAddSubsystem<ScreenState>()->SetSize(1920, 1080);
    // Expand takes the smaller of the two ratios, so the whole reference area fits on the screen;
    // Shrink takes the larger. The factor is asked for directly here, so no update is needed.
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_NEAR(scaler->ScaleFactorFor({1920.0f, 1080.0f}), 1080.0f / 1920.0f, 1e-5f);
    scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
    EXPECT_NEAR(scaler->ScaleFactorFor({1920.0f, 1080.0f}), 1920.0f / 1080.0f, 1e-5f);
    // The reference resolution no longer plays a part: a fixed factor of 2 halves 1920x1080 to
    // 960x540.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler->SetScaleFactor(2.0f);
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas_->rectTransform()->rect().size(), Vector2(960.0f, 540.0f));
}

TEST_F(CanvasTest, CameraCanvasFillsTheCameraViewOnItsPlane)
{
    GetOrAddSubsystem<ScreenState>()->SetSize(800, 600);
    GameObject* eye = GameObject::Create("UICamera");
    // Moved and turned away from the axes, so the probe only fits if the canvas follows both the
    // camera's position and its rotation.
    eye->transform()->SetPosition({3.0f, 1.0f, -10.0f});
    eye->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    auto* camera = eye->AddComponent<Camera>();
    canvas_->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas_->SetWorldCamera(camera);
    canvas_->SetPlaneDistance(50.0f);
    canvas_->SetScaleFactor(2.0f);
    // Both projections must give the same canvas units and screen corners, although the world size
    // of the view at the plane is worked out differently for each.
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(orthographic ? "orthographic" : "perspective");
        camera->SetOrthographic(orthographic);
        Canvas::ForceUpdateCanvases();
        EXPECT_EQ(canvas_->rectTransform()->rect().size(), Vector2(400.0f, 300.0f));
        ExpectFillCovers({0.0f, 0.0f}, {800.0f, 600.0f}, camera);
        // The z of a screen point is the distance in front of the camera, which has to be the
        // plane distance.
        EXPECT_NEAR(camera->WorldToScreenPoint(fill_->position()).z, 50.0f, 1e-3f);

        // A screen point lands on the canvas at the matching canvas units.
        Vector2 local;
        // The centre of the screen is (400, 300). The point lies 200 pixels to its right, and at a
        // scale of 2 that is 100 units from the centre of the rectangle.
        ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *fill_, {600.0f, 300.0f}, camera, local));
        EXPECT_NEAR(local.x, 100.0f, 1e-2f);
        EXPECT_NEAR(local.y, 0.0f, 1e-2f);
        EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*fill_, {799.0f, 1.0f}, camera));
    }
}

TEST_F(CanvasTest, NestedCanvasesShareTheRootsSettingsUnlessTheyOverrideSorting)
{
    canvas_->SetSortingOrder(3);
    canvas_->SetScaleFactor(1.5f);
    auto* nested = GameObject::Create("Nested")->AddComponent<Canvas>();
    nested->transform()->SetParent(fill_, false);
    // These two settings are stored but have no effect while the canvas is nested; the checks
    // below read the root's values through the nested canvas.
    nested->SetSortingOrder(9);
    nested->SetRenderMode(RenderMode::WorldSpace);
    nested->rectTransform()->SetSizeDelta({40.0f, 20.0f});
    Canvas::ForceUpdateCanvases();

    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas_);
    EXPECT_EQ(nested->renderMode(), RenderMode::ScreenSpaceOverlay);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 1.5f);
    EXPECT_EQ(nested->sortingOrder(), 3);
    EXPECT_EQ(nested->sortingRoot(), canvas_);
    // Only a root canvas has its size set from the screen, so the nested one keeps the size it was
    // given.
    EXPECT_EQ(nested->rectTransform()->rect().size(), Vector2(40.0f, 20.0f))
        << "a nested canvas is not driven";
    // From here the nested canvas's own order of 9 applies, and it becomes the sorting root for
    // what is below it.
    nested->SetOverrideSorting(true);
    EXPECT_EQ(nested->sortingOrder(), 9);
    EXPECT_EQ(nested->sortingRoot(), nested);

    // Without the root, the nested canvas is a root of its own.
    canvas_->SetEnabled(false);
    EXPECT_TRUE(nested->isRootCanvas());
    EXPECT_EQ(nested->renderMode(), RenderMode::WorldSpace);
}

TEST_F(CanvasTest, CanvasGroupsCombineUpToOneThatIgnoresItsParents)
{
    auto* outer = canvas_->gameObject()->AddComponent<CanvasGroup>();
    auto* inner = fill_->gameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.4f);
    outer->SetInteractable(false);
    // Alphas multiply on the way up, 0.4 * 0.5 = 0.2, while a single group that is not
    // interactable blocks interaction for everything below it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(fill_), 0.2f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(fill_));

    // The walk upwards stops at this group: its own alpha still counts, but the outer group's
    // alpha and block do not.
    inner->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(fill_), 0.4f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(fill_));

    // A disabled group is passed over entirely, its wish to ignore the parents included, so only
    // the outer 0.5 remains.
    inner->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(fill_), 0.5f);
    // Alpha is limited to 1 when it is set, even on a disabled group.
    inner->SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(inner->alpha(), 1.0f);
}

} // namespace
} // namespace engine
