// The plain UI text, the plain 3D text, and what the 3D variants hand the renderer.
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shaders.h"
#include "engine/graphics/texture.h"
#include "engine/text/font.h"
#include "engine/text/text_mesh.h"
#include "engine/text/world_rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/support/ui_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace engine {
namespace {

// Keeps the triangle stream a mesh modifier is given.
class StreamRecorder : public BaseMeshEffect {
public:
    // Runs while the graphic is rebuilt and copies the stream without changing it, so the test
    // sees what was about to be drawn.
    void ModifyMesh(VertexHelper& vertexHelper) override { vertexHelper.GetUIVertexStream(stream); }

    std::vector<UIVertex> stream;
};

class UITextTest : public lanesplit::testing::UISceneTest {
protected:
    // The rectangle is 100 x 60 around its pivot: x runs from -50 to 50 and y from -30 to 30. The
    // tests below measure against these edges.
    UITextTest()
    {
        text_ = GameObject::Create("Label")->AddComponent<Text>();
        text_->transform()->SetParent(canvas_->transform(), false);
        text_->rectTransform()->SetSizeDelta({100.0f, 60.0f});
    }

    Text* text_ = nullptr;
};

TEST_F(UITextTest, DrawsOneQuadPerVisibleCharacterInItsRectangle)
{
    // Added before the canvas update, as the stream is handed over during that rebuild.
    auto* recorder = text_->gameObject()->AddComponent<StreamRecorder>();
    text_->SetFontSize(20);
    text_->SetText("ab <color=red>c</color>");
    Canvas::ForceUpdateCanvases();

    // Three glyphs: six vertices each in the triangle stream; the tagged one red.
    ASSERT_EQ(recorder->stream.size(), 18u);
    // Entry 12 is the first of the third glyph, since the space adds no vertices and the letters
    // before it take six entries each.
    EXPECT_EQ(recorder->stream[12].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(recorder->stream[0].color, Color32(255, 255, 255, 255));
    // Upper-left: the first line hangs from the top of the rectangle (y 30).
    const TextLineInfo& line = text_->textInfo().lineInfo[0];
    EXPECT_NEAR(line.ascender, 30.0f, 1e-3f);
    // All vertices stay inside the left and top edges, with half a unit to spare.
    for (const UIVertex& vertex : text_->vertices()) {
        EXPECT_GE(vertex.position.x, -50.5f);
        EXPECT_LE(vertex.position.y, 30.5f);
    }
    EXPECT_EQ(text_->mainTexture(), text_->font()->atlasTexture(0));

    // Without rich text the tags are drawn as written.
    text_->SetSupportRichText(false);
    Canvas::ForceUpdateCanvases();
    // Three characters, 11 for the opening tag, the letter and 8 for the closing tag make 23.
    EXPECT_EQ(text_->textInfo().characterCount(), 23);
}

TEST_F(UITextTest, WrapsOrOverflowsAndAligns)
{
    // DejaVu Sans at 20.48: "Hello world" is 114.81 wide, "world" 56.39.
    text_->SetFontSize(20);
    // The widths were measured at 20.48 and scale with the font size: 114.81 * 20 / 20.48 is about
    // 112.1, more than the 100 available, so the line breaks.
    text_->SetText("Hello world");
    EXPECT_EQ(text_->horizontalOverflow(), HorizontalWrapMode::Wrap);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(text_->textInfo().lineCount(), 2);
    // The preferred width is that of the unbroken line, even while the text is wrapped.
    EXPECT_NEAR(text_->preferredWidth(), 114.81f * 20.0f / 20.48f, 1e-3f);

    text_->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    text_->SetAlignment(TextAnchor::MiddleCenter);
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(text_->textInfo().lineCount(), 1);
    // Centred: the line runs past both edges by the same amount, and sits mid-height.
    const float width = 114.81f * 20.0f / 20.48f;
    const TextCharacterInfo& h = text_->textInfo().characterInfo[0];
    const TextCharacterInfo& space = text_->textInfo().characterInfo[5];
    // A space has no outline, so its corner lies at the pen position: the start of the line at
    // about -56.1 plus the 50.7 of "Hello".
    EXPECT_NEAR(space.bottomLeft.x, -width / 2 + 51.91f * 20.0f / 20.48f, 1e-3f);
    EXPECT_LT(h.bottomLeft.x, -50.0f);
    const TextLineInfo& line = text_->textInfo().lineInfo[0];
    const float block = 23.84f * 20.0f / 20.48f;
    // One line is about 23.28 high, so centring puts its top at 11.64 and its bottom at -11.64.
    EXPECT_NEAR(line.ascender, block / 2, 1e-3f);
    EXPECT_NEAR(line.descender, -block / 2, 1e-3f);
    EXPECT_NEAR(text_->preferredHeight(), 23.84f * 20.0f / 20.48f, 1e-3f);
}

TEST_F(UITextTest, ColourAndCanvasScaleChangesRebuild)
{
    text_->SetText("a");
    Frame();
    // Copied by value, as the vertices are rebuilt when the scale changes.
    const Vector4 uvAtScale1 = text_->vertices()[2].uv0;
    text_->SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));
    Frame();
    EXPECT_EQ(text_->vertices()[0].color, Color32(0, 0, 255, 255));

