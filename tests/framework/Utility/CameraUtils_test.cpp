/*
 * Checks the camera, canvas, layer, physics and texture helpers with numbers that can be worked
 * out by hand. Most tests build their own cameras, canvases or colliders, place them, and compare
 * a converted point or a visibility answer with the expected value. The stored view size is shared
 * static state, which the fixture resets after each test. Converted positions are compared with a
 * small tolerance, because they pass through several floating-point steps.
 */
#include "framework/Utility/CameraUtils.h"
#include "framework/Utility/CanvasUtils.h"
#include "framework/Utility/LayerUtils.h"
#include "framework/Utility/PhysicsUtils.h"
#include "framework/Utility/TextureUtils.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/canvas.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

namespace Zarvo {
namespace {

using engine::Vector3;

class EngineUtilsTest : public testing::FrameworkTest {
protected:
    // The stored size outlives a test, so it is cleared here. A destructor also runs after a
    // failed ASSERT, which a reset at the end of a test body would miss.
    ~EngineUtilsTest() override { CameraUtils::SetSize({}); }
};

TEST_F(EngineUtilsTest, TheStoredViewSizeGivesLimitsAndAFlatBox)
{
    // The limits are half the size to each side of the position: x from 1 - 5 = -4 to 1 + 5 = 6,
    // and y from 2 - 10 = -8 to 2 + 10 = 12.
    CameraUtils::SetSize({10.0f, 20.0f});
    const Vector3 at(1.0f, 2.0f, 0.0f);
    using Limit = CameraUtils::LimitType;
    EXPECT_FLOAT_EQ(CameraUtils::GetLimitCamera(at, Limit::MaxLimitX), 6.0f);
    EXPECT_FLOAT_EQ(CameraUtils::GetLimitCamera(at, Limit::MinLimitX), -4.0f);
    EXPECT_FLOAT_EQ(CameraUtils::GetLimitCamera(at, Limit::MaxLimitY), 12.0f);
    EXPECT_FLOAT_EQ(CameraUtils::GetLimitCamera(at, Limit::MinLimitY), -8.0f);
    // A value outside the enumeration gives 0, which could also be a genuine limit, so the result
    // alone does not reveal a bad type.
    EXPECT_FLOAT_EQ(CameraUtils::GetLimitCamera(at, static_cast<Limit>(7)), 0.0f);
    EXPECT_TRUE(CameraUtils::IsObjectVisibleOnCamera(at, Vector3(6.0f, 12.0f, 0.0f))); // an edge
    // The box has no depth: a point at the very centre in x and y is still outside when its z
    // differs by 0.5.
    EXPECT_FALSE(CameraUtils::IsObjectVisibleOnCamera(at, Vector3(1.0f, 2.0f, 0.5f)));
    // For bounds the depth does not count. Centre 7 with size 2 spans x from 6 to 8 and touches
    // the limit 6, which is enough, although its z is far from the plane.
    EXPECT_TRUE(CameraUtils::IsObjectVisibleOnCamera(
        at, engine::Bounds(Vector3(7.0f, 2.0f, 9.0f), Vector3::one * 2.0f)));
    // Centre 8.5 with size 1 spans 8 to 9, which is clear of the limit 6.
    EXPECT_FALSE(
        CameraUtils::IsObjectVisibleOnCamera(at, engine::Bounds(Vector3(8.5f, 2.0f, 0.0f), Vector3::one)));
}

TEST_F(EngineUtilsTest, CamerasSeeWhatIsInFrontOfThem)
{
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // The orthographic size is half the view height, so the height is 10 and the width is 10 times
    // the aspect of 2, or 20.
    camera->SetOrthographicSize(5.0f);
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(CameraUtils::WorldWidth(camera), 20.0f);
    EXPECT_FLOAT_EQ(CameraUtils::WorldHeight(camera), 10.0f);
    const engine::Rect rect = CameraUtils::OrthographicVisibleRect(camera);
    // The rectangle is given by its lower-left corner. With the camera at the origin, that is
    // minus half the width and minus half the height.
    EXPECT_FLOAT_EQ(rect.x, -10.0f);
    EXPECT_FLOAT_EQ(rect.y, -5.0f);
    EXPECT_FLOAT_EQ(rect.width, 20.0f);
    EXPECT_FLOAT_EQ(rect.height, 10.0f);

    engine::GameObject* target = engine::GameObject::Create("Target");
    // The camera is unrotated and looks along positive z, so z 10 is in front of it and z -10
    // behind.
    target->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_TRUE(CameraUtils::IsTargetVisible(target->transform(), camera));
    EXPECT_TRUE(CameraUtils::IsPointVisible(camera, {0.0f, 0.0f, 10.0f}));
    target->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    EXPECT_FALSE(CameraUtils::IsTargetVisible(target->transform(), camera));
    // Only the viewport's x and y are looked at: a point straight behind counts, one far aside not.
    EXPECT_TRUE(CameraUtils::IsPointVisible(camera, {0.0f, 0.0f, -10.0f}));
    EXPECT_FALSE(CameraUtils::IsPointVisible(camera, {100.0f, 0.0f, 10.0f}));

    auto* renderer = engine::GameObject::Create("Shape")->AddComponent<engine::MeshRenderer>();
    renderer->SetBounds(engine::Bounds(Vector3(0.0f, 0.0f, 10.0f), Vector3::one));
    EXPECT_TRUE(CameraUtils::IsObjectVisible(camera, renderer));
    renderer->SetBounds(engine::Bounds(Vector3(0.0f, 0.0f, -10.0f), Vector3::one));
    EXPECT_FALSE(CameraUtils::IsObjectVisible(camera, renderer));
    // Size 30 around z -10 reaches from -25 to 5, so part of the box lies ahead of the camera
    // although its centre is behind.
    renderer->SetBounds(engine::Bounds(Vector3(0.0f, 0.0f, -10.0f), Vector3::one * 30.0f));
    EXPECT_TRUE(CameraUtils::IsObjectVisible(camera, renderer)); // reaches in front

    // Seen from behind the main camera there is nothing to place.
    EXPECT_EQ(CanvasUtils::ConvertToUICameraSpace(target->transform(), camera, camera), Vector3::zero);
    // The zero vector is also a valid position, so the log line is what shows that the conversion
    // was refused.
    EXPECT_TRUE(log().Contains("Object is behind the main camera, unable to convert position."));

    target->transform()->SetLocalPosition({3.0f, 4.0f, 9.0f});
    camera->transform()->SetPosition({0.0f, 0.0f, -7.0f});
    // Copies x and y only. The camera keeps its own z of -7 instead of moving to the target's
    // depth of 9.
    CameraUtils::FocusOn2D(camera, target->transform());
    EXPECT_EQ(camera->transform()->position(), Vector3(3.0f, 4.0f, -7.0f));
}

TEST_F(EngineUtilsTest, TheCanvasOfAChildIsFoundUpItsParents)
{
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(canvasObject->transform(), false);
    EXPECT_EQ(CanvasUtils::GetCanvas(child->transform()), canvas);
    EXPECT_EQ(CanvasUtils::GetCanvasCamera(child->transform()), nullptr); // an overlay has none
    auto* camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    // The camera is reported once the canvas is in camera mode and has one assigned; both are set
    // here before the lookup is repeated.
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    EXPECT_EQ(CanvasUtils::GetCanvasCamera(child->transform()), camera);
    // The climb ends at the top of the tree without meeting a canvas, and the answer is null.
    EXPECT_EQ(CanvasUtils::GetCanvas(engine::GameObject::Create("Alone")->transform()), nullptr);
    EXPECT_FALSE(CanvasUtils::IsPointerOverUI()); // no event system
}

TEST_F(EngineUtilsTest, AWorldPointLandsOnTheCanvasByItsViewportPlace)
{
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetAspect(2.0f);
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    engine::RectTransform* rect = canvas->rectTransform();
    ASSERT_NE(rect, nullptr);
    // The camera shows 20 by 10 world units, so on a canvas of 800 by 400 one world unit is 40
    // canvas units.
    rect->SetSizeDelta({800.0f, 400.0f});

    // Viewport (v.x, v.y) times the canvas size, less the pivot's share of it.
    const struct {
        Vector3 world;
        engine::Vector2 pivot;
        engine::Vector2 expected;
    } cases[] = {
        {{0.0f, 0.0f, 10.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}},
        {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f}, {400.0f, 200.0f}},
        {{10.0f, -5.0f, 10.0f}, {0.0f, 0.0f}, {800.0f, 0.0f}},
        {{-5.0f, 2.5f, 10.0f}, {0.5f, 0.5f}, {-200.0f, 100.0f}},
    };
    // Take the last case: world (-5, 2.5) is viewport (0.25, 0.75), which is (200, 300) on the
    // canvas. A centred pivot takes off (400, 200), leaving (-200, 100). With the pivot at the
    // corner nothing is taken off, as in the third case, where viewport (1, 0) gives (800, 0).
    for (const auto& c : cases) {
        rect->SetPivot(c.pivot);
        const engine::Vector2 at = CanvasUtils::WorldToCanvasPosition(canvas, camera, c.world);
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f);
    }

