// The rich-text component through its base, on both variants: the UI graphic and the 3D mesh.
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/graphics/mesh.h"
#include "engine/text/font.h"
#include "engine/text/rich_text.h"
#include "engine/text/world_rich_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// What a variant draws, as positions and colours in vertex order.
struct Drawn {
    std::vector<Vector3> positions;
    std::vector<Color32> colors;
};

// The text on a canvas. Its layout units are its local units, so measured numbers apply unscaled.
struct UIVariant {
    // Layout units per local unit.
    static constexpr float unit = 1.0f;

    void Create()
    {
        // The screen gets its size before the canvas is made, and the canvas exists before the
        // text is put under it.
        GetOrAddSubsystem<ScreenState>()->SetSize(800, 600);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        component = GameObject::Create("Text")->AddComponent<UIRichText>();
        component->transform()->SetParent(canvas->transform(), false);
        SetBox(200.0f, 100.0f);
    }
    void SetBox(float width, float height) { component->rectTransform()->SetSizeDelta({width, height}); }
    Drawn Read() const
    {
        Drawn drawn;
        for (const UIVertex& vertex : component->vertices()) {
            drawn.positions.push_back(vertex.position);
            drawn.colors.push_back(vertex.color);
        }
        return drawn;
    }

    Canvas* canvas = nullptr;
    UIRichText* component = nullptr;
};

// The text as a mesh in the scene, with neither canvas nor screen. Sizes are multiplied by unit,
// so that both variants lay out the same box and a test can state its numbers once.
struct WorldVariant {
    static constexpr float unit = WorldRichText::unitScale;

    void Create()
    {
        component = GameObject::Create("Text")->AddComponent<WorldRichText>();
        SetBox(200.0f, 100.0f);
    }
    void SetBox(float width, float height)
    {
        // transform() gives the plain base type, but the size belongs to the rectangle form this
        // component works with.
        dynamic_cast<RectTransform*>(component->transform())->SetSizeDelta({width * unit, height * unit});
    }
    Drawn Read() const
    {
        Drawn drawn;
        drawn.positions = component->mesh()->vertices();
        for (const Color& color : component->mesh()->colors()) {
            // The mesh keeps float colours. They become byte colours here, so both variants
            // compare against the same values.
            drawn.colors.emplace_back(color);
        }
        return drawn;
    }

    WorldRichText* component = nullptr;
};

// Runs every test once per variant. The tests reach members through this->, because names from a
// base class that depends on a template parameter are not found otherwise.
template <typename Variant>
class RichTextTest : public lanesplit::testing::HeadlessTest {
protected:
    RichTextTest()
    {
        variant_.Create();
        // Held as the common base: tests drive the text through text_ and use variant_ for the box
        // and for what is drawn.
        text_ = variant_.component;
    }

    Variant variant_;
    RichText* text_ = nullptr;
};

using Variants = ::testing::Types<UIVariant, WorldVariant>;
TYPED_TEST_SUITE(RichTextTest, Variants);

TYPED_TEST(RichTextTest, IsFoundAsTheRichTextComponent)
{
    EXPECT_EQ(this->variant_.component->template GetComponent<RichText>(), this->text_);
    EXPECT_NE(this->text_->font(), nullptr); // the default font
}

TYPED_TEST(RichTextTest, AColourTagColoursItsCharacter)
{
    RichText& text = *this->text_;
    text.SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));
    text.SetText("a<color=#FF0000>b</color>c");
    text.ForceMeshUpdate();

    const TextInfo& info = text.textInfo();
    ASSERT_EQ(info.characterCount(), 3);
    const Drawn drawn = this->variant_.Read();
    // Tags take no characters and no vertices: three letters of four vertices each.
    ASSERT_EQ(drawn.positions.size(), 12u);
    for (int32_t i = 0; i < 3; ++i) {
        const TextCharacterInfo& c = info.characterInfo[static_cast<size_t>(i)];
        EXPECT_TRUE(c.isVisible);
        EXPECT_EQ(c.subMeshIndex, 0);
        EXPECT_EQ(c.vertexIndex, 4 * i);
        const Color32 expected = i == 1 ? Color32(255, 0, 0, 255) : Color32(255, 255, 255, 255);
        EXPECT_EQ(c.color, expected) << i;
        for (size_t v = 0; v < 4; ++v) {
            EXPECT_EQ(drawn.colors[static_cast<size_t>(4 * i) + v], expected) << i;
        }
        // Corner order within a quad: vertex 0 is the bottom left and vertex 2 the top right.
        EXPECT_EQ(drawn.positions[static_cast<size_t>(4 * i)], c.bottomLeft);
        EXPECT_EQ(drawn.positions[static_cast<size_t>(4 * i + 2)], c.topRight);
    }

    text.SetText("<color=yellow>ab</color>");
    text.ForceMeshUpdate();
    EXPECT_EQ(text.textInfo().characterInfo[1].color, Color32(255, 255, 0, 255));
    // Vertices 4 to 7 belong to the second letter, so 7 is its last corner.
    EXPECT_EQ(this->variant_.Read().colors[7], Color32(255, 255, 0, 255));
}

