/*
 * Renders small 3D scenes offscreen and checks the pixels and the SceneRenderer's own counts of
 * what it drew. The fixture's helpers make cameras, lights and primitives with plain settings; a
 * test then changes a property, draws again and compares. Where a probe belongs to a point in the
 * world, the camera's WorldToScreenPoint finds its pixel, and AtScreen reads it from the frame.
 * Ambient light, fog and sky go through static RenderSettings calls and belong to no object. The
 * last test puts the features together in one golden picture.
 */
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/curved_world.h"
#include "engine/graphics/lens_flare.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system_renderer.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shaders.h"
#include "engine/graphics/texture.h"
#include "engine/particles/particle_system.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/window.h"
#include "tests/support/golden.h"
#include "tests/support/offscreen.h"

#include <GL/glcorearb.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace engine {
namespace {

// The centre pixel is (80, 60), which many tests probe directly. With the 60 degree view used by
// default here, a unit at distance d spans about 104 / d pixels.
constexpr int kWidth = 160;
constexpr int kHeight = 120;
const Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

class SceneRendererTest : public lanesplit::testing::OffscreenTest {
protected:
    SceneRendererTest()
        : OffscreenTest(kWidth, kHeight)
    {
    }

    // Runs frames and returns the last one's pixels.
    FramePixels Draw(int frames = 1) { return OffscreenTest::Draw(frames, kBackground); }
    static Color32 AtScreen(const FramePixels& pixels, Vector3 screen)
    {
        // Cuts the fraction off, so 28.9 reads column 28, and ignores the depth in z. There is no
        // range check here: the point has to be on the screen.
        return At(pixels, static_cast<int>(screen.x), static_cast<int>(screen.y));
    }
    // Needs the renderer to exist already, as the lookup is not checked for null. The tests read
    // the counts after the Draw they ask about.
    const RenderStats& stats() const { return FindSubsystem<SceneRenderer>()->stats(); }

