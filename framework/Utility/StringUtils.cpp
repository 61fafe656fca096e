/*
 * Cuts, filters, shuffles and shortens texts. SplitParams and GetNumbersFromString build on Split,
 * which works on bytes, while both Shuffle forms and ShortenString step through whole UTF-8
 * characters so that none is cut apart. The two spreadsheet conversions share one filter and one
 * warning, and fall back to the caller's numFail instead of throwing.
 */
#include "framework/Utility/StringUtils.h"

#include "framework/Utility/Utf8Characters.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/format.h"

#include <iostream>
#include <optional>
#include <utility>

namespace Zarvo {

namespace {

// The cell text with only digits, "." and "-" left, read as a float; nothing when it does not read.
std::optional<float> ExcelNumber(std::string_view input, std::string& cleaned)
{
    // Filtering turns "$1,234.50" into "1234.50", but also "1e5" into "15". Signs and points are
    // kept wherever they stand, so "5-3" stays as it is and does not read as a number.
    for (const char c : input) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') {
            cleaned += c;
        }
    }
    return engine::TryParseFloat(cleaned, engine::NumberStyle::Float);
}

void WarnNotANumber(const std::string& cleaned)
{
    engine::Debug::LogWarning("Unable to convert '" + cleaned + "' to a number.");
}

std::string Joined(const std::vector<std::string_view>& characters)
{
    std::string text;
    for (const std::string_view character : characters) {
        text += character;
    }
    return text;
}

} // namespace

std::vector<std::string> StringUtils::Split(std::string_view strValue, std::string_view splitValue)
{
    std::vector<std::string> pieces;
    // An empty separator would be found at start each time without moving it on, and the loop
    // below would never end.
    if (splitValue.empty()) {
        pieces.emplace_back(strValue);
        return pieces;
    }
    size_t start = 0;
    while (true) {
        const size_t at = strValue.find(splitValue, start);
        // The rest of the text is the last piece, even when empty: "a,,b," gives "a", "", "b" and
        // "".
        if (at == std::string_view::npos) {
            pieces.emplace_back(strValue.substr(start));
            return pieces;
        }
        pieces.emplace_back(strValue.substr(start, at - start));
        start = at + splitValue.size();
    }
}

std::vector<std::string> StringUtils::SplitParams(std::string_view strValue)
{
    return Split(strValue, ",");
}

std::vector<std::vector<int32_t>> StringUtils::GetNumbersFromString(std::string_view input)
{
    std::vector<std::vector<int32_t>> numbers;
    for (const std::string& piece : SplitParams(input)) {
        std::string digits;
        for (const char c : piece) {
            // Signs and decimal points go too, so "-3.5" is read as 35.
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        const std::optional<int32_t> number = engine::TryParseInt32(digits);
        if (number) {
            numbers.push_back({*number});
        } else {
            // An empty entry holds the place of the failed piece, so index i of the result still
            // matches piece i of the input.
            numbers.emplace_back();
            std::cout << "Cannot convert '" << digits << "' to integer." << std::endl;
        }
    }
    return numbers;
}

std::string StringUtils::Shuffle(std::string_view characters, int32_t length)
{
    // The pieces are views into the caller's text, which must stay alive until the result is
    // built.
    const std::vector<std::string_view> pool = Utf8Characters::Split(characters);
    std::string text;
    // Tested before the pool, so a length of zero or less gives an empty text even when there is
    // nothing to draw from.
    if (length <= 0) {
        return text;
    }
    if (pool.empty()) {
        throw engine::ArgumentException("Shuffle: there are no characters to draw from");
    }
    for (int32_t i = 0; i < length; ++i) {
        text += pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(pool.size())))];
    }
    return text;
}

std::string StringUtils::Shuffle(std::string_view input)
{
    std::vector<std::string_view> characters = Utf8Characters::Split(input);
    const auto count = static_cast<int32_t>(characters.size());
    for (int32_t i = 0; i < count; ++i) {
        std::swap(characters[static_cast<size_t>(i)],
            characters[static_cast<size_t>(engine::Random::Range(0, count))]);
    }
    return Joined(characters);
}

int32_t StringUtils::ConvertExcelToInt(std::string_view input, int32_t numFail)
{
    std::string cleaned;
    const std::optional<float> number = ExcelNumber(input, cleaned);
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The number passes through a
    // float, so large whole numbers can lose their low digits: "16777217" gives 16777216.
    const double rounded = number ? engine::RoundToEven(*number) : 0.0;
    // The limits themselves are whole floats, so a value between them converts exactly.
    if (!number || rounded < -2147483648.0 || rounded >= 2147483648.0) {
        // Casting a value outside the 32-bit range would be undefined, so it takes the same path
        // as unreadable text.
        WarnNotANumber(cleaned);
        return numFail;
    }
    return static_cast<int32_t>(rounded);
}

float StringUtils::ConvertExcelToFloat(std::string_view input, float numFail)
{
    std::string cleaned;
    const std::optional<float> number = ExcelNumber(input, cleaned);
    if (!number) {
        WarnNotANumber(cleaned);
        return numFail;
    }
    return *number;
}

std::string StringUtils::ShortenString(std::string_view input, int32_t length)
{
    if (length < 0) {
        throw engine::ArgumentException(
            "ShortenString: the length " + std::to_string(length) + " is negative");
    }
    size_t at = 0;
    // Counts characters while at moves by bytes, so the cut lands on a character boundary. With
    // length 3, "abcd" becomes "abc..." and "abc" comes back unchanged; the dots are not counted
    // in the length.
    for (int32_t kept = 0; kept < length && at < input.size(); ++kept) {
        at += Utf8Characters::LengthAt(input, at);
    }
    if (at >= input.size()) {
        return std::string(input);
    }
    return std::string(input.substr(0, at)) + "...";
}

} // namespace Zarvo
