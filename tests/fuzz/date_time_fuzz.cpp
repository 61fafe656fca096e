// Date patterns and date texts (engine/io/date_time.h). The input is a format, then after a NUL byte
// a date text. A format writes any date or is refused with FormatException; reading a text with it
// gives a date or nothing; a date that reads is written in the round-trip forms and reads back the
// same (to the second where the form has no fraction).
#include "engine/core/exception.h"
#include "engine/io/date_time.h"
#include "engine/io/format.h"
#include "tests/fuzz/fuzz_support.h"

#include <optional>
#include <string>

namespace {

using engine::DateTime;
using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

struct RoundTripForm {
    std::string_view format;
    bool keepsFraction;
};

constexpr RoundTripForm kForms[]
    = {{"o", true}, {"s", false}, {"u", false}, {"yyyy-MM-dd HH:mm:ss.fffffff", true}, {"G", false}};

int64_t ToSecond(const DateTime& date)
{
    return date.Ticks() - date.Ticks() % engine::TimeSpan::TicksPerSecond;
}

void CheckRoundTrips(const DateTime& date, std::string_view source)
{
    for (const RoundTripForm& form : kForms) {
        const std::string written = date.ToString(form.format);
        const std::optional<DateTime> back = DateTime::TryParseExact(written, form.format);
        const int64_t expected = form.keepsFraction ? date.Ticks() : ToSecond(date);
        if (!back || back->Ticks() != expected) {
            Fail("the date read from " + Printable(source) + " was written as " + Printable(written)
                + " with \"" + std::string(form.format) + "\", which does not read back as the same date");
        }
    }
    const std::optional<DateTime> back = DateTime::TryParse(date.ToString());
    if (!back || back->Ticks() != ToSecond(date)) {
        Fail("the default text " + Printable(date.ToString()) + " does not read back as the same date");
    }
}

void Write(const DateTime& date, std::string_view format)
{
    try {
        (void)date.ToString(format);
    } catch (const engine::FormatException&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [format, text] = lanesplit::fuzz::Split<2>(data, size);
    for (const DateTime& date :
        {DateTime::MinValue, DateTime::MaxValue, DateTime(2024, 2, 29, 23, 59, 58, 999)}) {
        Write(date, format);
    }
    const std::optional<DateTime> exact = DateTime::TryParseExact(text, format);
    if (exact) {
        Write(*exact, format);
        CheckRoundTrips(*exact, text);
    }
    if (const std::optional<DateTime> loose = DateTime::TryParse(text)) {
        CheckRoundTrips(*loose, text);
    }
    return 0;
}
