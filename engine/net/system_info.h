#pragma once
// What the game asks of the machine: a stable device id, the system's language and the folder for
// screenshots.

#include "engine/core/enum_names.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    Unknown = 43,
};
LANESPLIT_ENUM_NAMES(SystemLanguage, Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese,
    Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian,
    Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian,
    Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown)

// The value's name ("English", "ChineseSimplified"); "Unknown" outside the range.
std::string_view ToString(SystemLanguage language);
// The value of an exact (case-sensitive) name.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

struct SystemInfo {
    // A stable id of this machine for this game: 32 lower-case hexadecimal characters, an HMAC of
    // the machine id (/etc/machine-id, else /var/lib/dbus/machine-id) keyed for this game, or,
    // when the machine has none, a random id kept in the data folder's "device_id".
    static std::string deviceUniqueIdentifier();
    // The language of the locale's messages: LC_ALL, else LC_MESSAGES, else LANG.
    static SystemLanguage systemLanguage();
    // The folder screenshots go to: the setting "folders.pictures" (relative to the data folder
    // unless absolute), else the data folder's "ScreenShots". Not created here.
    static std::filesystem::path picturesFolder();

    // The parts behind the above, for tests.
    static std::string DeviceIdFrom(
        const std::filesystem::path& machineIdFile, const std::filesystem::path& dataFolder);
    // "de_DE.UTF-8" -> German, "zh_TW" -> ChineseTraditional, "C" or "" -> English, a language
    // outside the enumeration -> Unknown.
    static SystemLanguage LanguageFromLocale(std::string_view locale);
};

} // namespace engine
