// Addresses from outside: the URL opener's check (engine/net/url_opener.h), Application::OpenURL in a
// headless run, and the offline check every request and ping passes before it may start
// (engine/net/transfer.h; nothing is sent: the transfer is only prepared). The opener takes exactly
// the addresses its check accepts, and records them as they were given.
#include "engine/core/application.h"
#include "engine/net/network.h"
#include "engine/net/transfer.h"
#include "engine/net/url_opener.h"
#include "tests/fuzz/fuzz_support.h"

#include <curl/curl.h>

#include <string>

namespace {

using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CURL* const easy = [] {
        lanesplit::fuzz::SharedRuntime();
        engine::GetOrAddSubsystem<engine::net::Network>()->SetHeadless(true);
        return curl_easy_init();
    }();
    const std::string url(lanesplit::fuzz::AsText(data, size));

    const bool openable = engine::net::IsOpenableUrl(url);
    std::vector<std::string>& opened = engine::GetOrAddSubsystem<engine::ApplicationState>()->openedUrls;
    opened.clear();
    engine::Application::OpenURL(url);
    const bool recorded = opened.size() == 1 && opened.front() == url;
    if (recorded != openable || opened.size() > 1) {
        Fail(std::string(openable ? "an openable address was not opened: " : "a refused address was opened: ")
            + Printable(url));
    }
    opened.clear();

    engine::net::detail::SocketGuard guard{.offline = true, .refusal = {}};
    (void)engine::net::detail::Prepare(easy, url, guard);
    curl_easy_reset(easy);
    return 0;
}
