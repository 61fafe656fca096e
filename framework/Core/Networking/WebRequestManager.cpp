#include "framework/Core/Networking/WebRequestManager.h"

#include "framework/Core/Networking/HostUrl.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/RoutineRunner.h"

#include <algorithm>

namespace Zarvo {

namespace {

constexpr std::string_view kJson = "application/json";

} // namespace

bool IsFailedRequest(const engine::net::HttpRequest& request)
{
    using engine::net::HttpResult;
    return request.result() == HttpResult::ConnectionError || request.result() == HttpResult::ProtocolError
        || request.result() == HttpResult::DataProcessingError;
}

WebRequestManager::~WebRequestManager() = default;

void WebRequestManager::AddDefaultHeader(std::string_view key, std::string_view value)
{
    const auto found = std::find_if(_defaultHeaders.begin(), _defaultHeaders.end(),
        [&](const auto& header) { return header.first == key; });
    if (found != _defaultHeaders.end()) {
        found->second = value;
    } else {
        _defaultHeaders.emplace_back(key, value);
    }
}

void WebRequestManager::RemoveDefaultHeader(std::string_view key)
{
    std::erase_if(_defaultHeaders, [&](const auto& header) { return header.first == key; });
}

void WebRequestManager::Get(std::string url, Callback onSuccess, Callback onError)
{
    Send(engine::net::HttpRequest::Get(std::move(url)), std::move(onSuccess), std::move(onError));
}

void WebRequestManager::Post(
    std::string url, const engine::net::FormFields& formData, Callback onSuccess, Callback onError)
{
    Send(engine::net::HttpRequest::Post(std::move(url), formData), std::move(onSuccess), std::move(onError));
}

void WebRequestManager::PostJson(
    std::string url, std::string_view jsonData, Callback onSuccess, Callback onError)
{
    Send(engine::net::HttpRequest::Post(std::move(url), std::string(jsonData), kJson), std::move(onSuccess),
        std::move(onError));
}

void WebRequestManager::Put(std::string url, std::string_view jsonData, Callback onSuccess, Callback onError)
{
    Send(engine::net::HttpRequest::Put(std::move(url), std::string(jsonData), kJson), std::move(onSuccess),
        std::move(onError));
}

void WebRequestManager::Delete(std::string url, Callback onSuccess, Callback onError)
{
    Send(engine::net::HttpRequest::Delete(std::move(url)), std::move(onSuccess), std::move(onError));
}

void WebRequestManager::Send(Request request, Callback onSuccess, Callback onError)
{
    // A default header replaces one of the same name set by the request itself.
    for (const auto& [name, value] : _defaultHeaders) {
        request->SetRequestHeader(name, value);
    }
    RoutineRunner::Run(SendRoutine(this, std::move(request), std::move(onSuccess), std::move(onError)));
}

engine::Routine WebRequestManager::SendRoutine(
    engine::Ref<WebRequestManager> self, Request request, Callback onSuccess, Callback onError)
{
    if (self) {
        self->OnBeforeRequest(*request);
    }
    co_await request->Send();
    const bool failed = IsFailedRequest(*request);
    if (self) {
        self->OnAfterRequest(*request, !failed);
    }
    if (failed) {
        if (onError) {
            onError(request->error());
        }
    } else if (onSuccess) {
        onSuccess(request->text());
    }
}

void WebRequestManager::OnBeforeRequest(const engine::net::HttpRequest& request)
{
    Logg::Log("[WebRequestManager] Sending request to: " + request.url());
}

void WebRequestManager::OnAfterRequest(const engine::net::HttpRequest& request, bool isSuccess)
{
    if (isSuccess) {
        Logg::Log("[WebRequestManager] Request successful: " + LogExcerpt(request.text()));
    } else {
        Logg::LogError("[WebRequestManager] Request failed: " + request.error());
    }
}

void WebRequestManager::DownloadCSV(std::string url, Callback callback)
{
    RoutineRunner::Run(Download(std::move(url), std::move(callback),
        [](std::string error) { Logg::LogError("⚠️ Error downloading CSV: " + error); }));
}

engine::Routine WebRequestManager::Download(
    std::string url, Callback callback, engine::Action<std::string> onFailure)
{
    auto request = engine::net::HttpRequest::Get(std::move(url));
    co_await request->Send();
    if (request->result() == engine::net::HttpResult::Success) {
        // The body's bytes are UTF-8 text as they stand.
        callback(request->text());
    } else {
        onFailure(request->error());
    }
}

} // namespace Zarvo
