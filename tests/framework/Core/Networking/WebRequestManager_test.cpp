/*
 * Sends web requests, table downloads, connectivity checks and translations to servers on the
 * loopback interface and checks what reaches the callbacks and the log. Work finishes over several
 * frames: a test starts it, lets RunUntil run frames until a callback or log line shows up, and in
 * places runs two more frames to catch a second call. Settings are read from what UseSettings put
 * in place, so it comes before the root is made. Callbacks write into locals of the test, which
 * therefore have to outlive the request.
 */
#include "framework/Core/Main/Main.h"
#include "framework/Core/Networking/CSVDownloader.h"
#include "framework/Core/Networking/GoogleTranslate.h"
#include "framework/Core/Networking/HostUrl.h"
#include "framework/Core/Networking/InternetChecker.h"
#include "framework/Core/Networking/NetworkManager.h"
#include "framework/Core/Networking/WebRequestManager.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/net/network.h"
#include "tests/framework/support/ServiceTest.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/network_faults.h"

#include <gmock/gmock.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using lanesplit::testing::FaultNetSettings;
using lanesplit::testing::FaultServer;
using lanesplit::testing::LoopbackHttpServer;
using lanesplit::testing::NetworkFault;
using lanesplit::testing::NetworkFaults;
using lanesplit::testing::ReceivedRequest;
using lanesplit::testing::Reply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Optional;

// What reached a request's callbacks.
struct Outcome {
    // Optional, so that an empty body can be told from no call: done() is true for a success
    // holding "", because it tests the optional and not the text.
    std::optional<std::string> success;
    std::optional<std::string> error;
    bool done() const { return success || error; }
};

class WebRequestTest : public testing::ServiceTest {
protected:
    // Settings have to be in place before this call. The log is cleared after the root is made, so
    // that later counts cover the requests alone.
    WebRequestManager* Start()
    {
        testing::MakeRoot({.modules = ModuleType::WebRequestManager});
        log().Clear();
        return Main::WebRequest();
    }
    // Keeps a reference to the outcome, which must stay alive until the request has ended.
    WebRequestManager::Callback Success(Outcome& outcome)
    {
        return [&outcome](std::string body) { outcome.success = std::move(body); };
    }
    WebRequestManager::Callback Error(Outcome& outcome)
    {
        return [&outcome](std::string error) { outcome.error = std::move(error); };
    }

    // The two special paths are tested before the method, and DELETE gets an empty 200. Anything
    // else is echoed as method, space, body, so a test can read from the answer what was sent: a
    // PUT of "body" comes back as "PUT body".
    LoopbackHttpServer server{[](const ReceivedRequest& request) {
        if (request.target == "/missing") {
            return Reply::Status(404, "no such page");
        }
        if (request.target == "/big") {
            return Reply::Status(200, std::string(5000, 'x'));
        }
        if (request.method == "DELETE") {
            return Reply::Status(200);
        }
        return Reply::Status(200, request.method + " " + request.body);
    }};
};

TEST_F(WebRequestTest, RequestsCarryTheDefaultHeadersAndADefaultContentTypeWins)
{
    WebRequestManager* web = Start();
    web->AddDefaultHeader("X-Game", "first");
    // A second value under the same name replaces the first, and removing an unknown name does
    // nothing, so one header is left.
    web->AddDefaultHeader("X-Game", "lanesplit");
    web->RemoveDefaultHeader("X-Never-Added");
    EXPECT_EQ(web->defaultHeaders().size(), 1u);

    Outcome json;
    web->PostJson(server.Url("/json"), R"({"a":1})", Success(json), Error(json));
    // Waiting here puts the JSON request first in the server's list and lets it leave before a
    // default Content-Type exists.
    ASSERT_TRUE(RunUntil([&] { return json.done(); }));
    EXPECT_THAT(json.success, Optional(std::string(R"(POST {"a":1})")));

    web->AddDefaultHeader("Content-Type", "text/plain");
    Outcome put;
    web->Put(server.Url("/put"), "body", Success(put), Error(put));
    Outcome form;
    web->Post(server.Url("/form"), {{"name", "a b&c"}}, Success(form), Error(form));
    ASSERT_TRUE(RunUntil([&] { return put.done() && form.done(); }));
    // The form encoding turns the space into + and the & into %26, so the & inside the value does
    // not start a new field.
    EXPECT_THAT(form.success, Optional(std::string("POST name=a+b%26c")));

    const std::vector<ReceivedRequest> received = server.requests();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    for (const ReceivedRequest& request : received) {
        EXPECT_EQ(request.Header("X-Game"), "lanesplit") << request.target;
    }
    EXPECT_EQ(received[1].method, "PUT");
    EXPECT_EQ(received[1].Header("Content-Type"), "text/plain");
    // The default replaces the type the request would have set itself; sending both would give a
    // count of 2.
    EXPECT_EQ(received[1].HeaderCount("Content-Type"), 1u);
    EXPECT_EQ(received[2].Header("Content-Type"), "text/plain");
    EXPECT_EQ(log().Count("[WebRequestManager] Sending request to: " + server.Url("/json")), 1u);
}

