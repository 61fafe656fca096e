// The analytics stand-in's sim/analytics.json (platform/analytics). Whatever the file holds, the
// service starts and answers the dependency check with the file's result and delay.
#include "platform/analytics/analytics.h"
#include "tests/fuzz/sim_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using platform::analytics::AnalyticsService;
    lanesplit::fuzz::RunSimService<AnalyticsService>(
        "analytics.json", data, size, [](AnalyticsService& service, platform::CallbackThread& callbacks) {
            service.CheckAndFixDependencies([](platform::analytics::DependencyStatus) {});
            callbacks.Drain();
        });
    return 0;
}
