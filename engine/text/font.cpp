/*
 * Loads scalable faces through FreeType, decides which face draws a character, and renders glyph
 * bitmaps on demand. Text takes two steps: Resolve turns a character into a face, a glyph index
 * and an advance, and Rasterize turns that result and a size into a cell of the atlas. Both
 * remember their results in Caches. Resolved characters hold raw pointers to faces, so replacing
 * the bold or fallback fonts has to drop them. Glyphs of those fonts are rendered with their own
 * FreeType face but land in the atlas of the font that was asked.
 */
#include "engine/text/font.h"

#include "engine/core/log.h"
#include "engine/graphics/texture.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_system.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <strings.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr int32_t kMinRaster = 6;
constexpr int32_t kMaxRaster = 256;

// One rendered bitmap. The size is the one RasterSize returned, not the one requested, so requests
// for 21 and 22 pixels share an entry.
struct GlyphKey {
    const Font* face;
    uint32_t glyph;
    int32_t pixels;

    friend bool operator==(const GlyphKey&, const GlyphKey&) = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& key) const
    {
        const auto face = reinterpret_cast<uintptr_t>(key.face);
        // The size takes the low nine bits, which hold up to 511 and so cover kMaxRaster. Glyph 5
        // at 24 pixels gives 5 * 512 + 24 = 2584.
        return std::hash<uint64_t>()(
            (static_cast<uint64_t>(key.glyph) << 9 ^ static_cast<uint64_t>(key.pixels))
            ^ (static_cast<uint64_t>(face) * 0x9E3779B97F4A7C15ull));
    }
};

// The file of an installed font of `family` (with `style` when given), and the face's index in it.
struct InstalledFace {
    std::string path;
    int32_t index = 0;
};

// Takes fontconfig's closest match if one of its family names equals the one asked for, ignoring
// case. The style steers the match but is not checked afterwards, so another style of the family
// can come back. Returns after the config is loaded have to destroy it.
std::optional<InstalledFace> FindInstalled(const std::string& family, const std::string& style)
{
    if (family.empty()) {
        return std::nullopt;
    }
    // A configuration of its own, let go after the lookup: fontconfig's shared one lives until
    // the process ends. Lookups are rare (a configured file is missing).
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return std::nullopt;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty()) {
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    }
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        FcConfigDestroy(config);
        return std::nullopt;
    }
    // fontconfig always offers some font: only one of the family asked for will do.
    bool sameFamily = false;
    FcChar8* name = nullptr;
    for (int i = 0; !sameFamily && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        sameFamily = ::strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0;
    }
    std::optional<InstalledFace> found;
    FcChar8* file = nullptr;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The path is copied here because the string behind file belongs to match, which is
        // destroyed next. The index stays 0 if the pattern has none.
        found = InstalledFace{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    FcConfigDestroy(config);
    return found;
}

} // namespace

FontSource FontSource::FromSetting(std::string_view value, std::string family, std::string style)
{
    // A slash marks a path: "fonts/Body.ttf" keeps the given family as its substitute. "Body Sans"
    // becomes the family itself, and the family argument is ignored.
    if (value.find('/') != std::string_view::npos) {
        return {std::string(value), std::move(family), std::move(style)};
    }
    return {{}, std::string(value), std::move(style)};
}

