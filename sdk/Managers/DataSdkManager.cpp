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
    static const SdkSettings defaults;
    const DataSdkManager* instance = Instance();
    return instance != nullptr && instance->sdkSettings ? *instance->sdkSettings : defaults;
}

void DataSdkManager::Awake()
{
    SdkSingleton::Awake();
    if (!IsRegisteredInstance()) {
        return;
    }
    if (!sdkSettings) {
        SdkLogger::LogError("DataSdkManager: no SdkSettings set; using the defaults");
    }
    bool wrote = false;
    isFirstOpen = !engine::Preferences::HasKey(Keys::UserId);
    if (isFirstOpen) {
        engine::Preferences::SetString(Keys::UserId, MakeUserId());
        wrote = true;
    }
    const std::string& genKeys = Settings().PREFS_GEN_KEYS;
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
    instance->_splashLoadingLite = engine::Object::Instantiate(overlay, instance->transform());
}

// --- Settings. ---

bool DataSdkManager::IsSdkAutoInit()
{
    return Settings().SDK_AUTO_INIT;
}

bool DataSdkManager::IsSdkAutoAtt()
{
    return Settings().SDK_AUTO_ATT;
}

bool DataSdkManager::IsSdkAutoUmp()
{
    return Settings().SDK_AUTO_UMP;
}

bool DataSdkManager::IsSdkAutoNotification()
{
    return Settings().SDK_AUTO_NOTIFICATION;
}

const std::string& DataSdkManager::AppIdiOS()
{
    return Settings().APP_ID_IOS;
}

const std::string& DataSdkManager::PrefsGenKeys()
{
    return Settings().PREFS_GEN_KEYS;
}

Mavik::Data::AdNetwork DataSdkManager::IaaSettings::BannerNetwork()
{
    return Settings().BANNER_NETWORK;
}

Mavik::Data::AdNetwork DataSdkManager::IaaSettings::IntersNetwork()
{
    return Settings().INTERS_NETWORK;
}

Mavik::Data::AdNetwork DataSdkManager::IaaSettings::RewardNetwork()
{
    return Settings().REWARD_NETWORK;
}

Mavik::Data::AdNetwork DataSdkManager::IaaSettings::OpenAdNetwork()
{
    return Settings().OPENAD_NETWORK;
}

Mavik::Data::AdNetwork DataSdkManager::IaaSettings::NativeNetwork()
{
    return Settings().NATIVE_NETWORK;
}

bool DataSdkManager::IaaSettings::IsAutoPreloadEnabled()
{
    return Settings().AD_AUTO_PRELOAD_ENABLE;
}

const std::string& DataSdkManager::IaaSettings::SplashIntersName()
{
    return Settings().SPLASH_INTERS_NAME;
}

const std::string& DataSdkManager::IaaSettings::SplashOpenAdName()
{
    return Settings().SPLASH_OPENAD_NAME;
}

const std::string& DataSdkManager::IaaSettings::SplashMRecAdName()
{
    return Settings().SPLASH_MREC_NAME;
}

float DataSdkManager::IaaSettings::SplashAdLoadTimeout()
{
    return Settings().SPLASH_AD_LOAD_TIMEOUT;
}

int32_t DataSdkManager::IaaSettings::OverlayCanvasOrder()
{
    return Settings().OVERLAY_CANVAS_ORDER;
}

bool DataSdkManager::IaaSettings::IsBannerCoverEnable()
{
    return Settings().BANNER_COVER_ENABLE;
}

engine::Color DataSdkManager::IaaSettings::BannerCoverColor()
{
    return Settings().BANNER_COVER_COLOR;
}

int32_t DataSdkManager::IaaSettings::BannerCoverCanvasOrder()
{
    return Settings().BANNER_COVER_CANVAS_ORDER;
}

bool DataSdkManager::IaaSettings::BannerCollEnable()
{
    return Settings().BANNER_COLL_ENABLE;
}

const std::string& DataSdkManager::IaaSettings::BannerCollAdName()
{
    return Settings().BANNER_COLL_AD_NAME;
}

