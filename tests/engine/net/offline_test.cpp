/*
 * Sends HTTP requests and pings with the offline switch on and checks which addresses get through.
 * A loopback server stands at the far end, and its request count shows whether a request really
 * arrived or was stopped before it left. The OfflineTest cases start an operation, run frames
 * until it is done, and then compare its outcome and error text. Reachability is checked at two
 * levels: through Application with the network subsystem present, and by classifying hand-made
 * interface lists.
 */
#include "engine/core/application.h"
#include "engine/net/http_request.h"
#include "engine/net/ping.h"
#include "engine/net/reachability.h"
#include "tests/engine/net/net_fixture.h"
#include "tests/support/loopback_http_server.h"

#include <gmock/gmock.h>

#include <atomic>
#include <string>
#include <vector>

namespace engine::net {
namespace {

using lanesplit::testing::LoopbackHttpServer;
using lanesplit::testing::ReceivedRequest;
using lanesplit::testing::Reply;
using ::testing::HasSubstr;

// Tests run with LANESPLIT_OFFLINE=1. 0.0.0.0 is not a loopback address, yet Linux delivers a
// connection to it on this machine (to the loopback server): if the guard let it through, the
// server would see the request, and nothing would leave the machine either way.
class OfflineTest : public NetTest {
protected:
    // GoogleTest skips the test body after a fatal failure in SetUp, so with the switch off the
    // requests to outside names below are never sent.
    void SetUp() override { ASSERT_TRUE(Application::offline()); }
};

TEST_F(OfflineTest, RefusesNonLoopbackAddressesAndAllowsLoopback)
{
    // The handler needs the port, which is known only once the server exists, so it reads it
    // through this variable. It is atomic so that the handler may run on another thread, and it is
    // declared before the server so that it outlives it.
    std::atomic<int> serverPort{0};
    LoopbackHttpServer server([&serverPort](const ReceivedRequest& request) {
        const std::string self = "http://127.0.0.1:" + std::to_string(serverPort.load());
        if (request.target == "/hop") {
            return Reply::Status(302).Header("Location", self + "/");
        }
        if (request.target == "/to-address") {
            // On to this same server, by a non-loopback address.
            return Reply::Status(307).Header(
                "Location", "http://0.0.0.0:" + std::to_string(serverPort.load()) + "/");
        }
        if (request.target == "/to-name") {
            return Reply::Status(301).Header("Location", "https://example.invalid/");
        }
        return Reply::Status(200, "here");
    });
    // This must come before the first request, or the redirects to this server would name port 0.
    serverPort = server.port();
    const std::string port = std::to_string(server.port());
    // serverRequests is the number of requests the server should see for one case, with followed
    // redirects counted. "/hop" gives 2, the 302 and then "/", while "/to-address" gives 1 because
    // the second step is refused before it arrives.
    struct Case {
        std::string url;
        bool allowed;
        std::string error;
        size_t serverRequests;
    };
    const Case cases[] = {
        {server.Url("/"), true, "", 1},
        {"http://localhost:" + port + "/", true, "", 1},
        {server.Url("/hop"), true, "", 2},
        {"http://0.0.0.0:" + port + "/", false, "the connection to 0.0.0.0 port " + port + " was refused", 0},
        {"http://[::ffff:0.0.0.0]:" + port + "/", false, "was refused", 0},
        // A redirect is checked like the first address.
        {server.Url("/to-address"), false, "the connection to 0.0.0.0 port " + port + " was refused", 1},
        // A name is refused before it is looked up: the lookup itself would leave the machine.
        {"http://example.invalid/", false, "'example.invalid' is not a loopback host", 0},
        {"https://example.com/", false, "'example.com' is not a loopback host", 0},
        {server.Url("/to-name"), false, "'example.invalid' is not a loopback host", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The server counts over the whole test, so each case looks at the difference from here.
        const size_t before = server.requestCount();
        auto request = HttpRequest::Get(c.url)->Send();
        // A fatal check, because the result, text and error below mean something only once the
        // request is done.
        ASSERT_TRUE(RunUntilDone(*request));
        if (c.allowed) {
            EXPECT_EQ(request->result(), HttpResult::Success);
            EXPECT_EQ(request->text(), "here");
        } else {
            // A refusal has the same result code as an ordinary failed connection. Only the error
            // text tells them apart, so both the "Offline" mark and the reason are checked.
            EXPECT_EQ(request->result(), HttpResult::ConnectionError);
            EXPECT_THAT(request->error(), HasSubstr("Offline"));
            EXPECT_THAT(request->error(), HasSubstr(c.error));
        }
        EXPECT_EQ(server.requestCount() - before, c.serverRequests);
    }
}

TEST_F(OfflineTest, LoopbackNamesReachThisMachineWithoutALookup)
{
    // Offline no name is looked up: the resolver's server is beyond the machine. Loopback names,
    // with the final dot or without, go to the loopback address straight away.
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Status(200, "here"); });
    const std::string port = std::to_string(server.port());
    // The names cover mixed letter case, one final dot and subdomains at one or two levels, alone
    // and combined.
    for (const char* host :
        {"localhost", "localhost.", "LocalHost", "game.localhost", "a.b.localhost.", "GAME.LOCALHOST."}) {
        SCOPED_TRACE(host);
        const size_t before = server.requestCount();
        auto request = HttpRequest::Get("http://" + std::string(host) + ":" + port + "/")->Send();
        ASSERT_TRUE(RunUntilDone(*request));
        EXPECT_EQ(request->result(), HttpResult::Success) << request->error();
        EXPECT_EQ(request->text(), "here");
        EXPECT_EQ(server.requestCount() - before, 1u);

        // Ping takes host and port separately instead of as a URL, so the same names are tried
        // through it as well.
        auto ping = Ping::Start(host, server.port(), 2.0);
        ASSERT_TRUE(RunUntilDone(*ping));
        EXPECT_TRUE(ping->answered()) << ping->error();
    }
    // Names that only look like loopback ones are refused before any lookup.
    for (const char* host : {"localhost.example.com", "notlocalhost", "localhost..", ".localhost"}) {
        SCOPED_TRACE(host);
        auto request = HttpRequest::Get("http://" + std::string(host) + ":" + port + "/")->Send();
        ASSERT_TRUE(RunUntilDone(*request));
        // A lookup that was tried and failed could end in a connection error too; the "Offline"
        // text shows that the switch stopped the request.
        EXPECT_EQ(request->result(), HttpResult::ConnectionError);
        EXPECT_THAT(request->error(), HasSubstr("Offline"));
    }
}

TEST_F(OfflineTest, PingObeysTheOfflineSwitch)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Status(200); });
    // With no listener on this port, a ping to an allowed loopback address still goes unanswered.
    // That separates "allowed but nobody there" from "refused by the switch".
    const int unused = LoopbackHttpServer::UnusedPort();
    struct Case {
        const char* host;
        int port;
        bool answered;
        const char* error;
    };
    const Case cases[] = {
        {"127.0.0.1", server.port(), true, ""},
        {"::1", unused, false, ""},
        {"127.0.0.1", unused, false, ""},
        {"0.0.0.0", server.port(), false, "Offline: the connection to 0.0.0.0"},
        {"example.invalid", server.port(), false, "Offline: 'example.invalid'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.host) + ":" + std::to_string(c.port));
        auto ping = Ping::Start(c.host, c.port, 2.0);
        // Start must not finish a ping on the spot, even when its host is going to be refused;
        // completion shows only after frames have run.
        EXPECT_FALSE(ping->isDone());
        ASSERT_TRUE(RunUntilDone(*ping));
        EXPECT_EQ(ping->answered(), c.answered);
        if (c.answered) {
            EXPECT_GE(ping->time(), 0);
            EXPECT_EQ(ping->error(), "");
        } else {
            // -1 stands for no measurement, since 0 is a valid time for an answered ping.
            EXPECT_EQ(ping->time(), -1);
            EXPECT_THAT(ping->error(), HasSubstr(c.error));
            EXPECT_FALSE(ping->error().empty());
        }
    }
    // A ping sends nothing over the connection it makes.
    Frames(2);
    // The first case did connect to this server, yet the count stays at zero because it counts
    // requests, not connections.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(OfflineTest, PingRefusesHostsThatAreNoNameOrAddress)
{
    // Each would change the address it becomes part of: "127.0.0.1#@x:P/" is port 80 of 127.0.0.1.
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Status(200); });
    const char* refused[] = {"127.0.0.1#@x", "127.0.0.1/x", "127.0.0.1?x", "user@127.0.0.1", "127.0.0.1:80",
        "[127.0.0.1]", "local host", "", "-lead.example", "a..b", "under_score", "[::1", "::1]"};
    for (const char* host : refused) {
        SCOPED_TRACE(host);
        auto ping = Ping::Start(host, server.port(), 2.0);
        ASSERT_TRUE(RunUntilDone(*ping));
        EXPECT_FALSE(ping->answered());
        EXPECT_THAT(ping->error(), HasSubstr("is not a host name or address"));
    }
    // These hosts are well formed, but nothing listens on the port. Whether they answer is
    // therefore not checked, only that any error is not about the host's form.
    for (const char* host : {"localhost", "LocalHost.", "127.0.0.1", "::1", "[::1]", "a-b.localhost"}) {
        SCOPED_TRACE(host);
        auto ping = Ping::Start(host, LoopbackHttpServer::UnusedPort(), 2.0);
        ASSERT_TRUE(RunUntilDone(*ping));
        EXPECT_THAT(ping->error(), ::testing::Not(HasSubstr("is not a host name or address")));
    }
}

