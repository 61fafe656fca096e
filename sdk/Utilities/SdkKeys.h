#pragma once
// The SDK's key tables: its stored preferences and the remote switches of the ad formats.

#include <string>
#include <string_view>

class SdkKeys {
public:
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

        static constexpr std::string_view UserPropSessionCount = "prop_session_count";
        static constexpr std::string_view UserPropAdInterstitial = "prop_ad_interstitial";
        static constexpr std::string_view UserPropAdReward = "prop_ad_reward";
        static constexpr std::string_view UserPropAdTotal = "prop_ad_total";
    };

    struct RemoteConfig {
        static constexpr std::string_view AdIntersActive = "ad_inters_active";
        static constexpr std::string_view AdBannerActive = "ad_banner_active";
        static constexpr std::string_view AdOpenadActive = "ad_openad_active";
        static constexpr std::string_view AdNativeActive = "ad_native_active";
    };
};
