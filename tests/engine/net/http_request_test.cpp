/*
 * Exercises HttpRequest against servers on the local machine, from plain statuses to redirects,
 * limits, aborts and broken connections. A request is created and configured, then started with
 * Send; the tests then run frames until it reports done, because completion arrives through the
 * frame loop. Each outcome is read as a result kind, a response code, a text and an error.
 * Handlers given to the server decide the answer from the request they receive, and the requests
 * it recorded show what was really sent. The last test checks form escaping alone, with no server.
 */
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/settings.h"
#include "engine/net/http_request.h"
#include "tests/engine/net/net_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/network_faults.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine::net {
namespace {

using lanesplit::testing::LoopbackHttpServer;
using lanesplit::testing::ReceivedRequest;
using lanesplit::testing::Reply;
using ::testing::HasSubstr;

// Answers "/status/<code>" with that status and the body "body <code>".
Reply StatusReply(const ReceivedRequest& request)
{
    const std::string prefix = "/status/";
    // For "/status/404" the rest after the prefix is "404", which gives the status 404 and the
    // body "body 404". The rest must be a number, since std::stoi throws otherwise.
    if (request.target.starts_with(prefix)) {
        const int status = std::stoi(request.target.substr(prefix.size()));
        return Reply::Status(status, "body " + std::to_string(status));
    }
    return Reply::Status(404);
}

class HttpRequestTest : public NetTest { };

TEST_F(HttpRequestTest, StatusesGiveResultCodeBodyAndErrorText)
{
    LoopbackHttpServer server(StatusReply);
    struct Case {
        int status;
        HttpResult result;
        const char* error;
    };
    // A success leaves the error text empty, while a 4xx or 5xx status is a ProtocolError whose
    // text is the status line with its reason phrase.
    const Case cases[] = {
        {200, HttpResult::Success, ""},
        {201, HttpResult::Success, ""},
        {400, HttpResult::ProtocolError, "HTTP/1.1 400 Bad Request"},
        {404, HttpResult::ProtocolError, "HTTP/1.1 404 Not Found"},
        {503, HttpResult::ProtocolError, "HTTP/1.1 503 Service Unavailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        auto request = HttpRequest::Get(server.Url("/status/" + std::to_string(c.status)))->Send();
        ASSERT_TRUE(RunUntilDone(*request));
        EXPECT_EQ(request->result(), c.result);
        EXPECT_EQ(request->responseCode(), c.status);
        // The body is kept for error statuses too.
        EXPECT_EQ(request->text(), "body " + std::to_string(c.status));
        EXPECT_EQ(request->error(), c.error);
    }
}

TEST_F(HttpRequestTest, HeadThatAnswers204SucceedsWithoutBody)
{
    LoopbackHttpServer server([](const ReceivedRequest& request) {
        // Any other path gets 404, so a wrongly built URL would show up as a failed request.
        return request.target == "/generate_204" ? Reply::Status(204) : Reply::Status(404);
    });
    auto request = HttpRequest::Head(server.Url("/generate_204"))->Send();
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->result(), HttpResult::Success);
    EXPECT_EQ(request->responseCode(), 204);
    EXPECT_EQ(request->text(), "");
    // Asserted and not just expected, because the next line indexes the first request.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].method, "HEAD");
}

TEST_F(HttpRequestTest, HeadersAreReplacedByNameAndReachTheServer)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Status(200, "ok"); });

    auto json = HttpRequest::Post(server.Url("/json"), R"({"a":1})", "application/json");
    // Header names are compared without regard to case, so the second call replaces "first"
    // instead of adding another header.
    json->SetRequestHeader("X-Token", "first");
    json->SetRequestHeader("x-token", "second");
    // A later header of the same name replaces the content type set by the constructor.
    json->SetRequestHeader("content-type", "text/plain");
    // A line break in a value would end the header and start a new one on the wire, so the whole
    // header is refused and logged. That leaves two headers: the content type and the token.
    json->SetRequestHeader("X-Bad", "one\r\nInjected: yes");
    EXPECT_EQ(json->requestHeaders().size(), 2u);
    EXPECT_EQ(json->GetRequestHeader("X-TOKEN"), "second");
    json->Send();
    // Finished before the other two are sent, which makes it certain that requests[0] below is
    // this one.
    ASSERT_TRUE(RunUntilDone(*json));
    EXPECT_EQ(json->result(), HttpResult::Success);
    EXPECT_TRUE(log().Contains("refused the header 'X-Bad'"));

    auto form
        = HttpRequest::Post(server.Url("/form"), FormFields{{"name", "Ann Lee"}, {"q", "a&b=ü"}})->Send();
    auto put = HttpRequest::Put(server.Url("/put"), "payload", "application/json")->Send();
    ASSERT_TRUE(RunUntilDone(*form));
    ASSERT_TRUE(RunUntilDone(*put));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3u);
    const ReceivedRequest& first = requests[0];
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.body, R"({"a":1})");
    EXPECT_EQ(first.HeaderCount("X-Token"), 1u);
    EXPECT_EQ(first.Header("X-Token"), "second");
    EXPECT_EQ(first.HeaderCount("Content-Type"), 1u);
    EXPECT_EQ(first.Header("Content-Type"), "text/plain");
    EXPECT_EQ(first.HeaderCount("Injected"), 0u);
    // An Expect header would ask the server for an interim answer before the body is sent, so none
    // may be added.
    EXPECT_EQ(first.HeaderCount("Expect"), 0u);

    // Requests complete in the order the server answers, so look them up by path.
    for (const ReceivedRequest& r : requests) {
        if (r.target == "/form") {
            EXPECT_EQ(r.method, "POST");
            EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
            // Spaces become "+", while "&" and "=" inside a value are escaped so that they cannot
            // be taken for separators. The letter "ü" is escaped as its two UTF-8 bytes, C3 and
            // BC.
            EXPECT_EQ(r.body, "name=Ann+Lee&q=a%26b%3D%C3%BC");
        } else if (r.target == "/put") {
            EXPECT_EQ(r.method, "PUT");
            EXPECT_EQ(r.Header("Content-Type"), "application/json");
            EXPECT_EQ(r.body, "payload");
        }
    }
}

