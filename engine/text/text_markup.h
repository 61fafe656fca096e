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

#include <cstddef>
#include <cstdint>
#include <string>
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
    // Where the text goes on after the tag that opens at text[at] (a '<'), once applied; 0 when
    // the bracket makes no tag.
    size_t TagEnd(std::string_view text, size_t at, int32_t characterCount, std::vector<TextLinkInfo>& links);
    // Applies the text between '<' and '>' (without the blanks before the '>'); false when it is
    // not a tag. `holdsBracket` says whether the text holds another '<'.
    bool ApplyTag(
        std::string_view tag, bool holdsBracket, int32_t characterCount, std::vector<TextLinkInfo>& links);

    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int32_t boldDepth_ = 0;
    int32_t linkCount_ = 0;
    bool linkOpen_ = false;
    // The next '>' and the next '<' after the last '<' looked at, and where the blanks before that
    // '>' begin: each is searched for once and kept while the parse moves on, so no byte is
    // searched twice however many brackets fail to make a tag.
    size_t close_ = 0;
    size_t open_ = 0;
    size_t tagEnd_ = 0;
    bool searched_ = false;
};

// Decodes the code point at text[at], setting `length` to its byte count.
char32_t DecodeUtf8(std::string_view text, size_t at, size_t& length);
// Appends the UTF-8 bytes of the code point `code`.
void AppendUtf8(std::string& out, char32_t code);

} // namespace engine
