#pragma once
// The failures a real network gives a client, served from loopback. A FaultServer answers every
// address that holds "fault-<name>" (in its path or its query) with that fault and every other
// address through the test's own handler; a refused connection is a port where nothing listens.
//
// Clients under test get the settings of FaultNetSettings(): a short time-out, so that a server
// that never answers ends within the test, and a body limit the oversized answer is above.

#include "tests/support/loopback_http_server.h"

#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lanesplit::testing {

enum class NetworkFault {
    Refused, // nothing listens on the port
    NoAnswer, // the connection stands but no answer comes before the time-out
    ClosedWithoutAnswer, // the server reads the request and closes the connection
    NotFound, // 404 with a body
    NotFoundEmpty, // 404 without a body
    ServerError, // 500 with a body
    ServerErrorEmpty, // 500 without a body
    Unavailable, // 503 with a body
    UnavailableEmpty, // 503 without a body
    CutShort, // half the good answer's bytes under the good answer's length, then the connection closes
    OverLimit, // a 200 whose body is larger than the limit
    RedirectToDeadPort, // a 302 to a port where nothing listens
};

struct NetworkFaultCase {
    NetworkFault fault;
    const char* name; // as it stands in an address: "fault-<name>"
};

inline const std::vector<NetworkFaultCase>& NetworkFaults()
{
    static const std::vector<NetworkFaultCase> cases{
        {NetworkFault::Refused, "refused"},
        {NetworkFault::NoAnswer, "hang"},
        {NetworkFault::ClosedWithoutAnswer, "closed"},
        {NetworkFault::NotFound, "404"},
        {NetworkFault::NotFoundEmpty, "404-empty"},
        {NetworkFault::ServerError, "500"},
        {NetworkFault::ServerErrorEmpty, "500-empty"},
        {NetworkFault::Unavailable, "503"},
        {NetworkFault::UnavailableEmpty, "503-empty"},
        {NetworkFault::CutShort, "cut"},
        {NetworkFault::OverLimit, "big"},
        {NetworkFault::RedirectToDeadPort, "redirect-dead"},
    };
    return cases;
}

// The time-out and the body limit the faults are made for.
inline constexpr double kFaultTimeoutSeconds = 2.0;
inline constexpr size_t kFaultBodyLimit = 4096;

// The members of the "net" settings object that fit the faults, to put inside "net": {...}.
inline std::string FaultNetSettings()
{
    return R"("timeoutSeconds": )" + std::to_string(kFaultTimeoutSeconds) + R"(, "maxBodyBytes": )"
        + std::to_string(kFaultBodyLimit);
}

class FaultServer {
public:
    // `good` answers every request whose address names no fault; the cut-short answer is made of
    // what it answers.
    explicit FaultServer(LoopbackHttpServer::Handler good, int maxRequests = 64)
        : good_(std::move(good))
        , deadPort_(LoopbackHttpServer::UnusedPort())
        , server_([this](const ReceivedRequest& request) { return Answer(request); }, maxRequests,
              std::chrono::seconds(60))
    {
    }

    LoopbackHttpServer& server() { return server_; }
    // Answers the next request, whatever its address, with `fault` (not Refused: the server answers).
    void Next(const NetworkFaultCase& fault) { next_ = static_cast<int>(fault.fault); }
    size_t requestCount() const { return server_.requestCount(); }

    // The good address `path`.
    std::string Url(std::string_view path = "/") const { return server_.Url(path); }
    // An address that gives `fault`: "/fault-<name>" followed by `rest` (a path or a query), on
    // this server or, for a refused connection, on a port where nothing listens.
    std::string Url(const NetworkFaultCase& fault, std::string_view rest = "/") const
    {
        const std::string path = "/fault-" + std::string(fault.name) + std::string(rest);
        if (fault.fault == NetworkFault::Refused) {
            return DeadOrigin() + path;
        }
        return server_.Url(path);
    }
    // "http://127.0.0.1:<port>" of a port where nothing listens.
    std::string DeadOrigin() const { return "http://127.0.0.1:" + std::to_string(deadPort_); }

private:
    Reply Answer(const ReceivedRequest& request)
    {
        if (const int next = next_.exchange(-1); next >= 0) {
            return Make(static_cast<NetworkFault>(next), request);
        }
        const std::string_view name = FaultName(request.target);
        for (const NetworkFaultCase& fault : NetworkFaults()) {
            if (name == fault.name) {
                return Make(fault.fault, request);
            }
        }
        return good_(request);
    }

    Reply Make(NetworkFault fault, const ReceivedRequest& request) const
    {
        switch (fault) {
        case NetworkFault::Refused:
        case NetworkFault::NoAnswer:
            return Reply::Hang();
        case NetworkFault::ClosedWithoutAnswer:
            return Reply::Close();
        case NetworkFault::NotFound:
            return Reply::Status(404, "no such page");
        case NetworkFault::NotFoundEmpty:
            return Reply::Status(404);
        case NetworkFault::ServerError:
            return Reply::Status(500, "the server failed");
        case NetworkFault::ServerErrorEmpty:
            return Reply::Status(500);
        case NetworkFault::Unavailable:
            return Reply::Status(503, "try again later");
        case NetworkFault::UnavailableEmpty:
            return Reply::Status(503);
        case NetworkFault::CutShort: {
            Reply whole = good_(request);
            std::string body = whole.body.empty() ? std::string("partial") : whole.body;
            const size_t length = body.size() + (whole.body.empty() ? 100 : 0);
            body.resize(body.size() / 2);
            Reply cut = Reply::Status(200, std::move(body));
            cut.headers = whole.headers;
            return cut.WithoutLength().Header("Content-Length", std::to_string(length));
        }
        case NetworkFault::OverLimit:
            return Reply::Status(200, std::string(kFaultBodyLimit * 2, 'x'));
        case NetworkFault::RedirectToDeadPort:
            return Reply::Status(302).Header("Location", DeadOrigin() + "/moved");
        }
        return Reply::Status(500);
    }

    // The name after "fault-" in `target`: letters, digits and "-".
    static std::string_view FaultName(std::string_view target)
    {
        constexpr std::string_view marker = "fault-";
        const size_t at = target.find(marker);
        if (at == std::string_view::npos) {
            return {};
        }
        const size_t begin = at + marker.size();
        size_t end = begin;
        while (end < target.size()
            && ((target[end] >= 'a' && target[end] <= 'z') || (target[end] >= '0' && target[end] <= '9')
                || target[end] == '-')) {
            ++end;
        }
        return target.substr(begin, end - begin);
    }

    LoopbackHttpServer::Handler good_;
    int deadPort_;
    std::atomic<int> next_{-1};
    LoopbackHttpServer server_;
};

} // namespace lanesplit::testing
