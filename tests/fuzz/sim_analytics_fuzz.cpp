// The analytics stand-in's sim/analytics.json (platform/analytics). Whatever the file holds, the
// service starts and answers the dependency check with the file's result and delay.
#include "platform/analytics/analytics.h"
#include "platform/common/callback_thread.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using platform::analytics::AnalyticsService;
    lanesplit::fuzz::SharedRuntime();
    lanesplit::fuzz::WriteSimFile("analytics.json", lanesplit::fuzz::AsText(data, size));

    platform::CallbackThread callbacks;
    {
        AnalyticsService service(callbacks);
        service.CheckAndFixDependencies([](platform::analytics::DependencyStatus) {});
        callbacks.Drain();
        // Work timed for later would outlive the service.
        callbacks.Stop();
    }
    return 0;
}
