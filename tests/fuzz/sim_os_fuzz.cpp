// The OS stand-in's sim/os.json (platform/os). Whatever the file holds, the bridge starts and answers
// with the file's banner height and screen density, or without them.
#include "platform/os/os_bridge.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lanesplit::fuzz::SharedRuntime();
    lanesplit::fuzz::WriteSimFile("os.json", lanesplit::fuzz::AsText(data, size));

    platform::os::OsBridge bridge;
    (void)bridge.GetAdaptiveBannerHeight(320, true);
    (void)bridge.ScreenDpi();
    return 0;
}
