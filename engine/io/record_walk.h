#pragma once
// What the stored forms of a record (JSON in engine/io/json_record.h, XML in engine/io/xml.h) have
// in common: the member lists LANESPLIT_RECORD declares, the kinds of value a member may hold, and
// the walk that writes and reads them. Each form hands the walk a `Form` with what it does its own
// way:
//
//   Form::Write(writer, value), Form::Read(node, value)
//       the form's entry for a nested value (a member, an element, what an optional holds), so that
//       its overloads for the engine's plain values and its own hooks apply there too
//   Form::BeginRecord(writer), Form::EndRecord(writer), Form::WriteMember(writer, name, value)
//   Form::ExpectRecord(node), Form::Member(node, name) -> std::optional<Node>
//   Form::WriteBool(writer, bool), WriteSigned(writer, int64_t), WriteUnsigned(writer, uint64_t),
//       WriteNumber(writer, float), WriteNumber(writer, double), WriteString(writer, string_view)
//   Form::WriteEmpty(writer), Form::IsEmpty(node)      an empty optional
//   Form::WriteList(writer, vector), Form::ReadList(node, vector)
//   Form::WriteMap(writer, map), Form::ReadMap(node, map)
//
// Scalars are read through the node's GetBool, GetInteger(minimum, maximum), GetUnsigned(maximum),
// GetFloat, GetNumber and GetString.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::io {

namespace record_detail {

constexpr size_t CountNames(std::string_view list)
{
    if (list.empty()) {
        return 0;
    }
    size_t count = 1;
    for (char c : list) {
        count += c == ',' ? 1 : 0;
    }
    return count;
}

// "a, b, c" (the stringised member list) as {"a", "b", "c"}.
template <size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list)
{
    std::array<std::string_view, N> names{};
    size_t index = 0;
    size_t start = 0;
    for (size_t i = 0; i <= list.size() && index < N; ++i) {
        if (i == list.size() || list[i] == ',') {
            std::string_view name = list.substr(start, i - start);
            while (!name.empty() && name.front() == ' ') {
                name.remove_prefix(1);
            }
            while (!name.empty() && name.back() == ' ') {
                name.remove_suffix(1);
            }
            names[index++] = name;
            start = i + 1;
        }
    }
    return names;
}

template <typename T>
concept Record = requires
{
    {
        T::LanesplitRecordName()
        } -> std::convertible_to<std::string_view>;
};

template <typename T>
struct IsVector : std::false_type {
};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
};

template <typename T>
struct IsOptional : std::false_type {
};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {
};

template <typename T>
struct IsMap : std::false_type {
};
template <typename K, typename V, typename C, typename A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {
};

template <typename T>
inline constexpr bool kAlwaysFalse = false;

template <typename T>
concept IntegerLike = std::is_enum_v<T> ||(std::is_integral_v<T> && !std::is_same_v<T, bool>);

// The integer an enumeration stands for, or the integer itself.
template <IntegerLike T>
using IntegerOf =
    typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;

// Writes each member of a record through Form::WriteMember.
template <typename Form, typename Writer>
struct MemberWriter {
    Writer& writer;

    template <size_t N, typename... M>
    void operator()([[maybe_unused]] const std::array<std::string_view, N>& names, const M&... members) const
    {
        static_assert(N == sizeof...(M));
        [[maybe_unused]] size_t i = 0;
        (Form::WriteMember(writer, names[i++], members), ...);
    }
};

// Reads a member the node has; one it lacks keeps its value.
template <typename Form, typename Node, typename M>
void ReadMember(const Node& node, std::string_view name, M& member)
{
    if (const std::optional<Node> child = Form::Member(node, name)) {
        Form::Read(*child, member);
    }
}

template <typename Form, typename Node>
struct MemberReader {
    const Node& node;

    template <size_t N, typename... M>
    void operator()([[maybe_unused]] const std::array<std::string_view, N>& names, M&... members) const
    {
        static_assert(N == sizeof...(M));
        [[maybe_unused]] size_t i = 0;
        (ReadMember<Form>(node, names[i++], members), ...);
    }
};

template <typename Form, typename Writer, typename T>
void WriteIn(Writer& writer, const T& value)
{
    if constexpr (Record<T>) {
        Form::BeginRecord(writer);
        MemberWriter<Form, Writer> members{writer};
        value.LanesplitVisitRecord(members);
        Form::EndRecord(writer);
    } else if constexpr (std::is_same_v<T, bool>) {
        Form::WriteBool(writer, value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteIn<Form>(writer, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        Form::WriteSigned(writer, static_cast<int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        Form::WriteUnsigned(writer, static_cast<uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        Form::WriteNumber(writer, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        Form::WriteString(writer, value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) {
            Form::Write(writer, *value);
        } else {
            Form::WriteEmpty(writer);
        }
    } else if constexpr (IsVector<T>::value) {
        Form::WriteList(writer, value);
    } else if constexpr (IsMap<T>::value) {
        Form::WriteMap(writer, value);
    } else {
        static_assert(kAlwaysFalse<T>, "this type cannot be stored; declare it with LANESPLIT_RECORD");
    }
}

template <typename Form, typename Node, typename T>
void ReadIn(const Node& node, T& value)
{
    if constexpr (Record<T>) {
        Form::ExpectRecord(node);
        MemberReader<Form, Node> members{node};
        value.LanesplitVisitRecord(members);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = node.GetBool();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        ReadIn<Form>(node, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        value = static_cast<T>(node.GetInteger(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(node.GetUnsigned(std::numeric_limits<T>::max()));
    } else if constexpr (std::is_same_v<T, float>) {
        value = node.GetFloat();
    } else if constexpr (std::is_same_v<T, double>) {
        value = node.GetNumber();
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = node.GetString();
    } else if constexpr (IsOptional<T>::value) {
        if (Form::IsEmpty(node)) {
            value.reset();
        } else {
            value.emplace();
            Form::Read(node, *value);
        }
    } else if constexpr (IsVector<T>::value) {
        Form::ReadList(node, value);
    } else if constexpr (IsMap<T>::value) {
        Form::ReadMap(node, value);
    } else {
        static_assert(kAlwaysFalse<T>, "this type cannot be stored; declare it with LANESPLIT_RECORD");
    }
}

} // namespace record_detail

} // namespace engine::io
