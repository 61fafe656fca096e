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
#include "sdk/Data/AdNetwork.h"
#include "sdk/Data/AdShowStatus.h"
#include "sdk/Data/AdUnitConfig.h"
#include "sdk/Patterns/SdkSingleton.h"
#include "sdk/SO/SdkSettings.h"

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
    static bool IsSdkAutoInit();
    static bool IsSdkAutoAtt();
    static bool IsSdkAutoUmp();
    static bool IsSdkAutoNotification();
    static const std::string& AppIdiOS();
    static const std::string& PrefsGenKeys();

    struct IaaSettings {
        static Mavik::Data::AdNetwork BannerNetwork();
        static Mavik::Data::AdNetwork IntersNetwork();
        static Mavik::Data::AdNetwork RewardNetwork();
        static Mavik::Data::AdNetwork OpenAdNetwork();
        static Mavik::Data::AdNetwork NativeNetwork();
        static bool IsAutoPreloadEnabled();
        static const std::string& SplashIntersName();
        static const std::string& SplashOpenAdName();
        static const std::string& SplashMRecAdName();
        static float SplashAdLoadTimeout();
        static int32_t OverlayCanvasOrder();
        static bool IsBannerCoverEnable();
        static engine::Color BannerCoverColor();
        static int32_t BannerCoverCanvasOrder();
        static bool BannerCollEnable();
        static const std::string& BannerCollAdName();
        static float BannerCollTimeShow();
        static float BannerCollTimeHide();
        static engine::Color BannerCollBgColor();
        static engine::Color BannerCollAdIcColor();
        static engine::Color BannerCollCloseIcColor();
        static bool AdBreakEnable();
        static const std::string& AdBreakTemplate();
        static bool AdBreakAutoStart();
        static const std::string& AdBreakAdInterName();
        static float AdBreakTimeShow();
        static Mavik::Data::AdShowStatus EditorIntersShowStatusDefault();
        static Mavik::Data::AdShowStatus EditorRewardShowStatusDefault();
        static bool IsUseTrackingDefault();
        static bool IsDebugLogEnabled();
        // The loading overlay made by PreloadSdkResources, or nullptr.
        static SplashLoadingLite* LiteSplashLoading();
    };

    struct NetworkChecker {
        static bool IS_ENABLE();
        static const std::string& NOTIFY_TEMPLATE();
        static bool SERVER_ENABLE();
        static float INTERVAL_LOCAL();
        static float INTERVAL_REMOTE();
    };

    struct Appsflyer {
        static const std::string& AppId();
        static const std::string& DevKey();
        static bool IsGetConversationData();
        static bool IsDebug();
    };

    struct UmpSettings {
        static bool IsEnableDebugGeo();
        // A new list holding the test device ids.
        static std::vector<std::string> TestDevices();
    };

    struct Admob {
        static std::vector<Mavik::Data::AdUnitConfig> AdUnits();
    };

    struct Applovin {
        static std::vector<Mavik::Data::AdUnitConfig> AdUnits();
    };

    struct Facebook {
        static bool IsDebugLogEnabled();
    };

    struct Tiktok {
        static const std::string& AppSecretAndroid();
        static std::vector<std::string> AppIdAndroid();
        static const std::string& AppSecretiOS();
        static std::vector<std::string> AppIdiOS();
        static bool IsLowMode();
        static bool IsDebugEnabled();
        static bool IsDebugLogEnabled();
    };

    struct Analytics {
        // SESSION_TIME_OUT when it is 10 or more, otherwise 1800 (seconds).
        static int32_t SessionTimeOut();
        static bool IsDebugLogEnabled();
    };

    // --- Stored values. A write only sets the key; nothing is flushed. Missing ints read as 0. ---
    struct UserData {
        static int32_t StepInterstitial();
        static void SetStepInterstitial(int32_t value);
        static int32_t PlayerLevel();
        static void SetPlayerLevel(int32_t value);
        // Stored as 1 or 0; only 1 reads as true.
        static bool IsAgeConsentSubmited();
        static void SetIsAgeConsentSubmited(bool value);
        static int32_t SessionCount();
        static void SetSessionCount(int32_t value);
        static int32_t AdInterstitial();
        static void SetAdInterstitial(int32_t value);
        static int32_t AdReward();
        static void SetAdReward(int32_t value);
        static int32_t AdTotal();
        static void SetAdTotal(int32_t value);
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
