/*
 * Gathers the SDK's key strings as compile-time views, grouped into nested structs by use. The
 * groups meet in Prefs, whose two Convert methods turn a user property's name or a remote key into
 * the key of the matching stored value. Nothing here holds state, and the constants are used
 * without an instance.
 */
#pragma once
// The SDK's key tables: its stored preferences, the remote keys it reads itself, the user
// properties and the names of the events and parameters it sends.

#include <string>
#include <string_view>

class SdkKeys {
public:
    // A changed string here is a different key, so a value already stored under the old one is no
    // longer found. None of these constants starts with "rc_", which keeps them apart from the
    // cached remote values.
    struct Prefs {
        static constexpr std::string_view UserId = "app_user_id";
        static constexpr std::string_view DataInitDone = "app_data_init_done";
        static constexpr std::string_view StepInterstitial = "interstitial_step";
        static constexpr std::string_view PlayerLevel = "app_player_level";
        static constexpr std::string_view AgeConsentSubmited = "app_age_consent_submited";

        // "prop_" + name: the stored counter behind a user property.
        static std::string ConvertKeyUserProp(std::string_view name);
        // "rc_" + key: the cached value of a remote key.
        static std::string ConvertKeyRemote(std::string_view key);

        // These four are results of ConvertKeyUserProp written out: "prop_" and
        // UserProperty::SessionCount give "prop_session_count". Nothing ties them together at
        // compile time, so a change to the prefix or to a property's name must be made here too.
        static constexpr std::string_view UserPropSessionCount = "prop_session_count";
        static constexpr std::string_view UserPropAdInterstitial = "prop_ad_interstitial";
        static constexpr std::string_view UserPropAdReward = "prop_ad_reward";
        static constexpr std::string_view UserPropAdTotal = "prop_ad_total";
    };

    // Bare remote keys, without the cache prefix: ConvertKeyRemote(AdBannerActive) gives
    // "rc_ad_banner_active".
    struct RemoteConfig {
        static constexpr std::string_view AdIntersActive = "ad_inters_active";
        static constexpr std::string_view AdBannerActive = "ad_banner_active";
        static constexpr std::string_view AdOpenadActive = "ad_openad_active";
        static constexpr std::string_view AdNativeActive = "ad_native_active";
        static constexpr std::string_view InternetCheckerActive = "internet_checker_active";
        static constexpr std::string_view AppUnloadUnusedAssetsOnLowMemory
            = "app_unload_unused_assets_on_low_memory";
    };

    // Bare property names, without "prop_". The last four have a ready stored key in Prefs; the
    // two first-open ones have none.
    struct UserProperty {
        static constexpr std::string_view FirstOpenDate = "first_open_date";
        static constexpr std::string_view FirstOpenVersion = "first_open_version";
        static constexpr std::string_view SessionCount = "session_count";
        static constexpr std::string_view AdInterstitial = "ad_interstitial";
        static constexpr std::string_view AdReward = "ad_reward";
        static constexpr std::string_view AdTotal = "ad_total";
    };

    // Event names and parameter names share one type, so the compiler accepts one in place of the
    // other; only the Param prefix tells them apart.
    struct Event {
        static constexpr std::string_view AppSessionStart = "app_sesion_start";
        static constexpr std::string_view AppLowMemory = "app_low_memory";
        static constexpr std::string_view AdImpression = "ad_impression";
        static constexpr std::string_view UmpUpdate = "ump_update";
        static constexpr std::string_view UmpUpdateSuccess = "ump_update_success";
        static constexpr std::string_view UmpUpdateFailed = "ump_update_failed";
        static constexpr std::string_view UmpLoadShow = "ump_loadshow";
        static constexpr std::string_view UmpLoadShowSuccess = "ump_loadshow_success";
        static constexpr std::string_view UmpLoadShowFailed = "ump_loadshow_failed";

        static constexpr std::string_view ParamName = "name";
        static constexpr std::string_view ParamMessage = "message";
        static constexpr std::string_view ParamDuration = "duration";
        static constexpr std::string_view ParamStatus = "status";
        static constexpr std::string_view ParamCount = "count";
        static constexpr std::string_view ParamAdPlacement = "ad_placement";
        static constexpr std::string_view ParamAdPlatform = "ad_platform";
        static constexpr std::string_view ParamAdSource = "ad_source";
        static constexpr std::string_view ParamAdUnitName = "ad_unit_name";
        static constexpr std::string_view ParamAdFormat = "ad_format";
        static constexpr std::string_view ParamCurrency = "currency";
        static constexpr std::string_view ParamValue = "value";
    };
};
