// HTML colour texts and colour names (engine/core/color.h), as rich text and data files give them.
// A text that does not read leaves the colour as it was; a colour that reads is written as
// "#RRGGBBAA" and reads back the same, and a colour name reads as the colour its table gives.
#include "engine/core/color.h"
#include "tests/fuzz/fuzz_support.h"

#include <optional>
#include <string>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

const engine::Color kUntouched(0.25f, 0.5f, 0.75f, 0.125f);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text = lanesplit::fuzz::AsText(data, size);
    engine::Color color = kUntouched;
    const bool read = engine::ColorUtility::TryParseHtmlString(text, color);
    if (!read) {
        if (!(color == kUntouched)) {
            Fail("a text that does not read changed the colour: " + Printable(text));
        }
    } else {
        const std::string written = "#" + engine::ColorUtility::ToHtmlStringRGBA(color);
        engine::Color back = kUntouched;
        if (!engine::ColorUtility::TryParseHtmlString(written, back)
            || engine::Color32(back) != engine::Color32(color)) {
            Fail("the colour read from " + Printable(text) + " was written as " + written
                + ", which does not read back the same");
        }
    }
    if (const std::optional<engine::Color32> named = engine::ColorUtility::FindNamedColor(text)) {
        if (!read || engine::Color32(color) != *named) {
            Fail("the colour name " + Printable(text) + " does not read as its colour");
        }
    }
    return 0;
}
