/*
 * Turns marked-up text into glyph quads in a fixed sequence: parse, shape, break, place. Parsing
 * fills an array of styled characters, shaping adds a parallel array of advances and metrics,
 * breaking cuts it into index ranges, and placing turns those into corners and per-page meshes.
 * The stages share member vectors under one character index, so each needs the earlier ones to
 * have run on the same text. A caching layer on top reruns the whole sequence when a setting
 * differs or the owner has reported a text change.
 */
#include "engine/text/text_generator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int32_t kTabSpaces = 4;

bool IsCjk(char32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation that never starts a line.
bool NeverStartsLine(char32_t c)
{
    switch (c) {
    case U'!':
    case U',':
    case U'.':
    case U':':
    case U';':
    case U'?':
    case U')':
    case U']':
    case U'}':
    case 0x3001: // 、
    case 0x3002: // 。
    case 0x300D: // 」
    case 0x300F: // 』
    case 0x3011: // 】
    case 0xFF01: // ！
    case 0xFF09: // ）
    case 0xFF0C: // ，
    case 0xFF0E: // ．
    case 0xFF1A: // ：
    case 0xFF1B: // ；
    case 0xFF1F: // ？
        return true;
    default:
        return false;
    }
}

} // namespace

Vector2 AnchorFraction(TextAnchor anchor)
{
    // Columns repeat every three values and rows run downwards: 5 gives column 2 and row 1, so x =
    // 1.0 and y = 1.0 - 0.5 = 0.5.
    const auto value = static_cast<int32_t>(anchor);
    if (value < 0 || value > 8) {
        return {0.0f, 1.0f};
    }
    const float x = static_cast<float>(value % 3) * 0.5f;
    const float y = 1.0f - static_cast<float>(value / 3) * 0.5f;
    return {x, y};
}

void TextGenerator::Generate(std::string_view text, const TextGenerationSettings& settings, TextInfo& info)
{
    info.lineInfo.clear();
    info.preferredWidth = 0.0f;
    info.preferredHeight = 0.0f;
    if (settings.font == nullptr) {
        info.characterInfo.clear();
        info.linkInfo.clear();
        info.meshInfo.clear();
        return;
    }
    const MarkupStyle base{settings.fontSize, settings.color, settings.bold};
    parser_.Parse(text, settings.richText, base, characters_, info.linkInfo);
    Shape(settings, info);
    BreakLines(settings, info);
    Place(settings, info);
}

// Measures every character in layout units and derives the preferred width. Only explicit newlines
// split lines here, so that width is the same whether or not wrapping is on.
void TextGenerator::Shape(const TextGenerationSettings& settings, TextInfo& info)
{
    const Font& font = *settings.font;
    const size_t count = characters_.size();
    shaped_.resize(count);
    // The descender is a positive depth. Line height 1.2, ascender 0.9 and descender 0.2 leave a
    // gap of 0.1 em; a line height below their sum gives 0 rather than pulling lines together.
    const float lineGapPerEm = std::max(0.0f, font.lineHeight() - font.ascender() - font.descender());
    float lineWidth = 0.0f;
    float inkWidth = 0.0f;
    float widest = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        const MarkupCharacter& c = characters_[i];
        Shaped& s = shaped_[i];
        s = Shaped{};
        s.newline = c.character == U'\n';
        s.space = c.character == U' ' || c.character == U'\t' || c.character == 0x3000;
        if (!s.newline) {
            const bool tab = c.character == U'\t';
            s.glyph = font.Resolve(tab ? U' ' : c.character, c.bold);
            s.advance = s.glyph.advance * c.size * (tab ? static_cast<float>(kTabSpaces) : 1.0f);
        }
        // Newlines get metrics too, so a line holding nothing but a break still has a height.
        s.ascender = font.ascender() * c.size;
        s.descender = font.descender() * c.size;
        s.lineGap = lineGapPerEm * c.size;
        // A kerning pair needs both glyphs at one size and weight, and a newline has no resolved
        // glyph to pair.
        if (i > 0 && !s.newline && !shaped_[i - 1].newline && characters_[i - 1].size == c.size
            && characters_[i - 1].bold == c.bold) {
            s.kerning = font.Kerning(shaped_[i - 1].glyph, s.glyph) * c.size;
        }
        const bool cjk = IsCjk(c.character);
        s.breakBefore = cjk && !NeverStartsLine(c.character);
        s.breakAfter = s.space || cjk;

        if (s.newline) {
            widest = std::max(widest, inkWidth);
            lineWidth = 0.0f;
            inkWidth = 0.0f;
        } else {
            lineWidth += s.kerning + s.advance;
            if (!s.space) {
                inkWidth = lineWidth;
            }
        }
    }
    widest = std::max(widest, inkWidth);
    info.preferredWidth = widest * settings.scale;
}

