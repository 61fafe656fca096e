#pragma once
// The social network's analytics back end: inactive on this platform. Its start-up fails at once
// and it sends nothing; its log lines ("FacebookManager: " + message) follow the Facebook debug
// switch unless they are always logged.

#include "engine/core/action.h"
#include "sdk/Patterns/InitializationStatus.h"
#include "sdk/Patterns/SdkSingleton.h"
#include "sdk/Utilities/SdkLogger.h"

#include <optional>
#include <string_view>

class FacebookManager : public SdkSingleton<FacebookManager> {
public:
    std::optional<bool> IsInitialized() const { return status_.value(); }
    engine::Event<>& OnInitialized() { return status_.event(); }
    void Initialize(engine::Action<> onInitialized = nullptr);

    static void Log(std::string_view message, SdkLogLevel level, bool isAlwaysLog);
    static void LogDebug(std::string_view message, bool isAlwaysLog = false)
    {
        Log(message, SdkLogLevel::Debug, isAlwaysLog);
    }
    static void LogWarning(std::string_view message, bool isAlwaysLog = false)
    {
        Log(message, SdkLogLevel::Warning, isAlwaysLog);
    }

    // Nothing to do on this platform.
    void SetIDFA(bool /*isEnable*/) { }
    void InitializedCallback() { }

private:
    InitializationStatus status_;
};
