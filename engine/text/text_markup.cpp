/*
 * Splits text into decoded characters, each with a size, colour and weight, and takes out the tags
 * it understands. The main loop moves forward through the bytes; at a '<' it looks for a whole
 * tag, which either changes the style state and yields no character, or is shown as plain text.
 * Open colours and sizes sit on separate stacks, bold is a depth count and at most one link is
 * open, so tags of different kinds may overlap.
 */
#include "engine/text/text_markup.h"

#include "engine/core/ascii.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The longest tag name, "color" and "size" and "link" and "b" being the others.
constexpr size_t kLongestName = 5;

// The blanks a tag may hold between its parts.
constexpr std::string_view kBlanks = " \t";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsTagName(std::string_view name)
{
    return EqualsIgnoringAsciiCase(name, "b") || EqualsIgnoringAsciiCase(name, "color")
        || EqualsIgnoringAsciiCase(name, "size") || EqualsIgnoringAsciiCase(name, "link");
}

// A value without the blanks before it (the tag has none at its end) and without its quotes.
std::string_view Unquote(std::string_view value)
{
    value = TrimStart(value, kBlanks);
    // Both ends must carry the same quote, so a lone quote or a mismatched pair stays part of the
    // value.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
        && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

} // namespace

// Needs at < text.size(). The bytes E4 B8 AD give 4, then 0x138, then 0x4E2D, with length 3. Every
// failure returns the replacement with length 1, so the caller resumes at the very next byte and
// can pick up a valid character there.
char32_t DecodeUtf8(std::string_view text, size_t at, size_t& length)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    length = 1;
    if (lead < 0x80) {
        return lead;
    }
    size_t extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return kReplacement;
    }
    if (at + extra >= text.size()) {
        return kReplacement;
    }
    for (size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) {
            return kReplacement;
        }
        code = code << 6 | (next & 0x3F);
    }
    // The minimum rejects overlong forms: C0 AF decodes to 0x2F, below 0x80. Surrogates and codes
    // past the Unicode range are refused as well.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kReplacement;
    }
    length = extra + 1;
    return code;
}

// The reverse of DecodeUtf8, so 0x4E2D becomes E4 B8 AD. It does not check the code: a surrogate
// comes out as three bytes that DecodeUtf8 refuses.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Takes what stands between the brackets, without blanks at its end. True means the tag is
// consumed; false means no state was changed, so the caller can show the '<' as text.
bool MarkupParser::ApplyTag(
    std::string_view tag, bool holdsBracket, int32_t characterCount, std::vector<TextLinkInfo>& links)
{
    // Each step below reads a bounded part of the tag, or blanks that follow its '<' or a valid
    // name (which no other tag reads), until the tag is known to apply; so a text of brackets that
    // make no tags costs no more than plain text.
    tag = TrimStart(tag, kBlanks);
    // A closing tag undoes only the latest tag of its own kind. With nothing open it has no
    // effect, yet it is still consumed rather than shown.
    if (!tag.empty() && tag.front() == '/') {
        const std::string_view name = TrimStart(tag.substr(1), kBlanks);
        if (EqualsIgnoringAsciiCase(name, "color")) {
            if (!colors_.empty()) {
                colors_.pop_back();
            }
        } else if (EqualsIgnoringAsciiCase(name, "size")) {
            if (!sizes_.empty()) {
                sizes_.pop_back();
            }
        } else if (EqualsIgnoringAsciiCase(name, "b")) {
            boldDepth_ = boldDepth_ > 0 ? boldDepth_ - 1 : 0;
        } else if (EqualsIgnoringAsciiCase(name, "link")) {
            if (linkOpen_) {
                TextLinkInfo& link = links[static_cast<size_t>(linkCount_ - 1)];
                link.length = characterCount - link.firstCharacterIndex;
                linkOpen_ = false;
            }
        } else {
            return false;
        }
        return true;
    }

    size_t nameEnd = 0;
    // Reads at most one character past the longest name, enough for "colors" to fail the name
    // check without scanning a long tag.
    while (nameEnd < tag.size() && nameEnd <= kLongestName && tag[nameEnd] != '=' && !IsBlank(tag[nameEnd])) {
        ++nameEnd;
    }
    const std::string_view name = tag.substr(0, nameEnd);
    if (!IsTagName(name)) {
        return false;
    }
    size_t equals = nameEnd;
    while (equals < tag.size() && IsBlank(tag[equals])) {
        ++equals;
    }
    if (equals == tag.size()) {
        if (EqualsIgnoringAsciiCase(name, "b")) {
            ++boldDepth_;
            return true;
        }
        return false;
    }
    if (tag[equals] != '=') {
        return false;
    }
    const std::string_view value = Unquote(tag.substr(equals + 1));
    // Only a link's id may hold a '<': no colour or size does.
    if (holdsBracket && !EqualsIgnoringAsciiCase(name, "link")) {
        return false;
    }
    if (EqualsIgnoringAsciiCase(name, "color")) {
        Color color;
        if (!ColorUtility::TryParseHtmlString(value, color)) {
            return false;
        }
        colors_.push_back(color);
        return true;
    }
    if (EqualsIgnoringAsciiCase(name, "size")) {
        float size = 0.0f;
        // The number must fill the whole value, so "12px" is refused. The finite check is needed
        // because from_chars also accepts "inf" and "nan". Zero is allowed.
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        if (error != std::errc{} || end != value.data() + value.size() || !std::isfinite(size)
            || size < 0.0f) {
            return false;
        }
        sizes_.push_back(size);
        return true;
    }
    if (EqualsIgnoringAsciiCase(name, "link")) {
        // Links do not nest: opening one ends the one before it at this character.
        if (linkOpen_) {
            TextLinkInfo& open = links[static_cast<size_t>(linkCount_ - 1)];
            open.length = characterCount - open.firstCharacterIndex;
        }
        // The list may still hold entries from an earlier parse. linkCount_ tells how many belong
        // to this one, and the rest are overwritten in turn.
        if (static_cast<size_t>(linkCount_) < links.size()) {
            links[static_cast<size_t>(linkCount_)].id.assign(value);
        } else {
            links.push_back(TextLinkInfo{std::string(value), 0, 0});
        }
        TextLinkInfo& link = links[static_cast<size_t>(linkCount_)];
        link.firstCharacterIndex = characterCount;
        link.length = 0;
        ++linkCount_;
        linkOpen_ = true;
        return true;
    }
    // Only a "b" with a value gets here, such as "<b=1>".
    return false;
}