float DataSdkManager::IaaSettings::BannerCollTimeShow()
{
    return Settings().BANNER_COLL_TIME_SHOW;
}

float DataSdkManager::IaaSettings::BannerCollTimeHide()
{
    return Settings().BANNER_COLL_TIME_HIDE;
}

engine::Color DataSdkManager::IaaSettings::BannerCollBgColor()
{
    return Settings().BANNER_COLL_BG_COLOR;
}

engine::Color DataSdkManager::IaaSettings::BannerCollAdIcColor()
{
    return Settings().BANNER_COLL_AD_IC_COLOR;
}

engine::Color DataSdkManager::IaaSettings::BannerCollCloseIcColor()
{
    return Settings().BANNER_COLL_CLOSE_IC_COLOR;
}

bool DataSdkManager::IaaSettings::AdBreakEnable()
{
    return Settings().ADBREAK_ENABLE;
}

const std::string& DataSdkManager::IaaSettings::AdBreakTemplate()
{
    return Settings().ADBREAK_TEMPLATE;
}

bool DataSdkManager::IaaSettings::AdBreakAutoStart()
{
    return Settings().ADBREAK_AUTO_START;
}

const std::string& DataSdkManager::IaaSettings::AdBreakAdInterName()
{
    return Settings().ADBREAK_AD_INTER_NAME;
}

float DataSdkManager::IaaSettings::AdBreakTimeShow()
{
    return Settings().ADBREAK_TIME_SHOW;
}

Mavik::Data::AdShowStatus DataSdkManager::IaaSettings::EditorIntersShowStatusDefault()
{
    return Settings().INTERS_SHOW_EDITOR_STATUS;
}

Mavik::Data::AdShowStatus DataSdkManager::IaaSettings::EditorRewardShowStatusDefault()
{
    return Settings().REWARD_SHOW_EDITOR_STATUS;
}

bool DataSdkManager::IaaSettings::IsUseTrackingDefault()
{
    return Settings().AD_TRACKING_DEFAULT;
}

bool DataSdkManager::IaaSettings::IsDebugLogEnabled()
{
    return Settings().AD_DEBUG_LOG_ENABLE;
}

SplashLoadingLite* DataSdkManager::IaaSettings::LiteSplashLoading()
{
    const DataSdkManager* instance = Instance();
    return instance != nullptr ? instance->_splashLoadingLite.get() : nullptr;
}

bool DataSdkManager::NetworkChecker::IS_ENABLE()
{
    return Settings().NETWORK_CHECK_ENABLE;
}

const std::string& DataSdkManager::NetworkChecker::NOTIFY_TEMPLATE()
{
    return Settings().NETWORK_CHECK_NOTIFY_TEMPLATE;
}

bool DataSdkManager::NetworkChecker::SERVER_ENABLE()
{
    return Settings().NETWORK_CHECK_SERVER_ENABLE;
}

float DataSdkManager::NetworkChecker::INTERVAL_LOCAL()
{
    return Settings().NETWORK_CHECK_INTERVAL_LOCAL;
}

float DataSdkManager::NetworkChecker::INTERVAL_REMOTE()
{
    return Settings().NETWORK_CHECK_INTERVAL_REMOTE;
}

const std::string& DataSdkManager::Appsflyer::AppId()
{
    return Settings().APP_ID_IOS;
}

const std::string& DataSdkManager::Appsflyer::DevKey()
{
    return Settings().APPSFLYER_DEV_KEY;
}

bool DataSdkManager::Appsflyer::IsGetConversationData()
{
    return Settings().APPSFLYER_GET_CONVERSATION_DATA;
}

bool DataSdkManager::Appsflyer::IsDebug()
{
    return Settings().APPSFLYER_DEBUG_LOG_ENABLE;
}

bool DataSdkManager::UmpSettings::IsEnableDebugGeo()
{
    return Settings().UMP_DEBUG_GEO_ENABLE;
}

std::vector<std::string> DataSdkManager::UmpSettings::TestDevices()
{
    return Settings().UMP_TEST_DEVICES;
}

