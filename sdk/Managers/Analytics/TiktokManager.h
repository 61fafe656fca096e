#pragma once
// The attribution-event back end. Until it is bound, its start-up is a stand-in that succeeds.

#include "sdk/Managers/ServiceStandIn.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <string_view>

class TiktokManager : public SdkSingleton<TiktokManager>, public InstanceServiceStandIn<TiktokManager> {
public:
    static constexpr std::string_view kServiceName = "TiktokManager";
};