// Fills lines greedily: x is the width of the current line so far, breakAt the latest allowed
// break on it or -1. The ranges cover every character exactly once and in order, which Place
// relies on to fill its arrays.
void TextGenerator::BreakLines(const TextGenerationSettings& settings, TextInfo& info)
{
    const auto count = static_cast<int32_t>(shaped_.size());
    const float limit = settings.boxSize.x;
    const bool wrap = settings.wrap && limit > 0.0f;
    // Rounding in the summed advances must not wrap text that just fits; a limit of 200 allows
    // 0.02 units over.
    const float tolerance = 1e-4f * std::max(1.0f, limit);
    // A line may end after character j when j is a space, or when j or the next one is CJK and
    // the next one may start a line.
    const auto mayBreakAfter = [this, count](int32_t j) {
        if (j + 1 >= count) {
            return false;
        }
        const Shaped& here = shaped_[static_cast<size_t>(j)];
        const Shaped& next = shaped_[static_cast<size_t>(j + 1)];
        if (here.space) {
            return true;
        }
        // Breaking before a space would start the next line with it; breaking before a newline
        // would leave that newline alone as an extra blank line.
        if (next.space || next.newline) {
            return false;
        }
        // Between 中 and 。 this is false, keeping the mark with its character; between a and 中
        // breakBefore allows the break, between 中 and a breakAfter does.
        const bool nextMayStart = !NeverStartsLine(characters_[static_cast<size_t>(j + 1)].character);
        return nextMayStart && (here.breakAfter || next.breakBefore);
    };
    const auto endLine = [&info](int32_t first, int32_t last) {
        TextLineInfo& line = info.lineInfo.emplace_back();
        line.firstCharacterIndex = first;
        line.characterCount = last - first + 1;
    };

    int32_t start = 0;
    int32_t breakAt = -1;
    float x = 0.0f;
    int32_t i = 0;
    while (i < count) {
        const Shaped& s = shaped_[static_cast<size_t>(i)];
        // The newline belongs to the line it ends: "a\nb" gives the ranges 0-1 and 2-2.
        if (s.newline) {
            endLine(start, i);
            start = i + 1;
            x = 0.0f;
            breakAt = -1;
            ++i;
            continue;
        }
        // The first character's kerning refers to one on another line, so it is dropped. Place
        // must follow the same rule, or lines would be drawn at a width other than the one tested
        // here.
        const float right = x + (i > start ? s.kerning : 0.0f) + s.advance;
        // Spaces may run past the limit. Requiring i > start leaves at least one character on each
        // line, so a box narrower than a letter still makes progress.
        if (wrap && !s.space && i > start && right > limit + tolerance) {
            // With a limit of 50 and advances of 12, "aa bb" reaches 60 at the last b; breakAt is
            // 2, so the line keeps 0-2 and the next starts at 3 with x = 12. Without an allowed
            // break the line is split before i, whatever the characters are.
            const int32_t last = breakAt >= start ? breakAt : i - 1;
            endLine(start, last);
            start = last + 1;
            // Measure again what moved to the new line.
            x = 0.0f;
            breakAt = -1;
            for (int32_t j = start; j < i; ++j) {
                const Shaped& moved = shaped_[static_cast<size_t>(j)];
                x += (j > start ? moved.kerning : 0.0f) + moved.advance;
                if (mayBreakAfter(j)) {
                    breakAt = j;
                }
            }
            // i stays put, so the same character is tested again on the new line and may wrap once
            // more.
            continue;
        }
        x = right;
        if (mayBreakAfter(i)) {
            breakAt = i;
        }
        ++i;
    }
    // Empty text gets no line at all, while "a\n" gets two, the second without characters.
    if (count > 0) {
        if (start < count) {
            endLine(start, count - 1);
        } else {
            endLine(count, count - 1); // the empty line after a final line break
        }
    }
}