TEST_F(HttpRequestTest, DeleteWithAnEmptyAnswerSucceedsWithEmptyText)
{
    LoopbackHttpServer server([](const ReceivedRequest& request) {
        // One path answers 204, which never has a body, and the other 200 with an empty one; both
        // must count as success.
        return request.target == "/gone" ? Reply::Status(204) : Reply::Status(200);
    });
    for (const char* path : {"/item", "/gone"}) {
        SCOPED_TRACE(path);
        auto request = HttpRequest::Delete(server.Url(path))->Send();
        ASSERT_TRUE(RunUntilDone(*request));
        EXPECT_EQ(request->result(), HttpResult::Success);
        EXPECT_EQ(request->text(), "");
        EXPECT_EQ(request->error(), "");
    }
    for (const ReceivedRequest& received : server.requests()) {
        EXPECT_EQ(received.method, "DELETE");
        EXPECT_EQ(received.body, "");
    }
}

TEST_F(HttpRequestTest, RefusedConnectionCompletesInALaterFrameAsConnectionError)
{
    const int port = LoopbackHttpServer::UnusedPort();
    // Port 0 cannot be connected to, so the test stops here if no unused port was found.
    ASSERT_NE(port, 0);
    int calls = 0;
    auto request = HttpRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/");
    // Subscribed before Send, so that no completion can be missed.
    request->completed += [&calls](AsyncOperation*) { ++calls; };
    request->Send();
    EXPECT_FALSE(request->isDone()); // never inside Send
    ASSERT_TRUE(RunUntilDone(*request));
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_FALSE(request->error().empty());
    // A few more frames give a second completion the chance to show itself; the count must stay at
    // 1.
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(network().activeTransfers(), 0u);
}