TEST_F(WebRequestTest, AnErrorStatusGoesToOnErrorAndAnEmptyAnswerToOnSuccess)
{
    WebRequestManager* web = Start();
    Outcome missing;
    web->Get(server.Url("/missing"), Success(missing), Error(missing));
    Outcome deleted;
    web->Delete(server.Url("/thing"), Success(deleted), Error(deleted));
    // Without callbacks only the log lines remain.
    web->Get(server.Url("/missing"));
    // The third request has no callback to wait for, so its arrival is read from the server's
    // count.
    ASSERT_TRUE(RunUntil([&] { return missing.done() && deleted.done() && server.requestCount() == 3; }));
    EXPECT_EQ(missing.success, std::nullopt);
    EXPECT_THAT(missing.error, Optional(HasSubstr("404")));
    EXPECT_THAT(deleted.success, Optional(std::string()));
    EXPECT_EQ(server.requests()[1].body, "");
    // The server counts a request before its answer has come back, so the second failure line may
    // still be due and needs its own wait. Two failures come from the two /missing requests, the
    // one success from the DELETE.
    ASSERT_TRUE(RunUntil([&] { return log().Count("[WebRequestManager] Request failed: ") == 2; }));
    EXPECT_EQ(log().Count("[WebRequestManager] Request successful: "), 1u);
}

TEST_F(WebRequestTest, ARefusedConnectionAndAnOverlongBodyAreFailures)
{
    // The limit of 1000 bytes lies below the 5000 that /big sends, so that answer fails in spite
    // of its status 200.
    UseSettings(R"({"net": {"maxBodyBytes": 1000, "timeoutSeconds": 5}})");
    WebRequestManager* web = Start();
    Outcome refused;
    web->Get("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/", Success(refused),
        Error(refused));
    Outcome big;
    web->Get(server.Url("/big"), Success(big), Error(big));
    ASSERT_TRUE(RunUntil([&] { return refused.done() && big.done(); }));
    EXPECT_TRUE(refused.error.has_value());
    EXPECT_EQ(big.success, std::nullopt);
    // The error text names the limit that was exceeded.
    EXPECT_THAT(big.error, Optional(HasSubstr("1000")));
}

TEST_F(WebRequestTest, ALongAnswerIsShortenedInTheLog)
{
    WebRequestManager* web = Start();
    Outcome big;
    web->Get(server.Url("/big"), Success(big), Error(big));
    ASSERT_TRUE(RunUntil([&] { return big.done(); }));
    // Shortening affects the log alone: the callback gets all 5000 bytes, while the line shows the
    // first 512 and the full size.
    EXPECT_EQ(big.success->size(), 5000u);
    EXPECT_EQ(
        log().Count("[WebRequestManager] Request successful: " + std::string(512, 'x') + "... (5000 bytes)"),
        1u);
    // "é" takes two bytes in UTF-8, so a limit of 1 falls inside it. The whole character is left
    // out, and what remains is the dots and the full byte count.
    EXPECT_EQ(LogExcerpt("é", 1), "... (2 bytes)"); // a character is never cut
}

