/*
 * Loads installed DejaVu and WenQuanYi faces and checks them against numbers from the font files:
 * metrics, character lookup, kerning and rasterised glyphs. A regular font is joined to a bold
 * face and a fallback list, and lookups made through it return the face that really holds the
 * character, which then decides advance, kerning and glyph. The later tests cover how a font is
 * found from a path, a family name or the settings, and what stands in when that fails. Log lines
 * are counted along the way, as a failed load has to report itself once.
 */
#include "engine/text/font.h"

#include "engine/core/runtime.h"
#include "engine/graphics/texture.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// DejaVu Sans has 2048 units per em.
constexpr float kEm = 2048.0f;

class FontTest : public lanesplit::testing::HeadlessTest {
protected:
    // The three font files have to be installed: Load gives nullptr for a file it cannot read, and
    // font_ is used right away. The bold face and the fallback are hooked onto font_ alone, so
    // tests reach them by resolving through font_.
    FontTest()
    {
        font_ = Font::Load(kRegular);
        bold_ = Font::Load(kBold);
        cjk_ = Font::Load(kCjk);
        font_->SetBoldFont(bold_);
        font_->SetFallbackFonts({cjk_});
    }

    std::shared_ptr<Font> font_;
    std::shared_ptr<Font> bold_;
    std::shared_ptr<Font> cjk_;
};

TEST_F(FontTest, AFileThatIsNotAFontGivesNothingAndOneErrorLine)
{
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(log().Count("Font: cannot read /nonexistent/font.ttf"), 1u);
}

TEST_F(FontTest, MetricsAreTheFacesDesignMetricsPerEm)
{
    EXPECT_EQ(font_->familyName(), "DejaVu Sans");
    EXPECT_EQ(bold_->familyName(), "DejaVu Sans");
    EXPECT_EQ(bold_->name(), "DejaVu Sans Bold");
    // hhea: ascender 1901, descender -483, no line gap.
    EXPECT_FLOAT_EQ(font_->ascender(), 1901.0f / kEm);
    // The descender comes back as a positive distance below the baseline, although the file stores
    // it negative.
    EXPECT_FLOAT_EQ(font_->descender(), 483.0f / kEm);
    // Ascender plus descender plus gap: 1901 + 483 + 0 = 2384 units, about 1.164 em.
    EXPECT_FLOAT_EQ(font_->lineHeight(), 2384.0f / kEm);
}

TEST_F(FontTest, ResolvesThroughTheBoldFaceAndTheFallbacks)
{
    const Font::Resolved a = font_->Resolve(U'a', false);
    EXPECT_EQ(a.face, font_.get());
    EXPECT_FLOAT_EQ(a.advance, 1255.0f / kEm);
    EXPECT_EQ(font_->Resolve(U'a', true).face, bold_.get());

    // Neither DejaVu face has CJK ideographs.
    EXPECT_FALSE(font_->HasCharacter(U'\u4E2D'));
    EXPECT_EQ(font_->Resolve(U'\u4E2D', false).face, cjk_.get());
    // Bold does not stop the search: with no ideograph in the bold face either, the lookup still
    // ends at the fallback.
    EXPECT_EQ(font_->Resolve(U'\u4E2D', true).face, cjk_.get());
    EXPECT_GT(font_->Resolve(U'\u4E2D', false).advance, 0.0f);

    // A character no face has: the missing-glyph box.
    const Font::Resolved missing = font_->Resolve(U'\U0010FFFD', false);
    // The box belongs to the font asked, not to the last fallback tried, and its glyph index is 0.
    EXPECT_EQ(missing.face, font_.get());
    EXPECT_EQ(missing.glyphIndex, 0u);
}

TEST_F(FontTest, KernsPairsOfOneFace)
{
    const Font::Resolved a = font_->Resolve(U'A', false);
    const Font::Resolved v = font_->Resolve(U'V', false);
    // A negative value pulls the pair together, here by about 0.064 em.
    EXPECT_FLOAT_EQ(font_->Kerning(a, v), -131.0f / kEm);
    // Glyphs of two different faces have no common kerning, so the result is zero.
    EXPECT_FLOAT_EQ(font_->Kerning(v, font_->Resolve(U'\u4E2D', false)), 0.0f);
    EXPECT_FLOAT_EQ(font_->Kerning(font_->Resolve(U'l', false), font_->Resolve(U'l', false)), 0.0f);
}

