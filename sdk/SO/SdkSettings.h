#pragma once
// The SDK's settings record: made once per app, read only at run time, through DataSdkManager's
// accessors. The shipped values are the content file "data/sdk_settings.json"; a member the file
// leaves out keeps the default below. Developer keys and app secrets stay empty in that file and
// are never logged.

#include "engine/core/color.h"
#include "engine/io/json_record.h"
#include "sdk/Data/AdNetwork.h"
#include "sdk/Data/AdShowStatus.h"
#include "sdk/Data/AdUnitConfig.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SdkSettings {
public:
    bool SDK_AUTO_INIT = true;
    bool SDK_AUTO_ATT = true;
    bool SDK_AUTO_UMP = true;
    bool SDK_AUTO_NOTIFICATION = true;
    std::string APP_ID_IOS;
    int32_t SESSION_TIME_OUT = 0;
    bool ANALYTICS_LOW_MODE_ACTIVE = false;
    bool ANALYTICS_DEBUG_LOG_ENABLE = true;
    std::string APPSFLYER_DEV_KEY;
    bool APPSFLYER_GET_CONVERSATION_DATA = false;
    bool APPSFLYER_DEBUG_LOG_ENABLE = true;
    bool UMP_DEBUG_GEO_ENABLE = false;
    std::vector<std::string> UMP_TEST_DEVICES;
    bool NETWORK_CHECK_ENABLE = false;
    std::string NETWORK_CHECK_NOTIFY_TEMPLATE;
    bool NETWORK_CHECK_SERVER_ENABLE = true;
    float NETWORK_CHECK_INTERVAL_LOCAL = 1.0f;
    float NETWORK_CHECK_INTERVAL_REMOTE = 60.0f;
    Mavik::Data::AdNetwork BANNER_NETWORK = Mavik::Data::AdNetwork::None;
    Mavik::Data::AdNetwork INTERS_NETWORK = Mavik::Data::AdNetwork::None;
    Mavik::Data::AdNetwork REWARD_NETWORK = Mavik::Data::AdNetwork::None;
    Mavik::Data::AdNetwork OPENAD_NETWORK = Mavik::Data::AdNetwork::None;
    Mavik::Data::AdNetwork NATIVE_NETWORK = Mavik::Data::AdNetwork::None;
    bool AD_AUTO_PRELOAD_ENABLE = false;
    std::string SPLASH_LOADING_LITE_TEMPLATE;
    std::string SPLASH_INTERS_NAME;
    std::string SPLASH_OPENAD_NAME;
    std::string SPLASH_MREC_NAME;
    float SPLASH_AD_LOAD_TIMEOUT = 0.0f;
    int32_t OVERLAY_CANVAS_ORDER = 500;
    bool BANNER_COVER_ENABLE = true;
    engine::Color BANNER_COVER_COLOR{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t BANNER_COVER_CANVAS_ORDER = 499;
    bool BANNER_COLL_ENABLE = false;
    std::string BANNER_COLL_AD_NAME;
    float BANNER_COLL_TIME_SHOW = 30.0f;
    float BANNER_COLL_TIME_HIDE = 5.0f;
    engine::Color BANNER_COLL_BG_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color BANNER_COLL_AD_IC_COLOR{0.2301886f, 0.2301886f, 0.2301886f, 1.0f};
    engine::Color BANNER_COLL_CLOSE_IC_COLOR{0.2301886f, 0.2301886f, 0.2301886f, 1.0f};
    bool ADBREAK_ENABLE = false;
    std::string ADBREAK_TEMPLATE;
    bool ADBREAK_AUTO_START = false;
    std::string ADBREAK_AD_INTER_NAME;
    float ADBREAK_TIME_SHOW = 0.0f;
    Mavik::Data::AdShowStatus INTERS_SHOW_EDITOR_STATUS = Mavik::Data::AdShowStatus::ShowOk;
    Mavik::Data::AdShowStatus REWARD_SHOW_EDITOR_STATUS = Mavik::Data::AdShowStatus::ShowOk;
    bool AD_TRACKING_DEFAULT = true;
    bool AD_DEBUG_LOG_ENABLE = true;
    std::vector<Mavik::Data::AdUnitConfig> ADMOB_AD_UNIT;
    std::vector<Mavik::Data::AdUnitConfig> APPLOVIN_AD_UNIT;
    bool FB_DEBUG_LOG_ENABLE = false;
    std::string TIKTOK_APP_SECRET_AND;
    std::vector<std::string> TIKTOK_APP_ID_AND;
    std::string TIKTOK_APP_SECRET_IOS;
    std::vector<std::string> TIKTOK_APP_ID_IOS;
    bool TIKTOK_LOW_MODE_ENABLE = false;
    bool TIKTOK_DEBUG_ENABLE = false;
    bool TIKTOK_DEBUG_LOG_ENABLE = false;
    // Preference keys seeded once per installation, one per line (lines end in CR LF).
    std::string PREFS_GEN_KEYS;

    LANESPLIT_RECORD(SdkSettings, SDK_AUTO_INIT, SDK_AUTO_ATT, SDK_AUTO_UMP, SDK_AUTO_NOTIFICATION,
        APP_ID_IOS, SESSION_TIME_OUT, ANALYTICS_LOW_MODE_ACTIVE, ANALYTICS_DEBUG_LOG_ENABLE,
        APPSFLYER_DEV_KEY, APPSFLYER_GET_CONVERSATION_DATA, APPSFLYER_DEBUG_LOG_ENABLE, UMP_DEBUG_GEO_ENABLE,
        UMP_TEST_DEVICES, NETWORK_CHECK_ENABLE, NETWORK_CHECK_NOTIFY_TEMPLATE, NETWORK_CHECK_SERVER_ENABLE,
        NETWORK_CHECK_INTERVAL_LOCAL, NETWORK_CHECK_INTERVAL_REMOTE, BANNER_NETWORK, INTERS_NETWORK,
        REWARD_NETWORK, OPENAD_NETWORK, NATIVE_NETWORK, AD_AUTO_PRELOAD_ENABLE, SPLASH_LOADING_LITE_TEMPLATE,
        SPLASH_INTERS_NAME, SPLASH_OPENAD_NAME, SPLASH_MREC_NAME, SPLASH_AD_LOAD_TIMEOUT,
        OVERLAY_CANVAS_ORDER, BANNER_COVER_ENABLE, BANNER_COVER_COLOR, BANNER_COVER_CANVAS_ORDER,
        BANNER_COLL_ENABLE, BANNER_COLL_AD_NAME, BANNER_COLL_TIME_SHOW, BANNER_COLL_TIME_HIDE,
        BANNER_COLL_BG_COLOR, BANNER_COLL_AD_IC_COLOR, BANNER_COLL_CLOSE_IC_COLOR, ADBREAK_ENABLE,
        ADBREAK_TEMPLATE, ADBREAK_AUTO_START, ADBREAK_AD_INTER_NAME, ADBREAK_TIME_SHOW,
        INTERS_SHOW_EDITOR_STATUS, REWARD_SHOW_EDITOR_STATUS, AD_TRACKING_DEFAULT, AD_DEBUG_LOG_ENABLE,
        ADMOB_AD_UNIT, APPLOVIN_AD_UNIT, FB_DEBUG_LOG_ENABLE, TIKTOK_APP_SECRET_AND, TIKTOK_APP_ID_AND,
        TIKTOK_APP_SECRET_IOS, TIKTOK_APP_ID_IOS, TIKTOK_LOW_MODE_ENABLE, TIKTOK_DEBUG_ENABLE,
        TIKTOK_DEBUG_LOG_ENABLE, PREFS_GEN_KEYS)

    // The shipped file's name inside the content folder.
    static constexpr std::string_view kShippedFile = "data/sdk_settings.json";

    // Reads a settings text; nothing when it is not a settings record (`reason` says why, without
    // quoting the text, which may hold keys).
    static std::unique_ptr<SdkSettings> Parse(std::string_view text, std::string* reason = nullptr);
    // Reads a settings file. A missing or unreadable file, or one that is not a settings record,
    // gives the defaults with one log line.
    static std::shared_ptr<const SdkSettings> Load(const std::filesystem::path& file);
    // The shipped settings of the content folder.
    static std::shared_ptr<const SdkSettings> LoadShipped();
};