TEST_F(OfflineTest, ReachabilityIsNotReachableUnlessSimulated)
{
    // Called for its side effect: it adds the network subsystem, so the value below comes from a
    // Runtime that has the layer.
    network();
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    // A simulated value wins over the offline state, and nullopt takes the simulation away again.
    network().SetSimulatedReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
    network().SetSimulatedReachability(std::nullopt);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}

TEST(ReachabilityTest, ClassifiesInterfaces)
{
    // Flags left out keep their defaults. The ethernet and modem entries differ in nothing but the
    // name, so the name alone must decide between local network and carrier.
    const InterfaceAddress loopback{.name = "lo", .up = true, .running = true, .loopback = true};
    const InterfaceAddress ethernet{.name = "eth0", .up = true, .running = true};
    const InterfaceAddress noCarrier{.name = "eth1", .up = true, .running = false};
    const InterfaceAddress down{.name = "wlan0", .up = false, .running = false};
    const InterfaceAddress linkLocal{.name = "eth2", .up = true, .running = true, .linkLocal = true};
    const InterfaceAddress modem{.name = "wwan0", .up = true, .running = true};
    struct Case {
        std::vector<InterfaceAddress> addresses;
        NetworkReachability expected;
    };
    // An interface counts only when it is up, running and neither loopback nor link-local. A local
    // network wins over a carrier even when the modem comes first in the list, as the last case
    // shows.
    const Case cases[] = {
        {{}, NetworkReachability::NotReachable},
        {{loopback}, NetworkReachability::NotReachable},
        {{loopback, noCarrier, down, linkLocal}, NetworkReachability::NotReachable},
        {{loopback, ethernet}, NetworkReachability::ReachableViaLocalAreaNetwork},
        {{modem}, NetworkReachability::ReachableViaCarrierDataNetwork},
        {{modem, ethernet}, NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ClassifyInterfaces(cases[i].addresses), cases[i].expected) << "case " << i;
    }
    // The machine's own list always holds its loopback.
    bool hasLoopback = false;
    for (const InterfaceAddress& address : ListInterfaceAddresses()) {
        hasLoopback = hasLoopback || address.loopback;
    }
    EXPECT_TRUE(hasLoopback);
}

} // namespace
} // namespace engine::net
