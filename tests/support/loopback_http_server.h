#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: it binds port 0, answers one connection at a
// time through a handler, closes every connection after its answer, and stops after a bounded
// number of requests or a bounded time, whichever comes first.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace lanesplit::testing {

// A request as the server received it.
struct ReceivedRequest {
    std::string method;
    std::string target; // path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of a header (names compare without regard to case); all values when repeated.
    std::optional<std::string> Header(std::string_view name) const;
    size_t HeaderCount(std::string_view name) const;
};

struct Reply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // False: no Content-Length; the body ends when the connection closes.
    bool contentLength = true;
    // Never answer: hold the connection until the server stops.
    bool hang = false;
    // Close the connection at once, without a byte of answer.
    bool close = false;

    static Reply Status(int status, std::string body = {});
    static Reply Hang();
    static Reply Close();
    Reply& Header(std::string name, std::string value);
    Reply& WithoutLength();
};

class LoopbackHttpServer {
public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;

    explicit LoopbackHttpServer(
        Handler handler, int maxRequests = 16, std::chrono::milliseconds lifetime = std::chrono::seconds(20));
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path = "/") const;
    std::vector<ReceivedRequest> requests() const;
    size_t requestCount() const;

    // A loopback port on which nothing listens (bound, then closed again).
    static int UnusedPort();

private:
    void Run();
    void Serve(int connection);
    bool WaitReadable(int fd) const; // false once the server must stop

    Handler handler_;
    int maxRequests_;
    std::chrono::steady_clock::time_point deadline_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
    std::thread thread_;
};

} // namespace lanesplit::testing
