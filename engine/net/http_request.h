#pragma once
// HTTP(S) requests over the network layer. A request is made, given headers, sent, and completes
// on the main thread in a later frame; it is an AsyncOperation, so a routine can wait for it:
//
//     auto request = net::HttpRequest::Get(url);
//     co_await request->Send();
//     if (request->result() == net::HttpResult::Success) { Use(request->text()); }
//
// Every request has a wall-clock time-out (the setting "net.timeoutSeconds" unless the request
// sets its own) and a limit on the size of the response body ("net.maxBodyBytes"). Redirects are
// followed here, one exchange at a time, so each new address passes the offline check first.

#include "engine/core/async_operation.h"
#include "engine/core/enum_names.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::net {

enum class HttpMethod : int32_t {
    Get = 0,
    Post = 1,
    Put = 2,
    Delete = 3,
    Head = 4,
};

std::string_view ToString(HttpMethod method); // "GET", "POST"...

enum class HttpResult : int32_t {
    InProgress = 0,
    Success = 1,
    // No answer: refused, unreachable, TLS failure, time-out, aborted, refused offline.
    ConnectionError = 2,
    // The server answered with a status of 400 or above.
    ProtocolError = 3,
    // The answer arrived but could not be taken: a body over the size limit.
    DataProcessingError = 4,
};
LANESPLIT_ENUM_NAMES(HttpResult, InProgress, Success, ConnectionError, ProtocolError, DataProcessingError)

std::string_view ToString(HttpResult result);

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Escapes text as web forms do: letters, digits and "-_.*" stay, a space becomes "+", every other
// UTF-8 byte becomes "%XX" (upper-case hexadecimal).
std::string EscapeURL(std::string_view text);
// "name=value&name=value", both escaped.
std::string EncodeForm(const FormFields& fields);

class HttpRequest : public AsyncOperation, public std::enable_shared_from_this<HttpRequest> {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    static std::shared_ptr<HttpRequest> Create(HttpMethod method, std::string url);
    static std::shared_ptr<HttpRequest> Get(std::string url);
    static std::shared_ptr<HttpRequest> Head(std::string url);
    static std::shared_ptr<HttpRequest> Delete(std::string url);
    // The fields encoded as a form, "Content-Type: application/x-www-form-urlencoded".
    static std::shared_ptr<HttpRequest> Post(std::string url, const FormFields& fields);
    // `body` as given; "Content-Type" set to `contentType` unless that is empty.
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body, std::string_view contentType);
    static std::shared_ptr<HttpRequest> Put(std::string url, std::string body, std::string_view contentType);

    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    HttpMethod method() const { return method_; }
    const std::string& uploadBody() const { return body_; }
    void SetUploadBody(std::string body) { body_ = std::move(body); }

    // Sets a header, replacing one of the same name (names compare without regard to case).
    // Names and values with line breaks are refused with a log line.
    void SetRequestHeader(std::string_view name, std::string_view value);
    std::optional<std::string> GetRequestHeader(std::string_view name) const;
    const Headers& requestHeaders() const { return headers_; }

    // Seconds of wall-clock time the whole exchange may take; 0 means the setting.
    double timeout() const { return timeout_; }
    void SetTimeout(double seconds) { timeout_ = seconds; }
    // Bytes the response body may have; 0 means the setting.
    int64_t maxBodyBytes() const { return maxBodyBytes_; }
    void SetMaxBodyBytes(int64_t bytes) { maxBodyBytes_ = bytes; }

    // Starts the exchange; it completes in a later frame (also when it fails at once). A request
    // is sent once; it returns itself, so a routine can `co_await request->Send()`.
    std::shared_ptr<HttpRequest> Send();
    // Stops an exchange in flight: it completes now with a connection error "Request aborted".
    void Abort();

    HttpResult result() const { return result_; }
    // The HTTP status of the answer; 0 when none arrived.
    int64_t responseCode() const { return responseCode_; }
    // The response body as received (bytes), also for error statuses.
    const std::string& text() const { return response_; }
    // Why the request did not succeed; empty on success.
    const std::string& error() const { return error_; }

private:
    HttpRequest(HttpMethod method, std::string url);

    struct Transfer;
    // Starts one exchange; the error text when it cannot start.
    std::string Begin(const std::string& url, HttpMethod method, bool withBody);
    void Finish(int code);
    void Fail(HttpResult result, std::string error);

    HttpMethod method_;
    std::string url_;
    std::string body_;
    Headers headers_;
    double timeout_ = 0.0;
    int64_t maxBodyBytes_ = 0;
    bool sent_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    int64_t limit_ = 0;
    int32_t redirects_ = 0;
    HttpMethod transferMethod_ = HttpMethod::Get;
    bool transferHasBody_ = false;

    HttpResult result_ = HttpResult::InProgress;
    int64_t responseCode_ = 0;
    std::string response_;
    std::string error_;
    std::unique_ptr<Transfer> transfer_;
};

} // namespace engine::net
