#pragma once
// The ".xml" storage format: the value as written by the XML serializer for its type
// (engine/io/xml.h), in UTF-8. Encrypted, the whole document is in FileSecurity's whole-file form.

#include "framework/Core/Storage/FileFormat.h"

#include "engine/io/xml.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zarvo {

class XMLSystem : public FileFormatOf<XMLSystem> {
public:
    static constexpr std::string_view kExtension = ".xml";

    template <typename T>
    void Save(const std::string& fileName, const T& data, bool isEncrypt)
    {
        SaveXml(fileName, isEncrypt, [&data] { return engine::io::ToXml(data); });
    }

private:
    friend class FileFormatOf<XMLSystem>;

    using ReadDocument = std::function<void(std::span<const uint8_t> bytes)>;

    template <typename T>
    T LoadAs(const std::string& fileName, bool isDecrypt, bool keepDamaged)
    {
        T value{};
        LoadXml(fileName, isDecrypt, keepDamaged,
            [&value](std::span<const uint8_t> bytes) { value = engine::io::FromXml<T>(bytes); });
        return value;
    }

    void SaveXml(
        const std::string& fileName, bool isEncrypt, const std::function<std::vector<uint8_t>()>& serialize);
    void LoadXml(const std::string& fileName, bool isDecrypt, bool keepDamaged, const ReadDocument& read);
};

} // namespace Zarvo
