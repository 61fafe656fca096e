/*
 * Reports a failed start-up at once and filters log lines by the debug switch.
 */
#include "sdk/Managers/Analytics/FacebookManager.h"

#include "sdk/Managers/DataSdkManager.h"

#include <string>
#include <utility>

void FacebookManager::Initialize(engine::Action<> onInitialized)
{
    if (!status_.Begin(std::move(onInitialized))) {
        return;
    }
    status_.Finish(false);
}

void FacebookManager::Log(std::string_view message, SdkLogLevel level, bool isAlwaysLog)
{
    // The settings are read only when the line is not forced, so a forced line does not depend on
    // them.
    if (!isAlwaysLog && !DataSdkManager::Facebook::IsDebugLogEnabled()) {
        return;
    }
    SdkLogger::LogAt(level, "FacebookManager: " + std::string(message));
}
