/*
 * Measures how long a TCP connection to a host takes, with a curl transfer that connects but sends
 * no request. Start builds the object and calls Begin, which fills in defaults, checks host and
 * port, prepares the handle and passes it to the Network subsystem. Curl's result comes back
 * through Finish, which records a time or an error and completes the operation. The Transfer has
 * to live from Network::Start until Finish, since curl holds pointers into it.
 */
#include "engine/net/ping.h"

#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/net/transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

namespace engine::net {

namespace {

// Fallbacks of the settings when they are missing.
constexpr int32_t kDefaultPort = 443;
constexpr float kDefaultTimeoutSeconds = 2.0f;

} // namespace

struct Ping::Transfer {
    CURL* easy = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    detail::SocketGuard guard;

    Transfer()
        : easy(curl_easy_init())
    {
    }
    // The body cleans up the handle before the members are destroyed, so the error buffer and
    // guard that curl points to outlive it.
    ~Transfer()
    {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

Ping::Ping(std::string host, int32_t port)
    : host_(std::move(host))
    , port_(port)
{
}

Ping::~Ping() = default;

std::shared_ptr<Ping> Ping::Start(std::string host, int32_t port, double timeoutSeconds)
{
    if (port <= 0) {
        port = Settings::GetInt("net.pingPort", kDefaultPort);
    }
    // Begin calls shared_from_this, which needs an owning shared_ptr, so it cannot run from the
    // constructor.
    std::shared_ptr<Ping> ping(new Ping(std::move(host), port));
    ping->Begin(timeoutSeconds);
    return ping;
}

void Ping::Begin(double seconds)
{
    std::shared_ptr<Ping> self = shared_from_this();
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) {
        error_ = "No Runtime: pings are sent by a Runtime's network layer";
        Complete();
        return;
    }
    if (seconds <= 0.0) {
        seconds = Settings::GetFloat("net.pingTimeoutSeconds", kDefaultTimeoutSeconds);
        if (seconds <= 0.0) {
            seconds = kDefaultTimeoutSeconds;
        }
    }
    Network& network = *runtime->GetOrAddSubsystem<Network>();
    auto transfer = std::make_unique<Transfer>();
    std::string refusal = transfer->easy == nullptr ? "Cannot create a transfer" : std::string();
    if (refusal.empty() && (port_ <= 0 || port_ > 65535)) {
        refusal = "No such port: " + std::to_string(port_);
    }
    if (refusal.empty() && !detail::IsHostNameOrAddress(host_)) {
        refusal = "Ping: '" + host_ + "' is not a host name or address";
    }
    if (refusal.empty()) {
        // An IPv6 address goes in brackets; curl only connects, nothing is sent over http.
        const bool v6 = host_.find(':') != std::string::npos && !host_.starts_with("[");
        const std::string url
            = "http://" + (v6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_) + "/";
        transfer->guard.offline = Application::offline();
        refusal = detail::Prepare(transfer->easy, url, transfer->guard, {.direct = true});
    }
    if (!refusal.empty()) {
        // A refusal is posted rather than completed here; the captured self keeps the ping alive
        // until the task runs.
        runtime->Post([self, refusal = std::move(refusal)] {
            self->error_ = refusal;
            self->Complete();
        });
        return;
    }
    // Rounded up and kept at 1 or more, because curl reads 0 as "use the default": 0.0001 s gives
    // 1, 2 s gives 2000.
    const long milliseconds = static_cast<long>(std::max(1.0, std::ceil(seconds * 1000.0)));
    curl_easy_setopt(transfer->easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(transfer->easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(transfer->easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds);
    curl_easy_setopt(transfer->easy, CURLOPT_TIMEOUT_MS, milliseconds);
    CURL* easy = transfer->easy;
    transfer_ = std::move(transfer);
    network.Start(easy, self, [this](int code) { Finish(code); });
}

void Ping::Finish(int code)
{
    if (!transfer_) {
        return;
    }
    // Curl's own codes start at 0; a negative one drops the transfer without completing the ping.
    if (code < 0) {
        transfer_.reset();
        return;
    }
    if (code == CURLE_OK) {
        curl_off_t microseconds = 0;
        curl_easy_getinfo(transfer_->easy, CURLINFO_CONNECT_TIME_T, &microseconds);
        // Rounds to the nearest millisecond: 1499 gives 1, 1500 gives 2. A 400 microsecond
        // connection gives 0, which still counts as answered.
        time_ = static_cast<int32_t>(std::max<curl_off_t>(0, (microseconds + 500) / 1000));
    } else {
        error_ = detail::FailureText(code, transfer_->errorBuffer, transfer_->guard);
    }
    // Closes the connection at once.
    transfer_.reset();
    Complete();
}

} // namespace engine::net
