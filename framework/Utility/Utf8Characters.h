#pragma once
// Texts as sequences of characters (code points of their UTF-8), for the operations that count,
// cut or reorder characters rather than bytes. A byte that starts no valid sequence counts as one
// character.

#include <cstddef>
#include <string_view>
#include <vector>

namespace Zarvo::Utf8Characters {

// The byte length of the character that starts at `at`.
size_t LengthAt(std::string_view text, size_t at);
// Every character of the text, in order, each as the bytes it is written with.
std::vector<std::string_view> Split(std::string_view text);

} // namespace Zarvo::Utf8Characters
