#pragma once
// The web-request module (Main::WebRequest()): GET, POST (form fields or JSON), PUT and DELETE
// requests carrying the default headers, answered on the main thread through the caller's
// callbacks, and text downloads (a CSV table by URL) without headers.
//
//   Main::WebRequest()->AddDefaultHeader("Authorization", token);
//   Main::WebRequest()->Get(url, [](std::string body) { ... }, [](std::string error) { ... });
//
// Requests start on the next frame on the shared routine runner and carry the engine's wall-clock
// time-out ("net.timeoutSeconds") and body limit ("net.maxBodyBytes"). A connection failure, an
// error status or a body over the limit goes to onError with the error text; anything else to
// onSuccess with the body. Both callbacks are optional. The hooks log each request; a long
// response is shortened in the log.

#include "framework/Core/Main/GameFrameworkComponent.h"

#include "engine/core/action.h"
#include "engine/core/routine.h"
#include "engine/net/http_request.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Zarvo {

class WebRequestManager : public GameFrameworkComponent {
public:
    using Callback = engine::Action<std::string>;
    using Request = std::shared_ptr<engine::net::HttpRequest>;

    WebRequestManager() = default;
    WebRequestManager(const WebRequestManager&) = default;
    ~WebRequestManager() override;

    void OnInit() override { }

    void Get(std::string url, Callback onSuccess = {}, Callback onError = {});
    void Post(std::string url, const engine::net::FormFields& formData, Callback onSuccess = {},
        Callback onError = {});
    void PostJson(std::string url, std::string_view jsonData, Callback onSuccess = {}, Callback onError = {});
    void Put(std::string url, std::string_view jsonData, Callback onSuccess = {}, Callback onError = {});
    void Delete(std::string url, Callback onSuccess = {}, Callback onError = {});
    // GET without the default headers and without the hooks; `callback` gets the body as UTF-8
    // text, only when the download succeeded.
    void DownloadCSV(std::string url, Callback callback);

    // Sets (adds or replaces) a default header.
    void AddDefaultHeader(std::string_view key, std::string_view value);
    void RemoveDefaultHeader(std::string_view key);
    // In the order they were added.
    const std::vector<std::pair<std::string, std::string>>& defaultHeaders() const { return _defaultHeaders; }

    // The text downloads share: GET `url`; the body to `callback` on success, else the error
    // text to `onFailure`.
    static engine::Routine Download(
        std::string url, Callback callback, engine::Action<std::string> onFailure);

protected:
    // "[WebRequestManager] Sending request to: " + the URL.
    virtual void OnBeforeRequest(const engine::net::HttpRequest& request);
    // "[WebRequestManager] Request successful: " + the body (shortened when long), or the error
    // line "[WebRequestManager] Request failed: " + the error text.
    virtual void OnAfterRequest(const engine::net::HttpRequest& request, bool isSuccess);

private:
    void Send(Request request, Callback onSuccess, Callback onError);
    static engine::Routine SendRoutine(
        engine::Ref<WebRequestManager> self, Request request, Callback onSuccess, Callback onError);

    std::vector<std::pair<std::string, std::string>> _defaultHeaders;
};

// Whether a finished request counts as failed: no answer, an error status, or a body that could not
// be taken.
bool IsFailedRequest(const engine::net::HttpRequest& request);

} // namespace Zarvo
