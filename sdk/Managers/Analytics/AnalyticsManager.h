#pragma once
// The analytics fan-out. Until the analytics back ends are bound, its start-up is a stand-in (see
// ServiceStandIn.h); its status is one per run.

#include "sdk/Managers/ServiceStandIn.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <string_view>

class AnalyticsManager : public SdkSingleton<AnalyticsManager>,
                         public StaticServiceStandIn<AnalyticsManager> {
public:
    static constexpr std::string_view kServiceName = "AnalyticsManager";

    ServiceStandIn standIn;
};
