/*
 * Pins down the XML form of records, containers, optionals and boxed values, in both directions.
 * ToXml turns a value into UTF-8 bytes and FromXml builds a value of the requested type from them,
 * throwing XmlException when the text does not fit that type. The record types here supply the
 * shapes, and their equality operators let a round trip be checked in one comparison. Exact text
 * is compared for writing, while reading is also tried with incomplete, wrong and very deep
 * documents.
 */
#include "engine/io/xml.h"

#include "engine/core/boxed.h"
#include "engine/core/color.h"
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine::io {
namespace {

// Written as its number, so Gold appears as 3 in the document.
enum class Kind : int32_t {
    None = 0,
    Gold = 3,
};

struct Entry {
    Kind kind = Kind::None;
    int32_t amount = 1;
    LANESPLIT_RECORD(Entry, kind, amount)

    friend bool operator==(const Entry&, const Entry&) = default;
};

// Several defaults differ from zero or empty on purpose: a member whose element is absent must
// keep "player" or 0.7, which a zeroed value would not match. The order in LANESPLIT_RECORD is the
// order of the elements written.
struct Save {
    std::string name = "player";
    float volume = 0.7f;
    bool muted = false;
    std::vector<Entry> entries;
    std::map<std::string, int32_t> counters;
    std::optional<Vector3> spot;
    Color tint = Color::white;
    std::vector<std::string> tags;
    Boxed extra;
    LANESPLIT_RECORD(Save, name, volume, muted, entries, counters, spot, tint, tags, extra)

    friend bool operator==(const Save&, const Save&) = default;
};

// A record that holds records of its own type, as a tree does.
struct Branch {
    // A vector of the type still being defined is allowed here, because std::vector accepts an
    // incomplete element type until its members are used.
    std::vector<Branch> branches;
    LANESPLIT_RECORD(Branch, branches)
};

std::vector<uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string Text(const std::vector<uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

TEST(Xml, WritesADocumentNamedAfterTheTypes)
{
    Save save;
    save.entries = {{Kind::Gold, 5}};
    save.counters = {{"gold", 2}};
    save.tags = {"a"};
    // List items are named after their type, so a record gives <Entry> and a string gives
    // <string>. A map becomes <Item> elements with a <Key> and a <Value>, and an empty optional or
    // Boxed is kept as a nil element instead of being left out.
    EXPECT_EQ(Text(ToXml(save)),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Save>\n"
        "  <name>player</name>\n"
        "  <volume>0.7</volume>\n"
        "  <muted>false</muted>\n"
        "  <entries>\n"
        "    <Entry>\n"
        "      <kind>3</kind>\n"
        "      <amount>5</amount>\n"
        "    </Entry>\n"
        "  </entries>\n"
        "  <counters>\n"
        "    <Item>\n"
        "      <Key>\n"
        "        <string>gold</string>\n"
        "      </Key>\n"
        "      <Value>\n"
        "        <int>2</int>\n"
        "      </Value>\n"
        "    </Item>\n"
        "  </counters>\n"
        "  <spot nil=\"true\" />\n"
        "  <tint>\n"
        "    <r>1</r>\n"
        "    <g>1</g>\n"
        "    <b>1</b>\n"
        "    <a>1</a>\n"
        "  </tint>\n"
        "  <tags>\n"
        "    <string>a</string>\n"
        "  </tags>\n"
        "  <extra nil=\"true\" />\n"
        "</Save>\n");
    // A list at the root has no member name to use, so its element is named after the item type.
    EXPECT_EQ(Text(ToXml(std::vector<int32_t>{1, 2})),
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfInt>\n  <int>1</int>\n  "
        "<int>2</int>\n</ArrayOfInt>\n");
}

TEST(Xml, RoundTrips)
{
    Save save;
    // Holds the characters that XML reserves, plus one letter of two UTF-8 bytes, so both escaping
    // and encoding have to survive.
    save.name = "<tag> & \"quotes\" 'apostrophes' \xC3\xA9";
    save.volume = -1e-7f;
    save.muted = true;
    save.entries = {{Kind::Gold, -5}, {Kind::None, 0}};
    save.counters = {{"gem", 1}, {"gold", 20}};
    save.spot = Vector3(1.5f, -2.0f, 0.1f);
    save.tint = Color(0.1f, 0.2f, 0.3f, 0.4f);
    // Empty and blank strings are items too: a reader that trimmed text or skipped empty elements
    // would return a different list.
    save.tags = {"", "   ", "x"};
    save.extra = Boxed(Vector2(3.0f, 4.0f));
    EXPECT_EQ(FromXml<Save>(ToXml(save)), save);
    EXPECT_EQ(FromXml<Save>(ToXml(Save{})), Save{});
    const std::map<int32_t, Entry> byId = {{7, {Kind::Gold, 2}}};
    EXPECT_EQ((FromXml<std::map<int32_t, Entry>>(ToXml(byId))), byId);

    // The template argument says only Boxed, so the type of the content has to be found in the
    // document itself. The value 1 << 40 needs more than 32 bits and would be lost if read as an
    // int.
    for (const Boxed& value : {Boxed(), Boxed(true), Boxed(5), Boxed(int64_t{1} << 40), Boxed(0.25f),
             Boxed(2.5), Boxed("t"), Boxed(Color(1.0f, 0.0f, 0.5f, 1.0f))}) {
        EXPECT_EQ(FromXml<Boxed>(ToXml(value)), value) << Text(ToXml(value));
    }
}

TEST(Xml, SpecialFloats)
{
    const std::vector<double> values
        = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    const std::string text = Text(ToXml(values));
    EXPECT_NE(text.find("<double>INF</double>"), std::string::npos) << text;
    EXPECT_NE(text.find("<double>-INF</double>"), std::string::npos) << text;
    EXPECT_EQ(FromXml<std::vector<double>>(ToXml(values)), values);
    // NaN never equals itself, so it cannot join the vector comparison above and is tested with
    // isnan.
    EXPECT_TRUE(std::isnan(FromXml<double>(Bytes("<double>NaN</double>"))));
    // Spaces around the number and an upper-case exponent are accepted.
    EXPECT_EQ(FromXml<float>(Bytes("<float> 1E-07 </float>")), 1e-7f);
}

TEST(Xml, ReadingIsTolerant)
{
    // Each oddity has its own check: 1 stands for true, an unknown element is skipped with its
    // children, absent members keep their defaults, and of two items with the key "a" the later
    // one wins, giving 2.
    const Save save = FromXml<Save>(
        Bytes("<Save><muted>1</muted><unknown><x/></unknown>"
              "<counters><Item><Key><string>a</string></Key><Value><int>1</int></Value></Item>"
              "<Item><Key><string>a</string></Key><Value><int>2</int></Value></Item>"
              "</counters></Save>"));
    EXPECT_TRUE(save.muted);
    EXPECT_EQ(save.name, "player");
    EXPECT_EQ(save.volume, 0.7f);
    EXPECT_EQ(save.counters, (std::map<std::string, int32_t>{{"a", 2}}));
    // A byte-order mark and another encoding declaration are honoured.
    EXPECT_EQ(
        FromXml<Save>(Bytes("\xEF\xBB\xBF<?xml version=\"1.0\"?><Save><name>n</name></Save>")).name, "n");
}

TEST(Xml, ErrorsNameTheirPlace)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // Places are counted from zero: the first <Entry/> is valid with its defaults, so the bad
    // amount is in Entry[1]. Messages are matched as substrings, so a case may give just the part
    // that matters.
    for (Case c :
        {Case{"<Save><entries><Entry/><Entry><amount>abc</amount></Entry></entries></Save>",
             R"(Save/entries/Entry[1]/amount: expected an integer from -2147483648 to 2147483647, found "abc")"},
            {"<Save><muted>yes</muted></Save>", "Save/muted: expected true or false"},
            {"<Save><volume>1,5x</volume></Save>", "Save/volume: expected a number"},
            {"<Other/>", "expected the element <Save>, found <Other>"},
            {"<Save><counters><Entry/></counters></Save>", "expected the element <Item>"},
            {"<Save><counters><Item><Key/></Item></counters></Save>", "a <Key> and a <Value>"},
            {"<Save><extra type=\"Robot\">1</extra></Save>", "unknown type"},
            {"<Save><name>unclosed</Save>", "Malformed XML"}, {"", "no root element"},
            {"\x01\x02\x03", "no root element"}, {"<Save><a></b></Save>", "Malformed XML"}}) {
        try {
            FromXml<Save>(Bytes(c.text));
            ADD_FAILURE() << c.text << " should not read";
        } catch (const XmlException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.text << " gave: " << error.what();
        }
    }
    // Out-of-range numbers are refused, not clamped or wrapped: 1e39 is above the float maximum of
    // about 3.4e38, and 256 and -1 lie just outside 0 to 255.
    EXPECT_THROW(FromXml<float>(Bytes("<float>1e39</float>")), XmlException);
    EXPECT_THROW(FromXml<uint8_t>(Bytes("<unsignedByte>256</unsignedByte>")), XmlException);
    EXPECT_THROW(FromXml<uint8_t>(Bytes("<unsignedByte>-1</unsignedByte>")), XmlException);
    // The largest 64-bit value must come back exactly, which a detour through a signed integer or
    // a double would spoil.
    EXPECT_EQ(FromXml<uint64_t>(Bytes("<unsignedLong>18446744073709551615</unsignedLong>")), UINT64_MAX);
}

// Reading a record of records recurses once a level: a deep document is refused before that.
TEST(Xml, DocumentsNestedDeeperThanTheLimitAreRefused)
{
    // Builds a chain with one child per branch. The innermost branch has no list, so the document
    // is 2 * levels - 1 elements deep: with the limit of 256, 128 levels give 255 and pass, while
    // 129 give 257 and fail.
    const auto nested = [](int levels) {
        std::string text = "<Branch>";
        for (int i = 1; i < levels; ++i) {
            text += "<branches><Branch>";
        }
        for (int i = 1; i < levels; ++i) {
            text += "</Branch></branches>";
        }
        return text + "</Branch>";
    };
    // Two elements a level: a branch and its list.
    Branch deepest = FromXml<Branch>(Bytes(nested(kMaxXmlDepth / 2)));
    int levels = 1;
    for (; !deepest.branches.empty(); ++levels) {
        // The child lives inside deepest's own vector, so it is moved out to a local first.
        // Assigning it directly would replace the vector that still holds the source.
        Branch next = std::move(deepest.branches.front());
        deepest = std::move(next);
    }
    EXPECT_EQ(levels, kMaxXmlDepth / 2);
    // One level too many tests the exact limit; 100,000 levels would exhaust the stack if the
    // depth were noticed only after recursing.
    for (const int tooDeep : {kMaxXmlDepth / 2 + 1, 100'000}) {
        try {
            FromXml<Branch>(Bytes(nested(tooDeep)));
            ADD_FAILURE() << tooDeep << " levels should not read";
        } catch (const XmlException& error) {
            EXPECT_NE(std::string(error.what()).find("deeper than 256"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace engine::io
