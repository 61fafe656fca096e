#pragma once
// The ads facade. Until the mediation is bound, its start-up is a stand-in (see ServiceStandIn.h);
// its status is one per run.

#include "sdk/Managers/ServiceStandIn.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <string_view>

class AdsManager : public SdkSingleton<AdsManager>, public StaticServiceStandIn<AdsManager> {
public:
    static constexpr std::string_view kServiceName = "AdsManager";

    ServiceStandIn standIn;
};