TEST_F(WebRequestTest, ADownloadSendsNoDefaultHeaderAndWritesNoHookLine)
{
    WebRequestManager* web = Start();
    web->AddDefaultHeader("X-Game", "lanesplit");
    std::vector<std::string> tables;
    web->DownloadCSV(server.Url("/table.csv"), [&](std::string text) { tables.push_back(std::move(text)); });
    web->DownloadCSV(server.Url("/missing"), [&](std::string text) { tables.push_back(std::move(text)); });
    ASSERT_TRUE(
        RunUntil([&] { return server.requestCount() == 2 && log().Contains("Error downloading CSV"); }));
    // The error line can appear before the good download has called back, so this waits for the
    // other one. Its result is not tested here because the next expectation fails if the table is
    // missing.
    RunUntil([&] { return !tables.empty(); });
    // The server echoes the method and an empty body, hence "GET " with its trailing space. The
    // failed download adds no entry.
    EXPECT_THAT(tables, ElementsAre("GET "));
    EXPECT_EQ(server.requests()[0].HeaderCount("X-Game"), 0u);
    EXPECT_FALSE(log().Contains("[WebRequestManager]"));
    EXPECT_EQ(log().Count("⚠️ Error downloading CSV: "), 1u);
}

TEST_F(WebRequestTest, TheDownloaderGoesOnceItsDownloadHasEnded)
{
    for (const char* path : {"/table.csv", "/missing"}) {
        engine::GameObject* object = engine::GameObject::Create("Downloader");
        auto* downloader = object->AddComponent<CSVDownloader>();
        // Turns false once the object is destroyed, which is how the test sees the downloader
        // remove itself.
        engine::Ref<engine::GameObject> alive = object;
        std::vector<std::string> got;
        // A failing callback does not keep the object.
        downloader->DownloadCSV(server.Url(path), [&](std::string text) {
            // The text is stored before the throw, so the call is counted even though the callback
            // fails.
            got.push_back(text);
            throw std::runtime_error("callback failed");
        });
        ASSERT_TRUE(RunUntil([&] { return !alive; })) << path;
        EXPECT_EQ(got.size(), std::string(path) == "/missing" ? 0u : 1u) << path;
    }
    // The line comes from /missing; the exception thrown by the callback for /table.csv is not
    // reported as a download error.
    EXPECT_EQ(log().Count("⚠️ Error downloading CSV: "), 1u);
}

TEST_F(WebRequestTest, EveryNetworkFaultGoesToOnErrorAloneAndTheNextRequestSucceeds)
{
    UseSettings(R"({"net": {)" + FaultNetSettings() + "}}");
    WebRequestManager* web = Start();
    FaultServer faults(
        [](const ReceivedRequest& request) { return Reply::Status(200, "good " + request.method); });
    for (const auto& fault : NetworkFaults()) {
        SCOPED_TRACE(fault.name);
        log().Clear();
        Outcome outcome;
        // Counts both callbacks together, so a call to each of them, or two calls to one, would
        // give 2.
        int calls = 0;
        web->Get(
            faults.Url(fault), [&](std::string) { ++calls; },
            [&](std::string error) {
                ++calls;
                outcome.error = std::move(error);
            });
        ASSERT_TRUE(RunUntil([&] { return calls > 0; }));
        // A late second call would arrive in these frames, after the wait has already ended at the
        // first.
        Frames(2);
        EXPECT_EQ(calls, 1);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_FALSE(outcome.error->empty());
        EXPECT_EQ(log().Count("[WebRequestManager] Request failed: " + *outcome.error), 1u);
        EXPECT_FALSE(log().Contains("[WebRequestManager] Request successful"));
    }
    // One request for each fault the server gives: no retry.
    EXPECT_EQ(faults.requestCount(), NetworkFaults().size() - 1);
    // After all the faults the same manager completes an ordinary request, so no failure has left
    // it stuck.
    Outcome after;
    web->Post(faults.Url("/after"), {{"a", "b"}}, Success(after), Error(after));
    ASSERT_TRUE(RunUntil([&] { return after.done(); }));
    EXPECT_THAT(after.success, Optional(std::string("good POST")));
}

