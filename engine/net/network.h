#pragma once
// The network layer of a Runtime: one libcurl multi handle polled once a frame (completions run on
// the main thread, in the frame's completion step), the machine's reachability and the URL opener.
// Creating it installs its reachability and URL opener into the application state, so
// `Application::internetReachability()` and `Application::OpenURL()` go through it.

#include "engine/core/application.h"
#include "engine/core/runtime.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine::net {

class HttpRequest;
class Ping;

class Network : public Subsystem {
public:
    Network();
    ~Network() override;
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    void Shutdown() override;

    // Simulated reachability (tests) when set; else "not reachable" offline; else what the
    // machine's network interfaces say.
    NetworkReachability reachability() const;
    void SetSimulatedReachability(std::optional<NetworkReachability> reachability);

    // In headless runs URLs are recorded in the application state instead of being opened. A run
    // is also headless without a display, and offline (a browser would reach beyond the machine).
    bool headless() const;
    void SetHeadless(bool headless) { headless_ = headless; }
    // Opens an http or https address with `xdg-open`, or records it (see headless). Anything
    // else is refused with a log line; the result says whether the address was taken.
    bool OpenURL(std::string_view url);

    // Requests and pings in flight.
    size_t activeTransfers() const;

private:
    friend class HttpRequest;
    friend class Ping;

    // A transfer handed to curl: `handle` is its CURL*; `owner` keeps it alive until `done` has
    // run with curl's result code.
    void Start(void* handle, std::shared_ptr<void> owner, std::function<void(int)> done);
    // Takes a transfer back from curl without calling its `done`.
    void Cancel(void* handle);
    void Poll();
    void ReapChildren();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::optional<NetworkReachability> simulated_;
    bool headless_ = false;
    int hook_ = 0;
};

} // namespace engine::net
