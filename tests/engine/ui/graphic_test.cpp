/*
 * Compares the meshes that Image and RawImage build with expected vertices. The fixture makes one
 * 100 x 100 image; a test changes its settings, calls Build to force the canvas update and reads
 * back the corners. Setters merely mark the graphic as changed, so vertices read before that
 * update would still belong to the previous mesh. The last tests cover mesh modifiers, which
 * rewrite the built mesh, and the UV rectangle of a raw image.
 */
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "tests/support/ui_scene.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {
namespace {

// One vertex as the test reads it: position and first UV.
struct Corner {
    // Positions are relative to the pivot in the middle of the rectangle, so a 100 x 100 image
    // runs from -50 to 50 on both axes.
    float x, y, u, v;
};

std::vector<Corner> CornersOf(const Graphic& graphic)
{
    std::vector<Corner> out;
    for (const UIVertex& vertex : graphic.vertices()) {
        out.push_back({vertex.position.x, vertex.position.y, vertex.uv0.x, vertex.uv0.y});
    }
    return out;
}

// Compares in order, so a mesh with the right corners in another sequence fails. Two empty lists
// match, which the case with a fill amount of 0 relies on.
void ExpectCorners(const std::vector<Corner>& actual, const std::vector<Corner>& expected)
{
    // A wrong size leaves this function at once, so the loop cannot read past the end of actual.
    // The calling test itself goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3f);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3f);
        EXPECT_NEAR(actual[i].u, expected[i].u, 1e-4f);
        EXPECT_NEAR(actual[i].v, expected[i].v, 1e-4f);
    }
}

class GraphicTest : public lanesplit::testing::UISceneTest {
protected:
    GraphicTest()
    {
        image_ = GameObject::Create("Image")->AddComponent<Image>();
        image_->transform()->SetParent(canvas_->transform(), false);
        image_->rectTransform()->SetSizeDelta({100.0f, 100.0f});
        // The middle half of a 64 x 64 texture: UVs 0.25 to 0.75 across, 0 to 1 up.
        auto texture = std::make_shared<Texture2D>(64, 64, "Sheet");
        image_->SetSprite(Sprite::Create(texture, Rect(16.0f, 0.0f, 32.0f, 64.0f)));
    }

    // Brings the canvas up to date first, so the corners include changes made since the last call.
    // It reads image_ only; other graphics go through CornersOf.
    std::vector<Corner> Build()
    {
        Canvas::ForceUpdateCanvases();
        return CornersOf(*image_);
    }

    Image* image_ = nullptr;
};

TEST_F(GraphicTest, SimpleImageIsOneQuadOverItsRectangle)
{
    // Corners run from the bottom left up and round: bottom left, top left, top right, bottom
    // right. The two triangles share the diagonal between corners 0 and 2.
    ExpectCorners(
        Build(), {{-50, -50, 0.25f, 0}, {-50, 50, 0.25f, 1}, {50, 50, 0.75f, 1}, {50, -50, 0.75f, 0}});
    EXPECT_THAT(std::vector<int32_t>(image_->indices().begin(), image_->indices().end()),
        testing::ElementsAre(0, 1, 2, 2, 3, 0));

    // The sprite is half as wide as it is high: keeping its aspect narrows the quad.
    image_->SetPreserveAspect(true);
    ExpectCorners(
        Build(), {{-25, -50, 0.25f, 0}, {-25, 50, 0.25f, 1}, {25, 50, 0.75f, 1}, {25, -50, 0.75f, 0}});
}