TEST_F(HttpRequestTest, BodyOverTheLimitIsADataProcessingError)
{
    const std::string big(2000, 'x');
    LoopbackHttpServer server([&big](const ReceivedRequest& request) {
        // "/close" sends no length: the limit is found while the body streams in.
        Reply reply = Reply::Status(200, big);
        return request.target == "/close" ? reply.WithoutLength() : reply;
    });
    struct Case {
        const char* path;
        int64_t limit;
        HttpResult result;
    };
    // The limit is inclusive: the 2000-byte body passes at 2000 and fails at 1999, whether or not
    // the server announces the length.
    const Case cases[] = {
        {"/length", 1999, HttpResult::DataProcessingError},
        {"/close", 1999, HttpResult::DataProcessingError},
        {"/length", 2000, HttpResult::Success},
        {"/close", 2000, HttpResult::Success},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.limit));
        auto request = HttpRequest::Get(server.Url(c.path));
        request->SetMaxBodyBytes(c.limit);
        request->Send();
        ASSERT_TRUE(RunUntilDone(*request));
        EXPECT_EQ(request->result(), c.result);
        if (c.result == HttpResult::Success) {
            EXPECT_EQ(request->text(), big);
        } else {
            // The part of the body received before the limit was hit is not handed to the caller.
            EXPECT_EQ(request->text(), "");
            EXPECT_THAT(request->error(), HasSubstr("limit of 1999 bytes"));
        }
    }
}

TEST_F(HttpRequestTest, TimeOutAndBodyLimitComeFromTheSettings)
{
    const auto folder = io::DataFolder() / "net-settings-test";
    std::filesystem::create_directories(folder);
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the store is created from it.
        std::ofstream(folder / "settings.json") << R"({"net": {"timeoutSeconds": 0.3, "maxBodyBytes": 10}})";
    }
    // No "none.json" is ever written, so only the second file supplies values: a time-out of 0.3
    // seconds and a limit of 10 bytes.
    runtime().AddSubsystem(
        std::make_unique<io::SettingsStore>(folder / "none.json", folder / "settings.json"));
    // The folder is gone before the first request, so the values used below must be those the
    // store had already read.
    std::filesystem::remove_all(folder);

    LoopbackHttpServer server([](const ReceivedRequest& request) {
        // "eleven byte" is 11 bytes long, one more than the configured limit.
        return request.target == "/hang" ? Reply::Hang() : Reply::Status(200, "eleven byte");
    });
    const auto start = std::chrono::steady_clock::now();
    auto slow = HttpRequest::Get(server.Url("/hang"))->Send();
    ASSERT_TRUE(RunUntilDone(*slow));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(slow->result(), HttpResult::ConnectionError);
    EXPECT_THAT(slow->error(), HasSubstr("timed out"));
    // The lower bound sits slightly under 0.3 to allow for timer rounding, and the upper one
    // leaves room for a slow machine.
    EXPECT_GE(elapsed, 0.29);
    EXPECT_LT(elapsed, 3.0);

    auto big = HttpRequest::Get(server.Url("/big"))->Send();
    ASSERT_TRUE(RunUntilDone(*big));
    EXPECT_EQ(big->result(), HttpResult::DataProcessingError);
}

TEST_F(HttpRequestTest, TimeOutOfTheRequestIsWallClockAndIgnoresTimeScale)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Hang(); });
    // A scale of zero stops scaled game time. A time-out counted in that time would never expire,
    // so the request could finish only by the wall clock.
    Time::SetTimeScale(0.0f);
    auto request = HttpRequest::Get(server.Url("/"));
    request->SetTimeout(0.2);
    request->Send();
    ASSERT_TRUE(RunUntilDone(*request, 5.0));
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
}

