#pragma once
// The network binding for the advertising-mediation SDK (platform::ads::MediationSdk), the one live
// ad network: it builds the units from the settings' APPLOVIN_AD_UNIT list, starts the SDK, creates
// and places the banner and medium-rectangle views, loads and shows the full-screen ads, answers
// readiness, and turns the SDK's callbacks into the network base's reports, with a revenue record
// for every paid impression.
//
// The SDK may call back from a thread of its own. The handlers only look the unit up, set what the
// base leaves to the binding and report to the base, which posts its work to the main thread; the
// unit's ad source is written there too, before the report it came with. Callbacks for a unit id
// the binding does not hold are ignored.

#include "platform/ads/ad_types.h"
#include "sdk/Data/AbstractBanner.h"
#include "sdk/Data/AbstractInterstitial.h"
#include "sdk/Data/AbstractOpenAd.h"
#include "sdk/Data/AbstractRewarded.h"
#include "sdk/Managers/Ads/AbstractNetworkManager.h"

#include <memory>
#include <mutex>
#include <string>

namespace platform::ads {
class MediationSdk;
}

// A banner or medium-rectangle unit: ready once the SDK holds a view made with the current options.
class MaxBanner final : public Mavik::Data::AbstractBanner {
public:
    MaxBanner(Mavik::Data::AdUnitConfig config, platform::ads::MediationSdk* sdk);

    bool IsReadyToShow() const override { return IsInitialized && !IsNewAdViewRequired; }
    // True stops the view's automatic refresh, false starts it.
    void SetAutoRefresh(bool isActive) override;
    void DestroyAd() override;

    // The SDK's anchor for the current options: of a banner view, and of a medium-rectangle view.
    platform::ads::AdViewPosition GetBannerPosition() const;
    platform::ads::AdViewPosition GetAdViewPosition() const;
    bool IsMrec() const { return Config.Size == Mavik::Data::AdUnitSize::MREC; }

    // The SDK holds a view for this unit.
    bool IsInitialized = false;

private:
    platform::ads::MediationSdk* sdk_;
};

// Full-screen units: ready while the SDK holds an ad for the unit id and it has not expired.
class MaxInterstitial final : public Mavik::Data::AbstractInterstitial {
public:
    MaxInterstitial(Mavik::Data::AdUnitConfig config, platform::ads::MediationSdk* sdk);
    bool IsReadyToShow() const override;
    void DestroyAd() override { }

private:
    platform::ads::MediationSdk* sdk_;
};

class MaxRewarded final : public Mavik::Data::AbstractRewarded {
public:
    MaxRewarded(Mavik::Data::AdUnitConfig config, platform::ads::MediationSdk* sdk);
    bool IsReadyToShow() const override;
    void DestroyAd() override { }

private:
    platform::ads::MediationSdk* sdk_;
};

class MaxOpenAd final : public Mavik::Data::AbstractOpenAd {
public:
    MaxOpenAd(Mavik::Data::AdUnitConfig config, platform::ads::MediationSdk* sdk);
    bool IsReadyToShow() const override;
    void DestroyAd() override { }

private:
    platform::ads::MediationSdk* sdk_;
};

class MaxNetworkManager : public AbstractNetworkManager {
public:
    MaxNetworkManager();
    ~MaxNetworkManager() override;

    void OnDestroy() override;

    std::string_view NetworkName() const override { return "AppLovin"; }
    bool IsActive() const override { return true; }
    // The base's, then one unit per configuration of the settings' APPLOVIN_AD_UNIT list (open ad,
    // banner or MREC by size, interstitial, rewarded; other types are skipped).
    void InitializeAdUnit() override;
    // The base's, then, unless the start-up already succeeded, starts the SDK. There is no failure:
    // until the SDK reports, the status stays empty.
    void Initialize(engine::Action<> onInitialized = nullptr) override;
    void OpenDebuggerMenu() override;
    float GetAdaptiveBannerHeight(int32_t width) override;

protected:
    void LoadNetworkOpenAd(AbstractOpenAd* ad) override;
    void ShowNetworkOpenAd(AbstractOpenAd* ad) override;
    // Makes the unit's view again at its current options; the SDK then loads it.
    void LoadNetworkBanner(AbstractBanner* ad) override;
    void ShowNetworkBanner(AbstractBanner* ad) override;
    void HideNetworkBanner(AbstractBanner* ad) override;
    void LoadNetworkInterstitial(AbstractInterstitial* ad) override;
    void ShowNetworkInterstitial(AbstractInterstitial* ad) override;
    void LoadNetworkRewarded(AbstractRewarded* ad) override;
    void ShowNetworkRewarded(AbstractRewarded* ad) override;

private:
    // Reaches the manager from the SDK's callbacks; emptied when the manager goes.
    struct Link {
        std::mutex mutex;
        MaxNetworkManager* owner = nullptr;
        // The country code of the SDK's configuration, from its start-up notification.
        std::string countryCode;
    };
    template <typename Unit, typename Callbacks>
    friend struct MaxCallbacks;

    platform::ads::MediationSdk* Sdk();
    // On the SDK's start-up notification: the callbacks of every format that has units, then the
    // base's completion.
    void OnSdkInitialized();
    void InitializeCallbacks();

    std::shared_ptr<Link> link_;
    bool isSdkInitializedSubscribed_ = false;
    bool isCallbacksSubscribed_ = false;
};