    // Makes an enabled camera that clears to a known solid colour, so that a pixel no object
    // covers has an exact expected value. Tests that need a sky, a depth order or a part of the
    // window change it afterwards.
    Camera* MakeCamera(Vector3 position, Vector3 euler = Vector3::zero, Color background = kBackground)
    {
        GameObject* object = GameObject::Create("Camera");
        // Lets a test fetch the camera through Camera::main() instead of keeping the pointer.
        object->SetTag("MainCamera");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        auto* camera = object->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(background);
        return camera;
    }
    static std::shared_ptr<Material> Unlit(Color color)
    {
        // Unlit surfaces show their colour whatever the lights, which is why many checks on them
        // can use a tolerance of 0. Fog still changes them, and the fog test relies on that.
        auto material = std::make_shared<Material>(std::string(Shaders::unlitColor));
        material->SetColor(color);
        return material;
    }
    static GameObject* Object(PrimitiveType type, Vector3 position, std::shared_ptr<Material> material,
        Vector3 scale = Vector3::one)
    {
        GameObject* object = Primitives::CreatePrimitive(type, {}, std::move(material));
        object->transform()->SetPosition(position);
        object->transform()->SetLocalScale(scale);
        return object;
    }
    // The angles aim the light: zero shines along +Z, 90 about X straight down and -90 straight
    // up. A point light has no direction, so its callers pass zero.
    static Light* MakeLight(LightType type, Vector3 position, Vector3 euler, Color color, float intensity)
    {
        GameObject* object = GameObject::Create("Light");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        auto* light = object->AddComponent<Light>();
        light->SetType(type);
        light->SetColor(color);
        light->SetIntensity(intensity);
        return light;
    }
};

// Compares red, green and blue but not alpha, so the alpha in an expected colour has no effect. A
// tolerance of 0 asks for an exact match, and the text names the failing check.
void ExpectNear(Color32 actual, Color32 expected, int tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(SceneRendererTest, CamerasClearAndDrawInDepthOrderIntoTheirViewports)
{
    // Enabled first but drawn second: depth decides.
    Camera* front = MakeCamera(Vector3::zero, Vector3::zero, Color::blue);
    front->SetDepth(1.0f);
    // The rectangle is in fractions of the window: the left half is columns 0 to 79. Column 80 is
    // the first that belongs to the back camera alone.
    front->SetRect(Rect(0.0f, 0.0f, 0.5f, 1.0f));
    Camera* back = MakeCamera(Vector3::zero, Vector3::zero, Color::red);
    back->SetDepth(0.0f);
    // The near face, 4.5 away, spans about 11.5 pixels to either side of a view's middle: columns
    // 29 to 51 for the left view and 69 to 91 for the full one. The probes at 10 and 150 therefore
    // see only the clear colours.
    Object(PrimitiveType::Cube, Vector3(0.0f, 0.0f, 5.0f), Unlit(Color::green));
    FramePixels pixels = Draw();
    ExpectNear(At(pixels, 10, 60), {0, 0, 255, 255}, 0, "left half: the front camera's clear");
    ExpectNear(At(pixels, 150, 60), {255, 0, 0, 255}, 0, "right half: the back camera's clear");
    // The cube is in the middle of each camera's own view.
    ExpectNear(At(pixels, 40, 60), {0, 255, 0, 255}, 0, "cube in the left viewport");
    ExpectNear(At(pixels, 80, 60), {0, 255, 0, 255}, 0, "cube in the full viewport");
    EXPECT_EQ(stats().cameras, 2);
    EXPECT_EQ(stats().glErrors, 0);
    EXPECT_EQ(At(pixels, 150, 60).a, 255) << "frames stay opaque";

    // A depth-only clear keeps the colour below; a disabled camera draws nothing.
    front->SetClearFlags(CameraClearFlags::Depth);
    // The front camera no longer paints its blue, so the red that the back camera left in the left
    // half has to stay visible.
    pixels = Draw();
    ExpectNear(At(pixels, 10, 60), {255, 0, 0, 255}, 0, "depth-only clear");
    back->SetEnabled(false);
    front->SetEnabled(false);
    // With no camera left to draw, only the black that the window itself was cleared to can
    // appear.
    pixels = Draw();
    ExpectNear(At(pixels, 80, 60), {0, 0, 0, 255}, 0, "the window's own clear stays");
}

// Switches its object's camera off in its first Update: after the window was cleared for the frame.
class CameraSwitch : public Behaviour {
public:
    // Goes on an object that has a Camera, as the lookup is not checked for null.
    void Update() override { GetComponent<Camera>()->SetEnabled(false); }
};

TEST_F(SceneRendererTest, AWindowClearLeftToACameraIsStillDoneWhenTheCameraGoesBeforeTheDraw)
{
    Camera* camera = MakeCamera(Vector3::zero, Vector3::zero, Color::red);
    // Calls the base Draw to clear the window to blue, since the fixture's own Draw clears to
    // black. Blue is told apart from the camera's red in both frames.
    FramePixels pixels = OffscreenTest::Draw(1, Color::blue);
    ExpectNear(At(pixels, 80, 60), {255, 0, 0, 255}, 0, "the camera covers the window's clear");
    camera->gameObject()->AddComponent<CameraSwitch>();
    pixels = OffscreenTest::Draw(1, Color::blue);
    // Red here would be the picture of the frame before: the window's clear was left to a camera
    // that then never drew.
    ExpectNear(At(pixels, 80, 60), {0, 0, 255, 255}, 0, "the window's clear, not the last frame");
    EXPECT_EQ(stats().cameras, 0);
}

TEST_F(SceneRendererTest, CullingMaskRendererEnabledAndActiveDecideWhatIsDrawn)
{
    Camera* camera = MakeCamera(Vector3::zero);
    GameObject* cube = Object(PrimitiveType::Cube, Vector3(0.0f, 0.0f, 5.0f), Unlit(Color::white));
    cube->SetLayer(8);
    auto* renderer = cube->GetComponent<MeshRenderer>();
    struct Case {
        const char* what;
        int32_t mask;
        bool enabled;
        bool active;
        bool drawn;
    };
    // The mask has one bit for each layer: -1 sets them all, 1 << 8 only layer 8, and ~(1 << 8)
    // all but that one. The last two rows keep the full mask, so only the renderer's switch or the
    // object's can hide the cube.
    const Case cases[] = {
        {"everything", -1, true, true, true},
        {"layer 8 left out", ~(1 << 8), true, true, false},
        {"only layer 8", 1 << 8, true, true, true},
        {"renderer disabled", -1, false, true, false},
        {"object inactive", -1, true, false, false},
    };
    for (const Case& c : cases) {
        // Sets the mask and both switches on every pass, so a row does not depend on the one
        // before it.
        camera->SetCullingMask(c.mask);
        renderer->SetEnabled(c.enabled);
        cube->SetActive(c.active);
        const FramePixels pixels = Draw();
        EXPECT_EQ(At(pixels, 80, 60).r, c.drawn ? 255 : 0) << c.what;
    }
}

TEST_F(SceneRendererTest, ObjectsOutsideTheViewAreCulled)
{
    MakeCamera(Vector3::zero);
    Object(PrimitiveType::Cube, Vector3(0.0f, 0.0f, 5.0f), Unlit(Color::white));
    // Behind the camera; the third cube is straight ahead but past the far plane. Both have to be
    // dropped before drawing, not merely end up invisible, as the counts below show.
    Object(PrimitiveType::Cube, Vector3(0.0f, 0.0f, -5.0f), Unlit(Color::white));
    Object(PrimitiveType::Cube, Vector3(0.0f, 0.0f, 2000.0f), Unlit(Color::white));
    Draw();
    EXPECT_EQ(stats().renderersDrawn, 1);
    EXPECT_EQ(stats().renderersCulled, 2);
}

TEST_F(SceneRendererTest, DirectionalLightAndAmbientLightALitFace)
{
    MakeCamera(Vector3::zero);
    Object(PrimitiveType::Quad, Vector3(0.0f, 0.0f, 3.0f), Primitives::LitMaterial(Color::white),
        Vector3(4, 4, 1));
    RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1.0f));
    // Shining along +Z onto the quad, which faces -Z; then at 60 degrees off its normal.
    Light* sun = MakeLight(LightType::Directional, Vector3::zero, Vector3::zero, Color::white, 0.5f);
    struct Case {
        const char* what;
        Vector3 euler;
        Color color;
        bool enabled;
        Color32 expected;
    };
    // Each channel is ambient plus intensity x colour x the cosine of the angle. Head on that is
    // 0.2 + 0.5 = 0.7, or 178; at 60 degrees 0.2 + 0.25 = 0.45, or 115. Red light leaves green and
    // blue with the ambient share, 0.2 or 51, and so does a disabled light in all three.
    const Case cases[] = {
        {"head on", Vector3::zero, Color::white, true, {178, 178, 178, 255}},
        {"60 degrees off", Vector3(0.0f, 60.0f, 0.0f), Color::white, true, {115, 115, 115, 255}},
        {"red light", Vector3::zero, Color::red, true, {178, 51, 51, 255}},
        {"disabled", Vector3::zero, Color::white, false, {51, 51, 51, 255}},
    };
    for (const Case& c : cases) {
        sun->transform()->SetEulerAngles(c.euler);
        sun->SetColor(c.color);
        sun->SetEnabled(c.enabled);
        ExpectNear(At(Draw(), 80, 60), c.expected, 3, c.what);
    }
}