TEST(FontRaster, SizesAreWholeUpTo16ThenEightStepsAnOctave)
{
    // From 16 to 32 the step is 2, from 32 to 64 it is 4, and so on. 17 lies halfway and goes up
    // to 18, 33 goes down to 32, and 100 is 12.5 steps of 8, which gives 13 * 8 = 104. Results
    // stay within 6 and 256.
    const std::pair<float, int32_t> cases[] = {
        {0.0f, 6},
        {5.2f, 6},
        {12.4f, 12},
        {16.0f, 16},
        {17.0f, 18},
        {31.0f, 32},
        {33.0f, 32},
        {100.0f, 104},
        {255.0f, 256},
        {900.0f, 256},
    };
    for (const auto& [requested, raster] : cases) {
        EXPECT_EQ(Font::RasterSize(requested), raster) << requested;
    }
}

TEST_F(FontTest, RasterisesGlyphsOnceIntoItsOwnAtlas)
{
    // 32 is itself a raster size. A request for 31.6 is rounded to it as well, which is why it
    // later yields the same glyph pointer.
    const Font::Glyph* a = font_->Rasterize(font_->Resolve(U'A', false), 32.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->page, 0);
    EXPECT_EQ(a->pixelSize, 32);
    // The capital's height is 1493 units: about 23 pixels, plus the clear border.
    EXPECT_NEAR(a->height, 32.0f * 1493.0f / kEm + 2.0f, 1.5f);
    // The one-pixel border puts the bottom of the cell a pixel below the baseline on which the A
    // stands.
    EXPECT_NEAR(a->bottom, -1.0f, 0.5f);
    EXPECT_LT(a->uvMinX, a->uvMaxX);
    EXPECT_LT(a->uvMinY, a->uvMaxY);
    // The same raster size is the same glyph.
    EXPECT_EQ(font_->Rasterize(font_->Resolve(U'A', false), 31.6f), a);

    // Some texel of the cell is covered.
    const std::shared_ptr<Texture2D> page = font_->atlasTexture(0);
    // The uv limits are fractions of the page, so multiplying by the page size gives back the
    // texels of the cell.
    const int32_t size = page->width();
    int covered = 0;
    for (int y = static_cast<int>(a->uvMinY * size); y < static_cast<int>(a->uvMaxY * size); ++y) {
        for (int x = static_cast<int>(a->uvMinX * size); x < static_cast<int>(a->uvMaxX * size); ++x) {
            covered += page->pixelData()[static_cast<size_t>(y * size + x)].a > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 50);

    // A space has nothing to draw: the glyph exists, but page -1 says it takes no room in the
    // atlas.
    EXPECT_EQ(font_->Rasterize(font_->Resolve(U' ', false), 32.0f)->page, -1);
    // Fallback glyphs go to the font they were reached through.
    EXPECT_EQ(font_->Rasterize(font_->Resolve(U'\u4E2D', false), 32.0f)->page, 0);
    // The ideograph above was drawn into the atlas of font_, so the fallback font has not opened a
    // page of its own.
    EXPECT_EQ(cjk_->atlasPageCount(), 0);
}

TEST_F(FontTest, AMissingFileIsReplacedByTheInstalledFontOfItsFamily)
{
    struct Case {
        FontSource source;
        const char* name; // nullptr: nothing found
    };
    // The search order is the path, then the family with its style. The family matches whatever
    // its letter case, as "dejavu sans" shows, and no style means the regular face.
    const Case cases[] = {
        {{.path = "/nonexistent/DejaVuSans.ttf", .family = "DejaVu Sans"}, "DejaVu Sans Book"},
        {{.path = "/nonexistent/Bold.ttf", .family = "dejavu sans", .style = "Bold"}, "DejaVu Sans Bold"},
        {{.family = "WenQuanYi Micro Hei"}, "WenQuanYi Micro Hei Regular"},
        {{.path = kRegular, .family = "WenQuanYi Micro Hei"}, "DejaVu Sans Book"}, // the file comes first
        {{.path = "/nonexistent/Face.ttf", .family = "No Such Family Anywhere"}, nullptr},
        {{.path = "/nonexistent/Face.ttf"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source.path + " / " + c.source.family);
        // Emptied for every case, so the error counts below belong to one load.
        log().Clear();
        const std::shared_ptr<Font> font = Font::Load(c.source);
        if (c.name == nullptr) {
            EXPECT_EQ(font, nullptr);
            EXPECT_EQ(log().lines(LogType::Error).size(), 1u);
            continue;
        }
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->name(), c.name);
        EXPECT_TRUE(std::filesystem::exists(font->path()));
        // A missing path is no error as long as the family leads to an installed font.
        EXPECT_TRUE(log().lines(LogType::Error).empty());
    }
}

TEST_F(FontTest, ASettingNamesAFileOrAFamily)
{
    const FontSource file = FontSource::FromSetting("/fonts/Face.ttf", "DejaVu Sans", "Bold");
    EXPECT_EQ(file.path, "/fonts/Face.ttf");
    EXPECT_EQ(file.family, "DejaVu Sans");
    EXPECT_EQ(file.style, "Bold");
    // The same call with a name in place of a file: the path stays empty and the name replaces the
    // default family, while the style is kept.
    const FontSource family = FontSource::FromSetting("Noto Sans", "DejaVu Sans", "Bold");
    EXPECT_EQ(family.path, "");
    EXPECT_EQ(family.family, "Noto Sans");
    EXPECT_EQ(family.style, "Bold");
}

TEST_F(FontTest, WithoutItsRegularFaceTheDefaultFontIsTheFallbackFace)
{
    // Neither the path nor the family can be found, so this source gives no font at all.
    const FontSource missing{.path = "/nonexistent/Regular.ttf", .family = "No Such Family Anywhere"};
    const std::shared_ptr<Font> font
        = Font::LoadDefault(missing, {.path = kBold}, {.path = kCjk, .family = "WenQuanYi Micro Hei"});
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->familyName(), "WenQuanYi Micro Hei");
    EXPECT_EQ(font->Resolve(U'a', false).face, font.get());
    EXPECT_EQ(font->Resolve(U'\u4E2D', false).face, font.get());
    EXPECT_EQ(log().lines(LogType::Error).size(), 1u); // the regular face
    EXPECT_EQ(
        log().Count("Font: the fallback font WenQuanYi Micro Hei Regular stands in for the regular one"), 1u);

    log().Clear();
    const std::shared_ptr<Font> whole
        = Font::LoadDefault({.path = kRegular}, {.path = kBold}, {.path = kCjk});
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->name(), "DejaVu Sans Book");
    EXPECT_EQ(whole->Resolve(U'a', true).face, whole->boldFont().get());
    EXPECT_EQ(whole->Resolve(U'\u4E2D', false).face->familyName(), "WenQuanYi Micro Hei");
    EXPECT_TRUE(log().lines().empty());

    // With no face left to stand in, the result is nullptr.
    EXPECT_EQ(Font::LoadDefault(missing, missing, missing), nullptr);
}

