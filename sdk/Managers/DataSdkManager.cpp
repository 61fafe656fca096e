/*
 * Prepares the stored preferences on wake and answers questions about settings, user id and
 * switched-off ad formats. Awake runs on the registered instance only and makes the user id and
 * the seeded keys before a single flush. The static accessors look the instance up at each call
 * and have an answer ready when there is none. The ad switches come from RemoteConfigManager
 * rather than from the settings record.
 */
#include "sdk/Managers/DataSdkManager.h"

#include "engine/core/random.h"
#include "engine/io/crypto.h"
#include "engine/io/date_time.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "engine/net/system_info.h"
#include "sdk/Components/SplashLoadingLite.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Utilities/SdkKeys.h"
#include "sdk/Utilities/SdkLogger.h"

#include <algorithm>
#include <exception>

namespace {

using Keys = SdkKeys::Prefs;

} // namespace

const SdkSettings& DataSdkManager::Settings()
{
    // A static object, because the accessors hand out references into the record and these must
    // outlive the call.
    static const SdkSettings defaults;
    const DataSdkManager* instance = Instance();
    return instance != nullptr && instance->sdkSettings ? *instance->sdkSettings : defaults;
}

void DataSdkManager::Awake()
{
    SdkSingleton::Awake();
    // An object that is not the registered instance stops here, before it can touch the
    // preferences.
    if (!IsRegisteredInstance()) {
        return;
    }
    if (!sdkSettings) {
        SdkLogger::LogError("DataSdkManager: no SdkSettings set; using the defaults");
    }
    bool wrote = false;
    // Must be read before the id is stored below; afterwards the key exists and every launch would
    // look like a later one.
    isFirstOpen = !engine::Preferences::HasKey(Keys::UserId);
    if (isFirstOpen) {
        engine::Preferences::SetString(Keys::UserId, MakeUserId());
        wrote = true;
    }
    const std::string& genKeys = Settings().PREFS_GEN_KEYS;
    // With an empty key list the marker is not set either, so a later launch that has a list still
    // seeds it.
    if (!engine::Preferences::HasKey(Keys::DataInitDone) && !genKeys.empty()) {
        for (const std::string& key : SplitPrefsGenKeys(genKeys)) {
            engine::Preferences::SetInt(key, engine::Random::Range(1, 9999));
        }
        engine::Preferences::SetInt(Keys::DataInitDone, 1);
        wrote = true;
    }
    if (wrote) {
        engine::Preferences::Save();
    }
}

std::vector<std::string> DataSdkManager::SplitPrefsGenKeys(std::string_view text)
{
    std::vector<std::string> keys;
    while (!text.empty()) {
        const size_t end = text.find("\r\n");
        const std::string_view entry = text.substr(0, end);
        if (!entry.empty()) {
            keys.emplace_back(entry);
        }
        // The last entry has no CR LF behind it. Without this break npos + 2 would wrap to 1, and
        // a text "bc" would give a second entry "c". For "a\r\n\r\nb" the loop keeps "a", drops
        // the empty entry and ends here with "b".
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 2);
    }
    return keys;
}

std::string DataSdkManager::MakeUserId()
{
    constexpr std::string_view kFallback = "user_id";
    try {
        const std::string device = engine::SystemInfo::deviceUniqueIdentifier();
        if (device.empty()) {
            SdkLogger::LogWarning("DataSdkManager: the device has no id; the user id is \"user_id\"");
            return std::string(kFallback);
        }
        std::string seed = device;
        seed += std::to_string(engine::DateTime::UtcNow().Ticks());
        seed += std::to_string(engine::Random::Range(0, 999999));
        std::string hex = engine::io::Sha256Hex(seed);
        // Only a to f are changed, independent of the locale; of the 64 digits of the hash the
        // first 32 (128 bits) are kept.
        std::transform(hex.begin(), hex.end(), hex.begin(),
            [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
        return hex.substr(0, 32);
    } catch (const std::exception& error) {
        SdkLogger::LogWarning(std::string("DataSdkManager: the user id cannot be made (") + error.what()
            + "); the user id is \"user_id\"");
        return std::string(kFallback);
    }
}

bool DataSdkManager::IsFirstOpen()
{
    const DataSdkManager* instance = Instance();
    return instance != nullptr && instance->isFirstOpen;
}

std::string DataSdkManager::UserId()
{
    return engine::Preferences::GetString(Keys::UserId, "");
}

bool DataSdkManager::IsRemoveInters()
{
    // The switch says "active" and the method says "removed", hence the negation; the fallback
    // true therefore means that interstitials stay on.
    return !RemoteConfigManager::GetBoolean(SdkKeys::RemoteConfig::AdIntersActive, true);
}

bool DataSdkManager::IsRemoveBanner()
{
    return !RemoteConfigManager::GetBoolean(SdkKeys::RemoteConfig::AdBannerActive, true);
}

bool DataSdkManager::IsRemoveOpenAd()
{
    return !RemoteConfigManager::GetBoolean(SdkKeys::RemoteConfig::AdOpenadActive, true);
}

bool DataSdkManager::IsRemoveNative()
{
    return !RemoteConfigManager::GetBoolean(SdkKeys::RemoteConfig::AdNativeActive, true);
}

void DataSdkManager::PreloadSdkResources()
{
    DataSdkManager* instance = Instance();
    if (instance == nullptr) {
        return;
    }
    const std::string& name = Settings().SPLASH_LOADING_LITE_TEMPLATE;
    if (name.empty()) {
        return;
    }
    const engine::GameObject* found = engine::Resources::Load<engine::GameObject>(name);
    const SplashLoadingLite* overlay = found != nullptr ? found->GetComponent<SplashLoadingLite>() : nullptr;
    if (overlay == nullptr) {
        return;
    }
    // The loaded object is only a template: what is kept and shown is a copy under this service's
    // transform.
    instance->_splashLoadingLite = engine::Object::Instantiate(overlay, instance->transform());
}

// --- Settings. ---

SplashLoadingLite* DataSdkManager::IaaSettings::LiteSplashLoading()
{
    const DataSdkManager* instance = Instance();
    return instance != nullptr ? instance->_splashLoadingLite.get() : nullptr;
}

int32_t DataSdkManager::Analytics::SessionTimeOut()
{
    const int32_t timeOut = Settings().SESSION_TIME_OUT;
    return timeOut >= 10 ? timeOut : 1800;
}
