#pragma once
// Any single value as JSON text and back, a bare number, text or list included: the value travels
// as the member "value" of a record, since the JSON utility takes records at the top level.
//
//   Json::Write(5)             -> {"value":5}
//   Json::Read<int32_t>(text)  -> 5; a text without "value" gives the default of the type

#include "engine/io/json_record.h"

#include <string>
#include <string_view>

class Json {
public:
    template <typename T>
    using JsonMapper = engine::io::ValueRecord<T>;

    // Malformed text, or a "value" of another kind, throws engine::io::JsonException.
    template <typename T>
    static T Read(std::string_view json)
    {
        return engine::io::FromJson<JsonMapper<T>>(json).value;
    }

    // Compact text.
    template <typename T>
    static std::string Write(const T& obj)
    {
        return engine::io::ToJson(JsonMapper<T>{obj}, engine::io::JsonFormat::Compact);
    }
};