// Surfaces are drawn by programs built for the lights that reach them and the features their
// material uses: whatever the count, every light adds its share, per pixel or per vertex.
TEST_F(SceneRendererTest, EveryLightThatReachesASurfaceAddsItsShareWhateverTheirCountAndTheMaterial)
{
    MakeCamera(Vector3::zero);
    // Without ambient light the expected values are sums of the lights, the emission and the
    // highlight alone.
    RenderSettings::SetAmbientLight(Color::black);
    auto lit = Primitives::LitMaterial(Color::white);
    auto vertexLit = std::make_shared<Material>(std::string(Shaders::vertexLit));
    auto* quad = Object(PrimitiveType::Quad, Vector3(0.0f, 0.0f, 3.0f), lit, Vector3(4, 4, 1))
                     ->GetComponent<MeshRenderer>();
    // Head on, each 0.15 of white: 38 a light.
    Light* suns[5] = {};
    // The loop variable is a reference to the array's slot, so assigning to it fills suns.
    for (Light*& sun : suns) {
        sun = MakeLight(LightType::Directional, Vector3::zero, Vector3::zero, Color::white, 0.15f);
    }
    struct Case {
        int lights;
        bool vertexLit;
        float emission; // grey
        float glossiness;
        int expected;
    };
    // A light gives 0.15 x 255 = 38.25, so three give 115 and five 191. Emission of 0.25 adds 64,
    // which with two lights makes 141. The glossy row is 0.15 + 0.15 x 0.3 x 0.5 = 0.1725, or 44.
    const Case cases[] = {
        {0, false, 0.0f, 0.0f, 0},
        {1, false, 0.0f, 0.0f, 38},
        {2, false, 0.0f, 0.0f, 77},
        {3, false, 0.0f, 0.0f, 115},
        {4, false, 0.0f, 0.0f, 153}, // the fourth per vertex
        {5, false, 0.0f, 0.0f, 191},
        {0, false, 0.25f, 0.0f, 64},
        {1, false, 0.0f, 0.5f, 44}, // a highlight head on: the light times 0.3 x glossiness
        {0, true, 0.0f, 0.0f, 0},
        {1, true, 0.0f, 0.0f, 38},
        {3, true, 0.0f, 0.0f, 115},
        {4, true, 0.0f, 0.0f, 153}, // past the slots a lit surface lights per pixel
        {5, true, 0.0f, 0.0f, 191},
        {2, true, 0.25f, 0.0f, 141},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 5; ++i) {
            // Switches on the first so many lights and the rest off; they are all alike, so only
            // the count matters.
            suns[i]->SetEnabled(i < c.lights);
        }
        const std::shared_ptr<Material>& material = c.vertexLit ? vertexLit : lit;
        // Both materials are kept from row to row, so the values are written each time, zeros
        // included, or an earlier row's emission or gloss would stay.
        material->SetColor("_EmissionColor", Color(c.emission, c.emission, c.emission, 1.0f));
        lit->SetFloat("_Glossiness", c.glossiness);
        quad->SetSharedMaterial(material);
        // Lights, emission and surface are all grey, so one channel is enough.
        const int value = At(Draw(), 80, 60).g;
        EXPECT_NEAR(value, c.expected, 2) << c.lights << " lights" << (c.vertexLit ? ", vertex-lit" : "")
                                          << ", emission " << c.emission << ", glossiness " << c.glossiness;
    }
    EXPECT_EQ(stats().glErrors, 0);
}

TEST_F(SceneRendererTest, PointAndSpotLightsReachOnlyTheirRangeAndCone)
{
    // Looks straight down from 10 units up, where the view reaches about 7.7 units to either side.
    // The points at x = -5 and 5 are therefore both on the screen.
    MakeCamera(Vector3(0.0f, 10.0f, 0.0f), Vector3(90.0f, 0.0f, 0.0f));
    Object(PrimitiveType::Plane, Vector3::zero, Primitives::LitMaterial(Color::white), Vector3(4, 1, 4));
    RenderSettings::SetAmbientLight(Color::black);
    Camera* camera = Camera::main();
    const Vector3 lit = camera->WorldToScreenPoint(Vector3(-5.0f, 0.0f, 0.0f));
    const Vector3 dark = camera->WorldToScreenPoint(Vector3(5.0f, 0.0f, 0.0f));

    Light* bulb = MakeLight(LightType::Point, Vector3(-5.0f, 1.0f, 0.0f), Vector3::zero, Color::white, 3.0f);
    // The dark point is 10 units across and 1 below the bulb, about 10.05 away and well beyond a
    // range of 4.
    bulb->SetRange(4.0f);
    FramePixels pixels = Draw();
    EXPECT_GT(AtScreen(pixels, lit).r, 150) << "under the bulb";
    EXPECT_EQ(AtScreen(pixels, dark).r, 0) << "beyond its range";

    bulb->SetEnabled(false);
    // The plane is 4 units below. Even 40 degrees off the axis is only about 3.4 units out, while
    // the probe is 5 out. Its distance from the light, about 6.4, is within the range of 20, so
    // the cone alone keeps it dark.
    Light* spot = MakeLight(
        LightType::Spot, Vector3(0.0f, 4.0f, 0.0f), Vector3(90.0f, 0.0f, 0.0f), Color::white, 3.0f);
    spot->SetRange(20.0f);
    spot->SetSpotAngle(40.0f);
    pixels = Draw();
    EXPECT_GT(At(pixels, 80, 60).r, 100) << "inside the cone";
    EXPECT_EQ(AtScreen(pixels, lit).r, 0) << "outside the cone";
    EXPECT_EQ(stats().glErrors, 0);
}

