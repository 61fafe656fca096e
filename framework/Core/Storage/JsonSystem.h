#pragma once
// The ".json" storage format: the value as indented JSON whose decimal numbers carry exactly
// `DecimalPlaces` decimals. Encrypted, the file is Obfuscator's vector-prefixed form of that text.

#include "framework/Core/Storage/FileFormat.h"

#include "engine/io/json_record.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Zarvo {

class JsonSystem : public FileFormatOf<JsonSystem> {
public:
    static constexpr std::string_view kExtension = ".json";

    // Rewrite the decimal numbers of saved files with DecimalPlaces decimals.
    inline static bool IsFormatDecimals = true;
    inline static int32_t DecimalPlaces = 4;

    template <typename T>
    void Save(const std::string& fileName, const T& data, bool ableEncrypt)
    {
        SaveJson(fileName, ableEncrypt,
            [&data] { return engine::io::ToJson(data, engine::io::JsonFormat::Indented); });
    }

private:
    friend class FileFormatOf<JsonSystem>;

    // Every JSON number token of `json` with a decimal point (never text inside a string) has its
    // digits around the point ("\d+\.\d+") replaced by the number with exactly `decimalPlaces`
    // decimals, rounded; a sign before them and an exponent after them stay as they are. The
    // result is logged in yellow, without the text when `isEncrypted`.
    static std::string FormatJsonDecimals(std::string_view json, int32_t decimalPlaces, bool isEncrypted);

    template <typename T>
    T LoadAs(const std::string& fileName, bool ableEncrypt, bool keepDamaged)
    {
        T value{};
        LoadJson(fileName, ableEncrypt, keepDamaged,
            [&value](std::string_view text) { value = engine::io::FromJson<T>(text); });
        return value;
    }

    void SaveJson(
        const std::string& fileName, bool ableEncrypt, const std::function<std::string()>& serialize);
    void LoadJson(const std::string& fileName, bool ableEncrypt, bool keepDamaged, const ReadText& read);
};

} // namespace Zarvo
