/*
 * Carries out the Writer, Node and Document calls that the templates of json_record.h rely on, and
 * keeps nlohmann's tree behind them. Writer places each value in the innermost open container, or
 * at the root, and dumps or hands over the tree at the end. Document parses a text and owns its
 * tree, and Nodes are light views that check a value's kind and range before returning it. A Node
 * points into the tree and at its parent, so both must outlive it; error paths are built from
 * those parents.
 */
#include "engine/io/json_record.h"
#include "engine/io/plain_members.h"

#include "engine/core/boxed.h"
#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/io/format.h"
#include "engine/io/json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::io {

namespace json_detail {

namespace {

const JsonTree& Tree(const void* value)
{
    return *static_cast<const JsonTree*>(value);
}

} // namespace

struct Writer::Impl {
    JsonTree root;
    // The containers being filled, innermost last. Only the innermost one grows, so the pointers
    // to the outer ones stay valid.
    std::vector<JsonTree*> open;
    // One name is enough for all levels: BeginObject takes its slot under the outer name before a
    // nested Key call replaces it.
    std::string key;

    // Finds where the next value goes: the root when nothing is open, the member called key in an
    // object, a new last element in an array. Using a name twice in one object overwrites the
    // first value.
    JsonTree& Slot()
    {
        if (open.empty()) {
            return root;
        }
        JsonTree& container = *open.back();
        if (container.is_object()) {
            return container[key];
        }
        container.push_back(nullptr);
        return container.back();
    }
};

Writer::Writer()
    : impl_(std::make_unique<Impl>())
{
}

Writer::~Writer() = default;

void Writer::Null()
{
    impl_->Slot() = nullptr;
}

void Writer::Bool(bool value)
{
    impl_->Slot() = value;
}

void Writer::Integer(int64_t value)
{
    impl_->Slot() = value;
}

void Writer::Unsigned(uint64_t value)
{
    impl_->Slot() = value;
}

void Writer::Float(float value)
{
    if (std::isfinite(value)) {
        impl_->Slot() = JsonFloat(value);
    } else {
        // GetNumber reads this null back as NaN, so an infinity does not return as itself.
        Null();
    }
}

void Writer::Double(double value)
{
    if (std::isfinite(value)) {
        impl_->Slot() = value;
    } else {
        Null();
    }
}

void Writer::String(std::string_view value)
{
    impl_->Slot() = std::string(value);
}

void Writer::BeginObject()
{
    JsonTree& slot = impl_->Slot();
    // Set before any member arrives, so that an object without members is written as {} and Slot
    // can tell it from an array.
    slot = JsonTree::object();
    impl_->open.push_back(&slot);
}

void Writer::Key(std::string_view name)
{
    impl_->key.assign(name);
}

void Writer::EndObject()
{
    impl_->open.pop_back();
}

void Writer::BeginArray()
{
    JsonTree& slot = impl_->Slot();
    slot = JsonTree::array();
    impl_->open.push_back(&slot);
}

void Writer::EndArray()
{
    impl_->open.pop_back();
}

std::string Writer::Dump(JsonFormat format) const
{
    return DumpJson(impl_->root, format);
}

JsonTree TakeTree(Writer& writer)
{
    // The tree is moved out, so this comes last, after each Begin call has had its End.
    return std::move(writer.impl().root);
}

Node::Kind Node::kind() const
{
    switch (Tree(value_).type()) {
    case JsonTree::value_t::boolean:
        return Kind::Boolean;
    case JsonTree::value_t::number_integer:
        return Kind::Integer;
    case JsonTree::value_t::number_unsigned:
        return Kind::Unsigned;
    case JsonTree::value_t::number_float:
        return Kind::Float;
    case JsonTree::value_t::string:
        return Kind::String;
    case JsonTree::value_t::array:
        return Kind::Array;
    case JsonTree::value_t::object:
        return Kind::Object;
    default:
        return Kind::Null;
    }
}

bool Node::GetBool() const
{
    if (kind() != Kind::Boolean) {
        Fail("true or false");
    }
    return Tree(value_).get<bool>();
}

int64_t Node::GetInteger(int64_t minimum, int64_t maximum) const
{
    const JsonTree& value = Tree(value_);
    const auto fail
        = [&]() { Fail("an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum)); };
    switch (kind()) {
    case Kind::Integer: {
        const auto number = value.get<int64_t>();
        if (number < minimum || number > maximum) {
            fail();
        }
        return number;
    }
    case Kind::Unsigned: {
        const auto number = value.get<uint64_t>();
        // A negative maximum is tested first, because the cast would turn -1 into
        // 18446744073709551615 and let every number through.
        if (maximum < 0 || number > static_cast<uint64_t>(maximum)) {
            fail();
        }
        return static_cast<int64_t>(number);
    }
    case Kind::Float: {
        const auto number = value.get<double>();
        // A float that holds a whole number counts; 2^63 itself is beyond int64.
        if (!(number == std::trunc(number) && number >= -9.223372036854775808e18
                && number < 9.223372036854775808e18)) {
            fail();
        }
        // The test above is written as a negation so that NaN, which fails its comparisons, is
        // refused too. It has to come before this cast, which is undefined outside int64: 3.0
        // becomes 3, while 3.5 and 1e19 are refused.
        const auto whole = static_cast<int64_t>(number);
        if (whole < minimum || whole > maximum) {
            fail();
        }
        return whole;
    }
    default:
        fail();
    }
    return 0;
}

uint64_t Node::GetUnsigned(uint64_t maximum) const
{
    const JsonTree& value = Tree(value_);
    const auto fail = [&]() { Fail("an integer from 0 to " + std::to_string(maximum)); };
    switch (kind()) {
    case Kind::Unsigned: {
        const auto number = value.get<uint64_t>();
        if (number > maximum) {
            fail();
        }
        return number;
    }
    case Kind::Integer: {
        const auto number = value.get<int64_t>();
        // The parser stores whole numbers without a minus sign as Unsigned, so a non-negative
        // Integer comes from a tree built in code. The sign is tested before the cast, which would
        // make -1 huge.
        if (number < 0 || static_cast<uint64_t>(number) > maximum) {
            fail();
        }
        return static_cast<uint64_t>(number);
    }
    case Kind::Float: {
        const auto number = value.get<double>();
        if (!(number == std::trunc(number) && number >= 0 && number < 1.8446744073709551616e19)) {
            fail();
        }
        const auto whole = static_cast<uint64_t>(number);
        if (whole > maximum) {
            fail();
        }
        return whole;
    }
    default:
        fail();
    }
    return 0;
}

double Node::GetNumber() const
{
    switch (kind()) {
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float:
        return Tree(value_).get<double>();
    case Kind::Null:
        return std::nan("");
    default:
        Fail("a number");
    }
}

float Node::GetFloat() const
{
    const double number = GetNumber();
    // Halfway between the largest float and 2^128: anything nearer rounds to the largest float.
    constexpr double kLimit = 0x1.ffffffp+127;
    // A number exactly at the limit would round up to infinity, so it is refused too. For example,
    // 3.4028235e38 passes and 1e39 throws, while the NaN of a null goes through.
    if (std::isfinite(number) && std::fabs(number) >= kLimit) {
        Fail("a number within the range of a float");
    }
    return static_cast<float>(number);
}

std::string Node::GetString() const
{
    switch (kind()) {
    case Kind::String:
        return Tree(value_).get<std::string>();
    case Kind::Null:
        return {};
    default:
        Fail("a string");
    }
}

size_t Node::size() const
{
    const JsonTree& value = Tree(value_);
    // nlohmann gives a number or a text the size 1; here they count as having no children.
    return value.is_array() || value.is_object() ? value.size() : 0;
}

Node Node::Element(size_t index) const
{
    const auto& elements = Tree(value_).get_ref<const JsonTree::array_t&>();
    return Node(&elements.at(index), this, {}, index);
}

std::string_view Node::Key(size_t index) const
{
    const auto& members = Tree(value_).get_ref<const JsonTree::object_t&>();
    // The ordered object is a vector of name and value pairs, so an index reaches a member
    // directly. The index is not checked and must be below size().
    return (members.begin() + static_cast<std::ptrdiff_t>(index))->first;
}

Node Node::Value(size_t index) const
{
    const auto& members = Tree(value_).get_ref<const JsonTree::object_t&>();
    const auto& member = *(members.begin() + static_cast<std::ptrdiff_t>(index));
    return Node(&member.second, this, member.first, index);
}

std::optional<Node> Node::Find(std::string_view name) const
{
    const JsonTree& value = Tree(value_);
    if (!value.is_object()) {
        return std::nullopt;
    }
    const auto& members = value.get_ref<const JsonTree::object_t&>();
    for (size_t i = 0; i < members.size(); ++i) {
        const auto& member = *(members.begin() + static_cast<std::ptrdiff_t>(i));
        if (member.first == name) {
            // The node keeps a view of the tree's own name, not of the argument, which may be gone
            // by the time path() runs.
            return Node(&member.second, this, member.first, i);
        }
    }
    return std::nullopt;
}

namespace {

// The number is empty when the key is not an integer text. The path in the error is that of the
// object holding the key: with a maximum of 255, the name "300" is refused.
template <typename T>
T KeyInRange(const Node& node, std::string_view key, std::optional<T> number, T minimum, T maximum)
{
    if (!number || *number < minimum || *number > maximum) {
        throw JsonException(node.path() + ": expected member names that are integers from "
            + std::to_string(minimum) + " to " + std::to_string(maximum) + ", found \"" + std::string(key)
            + "\"");
    }
    return *number;
}

} // namespace

int64_t Node::KeyAsInteger(size_t index, int64_t minimum, int64_t maximum) const
{
    const std::string_view key = Key(index);
    return KeyInRange(*this, key, TryParseInt64(key), minimum, maximum);
}

uint64_t Node::KeyAsUnsigned(size_t index, uint64_t maximum) const
{
    const std::string_view key = Key(index);
    return KeyInRange(*this, key, TryParseUInt64(key), uint64_t{0}, maximum);
}

void Node::ExpectArray() const
{
    // Since size() is 0 for a number or a text, ReadList would take one for an empty list without
    // this check.
    if (kind() != Kind::Array) {
        Fail("an array");
    }
}

void Node::ExpectObject() const
{
    // Find returns nothing on other kinds, so without this check a number would look like an
    // object with no members.
    if (kind() != Kind::Object) {
        Fail("an object");
    }
}

void Node::Fail(std::string_view expected) const
{
    const JsonTree& value = Tree(value_);
    std::string found;
    switch (kind()) {
    case Kind::Null:
        found = "null";
        break;
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float:
        found = value.dump();
        break;
    case Kind::String: {
        // Replacing bad UTF-8 matters here: the default handler would throw nlohmann's exception
        // in place of the JsonException below.
        std::string text = value.dump(-1, ' ', false, JsonTree::error_handler_t::replace);
        if (text.size() > 40) {
            text = text.substr(0, 37) + "...";
        }
        found = "the string " + text;
        break;
    }
    case Kind::Array:
        found = "an array";
        break;
    case Kind::Object:
        found = "an object";
        break;
    }
    throw JsonException(path() + ": expected " + std::string(expected) + ", found " + found);
}

std::string Node::path() const
{
    if (parent_ == nullptr) {
        return "$";
    }
    // The parent's kind decides the form: the third element of Quests adds [2], and its member
    // Current adds .Current.
    if (parent_->kind() == Kind::Array) {
        return parent_->path() + "[" + std::to_string(index_) + "]";
    }
    return parent_->path() + "." + std::string(key_);
}

struct Document::Impl {
    JsonTree tree;
};

Document::Document(std::string_view text)
    : impl_(std::make_unique<Impl>())
{
    impl_->tree = ParseJson(text);
}

Document::~Document() = default;

Node Document::root() const
{
    // The node points into impl_, so it is usable only while this Document lives; FromJson keeps
    // the Document until ReadValue is done.
    return Node::Root(&impl_->tree);
}

// Vectors, rotations and colours are objects of their members.
void WriteValue(Writer& writer, const Vector2& value)
{
    // As a plain function this overload wins over the WriteValue template of json_record.h, so a
    // Vector2, even inside a list, does not go through record_detail::WriteIn.
    WritePlainIn<JsonForm>(writer, value);
}

void WriteValue(Writer& writer, const Vector3& value)
{
    WritePlainIn<JsonForm>(writer, value);
}

void WriteValue(Writer& writer, const Vector4& value)
{
    WritePlainIn<JsonForm>(writer, value);
}

void WriteValue(Writer& writer, const Vector2Int& value)
{
    WritePlainIn<JsonForm>(writer, value);
}

void WriteValue(Writer& writer, const Vector3Int& value)
{
    WritePlainIn<JsonForm>(writer, value);
}

void WriteValue(Writer& writer, const Quaternion& value)
{
    WritePlainIn<JsonForm>(writer, value);
}

void WriteValue(Writer& writer, const Color& value)
{
    WritePlainIn<JsonForm>(writer, value);
}

void WriteValue(Writer& writer, const Color32& value)
{
    WritePlainIn<JsonForm>(writer, value);
}

void WriteValue(Writer& writer, const Boxed& value)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // An empty Boxed and an object reference both become null, so either one reads back as
            // an empty Boxed.
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Ref<Object>>) {
                writer.Null();
            } else {
                WriteValue(writer, v);
            }
        },
        value.value());
}

