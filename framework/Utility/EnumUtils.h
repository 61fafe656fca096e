#pragma once
// Enumerations by name, through their name tables (LANESPLIT_ENUM_NAMES in engine/core/enum_names.h):
// parsing, listing and random picks.
//
//   auto mode = EnumUtils::Parse<SteeringMode>("Tilt");       // throws for a name it does not know
//   SteeringMode picked;
//   if (EnumUtils::TryParse("tilt", picked)) { ... }         // ignores letter case

#include "engine/core/enum_names.h"
#include "engine/core/exception.h"
#include "engine/core/random.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Zarvo {

class EnumUtils {
public:
    // The member the text names, letter for letter (or ignoring letter case); a text that names
    // nothing throws engine::ArgumentException. A whole number of the underlying type is taken as
    // that value.
    template <engine::NamedEnum T>
    static T Parse(std::string_view value, bool ignoreCase = false)
    {
        const std::optional<T> parsed = engine::EnumParse<T>(value, ignoreCase);
        if (!parsed) {
            throw engine::ArgumentException("Requested value '" + std::string(value) + "' was not found.");
        }
        return *parsed;
    }

    // Ignores letter case.
    template <engine::NamedEnum T>
    static bool TryParse(std::string_view value, T& result)
    {
        return TryParse(value, true, result);
    }

    // True and the member, or false and the zero value of T.
    template <engine::NamedEnum T>
    static bool TryParse(std::string_view value, bool ignoreCase, T& result)
    {
        const std::optional<T> parsed = engine::EnumParse<T>(value, ignoreCase);
        result = parsed.value_or(T{});
        return parsed.has_value();
    }

    template <engine::NamedEnum T>
    static bool IsEnum(std::string_view value)
    {
        T ignored{};
        return TryParse(value, ignored);
    }

    // The member's name; empty when the value has none.
    template <engine::NamedEnum T>
    static std::string GetName(T value)
    {
        return std::string(engine::EnumNameOrEmpty(value));
    }

    // Every member, in the order of their values.
    template <engine::NamedEnum T>
    static std::vector<T> GetValues()
    {
        const auto members = engine::EnumValues<T>();
        std::vector<T> values(members.begin(), members.end());
        std::stable_sort(values.begin(), values.end(), [](T a, T b) {
            return static_cast<std::underlying_type_t<T>>(a) < static_cast<std::underlying_type_t<T>>(b);
        });
        return values;
    }

    template <engine::NamedEnum T>
    static int32_t GetLength()
    {
        return static_cast<int32_t>(engine::EnumValues<T>().size());
    }

    // The value of T with that underlying integer, named or not.
    template <typename T>
    requires std::is_enum_v<T>
    static T ToObject(int64_t value) { return static_cast<T>(static_cast<std::underlying_type_t<T>>(value)); }

    // A member picked at random: each gets a random key and the first with the smallest key wins.
    template <engine::NamedEnum T>
    static T Random()
    {
        return RandomAt<T>(engine::EnumValues<T>());
    }

    // An element picked the same way; the zero value of T for an empty array.
    template <typename T>
    static T RandomAt(std::span<const T> collection)
    {
        T picked{};
        int32_t smallest = std::numeric_limits<int32_t>::max();
        for (const T& element : collection) {
            const int32_t key = m_random().Next();
            if (key < smallest) {
                smallest = key;
                picked = element;
            }
        }
        return picked;
    }

private:
    // Default-seeded, made on first use.
    static engine::SystemRandom& m_random();
};

} // namespace Zarvo
