#pragma once
// The attribution back end: inactive on this platform. Its start-up fails at once (not started,
// not initialised) and it sends nothing. A plain component, reached through AnalyticsManager.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "sdk/Data/AdNetwork.h"
#include "sdk/Patterns/InitializationStatus.h"
#include "sdk/Utilities/SdkEventUtils.h"

#include <optional>
#include <string_view>

class AppsflyerManager : public engine::Behaviour {
public:
    std::optional<bool> IsInitialized() const { return status_.value(); }
    std::optional<bool> IsStarted() const { return started_.value(); }
    engine::Event<>& OnInitialized() { return status_.event(); }
    engine::Event<>& OnStartSuccess() { return started_.event(); }

    // Adds `onInitialized`; `onStartSuccess`, when given, replaces the start callbacks. Both events
    // run (and are emptied) at once.
    void Initialize(engine::Action<> onInitialized = nullptr, engine::Action<> onStartSuccess = nullptr);
    // Nothing is sent.
    void LogEvent(std::string_view /*eventName*/, const SdkEventParams& /*paramValues*/) { }
    void LogEvent(
        std::string_view /*eventName*/, std::string_view /*paramName*/, const engine::Boxed& /*paramValue*/)
    {
    }
    void LogAdRevenue(double /*revenue*/, std::string_view /*currency*/,
        Mavik::Data::AdNetwork /*adPlatform*/, std::string_view /*adSource*/, std::string_view /*adUnit*/,
        std::string_view /*adFormat*/)
    {
    }

private:
    InitializationStatus status_;
    InitializationStatus started_;
};
