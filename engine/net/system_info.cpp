/*
 * Answers three questions about the machine: its id, its language and where pictures go. The id is
 * derived from the machine id file through DeviceIdFrom, which falls back to a random id stored in
 * the data folder when that file gives nothing usable. The language comes from the first locale
 * variable that has a value, parsed by LanguageFromLocale against the code table. Nothing is
 * cached here, so each call reads the files, environment or settings again.
 */
#include "engine/net/system_info.h"

#include "engine/core/application.h"
#include "engine/core/ascii.h"
#include "engine/core/log.h"
#include "engine/io/atomic_write.h"
#include "engine/io/data_folder.h"
#include "engine/io/settings.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <utility>

namespace engine {

namespace {

namespace fs = std::filesystem;

// ISO 639 language codes (and their older forms) of the enumeration's languages.
constexpr std::pair<std::string_view, SystemLanguage> kLanguageCodes[] = {
    {"af", SystemLanguage::Afrikaans},
    {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},
    {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},
    {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},
    {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},
    {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},
    {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},
    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian},
    {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},
    {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
    {"hi", SystemLanguage::Hindi},
};

// Both ways of making an id use this length, so a derived and a stored one look alike: 16 bytes,
// 32 characters.
constexpr size_t kIdBytes = 16;

// Writes the high four bits first, so the byte 0xA9 becomes "a9".
std::string Hex(const unsigned char* bytes, size_t count)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0F]);
    }
    return out;
}

// Accepts lower case only, as Hex writes it. Empty text passes, so the caller has to check the
// length as well.
bool IsHex(std::string_view text)
{
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// The file's first line without surrounding blanks; empty when it cannot be read.
std::string ReadFirstLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) {
        return {};
    }
    return std::string(Trim(line, " \t\r"));
}

std::string StoredOrNewId(const fs::path& dataFolder)
{
    const fs::path file = dataFolder / "device_id";
    // A file that is missing, cut short or edited into another form fails this test, and a new id
    // then replaces its content.
    if (std::string stored = ReadFirstLine(file); stored.size() == kIdBytes * 2 && IsHex(stored)) {
        return stored;
    }
    std::random_device entropy;
    std::array<unsigned char, kIdBytes> bytes{};
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(entropy() & 0xFF);
    }
    std::string id = Hex(bytes.data(), bytes.size());
    std::error_code error;
    // The error is not looked at: if the folder cannot be made, the write below fails and reports
    // it.
    fs::create_directories(dataFolder, error);
    io::AtomicWrite(file, id + "\n"); // a failure is logged; the id then lasts for this run only
    return id;
}

// An unset variable and an empty one look the same to the caller.
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

std::string_view ToString(SystemLanguage language)
{
    return EnumNameOr(language, "Unknown");
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name)
{
    return EnumFromName<SystemLanguage>(name);
}

// The same machine id and application identifier give the same result on every call, with nothing
// written to disk. Changing the application identifier changes the ids of all machines that have a
// machine id.
std::string SystemInfo::DeviceIdFrom(const fs::path& machineIdFile, const fs::path& dataFolder)
{
    const std::string machineId = ReadFirstLine(machineIdFile);
    // systemd writes "uninitialized" into the file before the real id is set; deriving from it
    // would give the same id on different machines.
    if (machineId.empty() || machineId == "uninitialized") {
        return StoredOrNewId(dataFolder);
    }
    // The machine id itself is not handed out: an HMAC keyed by it, over this game's identifier.
    const std::string message = Application::identifier();
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), machineId.data(), static_cast<int>(machineId.size()),
            reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &length)
            == nullptr
        || length < kIdBytes) {
        return StoredOrNewId(dataFolder);
    }
    // SHA-256 yields 32 bytes; the first 16 are kept, which makes 32 characters.
    return Hex(digest.data(), kIdBytes);
}

std::string SystemInfo::deviceUniqueIdentifier()
{
    fs::path machineId = "/etc/machine-id";
    std::error_code error;
    // The second path is tried when the first file does not exist, not when it is empty. Passing
    // an error code keeps a failed check from throwing.
    if (!fs::exists(machineId, error)) {
        machineId = "/var/lib/dbus/machine-id";
    }
    return DeviceIdFrom(machineId, io::DataFolder());
}

SystemLanguage SystemInfo::LanguageFromLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]
    const size_t languageEnd = locale.find_first_of("_.@-");
    // Without a separator languageEnd is npos and substr takes the whole text. "de_DE.UTF-8" gives
    // "de", and "C.UTF-8" gives "c", which counts as English below.
    const std::string language = ToAsciiLower(locale.substr(0, languageEnd));
    if (language.empty() || language == "c" || language == "posix") {
        return SystemLanguage::English;
    }
    // Chinese is kept out of the code table because its value depends on the territory or script
    // too.
    if (language == "zh") {
        std::string territory;
        // Only these two separators introduce a territory; "zh.UTF-8" has none and ends as plain
        // Chinese.
        if (languageEnd != std::string_view::npos
            && (locale[languageEnd] == '_' || locale[languageEnd] == '-')) {
            const std::string_view rest = locale.substr(languageEnd + 1);
            // Cuts off codeset and modifier: "zh_TW.UTF-8" leaves "TW.UTF-8" here, then "tw".
            territory = ToAsciiLower(rest.substr(0, rest.find_first_of(".@")));
        }
        if (territory == "tw" || territory == "hk" || territory == "mo" || territory == "hant") {
            return SystemLanguage::ChineseTraditional;
        }
        if (territory == "cn" || territory == "sg" || territory == "hans") {
            return SystemLanguage::ChineseSimplified;
        }
        return SystemLanguage::Chinese;
    }
    // The comparison is exact against lower-cased text, so codes in the table have to be lower
    // case.
    for (const auto& [code, value] : kLanguageCodes) {
        if (code == language) {
            return value;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage SystemInfo::systemLanguage()
{
    // The first variable with a value decides, even if its language turns out Unknown; the later
    // ones are not consulted then.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::string value = Env(name); !value.empty()) {
            return LanguageFromLocale(value);
        }
    }
    return SystemLanguage::English;
}

fs::path SystemInfo::picturesFolder()
{
    const std::string configured = Settings::GetString("folders.pictures", "");
    if (configured.empty()) {
        return io::DataFolder() / "ScreenShots";
    }
    const fs::path path(configured);
    // A setting of "shots" gives the folder "shots" inside the data folder, while "/srv/shots" is
    // used as it is.
    return path.is_absolute() ? path : io::DataFolder() / path;
}

} // namespace engine