TEST_F(SceneRendererTest, ASpotLightAimedAwayTakesNoPixelLightFromTheLightsThatReachTheSurface)
{
    MakeCamera(Vector3(0.0f, 10.0f, 0.0f), Vector3(90.0f, 0.0f, 0.0f));
    Object(PrimitiveType::Plane, Vector3::zero, Primitives::LitMaterial(Color::white), Vector3(4, 1, 4));
    RenderSettings::SetAmbientLight(Color::black);
    Camera* camera = Camera::main();
    // Three bulbs low over the plane, whose pools fall between the plane's vertices: lit per
    // vertex, a bulb would light the pool's middle less.
    const Vector3 pools[3] = {{-5.5f, 0.0f, 0.5f}, {5.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 5.5f}};
    for (const Vector3& pool : pools) {
        MakeLight(LightType::Point, pool + Vector3(0.0f, 0.8f, 0.0f), Vector3::zero, Color::white, 1.0f)
            ->SetRange(3.0f);
    }
    // Taken before the spot light exists; this frame is the reference for both comparisons below.
    const FramePixels without = Draw();
    // Above the plane, pointing up: it reaches none of it.
    Light* spot = MakeLight(
        LightType::Spot, Vector3(0.0f, 2.0f, 0.0f), Vector3(-90.0f, 0.0f, 0.0f), Color::white, 3.0f);
    // The long range covers the whole of the pools. Judged by range alone the spot would count as
    // a fourth light on the plane, and one of the three bulbs could lose its place among the
    // lights done per pixel.
    spot->SetRange(30.0f);
    spot->SetSpotAngle(60.0f);
    const FramePixels with = Draw();
    for (const Vector3& pool : pools) {
        const Vector3 at = camera->WorldToScreenPoint(pool);
        ExpectNear(AtScreen(with, at), AtScreen(without, at), 1, "a pool as bright with the spot there");
        // Makes sure that the pools are lit at all, as two black pixels would also match each
        // other.
        EXPECT_GT(AtScreen(with, at).r, 60);
    }

    // Aimed at the plane's edge from beside it, the cone reaches a part of it: that part is lit.
    spot->transform()->SetPosition(Vector3(-9.0f, 1.0f, 0.0f));
    // Faces +X and tilts 30 degrees down. From 1 unit up the axis meets the plane 1 / tan(30),
    // about 1.73, further on, at x = -7.27, close to the probe at -7.5.
    spot->transform()->SetEulerAngles(Vector3(30.0f, 90.0f, 0.0f));
    spot->SetSpotAngle(30.0f);
    const FramePixels edge = Draw();
    const Vector3 reached = camera->WorldToScreenPoint(Vector3(-7.5f, 0.0f, 0.0f));
    // Compared with the frame that had no spot, so the light of the bulbs cannot pass for the
    // cone's.
    EXPECT_GT(AtScreen(edge, reached).r, AtScreen(without, reached).r + 20) << "the cone's spot on the edge";
}

TEST_F(SceneRendererTest, FogBlendsTowardsItsColourByDistance)
{
    MakeCamera(Vector3::zero);
    Object(PrimitiveType::Quad, Vector3(0.0f, 0.0f, 50.0f), Unlit(Color::white), Vector3(100, 100, 1));
    // Black fog over a white surface makes the pixel a direct measure: 255 times the part still
    // visible.
    RenderSettings::SetFogColor(Color::black);
    RenderSettings::SetFogStartDistance(0.0f);
    RenderSettings::SetFogEndDistance(100.0f);
    RenderSettings::SetFogDensity(0.02f);
    struct Case {
        bool fog;
        FogMode mode;
        float visible; // 1 - fog at 50 units
    };
    // The quad is 50 units away. Linear fog from 0 to 100 leaves (100 - 50) / 100 = 0.5. For the
    // other two, density x distance is 0.02 x 50 = 1, and 1 squared is still 1, so both leave
    // exp(-1), about 0.37 or 94.
    const Case cases[] = {
        {false, FogMode::Linear, 1.0f},
        {true, FogMode::Linear, 0.5f},
        {true, FogMode::Exponential, std::exp(-1.0f)},
        {true, FogMode::ExponentialSquared, std::exp(-1.0f)},
    };
    for (const Case& c : cases) {
        RenderSettings::SetFog(c.fog);
        RenderSettings::SetFogMode(c.mode);
        EXPECT_NEAR(At(Draw(), 80, 60).g, 255.0f * c.visible, 2.0f) << static_cast<int>(c.mode);
    }
}

