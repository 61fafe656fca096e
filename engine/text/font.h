#pragma once
// A font: one FreeType face with, optionally, a bold face and fallback faces for characters it
// lacks, and the glyph atlas every glyph drawn through it is rasterised into (its bold and
// fallback glyphs included, so a text in one font usually draws from one texture).
//
// Layout metrics are the face's unhinted design metrics per em (multiply by the font size);
// bitmaps are rasterised at whole pixel sizes, a few per octave, and scaled to the quad.

#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GlyphAtlas;
class Texture2D;

// Where a font comes from: its file, and the installed family (and style, "Bold") to ask
// fontconfig for when the file is missing. A source may name a family only.
struct FontSource {
    std::string path = {};
    std::string family = {};
    std::string style = {};

    // From a setting's value: a path when it holds a "/", else a family name. `family` and `style`
    // are what to look for when the path is missing.
    static FontSource FromSetting(std::string_view value, std::string family, std::string style = {});
};

class Font : public Object {
public:
    // Where a character comes from: the face that has it (this font, its bold face or a fallback),
    // its glyph in that face and its advance per em. A character no face has gets this font's
    // missing-glyph box.
    struct Resolved {
        const Font* face = nullptr;
        uint32_t glyphIndex = 0;
        float advance = 0.0f;
    };
    // A rasterised glyph: its atlas cell in UVs and its box in pixels at `pixelSize`, relative to
    // the pen on the baseline (y up). The box includes a one-texel clear border.
    struct Glyph {
        int32_t page = -1;
        float uvMinX = 0.0f;
        float uvMinY = 0.0f;
        float uvMaxX = 0.0f;
        float uvMaxY = 0.0f;
        float left = 0.0f;
        float bottom = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        int32_t pixelSize = 0;
    };

    // Loads face `faceIndex` of a font file (a .ttf, .otf or a collection); nullptr with an error
    // line when it cannot be read. The atlas has pages of `atlasPageSize` texels square.
    static std::shared_ptr<Font> Load(
        const std::string& path, int32_t faceIndex = 0, int32_t atlasPageSize = 1024);
    // The source's file when it is there, else the installed font of its family, found through
    // fontconfig (a warning names the file used instead of a missing one); nullptr with an error
    // line when neither is there. Only a font of the family asked for is taken.
    static std::shared_ptr<Font> Load(const FontSource& source, int32_t atlasPageSize = 1024);
    // A default font: the regular face with its bold face and its fallback for the characters
    // they lack. Without a regular face the fallback face stands in for it (with a warning), so
    // texts still show; nullptr when neither can be had.
    static std::shared_ptr<Font> LoadDefault(
        const FontSource& regular, const FontSource& bold, const FontSource& fallback);
    // The current Runtime's default font (see TextSystem), nullptr without one.
    static std::shared_ptr<Font> GetDefault();

    ~Font() override;
    Font(const Font&) = delete;

    // Named "<family> <style>" ("DejaVu Sans Bold").
    const std::string& path() const { return path_; }
    const std::string& familyName() const { return familyName_; }

    // Drawn for bold text where it has the character.
    const std::shared_ptr<Font>& boldFont() const { return bold_; }
    void SetBoldFont(std::shared_ptr<Font> font);
    // Tried in order for characters neither this face nor (for bold text) the bold face has.
    const std::vector<std::shared_ptr<Font>>& fallbackFonts() const { return fallbacks_; }
    void SetFallbackFonts(std::vector<std::shared_ptr<Font>> fonts);

    // Whether this face alone has a glyph for the character.
    bool HasCharacter(char32_t character) const;

    // Per em: the height above the baseline, the depth below it (positive), and the distance
    // between baselines.
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineHeight() const { return lineHeight_; }

    Resolved Resolve(char32_t character, bool bold) const;
    // The kerning between two glyphs of one face, per em (negative pulls them together).
    float Kerning(const Resolved& left, const Resolved& right) const;
    // The glyph's bitmap in this font's atlas at the raster size for `pixelSize`, rasterised on
    // first use. Page -1 when there is nothing to draw (a space, or a bitmap larger than a page);
    // nullptr for a glyph of no face.
    const Glyph* Rasterize(const Resolved& glyph, float pixelSize);

    // The raster size used for a requested one: whole pixels up to 16, then eight steps an octave,
    // from 6 to 256.
    static int32_t RasterSize(float pixelSize);

    int32_t atlasPageCount() const;
    // The page's texture as of now (see GlyphAtlas::texture).
    std::shared_ptr<Texture2D> atlasTexture(int32_t page);

private:
    struct Face;
    struct Caches;

    Font(std::unique_ptr<Face> face, std::string path, int32_t atlasPageSize);
    Resolved ResolveUncached(char32_t character, bool bold) const;
    const Font* FaceFor(char32_t character, bool bold) const;

    std::unique_ptr<Face> face_;
    std::unique_ptr<Caches> caches_;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::string path_;
    std::string familyName_;
    std::shared_ptr<Font> bold_;
    std::vector<std::shared_ptr<Font>> fallbacks_;
    float ascender_ = 0.0f;
    float descender_ = 0.0f;
    float lineHeight_ = 0.0f;
};

} // namespace engine
