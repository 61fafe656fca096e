#pragma once
// The SDK's one door to its settings record and to the values it keeps per installation in the
// stored preferences. Every accessor is static and reads the registered instance's settings anew at
// each call; without an instance, or without settings on it, the accessors give the record's
// defaults.
//
// On its first wake in an installation it stores a user id, seeds the preference keys listed in
// PREFS_GEN_KEYS with a number from 1 to 9998 each (once: "app_data_init_done" marks it) and flushes
// the preferences; later launches write nothing.

#include "engine/core/color.h"
#include "engine/io/preferences.h"
#include "sdk/Data/AdNetwork.h"
#include "sdk/Data/AdShowStatus.h"
#include "sdk/Data/AdUnitConfig.h"
#include "sdk/Patterns/SdkSingleton.h"
#include "sdk/SO/SdkSettings.h"
#include "sdk/Utilities/SdkKeys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SplashLoadingLite;

class DataSdkManager : public SdkSingleton<DataSdkManager> {
public:
    // The time value that stands for "never" among times counted from app start.
    static constexpr float MinRealtimeFromStart = -99999.0f;

    DataSdkManager() = default;
    explicit DataSdkManager(std::shared_ptr<const SdkSettings> settings)
        : sdkSettings(std::move(settings))
    {
    }

    void Awake() override;

    // --- Settings. ---
    static bool IsSdkAutoInit() { return Settings().SDK_AUTO_INIT; }
    static bool IsSdkAutoAtt() { return Settings().SDK_AUTO_ATT; }
    static bool IsSdkAutoUmp() { return Settings().SDK_AUTO_UMP; }
    static bool IsSdkAutoNotification() { return Settings().SDK_AUTO_NOTIFICATION; }
    static const std::string& AppIdiOS() { return Settings().APP_ID_IOS; }
    static const std::string& PrefsGenKeys() { return Settings().PREFS_GEN_KEYS; }

    struct IaaSettings {
        static Mavik::Data::AdNetwork BannerNetwork() { return Settings().BANNER_NETWORK; }
        static Mavik::Data::AdNetwork IntersNetwork() { return Settings().INTERS_NETWORK; }
        static Mavik::Data::AdNetwork RewardNetwork() { return Settings().REWARD_NETWORK; }
        static Mavik::Data::AdNetwork OpenAdNetwork() { return Settings().OPENAD_NETWORK; }
        static Mavik::Data::AdNetwork NativeNetwork() { return Settings().NATIVE_NETWORK; }
        static bool IsAutoPreloadEnabled() { return Settings().AD_AUTO_PRELOAD_ENABLE; }
        static const std::string& SplashIntersName() { return Settings().SPLASH_INTERS_NAME; }
        static const std::string& SplashOpenAdName() { return Settings().SPLASH_OPENAD_NAME; }
        static const std::string& SplashMRecAdName() { return Settings().SPLASH_MREC_NAME; }
        static float SplashAdLoadTimeout() { return Settings().SPLASH_AD_LOAD_TIMEOUT; }
        static int32_t OverlayCanvasOrder() { return Settings().OVERLAY_CANVAS_ORDER; }
        static bool IsBannerCoverEnable() { return Settings().BANNER_COVER_ENABLE; }
        static engine::Color BannerCoverColor() { return Settings().BANNER_COVER_COLOR; }
        static int32_t BannerCoverCanvasOrder() { return Settings().BANNER_COVER_CANVAS_ORDER; }
        static bool BannerCollEnable() { return Settings().BANNER_COLL_ENABLE; }
        static const std::string& BannerCollAdName() { return Settings().BANNER_COLL_AD_NAME; }
        static float BannerCollTimeShow() { return Settings().BANNER_COLL_TIME_SHOW; }
        static float BannerCollTimeHide() { return Settings().BANNER_COLL_TIME_HIDE; }
        static engine::Color BannerCollBgColor() { return Settings().BANNER_COLL_BG_COLOR; }
        static engine::Color BannerCollAdIcColor() { return Settings().BANNER_COLL_AD_IC_COLOR; }
        static engine::Color BannerCollCloseIcColor() { return Settings().BANNER_COLL_CLOSE_IC_COLOR; }
        static bool AdBreakEnable() { return Settings().ADBREAK_ENABLE; }
        static const std::string& AdBreakTemplate() { return Settings().ADBREAK_TEMPLATE; }
        static bool AdBreakAutoStart() { return Settings().ADBREAK_AUTO_START; }
        static const std::string& AdBreakAdInterName() { return Settings().ADBREAK_AD_INTER_NAME; }
        static float AdBreakTimeShow() { return Settings().ADBREAK_TIME_SHOW; }
        static Mavik::Data::AdShowStatus EditorIntersShowStatusDefault()
        {
            return Settings().INTERS_SHOW_EDITOR_STATUS;
        }
        static Mavik::Data::AdShowStatus EditorRewardShowStatusDefault()
        {
            return Settings().REWARD_SHOW_EDITOR_STATUS;
        }
        static bool IsUseTrackingDefault() { return Settings().AD_TRACKING_DEFAULT; }
        static bool IsDebugLogEnabled() { return Settings().AD_DEBUG_LOG_ENABLE; }
        // The loading overlay made by PreloadSdkResources, or nullptr.
        static SplashLoadingLite* LiteSplashLoading();
    };

