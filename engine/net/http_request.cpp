#include "engine/net/http_request.h"

#include "engine/core/application.h"
#include "engine/core/ascii.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "engine/net/transfer.h"

#include <curl/curl.h>

namespace engine::net {

namespace {

// Fallbacks of the settings when they are missing.
constexpr float kDefaultTimeoutSeconds = 30.0f;
constexpr int32_t kDefaultMaxBodyBytes = 32 * 1024 * 1024;
// Redirects followed before a request fails.
constexpr int32_t kMaxRedirects = 32;

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos || text.find('\0') != std::string_view::npos;
}

std::string TrimLineEnd(std::string_view line)
{
    return std::string(TrimEnd(line, "\r\n "));
}

} // namespace

std::string_view ToString(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Delete:
        return "DELETE";
    case HttpMethod::Head:
        return "HEAD";
    }
    return "GET";
}

std::string_view ToString(HttpResult result)
{
    return EnumNameOr(result, "InProgress");
}

std::string EscapeURL(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
            || byte == '-' || byte == '_' || byte == '.' || byte == '*') {
            out.push_back(c);
        } else if (byte == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::string EncodeForm(const FormFields& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) {
            out.push_back('&');
        }
        out += EscapeURL(name);
        out.push_back('=');
        out += EscapeURL(value);
    }
    return out;
}

// What exists only while curl works on the request.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    detail::SocketGuard guard;
    std::string body; // the upload, stable while curl reads it
    std::string* response = nullptr;
    int64_t limit = 0;
    bool overLimit = false;
    std::string statusLine; // of the last response (redirects and interim answers replace it)

    Transfer()
        : easy(curl_easy_init())
    {
    }
    ~Transfer()
    {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    static size_t OnBody(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        if (static_cast<int64_t>(self->response->size() + bytes) > self->limit) {
            self->overLimit = true;
            return 0; // curl stops with a write error
        }
        self->response->append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* self = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        const std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            self->statusLine = TrimLineEnd(line);
        }
        return bytes;
    }
};

HttpRequest::HttpRequest(HttpMethod method, std::string url)
    : method_(method)
    , url_(std::move(url))
{
}

HttpRequest::~HttpRequest() = default;

std::shared_ptr<HttpRequest> HttpRequest::Create(HttpMethod method, std::string url)
{
    return std::shared_ptr<HttpRequest>(new HttpRequest(method, std::move(url)));
}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url)
{
    return Create(HttpMethod::Get, std::move(url));
}

std::shared_ptr<HttpRequest> HttpRequest::Head(std::string url)
{
    return Create(HttpMethod::Head, std::move(url));
}

std::shared_ptr<HttpRequest> HttpRequest::Delete(std::string url)
{
    return Create(HttpMethod::Delete, std::move(url));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, const FormFields& fields)
{
    auto request = Post(std::move(url), EncodeForm(fields), "application/x-www-form-urlencoded");
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::Post(
    std::string url, std::string body, std::string_view contentType)
{
    auto request = Create(HttpMethod::Post, std::move(url));
    request->body_ = std::move(body);
    if (!contentType.empty()) {
        request->SetRequestHeader("Content-Type", contentType);
    }
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::Put(std::string url, std::string body, std::string_view contentType)
{
    auto request = Create(HttpMethod::Put, std::move(url));
    request->body_ = std::move(body);
    if (!contentType.empty()) {
        request->SetRequestHeader("Content-Type", contentType);
    }
    return request;
}

void HttpRequest::SetRequestHeader(std::string_view name, std::string_view value)
{
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value)
        || name.find(':') != std::string_view::npos) {
        Debug::LogWarning("HttpRequest: refused the header '" + std::string(name) + "'");
        return;
    }
    for (auto& [existingName, existingValue] : headers_) {
        if (EqualsIgnoringAsciiCase(existingName, name)) {
            existingName = name;
            existingValue = value;
            return;
        }
    }
    headers_.emplace_back(name, value);
}

std::optional<std::string> HttpRequest::GetRequestHeader(std::string_view name) const
{
    for (const auto& [existingName, value] : headers_) {
        if (EqualsIgnoringAsciiCase(existingName, name)) {
            return value;
        }
    }
    return std::nullopt;
}

