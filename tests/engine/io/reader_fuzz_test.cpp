// Seeded random and mutated inputs for the readers that take outside data: JSON, XML and pictures.
// They must refuse bad input with their own error (or an empty result), never crash; the test tree
// runs under AddressSanitizer and UndefinedBehaviorSanitizer.
#include "engine/core/boxed.h"
#include "engine/core/color.h"
#include "engine/core/exception.h"
#include "engine/core/vector.h"
#include "engine/io/image.h"
#include "engine/io/json.h"
#include "engine/io/json_record.h"
#include "engine/io/xml.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace engine::io {
namespace {

// Fixed so that a failure can be repeated; the XML and image tests add 1 and 2 to get sequences of
// their own.
constexpr uint32_t kSeed = 20'260'101;

struct Leaf {
    int32_t count = 0;
    std::optional<std::string> label;
    LANESPLIT_RECORD(Leaf, count, label)
};

// One member of every kind the readers handle.
struct Fuzzed {
    std::string name;
    float speed = 0.0f;
    double distance = 0.0;
    uint8_t level = 0;
    int64_t score = 0;
    bool flag = false;
    std::vector<Leaf> leaves;
    std::map<std::string, int32_t> counters;
    std::map<int32_t, std::vector<float>> table;
    std::optional<Vector3> spot;
    Color tint;
    Boxed extra;
    // Names all twelve members; a new member has to be added here too, since the macro is given
    // nothing but this list.
    LANESPLIT_RECORD(
        Fuzzed, name, speed, distance, level, score, flag, leaves, counters, table, spot, tint, extra)
};

// The starting point for the mutations. Almost every member differs from its default, so the text
// holds real content for an edit to hit.
Fuzzed Valid()
{
    Fuzzed value;
    value.name = "rider";
    value.speed = 12.5f;
    value.distance = 1234.75;
    value.level = 7;
    value.score = -99;
    value.flag = true;
    // A label that is set, one that is absent and one that is empty: the last two are different
    // states of the optional.
    value.leaves = {{1, "one"}, {2, std::nullopt}, {3, ""}};
    value.counters = {{"gold", 5}, {"gem", 2}};
    // Includes a negative key and an empty list, two shapes a reader can easily get wrong.
    value.table = {{1, {0.5f, 1.5f}}, {-4, {}}};
    value.spot = Vector3(1.0f, 2.0f, 3.0f);
    value.tint = Color::yellow;
    value.extra = Boxed(Vector2(1.0f, 2.0f));
    return value;
}

// Gives 0 to maxLength characters, both ends included. An empty alphabet stands for any byte
// value; otherwise a character listed twice comes up more often.
std::string RandomText(std::mt19937& random, size_t maxLength, std::string_view alphabet)
{
    std::uniform_int_distribution<size_t> length(0, maxLength);
    // Drawn as int and then cast, because the standard distribution is not defined for
    // character-sized types.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text(length(random), '\0');
    for (char& c : text) {
        c = alphabet.empty() ? static_cast<char>(byte(random))
                             : alphabet[static_cast<size_t>(byte(random)) % alphabet.size()];
    }
    return text;
}

// One to four edits: a byte replaced, inserted or removed, a slice repeated, or the end cut off.
template <typename Bytes>
Bytes Mutate(std::mt19937& random, Bytes data)
{
    std::uniform_int_distribution<int> edits(1, 4);
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<int> byte(0, 255);
    // An edit can empty the data, and size() - 1 would then wrap around to a huge index, so the
    // loop stops there.
    for (int n = edits(random); n > 0 && !data.empty(); --n) {
        // Made anew for each edit because the size changes.
        std::uniform_int_distribution<size_t> at(0, data.size() - 1);
        const size_t i = at(random);
        switch (kind(random)) {
        case 0:
            data[i] = static_cast<typename Bytes::value_type>(byte(random));
            break;
        case 1:
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(i),
                static_cast<typename Bytes::value_type>(byte(random)));
            break;
        case 2:
            data.erase(data.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        case 3: {
            // The slice is 1 to 16 elements long and cut at the end: with size 12, i = 10 and a
            // remainder of 5, end is min(12, 16) = 12 and elements 10 and 11 are repeated.
            const size_t end = std::min(data.size(), i + 1 + at(random) % 16);
            // Copied out first, because a container must not be given iterators into itself as the
            // range to insert.
            const Bytes slice(data.begin() + static_cast<std::ptrdiff_t>(i),
                data.begin() + static_cast<std::ptrdiff_t>(end));
            data.insert(data.begin() + static_cast<std::ptrdiff_t>(i), slice.begin(), slice.end());
            break;
        }
        default:
            data.resize(i);
            break;
        }
    }
    return data;
}

// Runs `read`; true when it succeeded, false when it threw E. Any other exception is a failure.
template <typename E, typename F>
bool ReadsOrRefuses(F&& read, const std::string& input)
{
    // The handler for E has to come first: handlers are tried in order, and an E derived from
    // std::exception would otherwise be reported as a failure.
    try {
        read();
        return true;
    } catch (const E&) {
        return false;
    } catch (const std::exception& error) {
        ADD_FAILURE() << ExceptionTypeName(error) << ": " << error.what() << " on input of " << input.size()
                      << " bytes: " << testing::PrintToString(input);
        return false;
    }
}

TEST(ReaderFuzz, JsonReadersRefuseBadInputCleanly)
{
    std::mt19937 random(kSeed);
    const std::string valid = ToJson(Valid());
    // If the unchanged text could not be read, refusals of its mutations would prove nothing.
    ASSERT_NO_THROW(FromJson<Fuzzed>(valid));
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        // The rounds take turns, 1000 each: raw bytes, characters that JSON uses, and edits of the
        // valid text.
        switch (i % 3) {
        case 0:
            text = RandomText(random, 200, {});
            break;
        case 1:
            text = RandomText(random, 200, "{}[]\":,.-+eE0123456789 \\tfnulrsa\"xyz");
            break;
        default:
            text = Mutate(random, valid);
            break;
        }
        const bool read = ReadsOrRefuses<JsonException>([&] { FromJson<Fuzzed>(text); }, text);
        accepted += read ? 1 : 0;
        // The same text also goes through the untyped parser and writer and, below, through a list
        // of boxed values; only the typed read counts towards accepted.
        ReadsOrRefuses<JsonException>([&] { DumpJson(ParseJson(text), JsonFormat::Indented); }, text);
        ReadsOrRefuses<JsonException>([&] { FromJson<std::vector<Boxed>>(text); }, text);
    }
    // Some mutations keep the text readable, so the readers were exercised past the parser.
    EXPECT_GT(accepted, 50);
}

