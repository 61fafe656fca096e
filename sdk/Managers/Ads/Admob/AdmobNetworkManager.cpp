/*
 * Answers the base at once in the network's place: the start-up ends in failure, and interstitial
 * and rewarded shows are reported closed within the call.
 */
#include "sdk/Managers/Ads/Admob/AdmobNetworkManager.h"

#include <stdexcept>

bool AdmobNativeAd::IsReadyToShow() const
{
    throw std::logic_error("AdmobNativeAd::IsReadyToShow is not implemented");
}

void AdmobNativeAd::DestroyAd()
{
    throw std::logic_error("AdmobNativeAd::DestroyAd is not implemented");
}

void AdmobNetworkManager::Initialize(engine::Action<> onInitialized)
{
    AbstractNetworkManager::Initialize(std::move(onInitialized));
    if (IsInitialized() != true) {
        OnInitializeCompleted(false);
    }
}

void AdmobNetworkManager::ShowNetworkInterstitial(AbstractInterstitial* ad)
{
    OnInterstitialClosed(ad);
}

void AdmobNetworkManager::ShowNetworkRewarded(AbstractRewarded* ad)
{
    // Set before the close is reported, so the reward is there when the base handles it.
    ad->IsCanClaimReward = true;
    OnRewardedClosed(ad);
}
