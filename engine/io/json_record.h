#pragma once
// Records written as JSON. A record declares its members once, inside the struct:
//
//   struct QuestData {
//       QuestType Type = QuestType::DailyLogin;
//       int32_t Current = 0;
//       bool IsClaimed = false;
//       LANESPLIT_RECORD(QuestData, Type, Current, IsClaimed)
//   };
//
//   std::string text = engine::io::ToJson(quest, JsonFormat::Indented);
//   QuestData back = engine::io::FromJson<QuestData>(text);
//
// Writing builds nlohmann::ordered_json, so members come out in the declared order; floats are
// written through their shortest text (0.1f is 0.1, not 0.10000000149011612); enumerations are
// numbers; an empty std::optional or an empty Boxed is written as null; non-finite numbers are
// written as null (JSON has no NaN) and null reads back into a float or double as NaN.
//
// Reading starts from the type's default value and fills the members the text has: missing
// members keep their defaults, unknown ones are ignored, vectors and maps are replaced as a whole.
// A value of the wrong kind throws JsonException naming where it is ("$.Quests[2].Current: expected
// an integer from -2147483648 to 2147483647, found a string"), and so does malformed text.
// FromJson<std::optional<T>> reads the text "null" as nothing.
//
// Members may be: bool, integers, enumerations, float, double, std::string, std::optional,
// std::vector, std::map with text, integer or enumeration keys (a JSON object), engine::Boxed,
// other records, and the engine's plain values in their usual forms: Vector2/3/4 and Vector2Int/3Int
// {"x","y","z","w"}, Quaternion {"x","y","z","w"}, Color and Color32 {"r","g","b","a"}.
//
// This header keeps nlohmann/json.hpp out of the files that include it; engine/io/json.h offers
// the tree itself (ordered_json) for the code that needs one. The same member list serves the XML
// serializer of engine/io/xml.h.

#include "engine/core/exception.h"
#include "engine/io/record_walk.h"

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
struct Vector2;
struct Vector3;
struct Vector4;
struct Vector2Int;
struct Vector3Int;
struct Quaternion;
struct Color;
struct Color32;
class Boxed;
} // namespace engine

namespace engine::io {

// The indentation each stored form uses.
enum class JsonFormat : int32_t {
    Compact = 0, // no white space at all: ".dat" files, values kept in preferences
    Indented = 1, // two spaces a level, the general serializer's indented form: ".json" storage files
    Pretty = 2, // four spaces a level, the plain-record utility's pretty print: typed preference values
};

// Texts nested deeper than this are refused before parsing.
inline constexpr int kMaxJsonDepth = 256;

class JsonException : public Exception {
public:
    using Exception::Exception;
};

} // namespace engine::io

