/*
 * Turns JSON text into an ordered tree and a tree back into text. Parsing first scans the
 * brackets, then runs the nlohmann parser, and a refusal by either reaches the caller as
 * JsonException, which TryParseJson turns into an empty optional.
 */
#include "engine/io/json.h"

#include <charconv>
#include <cmath>

namespace engine::io {

namespace {

// Counts brackets outside strings, so that no text nests deeper than the parser and the writer
// (which recurse) can take.
void CheckDepth(std::string_view text)
{
    // Bracket kinds are not matched here; a mismatch such as [} is left to the parser.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so the quote in \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                throw JsonException(
                    "JSON text nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

} // namespace

JsonTree ParseJson(std::string_view text)
{
    CheckDepth(text);
    try {
        return JsonTree::parse(text.begin(), text.end());
    } catch (const JsonTree::exception& error) {
        throw JsonException(std::string("Malformed JSON: ") + error.what());
    }
}

std::optional<JsonTree> TryParseJson(std::string_view text)
{
    try {
        return ParseJson(text);
    } catch (const JsonException&) {
        return std::nullopt;
    }
}

std::string DumpJson(const JsonTree& tree, JsonFormat format)
{
    // An indent of -1 makes dump write everything on one line.
    const int indent = format == JsonFormat::Compact ? -1 : (format == JsonFormat::Indented ? 2 : 4);
    return tree.dump(indent, ' ', false, JsonTree::error_handler_t::replace);
}

double JsonFloat(float value)
{
    if (!std::isfinite(value)) {
        return static_cast<double>(value);
    }
    // Scientific form: the plain form writes every digit of a large whole float (123456792).
    char buffer[32];
    // Without a precision, to_chars writes the fewest digits that read back as the same float:
    // 123456792 gives 1.2345679e+08, which widens to 123456790.
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    double widened = 0.0;
    std::from_chars(buffer, written.ptr, widened);
    return widened;
}

} // namespace engine::io
