#pragma once
// A dictionary that the XML serializer (engine/io/xml.h) writes and reads itself, so that a record
// holding one can be stored with the ".xml" format. Inside the element of the dictionary, one
// "Item" per entry in key order, holding "Key" and "Value", each with the key or value in an element
// named after its type:
//
//   <Scores><Item><Key><string>gold</string></Key><Value><int>5</int></Value></Item></Scores>
//
// Reading adds the entries of the text to the dictionary as it stands: entries the text does not
// name stay, and a key already present (before, or earlier in the text) takes the later value. A
// missing or misnamed element throws engine::io::XmlException.

#include "engine/io/xml.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace Zarvo {

template <typename TKey, typename TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
public:
    using Dictionary = std::map<TKey, TValue>;
    using Dictionary::Dictionary;

    SerializableDictionary() = default;

    // No schema is offered.
    static constexpr std::nullptr_t GetSchema() { return nullptr; }

    void ReadXml(const engine::io::xml_detail::Node& reader)
    {
        Dictionary read;
        engine::io::xml_detail::ReadContent(reader, read);
        for (auto& [key, value] : read) {
            this->insert_or_assign(key, std::move(value));
        }
    }

    void WriteXml(engine::io::xml_detail::Writer& writer) const
    {
        engine::io::xml_detail::WriteContent(writer, static_cast<const Dictionary&>(*this));
    }

    // The element of a dictionary written on its own: "SerializableDictionaryOfStringInt".
    static std::string XmlTypeName()
    {
        return "SerializableDictionaryOf" + Capitalised(engine::io::xml_detail::TypeName<TKey>())
            + Capitalised(engine::io::xml_detail::TypeName<TValue>());
    }

private:
    static std::string Capitalised(std::string name)
    {
        if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
        }
        return name;
    }
};

} // namespace Zarvo