    // At twice the pixels per unit the glyph is rasterised again, larger: the same quad, a
    // larger cell of the atlas.
    const Vector3 corner = text_->vertices()[2].position;
    canvas_->SetScaleFactor(2.0f);
    Frame();
    // Still one quad; checked first because the corner is indexed next.
    ASSERT_EQ(text_->vertices().size(), 4u);
    const Vector4 uvAtScale2 = text_->vertices()[2].uv0;
    EXPECT_NE(uvAtScale1, uvAtScale2);
    EXPECT_NEAR(text_->vertices()[2].position.x, corner.x, 1.0f);
}

class TextMeshTest : public lanesplit::testing::HeadlessTest { };

TEST_F(TextMeshTest, PlacesItsBlockByTheAnchorAndHandsTheRendererItsMesh)
{
    // The text is a plain component with no canvas, and the frame below is what lays it out.
    auto* text = GameObject::Create("Sign")->AddComponent<TextMesh>();
    // An em is fontSize * characterSize / 10: DejaVu lines are 1.1640625 em apart.
    text->SetFontSize(20);
    text->SetCharacterSize(0.5f);
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->SetAlignment(TextAlignment::Right);
    text->SetText("ab\nabcd");
    Frame();

    const TextInfo& info = text->textInfo();
    ASSERT_EQ(info.lineCount(), 2);
    // 20 * 0.5 / 10 gives an em of exactly 1, so the expected sizes read directly in em.
    const float em = 20.0f * 0.5f * 0.1f;
    // Two lines: 1901 above the first baseline, 2384 down to the second and 483 below it, 4768 /
    // 2048 or about 2.33 em.
    EXPECT_NEAR(info.preferredHeight, em * (1901.0f + 2384.0f + 483.0f) / 2048.0f, 1e-4f);
    // The block is centred on the origin; lines end together at its right edge.
    const float blockWidth = info.lineInfo[1].width;
    // With the middle anchor, the right edge is half the width of the longer line, "abcd".
    const float right = blockWidth / 2;
    const TextCharacterInfo& b = info.characterInfo[1];
    // The line break takes index 2, so the second line starts at 3 and its "d" is character 6.
    const TextCharacterInfo& d = info.characterInfo[6];
    // The lines end at the same pen position, but each glyph leaves its own small gap there, hence
    // the tolerance.
    EXPECT_NEAR(b.topRight.x - d.topRight.x, 0.0f, 0.05f * em);
    EXPECT_NEAR(d.topRight.x, right, 0.15f * em);
    EXPECT_NEAR(info.lineInfo[0].ascender, info.preferredHeight / 2, 1e-4f);

    const auto* filter = text->gameObject()->GetComponent<MeshFilter>();
    const auto* renderer = text->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(filter->sharedMesh(), text->mesh());
    // Six letters of four vertices; the line break draws nothing.
    EXPECT_EQ(text->mesh()->vertexCount(), 24);
    EXPECT_EQ(text->mesh()->subMeshCount(), 1);
    // The text faces along negative z.
    EXPECT_EQ(text->mesh()->normals()[0], Vector3(0.0f, 0.0f, -1.0f));
    ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
    const std::shared_ptr<Material>& material = renderer->sharedMaterials()[0];
    EXPECT_EQ(material->shaderName(), Shaders::text);
    EXPECT_EQ(material->mainTexture(), text->font()->atlasTexture(0));
}