void ReadValue(const Node& node, Vector2& value)
{
    ReadPlainIn<JsonForm>(node, value);
}

void ReadValue(const Node& node, Vector3& value)
{
    ReadPlainIn<JsonForm>(node, value);
}

void ReadValue(const Node& node, Vector4& value)
{
    ReadPlainIn<JsonForm>(node, value);
}

void ReadValue(const Node& node, Vector2Int& value)
{
    ReadPlainIn<JsonForm>(node, value);
}

void ReadValue(const Node& node, Vector3Int& value)
{
    ReadPlainIn<JsonForm>(node, value);
}

void ReadValue(const Node& node, Quaternion& value)
{
    ReadPlainIn<JsonForm>(node, value);
}

void ReadValue(const Node& node, Color& value)
{
    ReadPlainIn<JsonForm>(node, value);
}

void ReadValue(const Node& node, Color32& value)
{
    ReadPlainIn<JsonForm>(node, value);
}

// Numbers come back as int32 when they fit, else int64, and fractions as double; objects holding
// exactly x, y (z, w) or r, g, b, a come back as vectors and colours.
void ReadValue(const Node& node, Boxed& value)
{
    switch (node.kind()) {
    case Node::Kind::Null:
        value = Boxed();
        return;
    case Node::Kind::Boolean:
        value = Boxed(node.GetBool());
        return;
    case Node::Kind::Integer:
    case Node::Kind::Unsigned: {
        if (node.kind() == Node::Kind::Unsigned
            && node.GetUnsigned(UINT64_MAX) > static_cast<uint64_t>(INT64_MAX)) {
            // Beyond int64 the value is kept as a double, which loses digits: 18446744073709551615
            // becomes about 1.8446744073709552e19.
            value = Boxed(node.GetNumber());
            return;
        }
        const int64_t number = node.GetInteger(INT64_MIN, INT64_MAX);
        // Both ends are included: 2147483647 stays an int32, 2147483648 becomes an int64.
        if (number >= INT32_MIN && number <= INT32_MAX) {
            value = Boxed(static_cast<int32_t>(number));
        } else {
            value = Boxed(number);
        }
        return;
    }
    case Node::Kind::Float:
        value = Boxed(node.GetNumber());
        return;
    case Node::Kind::String:
        value = Boxed(node.GetString());
        return;
    case Node::Kind::Object: {
        std::string keys;
        for (size_t i = 0; i < node.size(); ++i) {
            // Only one-letter names may be joined. Otherwise an object with the single member "xy"
            // would give the same text as one with x and y, and pass for a vector.
            if (node.Key(i).size() != 1) {
                keys.clear();
                break;
            }
            keys += node.Key(i);
        }
        // Sorting makes the order of the members irrelevant, which is why the texts compared below
        // are alphabetical, "wxyz" and "abgr".
        std::sort(keys.begin(), keys.end());
        if (keys == "xy") {
            Vector2 v;
            ReadValue(node, v);
            value = Boxed(v);
            return;
        }
        if (keys == "xyz") {
            Vector3 v;
            ReadValue(node, v);
            value = Boxed(v);
            return;
        }
        // The names alone choose the type, so a Quaternion's x, y, z, w also arrive as a Vector4,
        // and whole-number x and y as a Vector2.
        if (keys == "wxyz") {
            Vector4 v;
            ReadValue(node, v);
            value = Boxed(v);
            return;
        }
        if (keys == "abgr") {
            Color c;
            ReadValue(node, c);
            value = Boxed(c);
            return;
        }
        break;
    }
    case Node::Kind::Array:
        break;
    }
    // Arrays end up here, as do objects with other names or no members at all; value is left
    // untouched.
    node.Fail("null, a boolean, a number, a string, a vector or a colour");
}

} // namespace json_detail

} // namespace engine::io