    // A transform's form: the canvas point from its centre, in the space of the transform's parent,
    // or of the transform itself when it has none. Viewport (1, 0.5) is (400, 0) from the canvas's
    // centre.
    rect->SetPivot({0.5f, 0.5f});
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    engine::GameObject* marker = engine::GameObject::Create("Marker");
    marker->transform()->SetParent(parent->transform(), false);
    // World x 10 is the right edge of the view, whatever parent the marker has, because the
    // position is set in world space after parenting.
    marker->transform()->SetPosition({10.0f, 0.0f, 10.0f});
    const Vector3 onCanvas = rect->position() + Vector3(400.0f, 0.0f, 0.0f);
    const Vector3 inParent = CanvasUtils::WorldToCanvasPosition(canvas, camera, marker->transform());
    // The parent is neither rotated nor scaled, so going into its space only subtracts its
    // position of (100, 0, 0).
    EXPECT_LT((inParent - (onCanvas - Vector3(100.0f, 0.0f, 0.0f))).magnitude(), 1e-2f);
    // Passing true keeps the world position, so the marker stays at the same viewport point and
    // only the space of the result changes.
    marker->transform()->SetParent(nullptr, true);
    const Vector3 inItself = CanvasUtils::WorldToCanvasPosition(canvas, camera, marker->transform());
    // Without a parent, the marker's own position (10, 0, 10) is subtracted, so the result also
    // has a z part.
    EXPECT_LT((inItself - (onCanvas - Vector3(10.0f, 0.0f, 10.0f))).magnitude(), 1e-2f);
}

