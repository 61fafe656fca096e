// The consent stand-in's sim/consent.json (platform/consent). Whatever the file holds, the service
// starts and answers a consent-information update with the file's outcome and delay.
#include "platform/common/callback_thread.h"
#include "platform/consent/consent.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using platform::consent::ConsentService;
    lanesplit::fuzz::SharedRuntime();
    lanesplit::fuzz::WriteSimFile("consent.json", lanesplit::fuzz::AsText(data, size));

    platform::CallbackThread callbacks;
    {
        ConsentService service(callbacks);
        service.Update({}, [](std::optional<platform::consent::FormError>) {});
        callbacks.Drain();
        (void)service.CanRequestAds();
        // Work timed for later would outlive the service.
        callbacks.Stop();
    }
    return 0;
}
