#pragma once
// The attribution-event back end: on this platform it only writes log lines ("TiktokManager: " +
// message), which follow the TikTok debug-log switch unless they are always logged. Its start-up
// succeeds at once; nothing is sent to any service.

#include "engine/core/action.h"
#include "sdk/Patterns/InitializationStatus.h"
#include "sdk/Patterns/SdkSingleton.h"
#include "sdk/Utilities/SdkEventUtils.h"
#include "sdk/Utilities/SdkLogger.h"

#include <optional>
#include <string_view>

class TiktokManager : public SdkSingleton<TiktokManager> {
public:
    std::optional<bool> IsInitialized() const { return status_.value(); }
    std::optional<bool> IsInitSuccess() const { return initSuccess_; }
    engine::Event<>& OnInitialized() { return status_.event(); }
    void Initialize(engine::Action<> onInitialized = nullptr);

    // The log line of an "ad_revenue" event. With the TikTok debug switch on, a "revenue" (double)
    // of 0 or less becomes 0.001 and a "value" (64-bit integer) of 0 or less becomes 1000, in the
    // caller's parameters themselves; parameters that cannot be changed are read through a copy.
    static void LogAdRevenue(SdkEventParams& paramValues);
    static void LogAdRevenue(const SdkEventParams& paramValues);
    static void LogAdClick() { LogDebug("LogAdClick"); }
    static void LogAdImpression() { LogDebug("LogAdImpression"); }
    static void LogCompleteTut() { LogDebug("LogCompleteTut"); }
    static void LogSpendCreditInApp() { LogDebug("LogSpendCreditInApp"); }
    static void LogLevelUp() { LogDebug("LogLevelUp"); }
    static void LogUnlockAchievement() { LogDebug("LogUnlockAchievement"); }

    static void Log(std::string_view message, SdkLogLevel level, bool isAlwaysLog);
    static void LogDebug(std::string_view message, bool isAlwaysLog = false)
    {
        Log(message, SdkLogLevel::Debug, isAlwaysLog);
    }
    static void LogWarning(std::string_view message, bool isAlwaysLog = false)
    {
        Log(message, SdkLogLevel::Warning, isAlwaysLog);
    }
    static void LogError(std::string_view message, bool isAlwaysLog = false)
    {
        Log(message, SdkLogLevel::Error, isAlwaysLog);
    }

private:
    InitializationStatus status_;
    std::optional<bool> initSuccess_;
};
