#pragma once
// The social network's analytics back end: inactive on this platform, its start-up fails at once.

#include "sdk/Managers/ServiceStandIn.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <string_view>

class FacebookManager : public SdkSingleton<FacebookManager>, public InstanceServiceStandIn<FacebookManager> {
public:
    static constexpr std::string_view kServiceName = "FacebookManager";

    FacebookManager() { standIn.outcome = false; }
};
