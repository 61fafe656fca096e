#pragma once
// The ".dat" storage format: a 32-bit signed little-endian byte length N, then the value as N bytes
// of compact UTF-8 JSON. Encrypted, the whole of that (length included) is in FileSecurity's
// whole-file form. Also writes plain text lines as ".txt" files.

#include "framework/Core/Storage/FileFormat.h"

#include "engine/io/json_record.h"

#include <span>
#include <string>
#include <string_view>

namespace Zarvo {

class FileSystem : public FileFormatOf<FileSystem> {
public:
    static constexpr std::string_view kExtension = ".dat";

    template <typename T>
    void Save(const std::string& fileName, const T& data, bool isEncrypt)
    {
        SaveJson(fileName, isEncrypt,
            [&data] { return engine::io::ToJson(data, engine::io::JsonFormat::Compact); });
    }

    // Writes each line followed by a line break as fileName + ".txt". Failures throw.
    void WriteAllLines(const std::string& fileName, std::span<const std::string> lines);

private:
    friend class FileFormatOf<FileSystem>;

    template <typename T>
    T LoadAs(const std::string& fileName, bool isDecrypt, bool keepDamaged)
    {
        T value{};
        LoadJson(fileName, isDecrypt, keepDamaged,
            [&value](std::string_view text) { value = engine::io::FromJson<T>(text); });
        return value;
    }

    void SaveJson(const std::string& fileName, bool isEncrypt, const std::function<std::string()>& serialize);
    void LoadJson(const std::string& fileName, bool isDecrypt, bool keepDamaged, const ReadText& read);
};

} // namespace Zarvo