TEST_F(TextMeshTest, ACopyDrawsItsOwnMesh)
{
    auto* original = GameObject::Create("Sign")->AddComponent<TextMesh>();
    original->SetText("one");
    // The original is laid out before it is copied, so its mesh and filter are already set up when
    // the copy is made.
    Frame();
    auto* copy = Object::Instantiate(original);
    copy->SetText("three");
    Frame();
    EXPECT_NE(copy->mesh(), original->mesh());
    // The filter on the new object must point at the copy's mesh too, or it would go on drawing
    // the original's text.
    EXPECT_EQ(copy->gameObject()->GetComponent<MeshFilter>()->sharedMesh(), copy->mesh());
    // Three letters make 12 vertices. The original still has them after the copy drew its five
    // letters in 20.
    EXPECT_EQ(original->mesh()->vertexCount(), 12);
    EXPECT_EQ(copy->mesh()->vertexCount(), 20);
}

TEST_F(TextMeshTest, WorldRichTextGetsARectangleAndARenderer)
{
    auto* text = GameObject::Create("Banner")->AddComponent<WorldRichText>();
    // The object was created without asking for a rectangle; adding the component is enough to
    // give it one, with a default size of 20 x 5.
    const auto* rect = dynamic_cast<const RectTransform*>(text->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta(), Vector2(20.0f, 5.0f));
    // The letter comes from the bold face and the ideograph from a fallback, two faces other than
    // the regular one.
    text->SetText("<b>A</b>\u4E2D");
    Frame();
    const auto* renderer = text->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Bold and fallback glyphs land in the font's own atlas: one sub-mesh, one material.
    EXPECT_EQ(text->mesh()->subMeshCount(), 1);
    ASSERT_EQ(renderer->sharedMaterials().size(), 1u);
    EXPECT_EQ(renderer->sharedMaterials()[0]->mainTexture(), text->font()->atlasTexture(0));
}

