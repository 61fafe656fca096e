/*
 * Drives an InternetChecker frame by frame and checks when its popup appears, what that does to
 * the time scale and the ads, and when the endpoint is asked. Build writes the settings, boots a
 * new run, registers the popup template and spawns the checker; a test then sets reachability,
 * calls the static StartCheck and moves one of two clocks. Run advances engine time so that passes
 * become due, while Settle and RunUntil with zero-length frames let real network exchanges finish
 * without making another pass due. Tests with a local server start it before Build, because its
 * address goes into the settings.
 */
#include "sdk/Managers/InternetChecker.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "engine/ui/button.h"
#include "platform/os/os_bridge.h"
#include "sdk/Components/InternetCheckerObject.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Utilities/SdkTimeScale.h"
#include "tests/sdk/download_fixture.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/network_faults.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using lanesplit::testing::LoopbackHttpServer;
using lanesplit::testing::ReceivedRequest;
using lanesplit::testing::Reply;
using lanesplit::testing::RunUntil;
using lanesplit::testing::SdkScene;
using lanesplit::testing::SetReachable;
using lanesplit::testing::Spawn;

constexpr std::string_view kTemplate = "Sdk/NoInternetPopup";
constexpr std::string_view kNullPopup = "InternetCheck: popupNoInternet is null";

// The defaults describe a checker that is on, has its template and goes by the platform's report
// alone; a test names just the fields it changes. With the local interval of 1 s set in Build,
// intervalRemote is also the number of passes from one request to the next, so 3.0 means passes 1,
// 4 and 7.
struct Options {
    bool enable = true;
    bool serverEnable = false;
    float intervalRemote = 60.0f;
    std::string templateName = std::string(kTemplate);
    bool registerTemplate = true;
    std::string remoteConfig = R"({"values": {}})";
    // The .invalid top-level domain is reserved and never resolves, so a request made by mistake
    // cannot reach a real host.
    std::string host = "https://connectivity.invalid";
};

class InternetCheckerTest : public lanesplit::testing::SdkTest {
protected:
    // The services with the checker on an object of its own; its first frame has run.
    void Build(const Options& options = {})
    {
        {
            std::ofstream(folder() / "settings.json")
                << R"({"net": {"connectivityHost": ")" << options.host << R"("}})";
        }
        // Tests that loop over cases call Build repeatedly; Boot gives each case a run with an
        // empty log, which exact log counts rely on.
        Boot();
        WriteSim("remote_config.json", options.remoteConfig);
        if (options.registerTemplate) {
            engine::Resources::RegisterPrefab(std::string(kTemplate), [] {
                engine::GameObject* root = engine::GameObject::Create("NoInternetPopup");
                root->AddComponent<engine::RectTransform>();
                auto* popup = root->AddComponent<InternetCheckerObject>();
                const auto button = [root](const char* name) {
                    engine::GameObject* made = engine::GameObject::Create(name);
                    made->AddComponent<engine::RectTransform>();
                    made->transform()->SetParent(root->transform(), false);
                    return made->AddComponent<engine::Button>();
                };
                popup->_openSettings = button("Wifi");
                popup->_closeButton = button("Close");
                return root;
            });
        }
        SdkSettings settings;
        // Keeps the SDK from starting its services by itself: analytics and remote configuration
        // are initialised by hand below, in a known order.
        settings.SDK_AUTO_INIT = false;
        settings.NETWORK_CHECK_ENABLE = options.enable;
        settings.NETWORK_CHECK_NOTIFY_TEMPLATE = options.templateName;
        settings.NETWORK_CHECK_SERVER_ENABLE = options.serverEnable;
        // One second is 20 steps of Run, so Run(1.0) brings one pass while the network is
        // reachable.
        settings.NETWORK_CHECK_INTERVAL_LOCAL = 1.0f;
        settings.NETWORK_CHECK_INTERVAL_REMOTE = options.intervalRemote;
        // The banner network logs what is taken away for the no-internet reason.
        settings.BANNER_NETWORK = Mavik::Data::AdNetwork::Admob;
        settings.AD_DEBUG_LOG_ENABLE = true;
        scene_ = SdkScene::Build(settings);
        scene_.analytics->Initialize();
        scene_.remoteConfig->Initialize();
        Frames(8);
        // The remote values have to be in before the checker's first frame, which already goes by
        // the on/off switch and sets the popup up if it is on.
        ASSERT_EQ(RemoteConfigManager::IsInitialized(), true);
        checker_ = Spawn<InternetChecker>("InternetChecker");
        Frame();
    }