TEST_F(SceneRendererTest, TextureOffsetAndScaleMoveTheTexture)
{
    MakeCamera(Vector3::zero);
    auto texture = std::make_shared<Texture2D>(2, 1);
    // Point sampling keeps a hard edge between the two texels, so the probes can ask for pure red
    // and green.
    texture->SetFilterMode(FilterMode::Point);
    texture->pixelData()[0] = Color32(255, 0, 0, 255);
    texture->pixelData()[1] = Color32(0, 255, 0, 255);
    auto material = std::make_shared<Material>(std::string(Shaders::unlitTexture));
    material->SetMainTexture(texture);
    // Fills the view: 2 tan(30 deg) * 3 high at distance 3.
    Object(PrimitiveType::Quad, Vector3(0.0f, 0.0f, 3.0f), material, Vector3(4.62f, 3.47f, 1.0f));
    FramePixels pixels = Draw();
    ExpectNear(At(pixels, 40, 60), {255, 0, 0, 255}, 0, "left half red");
    ExpectNear(At(pixels, 120, 60), {0, 255, 0, 255}, 0, "right half green");
    // Column 40 reads 0.25 + 0.5 = 0.75, which is in the green texel.
    material->SetMainTextureOffset(Vector2(0.5f, 0.0f));
    pixels = Draw();
    ExpectNear(At(pixels, 40, 60), {0, 255, 0, 255}, 0, "offset by half");
    // Taken back to zero so that the next result comes from the scale alone.
    material->SetMainTextureOffset(Vector2::zero);
    // Column 60 reads 0.375 x 2 = 0.75, green. Column 100 reads 0.625 x 2 = 1.25, which wraps
    // round to 0.25, red.
    material->SetMainTextureScale(Vector2(2.0f, 1.0f));
    pixels = Draw();
    ExpectNear(At(pixels, 60, 60), {0, 255, 0, 255}, 0, "second quarter after scaling by two");
    ExpectNear(At(pixels, 100, 60), {255, 0, 0, 255}, 0, "third quarter repeats");
}

TEST_F(SceneRendererTest, TheBendMovesFarVerticesAsSetAndNearOnesBarely)
{
    Camera* camera = MakeCamera(Vector3(0.0f, 1.0f, 0.0f));
    // The narrow view leaves the box aside out: at 100 units it reaches about 100 x tan(10) x 4/3
    // = 23.5 to either side, and that box is at x = -30.
    camera->SetFieldOfView(20.0f);
    Object(PrimitiveType::Cube, Vector3(0.0f, 1.0f, 80.0f), Unlit(Color::red), Vector3(1.5f, 1.5f, 1.5f));
    Object(PrimitiveType::Cube, Vector3(0.0f, 0.2f, 6.0f), Unlit(Color::green), Vector3(0.2f, 0.2f, 0.2f));
    // Out of view until the bend brings it in.
    GameObject* aside = Object(
        PrimitiveType::Cube, Vector3(-30.0f, 1.0f, 100.0f), Unlit(Color::blue), Vector3(2.0f, 2.0f, 2.0f));
    GameObject* pivot = GameObject::Create("Pivot");
    // Its bend sizes are not set yet, and the first frame has to come out flat.
    auto* bend = GameObject::Create("Bend")->AddComponent<CurvedWorldController>();
    bend->SetPivot(pivot->transform());

    const Vector3 far(0.0f, 1.0f, 80.0f);
    const Vector3 flatFar = camera->WorldToScreenPoint(far);
    FramePixels pixels = Draw();
    ExpectNear(AtScreen(pixels, flatFar), {255, 0, 0, 255}, 0, "flat: the far box straight ahead");
    EXPECT_EQ(stats().renderersDrawn, 2) << "the box aside is culled";

    bend->SetHorizontalBendSize(1.0f);
    bend->SetVerticalBendSize(0.3f);
    // The camera's projection knows nothing of the bend, so the test bends a point itself before
    // asking for its pixel. At 80 units ahead a size of 1 moves it 6.4 sideways, and 0.3 lifts it
    // by 0.3 x 6.4 = 1.92, to a height of 2.92.
    const Vector3 bent = bend->Bend(far);
    EXPECT_NEAR(bent.x, 6.4f, 1e-4f);
    EXPECT_NEAR(bent.y, 1.0f + 0.3f * 6.4f, 1e-4f);
    pixels = Draw();
    ExpectNear(AtScreen(pixels, camera->WorldToScreenPoint(bent)), {255, 0, 0, 255}, 0, "bent far box");
    ExpectNear(AtScreen(pixels, flatFar), {0, 0, 0, 255}, 0, "nothing left where it stood");
    // Probed at its flat position: at 6 units the shift is too small to take the box off that
    // pixel.
    ExpectNear(AtScreen(pixels, camera->WorldToScreenPoint(Vector3(0.0f, 0.2f, 6.0f))), {0, 255, 0, 255}, 0,
        "the near box stays");
    const Vector3 asideBent = bend->Bend(aside->transform()->position());
    ExpectNear(AtScreen(pixels, camera->WorldToScreenPoint(asideBent)), {0, 0, 255, 255}, 0,
        "the bent bounds keep the box aside from being culled");
    // The box aside now counts as drawn. Culling by its flat bounds would still leave it out,
    // although its bent picture is in view.
    EXPECT_EQ(stats().renderersDrawn, 3);

    // The pivot moves the bend along with it.
    pivot->transform()->SetPosition(Vector3(0.0f, 0.0f, 80.0f));
    pixels = Draw();
    ExpectNear(AtScreen(pixels, flatFar), {255, 0, 0, 255}, 0, "no bend at the pivot");
    bend->SetEnabled(false);
    // The active controller is reached through a static call, so switching it off has to leave
    // none behind for other users.
    EXPECT_EQ(CurvedWorldController::active(), nullptr);
}

