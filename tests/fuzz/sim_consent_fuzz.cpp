// The consent stand-in's sim/consent.json (platform/consent). Whatever the file holds, the service
// starts and answers a consent-information update with the file's outcome and delay.
#include "platform/consent/consent.h"
#include "tests/fuzz/sim_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using platform::consent::ConsentService;
    lanesplit::fuzz::RunSimService<ConsentService>(
        "consent.json", data, size, [](ConsentService& service, platform::CallbackThread& callbacks) {
            service.Update({}, [](std::optional<platform::consent::FormError>) {});
            callbacks.Drain();
            (void)service.CanRequestAds();
        });
    return 0;
}