    bool Shown() const { return checker_->IsPopupShown(); }
    engine::Button* Button(const char* name) const
    {
        return checker_->popup()->transform()->Find(name)->GetComponent<engine::Button>();
    }
    // Frames of `seconds` of real time in steps of 0.05 s.
    void Run(double seconds)
    {
        // Added steps of 0.05 can end a rounding error below the target; the margin keeps that
        // from costing an extra frame. Run(0.2) is 4 frames and Run(0.95) is 19.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.05) {
            Frame(0.05);
        }
    }
    // Frames that move no clock on, for `ms` of wall-clock time: an exchange with the loopback
    // server ends and the loop takes its answer, but no pass becomes due.
    void Settle(int ms = 150)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            Frame(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    SdkScene scene_;
    InternetChecker* checker_ = nullptr;
};

// Either switch is enough to turn the check off: the second case leaves the setting on and lets
// the remote value overrule it. The absent log line matters because a start that merely lacked its
// popup would write one.
TEST_F(InternetCheckerTest, SwitchedOffTheCheckStartsNothingAndLogsNothing)
{
    struct Case {
        const char* name;
        bool enable;
        std::string remoteConfig;
    };
    for (const Case& c : std::vector<Case>{{"settings", false, R"({"values": {}})"},
             {"remote", true, R"({"values": {"internet_checker_active": false}})"}}) {
        Build({.enable = c.enable, .remoteConfig = c.remoteConfig});
        SetReachable(false);
        EXPECT_FALSE(checker_->IsActive()) << c.name;
        InternetChecker::StartCheck(0.0f);
        Run(1.0);
        EXPECT_EQ(checker_->popup(), nullptr) << c.name;
        EXPECT_FALSE(checker_->IsChecking()) << c.name;
        EXPECT_FALSE(log().Contains(kNullPopup)) << c.name;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << c.name;
    }
}