// Owns a FreeType library and the one face opened from it. pixelSize is the size last set on the
// face, 0 before the first, so Rasterize can skip setting it again.
struct Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int32_t pixelSize = 0;
    float unitsPerEm = 1.0f;
    bool kerning = false;

    ~Face()
    {
        // The face goes first, because FT_Done_FreeType also frees faces still open in its
        // library. The null checks cover a Load that stopped halfway.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

// Rasterize hands out addresses of elements in glyphs, which stay put when the map grows. The low
// tables repeat those pointers, so an element must not be erased while a table names it.
struct Font::Caches {
    // Printable ASCII resolved once, by boldness; everything else by (character, boldness).
    std::array<std::array<Resolved, 128>, 2> ascii{};
    std::array<std::array<bool, 128>, 2> asciiKnown{};
    std::unordered_map<uint64_t, Resolved> others;
    std::unordered_map<GlyphKey, Glyph, GlyphKeyHash> glyphs;
    // Low glyph indices (a Latin font's ASCII) of the raster sizes in use, by face and size.
    struct LowGlyphs {
        const Font* face = nullptr;
        int32_t pixels = 0;
        std::array<const Glyph*, 256> glyphs{};
    };
    std::vector<LowGlyphs> low;
    size_t lastLow = 0;

    // Returns the slot for a glyph index below 256, adding a table for a new pair of face and
    // size, or nullptr for higher indices. A slot holding nullptr means not rasterised yet. The
    // table used last is tried before the search. The address points into a vector, so it may
    // dangle once a later call adds a table.
    const Glyph** FindLow(const Font* face, uint32_t glyph, int32_t pixels)
    {
        if (glyph >= 256) {
            return nullptr;
        }
        if (lastLow < low.size() && low[lastLow].face == face && low[lastLow].pixels == pixels) {
            return &low[lastLow].glyphs[glyph];
        }
        for (size_t i = 0; i < low.size(); ++i) {
            if (low[i].face == face && low[i].pixels == pixels) {
                lastLow = i;
                return &low[i].glyphs[glyph];
            }
        }
        low.push_back(LowGlyphs{face, pixels, {}});
        lastLow = low.size() - 1;
        return &low.back().glyphs[glyph];
    }
    std::vector<uint8_t> scratch;

    void ClearResolved()
    {
        // Resetting the flags is enough for ASCII: Resolve overwrites an old entry before reading
        // it again.
        asciiKnown = {};
        others.clear();
    }
};

std::shared_ptr<Font> Font::Load(const std::string& path, int32_t faceIndex, int32_t atlasPageSize)
{
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) {
        face->library = nullptr;
        Debug::LogError("Font: FreeType could not start");
        return nullptr;
    }
    if (FT_New_Face(face->library, path.c_str(), faceIndex, &face->face) != 0) {
        face->face = nullptr;
        Debug::LogError("Font: cannot read " + path);
        return nullptr;
    }
    // Metrics per em and rendering at several sizes both need outlines, which a bitmap-only font
    // lacks.
    if (!FT_IS_SCALABLE(face->face)) {
        Debug::LogError("Font: not a scalable font: " + path);
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(std::move(face), path, atlasPageSize));
}

std::shared_ptr<Font> Font::Load(const FontSource& source, int32_t atlasPageSize)
{
    std::error_code error;
    // An existing file is final, even if it then fails to load: the family is looked up for a
    // missing path, not for an unreadable file. With the error_code, a failed check counts as
    // missing instead of throwing.
    if (!source.path.empty() && std::filesystem::exists(source.path, error)) {
        return Load(source.path, 0, atlasPageSize);
    }
    const std::optional<InstalledFace> installed = FindInstalled(source.family, source.style);
    if (!installed) {
        if (source.family.empty()) {
            Debug::LogError("Font: cannot read " + source.path);
        } else {
            Debug::LogError(
                "Font: " + (source.path.empty() ? std::string() : "cannot read " + source.path + ", and ")
                + "no font of the family " + source.family + " is installed");
        }
        return nullptr;
    }
    if (!source.path.empty()) {
        Debug::LogWarning(
            "Font: " + source.path + " is missing; using " + installed->path + " (" + source.family + ")");
    }
    return Load(installed->path, installed->index, atlasPageSize);
}

std::shared_ptr<Font> Font::LoadDefault(
    const FontSource& regular, const FontSource& bold, const FontSource& fallback)
{
    std::shared_ptr<Font> font = Load(regular);
    std::shared_ptr<Font> fallbackFont = Load(fallback);
    // The fallback is loaded before this check because it may have to replace the regular font. In
    // that case the bold one is not loaded.
    if (!font) {
        if (fallbackFont) {
            Debug::LogWarning(
                "Font: the fallback font " + fallbackFont->name() + " stands in for the regular one");
        }
        return fallbackFont;
    }
    if (std::shared_ptr<Font> boldFont = Load(bold)) {
        font->SetBoldFont(std::move(boldFont));
    }
    if (fallbackFont) {
        font->SetFallbackFonts({std::move(fallbackFont)});
    }
    return font;
}

std::shared_ptr<Font> Font::GetDefault()
{
    TextSystem* system = GetOrAddSubsystem<TextSystem>();
    return system != nullptr ? system->defaultFont() : nullptr;
}

Font::Font(std::unique_ptr<Face> face, std::string path, int32_t atlasPageSize)
    : face_(std::move(face))
    , caches_(std::make_unique<Caches>())
    , path_(std::move(path))
{
    FT_Face ft = face_->face;
    familyName_ = ft->family_name != nullptr ? ft->family_name : "";
    SetName(ft->style_name != nullptr ? familyName_ + " " + ft->style_name : familyName_);
    // Design units become fractions of an em: 1536 of 2048 is 0.75. The floor of 1 prevents a
    // division by zero.
    face_->unitsPerEm = static_cast<float>(std::max<FT_UShort>(ft->units_per_EM, 1));
    face_->kerning = FT_HAS_KERNING(ft);
    ascender_ = static_cast<float>(ft->ascender) / face_->unitsPerEm;
    // FreeType counts depth below the baseline as negative, so -512 of 2048 becomes 0.25.
    descender_ = static_cast<float>(-ft->descender) / face_->unitsPerEm;
    lineHeight_ = static_cast<float>(ft->height) / face_->unitsPerEm;
    if (lineHeight_ <= 0.0f) {
        lineHeight_ = ascender_ + descender_;
    }
    // Has to follow SetName, since the atlas takes its name from name().
    atlas_ = std::make_unique<GlyphAtlas>(atlasPageSize, "Font Atlas " + name());
}