std::vector<Mavik::Data::AdUnitConfig> DataSdkManager::Admob::AdUnits()
{
    return Settings().ADMOB_AD_UNIT;
}

std::vector<Mavik::Data::AdUnitConfig> DataSdkManager::Applovin::AdUnits()
{
    return Settings().APPLOVIN_AD_UNIT;
}

bool DataSdkManager::Facebook::IsDebugLogEnabled()
{
    return Settings().FB_DEBUG_LOG_ENABLE;
}

const std::string& DataSdkManager::Tiktok::AppSecretAndroid()
{
    return Settings().TIKTOK_APP_SECRET_AND;
}

std::vector<std::string> DataSdkManager::Tiktok::AppIdAndroid()
{
    return Settings().TIKTOK_APP_ID_AND;
}

const std::string& DataSdkManager::Tiktok::AppSecretiOS()
{
    return Settings().TIKTOK_APP_SECRET_IOS;
}

std::vector<std::string> DataSdkManager::Tiktok::AppIdiOS()
{
    return Settings().TIKTOK_APP_ID_IOS;
}

bool DataSdkManager::Tiktok::IsLowMode()
{
    return Settings().TIKTOK_LOW_MODE_ENABLE;
}

bool DataSdkManager::Tiktok::IsDebugEnabled()
{
    return Settings().TIKTOK_DEBUG_ENABLE;
}

bool DataSdkManager::Tiktok::IsDebugLogEnabled()
{
    return Settings().TIKTOK_DEBUG_LOG_ENABLE;
}

int32_t DataSdkManager::Analytics::SessionTimeOut()
{
    const int32_t timeOut = Settings().SESSION_TIME_OUT;
    return timeOut >= 10 ? timeOut : 1800;
}

bool DataSdkManager::Analytics::IsDebugLogEnabled()
{
    return Settings().ANALYTICS_DEBUG_LOG_ENABLE;
}

// --- Stored values. ---

int32_t DataSdkManager::UserData::StepInterstitial()
{
    return engine::Preferences::GetInt(Keys::StepInterstitial, 0);
}

void DataSdkManager::UserData::SetStepInterstitial(int32_t value)
{
    engine::Preferences::SetInt(Keys::StepInterstitial, value);
}

int32_t DataSdkManager::UserData::PlayerLevel()
{
    return engine::Preferences::GetInt(Keys::PlayerLevel, 0);
}

void DataSdkManager::UserData::SetPlayerLevel(int32_t value)
{
    engine::Preferences::SetInt(Keys::PlayerLevel, value);
}

bool DataSdkManager::UserData::IsAgeConsentSubmited()
{
    return engine::Preferences::GetInt(Keys::AgeConsentSubmited, 0) == 1;
}

void DataSdkManager::UserData::SetIsAgeConsentSubmited(bool value)
{
    engine::Preferences::SetInt(Keys::AgeConsentSubmited, value ? 1 : 0);
}

int32_t DataSdkManager::UserData::SessionCount()
{
    return engine::Preferences::GetInt(Keys::UserPropSessionCount, 0);
}

void DataSdkManager::UserData::SetSessionCount(int32_t value)
{
    engine::Preferences::SetInt(Keys::UserPropSessionCount, value);
}

int32_t DataSdkManager::UserData::AdInterstitial()
{
    return engine::Preferences::GetInt(Keys::UserPropAdInterstitial, 0);
}

void DataSdkManager::UserData::SetAdInterstitial(int32_t value)
{
    engine::Preferences::SetInt(Keys::UserPropAdInterstitial, value);
}

int32_t DataSdkManager::UserData::AdReward()
{
    return engine::Preferences::GetInt(Keys::UserPropAdReward, 0);
}

void DataSdkManager::UserData::SetAdReward(int32_t value)
{
    engine::Preferences::SetInt(Keys::UserPropAdReward, value);
}

int32_t DataSdkManager::UserData::AdTotal()
{
    return engine::Preferences::GetInt(Keys::UserPropAdTotal, 0);
}

void DataSdkManager::UserData::SetAdTotal(int32_t value)
{
    engine::Preferences::SetInt(Keys::UserPropAdTotal, value);
}