    struct NetworkChecker {
        static bool IS_ENABLE() { return Settings().NETWORK_CHECK_ENABLE; }
        static const std::string& NOTIFY_TEMPLATE() { return Settings().NETWORK_CHECK_NOTIFY_TEMPLATE; }
        static bool SERVER_ENABLE() { return Settings().NETWORK_CHECK_SERVER_ENABLE; }
        static float INTERVAL_LOCAL() { return Settings().NETWORK_CHECK_INTERVAL_LOCAL; }
        static float INTERVAL_REMOTE() { return Settings().NETWORK_CHECK_INTERVAL_REMOTE; }
    };

    struct Appsflyer {
        static const std::string& AppId() { return Settings().APP_ID_IOS; }
        static const std::string& DevKey() { return Settings().APPSFLYER_DEV_KEY; }
        static bool IsGetConversationData() { return Settings().APPSFLYER_GET_CONVERSATION_DATA; }
        static bool IsDebug() { return Settings().APPSFLYER_DEBUG_LOG_ENABLE; }
    };

    struct UmpSettings {
        static bool IsEnableDebugGeo() { return Settings().UMP_DEBUG_GEO_ENABLE; }
        // A new list holding the test device ids.
        static std::vector<std::string> TestDevices() { return Settings().UMP_TEST_DEVICES; }
    };

    struct Admob {
        static std::vector<Mavik::Data::AdUnitConfig> AdUnits() { return Settings().ADMOB_AD_UNIT; }
    };

    struct Applovin {
        static std::vector<Mavik::Data::AdUnitConfig> AdUnits() { return Settings().APPLOVIN_AD_UNIT; }
    };

    struct Facebook {
        static bool IsDebugLogEnabled() { return Settings().FB_DEBUG_LOG_ENABLE; }
    };

    struct Tiktok {
        static const std::string& AppSecretAndroid() { return Settings().TIKTOK_APP_SECRET_AND; }
        static std::vector<std::string> AppIdAndroid() { return Settings().TIKTOK_APP_ID_AND; }
        static const std::string& AppSecretiOS() { return Settings().TIKTOK_APP_SECRET_IOS; }
        static std::vector<std::string> AppIdiOS() { return Settings().TIKTOK_APP_ID_IOS; }
        static bool IsLowMode() { return Settings().TIKTOK_LOW_MODE_ENABLE; }
        static bool IsDebugEnabled() { return Settings().TIKTOK_DEBUG_ENABLE; }
        static bool IsDebugLogEnabled() { return Settings().TIKTOK_DEBUG_LOG_ENABLE; }
    };

