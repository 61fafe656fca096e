#pragma once
// ASCII letters, digits and blanks, whatever the locale: case folding, comparing and matching a
// prefix without regard to case, trimming and splitting into words. Bytes outside ASCII (UTF-8 included) pass
// unchanged and compare as themselves.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// " \t\n\v\f\r": the blanks of the C locale's isspace.
inline constexpr std::string_view kAsciiSpace = " \t\n\v\f\r";

constexpr bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr bool IsAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string ToAsciiLower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower) {
        c = AsciiLower(c);
    }
    return lower;
}

inline std::string ToAsciiUpper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper) {
        c = AsciiUpper(c);
    }
    return upper;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

constexpr bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

// `text` without the leading, trailing or surrounding bytes found in `blanks`.
constexpr std::string_view TrimStart(std::string_view text, std::string_view blanks = kAsciiSpace)
{
    const size_t first = text.find_first_not_of(blanks);
    return first == std::string_view::npos ? text.substr(text.size()) : text.substr(first);
}

constexpr std::string_view TrimEnd(std::string_view text, std::string_view blanks = kAsciiSpace)
{
    const size_t last = text.find_last_not_of(blanks);
    return last == std::string_view::npos ? text.substr(0, 0) : text.substr(0, last + 1);
}

constexpr std::string_view Trim(std::string_view text, std::string_view blanks = kAsciiSpace)
{
    return TrimEnd(TrimStart(text, blanks), blanks);
}

// The words of `text`: its runs of bytes not found in `blanks`, in order.
inline std::vector<std::string_view> SplitWords(std::string_view text, std::string_view blanks = kAsciiSpace)
{
    std::vector<std::string_view> words;
    size_t at = text.find_first_not_of(blanks);
    while (at != std::string_view::npos) {
        const size_t end = text.find_first_of(blanks, at);
        words.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = end == std::string_view::npos ? end : text.find_first_not_of(blanks, end);
    }
    return words;
}

} // namespace engine
