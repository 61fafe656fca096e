// JSON as records (engine/io/json_record.h) and as trees (engine/io/json.h). Bad text is refused
// with JsonException (or nothing from TryParseJson); text that reads is written in every format and
// read back to the same value.
#include "engine/io/json.h"
#include "engine/io/json_record.h"
#include "tests/fuzz/fuzz_record.h"
#include "tests/fuzz/fuzz_support.h"

#include <optional>
#include <string>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::FuzzRecord;
using lanesplit::fuzz::Printable;

// Runs one input through two separate round trips, first as a JsonTree and then as a FuzzRecord.
// In both, the compact text of the first reading is the reference: the value is written in each of
// kFormats, read again, written compactly and compared with that reference. A text that a reader
// refuses ends only its own round trip, so the record is still tried when the tree does not parse.
// The two share no state beyond the input.
constexpr engine::io::JsonFormat kFormats[]
    = {engine::io::JsonFormat::Compact, engine::io::JsonFormat::Indented, engine::io::JsonFormat::Pretty};

void RoundTripTree(std::string_view text)
{
    const std::optional<engine::io::JsonTree> tree = engine::io::TryParseJson(text);
    if (!tree) {
        return;
    }
    const std::string compact = engine::io::DumpJson(*tree);
    for (const engine::io::JsonFormat format : kFormats) {
        const std::string written = engine::io::DumpJson(*tree, format);
        const std::optional<engine::io::JsonTree> back = engine::io::TryParseJson(written);
        if (!back) {
            Fail("a written tree does not read back: " + Printable(written));
        }
        // Both sides are compared as compact text, so the layout of the format under test does not
        // count and trees need no comparison of their own.
        if (engine::io::DumpJson(*back) != compact) {
            Fail("a tree changed on its way back: " + Printable(compact) + " became "
                + Printable(engine::io::DumpJson(*back)));
        }
    }
}

void RoundTripRecord(std::string_view text)
{
    FuzzRecord value;
    // Only JsonException counts as a refusal. Another exception type leaves the target uncaught,
    // which libFuzzer reports as a crash.
    try {
        value = engine::io::FromJson<FuzzRecord>(text);
    } catch (const engine::io::JsonException&) {
        return;
    }
    const std::string compact = engine::io::ToJson(value);
    for (const engine::io::JsonFormat format : kFormats) {
        const std::string written = engine::io::ToJson(value, format);
        std::string again;
        // The same exception is a failure here, because the text came from ToJson and not from the
        // input. Fail does not return, so the comparison below always has a value in again.
        try {
            again = engine::io::ToJson(engine::io::FromJson<FuzzRecord>(written));
        } catch (const engine::io::JsonException& error) {
            Fail("a written record does not read back (" + error.message() + "): " + Printable(written));
        }
        if (again != compact) {
            Fail("a record changed on its way back: " + Printable(compact) + " became " + Printable(again));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = lanesplit::fuzz::AsText(data, size);
    RoundTripTree(text);
    RoundTripRecord(text);
    return 0;
}