TEST_F(HttpRequestTest, AbortCompletesAtOnceAndStopsTheExchange)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Hang(); });
    auto request = HttpRequest::Get(server.Url("/"))->Send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Frames must keep running for the request to reach the server. The short sleep gives the
    // server time to work, and the deadline turns a request that never arrives into a failed
    // assertion instead of an endless loop.
    while (server.requestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.requestCount(), 1u);
    request->Abort();
    // No frame runs between Abort and this check, so the completion has to happen inside the call,
    // unlike after Send.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(network().activeTransfers(), 0u);
    // Further frames must not replace the abort with a later outcome of the same transfer.
    Frames(2);
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(HttpRequestTest, RedirectsAreFollowedAsBrowsersDo)
{
    // The handler needs the port for absolute redirect addresses, but the port is known only once
    // the server exists, so it is filled in afterwards. It is atomic because the handler may run
    // on another thread than the test.
    std::atomic<int> serverPort{0};
    LoopbackHttpServer server(
        [&serverPort](const ReceivedRequest& request) {
            const std::string self = "http://127.0.0.1:" + std::to_string(serverPort.load());
            if (request.target == "/see-other") {
                return Reply::Status(303).Header("Location", self + "/done");
            }
            if (request.target == "/temporary") {
                // This Location is a bare path while the one above is a full address, so both
                // forms are covered.
                return Reply::Status(307).Header("Location", "/done");
            }
            if (request.target == "/loop") {
                return Reply::Status(302).Header("Location", self + "/loop");
            }
            // Echoes what arrived after the redirect: a GET without a body gives "GET ", with the
            // trailing space.
            return Reply::Status(200, request.method + " " + request.body);
        },
        64);
    serverPort = server.port();

    // 303 turns a POST into a GET without a body; 307 keeps the method and the body.
    auto post = HttpRequest::Post(server.Url("/see-other"), "data", "text/plain")->Send();
    ASSERT_TRUE(RunUntilDone(*post));
    EXPECT_EQ(post->result(), HttpResult::Success);
    EXPECT_EQ(post->text(), "GET ");
    auto put = HttpRequest::Put(server.Url("/temporary"), "data", "text/plain")->Send();
    ASSERT_TRUE(RunUntilDone(*put));
    EXPECT_EQ(put->text(), "PUT data");
    const auto requests = server.requests();
    // Two exchanges of two requests each: POST then GET, and PUT then PUT. Index 1 is the GET,
    // which lost its content type along with its body, and index 3 is the repeated PUT, which kept
    // it.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[1].HeaderCount("Content-Type"), 0u);
    EXPECT_EQ(requests[3].Header("Content-Type"), "text/plain");

    auto loop = HttpRequest::Get(server.Url("/loop"))->Send();
    ASSERT_TRUE(RunUntilDone(*loop));
    // Each single 302 is a valid answer, yet exceeding the limit is reported as a ConnectionError
    // and not as a ProtocolError.
    EXPECT_EQ(loop->result(), HttpResult::ConnectionError);
    EXPECT_EQ(loop->error(), "Redirect limit exceeded");
}

TEST_F(HttpRequestTest, EveryNetworkFaultFailsWithoutABodyTakenAsGoodAndTheNextRequestSucceeds)
{
    using lanesplit::testing::FaultServer;
    using lanesplit::testing::NetworkFault;
    FaultServer server([](const ReceivedRequest&) { return Reply::Status(200, "the whole answer"); });
    for (const auto& fault : lanesplit::testing::NetworkFaults()) {
        SCOPED_TRACE(fault.name);
        auto request = HttpRequest::Get(server.Url(fault));
        request->SetTimeout(lanesplit::testing::kFaultTimeoutSeconds);
        request->SetMaxBodyBytes(lanesplit::testing::kFaultBodyLimit);
        // Counted anew for every fault, so one completion per request is checked, not one in
        // total.
        int calls = 0;
        request->completed += [&calls](AsyncOperation*) { ++calls; };
        request->Send();
        ASSERT_TRUE(RunUntilDone(*request));
        EXPECT_FALSE(request->error().empty());
        // The faults fall into groups by what the caller gets: an error status with its page, an
        // error status without one, a body over the limit, and a connection that failed before a
        // whole answer had arrived.
        switch (fault.fault) {
        case NetworkFault::NotFound:
        case NetworkFault::ServerError:
        case NetworkFault::Unavailable:
            EXPECT_EQ(request->result(), HttpResult::ProtocolError);
            EXPECT_FALSE(request->text().empty()); // an error page is kept for the caller
            break;
        case NetworkFault::NotFoundEmpty:
        case NetworkFault::ServerErrorEmpty:
        case NetworkFault::UnavailableEmpty:
            EXPECT_EQ(request->result(), HttpResult::ProtocolError);
            EXPECT_EQ(request->text(), "");
            break;
        case NetworkFault::OverLimit:
            EXPECT_EQ(request->result(), HttpResult::DataProcessingError);
            EXPECT_EQ(request->text(), "");
            break;
        case NetworkFault::Refused:
        case NetworkFault::NoAnswer:
        case NetworkFault::ClosedWithoutAnswer:
        case NetworkFault::CutShort:
        case NetworkFault::RedirectToDeadPort:
            EXPECT_EQ(request->result(), HttpResult::ConnectionError);
            // When the body is cut short the status has already been received, so 200 is reported
            // although the request failed. In the other cases of this group no final answer came,
            // and the code stays 0, even where a redirect was answered first.
            EXPECT_EQ(request->responseCode(), fault.fault == NetworkFault::CutShort ? 200 : 0);
            EXPECT_EQ(request->text(), ""); // nothing of a cut answer is handed on
            break;
        }
        Frames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(network().activeTransfers(), 0u);
    }
    // Sent after all the failures and to the same server, this shows that no fault leaves
    // something behind that spoils a later request.
    auto good = HttpRequest::Get(server.Url("/after"))->Send();
    ASSERT_TRUE(RunUntilDone(*good));
    EXPECT_EQ(good->result(), HttpResult::Success);
    EXPECT_EQ(good->text(), "the whole answer");
}

