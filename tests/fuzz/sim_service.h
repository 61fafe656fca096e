#pragma once
// The set-up the targets of the stand-ins' sim files share: the input becomes sim/<file>, a
// service of type S reads it with a callback thread of its own, and `use(service, callbacks)` calls
// it. The thread stops before the service goes, so answers timed for later never outlive it.

#include "platform/common/callback_thread.h"
#include "tests/fuzz/fuzz_support.h"

#include <string_view>

namespace lanesplit::fuzz {

template <typename S, typename Use>
void RunSimService(std::string_view file, const uint8_t* data, size_t size, Use&& use)
{
    SharedRuntime();
    WriteSimFile(file, AsText(data, size));
    platform::CallbackThread callbacks;
    S service(callbacks);
    use(service, callbacks);
    callbacks.Stop();
}

} // namespace lanesplit::fuzz