    struct Analytics {
        // SESSION_TIME_OUT when it is 10 or more, otherwise 1800 (seconds).
        static int32_t SessionTimeOut();
        static bool IsDebugLogEnabled() { return Settings().ANALYTICS_DEBUG_LOG_ENABLE; }
    };

    // --- Stored values. A write only sets the key; nothing is flushed. Missing ints read as 0. ---
    struct UserData {
        static int32_t StepInterstitial() { return GetInt(SdkKeys::Prefs::StepInterstitial); }
        static void SetStepInterstitial(int32_t value) { SetInt(SdkKeys::Prefs::StepInterstitial, value); }
        static int32_t PlayerLevel() { return GetInt(SdkKeys::Prefs::PlayerLevel); }
        static void SetPlayerLevel(int32_t value) { SetInt(SdkKeys::Prefs::PlayerLevel, value); }
        // Stored as 1 or 0; only 1 reads as true.
        static bool IsAgeConsentSubmited() { return GetInt(SdkKeys::Prefs::AgeConsentSubmited) == 1; }
        static void SetIsAgeConsentSubmited(bool value)
        {
            SetInt(SdkKeys::Prefs::AgeConsentSubmited, value ? 1 : 0);
        }
        static int32_t SessionCount() { return GetInt(SdkKeys::Prefs::UserPropSessionCount); }
        static void SetSessionCount(int32_t value) { SetInt(SdkKeys::Prefs::UserPropSessionCount, value); }
        static int32_t AdInterstitial() { return GetInt(SdkKeys::Prefs::UserPropAdInterstitial); }
        static void SetAdInterstitial(int32_t value)
        {
            SetInt(SdkKeys::Prefs::UserPropAdInterstitial, value);
        }
        static int32_t AdReward() { return GetInt(SdkKeys::Prefs::UserPropAdReward); }
        static void SetAdReward(int32_t value) { SetInt(SdkKeys::Prefs::UserPropAdReward, value); }
        static int32_t AdTotal() { return GetInt(SdkKeys::Prefs::UserPropAdTotal); }
        static void SetAdTotal(int32_t value) { SetInt(SdkKeys::Prefs::UserPropAdTotal, value); }

    private:
        static int32_t GetInt(std::string_view key) { return engine::Preferences::GetInt(key, 0); }
        static void SetInt(std::string_view key, int32_t value) { engine::Preferences::SetInt(key, value); }
    };

    // True when this launch found no stored user id.
    static bool IsFirstOpen();
    // The stored user id, "" when there is none.
    static std::string UserId();

    // Whether remote configuration has switched a format off (asked at every call).
    // IsRemoveBanner covers banners and medium rectangles; rewarded ads cannot be switched off.
    static bool IsRemoveInters();
    static bool IsRemoveBanner();
    static bool IsRemoveOpenAd();
    static bool IsRemoveNative();

    // Makes the loading overlay from SPLASH_LOADING_LITE_TEMPLATE, a child of this service's object.
    // An empty name, or a template that is not registered or has no SplashLoadingLite, makes none.
    static void PreloadSdkResources();

    // The entries of a PREFS_GEN_KEYS text: split at every CR LF, empty entries dropped, nothing
    // trimmed (a text with bare line feeds is one entry).
    static std::vector<std::string> SplitPrefsGenKeys(std::string_view text);
    // A new user id: 32 upper-case hexadecimal characters of a SHA-256 over the device id, the UTC
    // time in 100 ns ticks and a random number; "user_id" when any of it fails.
    static std::string MakeUserId();

    // Set in the scene; required.
    std::shared_ptr<const SdkSettings> sdkSettings;

private:
    static const SdkSettings& Settings();

    engine::Ref<SplashLoadingLite> _splashLoadingLite;
    bool isFirstOpen = false;
};
