#include "engine/text/text_generator.h"

#include "engine/text/font.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// At a size of 20.48 one DejaVu Sans design unit (of 2048 per em) is 0.01 layout units. Advances:
// H 1540, e 1260, l 569, o 1253, space 651, w 1675, r 842, d 1300, m 1995, A 1401, V 1401; the
// kerning of AV and VA is -131. Ascender 1901, descender 483, no line gap.
constexpr float kSize = 20.48f;
constexpr float kHello = 51.91f;
constexpr float kSpace = 6.51f;
constexpr float kWorld = 56.39f;
constexpr float kAscender = 19.01f;
constexpr float kDescender = 4.83f;
constexpr float kLine = 23.84f;
constexpr float kTolerance = 1e-3f;

class TextGeneratorTest : public lanesplit::testing::HeadlessTest {
protected:
    TextGeneratorTest()
    {
        font_ = Font::Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        font_->SetFallbackFonts({Font::Load("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")});
        settings_.font = font_.get();
        settings_.fontSize = kSize;
    }

    const TextInfo& Generate(std::string_view text)
    {
        generator_.Generate(text, settings_, info_);
        return info_;
    }

    std::shared_ptr<Font> font_;
    TextGenerationSettings settings_;
    TextGenerator generator_;
    TextInfo info_;
};

TEST_F(TextGeneratorTest, WrapsAtSpacesAndMeasuresAgainstTheGlyphMetrics)
{
    settings_.wrap = true;
    settings_.boxSize = {100.0f, 0.0f};
    const TextInfo& info = Generate("Hello world");

    ASSERT_EQ(info.lineCount(), 2);
    EXPECT_EQ(info.lineInfo[0].firstCharacterIndex, 0);
    EXPECT_EQ(info.lineInfo[0].characterCount, 6); // the space hangs at the end of the first line
    EXPECT_EQ(info.lineInfo[1].firstCharacterIndex, 6);
    EXPECT_EQ(info.lineInfo[1].characterCount, 5);
    EXPECT_NEAR(info.lineInfo[0].width, kHello, kTolerance);
    EXPECT_NEAR(info.lineInfo[1].width, kWorld, kTolerance);
    // Preferred width ignores wrapping; preferred height is that of the two lines.
    EXPECT_NEAR(info.preferredWidth, kHello + kSpace + kWorld, kTolerance);
    EXPECT_NEAR(info.preferredHeight, kAscender + kLine + kDescender, kTolerance);

    // The box is as high as the lines; the first baseline is one ascender below its top.
    const float top = kAscender + kLine + kDescender;
    EXPECT_NEAR(info.lineInfo[0].baseline, top - kAscender, kTolerance);
    EXPECT_NEAR(info.lineInfo[1].baseline, top - kAscender - kLine, kTolerance);
    // The space's box starts where "Hello" ends.
    const TextCharacterInfo& space = info.characterInfo[5];
    EXPECT_FALSE(space.isVisible);
    EXPECT_NEAR(space.bottomLeft.x, kHello, kTolerance);
    EXPECT_NEAR(space.topRight.x, kHello + kSpace, kTolerance);
    EXPECT_EQ(info.characterInfo[6].lineNumber, 1);

    // Wide enough, or not wrapping: one line.
    settings_.boxSize = {115.0f, 0.0f};
    EXPECT_EQ(Generate("Hello world").lineCount(), 1);
    settings_.boxSize = {100.0f, 0.0f};
    settings_.wrap = false;
    EXPECT_EQ(Generate("Hello world").lineCount(), 1);
    EXPECT_NEAR(info.lineInfo[0].width, kHello + kSpace + kWorld, kTolerance);
}

TEST_F(TextGeneratorTest, BreaksLongWordsBetweenLettersAndKeepsLineBreaks)
{
    settings_.wrap = true;
    settings_.boxSize = {30.0f, 0.0f};
    const TextInfo& words = Generate("mmmm");
    ASSERT_EQ(words.lineCount(), 4);
    for (const TextLineInfo& line : words.lineInfo) {
        EXPECT_EQ(line.characterCount, 1);
        EXPECT_NEAR(line.width, 19.95f, kTolerance);
    }

    settings_.wrap = false;
    const TextInfo& breaks = Generate("He\n\nllo\n");
    ASSERT_EQ(breaks.lineCount(), 4);
    EXPECT_EQ(breaks.lineInfo[1].characterCount, 1); // just the line break
    EXPECT_EQ(breaks.lineInfo[3].characterCount, 0); // the empty line after the last break
    EXPECT_NEAR(breaks.preferredHeight, kAscender + 3.0f * kLine + kDescender, kTolerance);
    EXPECT_NEAR(breaks.preferredWidth, 15.40f + 12.60f, kTolerance);
}

TEST_F(TextGeneratorTest, KerningAndLineSpacing)
{
    EXPECT_NEAR(Generate("AVAV").preferredWidth, 4 * 14.01f - 3 * 1.31f, kTolerance);
    settings_.lineSpacing = 1.5f;
    EXPECT_NEAR(Generate("a\nb").preferredHeight, kAscender + 1.5f * kLine + kDescender, kTolerance);
}