// Keeps a request in flight, and its server, past the Runtime's end.
class HttpTeardownTest : public NetTest {
protected:
    void TearDown() override
    {
        // The base class has to run first: the checks are about the state once the Runtime has
        // ended. The request can still be read then, because the fixture shares its ownership.
        NetTest::TearDown();
        EXPECT_FALSE(request->isDone());
        EXPECT_EQ(*calls, 0);
    }

    // A member and not a local of the test body, whose end would destroy the server while the
    // Runtime still runs. The closed connection could then complete the request with an error
    // before the teardown is reached.
    std::optional<LoopbackHttpServer> server;
    std::shared_ptr<HttpRequest> request;
    std::shared_ptr<int> calls = std::make_shared<int>(0);
};

TEST_F(HttpTeardownTest, TransfersInFlightAreDroppedWithoutCompletingWhenTheRuntimeEnds)
{
    server.emplace([](const ReceivedRequest&) { return Reply::Hang(); });
    request = HttpRequest::Get(server->Url("/"));
    // The callback captures its own copy of the shared pointer, so the counter stays valid for as
    // long as the callback exists.
    request->completed += [calls = calls](AsyncOperation*) { ++*calls; };
    request->Send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (server->requestCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server->requestCount(), 1u);
    // Confirms that the transfer is still open when the body ends; otherwise the teardown checks
    // would prove nothing.
    EXPECT_EQ(network().activeTransfers(), 1u);
}

class Fetcher : public Behaviour {
public:
    std::string text;
    // -1 means that the routine has not resumed yet, and the test loop waits on it.
    int64_t resumedAtFrame = -1;
};

// The address is taken by value so that the coroutine keeps its own copy. The caller passes a
// temporary, and a reference to it would dangle once the routine was suspended.
Routine Fetch(Fetcher* fetcher, std::string url)
{
    // Held in a local of the coroutine, so the request stays alive across the suspension and can
    // be read after it.
    auto request = HttpRequest::Get(std::move(url));
    co_await request->Send();
    fetcher->text = request->text();
    // Set after the text, because the waiting loop takes this field as the sign that the routine
    // is done.
    fetcher->resumedAtFrame = Time::frameCount();
}

TEST_F(HttpRequestTest, RoutineWaitsForTheRequest)
{
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Status(200, "from the server"); });
    auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    fetcher->StartRoutine(Fetch(fetcher, server.Url("/")));
    // Starting the routine only runs it as far as the await; the answer cannot resume it before a
    // frame has run.
    EXPECT_EQ(fetcher->resumedAtFrame, -1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (fetcher->resumedAtFrame < 0 && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(fetcher->text, "from the server");
    EXPECT_GT(fetcher->resumedAtFrame, 0);
}

TEST(HttpEscapeTest, EscapesAsFormsDo)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Letters, digits and "-_.*" pass unchanged, and a space becomes "+". A real "+" therefore has
    // to become %2B, or it would be read back as a space. "~" is escaped as well, and other text
    // is escaped byte by byte in UTF-8, so one Chinese character gives three escapes.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-_.*", "AZaz09-_.*"},
        {"hello world", "hello+world"},
        {"a&b=c+d", "a%26b%3Dc%2Bd"},
        {"/?#%~", "%2F%3F%23%25%7E"},
        {"Grüße 你好", "Gr%C3%BC%C3%9Fe+%E4%BD%A0%E5%A5%BD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeURL(c.text), c.escaped) << c.text;
    }
    // Names are escaped like values, the separators stay plain, and an empty value keeps its "=".
    EXPECT_EQ(EncodeForm({{"a b", "1"}, {"c", ""}}), "a+b=1&c=");
}

} // namespace
} // namespace engine::net