TEST_F(EngineUtilsTest, ARectsPlaceIsExpressedInAnothersSpace)
{
    const auto makeRect = [](const char* name, Vector3 at) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetPosition(at);
        rect->SetSizeDelta({20.0f, 10.0f});
        return rect;
    };
    engine::RectTransform* from = makeRect("From", {100.0f, 50.0f, 0.0f});
    engine::RectTransform* to = makeRect("To", {30.0f, 20.0f, 0.0f});
    const engine::Vector2 at = CanvasUtils::SwitchToRectTransform(from, to);
    // With both rectangles unscaled, this is the plain difference of their positions: 100 - 30 =
    // 70 and 50 - 20 = 30.
    EXPECT_NEAR(at.x, 70.0f, 1e-3f);
    EXPECT_NEAR(at.y, 30.0f, 1e-3f);
    // Doubling the target's scale makes each of its local units twice as long, so the same
    // distance counts half as many: 35 and 15.
    to->SetLocalScale({2.0f, 2.0f, 1.0f});
    const engine::Vector2 scaled = CanvasUtils::SwitchToRectTransform(from, to);
    EXPECT_NEAR(scaled.x, 35.0f, 1e-3f);
    EXPECT_NEAR(scaled.y, 15.0f, 1e-3f);
}

TEST_F(EngineUtilsTest, GuiPointsAndDeltasBecomeWorldPointsOfTheCamerasRays)
{
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    camera->SetAspect(2.0f);
    camera->transform()->SetPosition({3.0f, 4.0f, -10.0f});
    // The pixel size is read from the camera, so the checks hold for any screen size the test runs
    // with.
    const float w = static_cast<float>(camera->pixelWidth());
    const float h = static_cast<float>(camera->pixelHeight());
    // The middle of the screen lies on the camera's axis, so x and y come out as the camera's own.
    // The z is left unchecked.
    const Vector3 centre = CameraUtils::GUIPositionToWorldPosition(camera, {w / 2.0f, h / 2.0f});
    EXPECT_NEAR(centre.x, 3.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 4.0f, 1e-3f);
    // Half the screen's width is half the view's 20 units, wherever the camera stands.
    for (const Vector3 at : {Vector3(3.0f, 4.0f, -10.0f), Vector3(-50.0f, 8.0f, -10.0f)}) {
        camera->transform()->SetPosition(at);
        // Half the width of 20 is 10 and a quarter of the height of 10 is 2.5. The delta is a
        // difference of two points, so the camera's position cancels out.
        const Vector3 delta = CameraUtils::GUIDeltaToWorldDelta(camera, {w / 2.0f, h / 4.0f});
        EXPECT_NEAR(delta.x, 10.0f, 1e-3f);
        EXPECT_NEAR(delta.y, 2.5f, 1e-3f);
        EXPECT_NEAR(delta.z, 0.0f, 1e-3f);
    }
}

