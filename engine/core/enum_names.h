#pragma once
// Name tables of enumerations: a value's text, parsing a name, the list of values in declared order.
// An enumeration gets its table with one line next to it, at namespace scope:
//
//   enum class Weather : int32_t { Sunny = 0, Rain = 1, Snow = 4 };
//   LANESPLIT_ENUM_NAMES(Weather, Sunny, Rain, Snow)
//
// The macro declares `EnumNamesOf(Weather)`, found by argument-dependent lookup, so an enumeration
// nested in a class is named with its class (`LANESPLIT_ENUM_NAMES(View::State, Open, Closed)`).

#include "engine/core/ascii.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <typename E, size_t N>
struct EnumTable {
    std::array<E, N> values;
    std::array<std::string_view, N> names;
};

namespace detail {

// Splits the macro's stringised list "A, B,C" into its names.
template <typename E, size_t N>
constexpr EnumTable<E, N> MakeEnumTable(const E (&values)[N], std::string_view list)
{
    EnumTable<E, N> table{};
    size_t at = 0;
    for (size_t i = 0; i < N; ++i) {
        while (at < list.size() && (list[at] == ' ' || list[at] == ',' || list[at] == '\n')) {
            ++at;
        }
        size_t end = at;
        while (end < list.size() && list[end] != ',' && list[end] != ' ' && list[end] != '\n') {
            ++end;
        }
        table.values[i] = values[i];
        table.names[i] = list.substr(at, end - at);
        at = end;
    }
    return table;
}

} // namespace detail

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires
{
    EnumNamesOf(E{});
};

template <NamedEnum E>
inline constexpr auto kEnumTable = EnumNamesOf(E{});

template <NamedEnum E>
constexpr const auto& EnumTableOf()
{
    return kEnumTable<E>;
}

// Every named value, in declared order.
template <NamedEnum E>
constexpr std::span<const E> EnumValues()
{
    return EnumTableOf<E>().values;
}

template <NamedEnum E>
constexpr std::span<const std::string_view> EnumNames()
{
    return EnumTableOf<E>().names;
}

// The value's name; `fallback` when the table does not name it.
template <NamedEnum E>
constexpr std::string_view EnumNameOr(E value, std::string_view fallback)
{
    const auto& table = EnumTableOf<E>();
    for (size_t i = 0; i < table.values.size(); ++i) {
        if (table.values[i] == value) {
            return table.names[i];
        }
    }
    return fallback;
}

// The value's name; empty when the table does not name it.
template <NamedEnum E>
constexpr std::string_view EnumNameOrEmpty(E value)
{
    return EnumNameOr(value, {});
}

// The value's name, or its number when the table does not name it (the text an enumeration value
// prints as).
template <NamedEnum E>
std::string EnumName(E value)
{
    const std::string_view name = EnumNameOrEmpty(value);
    if (!name.empty()) {
        return std::string(name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The value of exactly this name of the table (no surrounding spaces, no numbers).
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name, bool ignoreCase = false)
{
    const auto& table = EnumTableOf<E>();
    for (size_t i = 0; i < table.names.size(); ++i) {
        if (ignoreCase ? EqualsIgnoringAsciiCase(table.names[i], name) : table.names[i] == name) {
            return table.values[i];
        }
    }
    return std::nullopt;
}

// A name of the table, or a whole number; surrounding spaces are ignored. A number need not be
// named (enumerations are open sets of their underlying type), but it must fit that type.
template <NamedEnum E>
std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false)
{
    text = Trim(text, " \t");
    if (text.empty()) {
        return std::nullopt;
    }
    if (const std::optional<E> named = EnumFromName<E>(text, ignoreCase)) {
        return named;
    }
    const char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        if (first == '+') {
            text.remove_prefix(1);
        }
        std::underlying_type_t<E> number{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc{} && end == text.data() + text.size()) {
            return static_cast<E>(number);
        }
    }
    return std::nullopt;
}

} // namespace engine

#define LANESPLIT_ENUM_NAMES(Enum, ...)                                                                      \
    [[maybe_unused]] constexpr auto EnumNamesOf(Enum)                                                        \
    {                                                                                                        \
        using enum Enum;                                                                                     \
        constexpr Enum values[] = {__VA_ARGS__};                                                             \
        return ::engine::detail::MakeEnumTable<Enum>(values, #__VA_ARGS__);                                  \
    }