// Switched off when the checker got its first frame (the last launch's cached switch; this launch
// fetched no value for it) and on by the time of the start: the set-up is made then; a start that
// finds it off again ends the check.
TEST_F(InternetCheckerTest, ACheckSwitchedOnLaterIsSetUpAtTheStartAndSwitchedOffEndsAtTheNext)
{
    // The cache key is the remote key with the prefix rc_. The values fetched in Build are empty,
    // so this cached one decides.
    engine::Preferences::SetString("rc_internet_checker_active", "false");
    engine::Preferences::Save();
    Build();
    EXPECT_FALSE(checker_->IsActive());
    EXPECT_EQ(checker_->popup(), nullptr);

    // Changed within the same run, without a Boot, so StartCheck has to read the switch again
    // rather than keep what the first frame saw.
    engine::Preferences::SetString("rc_internet_checker_active", "true");
    SetReachable(false);
    InternetChecker::StartCheck(0.0f);
    ASSERT_NE(checker_->popup(), nullptr);
    EXPECT_TRUE(checker_->IsChecking());
    Run(0.1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(log().Contains(kNullPopup));

    // Switched off again: the next start ends the check and gives the game back.
    engine::Preferences::SetString("rc_internet_checker_active", "false");
    InternetChecker::StartCheck(0.0f);
    EXPECT_FALSE(checker_->IsChecking());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // One second covers several offline intervals of 0.15 s, so a loop still alive would show the
    // popup again.
    Run(1.0);
    EXPECT_FALSE(Shown());
}

TEST_F(InternetCheckerTest, WithoutItsTemplateEveryStartLogsTheMissingPopupAndNoLoopRuns)
{
    for (const Options& options : std::vector<Options>{{.templateName = ""}, {.registerTemplate = false}}) {
        Build(options);
        SetReachable(false);
        InternetChecker::StartCheck(0.0f);
        InternetChecker::StartCheck(0.0f);
        EXPECT_EQ(log().Count(kNullPopup), 2) << options.templateName;
        EXPECT_FALSE(checker_->IsChecking());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(InternetCheckerTest, NoCheckRunsBeforeTheFirstStartAndNoCheckerMeansNothingHappens)
{
    // No checker yet: the static calls do nothing.
    InternetChecker::StartCheck(0.0f);
    InternetChecker::StopCheck();
    InternetChecker::ClosePopup();

    Build();
    SetReachable(false);
    ASSERT_NE(checker_->popup(), nullptr);
    EXPECT_EQ(checker_->popup()->transform()->parent(), checker_->transform());
    Run(3.0);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(checker_->IsChecking());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(InternetCheckerTest, LosingTheNetworkShowsThePopupStopsTimeAndTakesTheAdsAwayUntilItReturns)
{
    Build();
    SetReachable(true);
    InternetChecker::StartCheck(0.0f);
    EXPECT_TRUE(checker_->IsChecking());
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(checker_->IsNetworkReachable());

    // Flight mode: within one INTERVAL_LOCAL of real time.
    SetReachable(false);
    // 19 steps end just short of the 1 s pass; the two steps after them carry the clock to 1.05 s
    // and past it.
    Run(0.95);
    EXPECT_FALSE(Shown());
    Run(0.1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(checker_->IsNetworkReachable());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(log().Contains("DismissInternetBannerMRecs"));

    // Offline passes come every 0.15 s of real time, also with the time scale at 0.
    SetReachable(true);
    // Four steps, 0.2 s, are enough for one offline pass. The wait has to count unscaled time: the
    // popup holds the scale at 0, and a scaled wait would never see the network return.
    Run(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(log().Contains("RestoreInternetBannerMRecs"));
}

TEST_F(InternetCheckerTest, ThePopupsButtonsOpenTheWifiSettingsAndCloseItUntilTheNextOfflinePass)
{
    Build();
    SetReachable(false);
    InternetChecker::StartCheck(0.0f);
    // With a delay of 0 the first offline pass runs inside StartCheck, so the popup is up before a
    // frame has run.
    ASSERT_TRUE(Shown());

    Button("Wifi")->onClick().Invoke();
    const auto& started = engine::GetOrAddSubsystem<platform::os::OsBridge>()->startedActivities();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].action, "android.settings.WIFI_SETTINGS");
    EXPECT_TRUE(Shown());

    Button("Close")->onClick().Invoke();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(checker_->IsChecking());
    Run(0.2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(InternetCheckerTest, TheTimeScaleComesBackOnlyWhenThePopupStoppedItAndNothingChangedItSince)
{
    struct Case {
        const char* name;
        float before; // the scale when the popup opens
        float meanwhile; // set while it is up; < 0 for nothing
        float after;
    };
    for (const Case& c : std::vector<Case>{
             {"running", 0.5f, -1.0f, 0.5f}, {"paused", 0.0f, -1.0f, 0.0f}, {"changed", 1.0f, 0.3f, 0.3f}}) {
        Build();
        engine::Time::SetTimeScale(c.before);
        SetReachable(false);
        InternetChecker::StartCheck(0.0f);
        ASSERT_TRUE(Shown()) << c.name;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << c.name;
        if (c.meanwhile >= 0.0f) {
            engine::Time::SetTimeScale(c.meanwhile);
        }
        SetReachable(true);
        Run(0.2);
        EXPECT_FALSE(Shown()) << c.name;
        EXPECT_EQ(engine::Time::timeScale(), c.after) << c.name;
    }
}

TEST_F(InternetCheckerTest, StartingWhileRunningStartsAfreshAndStoppingHidesThePopup)
{
    Build();
    SetReachable(false);
    InternetChecker::StartCheck(0.0f);
    ASSERT_TRUE(Shown());
    // A second start keeps the check running: the popup goes and its first pass brings it back.
    InternetChecker::StartCheck(0.0f);
    EXPECT_TRUE(checker_->IsChecking());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    InternetChecker::StopCheck();
    EXPECT_FALSE(checker_->IsChecking());
    EXPECT_FALSE(Shown());
    // 1 and not 0 shows that the second start gave time back before its first pass stopped it
    // again. Had it noted the scale while the old popup still held it at 0, the game would stay
    // frozen here.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Run(1.0);
    EXPECT_FALSE(Shown());
}

TEST_F(InternetCheckerTest, ADelayedStartWaitsGameTimeWhichAScaleOfZeroNeverGives)
{
    Build();
    SetReachable(false);
    engine::Time::SetTimeScale(0.0f);
    InternetChecker::StartCheck(2.0f);
    // Five real seconds at scale 0 add no game time, so the 2 s delay has not begun to shrink.
    Run(5.0);
    EXPECT_FALSE(Shown());

    engine::Time::SetTimeScale(1.0f);
    InternetChecker::StartCheck(2.0f); // starts afresh, with its own delay
    // 1.9 s, then 2.1 s, on either side of the delay; the frames run before the restart count for
    // nothing.
    Run(1.9);
    EXPECT_FALSE(Shown());
    Run(0.2);
    EXPECT_TRUE(Shown());
}

TEST_F(InternetCheckerTest, OnlyA204FromTheEndpointCountsAsInternet)
{
    struct Case {
        const char* name;
        int status; // 0: nothing listens
        bool shown;
    };
    for (const Case& c : std::vector<Case>{
             {"204", 204, false}, {"200", 200, true}, {"503", 503, true}, {"refused", 0, true}}) {
        LoopbackHttpServer server(
            [status = c.status](const ReceivedRequest&) { return Reply::Status(status); });
        const std::string host = c.status == 0
            ? "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort())
            : server.Url("");
        Build({.serverEnable = true, .host = host});
        SetReachable(true);
        InternetChecker::StartCheck(0.0f);
        if (c.shown) {
            // Zero-length frames keep a second pass from becoming due, which is why exactly one
            // request is expected below.
            EXPECT_TRUE(RunUntil([this] { Frame(0.0); }, [this] { return Shown(); })) << c.name;
        } else {
            // A counted request need not be an answered one yet. Settle gives the answer time to
            // reach the checker; otherwise finding no popup would prove nothing.
            EXPECT_TRUE(RunUntil([this] { Frame(0.0); }, [&server] { return server.requestCount() == 1; }));
            Settle();
            EXPECT_FALSE(Shown()) << c.name;
        }
        if (c.status != 0) {
            ASSERT_EQ(server.requestCount(), 1u) << c.name;
            EXPECT_EQ(server.requests()[0].method, "HEAD");
            EXPECT_EQ(server.requests()[0].target, "/generate_204");
        }
        InternetChecker::StopCheck();
    }
}

TEST_F(InternetCheckerTest, EveryFaultOfTheEndpointShowsThePopupForItsPassAndA204LaterHidesIt)
{
    // The endpoint's address is fixed: each fault is served to the next request, every other
    // request gets the 204. A refused connection is a case of its own above.
    lanesplit::testing::FaultServer faults([](const ReceivedRequest&) { return Reply::Status(204); });
    // With both intervals at 1 s each reachable pass makes a request.
    Build({.serverEnable = true, .intervalRemote = 1.0f, .host = faults.Url("")});
    SetReachable(true);
    InternetChecker::StartCheck(0.0f);
    ASSERT_TRUE(RunUntil([this] { Frame(0.0); }, [&faults] { return faults.requestCount() == 1; }));
    Settle();
    EXPECT_FALSE(Shown());
    for (const auto& fault : lanesplit::testing::NetworkFaults()) {
        if (fault.fault == lanesplit::testing::NetworkFault::Refused) {
            continue;
        }
        SCOPED_TRACE(fault.name);
        const size_t before = faults.requestCount();
        faults.Next(fault);
        Run(1.0); // the next pass asks the endpoint; one without an answer waits for its time-out
        EXPECT_TRUE(RunUntil([this] { Frame(0.0); }, [this] { return Shown(); }));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        Run(1.0);
        EXPECT_TRUE(RunUntil([this] { Frame(0.0); }, [this] { return !Shown(); }));
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_EQ(faults.requestCount(), before + 2);
    }
    InternetChecker::StopCheck();
}

// 3 s over 1 s makes a request due on passes 1, 4 and 7. Passes 2 and 3 have no failed answer to
// go by, just the platform's report of a connection, so the popup goes although the portal still
// blocks.
TEST_F(InternetCheckerTest, RequestsComeOnTheFirstPassThenEveryRemoteOverLocalPassesWhileReachable)
{
    // A captive portal: connected, but the endpoint answers 200.
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Status(200); });
    Build({.serverEnable = true, .intervalRemote = 3.0f, .host = server.Url("")});
    SetReachable(true);
    InternetChecker::StartCheck(0.0f);
    ASSERT_TRUE(RunUntil([this] { Frame(0.0); }, [this] { return Shown(); }));

    // Pass 2 makes no request and the popup goes; pass 4 is due again.
    const auto pass = [this] {
        Run(1.0);
        Settle();
    };
    pass();
    EXPECT_FALSE(Shown());
    pass();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(server.requestCount(), 1u);
    pass();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_TRUE(Shown());

    // Offline passes make no request but keep counting: the first pass back online is due.
    SetReachable(false);
    // Pass 5 comes at the end of the 1 s wait already under way; from then on passes follow each
    // 0.15 s, so the second Run carries the count past 7, where a request is due. It stays owed
    // until the network is back.
    Run(1.0);
    Run(1.0);
    EXPECT_EQ(server.requestCount(), 2u);
    SetReachable(true);
    Run(0.2);
    Settle();
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_TRUE(Shown());
}

TEST_F(InternetCheckerTest, WithoutServerRequestsOnlyThePlatformsReportCounts)
{
    // A status of 500 would bring the popup up, so even one request would show in the checks at
    // the end.
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Status(500); });
    Build({.serverEnable = false, .host = server.Url("")});
    SetReachable(true);
    InternetChecker::StartCheck(0.0f);
    for (int i = 0; i < 3; ++i) {
        Run(1.0);
        Settle(30);
    }
    EXPECT_FALSE(Shown());
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(InternetCheckerTest, TheHostSettingGivesTheEndpointAddress)
{
    struct Case {
        std::string host;
        std::string url;
    };
    // A host without a scheme gets https, a given scheme is kept, and a trailing slash is not
    // doubled before the path.
    for (const Case& c : std::vector<Case>{{"https://check.example", "https://check.example/generate_204"},
             {"check.example", "https://check.example/generate_204"},
             {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/generate_204"}, {"", ""}}) {
        {
            std::ofstream(folder() / "settings.json")
                << R"({"net": {"connectivityHost": ")" << c.host << R"("}})";
        }
        Boot();
        EXPECT_EQ(InternetChecker::EndpointUrl(), c.url) << c.host;
    }
}

} // namespace