std::shared_ptr<HttpRequest> HttpRequest::Send()
{
    std::shared_ptr<HttpRequest> self = shared_from_this();
    if (sent_ || isDone()) {
        Debug::LogWarning("HttpRequest: " + url_ + " was already sent");
        return self;
    }
    sent_ = true;
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) {
        Fail(HttpResult::ConnectionError, "No Runtime: requests are sent by a Runtime's network layer");
        Complete();
        return self;
    }

    double seconds = timeout_;
    if (seconds <= 0.0) {
        seconds = Settings::GetFloat("net.timeoutSeconds", kDefaultTimeoutSeconds);
        if (seconds <= 0.0) {
            seconds = kDefaultTimeoutSeconds;
        }
    }
    limit_ = maxBodyBytes_;
    if (limit_ <= 0) {
        limit_ = Settings::GetInt("net.maxBodyBytes", kDefaultMaxBodyBytes);
        if (limit_ <= 0) {
            limit_ = kDefaultMaxBodyBytes;
        }
    }
    deadline_ = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(seconds));
    redirects_ = 0;

    const bool withBody = method_ == HttpMethod::Post || method_ == HttpMethod::Put
        || (method_ == HttpMethod::Delete && !body_.empty());
    if (std::string refusal = Begin(url_, method_, withBody); !refusal.empty()) {
        // Failures are reported like answers: on the main thread, in a later frame.
        runtime->Post([self, refusal = std::move(refusal)] {
            if (!self->isDone()) {
                self->Fail(HttpResult::ConnectionError, refusal);
                self->Complete();
            }
        });
    }
    return self;
}

std::string HttpRequest::Begin(const std::string& url, HttpMethod method, bool withBody)
{
    const auto left
        = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
        return "Request timeout";
    }
    auto transfer = std::make_unique<Transfer>();
    CURL* easy = transfer->easy;
    if (easy == nullptr) {
        return "Cannot create a transfer";
    }
    transfer->guard.offline = Application::offline();
    if (std::string refusal = detail::Prepare(easy, url, transfer->guard); !refusal.empty()) {
        return refusal;
    }

    response_.clear();
    transfer->response = &response_;
    transfer->limit = limit_;
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit_));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    const std::string agent = Application::productName() + "/" + Application::version();
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());

    switch (method) {
    case HttpMethod::Get:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Head:
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        break;
    case HttpMethod::Post:
        break;
    case HttpMethod::Put:
    case HttpMethod::Delete:
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, ToString(method).data());
        break;
    }
    if (withBody) {
        transfer->body = body_;
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
    }

    // "Expect:" keeps curl from waiting for a "100 Continue" before larger bodies.
    if (!GetRequestHeader("Expect")) {
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    }
    for (const auto& [name, value] : headers_) {
        if (!withBody && EqualsIgnoringAsciiCase(name, "Content-Type")) {
            continue; // a redirect that turned into a GET carries no body
        }
        // "Name;" is how curl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer->headers = curl_slist_append(transfer->headers, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    transfer_ = std::move(transfer);
    transferMethod_ = method;
    transferHasBody_ = withBody;
    GetOrAddSubsystem<Network>()->Start(easy, shared_from_this(), [this](int code) { Finish(code); });
    return {};
}

void HttpRequest::Abort()
{
    if (isDone()) {
        return;
    }
    std::shared_ptr<HttpRequest> self = shared_from_this();
    sent_ = true;
    if (transfer_) {
        if (Network* network = FindSubsystem<Network>()) {
            network->Cancel(transfer_->easy);
        }
        transfer_.reset();
    }
    Fail(HttpResult::ConnectionError, "Request aborted");
    Complete();
}

void HttpRequest::Fail(HttpResult result, std::string error)
{
    result_ = result;
    error_ = std::move(error);
    response_.clear();
}

void HttpRequest::Finish(int code)
{
    if (!transfer_) {
        return;
    }
    if (code < 0) {
        // The network layer shut down; nothing will wait for this request any more.
        transfer_.reset();
        return;
    }
    long status = 0;
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    if (code == CURLE_OK
        && (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)) {
        char* location = nullptr;
        curl_easy_getinfo(transfer_->easy, CURLINFO_REDIRECT_URL, &location);
        if (location != nullptr) {
            const std::string next = location;
            transfer_.reset();
            if (++redirects_ > kMaxRedirects) {
                Fail(HttpResult::ConnectionError, "Redirect limit exceeded");
                Complete();
                return;
            }
            // As browsers do: 303 turns into a GET, and so do 301 and 302 after a POST.
            HttpMethod method = transferMethod_;
            bool withBody = transferHasBody_;
            if ((status == 303 && method != HttpMethod::Head)
                || ((status == 301 || status == 302) && method == HttpMethod::Post)) {
                method = HttpMethod::Get;
                withBody = false;
            }
            if (std::string refusal = Begin(next, method, withBody); !refusal.empty()) {
                Fail(HttpResult::ConnectionError, std::move(refusal));
                Complete();
            }
            return;
        }
    }
    if (code == CURLE_OK) {
        if (status >= 400) {
            result_ = HttpResult::ProtocolError;
            error_ = transfer_->statusLine.empty() ? "HTTP error " + std::to_string(status)
                                                   : transfer_->statusLine;
        } else {
            result_ = HttpResult::Success;
            error_.clear();
        }
    } else if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && transfer_->overLimit)) {
        Fail(HttpResult::DataProcessingError,
            "The response body is larger than the limit of " + std::to_string(transfer_->limit) + " bytes");
    } else {
        Fail(
            HttpResult::ConnectionError, detail::FailureText(code, transfer_->errorBuffer, transfer_->guard));
    }
    transfer_.reset();
    Complete();
}

} // namespace engine::net
