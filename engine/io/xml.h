#pragma once
// Values as XML documents (UTF-8, two-space indentation), from the same member lists as JSON
// (LANESPLIT_RECORD in engine/io/json_record.h):
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <QuestSaveData>
//     <Quests>
//       <QuestData>
//         <Type>6</Type>
//         <Current>3</Current>
//       </QuestData>
//     </Quests>
//     <ChestOpened>false</ChestOpened>
//   </QuestSaveData>
//
// The root, and each element of a list, is named after the value's type: a record's declared name,
// "boolean", "byte", "short", "int", "long", "unsignedByte", "unsignedShort", "unsignedInt",
// "unsignedLong", "float", "double", "string", "Vector3" and the other engine values, "anyType"
// for a Boxed, "ArrayOf" + the element name for a list ("ArrayOfInt"). Members are elements named
// after the member. A map is a list of <Item><Key>..</Key><Value>..</Value></Item>, the key and the
// value each inside an element named after its type: <Item><Key><string>gold</string></Key>
// <Value><int>5</int></Value></Item>.
//
// A type with a custom form (CustomXml below) names its element and writes and reads what is inside.
//
// Booleans are "true"/"false" ("1"/"0" read too); floats their shortest text, with "INF", "-INF"
// and "NaN"; enumerations numbers. An empty optional or Boxed is an empty element with
// nil="true"; a Boxed names its kind in a "type" attribute.
//
// Reading starts from the type's default value: missing members keep their defaults, unknown
// elements are ignored, lists and maps are replaced as a whole, and of two map items with the same
// key the later wins. Malformed XML, a root of another name or a value of the wrong kind throws
// XmlException naming the element ("QuestSaveData/Quests/QuestData[1]/Current: expected an integer
// from -2147483648 to 2147483647, found \"abc\"").

#include "engine/io/json_record.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
} // namespace pugi

namespace engine::io {

class XmlException : public Exception {
public:
    using Exception::Exception;
};

// Documents with elements nested deeper than this are refused: reading nested records recurses.
inline constexpr int kMaxXmlDepth = 256;

namespace xml_detail {

class Writer {
public:
    Writer();
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Begin(std::string_view name);
    void End();
    void Text(std::string_view text);
    void Attribute(std::string_view name, std::string_view value);
    std::vector<uint8_t> Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// An element of a parsed document, with the way from the root for error messages. A node refers
// to its parent node: children live only while their parent does.
class Node {
public:
    std::string_view name() const;
    // The element's text ("" when it has none).
    std::string text() const;
    // "" when the element has no such attribute.
    std::string_view Attribute(std::string_view name) const;
    bool IsNil() const;

    // The first child element of that name.
    std::optional<Node> Child(std::string_view name) const;
    // Child elements in order.
    std::optional<Node> FirstElement() const;
    std::optional<Node> NextElement() const;

    bool GetBool() const;
    int64_t GetInteger(int64_t minimum, int64_t maximum) const;
    uint64_t GetUnsigned(uint64_t maximum) const;
    double GetNumber() const;
    // As GetNumber, refusing finite numbers beyond the float range.
    float GetFloat() const;
    std::string GetString() const { return text(); }

    void ExpectName(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view expected) const;
    std::string path() const;

private:
    friend class Document;
    Node(pugi::xml_node_struct* element, const Node* parent, int64_t index)
        : element_(element)
        , parent_(parent)
        , index_(index)
    {
    }