TEST_F(TextMeshTest, GlyphsOnSeveralAtlasPagesDrawAsOneSubMeshEach)
{
    // Pages of 64 texels hold a few glyphs each.
    auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, 64);
    GetOrAddSubsystem<ScreenState>()->SetSize(800, 600);
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto* ui = GameObject::Create("Label")->AddComponent<UIRichText>();
    ui->transform()->SetParent(canvas->transform(), false);
    auto* world = GameObject::Create("Sign")->AddComponent<WorldRichText>();
    // Both variants share one font and therefore one atlas, so their sub-meshes can be checked
    // against the same pages.
    for (RichText* text : std::initializer_list<RichText*>{ui, world}) {
        text->SetFont(font);
        text->SetFontSize(20.0f);
        text->SetText("abcdefghijklmnopqrstuvwxyz");
        text->ForceMeshUpdate();
    }

    const TextInfo& info = ui->textInfo();
    // With a single sub-mesh the checks below would show nothing about the split.
    ASSERT_GT(info.subMeshCount(), 1);
    int32_t vertices = 0;
    for (int32_t i = 0; i < info.subMeshCount(); ++i) {
        const TextMeshInfo& sub = info.meshInfo[static_cast<size_t>(i)];
        // The texture is looked up by the page the sub-mesh names, not by the sub-mesh's own
        // index.
        EXPECT_EQ(ui->subMeshTexture(i), font->atlasTexture(sub.page));
        vertices += sub.vertexCount();
    }
    // The sub-meshes add up to one quad for every letter, 104 vertices in all.
    EXPECT_EQ(vertices, 26 * 4);
    EXPECT_EQ(ui->vertices().size(), 26u * 4u);
    // Each character indexes into its own sub-mesh's array.
    const TextCharacterInfo& z = info.characterInfo[25];
    EXPECT_EQ(info.meshInfo[static_cast<size_t>(z.subMeshIndex)].vertices[static_cast<size_t>(z.vertexIndex)],
        z.bottomLeft);

    // The 3D mesh has the same sub-meshes, each drawn with its page.
    const Mesh& mesh = *world->mesh();
    ASSERT_EQ(mesh.subMeshCount(), world->textInfo().subMeshCount());
    const auto* renderer = world->gameObject()->GetComponent<MeshRenderer>();
    // Materials pair with sub-meshes by index, so the counts have to agree before either is
    // indexed.
    ASSERT_EQ(renderer->sharedMaterials().size(), static_cast<size_t>(mesh.subMeshCount()));
    // The mesh joins all vertices into one array, so the triangles of a sub-mesh start at the
    // number of vertices before it. If the first has 20 vertices, the smallest index in the second
    // is 20.
    int32_t first = 0;
    for (int32_t i = 0; i < mesh.subMeshCount(); ++i) {
        const TextMeshInfo& sub = world->textInfo().meshInfo[static_cast<size_t>(i)];
        const std::vector<int32_t>& triangles = mesh.GetTriangles(i);
        ASSERT_EQ(triangles.size(), sub.triangles.size());
        EXPECT_EQ(*std::min_element(triangles.begin(), triangles.end()), first);
        EXPECT_EQ(
            renderer->sharedMaterials()[static_cast<size_t>(i)]->mainTexture(), font->atlasTexture(sub.page));
        first += sub.vertexCount();
    }
}

// The mesh is rewritten in place at every layout: what the last text drew must not linger.
TEST_F(TextMeshTest, ARewrittenWorldTextDrawsOnlyTheNewTextInTheSameMesh)
{
    // Small pages again, so that the long text needs several sub-meshes and the short one has
    // something to drop.
    auto font = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, 64);
    auto* text = GameObject::Create("Sign")->AddComponent<WorldRichText>();
    text->SetFont(font);
    text->SetFontSize(20.0f);
    text->SetText("abcdefghijklmnopqrstuvwxyz");
    Frame();
    const std::shared_ptr<Mesh> mesh = text->mesh();
    ASSERT_GT(mesh->subMeshCount(), 1);
    // The mesh object stays the same, so its pointer cannot show a change; the revision has to
    // grow instead.
    const uint64_t revision = mesh->revision();

    text->SetText("ab");
    Frame();
    EXPECT_EQ(text->mesh(), mesh);
    EXPECT_GT(mesh->revision(), revision);
    ASSERT_EQ(mesh->subMeshCount(), text->textInfo().subMeshCount());
    EXPECT_EQ(mesh->vertexCount(), 8);
    // Normals, uvs and colours must shrink along with the positions: two letters leave 8 entries
    // in each.
    EXPECT_EQ(mesh->normals().size(), 8u);
    EXPECT_EQ(mesh->uv().size(), 8u);
    EXPECT_EQ(mesh->colors().size(), 8u);
    const std::vector<int32_t> triangles = mesh->triangles();
    ASSERT_EQ(triangles.size(), 12u);
    // Two quads make 12 indices, and the highest must be 7; a larger one would point past the 8
    // vertices left.
    EXPECT_EQ(*std::max_element(triangles.begin(), triangles.end()), 7);
    EXPECT_EQ(mesh->vertices()[0], text->textInfo().characterInfo[0].bottomLeft);
    // Materials of pages no longer used must go as well.
    EXPECT_EQ(text->gameObject()->GetComponent<MeshRenderer>()->sharedMaterials().size(),
        static_cast<size_t>(mesh->subMeshCount()));

    // An empty text must clear the mesh instead of leaving the last letters in it.
    text->SetText("");
    Frame();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_TRUE(mesh->triangles().empty());
}

} // namespace
} // namespace engine