TEST(ReaderFuzz, XmlReaderRefusesBadInputCleanly)
{
    std::mt19937 random(kSeed + 1);
    const std::vector<uint8_t> valid = ToXml(Valid());
    ASSERT_NO_THROW(FromXml<Fuzzed>(valid));
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        switch (i % 3) {
        case 0:
            text = RandomText(random, 200, {});
            break;
        case 1:
            // The matching root element lets the random part reach the code that reads members,
            // instead of being refused at the root.
            text = "<Fuzzed>"
                + RandomText(random, 200, "<>/=\"' !?-[]&;#x0123456789abItemKeyValuenamelevelnil")
                + "</Fuzzed>";
            break;
        default: {
            const std::vector<uint8_t> mutated = Mutate(random, valid);
            text.assign(mutated.begin(), mutated.end());
            break;
        }
        }
        // The reader takes bytes, while the string is kept for the failure message.
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        accepted += ReadsOrRefuses<XmlException>([&] { FromXml<Fuzzed>(bytes); }, text) ? 1 : 0;
    }
    // A reader that refused everything would pass the loop; this makes sure that enough of the
    // 1000 mutated texts were read to the end.
    EXPECT_GT(accepted, 50);
}

TEST(ReaderFuzz, ImageDecoderRefusesBadInputCleanly)
{
    std::mt19937 random(kSeed + 2);
    Image noise;
    noise.width = 12;
    noise.height = 9;
    // 12 x 9 pixels at 4 bytes each, 432 bytes in all.
    noise.pixels.resize(12 * 9 * 4);
    std::uniform_int_distribution<int> byte(0, 255);
    for (uint8_t& b : noise.pixels) {
        b = static_cast<uint8_t>(byte(random));
    }
    const std::vector<uint8_t> png = EncodePng(noise);
    const std::vector<uint8_t> jpeg = EncodeJpeg(noise);
    // An edited header can claim a huge picture; the limits of 1048576 bytes and 65536 pixels let
    // the decoder refuse it by size.
    const ImageLimits limits{.maxBytes = 1 << 20, .maxPixels = 1 << 16};
    int decoded = 0;
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> data;
        switch (i % 4) {
        case 0: {
            const std::string text = RandomText(random, 300, {});
            data.assign(text.begin(), text.end());
            // Half of them behind a real signature, so the decoders see them.
            if (i % 8 == 0) {
                data.insert(data.begin(), png.begin(), png.begin() + 8);
            } else {
                data.insert(data.begin(), {0xFF, 0xD8, 0xFF});
            }
            break;
        }
        // Two of the four cases go to the PNG, so it gets 1500 edited inputs and the JPEG 750.
        case 1:
        case 2:
            data = Mutate(random, png);
            break;
        default:
            data = Mutate(random, jpeg);
            break;
        }
        // Unlike the other two readers, this one refuses with an empty result and an error text,
        // so any exception counts as a failure.
        try {
            std::string error;
            const std::optional<Image> image = DecodeImage(data, limits, &error);
            if (image) {
                ++decoded;
                ASSERT_GT(image->width, 0);
                ASSERT_GT(image->height, 0);
                // Widened before multiplying, so that two large int sizes cannot overflow and slip
                // under the limit.
                ASSERT_LE(int64_t{image->width} * image->height, limits.maxPixels);
                ASSERT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height * 4);
            } else {
                EXPECT_FALSE(error.empty());
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << ExceptionTypeName(error) << ": " << error.what();
        }
    }
    EXPECT_GT(decoded, 50);
}

} // namespace
} // namespace engine::io
