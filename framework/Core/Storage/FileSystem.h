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

class FileSystem : public FileFormat {
public:
    static constexpr std::string_view kExtension = ".dat";

    template <typename T>
    void Save(const std::string& fileName, const T& data, bool isEncrypt)
    {
        SaveJson(fileName, isEncrypt,
            [&data] { return engine::io::ToJson(data, engine::io::JsonFormat::Compact); });
    }

    // The stored value; the default value of T (logged) when the file is missing or cannot be read.
    template <typename T>
    T Load(const std::string& fileName, bool isDecrypt)
    {
        return LoadAs<T>(fileName, isDecrypt, true);
    }

    void Delete(const std::string& fileName);

    // The stored value read without decryption when `condition` is true, else the default of T
    // without touching the file system. A file that does not read is left where it is.
    template <typename T>
    T Query(const std::string& fileName, bool condition)
    {
        return condition ? LoadAs<T>(fileName, false, false) : T{};
    }

    // Writes each line followed by a line break as fileName + ".txt". Failures throw.
    void WriteAllLines(const std::string& fileName, std::span<const std::string> lines);

private:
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