TEST_F(SceneRendererTest, ParticlesAreDrawnAsBillboards)
{
    MakeCamera(Vector3(0.0f, 0.0f, -5.0f));
    GameObject* object = GameObject::Create("Sparks");
    auto* system = object->AddComponent<ParticleSystem>();
    // No speed here and no radius below keep all the particles on one spot, at the centre of the
    // view.
    system->main().startSpeed = 0.0f;
    system->main().startSize = 1.5f;
    system->main().startLifetime = 10.0f;
    system->main().startColor = Color::white;
    system->main().simulationSpace = ParticleSystemSimulationSpace::World;
    // With no steady rate, the burst of five at time zero is the only source, which fixes the
    // count checked below.
    system->emission().rateOverTime = 0.0f;
    system->shape().shapeType = ParticleSystemShapeType::Sphere;
    system->shape().radius = 0.0f;
    system->emission().bursts.push_back({0.0f, 5, 1, 0.01f});
    auto material = std::make_shared<Material>(std::string(Shaders::particlesAdditive));
    object->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(material);
    // More than one frame, so that the simulation has run and the burst is out before the pixels
    // are read.
    const FramePixels pixels = Draw(3);
    EXPECT_EQ(stats().particles, 5);
    EXPECT_GT(At(pixels, 80, 60).r, 200) << "the spots add up at the centre";
    // A billboard 1.5 wide at distance 5 reaches only about 16 pixels from the centre, so the
    // corner stays black.
    EXPECT_EQ(At(pixels, 5, 5).r, 0);
}

TEST_F(SceneRendererTest, ALensFlareGlowsWhereItsPositionIsSeenAndNotBehind)
{
    MakeCamera(Vector3::zero);
    GameObject* flare = GameObject::Create("Flare");
    // Much further than the cube that is culled at 2000 units: a flare has to show at distances
    // where ordinary objects are dropped.
    flare->transform()->SetPosition(Vector3(0.0f, 0.0f, 20000.0f));
    flare->AddComponent<LensFlare>();
    FramePixels pixels = Draw();
    EXPECT_EQ(stats().flares, 1);
    EXPECT_GT(At(pixels, 80, 60).r, 200) << "beyond the far plane, still drawn";
    // Behind the camera the flare must neither be counted nor leave a glow on the screen.
    flare->transform()->SetPosition(Vector3(0.0f, 0.0f, -100.0f));
    pixels = Draw();
    EXPECT_EQ(stats().flares, 0);
    EXPECT_EQ(At(pixels, 80, 60).r, 0);
}

TEST_F(SceneRendererTest, TheSkyGradientRunsFromBottomToTop)
{
    Camera* camera = MakeCamera(Vector3::zero);
    camera->SetClearFlags(CameraClearFlags::Skybox);
    // With a view of 90 degrees the top and bottom rows look 45 degrees up and down from the
    // horizon. The gradient has to be within 8 of its end colours by then.
    camera->SetFieldOfView(90.0f);
    auto sky = std::make_shared<Material>(std::string(Shaders::skyGradient));
    sky->SetColor("_TopColor", Color::blue);
    sky->SetColor("_HorizonColor", Color::white);
    sky->SetColor("_BottomColor", Color::red);
    sky->SetFloat("_Exponent", 0.01f);
    RenderSettings::SetSkybox(sky);
    const FramePixels pixels = Draw();
    ExpectNear(At(pixels, 80, kHeight - 1), {0, 0, 255, 255}, 8, "top");
    ExpectNear(At(pixels, 80, 0), {255, 0, 0, 255}, 8, "bottom");
    // Blue and red have no green in them, so the green channel shows how much of the white horizon
    // is mixed in.
    EXPECT_GT(At(pixels, 80, kHeight / 2).g, 120) << "towards white at the horizon";
}

TEST_F(SceneRendererTest, UnderTheSkyEveryPixelIsDrawnWithoutAColourClear)
{
    // The sky gradient stands in for the camera's colour clear: what the back buffer held before
    // (magenta) must not show anywhere.
    Camera* camera = MakeCamera(Vector3::zero);
    camera->SetClearFlags(CameraClearFlags::Skybox);
    auto sky = std::make_shared<Material>(std::string(Shaders::skyGradient));
    // Blue and white mix to colours whose red equals their green, so the sky itself can never give
    // the magenta that is searched for below.
    sky->SetColor("_TopColor", Color::blue);
    sky->SetColor("_HorizonColor", Color::white);
    sky->SetColor("_BottomColor", Color::blue);
    RenderSettings::SetSkybox(sky);
    // The alpha of 0.2 must not matter for this opaque shader: the cube is expected in full green.
    Object(PrimitiveType::Cube, Vector3(-1.5f, 0.0f, 5.0f), Unlit(Color(0.0f, 1.0f, 0.0f, 0.2f)));
    auto glass = std::make_shared<Material>(std::string(Shaders::unlitTransparent));
    glass->SetColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
    Object(PrimitiveType::Cube, Vector3(1.5f, 0.0f, 5.0f), glass);
    for (int frame = 0; frame < 2; ++frame) {
        // Paints the back buffer magenta again before each frame. Every pixel that the renderer
        // leaves untouched then keeps exactly this colour.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const FramePixels pixels = Draw();
        int stale = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color32 c = At(pixels, x, y);
                // Looks for the exact colour, and over the whole frame, as a gap could be
                // anywhere, such as along an edge or a corner.
                stale += c.r == 255 && c.g == 0 && c.b == 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(stale, 0) << "frame " << frame;
        // The point is on the cube's near face, half a unit in front of its centre at z = 5.
        const Color32 cube = AtScreen(pixels, camera->WorldToScreenPoint(Vector3(-1.5f, 0.0f, 4.5f)));
        const Color32 behindGlass = AtScreen(pixels, camera->WorldToScreenPoint(Vector3(1.5f, 0.0f, 4.5f)));
        ExpectNear(cube, {0, 255, 0, 255}, 8, "the opaque cube");
        // Half of the red glass with half of the sky behind it: about 128 of red at least, and the
        // sky's blue at half strength.
        EXPECT_GT(behindGlass.r, 100) << "the glass over the sky";
        EXPECT_GT(behindGlass.b, 60) << "the sky through the glass";
    }
}

