#pragma once
// Splitting, number extraction, shuffling and shortening of texts. Characters are those of the
// UTF-8 text (code points), never single bytes of one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class StringUtils {
public:
    // Split at every occurrence of the separator; empty pieces kept. An empty separator gives the
    // text as its one piece.
    static std::vector<std::string> Split(std::string_view strValue, std::string_view splitValue);
    static std::vector<std::string> SplitParams(std::string_view strValue);
    // One array per ","-separated piece: the piece's decimal digits (every other character
    // dropped) as one 32-bit integer, or no number, with the console line
    // "Cannot convert '<digits>' to integer.", when there are none or they do not fit.
    static std::vector<std::vector<int32_t>> GetNumbersFromString(std::string_view input);
    // `length` characters, each drawn on its own from `characters`. No characters to draw from
    // throws engine::ArgumentException.
    static std::string Shuffle(std::string_view characters, int32_t length);
    // The characters in shuffled order: each position swapped with any position.
    static std::string Shuffle(std::string_view input);
    // The number in a spreadsheet cell (every character but digits, "." and "-" dropped), rounded
    // half to even; `numFail`, with the warning "Unable to convert '<cleaned>' to a number.", when
    // it does not read or does not fit.
    static int32_t ConvertExcelToInt(std::string_view input, int32_t numFail);
    static float ConvertExcelToFloat(std::string_view input, float numFail);
    // The first `length` characters and "..." when the text is longer. A negative length throws
    // engine::ArgumentException.
    static std::string ShortenString(std::string_view input, int32_t length);
};

} // namespace Zarvo