    pugi::xml_node_struct* element_;
    const Node* parent_;
    int64_t index_; // position among the parent's elements when walked as a list, else -1
};

class Document {
public:
    // Malformed XML, XML without a root element, or elements nested deeper than kMaxXmlDepth throw
    // XmlException.
    explicit Document(std::span<const uint8_t> bytes);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Node root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

std::string NumberText(float value);
std::string NumberText(double value);

void WriteContent(Writer& writer, const Vector2& value);
void WriteContent(Writer& writer, const Vector3& value);
void WriteContent(Writer& writer, const Vector4& value);
void WriteContent(Writer& writer, const Vector2Int& value);
void WriteContent(Writer& writer, const Vector3Int& value);
void WriteContent(Writer& writer, const Quaternion& value);
void WriteContent(Writer& writer, const Color& value);
void WriteContent(Writer& writer, const Color32& value);
void WriteContent(Writer& writer, const Boxed& value);
void ReadContent(const Node& node, Vector2& value);
void ReadContent(const Node& node, Vector3& value);
void ReadContent(const Node& node, Vector4& value);
void ReadContent(const Node& node, Vector2Int& value);
void ReadContent(const Node& node, Vector3Int& value);
void ReadContent(const Node& node, Quaternion& value);
void ReadContent(const Node& node, Color& value);
void ReadContent(const Node& node, Color32& value);
void ReadContent(const Node& node, Boxed& value);

// A type that writes and reads its own content: it names its element with
// `static std::string XmlTypeName()`, writes inside it with `void WriteXml(Writer&) const` and reads
// from it with `void ReadXml(const Node&)`, into the value as it stands.
template <typename T>
concept CustomXml = requires(const T& in, T& out, Writer& writer, const Node& node)
{
    {
        T::XmlTypeName()
        } -> std::convertible_to<std::string>;
    in.WriteXml(writer);
    out.ReadXml(node);
};

template <typename T>
std::string TypeName()
{
    using namespace record_detail;
    if constexpr (CustomXml<T>) {
        return T::XmlTypeName();
    } else if constexpr (Record<T>) {
        return std::string(T::LanesplitRecordName());
    } else if constexpr (std::is_same_v<T, bool>) {
        return "boolean";
    } else if constexpr (std::is_enum_v<T>) {
        return TypeName<std::underlying_type_t<T>>();
    } else if constexpr (std::is_integral_v<T>) {
        constexpr bool isSigned = std::is_signed_v<T>;
        if constexpr (sizeof(T) == 1) {
            return isSigned ? "byte" : "unsignedByte";
        } else if constexpr (sizeof(T) == 2) {
            return isSigned ? "short" : "unsignedShort";
        } else if constexpr (sizeof(T) == 4) {
            return isSigned ? "int" : "unsignedInt";
        } else {
            return isSigned ? "long" : "unsignedLong";
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (IsOptional<T>::value) {
        return TypeName<typename T::value_type>();
    } else if constexpr (IsVector<T>::value) {
        std::string element = TypeName<typename T::value_type>();
        if (!element.empty() && element[0] >= 'a' && element[0] <= 'z') {
            element[0] = static_cast<char>(element[0] - 'a' + 'A');
        }
        return "ArrayOf" + element;
    } else if constexpr (IsMap<T>::value) {
        return "ArrayOfItem";
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return "Vector2";
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return "Vector3";
    } else if constexpr (std::is_same_v<T, Vector4>) {
        return "Vector4";
    } else if constexpr (std::is_same_v<T, Vector2Int>) {
        return "Vector2Int";
    } else if constexpr (std::is_same_v<T, Vector3Int>) {
        return "Vector3Int";
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return "Quaternion";
    } else if constexpr (std::is_same_v<T, Color>) {
        return "Color";
    } else if constexpr (std::is_same_v<T, Color32>) {
        return "Color32";
    } else if constexpr (std::is_same_v<T, Boxed>) {
        return "anyType";
    } else {
        static_assert(
            kAlwaysFalse<T>, "this type cannot be written as XML; declare it with LANESPLIT_RECORD");
    }
}

template <typename T>
void WriteContent(Writer& writer, const T& value);
template <typename T>
void ReadContent(const Node& node, T& value);

// A value inside an element named after its type.
template <typename T>
void WriteTyped(Writer& writer, const T& value)
{
    writer.Begin(TypeName<T>());
    WriteContent(writer, value);
    writer.End();
}

// The value inside the only (or first) child element of `holder`.
template <typename T>
void ReadTyped(const Node& holder, T& value)
{
    const std::optional<Node> inner = holder.FirstElement();
    if (!inner) {
        holder.Fail("an element holding the value");
    }
    ReadContent(*inner, value);
}

// What XML does its own way in the walk of engine/io/record_walk.h: members are elements named
// after them, an empty optional is nil, a list repeats its elements and a map its <Item>s.
struct XmlForm {
    template <typename T>
    static void Write(Writer& writer, const T& value)
    {
        WriteContent(writer, value);
    }
    template <typename T>
    static void Read(const Node& node, T& value)
    {
        ReadContent(node, value);
    }

    static void BeginRecord(Writer&) { }
    static void EndRecord(Writer&) { }
    template <typename T>
    static void WriteMember(Writer& writer, std::string_view name, const T& value)
    {
        writer.Begin(name);
        WriteContent(writer, value);
        writer.End();
    }
    static void ExpectRecord(const Node&) { }
    static std::optional<Node> Member(const Node& node, std::string_view name) { return node.Child(name); }

    static void WriteBool(Writer& writer, bool value) { writer.Text(value ? "true" : "false"); }
    static void WriteSigned(Writer& writer, int64_t value) { writer.Text(std::to_string(value)); }
    static void WriteUnsigned(Writer& writer, uint64_t value) { writer.Text(std::to_string(value)); }
    static void WriteNumber(Writer& writer, float value) { writer.Text(NumberText(value)); }
    static void WriteNumber(Writer& writer, double value) { writer.Text(NumberText(value)); }
    static void WriteString(Writer& writer, std::string_view value) { writer.Text(value); }
    static void WriteEmpty(Writer& writer) { writer.Attribute("nil", "true"); }
    static bool IsEmpty(const Node& node) { return node.IsNil(); }

    template <typename T>
    static void WriteList(Writer& writer, const T& value)
    {
        for (const auto& element : value) {
            WriteTyped(writer, static_cast<const typename T::value_type&>(element));
        }
    }

    template <typename T>
    static void ReadList(const Node& node, T& value)
    {
        T elements;
        for (std::optional<Node> child = node.FirstElement(); child; child = child->NextElement()) {
            typename T::value_type element{};
            ReadContent(*child, element);
            elements.push_back(std::move(element));
        }
        value = std::move(elements);
    }

    template <typename T>
    static void WriteMap(Writer& writer, const T& value)
    {
        for (const auto& [key, element] : value) {
            writer.Begin("Item");
            writer.Begin("Key");
            WriteTyped(writer, key);
            writer.End();
            writer.Begin("Value");
            WriteTyped(writer, element);
            writer.End();
            writer.End();
        }
    }

    template <typename T>
    static void ReadMap(const Node& node, T& value)
    {
        T entries;
        for (std::optional<Node> item = node.FirstElement(); item; item = item->NextElement()) {
            item->ExpectName("Item");
            const std::optional<Node> key = item->Child("Key");
            const std::optional<Node> element = item->Child("Value");
            if (!key || !element) {
                item->Fail("a <Key> and a <Value>");
            }
            typename T::key_type k{};
            ReadTyped(*key, k);
            typename T::mapped_type v{};
            ReadTyped(*element, v);
            entries.insert_or_assign(std::move(k), std::move(v));
        }
        value = std::move(entries);
    }
};

template <typename T>
void WriteContent(Writer& writer, const T& value)
{
    if constexpr (CustomXml<T>) {
        value.WriteXml(writer);
    } else {
        record_detail::WriteIn<XmlForm>(writer, value);
    }
}

template <typename T>
void ReadContent(const Node& node, T& value)
{
    if constexpr (CustomXml<T>) {
        value.ReadXml(node);
    } else {
        record_detail::ReadIn<XmlForm>(node, value);
    }
}

} // namespace xml_detail

template <typename T>
std::vector<uint8_t> ToXml(const T& value)
{
    xml_detail::Writer writer;
    xml_detail::WriteTyped(writer, value);
    return writer.Finish();
}

template <typename T>
T FromXml(std::span<const uint8_t> bytes)
{
    const xml_detail::Document document(bytes);
    const xml_detail::Node root = document.root();
    root.ExpectName(xml_detail::TypeName<T>());
    T value{};
    xml_detail::ReadContent(root, value);
    return value;
}

} // namespace engine::io