TEST(DefaultFontTest, AMissingFileOrFaceNeverLeavesTheGameWithoutText)
{
    // LANESPLIT_DATA_DIR has to be set in the environment, as the path is built straight from it.
    const std::filesystem::path folder
        = std::filesystem::path(std::getenv("LANESPLIT_DATA_DIR")) / "default-font";
    std::filesystem::create_directories(folder);
    struct Case {
        const char* regular;
        const char* family;
    };
    const Case cases[] = {
        {"/nonexistent/DejaVuSans.ttf", "DejaVu Sans"},
        {"No Such Family Anywhere", "WenQuanYi Micro Hei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.regular);
        // The temporary stream is closed at the end of this statement, so the settings are
        // complete on disk before the runtime is pointed at the folder.
        std::ofstream(folder / "settings.json") << "{\"fonts\": {\"regular\": \"" << c.regular << "\"}}";
        Runtime runtime(RuntimeOptions{.seed = 1, .dataDir = folder.string()});
        runtime.log().SetConsoleEnabled(false);
        const std::shared_ptr<Font> font = Font::GetDefault();
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->familyName(), c.family);
        // Index 0 is the missing-glyph box, so any other index means the letter can be drawn.
        EXPECT_NE(font->Resolve(U'a', false).glyphIndex, 0u);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace engine