// Returns the offset just past the tag, or 0 when there is none, which no real tag end can be. The
// bracket positions persist between calls, so at must increase within one text; "<<<<" searches
// for '>' just once.
size_t MarkupParser::TagEnd(
    std::string_view text, size_t at, int32_t characterCount, std::vector<TextLinkInfo>& links)
{
    constexpr size_t kNone = std::string_view::npos;
    if (!searched_ || (close_ != kNone && close_ <= at)) {
        close_ = text.find('>', at + 1);
        tagEnd_ = close_;
        // text[at] is a '<', so this stops after it at the latest.
        while (close_ != kNone && IsBlank(text[tagEnd_ - 1])) {
            --tagEnd_;
        }
    }
    if (!searched_ || (open_ != kNone && open_ <= at)) {
        open_ = text.find('<', at + 1);
    }
    searched_ = true;
    // A missing later '<' is npos, the largest value, so the comparison is then false.
    if (close_ == kNone
        || !ApplyTag(text.substr(at + 1, tagEnd_ - at - 1), open_ < close_, characterCount, links)) {
        return 0;
    }
    return close_ + 1;
}

void MarkupParser::Parse(std::string_view text, bool richText, const MarkupStyle& base,
    std::vector<MarkupCharacter>& characters, std::vector<TextLinkInfo>& links)
{
    characters.clear();
    colors_.clear();
    sizes_.clear();
    boldDepth_ = 0;
    linkCount_ = 0;
    linkOpen_ = false;

    // The remembered positions belong to the previous text.
    searched_ = false;
    size_t at = 0;
    while (at < text.size()) {
        if (richText && text[at] == '<') {
            if (const size_t next = TagEnd(text, at, static_cast<int32_t>(characters.size()), links);
                next > 0) {
                at = next;
                continue;
            }
        }
        size_t length = 1;
        const char32_t code = DecodeUtf8(text, at, length);
        // Dropping it makes a CR LF pair count as one line break.
        if (code != U'\r') {
            MarkupCharacter& out = characters.emplace_back();
            out.character = code;
            out.index = static_cast<int32_t>(at);
            out.size = sizes_.empty() ? base.size : sizes_.back();
            if (colors_.empty()) {
                out.color = base.color;
            } else {
                out.color = colors_.back();
                // A tag's colour still fades with the base: alpha 0.5 under a base alpha of 0.5
                // gives 0.25.
                out.color.a *= base.color.a;
            }
            out.bold = base.bold || boldDepth_ > 0;
        }
        at += length;
    }
    // A link left open runs to the end of the text.
    if (linkOpen_) {
        TextLinkInfo& link = links[static_cast<size_t>(linkCount_ - 1)];
        link.length = static_cast<int32_t>(characters.size()) - link.firstCharacterIndex;
    }
    links.resize(static_cast<size_t>(linkCount_));
}

} // namespace engine