Font::~Font() = default;

void Font::SetBoldFont(std::shared_ptr<Font> font)
{
    bold_ = std::move(font);
    // Cached results may point at the previous bold face, or at this one because there was no bold
    // face yet.
    caches_->ClearResolved();
}

void Font::SetFallbackFonts(std::vector<std::shared_ptr<Font>> fonts)
{
    fallbacks_ = std::move(fonts);
    caches_->ClearResolved();
}

bool Font::HasCharacter(char32_t character) const
{
    return FT_Get_Char_Index(face_->face, static_cast<FT_ULong>(character)) != 0;
}

// Bold text tries the bold face first, then this one, then the fallbacks in order, so a character
// the bold face lacks can appear in regular weight. A fallback is asked about its own face alone,
// not about its bold or fallback fonts.
const Font* Font::FaceFor(char32_t character, bool bold) const
{
    if (bold && bold_ && bold_->HasCharacter(character)) {
        return bold_.get();
    }
    if (HasCharacter(character)) {
        return this;
    }
    for (const std::shared_ptr<Font>& fallback : fallbacks_) {
        if (fallback && fallback->HasCharacter(character)) {
            return fallback.get();
        }
    }
    return nullptr;
}

Font::Resolved Font::ResolveUncached(char32_t character, bool bold) const
{
    const Font* face = FaceFor(character, bold);
    Resolved resolved;
    if (face == nullptr) {
        // The missing-glyph box of the bold face for bold text, else of this one.
        face = bold && bold_ ? bold_.get() : this;
        resolved.glyphIndex = 0;
    } else {
        resolved.glyphIndex = FT_Get_Char_Index(face->face_->face, static_cast<FT_ULong>(character));
    }
    resolved.face = face;
    FT_Fixed advance = 0;
    // FT_LOAD_NO_SCALE gives font units, whatever size the face is set to. They are divided by the
    // units of the face that owns the glyph, which may differ from this font's: 600 of 1000 is 0.6
    // em, 600 of 2048 about 0.29. On failure the advance stays 0.
    if (FT_Get_Advance(face->face_->face, resolved.glyphIndex, FT_LOAD_NO_SCALE, &advance) == 0) {
        resolved.advance = static_cast<float>(advance) / face->face_->unitsPerEm;
    }
    return resolved;
}

Font::Resolved Font::Resolve(char32_t character, bool bold) const
{
    const size_t style = bold ? 1 : 0;
    if (character < 128) {
        const size_t code = character;
        if (!caches_->asciiKnown[style][code]) {
            caches_->ascii[style][code] = ResolveUncached(character, bold);
            caches_->asciiKnown[style][code] = true;
        }
        return caches_->ascii[style][code];
    }
    // The low bit carries the weight: character 233 has key 466 in regular and 467 in bold.
    const uint64_t key = static_cast<uint64_t>(character) << 1 | style;
    const auto found = caches_->others.find(key);
    if (found != caches_->others.end()) {
        return found->second;
    }
    const Resolved resolved = ResolveUncached(character, bold);
    caches_->others.emplace(key, resolved);
    return resolved;
}

float Font::Kerning(const Resolved& left, const Resolved& right) const
{
    // Glyph indices mean something within one face only, so a pair across two faces gets no
    // kerning.
    if (left.face == nullptr || left.face != right.face || !left.face->face_->kerning) {
        return 0.0f;
    }
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(left.face->face_->face, left.glyphIndex, right.glyphIndex, FT_KERNING_UNSCALED, &delta)
        != 0) {
        return 0.0f;
    }
    return static_cast<float>(delta.x) / left.face->face_->unitsPerEm;
}