// Works in three passes: stack the lines downwards from y = 0 to learn their extent, place the
// characters once the box is known, then convert the line records. The middle pass reads those
// records in layout units, so the conversion has to come last.
void TextGenerator::Place(const TextGenerationSettings& settings, TextInfo& info)
{
    Font& font = *settings.font;
    const size_t count = shaped_.size();
    penX_.resize(count);

    // Line metrics in layout units; the line records hold them until they are placed.
    float maxWidth = 0.0f;
    float previousDrop = 0.0f; // descender + line gap of the line above
    float baseline = 0.0f;
    float blockHeight = 0.0f;
    for (size_t k = 0; k < info.lineInfo.size(); ++k) {
        TextLineInfo& line = info.lineInfo[k];
        float x = 0.0f;
        float ink = 0.0f;
        float ascender = 0.0f;
        float descender = 0.0f;
        float gap = 0.0f;
        const auto first = static_cast<size_t>(line.firstCharacterIndex);
        const size_t end = first + static_cast<size_t>(line.characterCount);
        for (size_t j = first; j < end; ++j) {
            const Shaped& s = shaped_[j];
            if (!s.newline) {
                x += j > first ? s.kerning : 0.0f;
            }
            penX_[j] = x;
            x += s.advance;
            // Trailing spaces do not move ink, so right-aligned lines end at their last non-space
            // character.
            if (!s.space && !s.newline) {
                ink = x;
            }
            ascender = std::max(ascender, s.ascender);
            descender = std::max(descender, s.descender);
            gap = std::max(gap, s.lineGap);
        }
        if (line.characterCount == 0) {
            const float size = count > 0 ? characters_.back().size : settings.fontSize;
            ascender = font.ascender() * size;
            descender = font.descender() * size;
            gap = std::max(0.0f, font.lineHeight() - font.ascender() - font.descender()) * size;
        }
        // With ascender 8, descender 2, gap 1 and spacing 1 the baselines are -8 and -8 - (3 + 8)
        // = -19, and the block is 2 + 19 = 21 high. The gap under the last line is not counted.
        baseline = k == 0 ? -ascender : baseline - (previousDrop + ascender) * settings.lineSpacing;
        previousDrop = descender + gap;
        line.width = ink;
        line.baseline = baseline;
        line.ascender = ascender;
        line.descender = descender;
        maxWidth = std::max(maxWidth, ink);
        blockHeight = descender - baseline;
    }

    const float boxWidth = settings.boxSize.x > 0.0f ? settings.boxSize.x : maxWidth;
    const float boxHeight = settings.boxSize.y > 0.0f ? settings.boxSize.y : blockHeight;
    // Heights are measured from the box's bottom. For a box of 100 and a block of 21, alignment 1
    // gives 100, 0 gives 21 and 0.5 gives 60.5. A block taller than the box spills out of it.
    const float top = boxHeight - (1.0f - settings.verticalAlignment) * (boxHeight - blockHeight);
    const Vector2 pivot(settings.pivot.x * boxWidth, settings.pivot.y * boxHeight);
    const float scale = settings.scale;
    const auto outX = [&](float x) { return settings.position.x + scale * (x - pivot.x); };
    const auto outY = [&](float y) { return settings.position.y + scale * (y - pivot.y); };
    info.preferredHeight = blockHeight * scale;

    // Maps an atlas page to its sub-mesh, -1 until a glyph from that page is drawn.
    pageToSubMesh_.assign(static_cast<size_t>(std::max(font.atlasPageCount(), 1)), -1);
    size_t subMeshes = 0;
    // Every entry is written below, so the old ones are kept rather than cleared first.
    info.characterInfo.resize(count);
    for (size_t k = 0; k < info.lineInfo.size(); ++k) {
        TextLineInfo& line = info.lineInfo[k];
        // A line of 60 in a box of 100 starts at 20 when centred; a centred line wider than the
        // box starts at a negative x.
        const float lineX = settings.horizontalAlignment * (boxWidth - line.width);
        const float lineBaseline = top + line.baseline;
        const auto first = static_cast<size_t>(line.firstCharacterIndex);
        const size_t end = first + static_cast<size_t>(line.characterCount);
        for (size_t j = first; j < end; ++j) {
            const MarkupCharacter& c = characters_[j];
            const Shaped& s = shaped_[j];
            TextCharacterInfo& ci = info.characterInfo[j];
            ci = TextCharacterInfo{};
            ci.character = c.character;
            ci.index = c.index;
            ci.lineNumber = static_cast<int32_t>(k);
            ci.color = Color32(c.color);
            ci.fontSize = c.size;
            ci.bold = c.bold;
            const float x = lineX + penX_[j];

            const Font::Glyph* glyph = nullptr;
            if (!s.newline && !s.space) {
                glyph = font.Rasterize(s.glyph, c.size * settings.pixelsPerUnit);
            }
            // Such a character adds no vertices and keeps isVisible false; a newline's box has no
            // width, its advance being 0.
            if (glyph == nullptr || glyph->page < 0) {
                ci.bottomLeft = Vector3(outX(x), outY(lineBaseline - s.descender), 0.0f);
                ci.topLeft = Vector3(outX(x), outY(lineBaseline + s.ascender), 0.0f);
                ci.topRight = Vector3(outX(x + s.advance), outY(lineBaseline + s.ascender), 0.0f);
                ci.bottomRight = Vector3(outX(x + s.advance), outY(lineBaseline - s.descender), 0.0f);
                continue;
            }
            // Glyph offsets are in raster pixels. Size 14 rasterised at 28 pixels gives 0.5 units
            // per pixel, so a bitmap 10 pixels wide covers 5 units.
            const float unitsPerPixel = c.size / static_cast<float>(glyph->pixelSize);
            const float left = outX(x + glyph->left * unitsPerPixel);
            const float right = outX(x + (glyph->left + glyph->width) * unitsPerPixel);
            const float bottom = outY(lineBaseline + glyph->bottom * unitsPerPixel);
            const float topY = outY(lineBaseline + (glyph->bottom + glyph->height) * unitsPerPixel);
            ci.bottomLeft = Vector3(left, bottom, 0.0f);
            ci.topLeft = Vector3(left, topY, 0.0f);
            ci.topRight = Vector3(right, topY, 0.0f);
            ci.bottomRight = Vector3(right, bottom, 0.0f);
            // The limit counts spaces and newlines: with 2, "a b" draws only a. The signed
            // comparison lets a negative limit hide everything instead of becoming a huge unsigned
            // number.
            if (static_cast<int64_t>(j) >= static_cast<int64_t>(settings.maxVisibleCharacters)) {
                continue;
            }

            const auto page = static_cast<size_t>(glyph->page);
            // The table was sized before the loop rasterised anything, so a page index past that
            // count needs new entries.
            if (page >= pageToSubMesh_.size()) {
                pageToSubMesh_.resize(page + 1, -1);
            }
            if (pageToSubMesh_[page] < 0) {
                // Sub-meshes are numbered by first use; an entry from an earlier run is emptied
                // and reused to keep its storage.
                if (subMeshes < info.meshInfo.size()) {
                    info.meshInfo[subMeshes].Clear();
                } else {
                    info.meshInfo.emplace_back();
                }
                info.meshInfo[subMeshes].page = glyph->page;
                pageToSubMesh_[page] = static_cast<int32_t>(subMeshes);
                ++subMeshes;
            }
            const int32_t subMesh = pageToSubMesh_[page];
            TextMeshInfo& mesh = info.meshInfo[static_cast<size_t>(subMesh)];
            // Taken before the pushes, so it indexes the quad's first corner: with 4 vertices
            // present, the triangles are 4, 5, 6 and 6, 7, 4.
            const int32_t vertex = mesh.vertexCount();
            mesh.vertices.push_back(ci.bottomLeft);
            mesh.vertices.push_back(ci.topLeft);
            mesh.vertices.push_back(ci.topRight);
            mesh.vertices.push_back(ci.bottomRight);
            mesh.uvs.emplace_back(glyph->uvMinX, glyph->uvMinY);
            mesh.uvs.emplace_back(glyph->uvMinX, glyph->uvMaxY);
            mesh.uvs.emplace_back(glyph->uvMaxX, glyph->uvMaxY);
            mesh.uvs.emplace_back(glyph->uvMaxX, glyph->uvMinY);
            for (int corner = 0; corner < 4; ++corner) {
                mesh.colors32.push_back(ci.color);
            }
            for (const int32_t offset : {0, 1, 2, 2, 3, 0}) {
                mesh.triangles.push_back(vertex + offset);
            }
            ci.isVisible = true;
            ci.subMeshIndex = subMesh;
            ci.vertexIndex = vertex;
        }
    }
    info.meshInfo.resize(subMeshes);

    for (TextLineInfo& line : info.lineInfo) {
        const float lineBaseline = top + line.baseline;
        // Both are still distances from the baseline; the assignments below replace them with
        // positions.
        const float ascender = line.ascender;
        const float descender = line.descender;
        line.width *= scale;
        line.baseline = outY(lineBaseline);
        line.ascender = outY(lineBaseline + ascender);
        line.descender = outY(lineBaseline - descender);
    }
}

