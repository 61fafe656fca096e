#pragma once
// What the tests of the download cache and of its callers share: pictures to serve, the network
// the SDK sees, and frames run until an answer has come.

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/graphics/texture.h"
#include "engine/net/network.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace lanesplit::testing {

// A width x height picture of one colour, encoded as a JPEG.
inline std::string JpegBytes(int32_t width, int32_t height)
{
    engine::Texture2D texture(width, height);
    texture.Fill(engine::Color32(20, 200, 90, 255));
    const std::vector<uint8_t> bytes = texture.EncodeToJPG();
    return {bytes.begin(), bytes.end()};
}

// Whether the SDK sees a network (the test process itself stays offline: loopback only).
inline void SetReachable(bool reachable)
{
    engine::GetOrAddSubsystem<engine::net::Network>()->SetSimulatedReachability(reachable
            ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
            : engine::NetworkReachability::NotReachable);
}

// Runs `frame` (with a short sleep for the loopback server) until `done` holds or 10 s of
// wall-clock time have passed; whether it holds.
inline bool RunUntil(const std::function<void()>& frame, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

} // namespace lanesplit::testing