TEST_F(WebRequestTest, EveryNetworkFaultEndsADownloadWithItsLineAndNoCallback)
{
    UseSettings(R"({"net": {)" + FaultNetSettings() + "}}");
    WebRequestManager* web = Start();
    // Bytes that are not UTF-8 are handed on as they came: the table's reader decides.
    const std::string table = "name,value\n\xff\xfe,1\n";
    // The bytes 0xff and 0xfe cannot occur in valid UTF-8, so any check or conversion on the way
    // would change the table or reject it.
    FaultServer faults([&table](const ReceivedRequest&) { return Reply::Status(200, table); });
    std::vector<std::string> got;
    const auto keep = [&got](std::string text) { got.push_back(std::move(text)); };
    for (const auto& fault : NetworkFaults()) {
        SCOPED_TRACE(fault.name);
        log().Clear();
        web->DownloadCSV(faults.Url(fault, "/table.csv"), keep);
        ASSERT_TRUE(RunUntil([&] { return log().Contains("⚠️ Error downloading CSV: "); }));

        // The same fault again, now through a downloader component the test creates itself. With
        // the manager's download before it, that makes two error lines for each fault.
        engine::GameObject* object = engine::GameObject::Create("Downloader");
        const engine::Ref<engine::GameObject> alive = object;
        object->AddComponent<CSVDownloader>()->DownloadCSV(faults.Url(fault, "/table.csv"), keep);
        // Waits for the object to go and not for a log line, since the line of the first download
        // is already there.
        ASSERT_TRUE(RunUntil([&] { return !alive; }));
        Frames(2);
        EXPECT_EQ(log().Count("⚠️ Error downloading CSV: "), 2u);
        EXPECT_THAT(got, IsEmpty());
    }
    // Two downloads for each fault, less the one fault whose connection is refused and so does not
    // reach the server.
    EXPECT_EQ(faults.requestCount(), 2 * (NetworkFaults().size() - 1));
    web->DownloadCSV(faults.Url("/table.csv"), keep);
    engine::GameObject* object = engine::GameObject::Create("Downloader");
    object->AddComponent<CSVDownloader>()->DownloadCSV(faults.Url("/table.csv"), keep);
    // One table from the manager and one from the component, both byte for byte as served.
    ASSERT_TRUE(RunUntil([&] { return got.size() == 2; }));
    EXPECT_THAT(got, ElementsAre(table, table));
}

