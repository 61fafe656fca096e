/*
 * Builds and reads XML documents with pugixml, which stays hidden from the header behind Impl
 * structs and a forward-declared node pointer. A Writer keeps a cursor on the open element: Begin
 * moves it down, End moves it up, and Finish turns the tree into bytes. A Document parses bytes
 * and checks them before handing out its root Node; Nodes are light views into that tree, so the
 * Document must outlive them. The WriteContent and ReadContent overloads at the end connect engine
 * values and Boxed to the templates in the header, and conversion errors are thrown as
 * XmlException with the path of the element.
 */
#include "engine/io/xml.h"
#include "engine/io/plain_members.h"

#include "engine/core/ascii.h"
#include "engine/core/boxed.h"
#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/text.h"
#include "engine/core/vector.h"
#include "engine/io/format.h"

#include <pugixml.hpp>

#include <cmath>
#include <limits>

namespace engine::io::xml_detail {

namespace {

// Rewraps the raw pointer that a Node stores; the handle owns nothing.
pugi::xml_node Element(pugi::xml_node_struct* element)
{
    return pugi::xml_node(element);
}

// XML's white space.
std::string_view Trimmed(std::string_view text)
{
    return Trim(text, " \t\r\n");
}

// Appends to the caller's vector, since pugixml may hand over a document in several chunks. The
// vector must outlive the sink.
class ByteSink : public pugi::xml_writer {
public:
    explicit ByteSink(std::vector<uint8_t>& out)
        : out_(out)
    {
    }
    void write(const void* data, size_t size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), bytes, bytes + size);
    }

private:
    std::vector<uint8_t>& out_;
};

} // namespace

struct Writer::Impl {
    // Owns the tree; `current` is only a handle to the innermost open element, or to the document
    // itself when none is open.
    pugi::xml_document document;
    pugi::xml_node current;
};

Writer::Writer()
    : impl_(std::make_unique<Impl>())
{
    pugi::xml_node declaration = impl_->document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    impl_->current = impl_->document;
}

Writer::~Writer() = default;

void Writer::Begin(std::string_view name)
{
    // The std::string copy supplies the terminating zero that pugixml needs and a string_view does
    // not promise. pugixml copies the name, so the temporary may go.
    impl_->current = impl_->current.append_child(std::string(name).c_str());
}

void Writer::End()
{
    // Each Begin needs its own End, or later elements land at the wrong level.
    impl_->current = impl_->current.parent();
}

void Writer::Text(std::string_view text)
{
    // An empty string leaves the element without a text node; Node::text gives "" for it again.
    if (!text.empty()) {
        impl_->current.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
    }
}

void Writer::Attribute(std::string_view name, std::string_view value)
{
    // Applies to the element opened last, so it must follow that element's Begin and come before
    // its End.
    impl_->current.append_attribute(std::string(name).c_str()) = std::string(value).c_str();
}

std::vector<uint8_t> Writer::Finish()
{
    std::vector<uint8_t> bytes;
    ByteSink sink(bytes);
    // Saves the whole tree, including an element that has not been ended.
    impl_->document.save(sink, "  ", pugi::format_indent, pugi::encoding_utf8);
    return bytes;
}

std::string_view Node::name() const
{
    // The view points into the document's memory.
    return Element(element_).name();
}

std::string Node::text() const
{
    return Element(element_).text().get();
}

std::string_view Node::Attribute(std::string_view name) const
{
    // Compared by hand because `name` may lack a terminating zero. A missing attribute and an
    // empty one look the same to the caller.
    for (pugi::xml_attribute attribute : Element(element_).attributes()) {
        if (name == attribute.name()) {
            return attribute.value();
        }
    }
    return {};
}

bool Node::IsNil() const
{
    // Only the exact text "true" counts; nil="1" is read as an ordinary value.
    return Attribute("nil") == "true";
}

std::optional<Node> Node::Child(std::string_view name) const
{
    for (pugi::xml_node child = Element(element_).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) {
            // The new Node keeps `this` as its parent for path(), so it must not outlive this one.
            // Index -1 leaves the brackets out of the path.
            return Node(child.internal_object(), this, -1);
        }
    }
    return std::nullopt;
}

std::optional<Node> Node::FirstElement() const
{
    for (pugi::xml_node child = Element(element_).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            return Node(child.internal_object(), this, 0);
        }
    }
    return std::nullopt;
}

std::optional<Node> Node::NextElement() const
{
    for (pugi::xml_node sibling = Element(element_).next_sibling(); sibling;
         sibling = sibling.next_sibling()) {
        if (sibling.type() == pugi::node_element) {
            // Passes on parent_ and not `this`, so a loop may overwrite its current Node with the
            // next one, as ReadList does.
            return Node(sibling.internal_object(), parent_, index_ + 1);
        }
    }
    return std::nullopt;
}

bool Node::GetBool() const
{
    // The text needs a named variable: `trimmed` is a view into it and would dangle over a
    // temporary.
    const std::string value = text();
    const std::string_view trimmed = Trimmed(value);
    if (trimmed == "true" || trimmed == "1") {
        return true;
    }
    if (trimmed == "false" || trimmed == "0") {
        return false;
    }
    Fail("true or false");
}