TEST_F(SceneRendererTest, ACameraDrawnLaterPutsItsSkyInItsOwnViewportBehindItsOwnObjects)
{
    // The back camera fills the window and the front one its left half; both have the sky.
    auto sky = std::make_shared<Material>(std::string(Shaders::skyGradient));
    // One blue for the whole gradient, so any sky pixel can be checked nearly exactly, wherever it
    // is.
    sky->SetColor("_TopColor", Color::blue);
    sky->SetColor("_HorizonColor", Color::blue);
    sky->SetColor("_BottomColor", Color::blue);
    RenderSettings::SetSkybox(sky);
    Camera* front = MakeCamera(Vector3::zero);
    front->SetClearFlags(CameraClearFlags::Skybox);
    // Drawn second although it is made first. Its sky must neither spill out of the left half nor
    // cover the cube, which both cameras see.
    front->SetDepth(1.0f);
    front->SetRect(Rect(0.0f, 0.0f, 0.5f, 1.0f));
    Camera* back = MakeCamera(Vector3::zero);
    back->SetClearFlags(CameraClearFlags::Skybox);
    back->SetDepth(0.0f);
    Object(PrimitiveType::Cube, Vector3(0.0f, 0.0f, 5.0f), Unlit(Color::green));
    for (int frame = 0; frame < 2; ++frame) {
        // Magenta again, so a part of either viewport that gets no sky shows up at the probes.
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const FramePixels pixels = Draw();
        const std::string at = " (frame " + std::to_string(frame) + ")";
        ExpectNear(At(pixels, 10, 10), {0, 0, 255, 255}, 2, "the front camera's sky" + at);
        ExpectNear(At(pixels, 150, 10), {0, 0, 255, 255}, 2, "the back camera's sky" + at);
        ExpectNear(At(pixels, 40, 60), {0, 255, 0, 255}, 0, "the cube over the front camera's sky" + at);
        // The right part of the back camera's cube, just beside the front camera's viewport.
        ExpectNear(At(pixels, 84, 60), {0, 255, 0, 255}, 0, "the cube over the back camera's sky" + at);
        EXPECT_EQ(stats().cameras, 2);
        EXPECT_EQ(stats().glErrors, 0);
    }
}

