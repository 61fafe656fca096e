/*
 * Cuts UTF-8 text into characters by decoding at each position and stepping on by the length
 * found.
 */
#include "framework/Utility/Utf8Characters.h"

#include "engine/text/text_markup.h"

namespace Zarvo::Utf8Characters {

size_t LengthAt(std::string_view text, size_t at)
{
    size_t length = 1;
    engine::DecodeUtf8(text, at, length);
    return length;
}

std::vector<std::string_view> Split(std::string_view text)
{
    // The views point into the caller's buffer, which must outlive them.
    std::vector<std::string_view> characters;
    characters.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = LengthAt(text, at);
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

} // namespace Zarvo::Utf8Characters
