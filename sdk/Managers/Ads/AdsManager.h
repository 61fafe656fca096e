#pragma once
// The ads facade. Until the mediation is bound, its start-up is a stand-in (see ServiceStandIn.h);
// its status is one per run.
//
// The band drawn behind a banner is a stand-in too until the ad widgets exist: it keeps what it was
// last asked, so the banner manager's use of it can be seen.

#include "sdk/Data/AdUnitConfig.h"
#include "sdk/Managers/ServiceStandIn.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <cstdint>
#include <string_view>

struct BannerCoverStandIn {
    bool isShowing = false;
    // The size and position of the banner it was last shown for.
    Mavik::Data::AdUnitSize size = Mavik::Data::AdUnitSize::None;
    Mavik::Data::AdUnitPosition position = Mavik::Data::AdUnitPosition::Bottom;
    int32_t shows = 0;
    int32_t hides = 0;
};

class AdsManager : public SdkSingleton<AdsManager>, public StaticServiceStandIn<AdsManager> {
public:
    static constexpr std::string_view kServiceName = "AdsManager";

    // The band behind a banner of that size at that position, shown and hidden by the banner
    // manager with every banner (never with a medium rectangle). Without a facade object, nothing.
    static void ShowBannerBg(Mavik::Data::AdUnitSize adBannerSize, Mavik::Data::AdUnitPosition adPosition)
    {
        if (AdsManager* ads = Instance()) {
            BannerCoverStandIn& cover = ads->bannerCover;
            cover.isShowing = true;
            cover.size = adBannerSize;
            cover.position = adPosition;
            ++cover.shows;
        }
    }
    static void HideBannerBg()
    {
        if (AdsManager* ads = Instance()) {
            ads->bannerCover.isShowing = false;
            ++ads->bannerCover.hides;
        }
    }

    ServiceStandIn standIn;
    BannerCoverStandIn bannerCover;
};
