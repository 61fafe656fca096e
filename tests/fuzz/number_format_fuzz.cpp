// Number patterns and number texts (engine/io/format.h). The input is a format, then after a NUL
// byte a number text. A format applies to values of every kind or is refused with FormatException;
// a number text that reads is the same number in every type that holds it, and the default text of
// the number reads back as the same number.
#include "engine/core/boxed.h"
#include "engine/io/format.h"
#include "tests/fuzz/fuzz_support.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

using engine::NumberStyle;
using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

// Cuts the input into a format and a number text and tests them independently. The format is
// applied to a fixed set of values, where the output is ignored and only FormatException is
// accepted as a refusal. The number text is read in each style as four types, which are compared
// with each other; each value is then written and passed through CheckBack. Without a NUL byte the
// number text is empty, and it is still read.
constexpr NumberStyle kStyles[] = {NumberStyle::Integer, NumberStyle::Float, NumberStyle::Any};

void FormatAll(std::string_view format)
{
    // The values include edge cases: the lowest int64, whose negation does not fit in int64, the
    // smallest positive double, a NaN and an empty Boxed.
    const engine::Boxed args[] = {engine::Boxed(int32_t{-1234567}),
        engine::Boxed(std::numeric_limits<int64_t>::min()), engine::Boxed(2.5f), engine::Boxed(-1.005),
        engine::Boxed(1e300), engine::Boxed(5e-324), engine::Boxed(std::numeric_limits<double>::quiet_NaN()),
        engine::Boxed("text"), engine::Boxed(true), engine::Boxed(engine::Vector3(1.5f, -2.0f, 0.0f)),
        engine::Boxed(engine::Color(1.0f, 0.5f, 0.0f, 1.0f)), engine::Boxed()};
    try {
        (void)engine::Format(format, args);
    } catch (const engine::FormatException&) {
    }
    // Each value has its own try block, so a format refused for one value is still tried on the
    // rest.
    for (const engine::Boxed& arg : args) {
        try {
            (void)engine::FormatValue(arg, format);
        } catch (const engine::FormatException&) {
        }
    }
}

// Comparing bits tells 0.0 from -0.0, while two NaNs count as the same whatever their payloads.
bool SameDouble(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}

// A missing value fails before it is dereferenced, because each comparison sits behind same.
// Floats are widened to double, which is exact. Zeros of either sign are accepted as equal here,
// so a -0.0 that is written as "0" passes.
template <typename T>
void CheckBack(std::optional<T> back, T value, std::string_view text, std::string_view written)
{
    bool same = back.has_value();
    if constexpr (std::is_floating_point_v<T>) {
        same = same && (SameDouble(*back, value) || (*back == 0 && value == 0));
    } else {
        same = same && *back == value;
    }
    if (!same) {
        Fail("the number read from " + Printable(text) + " was written as " + Printable(written)
            + ", which does not read back as the same number");
    }
}

void ReadNumber(std::string_view text)
{
    for (const NumberStyle style : kStyles) {
        const std::optional<int32_t> i32 = engine::TryParseInt32(text, style);
        const std::optional<int64_t> i64 = engine::TryParseInt64(text, style);
        const std::optional<double> f64 = engine::TryParseDouble(text, style);
        const std::optional<float> f32 = engine::TryParseFloat(text, style);
        // The check runs one way only: a text such as 3000000000 fits int64 but not int32, and
        // that is no failure.
        if (i32 && (!i64 || *i64 != *i32)) {
            Fail("an int32 text is not the same int64: " + Printable(text));
        }
        // Above 2^53 the cast rounds, and the text read as a double must round alike:
        // 9007199254740993 becomes 9007199254740992 both ways.
        if (i64 && style != NumberStyle::Integer && (!f64 || *f64 != static_cast<double>(*i64))) {
            Fail("an int64 text is not the same double: " + Printable(text));
        }
        if (i32) {
            // Each pattern has to keep every digit. "#,##0" can turn 1234567 into 1,234,567, so
            // the reading back must also take the separators.
            for (const char* format : {"", "D", "N0", "#,##0"}) {
                const std::string written = engine::FormatNumber(*i32, format);
                CheckBack(engine::TryParseInt32(written, NumberStyle::Float), *i32, text, written);
            }
        }
        if (i64) {
            const std::string written = engine::FormatNumber(*i64, "D");
            CheckBack(engine::TryParseInt64(written, NumberStyle::Integer), *i64, text, written);
        }
        if (f64 && style != NumberStyle::Integer) {
            const std::string written = engine::FormatNumber(*f64, "R");
            CheckBack(engine::TryParseDouble(written, NumberStyle::Float), *f64, text, written);
        }
        if (f32 && style != NumberStyle::Integer) {
            // The default text must hold enough digits to identify the float, which can take nine
            // significant ones.
            const std::string written = engine::FormatNumber(*f32, "");
            CheckBack(engine::TryParseFloat(written, NumberStyle::Float), *f32, text, written);
        }
    }
    (void)engine::TryParseBool(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto [format, number] = lanesplit::fuzz::Split<2>(data, size);
    FormatAll(format);
    ReadNumber(number);
    return 0;
}
