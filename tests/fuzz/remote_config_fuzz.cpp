// libFuzzer target: remote configuration's readers of outside text. The first byte picks a reader
// ('a' the first), the rest is the text.
//
//   a  the remote defaults asset (RemoteConfigDefaultSettings): what it reads is written and read
//      back the same, and every default it keeps reads back through the getters
//   b  a value cached under "rc_" by an earlier launch (or fetched: the same rules): the getters
//      answer as the number and boolean rules say, and a number they read writes and reads back
//   c  a text parameter of an analytics event: the long-text cut stays inside the text, keeps at
//      most 65 characters and never splits one

#include "engine/core/game_object.h"
#include "engine/core/text.h"
#include "engine/io/json_record.h"
#include "engine/io/preferences.h"
#include "engine/text/text_markup.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/SO/RemoteConfigDefaultSettings.h"
#include "sdk/Utilities/SdkNumberUtils.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace {

using lanesplit::fuzz::Check;

constexpr std::string_view kKey = "fuzz";

bool SameDouble(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void DefaultsAsset(std::string_view text)
{
    const std::unique_ptr<RemoteConfigDefaultSettings> asset = RemoteConfigDefaultSettings::Parse(text);
    if (!asset) {
        return;
    }
    const std::string written = engine::io::ToJson(*asset);
    std::unique_ptr<RemoteConfigDefaultSettings> again = RemoteConfigDefaultSettings::Parse(written);
    Check(again != nullptr && engine::io::ToJson(*again) == written,
        "the defaults asset does not read back the same");

    // A manager on the asset: every default it kept answers through the getters of its type.
    engine::GameObject* object = engine::GameObject::Create("RemoteConfigManager");
    const RemoteConfigManager* manager = object->AddComponent<RemoteConfigManager>(
        std::shared_ptr<const RemoteConfigDefaultSettings>(std::move(again)));
    for (const auto& [key, value] : manager->valDefaults()) {
        if (engine::Preferences::HasKey("rc_" + key)) {
            continue; // a cached value of an earlier input comes first
        }
        if (const auto* textValue = std::get_if<std::string>(&value)) {
            Check(RemoteConfigManager::GetString(key) == *textValue, "a text default reads differently");
        } else if (const auto* number = std::get_if<int64_t>(&value)) {
            Check(RemoteConfigManager::GetLong(key, 1) == *number, "an integer default reads differently");
            Check(
                RemoteConfigManager::GetString(key) == std::to_string(*number), "an integer default's text");
        } else if (const auto* real = std::get_if<double>(&value)) {
            Check(SameDouble(RemoteConfigManager::GetDouble(key, 1.0), *real),
                "a float default reads differently");
            RemoteConfigManager::GetLong(key); // rounded, or the caller's when it is no integer
        } else if (const auto* flag = std::get_if<bool>(&value)) {
            Check(
                RemoteConfigManager::GetBoolean(key, !*flag) == *flag, "a boolean default reads differently");
        }
    }
    engine::Object::DestroyImmediate(object);
}

void CachedValue(std::string_view given)
{
    // Stored preferences keep valid UTF-8 only: the text is what they hold.
    engine::Preferences::SetString("rc_" + std::string(kKey), given);
    const std::string text = engine::Preferences::GetString("rc_" + std::string(kKey));
    Check(RemoteConfigManager::GetString(kKey, "default") == text, "a cached text reads differently");
    const bool asTrue = RemoteConfigManager::GetBoolean(kKey, true);
    const bool asFalse = RemoteConfigManager::GetBoolean(kKey, false);
    Check(asTrue == SdkNumberUtils::ConvertStringToBool(text, true), "a cached boolean misread");
    Check(asFalse == SdkNumberUtils::ConvertStringToBool(text, false), "a cached boolean misread");

    const int64_t one = RemoteConfigManager::GetLong(kKey, 1);
    if (one == RemoteConfigManager::GetLong(kKey, 2)) { // it parsed
        Check(SdkNumberUtils::ConvertStringToLong(SdkNumberUtils::ConvertNumberToString(one), 3) == one,
            "an integer does not read back");
        Check(!text.empty(), "the empty text parsed as an integer");
    }
    const double real = RemoteConfigManager::GetDouble(kKey, 1.0);
    if (SameDouble(real, RemoteConfigManager::GetDouble(kKey, 2.0))) {
        Check(SameDouble(
                  SdkNumberUtils::ConvertStringToDouble(SdkNumberUtils::ConvertNumberToString(real), 3.0),
                  real),
            "a float does not read back");
    }
    SdkNumberUtils::ConvertStringToInt(text, 0);
    SdkNumberUtils::ConvertStringToFloat(text, 0.0f);
}

size_t CodePoints(std::string_view text)
{
    size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    }
    return count;
}

bool IsUtf8(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const char32_t code = engine::DecodeUtf8(text, at, length);
        if (code == 0xFFFD && text.substr(at, length) != "\xEF\xBF\xBD") {
            return false;
        }
        at += length;
    }
    return true;
}

void TextParameter(std::string_view text)
{
    const std::string cut = FirebaseManager::TrimParamValue(text);
    Check(text.find(cut) != std::string_view::npos, "the cut text is not part of the text");
    if (CodePoints(text) <= 65) {
        Check(cut == text, "a short text was changed");
        return;
    }
    Check(CodePoints(cut) <= 64, "the cut text is longer than 64 characters");
    if (!IsUtf8(text)) {
        return; // stray bytes count as parts of the character before them
    }
    Check(cut.empty() || (static_cast<unsigned char>(cut.front()) & 0xC0) != 0x80,
        "the cut starts inside a character");
    const size_t end = text.find(cut) + cut.size();
    Check(end == text.size() || (static_cast<unsigned char>(text[end]) & 0xC0) != 0x80,
        "the cut ends inside a character");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    lanesplit::fuzz::SharedRuntime();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (static_cast<uint8_t>(data[0] - 'a') % 3) {
    case 0:
        DefaultsAsset(text);
        break;
    case 1:
        CachedValue(text);
        break;
    default:
        TextParameter(text);
        break;
    }
    return 0;
}
