// libFuzzer target: the SDK's stored data. The first byte picks a reader ('a' the first), the rest is
// the stored text. Whatever a reader accepts is written back and read again, and must come back the
// same; every text must be read without a crash.
//
//   a-e  typed values of SdkPrefsExtra (Vector2, Vector3, Vector4, Quaternion, Color)
//   f-h  lists and records of SdkPrefsExtra (ints, texts, ad unit records)
//   i    the settings record (SdkSettings)
//   j    the seeded-key list of the settings (PREFS_GEN_KEYS)
//   k    the file name of an "am_" key (SdkFilePrefs)

#include "tests/fuzz/fuzz_support.h"

#include "engine/core/runtime.h"
#include "engine/io/json_record.h"
#include "engine/io/preferences.h"
#include "sdk/Data/AdUnitConfig.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/SO/SdkSettings.h"
#include "sdk/Utilities/SdkFilePrefs.h"
#include "sdk/Utilities/SdkPrefsExtra.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kKey = "fuzz";
constexpr std::string_view kKeyAgain = "fuzz_again";

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "sdk_user_data_fuzz: %s\n", what);
        std::abort();
    }
}

// One Runtime for the whole run, on a data folder of its own (in the process's folder, in memory
// where the system has one); nothing is saved to it.
engine::Runtime& TheRuntime()
{
    static std::unique_ptr<engine::Runtime> runtime = [] {
        std::string folder = (lanesplit::fuzz::RootFolder() / "sdk-XXXXXX").string();
        Check(::mkdtemp(folder.data()) != nullptr, "cannot make a data folder");
        auto made = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 1, .dataDir = folder});
        made->log().SetConsoleEnabled(false);
        return made;
    }();
    return *runtime;
}

// The stored text read as T; what was read, written and read again, gives the same JSON.
template <typename T>
void RoundTrip(std::string_view text)
{
    engine::Preferences::SetString(kKey, text);
    const T value = SdkPrefsExtra::Get<T>(kKey, T{});
    SdkPrefsExtra::Set<T>(kKeyAgain, value);
    const T again = SdkPrefsExtra::Get<T>(kKeyAgain, T{});
    Check(
        engine::io::ToJson(again) == engine::io::ToJson(value), "a typed value does not read back the same");
}

void Settings(std::string_view text)
{
    const std::unique_ptr<SdkSettings> settings = SdkSettings::Parse(text);
    if (!settings) {
        return;
    }
    const std::string written = engine::io::ToJson(*settings);
    const std::unique_ptr<SdkSettings> again = SdkSettings::Parse(written);
    Check(again != nullptr, "written settings do not read back");
    Check(engine::io::ToJson(*again) == written, "settings do not read back the same");
}

void GenKeys(std::string_view text)
{
    const std::vector<std::string> keys = DataSdkManager::SplitPrefsGenKeys(text);
    std::string joined;
    for (const std::string& key : keys) {
        Check(!key.empty() && key.find("\r\n") == std::string::npos,
            "a seeded key is empty or holds a line break");
        joined += key;
        joined += "\r\n";
    }
    Check(DataSdkManager::SplitPrefsGenKeys(joined) == keys, "seeded keys do not split the same again");
}

// The key back from its file name, undoing the escapes.
std::string Unescape(std::string_view name)
{
    std::string key;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') {
            key += name[i];
            continue;
        }
        Check(i + 2 < name.size(), "a cut escape in a file name");
        const std::string_view code = name.substr(i + 1, 2);
        key += code == "25" ? '%' : code == "2F" ? '/' : code == "5C" ? '\\' : code == "00" ? '\0' : '?';
        Check(key.back() != '?', "an unknown escape in a file name");
        i += 2;
    }
    return key;
}

void FileName(std::string_view key)
{
    const std::string name = SdkFilePrefs::NewKey(key);
    Check(name.starts_with("am_"), "a file name without its prefix");
    Check(name.find('/') == std::string::npos && name.find('\0') == std::string::npos,
        "a file name that is not one name");
    Check(Unescape(std::string_view(name).substr(3)) == key, "two keys could share a file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    TheRuntime();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (static_cast<uint8_t>(data[0] - 'a') % 11) {
    case 0:
        RoundTrip<engine::Vector2>(text);
        break;
    case 1:
        RoundTrip<engine::Vector3>(text);
        break;
    case 2:
        RoundTrip<engine::Vector4>(text);
        break;
    case 3:
        RoundTrip<engine::Quaternion>(text);
        break;
    case 4:
        RoundTrip<engine::Color>(text);
        break;
    case 5:
        RoundTrip<SdkPrefsExtra::ListWrapper<int32_t>>(text);
        break;
    case 6:
        RoundTrip<SdkPrefsExtra::ListWrapper<std::string>>(text);
        break;
    case 7:
        RoundTrip<SdkPrefsExtra::ListWrapper<Mavik::Data::AdUnitConfig>>(text);
        break;
    case 8:
        Settings(text);
        break;
    case 9:
        GenKeys(text);
        break;
    default:
        FileName(text);
        break;
    }
    return 0;
}