TYPED_TEST(RichTextTest, LinksAndTheVisibleCount)
{
    RichText& text = *this->text_;
    text.SetText("go <link=\"wave\">wave <b>on</b></link>!");
    text.ForceMeshUpdate();
    ASSERT_EQ(text.textInfo().linkCount(), 1);
    const TextLinkInfo& link = text.textInfo().linkInfo[0];
    EXPECT_EQ(link.id, "wave");
    // "go " takes characters 0 to 2, so the link starts at 3. Its length counts "wave on" as 7,
    // without the bold tags inside.
    EXPECT_EQ(link.firstCharacterIndex, 3);
    EXPECT_EQ(link.length, 7);
    EXPECT_EQ(text.textInfo().characterInfo[3].character, U'w');

    text.SetText("abc");
    text.SetMaxVisibleCharacters(1);
    text.ForceMeshUpdate();
    const TextInfo& info = text.textInfo();
    EXPECT_TRUE(info.characterInfo[0].isVisible);
    // Characters past the limit keep their entries but are marked invisible and add no vertices,
    // which leaves the four of the first letter.
    EXPECT_FALSE(info.characterInfo[1].isVisible);
    EXPECT_FALSE(info.characterInfo[2].isVisible);
    EXPECT_EQ(this->variant_.Read().positions.size(), 4u);
}

TYPED_TEST(RichTextTest, EditedVerticesWrittenBackAreDrawnUntilTheNextLayout)
{
    RichText& text = *this->text_;
    text.SetText("ab");
    text.ForceMeshUpdate();
    // Vertex 4 is the first corner of the second letter. It is copied, because the array itself is
    // edited next.
    const Vector3 laidOut = text.textInfo().meshInfo[0].vertices[4];

    TextMeshInfo& mesh = text.textInfo().meshInfo[0];
    for (size_t v = 4; v < 8; ++v) {
        mesh.vertices[v].y += 7.0f;
        mesh.colors32[v] = Color32(0, 0, 255, 255);
    }
    // Hands the edited arrays of sub-mesh 0 to what is drawn without laying the text out again,
    // which would undo the edit.
    text.UpdateGeometry(0);
    Drawn drawn = this->variant_.Read();
    EXPECT_EQ(drawn.positions[4], laidOut + Vector3(0.0f, 7.0f, 0.0f));
    EXPECT_EQ(drawn.colors[5], Color32(0, 0, 255, 255));

    // Frames without a change keep the edit; the next layout starts again from the laid-out
    // positions.
    this->Frames(2);
    EXPECT_EQ(this->variant_.Read().positions[4], laidOut + Vector3(0.0f, 7.0f, 0.0f));
    text.ForceMeshUpdate();
    drawn = this->variant_.Read();
    EXPECT_EQ(drawn.positions[4], laidOut);
    EXPECT_EQ(drawn.colors[5], Color32(255, 255, 255, 255));
}

TYPED_TEST(RichTextTest, CjkCharactersDrawFromTheFallbackFont)
{
    RichText& text = *this->text_;
    text.SetText("\u524D\u65B9\u8B66\u5BDF"); // 前方警察
    text.ForceMeshUpdate();
    const TextInfo& info = text.textInfo();
    ASSERT_EQ(info.characterCount(), 4);
    for (const TextCharacterInfo& c : info.characterInfo) {
        EXPECT_TRUE(c.isVisible);
        // More than one layout unit each way, so an empty quad would not pass.
        EXPECT_GT(c.topRight.x - c.bottomLeft.x, 1.0f * TypeParam::unit);
        EXPECT_GT(c.topRight.y - c.bottomLeft.y, 1.0f * TypeParam::unit);
        EXPECT_NE(text.font()->Resolve(c.character, false).face, text.font().get());
    }
    EXPECT_EQ(this->variant_.Read().positions.size(), 16u);
}

