#pragma once
// The text form of a value, as the framework shows it in messages and uses it for keys: a text as
// it is, numbers and booleans as engine::Boxed writes them ("2.5", "True"), a named enumeration
// value by its name, an empty std::optional as "", anything else as its compact JSON.

#include "engine/core/boxed.h"
#include "engine/core/enum_names.h"
#include "engine/io/json_record.h"

#include <optional>
#include <string>
#include <type_traits>

namespace Zarvo {

template <typename T>
std::string TextForm(const T& value)
{
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (engine::NamedEnum<T>) {
        return engine::EnumName(value);
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (engine::io::record_detail::IsOptional<T>::value) {
        return value ? TextForm(*value) : std::string();
    } else if constexpr (std::is_constructible_v<engine::Boxed, const T&>) {
        return engine::Boxed(value).ToString();
    } else {
        return engine::io::ToJson(value, engine::io::JsonFormat::Compact);
    }
}

} // namespace Zarvo