class ConnectivityTest : public testing::ServiceTest {
protected:
    // Writes the settings before making the root, because the manager begins its check without
    // being asked. The targets are one comma-separated string, and the timeout is in seconds. A
    // test that needs a network has to call SimulateNetwork before this.
    NetworkManager* Start(const std::string& targets, int port, double timeout = 1.0)
    {
        UseSettings(R"({"net": {"pingTargets": ")" + targets + R"(", "pingPort": )" + std::to_string(port)
            + R"(, "pingTimeoutSeconds": )" + std::to_string(timeout) + "}}");
        testing::MakeRoot({.modules = ModuleType::NetworkManager});
        return Main::Network();
    }
    // Reports a local network as reachable. A test that leaves this out runs offline, as the first
    // one below does on purpose.
    void SimulateNetwork()
    {
        engine::GetOrAddSubsystem<engine::net::Network>()->SetSimulatedReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
};

TEST_F(ConnectivityTest, OfflineTheCheckEndsFalseAtOnceWithoutAPing)
{
    LoopbackHttpServer listener([](const ReceivedRequest&) { return Reply::Status(204); });
    NetworkManager* network = Start("127.0.0.1", listener.port());
    EXPECT_FALSE(network->IsOnline());
    Frames(2);
    EXPECT_TRUE(log().Contains("Is online: False"));
    EXPECT_FALSE(network->IsOnline());
    EXPECT_FALSE(network->InternetChecker()->IsConnected());
    // The listener was ready to answer, so a count of zero shows that the check ended without
    // contacting it.
    EXPECT_EQ(listener.requestCount(), 0u);
}

TEST_F(ConnectivityTest, TheFirstTargetThatAnswersMakesItOnline)
{
    LoopbackHttpServer listener([](const ReceivedRequest&) { return Reply::Status(204); });
    SimulateNetwork();
    NetworkManager* network = Start("::1, 127.0.0.1", listener.port());
    EXPECT_FALSE(network->IsOnline()); // not before the check has ended
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Is online: "); }));
    EXPECT_TRUE(network->IsOnline());
    EXPECT_TRUE(log().Contains("Is online: True"));
    // The text is split at the comma and the blank after it is dropped.
    EXPECT_THAT(network->InternetChecker()->targets(), ElementsAre("::1", "127.0.0.1"));
    EXPECT_EQ(network->InternetChecker()->counter(), 1);
}

TEST_F(ConnectivityTest, NoTargetAnsweringEndsFalseWithinTheBudget)
{
    SimulateNetwork();
    // Taken before the root is made, so the limit covers the whole check. A steady clock is not
    // moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    // Two targets on a port nobody listens on, at half a second each. The wait allows 5 seconds
    // but the test demands less than 3, so a slow check fails on its time and not on the wait.
    NetworkManager* network = Start("127.0.0.1, 127.0.0.1", LoopbackHttpServer::UnusedPort(), 0.5);
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Is online: "); }, 5.0));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 3.0);
    EXPECT_TRUE(log().Contains("Is online: False"));
    EXPECT_FALSE(network->IsOnline());
    // A local network counts as connected; only the check pings.
    EXPECT_TRUE(network->InternetChecker()->IsConnected());
}

class TranslateTest : public testing::ServiceTest { };

TEST_F(TranslateTest, TheLanguagesAndTheTextAreEscapedIntoTheQuery)
{
    UseSettings(R"({"net": {"translateHost": "translate.example"}})");
    // A space becomes +, the & becomes %26 and the comma %2C. "ô" is two bytes in UTF-8 and so
    // becomes %C3%B4.
    EXPECT_EQ(GoogleTranslate::BuildUrl("en", "vi", "Fish & chips, tôi"),
        "https://translate.example/translate_a/"
        "single?client=gtx&sl=en&tl=vi&dt=t&q=Fish+%26+chips%2C+t%C3%B4i");
    // A language code cannot add parameters of its own.
    EXPECT_EQ(GoogleTranslate::BuildUrl("en&q=x", "vi#", "a"),
        "https://translate.example/translate_a/single?client=gtx&sl=en%26q%3Dx&tl=vi%23&dt=t&q=a");
}

TEST_F(TranslateTest, OnlyTheFirstTextOfTheAnswerIsTaken)
{
    // The translation is the first element of the first element of the first array, and it has to
    // be a string. So "bạn" in the first case is ignored, the number 5 gives nothing, and empty
    // arrays, an object, a page of HTML and an empty body give nothing either, without an
    // exception.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {R"([[["Xin chào","Hello",null,null,10],["bạn","friend"]],null,"en"])", "Xin chào"},
        {R"([[["only"]]])", "only"},
        {R"([[[5]]])", std::nullopt},
        {R"([[]])", std::nullopt},
        {R"([])", std::nullopt},
        {R"({"error": "quota"})", std::nullopt},
        {"<html>blocked</html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [body, expected] : cases) {
        EXPECT_EQ(GoogleTranslate::ParseAnswer(body), expected) << body;
    }
}

TEST_F(TranslateTest, ATranslationRunsOnTheViewModuleAndCallsBackOnce)
{
    // The text to translate picks the answer: "gone" gives an error status, "bad" a 200 that is
    // not JSON, and other texts a proper translation.
    LoopbackHttpServer service([](const ReceivedRequest& request) {
        if (request.target.find("q=gone") != std::string::npos) {
            return Reply::Status(503, "busy");
        }
        return request.target.find("q=bad") != std::string::npos ? Reply::Status(200, "not json")
                                                                 : Reply::Status(200, R"([[["Chào","Hi"]]])");
    });
    UseSettings(R"({"net": {"translateHost": ")" + service.Url("") + R"("}})");
    std::vector<std::pair<bool, std::string>> answers;
    auto record = [&](bool ok, std::string text) { answers.emplace_back(ok, std::move(text)); };

    // Without the view module there is nothing to run it on.
    GoogleTranslate::Instance()->TranslateText("en", "vi", "Hi", record);
    // No frame has run since the call, so this false comes back before TranslateText returns.
    EXPECT_THAT(answers, ElementsAre(std::pair<bool, std::string>(false, "")));

    answers.clear();
    testing::MakeRoot({.modules = ModuleType::UIManager});
    GoogleTranslate::Instance()->TranslateText("en", "vi", "Hi", record);
    GoogleTranslate::Instance()->TranslateText("en", "vi", "bad", record);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    // Both requests are under way together and may end in either order.
    EXPECT_THAT(answers,
        ::testing::UnorderedElementsAre(
            std::pair<bool, std::string>(true, "Chào"), std::pair<bool, std::string>(false, "")));
    EXPECT_EQ(engine::GameObject::Find("GoogleTranslate"), GoogleTranslate::Instance()->gameObject());

    // An error status: the error line, then false and no text; never a second call.
    answers.clear();
    log().Clear();
    GoogleTranslate::Instance()->TranslateText("en", "vi", "gone", record);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    Frames(2);
    EXPECT_THAT(answers, ElementsAre(std::pair<bool, std::string>(false, "")));
    // One failed request writes one error line, and that line carries the status.
    EXPECT_EQ(log().Count("[Zarvo] Error"), 1u);
    EXPECT_TRUE(log().Contains("503"));

    // The component goes with its scene; the next call makes a new one.
    const engine::Ref<GoogleTranslate> before = GoogleTranslate::Instance();
    // An empty scene is enough: loading it takes down the old one and the translator's object with
    // it.
    engine::SceneManager::AddToBuild("Menu", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Menu");
    Frame();
    // The Ref notices the destruction, where a raw pointer kept from before would dangle. Callers
    // should ask Instance() again and not store its result across scenes.
    EXPECT_FALSE(before);
    GoogleTranslate* after = GoogleTranslate::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameObject()->name(), "GoogleTranslate");
}

TEST_F(TranslateTest, EveryNetworkFaultAndEveryAnswerWithoutATranslationCallsBackFalseOnce)
{
    FaultServer faults([](const ReceivedRequest& request) {
        // The text is the last parameter of the address, so the end of the target identifies it.
        if (request.target.ends_with("q=page")) {
            return Reply::Status(200, "<html>blocked</html>");
        }
        if (request.target.ends_with("q=empty")) {
            return Reply::Status(200);
        }
        if (request.target.ends_with("q=bytes")) {
            // The brackets and quotes form the expected shape, but the bytes inside the string are
            // not UTF-8, so the answer counts as holding no translation.
            return Reply::Status(200, "[[[\"\xff\xfe\"]]]"); // not UTF-8
        }
        return Reply::Status(200, R"([[["Chào","Hi"]]])");
    });
    UseSettings(R"({"net": {"translateHost": ")" + faults.Url("") + R"(", )" + FaultNetSettings() + "}}");
    testing::MakeRoot({.modules = ModuleType::UIManager});
    std::vector<std::pair<bool, std::string>> answers;
    // Empties the answers and the log before each call, so the counts afterwards belong to this
    // text alone. The two extra frames give a second callback time to show up.
    const auto translate = [&](std::string_view text) {
        answers.clear();
        log().Clear();
        GoogleTranslate::Instance()->TranslateText("en", "vi", text,
            [&](bool ok, std::string translation) { answers.emplace_back(ok, translation); });
        EXPECT_TRUE(RunUntil([&] { return !answers.empty(); }));
        Frames(2);
    };
    // The address is the service's: each fault is served to the next request. A refused connection
    // reaches the client as the redirect to a dead port does.
    for (const auto& fault : NetworkFaults()) {
        if (fault.fault == NetworkFault::Refused) {
            continue;
        }
        SCOPED_TRACE(fault.name);
        // Has to come before the call, as the fault applies to the next request the server
        // receives.
        faults.Next(fault);
        translate("Hi");
        EXPECT_THAT(answers, ElementsAre(std::pair<bool, std::string>(false, "")));
        EXPECT_EQ(log().Count("[Zarvo] Error "), 1u);
    }
    for (const char* text : {"page", "empty", "bytes"}) {
        SCOPED_TRACE(text);
        translate(text);
        EXPECT_THAT(answers, ElementsAre(std::pair<bool, std::string>(false, "")));
        // These answers arrive with status 200, so the request itself succeeds and the failure is
        // reported in a line of its own.
        EXPECT_EQ(log().Count("[GoogleTranslate] The answer holds no translation"), 1u);
    }
    // The same server and component still deliver a translation after every failure above.
    translate("Hi");
    EXPECT_THAT(answers, ElementsAre(std::pair<bool, std::string>(true, "Chào")));
}

} // namespace
} // namespace Zarvo
