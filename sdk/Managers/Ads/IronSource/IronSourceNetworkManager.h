#pragma once
// An inactive network binding: it serves no ads and builds no units; its start-up fails at once,
// calling the given callback directly.

#include "sdk/Managers/Ads/AbstractNetworkManager.h"

class IronSourceNetworkManager final : public AbstractNetworkManager {
public:
    std::string_view NetworkName() const override { return "ironSource"; }
    bool IsActive() const override { return false; }
    // The base's; then the status is false and `onInitialized` runs at once.
    void Initialize(engine::Action<> onInitialized = nullptr) override;
    void OpenDebuggerMenu() override { }
    float GetAdaptiveBannerHeight(int32_t) override { return 50.0f; }

protected:
    void LoadNetworkOpenAd(AbstractOpenAd*) override { }
    void ShowNetworkOpenAd(AbstractOpenAd*) override { }
    void LoadNetworkBanner(AbstractBanner*) override { }
    void ShowNetworkBanner(AbstractBanner*) override { }
    void HideNetworkBanner(AbstractBanner*) override { }
    void LoadNetworkInterstitial(AbstractInterstitial*) override { }
    void ShowNetworkInterstitial(AbstractInterstitial*) override { }
    void LoadNetworkRewarded(AbstractRewarded*) override { }
    void ShowNetworkRewarded(AbstractRewarded*) override { }
};