TEST_F(SceneRendererTest, ChangedMeshesAreUploadedAgain)
{
    MakeCamera(Vector3::zero);
    auto mesh = std::make_shared<Mesh>("Dynamic");
    // At distance 4 a unit is about 26 pixels, so this square covers columns 54 to 80. The second
    // set of vertices moves it to 80 to 106, which swaps the results at columns 60 and 100.
    mesh->SetVertices({{-1.0f, -1.0f, 4.0f}, {-1.0f, 1.0f, 4.0f}, {0.0f, 1.0f, 4.0f}, {0.0f, -1.0f, 4.0f}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    GameObject* object = GameObject::Create("Dynamic");
    object->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(Unlit(Color::white));
    FramePixels pixels = Draw();
    EXPECT_EQ(At(pixels, 60, 60).r, 255);
    EXPECT_EQ(At(pixels, 100, 60).r, 0);
    // The same mesh object is changed in place, so the renderer has to notice the new contents and
    // not just a new pointer. The triangles stay valid because there are again four vertices in
    // the same order.
    mesh->SetVertices({{0.0f, -1.0f, 4.0f}, {0.0f, 1.0f, 4.0f}, {1.0f, 1.0f, 4.0f}, {1.0f, -1.0f, 4.0f}});
    mesh->SetColors({Color::green, Color::green, Color::green, Color::green});
    pixels = Draw();
    EXPECT_EQ(At(pixels, 60, 60).g, 0);
    ExpectNear(At(pixels, 100, 60), {0, 255, 0, 255}, 0, "moved and recoloured");
    // An empty list removes the vertex colours. The square has to return to the material's white
    // and not go on using the green sent before.
    mesh->SetColors({});
    ExpectNear(At(Draw(), 100, 60), {255, 255, 255, 255}, 0, "the colours taken away");
}

TEST_F(SceneRendererTest, TheFrameLeavesTheGlStateAsAFreshContextHasIt)
{
    MakeCamera(Vector3::zero);
    // A lit, solid object, so that the frame has real drawing work behind it before the state is
    // read.
    Object(PrimitiveType::Sphere, Vector3(0.0f, 0.0f, 4.0f), Primitives::LitMaterial(Color::white));
    Draw();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // Starts at -1, so a query that writes nothing cannot pass for the expected 0.
    GLint program = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(program, 0);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Entries 2 and 3 of the viewport are its width and height.
    EXPECT_EQ(viewport[2], kWidth);
    EXPECT_EQ(viewport[3], kHeight);
    // Asked last, so it also catches an error raised by the queries above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// One frame of a small scene with every kind of surface, compared with its golden picture.
TEST_F(SceneRendererTest, GoldenFrameOfALitFoggyBentScene)
{
    // A window of its own: the renderer starts over in the new context.
    Open(320, 240);
    Camera* camera = MakeCamera(Vector3(0.0f, 2.0f, -6.0f), Vector3(8.0f, 0.0f, 0.0f));
    camera->SetClearFlags(CameraClearFlags::Skybox);
    auto sky = std::make_shared<Material>(std::string(Shaders::skyGradient));
    // The bottom colour and the exponent are not set here, so the picture also depends on their
    // defaults.
    sky->SetColor("_TopColor", Color(0.1f, 0.2f, 0.5f, 1.0f));
    sky->SetColor("_HorizonColor", Color(0.9f, 0.6f, 0.4f, 1.0f));
    RenderSettings::SetSkybox(sky);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    // The same colour as the sky's horizon, so distant surfaces fade into it without an edge.
    RenderSettings::SetFogColor(Color(0.9f, 0.6f, 0.4f, 1.0f));
    RenderSettings::SetFogStartDistance(10.0f);
    // Fog runs over 80 units. The glowing cube, about 46 away from the camera, is (46 - 10) / 80 =
    // 0.45 fogged.
    RenderSettings::SetFogEndDistance(90.0f);
    RenderSettings::SetAmbientLight(Color(0.25f, 0.25f, 0.3f, 1.0f));
    MakeLight(LightType::Directional, Vector3::zero, Vector3(30.0f, 200.0f, 0.0f),
        Color(1.0f, 0.9f, 0.7f, 1.0f), 0.8f);
    // The short range lights only what is near the lamp, such as the sphere and the road below,
    // and leaves the far objects to the other lights.
    Light* lamp = MakeLight(
        LightType::Point, Vector3(-2.0f, 1.5f, 3.0f), Vector3::zero, Color(1.0f, 0.6f, 0.2f, 1.0f), 3.0f);
    lamp->SetRange(6.0f);
    Light* beam = MakeLight(
        LightType::Spot, Vector3(1.5f, 1.0f, -1.0f), Vector3(15.0f, 0.0f, 0.0f), Color::white, 4.0f);
    beam->SetRange(25.0f);
    beam->SetSpotAngle(50.0f);

    RoadStripOptions road;
    road.length = 120.0f;
    GameObject* strip = GameObject::Create("Road");
    strip->transform()->SetPosition(Vector3(0.0f, 0.0f, -5.0f));
    strip->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::RoadStrip(road));
    // Two materials for one mesh, dark grey and then white. Their order decides which part of the
    // road gets which colour.
    strip->AddComponent<MeshRenderer>()->SetSharedMaterials(
        {Primitives::LitMaterial(Color(0.25f, 0.25f, 0.27f, 1.0f)), Primitives::LitMaterial(Color::white)});
    auto shiny = Primitives::LitMaterial(Color(0.8f, 0.1f, 0.1f, 1.0f));
    shiny->SetFloat("_Glossiness", 0.7f);
    Object(PrimitiveType::Cube, Vector3(-1.75f, 0.6f, 8.0f), shiny, Vector3(1.8f, 1.2f, 4.0f));
    Object(PrimitiveType::Sphere, Vector3(1.75f, 0.8f, 4.0f),
        Primitives::LitMaterial(Color(0.2f, 0.5f, 0.9f, 1.0f)));
    Object(PrimitiveType::Cylinder, Vector3(4.0f, 1.0f, 12.0f), Primitives::LitMaterial(Color::gray),
        Vector3(0.3f, 1.0f, 0.3f));
    Object(PrimitiveType::Capsule, Vector3(-4.0f, 1.0f, 20.0f), Primitives::LitMaterial(Color::yellow));
    // The black surface reflects nothing, so what shows of this cube is its emission, under the
    // fog.
    auto glow = Primitives::LitMaterial(Color::black);
    glow->SetColor("_EmissionColor", Color(0.2f, 1.0f, 0.4f, 1.0f));
    Object(PrimitiveType::Cube, Vector3(1.75f, 0.5f, 40.0f), glow, Vector3(1.5f, 1.0f, 3.0f));

    GameObject* smoke = GameObject::Create("Smoke");
    smoke->transform()->SetPosition(Vector3(0.0f, 0.3f, 2.0f));
    auto* puffs = smoke->AddComponent<ParticleSystem>();
    // Speed and size are given as two values and not one, so the puffs differ from one another.
    puffs->main().startSpeed = {0.5f, 1.0f};
    puffs->main().startSize = {0.3f, 0.6f};
    puffs->main().startColor = Color(0.8f, 0.8f, 0.85f, 0.5f);
    puffs->emission().rateOverTime = 30.0f;
    smoke->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(
        std::make_shared<Material>(std::string(Shaders::particlesAlphaBlended)));
    GameObject* sun = GameObject::Create("Sun");
    // Far past the distance where objects are culled, yet in front of the camera, so the flare is
    // expected to count.
    sun->transform()->SetPosition(Vector3(3000.0f, 1500.0f, 20000.0f));
    sun->AddComponent<LensFlare>()->SetBrightness(0.6f);
    auto* bend = GameObject::Create("Bend")->AddComponent<CurvedWorldController>();
    bend->SetHorizontalBendSize(0.8f);
    bend->SetVerticalBendSize(-0.2f);

    // Ten frames give the smoke time to build up. The picture therefore belongs to this number of
    // frames, and another number would show other puffs.
    const FramePixels pixels = Draw(10);
    EXPECT_EQ(stats().glErrors, 0);
    // Checked before the picture, so missing smoke or a missing flare is reported by name and not
    // only as a difference between images.
    EXPECT_GT(stats().particles, 0);
    EXPECT_EQ(stats().flares, 1);
    EXPECT_TRUE(lanesplit::testing::MatchesGolden(pixels, "renderer_lit_foggy_bent_scene"));
}

} // namespace
} // namespace engine
