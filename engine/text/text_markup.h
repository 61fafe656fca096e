#pragma once
// The rich-text markup: UTF-8 text with tags that style the characters between an opening tag and
// its closing one. Tags (names in any case; values may be quoted):
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=name> ... </color>
//   <size=N> ... </size>            N in the text's own size units
//   <b> ... </b>
//   <link="id"> ... </link>         a new link closes an open one
// A closing tag ends the innermost open tag of its kind. Anything in angle brackets that is not
// one of these (an unknown name, a colour or size that does not parse) is shown as written.
// Carriage returns are dropped; invalid UTF-8 bytes read as U+FFFD.

#include "engine/core/color.h"
#include "engine/text/text_info.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct MarkupStyle {
    float size = 14.0f;
    Color color = Color::white;
    bool bold = false;
};

struct MarkupCharacter {
    char32_t character = 0;
    // Byte offset in the source text.
    int32_t index = 0;
    float size = 0.0f;
    Color color{};
    bool bold = false;
};

class MarkupParser {
public:
    // Fills `characters` and `links` (reusing their storage). Without `richText` every character
    // is literal and no link is made.
    void Parse(std::string_view text, bool richText, const MarkupStyle& base,
        std::vector<MarkupCharacter>& characters, std::vector<TextLinkInfo>& links);

private:
    // Applies the text between '<' and '>'; false when it is not a tag.
    bool ApplyTag(std::string_view tag, int32_t characterCount, std::vector<TextLinkInfo>& links);

    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int32_t boldDepth_ = 0;
    int32_t linkCount_ = 0;
    bool linkOpen_ = false;
};

// Decodes the code point at text[at], setting `length` to its byte count.
char32_t DecodeUtf8(std::string_view text, size_t at, size_t& length);

} // namespace engine