namespace {

bool Same(Vector2 a, Vector2 b)
{
    return a.x == b.x && a.y == b.y;
}

// Compares every field exactly. A field added to the settings must be added here too, or changing
// it would leave the old layout in place. The font is compared as a pointer, so changes within it
// are not seen.
bool SameSettings(const TextGenerationSettings& a, const TextGenerationSettings& b)
{
    return a.font == b.font && a.fontSize == b.fontSize && a.bold == b.bold && a.color == b.color
        && a.richText == b.richText && a.lineSpacing == b.lineSpacing && a.wrap == b.wrap
        && Same(a.boxSize, b.boxSize) && a.horizontalAlignment == b.horizontalAlignment
        && a.verticalAlignment == b.verticalAlignment && Same(a.pivot, b.pivot)
        && Same(a.position, b.position) && a.scale == b.scale && a.pixelsPerUnit == b.pixelsPerUnit
        && a.maxVisibleCharacters == b.maxVisibleCharacters;
}

} // namespace

bool TextLayout::IsStale(const TextGenerationSettings& settings) const
{
    return stale_ || !SameSettings(settings, built_);
}

// The text is not compared: new text with unchanged settings takes effect only after Invalidate.
// The first call lays out in any case, because stale_ starts true.
bool TextLayout::Update(std::string_view text, const TextGenerationSettings& settings)
{
    if (!IsStale(settings)) {
        return false;
    }
    Generate(text, settings);
    return true;
}

void TextLayout::Generate(std::string_view text, const TextGenerationSettings& settings)
{
    generator_.Generate(text, settings, info_);
    built_ = settings;
    stale_ = false;
}

} // namespace engine