TEST_F(EngineUtilsTest, AWorldTargetIsPlacedInFrontOfTheUiCamera)
{
    // Without an overlay canvas: the target's screen point, put back into the UI camera's world.
    auto* mainCamera = engine::GameObject::Create("Main")->AddComponent<engine::Camera>();
    auto* uiCamera = engine::GameObject::Create("UI")->AddComponent<engine::Camera>();
    uiCamera->SetOrthographic(true);
    uiCamera->SetOrthographicSize(5.0f);
    uiCamera->transform()->SetPosition({3.0f, 4.0f, -10.0f});
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({0.0f, 0.0f, 10.0f});
    // The main camera was not moved, and the target is straight ahead of it, so its screen point
    // is the centre. Seen by the UI camera, the centre is (3, 4), placed 10 units ahead of z -10,
    // which is z 0.
    const Vector3 placed = CanvasUtils::ConvertToUICameraSpace(target->transform(), mainCamera, uiCamera);
    EXPECT_LT((placed - Vector3(3.0f, 4.0f, 0.0f)).magnitude(), 1e-3f);

    // At the depth of the UI camera's distance from z = 0.
    target->transform()->SetPosition({5.0f, 3.0f, 25.0f});
    // An orthographic camera keeps x and y at any depth, so the target's (5, 3) survives and only
    // its z of 25 is replaced by 0.
    const Vector3 flex = CanvasUtils::FlexPosition(target->transform(), uiCamera);
    EXPECT_LT((flex - Vector3(5.0f, 3.0f, 0.0f)).magnitude(), 1e-3f);
    EXPECT_FALSE(log().Contains("Object is behind the main camera"));
}

TEST_F(EngineUtilsTest, LayersAndSortingOrders)
{
    // A higher y sorts further back. The fraction is cut after the subtraction: 5000 - 2.7 is
    // 4997.3, giving 4997; cutting 2.7 first would give 4998.
    EXPECT_EQ(LayerUtils::GetSortingOrder({0.0f, 2.7f, 0.0f}, 0, 5000), 4997);
    // The base defaults to 5000 and the offset is added: 5002.7 and 3 give 5005.
    EXPECT_EQ(LayerUtils::GetSortingOrder({0.0f, -2.7f, 0.0f}, 3), 5005);

    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    LayerUtils::SetLayer(parent, 8, false);
    EXPECT_EQ(child->layer(), 0);
    LayerUtils::SetLayer(parent, 8, true);
    EXPECT_EQ(child->layer(), 8);
    // A mask holds one bit for each layer. Layer 8 is bit 256, while 255 covers layers 0 to 7 and
    // so misses it.
    EXPECT_TRUE(PhysicsUtils::IsInLayerMask(child, 256));
    EXPECT_FALSE(PhysicsUtils::IsInLayerMask(child, 255));
    LayerUtils::SetLayer(child, "Default");
    EXPECT_EQ(child->layer(), 0);
    // The child goes back to layer 8; otherwise it would already be on layer 0 and the check below
    // would prove nothing about it.
    LayerUtils::SetLayer(child, 8, false);

    // Only the object and its active descendants.
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->transform()->SetParent(parent->transform(), false);
    // Given layer 8 while still active, so that a hidden object the helper skips can be told from
    // one it changed to 0.
    LayerUtils::SetLayer(hidden, 8, false);
    hidden->SetActive(false);
    LayerUtils::SetLayerAllChildren(parent, "Default");
    EXPECT_EQ(parent->layer(), 0);
    EXPECT_EQ(child->layer(), 0);
    EXPECT_EQ(hidden->layer(), 8);
}

