/*
 * Start-up marks the service ready at once and LogAdRevenue refuses until then; every line passes
 * through Log, which drops it while the debug-log switch is off unless it is forced.
 */
#include "sdk/Managers/Analytics/TiktokManager.h"

#include "sdk/Managers/DataSdkManager.h"

#include <string>
#include <utility>

void TiktokManager::Initialize(engine::Action<> onInitialized)
{
    status_.event().Add(std::move(onInitialized));
    if (status_.value() == true) {
        LogError("Tiktok was previously initialized", true);
        status_.Complete();
        return;
    }
    // Set before Finish, so that a callback run from there already finds IsInitSuccess true.
    initSuccess_ = true;
    status_.Finish(true);
}

void TiktokManager::LogAdRevenue(SdkEventParams& paramValues)
{
    const TiktokManager* instance = Instance();
    if (instance == nullptr || instance->IsInitialized() != true || instance->IsInitSuccess() != true) {
        LogWarning("LogAdRevenue: SDK not initlized");
        return;
    }
    if (DataSdkManager::Tiktok::IsDebugEnabled()) {
        for (auto& [name, value] : paramValues) {
            // TryGet gives null for another type, so a "revenue" stored as an integer stays as it
            // is, even at 0.
            if (const auto* revenue = value.TryGet<double>();
                name == "revenue" && revenue != nullptr && *revenue <= 0.0) {
                value = 0.001;
            } else if (const auto* count = value.TryGet<int64_t>();
                       name == "value" && count != nullptr && *count <= 0) {
                value = int64_t{1000};
            }
        }
    }
    LogDebug("LogAdRevenue: " + SdkEventUtils::EventLogText("ad_revenue", paramValues));
}

void TiktokManager::LogAdRevenue(const SdkEventParams& paramValues)
{
    // The copy is not const, so the call below picks the other overload; passing paramValues
    // itself would call this one again without end.
    SdkEventParams params = paramValues;
    LogAdRevenue(params);
}

void TiktokManager::Log(std::string_view message, SdkLogLevel level, bool isAlwaysLog)
{
    if (!isAlwaysLog && !DataSdkManager::Tiktok::IsDebugLogEnabled()) {
        return;
    }
    SdkLogger::LogAt(level, "TiktokManager: " + std::string(message));
}
