/*
 * Checks which addresses may be opened and that, in headless or offline runs, they are recorded in
 * ApplicationState instead of being handed to a browser. Addresses go in through both
 * Application::OpenURL and the network subsystem, and the openedUrls list and the log show what
 * became of them.
 */
#include "engine/core/application.h"
#include "engine/net/url_opener.h"
#include "tests/engine/net/net_fixture.h"

#include <string>
#include <vector>

namespace engine::net {
namespace {

class UrlOpenerTest : public NetTest { };

TEST_F(UrlOpenerTest, RefusesEverythingButHttpAndHttps)
{
    // The network layer must exist before the loop, because the refusals and their log lines are
    // expected from it.
    network();
    const char* refused[] = {
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript://%0aalert(1)",
        "mailto:someone@example.com",
        "ftp://example.com/",
        "http:example.com",
        "https://",
        "https:///path",
        "https://example.com/a b",
        "https://example.com/\n--new-window",
        "",
    };
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_FALSE(IsOpenableUrl(url));
        EXPECT_FALSE(network().OpenURL(url));
        Application::OpenURL(url);
    }
    EXPECT_TRUE(GetOrAddSubsystem<ApplicationState>()->openedUrls.empty());
    // Each address is tried through more than one call, so the message may appear more often than
    // there are addresses.
    EXPECT_GE(log().Count("OpenURL: only http and https addresses are opened"), std::size(refused));
}

TEST_F(UrlOpenerTest, RecordsInsteadOfLaunchingWhenHeadlessOrOffline)
{
    // Offline (as every test runs) counts as headless: a browser would leave the machine.
    EXPECT_TRUE(network().headless());
    Application::OpenURL("https://play.example.com/store/apps/details?id=lanesplit");
    EXPECT_TRUE(network().OpenURL("HTTP://Example.com/"));
    // The addresses are recorded in call order and exactly as given, with the letter case of
    // scheme and host kept.
    EXPECT_EQ(GetOrAddSubsystem<ApplicationState>()->openedUrls,
        (std::vector<std::string>{
            "https://play.example.com/store/apps/details?id=lanesplit", "HTTP://Example.com/"}));
}

TEST_F(UrlOpenerTest, SchemesCountInAnyLetterCaseWithOrWithoutTheNetworkLayer)
{
    const std::vector<std::string> urls{"HTTPS://Example.com/", "Http://example.com/a", "hTtPs://x.y"};
    // Before the network layer exists the application records what it is asked to open.
    for (const std::string& url : urls) {
        Application::OpenURL(url);
    }
    EXPECT_EQ(GetOrAddSubsystem<ApplicationState>()->openedUrls, urls);
    EXPECT_EQ(log().Count("OpenURL"), 0u);

    // Without this the records of the first pass would still be in the list and spoil the
    // comparison after the second.
    GetOrAddSubsystem<ApplicationState>()->openedUrls.clear();
    network();
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(IsOpenableUrl(url));
        Application::OpenURL(url);
    }
    EXPECT_EQ(GetOrAddSubsystem<ApplicationState>()->openedUrls, urls);
    EXPECT_EQ(log().Count("OpenURL"), 0u);
}

} // namespace
} // namespace engine::net