TEST_F(EngineUtilsTest, A2DCastMeetsOnlyTheLayersItsLayerCollidesWith)
{
    // Boxes are 1 wide and centred on x, so each reaches 0.5 to either side. Distances below are
    // measured between edges, not centres.
    auto makeBox = [](const char* name, float x, int32_t layer) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition({x, 0.0f, 0.0f});
        object->SetLayer(layer);
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->SetSize({1.0f, 1.0f});
        return box;
    };
    auto* caster = makeBox("Caster", 0.0f, 0);
    makeBox("Wall", 3.0f, 9);
    makeBox("Far", 30.0f, 9);
    // Nearer than the wall and on the same layer, yet not reported, because the cast leaves out
    // triggers.
    makeBox("Trigger", 2.0f, 9)->SetIsTrigger(true);
    const auto hits = PhysicsUtils::CheckCollisions(caster, {1.0f, 0.0f}, 5.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "Wall");
    // From the caster's edge at 0.5 to the wall's edge at 2.5 is 2. Far begins at 29.5, well
    // beyond the cast length of 5.
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-3f);

    // Switching off the pair of layers 0 and 9 hides the wall from the same cast. Pairs of layer 0
    // with itself still collide, which the next step relies on.
    engine::Physics2D::IgnoreLayerCollision(0, 9);
    EXPECT_TRUE(PhysicsUtils::CheckCollisions(caster, {1.0f, 0.0f}, 5.0f).empty());

    // At most ten hits.
    for (int i = 0; i < 12; ++i) {
        // Twelve boxes at x -3, -5 and so on down to -25. The cast of 40 could reach them all, so
        // only the cap explains a count of ten.
        makeBox("Row", -3.0f - 2.0f * static_cast<float>(i), 0);
    }
    EXPECT_EQ(PhysicsUtils::CheckCollisions(caster, {-1.0f, 0.0f}, 40.0f).size(), 10u);
}

TEST_F(EngineUtilsTest, ATextureSplitsIntoItsFourQuarters)
{
    // Odd sizes on purpose: integer halves make parts of 2 by 1, so column 4 and row 2 of the
    // source end up in no part.
    engine::Texture2D source(5, 3);
    for (int32_t y = 0; y < 3; ++y) {
        for (int32_t x = 0; x < 5; ++x) {
            // The colour encodes the coordinates, x in red and y in green, so no two pixels match
            // and a wrongly taken one is noticed.
            source.SetPixel(x, y, engine::Color(x / 4.0f, y / 2.0f, 0.0f, 1.0f));
        }
    }
    const auto parts = TextureUtils().SplitTexture(source);
    for (const auto& part : parts) {
        EXPECT_EQ(part->width(), 2);
        EXPECT_EQ(part->height(), 1);
    }
    // Bottom-left, bottom-right, top-left, top-right.
    EXPECT_EQ(parts[0]->GetPixel32(1, 0), source.GetPixel32(1, 0));
    // The right half starts at column 2 and the upper half at row 1, so pixel (1, 0) of the last
    // part is source pixel (3, 1).
    EXPECT_EQ(parts[1]->GetPixel32(0, 0), source.GetPixel32(2, 0));
    EXPECT_EQ(parts[2]->GetPixel32(0, 0), source.GetPixel32(0, 1));
    EXPECT_EQ(parts[3]->GetPixel32(1, 0), source.GetPixel32(3, 1));
}

} // namespace
} // namespace Zarvo
