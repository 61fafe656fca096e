#pragma once
// A headless Runtime with the network layer, and a way to run frames until an operation is done.

#include "engine/core/application.h"
#include "engine/core/async_operation.h"
#include "engine/net/http_request.h"
#include "engine/net/network.h"
#include "tests/support/headless.h"

#include <chrono>
#include <ostream>
#include <thread>

namespace engine {

inline void PrintTo(NetworkReachability reachability, std::ostream* out)
{
    *out << "NetworkReachability(" << static_cast<int>(reachability) << ")";
}

namespace net {

inline void PrintTo(HttpResult result, std::ostream* out)
{
    *out << ToString(result);
}

class NetTest : public lanesplit::testing::HeadlessTest {
protected:
    // Runs frames (with a short sleep between them, as a real frame would take) until `operation`
    // is done or `seconds` of wall-clock time have passed; true when it is done.
    bool RunUntilDone(const AsyncOperation& operation, double seconds = 10.0)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!operation.isDone() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return operation.isDone();
    }

    Network& network() { return *GetOrAddSubsystem<Network>(); }
};

} // namespace net
} // namespace engine