// Declares the record's name and members, in the order they are written. Use it inside the struct;
// the struct must be default-constructible.
#define LANESPLIT_RECORD(RecordType, ...)                                                                    \
    static constexpr std::string_view LanesplitRecordName()                                                  \
    {                                                                                                        \
        return #RecordType;                                                                                  \
    }                                                                                                        \
    template <typename LanesplitVisitor>                                                                     \
    void LanesplitVisitRecord(LanesplitVisitor& lanesplitVisitor) const                                      \
    {                                                                                                        \
        static constexpr auto lanesplitNames                                                                 \
            = ::engine::io::record_detail::SplitNames<::engine::io::record_detail::CountNames(               \
                #__VA_ARGS__)>(#__VA_ARGS__);                                                                \
        lanesplitVisitor(lanesplitNames __VA_OPT__(, ) __VA_ARGS__);                                         \
    }                                                                                                        \
    template <typename LanesplitVisitor>                                                                     \
    void LanesplitVisitRecord(LanesplitVisitor& lanesplitVisitor)                                            \
    {                                                                                                        \
        static constexpr auto lanesplitNames                                                                 \
            = ::engine::io::record_detail::SplitNames<::engine::io::record_detail::CountNames(               \
                #__VA_ARGS__)>(#__VA_ARGS__);                                                                \
        lanesplitVisitor(lanesplitNames __VA_OPT__(, ) __VA_ARGS__);                                         \
    }

namespace engine::io {

namespace json_detail {

// Builds a JSON value (an ordered_json underneath) from a stream of calls.
class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Null();
    void Bool(bool value);
    void Integer(int64_t value);
    void Unsigned(uint64_t value);
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    void BeginObject();
    // The name of the next value inside an object.
    void Key(std::string_view name);
    void EndObject();
    void BeginArray();
    void EndArray();

    std::string Dump(JsonFormat format) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// A value inside a parsed JSON tree, with the way from the root for error messages. A node refers
// to its parent node: children live only while their parent does.
class Node {
public:
    enum class Kind : int32_t {
        Null,
        Boolean,
        Integer,
        Unsigned,
        Float,
        String,
        Array,
        Object,
    };

    // `tree` is an ordered_json.
    static Node Root(const void* tree) { return Node(tree, nullptr, {}, 0); }

    Kind kind() const;
    bool IsNull() const { return kind() == Kind::Null; }
    bool GetBool() const;
    // Integers, and floats without a fraction, within [minimum, maximum].
    int64_t GetInteger(int64_t minimum, int64_t maximum) const;
    uint64_t GetUnsigned(uint64_t maximum) const;
    // Any number; null reads as NaN.
    double GetNumber() const;
    // As GetNumber, refusing finite numbers beyond the float range.
    float GetFloat() const;
    // Null reads as "".
    std::string GetString() const;

    // Elements of an array, members of an object.
    size_t size() const;
    Node Element(size_t index) const;
    std::string_view Key(size_t index) const;
    Node Value(size_t index) const;
    // An object's member by name.
    std::optional<Node> Find(std::string_view name) const;
    // Member `index`'s name read as an integer within [minimum, maximum].
    int64_t KeyAsInteger(size_t index, int64_t minimum, int64_t maximum) const;
    uint64_t KeyAsUnsigned(size_t index, uint64_t maximum) const;

    void ExpectArray() const;
    void ExpectObject() const;
    [[noreturn]] void Fail(std::string_view expected) const;
    // "$", "$.Quests[2].Current".
    std::string path() const;

private:
    Node(const void* value, const Node* parent, std::string_view key, size_t index)
        : value_(value)
        , parent_(parent)
        , key_(key)
        , index_(index)
    {
    }

    const void* value_;
    const Node* parent_;
    std::string_view key_;
    size_t index_;
};

// A parsed text and its root.
class Document {
public:
    // Malformed text throws JsonException.
    explicit Document(std::string_view text);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Node root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

void WriteValue(Writer& writer, const Vector2& value);
void WriteValue(Writer& writer, const Vector3& value);
void WriteValue(Writer& writer, const Vector4& value);
void WriteValue(Writer& writer, const Vector2Int& value);
void WriteValue(Writer& writer, const Vector3Int& value);
void WriteValue(Writer& writer, const Quaternion& value);
void WriteValue(Writer& writer, const Color& value);
void WriteValue(Writer& writer, const Color32& value);
void WriteValue(Writer& writer, const Boxed& value);
void ReadValue(const Node& node, Vector2& value);
void ReadValue(const Node& node, Vector3& value);
void ReadValue(const Node& node, Vector4& value);
void ReadValue(const Node& node, Vector2Int& value);
void ReadValue(const Node& node, Vector3Int& value);
void ReadValue(const Node& node, Quaternion& value);
void ReadValue(const Node& node, Color& value);
void ReadValue(const Node& node, Color32& value);
void ReadValue(const Node& node, Boxed& value);

template <typename T>
void WriteValue(Writer& writer, const T& value);
template <typename T>
void ReadValue(const Node& node, T& value);

template <typename K>
std::string KeyText(const K& key)
{
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (record_detail::IntegerLike<K>) {
        return std::to_string(static_cast<record_detail::IntegerOf<K>>(key));
    } else {
        static_assert(record_detail::kAlwaysFalse<K>, "map keys must be texts, integers or enumerations");
    }
}

// What JSON does its own way in the walk of engine/io/record_walk.h: records and maps are objects,
// lists arrays, an empty optional null.
struct JsonForm {
    template <typename T>
    static void Write(Writer& writer, const T& value)
    {
        WriteValue(writer, value);
    }
    template <typename T>
    static void Read(const Node& node, T& value)
    {
        ReadValue(node, value);
    }

    static void BeginRecord(Writer& writer) { writer.BeginObject(); }
    static void EndRecord(Writer& writer) { writer.EndObject(); }
    template <typename T>
    static void WriteMember(Writer& writer, std::string_view name, const T& value)
    {
        writer.Key(name);
        WriteValue(writer, value);
    }
    static void ExpectRecord(const Node& node) { node.ExpectObject(); }
    static std::optional<Node> Member(const Node& node, std::string_view name) { return node.Find(name); }

    static void WriteBool(Writer& writer, bool value) { writer.Bool(value); }
    static void WriteSigned(Writer& writer, int64_t value) { writer.Integer(value); }
    static void WriteUnsigned(Writer& writer, uint64_t value) { writer.Unsigned(value); }
    static void WriteNumber(Writer& writer, float value) { writer.Float(value); }
    static void WriteNumber(Writer& writer, double value) { writer.Double(value); }
    static void WriteString(Writer& writer, std::string_view value) { writer.String(value); }
    static void WriteEmpty(Writer& writer) { writer.Null(); }
    static bool IsEmpty(const Node& node) { return node.IsNull(); }

    template <typename T>
    static void WriteList(Writer& writer, const T& value)
    {
        writer.BeginArray();
        for (const auto& element : value) {
            WriteValue(writer, static_cast<const typename T::value_type&>(element));
        }
        writer.EndArray();
    }

    template <typename T>
    static void ReadList(const Node& node, T& value)
    {
        node.ExpectArray();
        T elements;
        elements.reserve(node.size());
        for (size_t i = 0; i < node.size(); ++i) {
            typename T::value_type element{};
            ReadValue(node.Element(i), element);
            elements.push_back(std::move(element));
        }
        value = std::move(elements);
    }

    template <typename T>
    static void WriteMap(Writer& writer, const T& value)
    {
        writer.BeginObject();
        for (const auto& [key, element] : value) {
            writer.Key(KeyText(key));
            WriteValue(writer, element);
        }
        writer.EndObject();
    }

    template <typename T>
    static void ReadMap(const Node& node, T& value)
    {
        using namespace record_detail;
        node.ExpectObject();
        using K = typename T::key_type;
        T entries;
        for (size_t i = 0; i < node.size(); ++i) {
            K key{};
            if constexpr (std::is_same_v<K, std::string>) {
                key = std::string(node.Key(i));
            } else if constexpr (IntegerLike<K> && std::is_unsigned_v<IntegerOf<K>>) {
                key = static_cast<K>(node.KeyAsUnsigned(i, std::numeric_limits<IntegerOf<K>>::max()));
            } else if constexpr (IntegerLike<K>) {
                using I = IntegerOf<K>;
                key = static_cast<K>(node.KeyAsInteger(i, static_cast<int64_t>(std::numeric_limits<I>::min()),
                    static_cast<int64_t>(std::numeric_limits<I>::max())));
            } else {
                static_assert(kAlwaysFalse<K>, "map keys must be texts, integers or enumerations");
            }
            ReadValue(node.Value(i), entries[key]);
        }
        value = std::move(entries);
    }
};

template <typename T>
void WriteValue(Writer& writer, const T& value)
{
    record_detail::WriteIn<JsonForm>(writer, value);
}

template <typename T>
void ReadValue(const Node& node, T& value)
{
    record_detail::ReadIn<JsonForm>(node, value);
}

} // namespace json_detail

template <typename T>
std::string ToJson(const T& value, JsonFormat format = JsonFormat::Compact)
{
    json_detail::Writer writer;
    json_detail::WriteValue(writer, value);
    return writer.Dump(format);
}

template <typename T>
T FromJson(std::string_view text)
{
    const json_detail::Document document(text);
    T value{};
    json_detail::ReadValue(document.root(), value);
    return value;
}

// The plain-record forms of a single value and of a list: {"value": ...} and {"list": [...]}.
template <typename T>
struct ValueRecord {
    T value{};
    LANESPLIT_RECORD(ValueRecord, value)
};

template <typename T>
struct ListRecord {
    std::vector<T> list;
    LANESPLIT_RECORD(ListRecord, list)
};

} // namespace engine::io