TEST_F(GraphicTest, FilledImagesCutTheQuadAndItsUVs)
{
    image_->SetType(Image::Type::Filled);
    // The meaning of origin depends on the method: 0 is the left for a horizontal fill, the bottom
    // for radial 360 and the bottom-left corner for radial 90.
    struct Case {
        const char* what;
        Image::FillMethod method;
        int32_t origin;
        bool clockwise;
        float amount;
        std::vector<Corner> corners;
    };
    // Positions and UVs are cut by the same share. Half of the width from the left ends at x 0 and
    // at u 0.25 + 0.5 * 0.5 = 0.5; a quarter from the top starts at y 25 and v 0.75.
    const Case cases[] = {
        {"horizontal from the left at 0.5", Image::FillMethod::Horizontal, 0, true, 0.5f,
            {{-50, -50, 0.25f, 0}, {-50, 50, 0.25f, 1}, {0, 50, 0.5f, 1}, {0, -50, 0.5f, 0}}},
        {"horizontal from the right at 0.5", Image::FillMethod::Horizontal, 1, true, 0.5f,
            {{0, -50, 0.5f, 0}, {0, 50, 0.5f, 1}, {50, 50, 0.75f, 1}, {50, -50, 0.75f, 0}}},
        {"vertical from the top at 0.25", Image::FillMethod::Vertical, 1, true, 0.25f,
            {{-50, 25, 0.25f, 0.75f}, {-50, 50, 0.25f, 1}, {50, 50, 0.75f, 1}, {50, 25, 0.75f, 0.75f}}},
        // From the bottom, clockwise: a quarter turn covers the bottom-left quarter.
        {"radial 360 at 0.25", Image::FillMethod::Radial360, 0, true, 0.25f,
            {{-50, -50, 0.25f, 0}, {-50, 0, 0.25f, 0.5f}, {0, 0, 0.5f, 0.5f}, {0, -50, 0.5f, 0}}},
        {"radial 360 anticlockwise at 0.25", Image::FillMethod::Radial360, 0, false, 0.25f,
            {{0, -50, 0.5f, 0}, {0, 0, 0.5f, 0.5f}, {50, 0, 0.75f, 0.5f}, {50, -50, 0.75f, 0}}},
        // Half a quarter ends on the quarter's diagonal: the triangle centre, bottom middle, corner.
        {"radial 360 at 0.125", Image::FillMethod::Radial360, 0, true, 0.125f,
            {{-50, -50, 0.25f, 0}, {0, 0, 0.5f, 0.5f}, {0, 0, 0.5f, 0.5f}, {0, -50, 0.5f, 0}}},
        {"radial 180 from the bottom at 0.5", Image::FillMethod::Radial180, 0, true, 0.5f,
            {{-50, -50, 0.25f, 0}, {-50, 50, 0.25f, 1}, {0, 50, 0.5f, 1}, {0, -50, 0.5f, 0}}},
        {"radial 90 from the bottom-left at 0.5", Image::FillMethod::Radial90, 0, true, 0.5f,
            {{-50, -50, 0.25f, 0}, {-50, 50, 0.25f, 1}, {50, 50, 0.75f, 1}, {-50, -50, 0.25f, 0}}},
        {"anything at 0", Image::FillMethod::Radial360, 0, true, 0.0f, {}},
        {"radial at 1", Image::FillMethod::Radial90, 2, false, 1.0f,
            {{-50, -50, 0.25f, 0}, {-50, 50, 0.25f, 1}, {50, 50, 0.75f, 1}, {50, -50, 0.75f, 0}}},
    };
    // One image serves all the cases, so every fill setting is assigned each time and nothing
    // carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        image_->SetFillMethod(c.method);
        image_->SetFillOrigin(c.origin);
        image_->SetFillClockwise(c.clockwise);
        image_->SetFillAmount(c.amount);
        ExpectCorners(Build(), c.corners);
    }

    // Three quarters of a turn are three quads.
    image_->SetFillMethod(Image::FillMethod::Radial360);
    image_->SetFillClockwise(true);
    image_->SetFillAmount(0.75f);
    // Each quarter is a quad of its own with four vertices: 3 * 4 = 12.
    EXPECT_EQ(Build().size(), 12u);
    // Amounts past the full turn are clamped to 1. The getter shows this at once, without a
    // rebuild.
    image_->SetFillAmount(1.5f);
    EXPECT_EQ(image_->fillAmount(), 1.0f);
}

