// The remote-configuration stand-in's sim/remote_config.json (platform/remote_config). Whatever the
// file holds, the service starts and answers its three operations with the file's outcomes and
// delays, and every value it lists reads back as listed.
#include "platform/remote_config/remote_config.h"
#include "tests/fuzz/sim_service.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using platform::remote_config::RemoteConfig;
    lanesplit::fuzz::RunSimService<RemoteConfig>(
        "remote_config.json", data, size, [](RemoteConfig& service, platform::CallbackThread& callbacks) {
            service.SetDefaultsAsync({{"fuzz_text", std::string("text")}, {"fuzz_number", int64_t{3}}},
                [](platform::TaskStatus) {});
            service.FetchAsync(0, [](platform::TaskStatus) {});
            service.ActivateAsync([](platform::TaskStatus, bool) {});
            callbacks.Drain();
            for (const auto& [key, value] : service.allValues()) {
                if (service.GetValue(key) != value) {
                    lanesplit::fuzz::Fail(
                        "the value of " + lanesplit::fuzz::Printable(key) + " reads differently");
                }
            }
        });
    return 0;
}