TEST_F(TextGeneratorTest, AlignsLinesInTheBox)
{
    // A leading space marks where the line starts: its box begins at the line's left edge.
    settings_.boxSize = {200.0f, 100.0f};
    const float width = kSpace + kHello;
    struct Case {
        TextAnchor anchor;
        float left;
        float baseline;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0.0f, 100.0f - kAscender},
        {TextAnchor::UpperRight, 200.0f - width, 100.0f - kAscender},
        {TextAnchor::MiddleCenter, (200.0f - width) / 2, 50.0f + kLine / 2 - kAscender},
        {TextAnchor::LowerLeft, 0.0f, kDescender},
        {TextAnchor::LowerCenter, (200.0f - width) / 2, kDescender},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.anchor));
        const Vector2 anchor = AnchorFraction(test.anchor);
        settings_.horizontalAlignment = anchor.x;
        settings_.verticalAlignment = anchor.y;
        const TextInfo& info = Generate(" Hello");
        EXPECT_NEAR(info.characterInfo[0].bottomLeft.x, test.left, kTolerance);
        EXPECT_NEAR(info.lineInfo[0].baseline, test.baseline, kTolerance);
    }

    // The box's pivot lands on the position, scaled.
    settings_.horizontalAlignment = 0.0f;
    settings_.verticalAlignment = 1.0f;
    settings_.pivot = {0.5f, 0.5f};
    settings_.position = {10.0f, 20.0f};
    settings_.scale = 0.5f;
    const TextInfo& placed = Generate(" Hello");
    EXPECT_NEAR(placed.characterInfo[0].bottomLeft.x, 10.0f - 50.0f, kTolerance);
    EXPECT_NEAR(placed.lineInfo[0].baseline, 20.0f + 0.5f * (50.0f - kAscender), kTolerance);
    EXPECT_NEAR(placed.lineInfo[0].width, 0.5f * width, kTolerance);
}

TEST_F(TextGeneratorTest, BuildsOneQuadPerVisibleCharacter)
{
    const TextInfo& info = Generate("a<color=#FF0000>b</color> c");
    ASSERT_EQ(info.characterCount(), 4);
    ASSERT_EQ(info.subMeshCount(), 1);
    const TextMeshInfo& mesh = info.meshInfo[0];
    ASSERT_EQ(mesh.vertexCount(), 12);
    EXPECT_EQ(mesh.triangles.size(), 18u);
    EXPECT_EQ(info.characterInfo[2].vertexIndex, -1);
    EXPECT_EQ(info.characterInfo[3].vertexIndex, 8);
    for (const TextCharacterInfo& c : info.characterInfo) {
        if (!c.isVisible) {
            continue;
        }
        const auto at = static_cast<size_t>(c.vertexIndex);
        // Bottom-left, top-left, top-right, bottom-right.
        EXPECT_EQ(mesh.vertices[at], c.bottomLeft);
        EXPECT_EQ(mesh.vertices[at + 1], c.topLeft);
        EXPECT_EQ(mesh.vertices[at + 2], c.topRight);
        EXPECT_EQ(mesh.vertices[at + 3], c.bottomRight);
        EXPECT_LT(c.bottomLeft.y, c.topLeft.y);
        EXPECT_LT(c.topLeft.x, c.topRight.x);
        EXPECT_EQ(mesh.uvs[at].x, mesh.uvs[at + 1].x);
        EXPECT_LT(mesh.uvs[at].y, mesh.uvs[at + 1].y);
        EXPECT_LT(mesh.uvs[at + 1].x, mesh.uvs[at + 2].x);
        EXPECT_EQ(mesh.colors32[at + 2], c.color);
    }
    EXPECT_EQ(info.characterInfo[1].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(std::vector<int32_t>(mesh.triangles.begin(), mesh.triangles.begin() + 6),
        (std::vector<int32_t>{0, 1, 2, 2, 3, 0}));

    // Hidden characters keep their place but get no quad.
    settings_.maxVisibleCharacters = 1;
    const TextInfo& hidden = Generate("abc");
    EXPECT_EQ(hidden.meshInfo[0].vertexCount(), 4);
    EXPECT_FALSE(hidden.characterInfo[1].isVisible);
    EXPECT_GT(hidden.characterInfo[2].topRight.x, hidden.characterInfo[1].topRight.x);
}

TEST_F(TextGeneratorTest, CjkComesFromTheFallbackAndBreaksBetweenIdeographs)
{
    const float advance = font_->Resolve(U'\u4E2D', false).advance * kSize;
    settings_.wrap = true;
    settings_.boxSize = {advance * 2.5f, 0.0f};
    // 中文中文，中文
    const TextInfo& info = Generate("\u4E2D\u6587\u4E2D\u6587\uFF0C\u4E2D\u6587");
    ASSERT_EQ(info.characterCount(), 7);
    for (const TextCharacterInfo& c : info.characterInfo) {
        EXPECT_TRUE(c.isVisible);
        EXPECT_GT(c.topRight.x - c.bottomLeft.x, 0.0f);
        EXPECT_GT(c.topRight.y - c.bottomLeft.y, 0.0f);
    }
    // Two ideographs a line, except that the full-width comma never starts one: it takes the
    // ideograph before it along to the next line.
    const std::pair<int32_t, int32_t> lines[] = {{0, 2}, {2, 1}, {3, 2}, {5, 2}};
    ASSERT_EQ(info.lineCount(), 4);
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(info.lineInfo[static_cast<size_t>(k)].firstCharacterIndex, lines[k].first) << k;
        EXPECT_EQ(info.lineInfo[static_cast<size_t>(k)].characterCount, lines[k].second) << k;
    }
}

} // namespace
} // namespace engine
