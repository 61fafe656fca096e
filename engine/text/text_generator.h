#pragma once
// Lays out a text in a font and builds its glyph quads: markup, kerning, line breaks at spaces
// and around CJK characters (a word longer than the line breaks between letters), alignment,
// line spacing, preferred sizes. Shared by every text component.
//
// Layout units are those of the font size (an em is `fontSize` units); the output is
// `position + scale * (p - pivot point of the box)`, in the component's local space, y up.
// Lines: the first baseline sits one ascender below the top of the lines; each next one lies
// (descender + line gap of the line above + ascender of its own) * lineSpacing lower, the metrics
// being the font's at the largest size on the line.

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/text/font.h"
#include "engine/text/text_info.h"
#include "engine/text/text_markup.h"

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class TextAlignment : int32_t {
    Left = 0,
    Center = 1,
    Right = 2,
};

enum class FontStyle : int32_t {
    Normal = 0,
    Bold = 1,
};

enum class HorizontalWrapMode : int32_t {
    Wrap = 0,
    Overflow = 1,
};

// The anchor as fractions of a box: x from the left, y from the bottom (UpperLeft is (0, 1)).
Vector2 AnchorFraction(TextAnchor anchor);

struct TextGenerationSettings {
    Font* font = nullptr;
    float fontSize = 14.0f;
    bool bold = false;
    Color color = Color::white;
    bool richText = true;
    float lineSpacing = 1.0f;
    // Breaks lines longer than the box's width (a box of no width never breaks).
    bool wrap = false;
    // The box, in layout units. A width or height of 0 or less is that of the lines themselves.
    Vector2 boxSize{0.0f, 0.0f};
    // Each line across the box (0 left, 1 right), and the lines in the box (0 bottom, 1 top).
    float horizontalAlignment = 0.0f;
    float verticalAlignment = 1.0f;
    // The point of the box at `pivot` (fractions from its bottom-left) lands at `position`.
    Vector2 pivot{0.0f, 0.0f};
    Vector2 position{0.0f, 0.0f};
    float scale = 1.0f;
    // Raster pixels per layout unit.
    float pixelsPerUnit = 1.0f;
    // Characters from this index on are not drawn.
    int32_t maxVisibleCharacters = std::numeric_limits<int32_t>::max();
};

class TextGenerator {
public:
    // Refills `info`, reusing its storage. Without a font the result is empty.
    void Generate(std::string_view text, const TextGenerationSettings& settings, TextInfo& info);

private:
    struct Shaped {
        Font::Resolved glyph;
        float advance = 0.0f;
        float kerning = 0.0f; // before this character, on its line
        float ascender = 0.0f;
        float descender = 0.0f;
        float lineGap = 0.0f;
        bool space = false;
        bool newline = false;
        bool breakBefore = false; // a line may end just before it
        bool breakAfter = false; // a line may end just after it
    };

    void Shape(const TextGenerationSettings& settings, TextInfo& info);
    void BreakLines(const TextGenerationSettings& settings, TextInfo& info);
    void Place(const TextGenerationSettings& settings, TextInfo& info);

    MarkupParser parser_;
    std::vector<MarkupCharacter> characters_;
    std::vector<Shaped> shaped_;
    std::vector<float> penX_;
    std::vector<int32_t> pageToSubMesh_;
};

// A text's layout, kept until the text or a setting changes.
class TextLayout {
public:
    // Whether Update would lay the text out again.
    bool IsStale(const TextGenerationSettings& settings) const;
    // The owner calls this when the text changed.
    void Invalidate() { stale_ = true; }
    // Lays out when stale; true when it did.
    bool Update(std::string_view text, const TextGenerationSettings& settings);
    // Lays out now.
    void Generate(std::string_view text, const TextGenerationSettings& settings);

    TextInfo& info() { return info_; }
    const TextInfo& info() const { return info_; }

private:
    TextGenerator generator_;
    TextInfo info_;
    TextGenerationSettings built_;
    bool stale_ = true;
};

} // namespace engine
