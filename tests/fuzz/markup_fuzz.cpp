// Rich-text markup (engine/text/text_markup.h), with and without tags. Characters point at their own
// bytes in order, links cover characters that exist, sizes and colours are numbers, and a parser
// that reuses its storage gives what a new one gives.
#include "engine/text/text_markup.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

// Parses each input with tags and then without, both times with a new parser and with one kept for
// the whole process. CheckParsed holds the new parser's result against the text itself, and Same
// then compares it with the kept parser's result. The kept parser and its storage carry over from
// the other mode and from earlier inputs, so a result can depend on what ran before. Checking the
// new result first means that a later difference comes from the reuse.
struct Parsed {
    std::vector<engine::MarkupCharacter> characters;
    std::vector<engine::TextLinkInfo> links;
};

// The base size and colour are finite and the size is not negative, so a value that CheckParsed
// refuses came out of the parsing and not from this style.
const engine::MarkupStyle kBase{.size = 20.0f, .color = engine::Color(0.2f, 0.4f, 0.6f, 0.5f), .bold = false};

bool Finite(const engine::Color& c)
{
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

bool Same(const Parsed& a, const Parsed& b)
{
    // Equal sizes come first because the loops below index b with the positions of a.
    if (a.characters.size() != b.characters.size() || a.links.size() != b.links.size()) {
        return false;
    }
    for (size_t i = 0; i < a.characters.size(); ++i) {
        const engine::MarkupCharacter& x = a.characters[i];
        const engine::MarkupCharacter& y = b.characters[i];
        if (x.character != y.character || x.index != y.index || x.size != y.size || !(x.color == y.color)
            || x.bold != y.bold) {
            return false;
        }
    }
    for (size_t i = 0; i < a.links.size(); ++i) {
        const engine::TextLinkInfo& x = a.links[i];
        const engine::TextLinkInfo& y = b.links[i];
        if (x.id != y.id || x.firstCharacterIndex != y.firstCharacterIndex || x.length != y.length) {
            return false;
        }
    }
    return true;
}

// Code points of the text without carriage returns, as a text shown without tags has them.
size_t PlainCount(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size();) {
        size_t length = 1;
        // DecodeUtf8 reports through length how many bytes it took, and that moves the loop to the
        // next code point. For "a\r\nb" the loop takes four steps and counts 3.
        count += engine::DecodeUtf8(text, at, length) != U'\r' ? 1 : 0;
        at += length;
    }
    return count;
}

void CheckParsed(std::string_view text, bool richText, const Parsed& parsed)
{
    const std::string where = (richText ? "with tags: " : "without tags: ") + Printable(text);
    // Starting at -1 lets index 0 pass and refuses a negative first index. Each index must then be
    // greater than the one before, so duplicates fail too and the cast to size_t never sees a
    // negative value.
    int64_t previous = -1;
    for (const engine::MarkupCharacter& c : parsed.characters) {
        if (c.index <= previous || static_cast<size_t>(c.index) >= text.size()) {
            Fail("a character points outside its text or out of order, " + where);
        }
        previous = c.index;
        size_t length = 0;
        // U+FFFD, the Unicode replacement character, is not compared with the bytes at its index;
        // only the order and range checks above apply to it.
        if (c.character != 0xFFFD
            && engine::DecodeUtf8(text, static_cast<size_t>(c.index), length) != c.character) {
            Fail("a character is not the one at its index, " + where);
        }
        if (!std::isfinite(c.size) || c.size < 0.0f || !Finite(c.color)) {
            Fail("a character has a size or colour that is not a number, " + where);
        }
    }
    // The sign checks must precede the casts, which would turn a negative number into a huge one.
    // A link may end exactly at the last character: among 5 characters, first 3 with length 2
    // passes and length 3 fails.
    for (const engine::TextLinkInfo& link : parsed.links) {
        if (link.firstCharacterIndex < 0 || link.length < 0
            || static_cast<size_t>(link.firstCharacterIndex) + static_cast<size_t>(link.length)
                > parsed.characters.size()) {
            Fail("a link covers characters that do not exist, " + where);
        }
    }
    // Tags can only take characters away, so with tags the plain count is an upper limit; without
    // them it must match exactly and there may be no links. For "<b>a</b>" the plain count is 8:
    // up to 8 characters pass with tags, only 8 without.
    const size_t plain = PlainCount(text);
    if (richText ? parsed.characters.size() > plain
                 : parsed.characters.size() != plain || !parsed.links.empty()) {
        Fail("the text has " + std::to_string(plain) + " characters but parsed as "
            + std::to_string(parsed.characters.size()) + ", " + where);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = lanesplit::fuzz::AsText(data, size);
    // One parser and its storage for every input, as a text component keeps them.
    static engine::MarkupParser reused;
    static Parsed reusedStorage;
    for (const bool richText : {true, false}) {
        engine::MarkupParser parser;
        Parsed fresh;
        parser.Parse(text, richText, kBase, fresh.characters, fresh.links);
        CheckParsed(text, richText, fresh);
        // The storage is not cleared before the call, so anything Parse left over from an earlier
        // text would show up as a difference.
        reused.Parse(text, richText, kBase, reusedStorage.characters, reusedStorage.links);
        if (!Same(fresh, reusedStorage)) {
            Fail("a parser that reuses its storage gives another result: " + Printable(text));
        }
    }
    return 0;
}