TYPED_TEST(RichTextTest, WrapsInItsBoxAndMeasuresItsPreferredSize)
{
    // DejaVu Sans at 20.48: "Hello" is 51.91 wide, " " 6.51, "world" 56.39; lines are 23.84 apart,
    // 19.01 above and 4.83 below the baseline.
    RichText& text = *this->text_;
    // At this size one font unit is 20.48 / 2048 = 0.01 layout units, so the face's 1901 units
    // above the baseline read as 19.01.
    text.SetFontSize(20.48f);
    this->variant_.SetBox(100.0f, 100.0f);
    text.SetText("Hello world");
    const float unit = TypeParam::unit;
    // The width is that of the unbroken line, 51.91 + 6.51 + 56.39 = 114.81, although the box is
    // 100 wide. The height does follow the box: two lines make 47.68.
    EXPECT_NEAR(text.preferredWidth(), 114.81f * unit, 1e-3f);
    EXPECT_NEAR(text.preferredHeight(), (19.01f + 23.84f + 4.83f) * unit, 1e-3f);
    text.ForceMeshUpdate();
    ASSERT_EQ(text.textInfo().lineCount(), 2);
    // The second line holds just "world"; the space at the break does not count towards it.
    EXPECT_NEAR(text.textInfo().lineInfo[1].width, 56.39f * unit, 1e-3f);
    // The box is centred on its pivot: its top edge is 50 units up.
    EXPECT_NEAR(text.textInfo().lineInfo[0].baseline, (50.0f - 19.01f) * unit, 1e-3f);

    text.SetEnableWordWrapping(false);
    // Without wrapping the text is a single line of 23.84, and the measure follows the setting
    // with no layout forced in between.
    EXPECT_NEAR(text.preferredHeight(), (19.01f + 4.83f) * unit, 1e-3f);
}

TYPED_TEST(RichTextTest, ChangesShowByTheNextFrame)
{
    RichText& text = *this->text_;
    text.SetText("ab");
    // No layout is forced in this test: the frame alone has to bring the change to the drawn
    // vertices.
    this->Frame();
    EXPECT_EQ(this->variant_.Read().positions.size(), 8u);
    text.SetText("abc");
    text.SetColor(Color(0.0f, 1.0f, 0.0f, 0.5f));
    this->Frame();
    const Drawn drawn = this->variant_.Read();
    EXPECT_EQ(drawn.positions.size(), 12u);
    // Both changes made before the frame show together. Alpha 0.5 is 127.5 of 255 and rounds up to
    // 128.
    EXPECT_EQ(drawn.colors[0], Color32(0, 255, 0, 128));
}

TYPED_TEST(RichTextTest, ALayoutOncePerFrameKeepsTheEditsOfThatFrameUntilSomethingChanges)
{
    RichText& text = *this->text_;
    text.SetText("ab");
    // The first call in a frame lays out; a repeat does nothing unless the text has changed, so
    // several callers can edit the same layout.
    text.ForceMeshUpdateOncePerFrame();
    const Vector3 laidOut = text.textInfo().meshInfo[0].vertices[0];
    text.textInfo().meshInfo[0].vertices[0].y += 3.0f;
    text.ForceMeshUpdateOncePerFrame(); // the same frame: the edit stays
    EXPECT_EQ(text.textInfo().meshInfo[0].vertices[0], laidOut + Vector3(0.0f, 3.0f, 0.0f));

    text.SetColor(Color(0.0f, 1.0f, 0.0f, 1.0f)); // a change lays out again
    text.ForceMeshUpdateOncePerFrame();
    // Laid out again, so the corner is back at its first position and the edit is gone.
    EXPECT_EQ(text.textInfo().meshInfo[0].vertices[0], laidOut);
    text.textInfo().meshInfo[0].vertices[0].y += 3.0f;
    this->Frame(); // so does the next frame
    text.ForceMeshUpdateOncePerFrame();
    EXPECT_EQ(text.textInfo().meshInfo[0].vertices[0], laidOut);
}

} // namespace
} // namespace engine
