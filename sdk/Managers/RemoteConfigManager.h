#pragma once
// Remote configuration. Until the service is bound, its start-up is a stand-in (see
// ServiceStandIn.h; its status is one per run and its callbacks are kept), and the getters answer
// from the values an earlier launch cached in stored preferences ("rc_" + key), else the caller's
// default.

#include "sdk/Managers/ServiceStandIn.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <optional>
#include <string_view>

class RemoteConfigManager
    : public SdkSingleton<RemoteConfigManager>,
      public StaticServiceStandIn<RemoteConfigManager, InitializationStatus::Callbacks::Kept> {
public:
    static constexpr std::string_view kServiceName = "RemoteConfigManager";

    // An absent default counts as false. Texts read as true: 1, true, t, yes, y, on; as false: 0,
    // false, f, no, n, off and the empty text (any letter case); anything else gives the default.
    static bool GetBoolean(std::string_view key, std::optional<bool> defaultValue = std::nullopt);

    ServiceStandIn standIn;
};
