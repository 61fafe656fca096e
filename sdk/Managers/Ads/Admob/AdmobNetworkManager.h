#pragma once
// An inactive network binding: it serves no ads and builds no units, and its start-up fails at
// once. Its units exist for a network that is not bound on this platform and are never created.

#include "sdk/Data/AbstractBanner.h"
#include "sdk/Data/AbstractInterstitial.h"
#include "sdk/Data/AbstractNativeAd.h"
#include "sdk/Data/AbstractOpenAd.h"
#include "sdk/Data/AbstractRewarded.h"
#include "sdk/Managers/Ads/AbstractNetworkManager.h"

#include <memory>
#include <vector>

class AdmobBanner final : public Mavik::Data::AbstractBanner {
public:
    using AbstractBanner::AbstractBanner;
    bool IsReadyToShow() const override { return true; }
    void SetAutoRefresh(bool) override { }
    void DestroyAd() override { }
};

class AdmobInterstitial final : public Mavik::Data::AbstractInterstitial {
public:
    using AbstractInterstitial::AbstractInterstitial;
    bool IsReadyToShow() const override { return true; }
    void DestroyAd() override { }
};

class AdmobOpenAd final : public Mavik::Data::AbstractOpenAd {
public:
    using AbstractOpenAd::AbstractOpenAd;
    bool IsReadyToShow() const override { return true; }
    void DestroyAd() override { }
};

class AdmobRewarded final : public Mavik::Data::AbstractRewarded {
public:
    using AbstractRewarded::AbstractRewarded;
    bool IsReadyToShow() const override { return true; }
    void DestroyAd() override { }
};

// Native ads have no operations on this network: asking one is a programming error.
class AdmobNativeAd final : public Mavik::Data::AbstractNativeAd {
public:
    using AbstractNativeAd::AbstractNativeAd;
    bool IsReadyToShow() const override;
    void DestroyAd() override;
};

class AdmobNetworkManager final : public AbstractNetworkManager {
public:
    std::string_view NetworkName() const override { return "Admob"; }
    bool IsActive() const override { return false; }
    void InitializeAdUnit() override { AbstractNetworkManager::InitializeAdUnit(); }
    // The base's; then, unless a start-up already succeeded, completes with failure.
    void Initialize(engine::Action<> onInitialized = nullptr) override;
    void OpenDebuggerMenu() override { }
    float GetAdaptiveBannerHeight(int32_t) override { return 0.1f; }

    std::vector<std::unique_ptr<AdmobNativeAd>> nativeAdList;

protected:
    void LoadNetworkOpenAd(AbstractOpenAd*) override { }
    void ShowNetworkOpenAd(AbstractOpenAd*) override { }
    void LoadNetworkBanner(AbstractBanner*) override { }
    void ShowNetworkBanner(AbstractBanner*) override { }
    void HideNetworkBanner(AbstractBanner*) override { }
    void LoadNetworkInterstitial(AbstractInterstitial*) override { }
    // Reported closed at once.
    void ShowNetworkInterstitial(AbstractInterstitial* ad) override;
    void LoadNetworkRewarded(AbstractRewarded*) override { }
    // Rewarded and reported closed at once.
    void ShowNetworkRewarded(AbstractRewarded* ad) override;
};