int64_t Node::GetInteger(int64_t minimum, int64_t maximum) const
{
    const std::optional<int64_t> number = TryParseInt64(text());
    // The range comes from the caller: with -128 to 127, "127" is returned and "128" fails like
    // text that is no number.
    if (!number || *number < minimum || *number > maximum) {
        Fail("an integer from " + std::to_string(minimum) + " to " + std::to_string(maximum));
    }
    return *number;
}

uint64_t Node::GetUnsigned(uint64_t maximum) const
{
    const std::string value = text();
    const std::string_view trimmed = Trimmed(value);
    std::string_view digits = trimmed;
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
    }
    uint64_t number = 0;
    bool valid = !digits.empty();
    for (char c : digits) {
        // Tests before multiplying, so `number` cannot overflow. With a maximum of 255 and 25 read
        // so far, a 5 gives (255 - 5) / 10 = 25 and passes, while a 6 gives 249 / 10 = 24 and is
        // refused. The subtraction relies on a maximum of at least 9.
        if (c < '0' || c > '9' || number > (maximum - static_cast<uint64_t>(c - '0')) / 10) {
            valid = false;
            break;
        }
        number = number * 10 + static_cast<uint64_t>(c - '0');
    }
    // Reached with `valid` false for empty text, a lone "+", a minus sign or a value above the
    // maximum.
    if (!valid) {
        Fail("an integer from 0 to " + std::to_string(maximum));
    }
    return number;
}

double Node::GetNumber() const
{
    const std::string value = text();
    const std::string_view trimmed = Trimmed(value);
    // The infinities are matched in the spelling that NumberText writes, before the general parser
    // sees the text.
    if (trimmed == "INF") {
        return std::numeric_limits<double>::infinity();
    }
    if (trimmed == "-INF") {
        return -std::numeric_limits<double>::infinity();
    }
    const std::optional<double> number = TryParseDouble(trimmed);
    if (!number) {
        Fail("a number");
    }
    return *number;
}

float Node::GetFloat() const
{
    const double number = GetNumber();
    // Halfway between the largest float and 2^128: anything nearer rounds to the largest float.
    constexpr double kLimit = 0x1.ffffffp+127;
    // Infinities pass, as they have a float form. The limit itself is refused because the tie
    // would round to infinity: 3.5e38 fails, 3.4028235e38 becomes the largest float.
    if (std::isfinite(number) && std::fabs(number) >= kLimit) {
        Fail("a number within the range of a float");
    }
    return static_cast<float>(number);
}

void Node::ExpectName(std::string_view name) const
{
    // `this->` is needed, since the parameter hides the method of the same name.
    if (this->name() != name) {
        throw XmlException(path() + ": expected the element <" + std::string(name) + ">, found <"
            + std::string(this->name()) + ">");
    }
}

void Node::Fail(std::string_view expected) const
{
    std::string found = text();
    // Keeps long content out of the message: 37 bytes plus "..." make 40.
    if (found.size() > 40) {
        found = found.substr(0, 37) + "...";
    }
    throw XmlException(path() + ": expected " + std::string(expected) + ", found \"" + found + "\"");
}

std::string Node::path() const
{
    std::string own(name());
    if (index_ >= 0) {
        own += "[" + std::to_string(index_) + "]";
    }
    // Climbs through parent_ to the root, so all the ancestor Nodes must still be alive. Indexes
    // count from 0: "QuestData[1]" is the second element of its list.
    return parent_ == nullptr ? own : parent_->path() + "/" + own;
}

struct Document::Impl {
    pugi::xml_document document;
};

Document::Document(std::span<const uint8_t> bytes)
    : impl_(std::make_unique<Impl>())
{
    // The whitespace flag keeps blank text only where it is an element's sole content, so a string
    // of spaces survives while indentation between elements is dropped.
    const pugi::xml_parse_result result = impl_->document.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    // pugixml reports a missing root as a parse failure, so this comes before the general check to
    // give the clearer message.
    if (result.status == pugi::status_no_document_element
        || (result && !impl_->document.document_element())) {
        throw XmlException("The XML document has no root element");
    }
    if (!result) {
        throw XmlException(std::string("Malformed XML: ") + result.description() + " at byte "
            + std::to_string(result.offset));
    }
    if (!impl_->document.document_element()) {
        throw XmlException("The XML document has no root element");
    }
    // Walked without recursion, so that the check itself takes any depth.
    const pugi::xml_node top = impl_->document.document_element();
    pugi::xml_node node = top;
    int depth = 1;
    for (;;) {
        // Goes down first. For <a><b/></a> the depth goes from 1 at a to 2 at b, then the climb
        // returns to a and the walk ends.
        if (const pugi::xml_node child = node.first_child()) {
            ++depth;
            // Text nodes raise the depth as well but are not refused, so an element at level 256
            // may still hold text.
            if (depth > kMaxXmlDepth && child.type() == pugi::node_element) {
                throw XmlException("The XML document nests elements deeper than "
                    + std::to_string(kMaxXmlDepth) + " levels");
            }
            node = child;
            continue;
        }
        // Climbs until a node has a sibling left to visit. Stopping at `top` keeps the walk off
        // whatever follows the root in the document.
        while (node != top && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node == top) {
            break;
        }
        node = node.next_sibling();
    }
}