int32_t Font::RasterSize(float pixelSize)
{
    // The negated comparison also sends NaN here, before it can reach lround.
    if (!(pixelSize > static_cast<float>(kMinRaster))) {
        return kMinRaster;
    }
    if (pixelSize >= static_cast<float>(kMaxRaster)) {
        return kMaxRaster;
    }
    const auto whole = static_cast<int32_t>(std::lround(pixelSize));
    if (whole <= 16) {
        return whole;
    }
    // Steps of an eighth of the octave's base: 16..32 by 2, 32..64 by 4, and so on.
    int32_t base = 16;
    // Finds the largest power of two not above the size. For 100 the base is 64 and the step 8;
    // 100 / 8 = 12.5 rounds to 13, which gives 104.
    while (base * 2 <= whole) {
        base *= 2;
    }
    const int32_t step = base / 8;
    const auto rounded = static_cast<int32_t>(std::lround(pixelSize / static_cast<float>(step))) * step;
    return std::clamp(rounded, kMinRaster, kMaxRaster);
}

// Looks in the low table, then in the map, and renders on a miss. The entry is stored before
// anything can fail, so a glyph that fails or has no pixels stays cached with page -1 and is not
// tried again.
const Font::Glyph* Font::Rasterize(const Resolved& glyph, float pixelSize)
{
    if (glyph.face == nullptr) {
        return nullptr;
    }
    const int32_t pixels = RasterSize(pixelSize);
    const Glyph** low = caches_->FindLow(glyph.face, glyph.glyphIndex, pixels);
    if (low != nullptr && *low != nullptr) {
        return *low;
    }
    const GlyphKey key{glyph.face, glyph.glyphIndex, pixels};
    const auto found = caches_->glyphs.find(key);
    if (found != caches_->glyphs.end()) {
        return &found->second;
    }
    Glyph& entry = caches_->glyphs[key];
    if (low != nullptr) {
        *low = &entry;
    }
    entry.pixelSize = pixels;

    Face& face = *glyph.face->face_;
    // Several fonts may share this face as bold or fallback, so the size is tracked in the Face.
    // It is recorded after success, so a failed change is not taken for the current size.
    if (face.pixelSize != pixels) {
        if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixels)) != 0) {
            return &entry;
        }
        face.pixelSize = pixels;
    }
    if (FT_Load_Glyph(face.face, glyph.glyphIndex, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT)
        != 0) {
        return &entry;
    }
    const FT_GlyphSlot slot = face.face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const auto width = static_cast<int32_t>(bitmap.width);
    const auto rows = static_cast<int32_t>(bitmap.rows);
    if (width == 0 || rows == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
        return &entry;
    }
    // The extra texel on each side stays clear and keeps neighbouring glyphs out of bilinear
    // samples at the edge.
    const auto cell = atlas_->Allocate(width + 2, rows + 2);
    if (!cell) {
        return &entry;
    }
    // The bitmap row by row, top row first, tightly packed.
    std::vector<uint8_t>& scratch = caches_->scratch;
    scratch.resize(static_cast<size_t>(width) * static_cast<size_t>(rows));
    for (int32_t row = 0; row < rows; ++row) {
        // With a negative pitch the top row lies last in memory: for 3 rows and pitch -8 it is
        // read at offset 16.
        const unsigned char* source = bitmap.pitch >= 0
            ? bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch
            : bitmap.buffer + static_cast<ptrdiff_t>(rows - 1 - row) * -bitmap.pitch;
        std::copy_n(source, width, scratch.begin() + static_cast<ptrdiff_t>(row) * width);
    }
    const GlyphAtlas::Cell inner{cell->page, cell->x + 1, cell->y + 1, width, rows};
    atlas_->Write(inner, scratch, width);

    // The atlas may have raised a small page size, so the UVs divide by its own value.
    const auto size = static_cast<float>(atlas_->pageSize());
    entry.page = cell->page;
    entry.uvMinX = static_cast<float>(cell->x) / size;
    entry.uvMinY = static_cast<float>(cell->y) / size;
    entry.uvMaxX = static_cast<float>(cell->x + cell->width) / size;
    entry.uvMaxY = static_cast<float>(cell->y + cell->height) / size;
    // The box grows by the same border as the cell. With bitmap_left 1, bitmap_top 12, 8 columns
    // and 10 rows, left is 0, bottom 1, width 10 and height 12.
    entry.left = static_cast<float>(slot->bitmap_left - 1);
    entry.bottom = static_cast<float>(slot->bitmap_top - rows - 1);
    entry.width = static_cast<float>(cell->width);
    entry.height = static_cast<float>(cell->height);
    return &entry;
}

int32_t Font::atlasPageCount() const
{
    return atlas_->pageCount();
}

std::shared_ptr<Texture2D> Font::atlasTexture(int32_t page)
{
    // Asking marks the page as handed out, so glyphs rasterised onto it later go to a new texture.
    // Fetch it after rasterising the glyphs to be drawn.
    return atlas_->texture(page);
}

} // namespace engine