TEST_F(GraphicTest, SlicedImageKeepsItsBorderAndStretchesTheMiddle)
{
    // A 30 x 30 picture with a 10-pixel border: 10 canvas units at 100 pixels per unit.
    auto texture = std::make_shared<Texture2D>(30, 30);
    image_->SetSprite(Sprite::Create(texture, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100.0f, {10, 10, 10, 10}));
    image_->SetType(Image::Type::Sliced);
    image_->rectTransform()->SetSizeDelta({100.0f, 60.0f});
    std::vector<Corner> corners = Build();
    // Three columns by three rows give nine quads of four vertices each.
    ASSERT_EQ(corners.size(), 36u);
    std::vector<float> xs, us;
    for (const Corner& corner : corners) {
        xs.push_back(corner.x);
        us.push_back(corner.u);
    }
    // Sorting comes first because unique drops only neighbouring duplicates. What remains are the
    // column edges: x at -50, -40, 40 and 50, and u at 0, 1/3, 2/3 and 1. The u values are thirds,
    // so they are compared with a tolerance.
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(us.begin(), us.end());
    us.erase(std::unique(us.begin(), us.end(), [](float a, float b) { return std::abs(a - b) < 1e-5f; }),
        us.end());
    EXPECT_THAT(xs, testing::ElementsAre(-50.0f, -40.0f, 40.0f, 50.0f));
    ASSERT_EQ(us.size(), 4u);
    EXPECT_NEAR(us[1], 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(us[2], 2.0f / 3.0f, 1e-5f);

    image_->SetFillCenter(false);
    // Without the centre eight quads are left: 8 * 4 = 32.
    EXPECT_EQ(Build().size(), 32u);
    // Too narrow for both borders: they shrink to half the width each and the middle column goes.
    image_->SetFillCenter(true);
    image_->rectTransform()->SetSizeDelta({10.0f, 60.0f});
    // Both borders shrink to 5 units, which leaves two columns. The height of 60 still has room
    // for three rows, so 2 * 3 quads give 24 vertices.
    EXPECT_EQ(Build().size(), 24u);
}

TEST_F(GraphicTest, TiledImageRepeatsThePictureAndCutsTheLastTile)
{
    auto texture = std::make_shared<Texture2D>(20, 20);
    texture->SetWrapMode(TextureWrapMode::Clamp);
    image_->SetSprite(Sprite::Create(texture, Rect(0, 0, 20, 20)));
    image_->SetType(Image::Type::Tiled);
    image_->rectTransform()->SetSizeDelta({50.0f, 30.0f});
    const std::vector<Corner> corners = Build();
    // The image is 50 x 30 and a tile 20 x 20, so 2.5 columns and 1.5 rows are needed, and the
    // partial ones count as quads too.
    ASSERT_EQ(corners.size(), 24u) << "3 columns by 2 rows";
    // The last column is half a tile: it shows half the picture.
    const Corner& lastTopRight = corners[4 * 5 + 2];
    EXPECT_NEAR(lastTopRight.x, 25.0f, 1e-4f);
    EXPECT_NEAR(lastTopRight.y, 15.0f, 1e-4f);
    EXPECT_NEAR(lastTopRight.u, 0.5f, 1e-4f);
    EXPECT_NEAR(lastTopRight.v, 0.5f, 1e-4f);

    // A whole texture that repeats is one quad with UVs past 1.
    texture->SetWrapMode(TextureWrapMode::Repeat);
    // The wrap mode was changed on the texture and not through the image, so the image is marked
    // by hand to be rebuilt.
    image_->SetVerticesDirty();
    // One quad covers the image, and the UVs do the repeating: 50 / 20 = 2.5 across and 30 / 20 =
    // 1.5 up.
    ExpectCorners(Build(), {{-25, -15, 0, 0}, {-25, 15, 0, 1.5f}, {25, 15, 2.5f, 1.5f}, {25, -15, 2.5f, 0}});
}

// Reads the mesh as a triangle stream and paints the upper vertices, as text and fill effects do.
class PaintTop : public BaseMeshEffect {
public:
    // The order matters: the stream is copied out before Clear empties the helper, and is then
    // added back. A triangle stream has three vertices per triangle and shares none, so a quad
    // goes in with four vertices and comes out with six.
    void ModifyMesh(VertexHelper& vertexHelper) override
    {
        ++runs;
        vertexHelper.GetUIVertexStream(stream_);
        for (UIVertex& vertex : stream_) {
            if (vertex.position.y > 0.0f) {
                vertex.color = Color32(255, 0, 0, 255);
            }
        }
        vertexHelper.Clear();
        vertexHelper.AddUIVertexTriangleStream(stream_);
    }
    // Counts the rebuilds that went through this modifier, so a test can tell a skipped rebuild
    // from one that gave the same mesh.
    int runs = 0;

private:
    std::vector<UIVertex> stream_;
};

TEST_F(GraphicTest, MeshModifiersRewriteTheMeshWheneverItIsRebuilt)
{
    image_->SetSprite(nullptr);
    auto* effect = image_->gameObject()->AddComponent<PaintTop>();
    Build();
    ASSERT_EQ(image_->vertices().size(), 6u) << "six vertices per quad";
    EXPECT_THAT(std::vector<int32_t>(image_->indices().begin(), image_->indices().end()),
        testing::ElementsAre(0, 1, 2, 3, 4, 5));
    int red = 0;
    for (const UIVertex& vertex : image_->vertices()) {
        red += vertex.color == Color32(255, 0, 0, 255) ? 1 : 0;
    }
    EXPECT_EQ(red, 3) << "two corners at the top, one shared by both triangles";

    // Nothing changed: no rebuild. A new colour, a new size or an explicit mark: one each.
    const uint32_t version = image_->meshVersion();
    Build();
    EXPECT_EQ(image_->meshVersion(), version);
    image_->SetColor(Color::green);
    Build();
    image_->rectTransform()->SetSizeDelta({10.0f, 10.0f});
    Build();
    image_->SetVerticesDirty();
    Build();
    EXPECT_EQ(image_->meshVersion(), version + 3);
    // The first build and the three after it; the Build with nothing changed did not run the
    // modifier.
    EXPECT_EQ(effect->runs, 4);
    // Vertex 0 is the bottom left corner, which PaintTop leaves alone, so it shows the image's own
    // green.
    EXPECT_EQ(image_->vertices()[0].color, Color32(0, 255, 0, 255));

    // Disabling the modifier rebuilds without it.
    effect->SetEnabled(false);
    Build();
    // Back to four shared corners, which proves that the mesh was built afresh and the modifier's
    // six vertices were not kept.
    EXPECT_EQ(image_->vertices().size(), 4u);
    EXPECT_EQ(effect->runs, 4);
}

TEST_F(GraphicTest, RawImageShowsItsUvRect)
{
    auto* raw = GameObject::Create("Raw")->AddComponent<RawImage>();
    raw->transform()->SetParent(canvas_->transform(), false);
    auto texture = std::make_shared<Texture2D>(128, 64);
    raw->SetTexture(texture);
    raw->SetUvRect(Rect(0.5f, 0.0f, 2.0f, 1.0f));
    // Comes after the texture and the UV rectangle because it uses both: 128 * 2 = 256 wide and 64
    // * 1 = 64 high.
    raw->SetNativeSize();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(raw->rectTransform()->sizeDelta(), Vector2(256.0f, 64.0f));
    EXPECT_EQ(raw->mainTexture(), texture);
    // The UVs start at 0.5 and span 2, so they end at 2.5; up the image they run from 0 to 1.
    ExpectCorners(CornersOf(*raw),
        {{-128, -32, 0.5f, 0}, {-128, 32, 0.5f, 1}, {128, 32, 2.5f, 1}, {128, -32, 2.5f, 0}});
}

} // namespace
} // namespace engine