Document::~Document() = default;

Node Document::root() const
{
    // No parent and no index: paths start with the bare root name.
    return Node(impl_->document.document_element().internal_object(), nullptr, -1);
}

std::string NumberText(float value)
{
    // Handled here so that the text matches what GetNumber accepts.
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    return FloatToString(value);
}

std::string NumberText(double value)
{
    if (std::isinf(value)) {
        return value > 0 ? "INF" : "-INF";
    }
    return DoubleToString(value);
}

// Vectors, rotations and colours are elements of their members.
void WriteContent(Writer& writer, const Vector2& value)
{
    // These overloads are not templates, so for their exact types they are preferred over the
    // generic WriteContent in the header.
    WritePlainIn<XmlForm>(writer, value);
}

void WriteContent(Writer& writer, const Vector3& value)
{
    WritePlainIn<XmlForm>(writer, value);
}

void WriteContent(Writer& writer, const Vector4& value)
{
    WritePlainIn<XmlForm>(writer, value);
}

void WriteContent(Writer& writer, const Vector2Int& value)
{
    WritePlainIn<XmlForm>(writer, value);
}

void WriteContent(Writer& writer, const Vector3Int& value)
{
    WritePlainIn<XmlForm>(writer, value);
}

void WriteContent(Writer& writer, const Quaternion& value)
{
    WritePlainIn<XmlForm>(writer, value);
}

void WriteContent(Writer& writer, const Color& value)
{
    WritePlainIn<XmlForm>(writer, value);
}

void WriteContent(Writer& writer, const Color32& value)
{
    WritePlainIn<XmlForm>(writer, value);
}

void WriteContent(Writer& writer, const Boxed& value)
{
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // An object reference cannot be stored as text, so it is written like an empty value
            // and reads back as an empty Boxed.
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Ref<Object>>) {
                writer.Attribute("nil", "true");
            } else {
                // Both go on the element the caller has already opened: an int32_t 5 held in a
                // member Value gives <Value type="int">5</Value>.
                writer.Attribute("type", TypeName<T>());
                WriteContent(writer, v);
            }
        },
        value.value());
}

void ReadContent(const Node& node, Vector2& value)
{
    ReadPlainIn<XmlForm>(node, value);
}

void ReadContent(const Node& node, Vector3& value)
{
    ReadPlainIn<XmlForm>(node, value);
}

void ReadContent(const Node& node, Vector4& value)
{
    ReadPlainIn<XmlForm>(node, value);
}

void ReadContent(const Node& node, Vector2Int& value)
{
    ReadPlainIn<XmlForm>(node, value);
}

void ReadContent(const Node& node, Vector3Int& value)
{
    ReadPlainIn<XmlForm>(node, value);
}

void ReadContent(const Node& node, Quaternion& value)
{
    ReadPlainIn<XmlForm>(node, value);
}

void ReadContent(const Node& node, Color& value)
{
    ReadPlainIn<XmlForm>(node, value);
}

void ReadContent(const Node& node, Color32& value)
{
    ReadPlainIn<XmlForm>(node, value);
}

namespace {

template <typename T>
Boxed ReadBoxedAs(const Node& node)
{
    T value{};
    // Picks the overload or the generic template by T, so a bad number throws here before a Boxed
    // is made.
    ReadContent(node, value);
    return Boxed(value);
}

} // namespace

void ReadContent(const Node& node, Boxed& value)
{
    // Nil is tested before the type, because a nil element carries no type and would otherwise be
    // read as an empty string.
    if (node.IsNil()) {
        value = Boxed();
        return;
    }
    const std::string_view type = node.Attribute("type");
    // The names must match what TypeName gives for the same C++ types, or written values would not
    // read back.
    if (type == "boolean") {
        value = ReadBoxedAs<bool>(node);
    } else if (type == "int") {
        value = ReadBoxedAs<int32_t>(node);
    } else if (type == "long") {
        value = ReadBoxedAs<int64_t>(node);
    } else if (type == "float") {
        value = ReadBoxedAs<float>(node);
    } else if (type == "double") {
        value = ReadBoxedAs<double>(node);
    } else if (type == "string" || type.empty()) {
        // An element without a type attribute is taken as a string, and its text is kept
        // untrimmed.
        value = Boxed(node.text());
    } else if (type == "Vector2") {
        value = ReadBoxedAs<Vector2>(node);
    } else if (type == "Vector3") {
        value = ReadBoxedAs<Vector3>(node);
    } else if (type == "Vector4") {
        value = ReadBoxedAs<Vector4>(node);
    } else if (type == "Quaternion") {
        value = ReadBoxedAs<Quaternion>(node);
    } else if (type == "Color") {
        value = ReadBoxedAs<Color>(node);
    } else {
        throw XmlException(node.path() + ": a value of the unknown type \"" + std::string(type) + "\"");
    }
}

} // namespace engine::io::xml_detail
