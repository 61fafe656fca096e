#pragma once
// Text forms of plain values in the game's one culture: "." for decimals, "True"/"False".

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as the same value: "0.1", "2.5", "100", "1E-07", "1E+15",
// "NaN", "Infinity", "-Infinity". Scientific form below 1E-05 and from 1E+15.
std::string FloatToString(float value);
std::string DoubleToString(double value);
inline std::string_view BoolToString(bool value)
{
    return value ? "True" : "False";
}

} // namespace engine
