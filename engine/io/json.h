#pragma once
// JSON as a tree, for the code that reads or builds JSON without a record type (answers of web
// services, nested arrays). This header includes nlohmann/json.hpp: include it only where a tree is
// needed; records go through engine/io/json_record.h.

#include "engine/io/json_record.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::io {

// Objects keep their members in the order they were read or inserted.
using JsonTree = nlohmann::ordered_json;

// Malformed text, or text nested deeper than kMaxJsonDepth, throws JsonException.
JsonTree ParseJson(std::string_view text);
// The same, with nothing for text that does not parse.
std::optional<JsonTree> TryParseJson(std::string_view text);

// Texts that are not valid UTF-8 are written with U+FFFD in place of the bad bytes.
std::string DumpJson(const JsonTree& tree, JsonFormat format = JsonFormat::Compact);

// The double that a float should be stored as in a tree so that it is written as the float's
// shortest text: JsonFloat(0.1f) is 0.1, where the float itself widens to 0.10000000149011612.
double JsonFloat(float value);

namespace json_detail {
JsonTree TakeTree(Writer& writer);
} // namespace json_detail

template <typename T>
JsonTree ToJsonTree(const T& value)
{
    json_detail::Writer writer;
    json_detail::WriteValue(writer, value);
    return json_detail::TakeTree(writer);
}

// As FromJson, from a tree.
template <typename T>
T FromJsonTree(const JsonTree& tree)
{
    T value{};
    json_detail::ReadValue(json_detail::Node::Root(&tree), value);
    return value;
}

} // namespace engine::io
