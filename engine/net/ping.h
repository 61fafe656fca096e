#pragma once
// A ping: a TCP connection to a host and port, closed as soon as it stands. It completes on the
// main thread in a later frame, answered or not, and obeys the offline switch like every
// connection.

#include "engine/core/async_operation.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine::net {

class Ping : public AsyncOperation, public std::enable_shared_from_this<Ping> {
public:
    // Starts a ping of `host` (an address or a name) on `port`, giving up after `timeoutSeconds` of
    // wall-clock time. A port or time-out of 0 means the settings "net.pingPort" and
    // "net.pingTimeoutSeconds".
    static std::shared_ptr<Ping> Start(std::string host, int32_t port = 0, double timeoutSeconds = 0.0);

    ~Ping() override;
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& host() const { return host_; }
    int32_t port() const { return port_; }
    // True once the connection stood.
    bool answered() const { return time_ >= 0; }
    // Milliseconds the connection took (name lookup included); -1 until answered.
    int32_t time() const { return time_; }
    // Why it did not answer; empty otherwise.
    const std::string& error() const { return error_; }

private:
    Ping(std::string host, int32_t port);

    struct Transfer;
    void Begin(double timeoutSeconds);
    void Finish(int code);

    std::string host_;
    int32_t port_ = 0;
    int32_t time_ = -1;
    std::string error_;
    std::unique_ptr<Transfer> transfer_;
};

} // namespace engine::net
