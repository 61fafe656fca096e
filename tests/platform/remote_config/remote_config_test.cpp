/*
 * Drives the simulated remote config service through its three operations, setting defaults,
 * fetching and activating, and checks what a reader sees after each one. Answers arrive on a
 * callback thread, so a test requests an operation, drains that thread and then reads the values.
 * The default instance serves most tests through the fixture's StartUp chain, while tests that
 * need a clean or newly read script build their own instance on the same callback thread. Fetched
 * values stay apart from the readable ones until an activation succeeds, which is why many checks
 * read the same key before and after it.
 */
#include "platform/remote_config/remote_config.h"

#include "tests/platform/common/platform_fixture.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace platform::remote_config {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

using Activation = std::pair<TaskStatus, bool>;

// The optionals stay empty until the matching callback has run, so a test can tell a step that was
// not reached from one that answered with a failure.
class RemoteConfigTest : public testing::PlatformTest {
protected:
    RemoteConfig& config() { return *RemoteConfig::defaultInstance(); }

    // The start-up as the SDK runs it, every step from the previous step's answer on the callback
    // thread: defaults, a fetch with no cache, and an activation when the fetch succeeded.
    void StartUp(std::map<std::string, DefaultValue> defaults)
    {
        // The service pointer is taken once here and handed down the chain, so the nested
        // callbacks on the other thread do not go through config() again.
        RemoteConfig* service = &config();
        service->SetDefaultsAsync(defaults, [this, service](TaskStatus status) {
            defaultsSet_ = status;
            // The fetch is requested whatever status the defaults came back with; that status is
            // recorded but does not gate the chain.
            service->FetchAsync(0, [this, service](TaskStatus fetch) {
                fetched_ = fetch;
                fetchedOnMain_ = std::this_thread::get_id() == main_;
                const std::optional<ConfigInfo> info = service->info();
                // Three conditions must hold before activation: the fetch task completed, fetch
                // information exists, and that information says Success. The optional is tested
                // before it is dereferenced. On an early return activated_ stays empty, which the
                // tests read as "activation was not requested".
                if (fetch != TaskStatus::RanToCompletion || !info
                    || info->lastFetchStatus != LastFetchStatus::Success) {
                    return;
                }
                service->ActivateAsync([this](TaskStatus activate, bool activated) {
                    activated_ = Activation{activate, activated};
                });
            });
        });
    }

    // Each step answers on the drain after the one that answered the step before it.
    void DrainStartUp()
    {
        // Three passes match the three chained operations. One drain would deliver the defaults'
        // answer alone, because the fetch is requested from inside that callback. A chain that
        // stops early leaves the later passes with nothing to deliver.
        for (int step = 0; step < 3; ++step) {
            Drain();
        }
    }

    // Taken while the fixture is constructed, on the thread that runs the test, and compared
    // inside the fetch callback.
    std::thread::id main_ = std::this_thread::get_id();
    std::optional<TaskStatus> defaultsSet_;
    std::optional<TaskStatus> fetched_;
    // Starts as true so that the check for a callback off the main thread also fails when the
    // fetch callback did not run at all.
    bool fetchedOnMain_ = true;
    std::optional<Activation> activated_;
};

TEST_F(RemoteConfigTest, AFetchBringsTheFileValuesOnceActivated)
{
    WriteSim("remote_config.json", R"({
        "values": {"ad_inters_step": 3, "ad_banner_active": false, "title": "Hello", "ratio": 2.5,
                   "cf_other_games": [{"name": "Rally"}], "empty": "", "nothing": null}
    })");
    // One key is in both sources and one is in the defaults alone. The file must win for
    // ad_inters_step (3 over 1), and only_default must survive the activation.
    StartUp({{"ad_inters_step", int64_t{1}}, {"only_default", true}});
    DrainStartUp();
    EXPECT_EQ(defaultsSet_, TaskStatus::RanToCompletion);
    EXPECT_EQ(fetched_, TaskStatus::RanToCompletion);
    EXPECT_FALSE(fetchedOnMain_);
    ASSERT_TRUE(config().info());
    EXPECT_EQ(config().info()->lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(activated_, Activation(TaskStatus::RanToCompletion, true));

    EXPECT_EQ(config().GetValue("ad_inters_step"), "3");
    EXPECT_EQ(config().GetValue("ad_banner_active"), "false");
    EXPECT_EQ(config().GetValue("title"), "Hello");
    EXPECT_EQ(config().GetValue("ratio"), "2.5");
    // A structured value comes back as compact JSON text: the space after the colon in the file is
    // gone.
    EXPECT_EQ(config().GetValue("cf_other_games"), R"([{"name":"Rally"}])");
    EXPECT_EQ(config().GetValue("empty"), "");
    EXPECT_EQ(config().GetValue("only_default"), "true");
    // A JSON null leaves the key without a value, just like a key that was not mentioned, whereas
    // the empty string above is a real value. The full list below therefore has "empty" but not
    // "nothing".
    EXPECT_EQ(config().GetValue("nothing"), std::nullopt);
    EXPECT_EQ(config().GetValue("unknown"), std::nullopt);
    EXPECT_THAT(config().allValues(),
        ElementsAre(Pair("ad_banner_active", "false"), Pair("ad_inters_step", "3"),
            Pair("cf_other_games", R"([{"name":"Rally"}])"), Pair("empty", ""), Pair("only_default", "true"),
            Pair("ratio", "2.5"), Pair("title", "Hello")));

    // Nothing new was fetched since: a second activation activates nothing.
    std::optional<Activation> again;
    config().ActivateAsync([&again](TaskStatus status, bool activated) {
        again = Activation{status, activated};
    });
    Drain();
    EXPECT_EQ(again, Activation(TaskStatus::RanToCompletion, false));
}

TEST_F(RemoteConfigTest, DefaultsAreReadAsTextUntilAFetchIsActivated)
{
    // Copies the current script and changes the values alone, so the outcomes and delays keep
    // their defaults.
    RemoteConfig::Config script = config().config();
    script.values = {{"i", "9"}};
    config().SetConfig(script);
    std::optional<TaskStatus> set;
    // One default of each kind, to fix its text form: -5 gives "-5", 0.1 gives "0.1" without extra
    // digits, false gives "false", and a string stays as it is.
    config().SetDefaultsAsync({{"i", int64_t{-5}}, {"d", 0.1}, {"b", false}, {"s", std::string("x")}},
        [&set](TaskStatus status) { set = status; });
    EXPECT_EQ(config().GetValue("i"), std::nullopt); // not before the operation ends
    Drain();
    EXPECT_EQ(set, TaskStatus::RanToCompletion);
    EXPECT_THAT(config().allValues(),
        ElementsAre(Pair("b", "false"), Pair("d", "0.1"), Pair("i", "-5"), Pair("s", "x")));

    // A null callback is accepted. The operation still takes effect on the drain, as the
    // activation below proves by changing "i" from -5 to 9.
    config().FetchAsync(0, nullptr);
    Drain();
    EXPECT_EQ(config().GetValue("i"), "-5"); // fetched, not yet activated
    config().ActivateAsync(nullptr);
    Drain();
    EXPECT_EQ(config().GetValue("i"), "9");
}

TEST_F(RemoteConfigTest, EachFailurePointStopsTheStartUp)
{
    using Fetch = RemoteConfig::FetchOutcome;
    // The first three fields after the name are the script given to the service or the answer it
    // owes; the last two say what the start-up must then have seen. An empty activation means that
    // the request was not made, which differs from one that was made and refused.
    struct Case {
        const char* name;
        Fetch fetch;
        TaskStatus activate;
        TaskStatus fetchAnswer;
        std::optional<LastFetchStatus> info; // nothing: no fetch information
        std::optional<Activation> activation;
    };
    // A faulted or canceled fetch must report Failure even though its script says Success, so the
    // task status outranks the scripted information. Apart from the last row, activation is
    // scripted to succeed: were it requested by mistake, the step would read "3" instead of "1".
    // The empty braces of the last row stand for a successful fetch.
    const Case cases[] = {
        {"fetch faulted", {TaskStatus::Faulted, true, LastFetchStatus::Success}, TaskStatus::RanToCompletion,
            TaskStatus::Faulted, LastFetchStatus::Failure, std::nullopt},
        {"fetch canceled", {TaskStatus::Canceled, true, LastFetchStatus::Success},
            TaskStatus::RanToCompletion, TaskStatus::Canceled, LastFetchStatus::Failure, std::nullopt},
        {"no fetch information", {TaskStatus::RanToCompletion, false, LastFetchStatus::Success},
            TaskStatus::RanToCompletion, TaskStatus::RanToCompletion, std::nullopt, std::nullopt},
        {"last fetch failed", {TaskStatus::RanToCompletion, true, LastFetchStatus::Failure},
            TaskStatus::RanToCompletion, TaskStatus::RanToCompletion, LastFetchStatus::Failure, std::nullopt},
        {"last fetch pending", {TaskStatus::RanToCompletion, true, LastFetchStatus::Pending},
            TaskStatus::RanToCompletion, TaskStatus::RanToCompletion, LastFetchStatus::Pending, std::nullopt},
        {"activation refused", {}, TaskStatus::Faulted, TaskStatus::RanToCompletion, LastFetchStatus::Success,
            Activation(TaskStatus::Faulted, false)},
    };
    CallbackThread& thread = callbacks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new instance for each row keeps one row's defaults and fetched values out of the next.
        // It shares the fixture's callback thread, so the fixture's drains deliver its answers
        // too.
        RemoteConfig fresh(thread);
        RemoteConfig::Config script;
        script.values = {{"step", "3"}};
        script.fetch = c.fetch;
        script.activateStatus = c.activate;
        fresh.SetConfig(script);

        std::optional<TaskStatus> fetched;
        std::optional<Activation> activated;
        // The same chain as StartUp, written out because that helper works on the default instance
        // and the fixture's fields. The lambdas hold references to locals of this loop pass, so
        // the drains below must deliver the answers before the pass ends.
        fresh.SetDefaultsAsync({{"step", int64_t{1}}}, [&](TaskStatus) {
            fresh.FetchAsync(0, [&](TaskStatus status) {
                fetched = status;
                const std::optional<ConfigInfo> info = fresh.info();
                if (status == TaskStatus::RanToCompletion && info
                    && info->lastFetchStatus == LastFetchStatus::Success) {
                    fresh.ActivateAsync([&](TaskStatus a, bool done) { activated = Activation{a, done}; });
                }
            });
        });
        DrainStartUp();
        EXPECT_EQ(fetched, c.fetchAnswer);
        const std::optional<ConfigInfo> info = fresh.info();
        // Presence is compared first, so a row with information on one side alone fails here, and
        // the values are compared when both sides have one.
        EXPECT_EQ(info.has_value(), c.info.has_value());
        if (info && c.info) {
            EXPECT_EQ(info->lastFetchStatus, *c.info);
        }
        EXPECT_EQ(activated, c.activation);
        EXPECT_EQ(fresh.GetValue("step"), "1"); // the default: nothing fetched was activated
    }
}

TEST_F(RemoteConfigTest, TheFileSetsEveryFailurePointAndItsDefaultsAreThoseOfSuccess)
{
    {
        // Read before the file is written, so these are the values the service has without any
        // script.
        RemoteConfig::Config defaults = config().config();
        EXPECT_EQ(defaults.mode, SimMode::Scripted);
        EXPECT_TRUE(defaults.values.empty());
        EXPECT_EQ(defaults.fetch.status, TaskStatus::RanToCompletion);
        EXPECT_TRUE(defaults.fetch.info);
        EXPECT_EQ(defaults.fetch.lastFetchStatus, LastFetchStatus::Success);
        EXPECT_EQ(defaults.activateStatus, TaskStatus::RanToCompletion);
        EXPECT_EQ(defaults.fetchDelaySeconds, 0.0);
    }
    // These settings differ from the defaults checked above, so a key that was not read would keep
    // its default and fail its check.
    WriteSim("remote_config.json", R"({
        "mode": "manual",
        "values": {"a": "1"},
        "setDefaults": {"delaySeconds": 0.5},
        "fetch": {"status": "Canceled", "info": false, "lastFetchStatus": "Pending", "delaySeconds": 2},
        "activate": {"status": "Faulted", "delaySeconds": -1}
    })");
    // A second instance is needed because the default one was already in use when the file was
    // written.
    RemoteConfig reread(callbacks());
    const RemoteConfig::Config read = reread.config();
    EXPECT_EQ(read.mode, SimMode::Manual);
    EXPECT_THAT(read.values, ElementsAre(Pair("a", "1")));
    EXPECT_EQ(read.setDefaultsDelaySeconds, 0.5);
    EXPECT_EQ(read.fetch.status, TaskStatus::Canceled);
    EXPECT_FALSE(read.fetch.info);
    EXPECT_EQ(read.fetch.lastFetchStatus, LastFetchStatus::Pending);
    EXPECT_EQ(read.fetchDelaySeconds, 2.0);
    EXPECT_EQ(read.activateStatus, TaskStatus::Faulted);
    // The negative delay is kept as given rather than clamped to zero; for a fetch such a delay
    // means that no answer comes.
    EXPECT_EQ(read.activateDelaySeconds, -1.0);
}

TEST_F(RemoteConfigTest, WithinTheCacheExpirationAFetchKeepsTheValuesFetchedBefore)
{
    RemoteConfig::Config script = config().config();
    script.values = {{"k", "first"}};
    config().SetConfig(script);
    config().FetchAsync(0, nullptr);
    Drain();
    config().ActivateAsync(nullptr);
    Drain();
    EXPECT_EQ(config().GetValue("k"), "first");

    script.values = {{"k", "second"}};
    // The script now offers "second", but the service still holds the result of the fetch made a
    // moment ago.
    config().SetConfig(script);
    const engine::Ticks tenSeconds = engine::SecondsToTicks(10.0);
    std::optional<Activation> activated;
    // The expiration is the age up to which an earlier fetch may still serve. Zero, used for the
    // first fetch, accepts no cached result.
    const auto fetchAndActivate = [&](engine::Ticks expiration) {
        config().FetchAsync(expiration, [&](TaskStatus) {
            config().ActivateAsync([&](TaskStatus status, bool done) {
                activated = Activation{status, done};
            });
        });
        Drain(); // the fetch
        Drain(); // the activation it asks for
    };
    fetchAndActivate(tenSeconds);
    // The fetch was answered from the cache and brought nothing new, so the activation completes
    // normally but reports false.
    EXPECT_EQ(activated, Activation(TaskStatus::RanToCompletion, false));
    EXPECT_EQ(config().GetValue("k"), "first");

    // A frame is 0.02 s here, so 500 of them make the 10 s.
    Frames(500); // 10 s later the cache has expired
    fetchAndActivate(tenSeconds);
    EXPECT_EQ(activated, Activation(TaskStatus::RanToCompletion, true));
    EXPECT_EQ(config().GetValue("k"), "second");
}

TEST_F(RemoteConfigTest, ManualModeKeepsEachOperationWaitingForTheTest)
{
    WriteSim("remote_config.json", R"({"mode": "manual", "values": {"k": "v"}})");
    StartUp({{"k", std::string("default")}});
    Frames(20);
    Drain();
    // Neither the frames nor the drain completes an operation in manual mode; the request stays
    // counted as pending until the test answers it.
    EXPECT_FALSE(defaultsSet_);
    EXPECT_EQ(config().pending(RemoteConfig::Operation::SetDefaults), 1u);
    // Completing an operation that nobody has requested returns false. The fetch is not requested
    // before the defaults have answered.
    EXPECT_FALSE(config().CompleteFetch({}));

    EXPECT_TRUE(config().CompleteSetDefaults());
    Drain();
    EXPECT_EQ(defaultsSet_, TaskStatus::RanToCompletion);
    EXPECT_FALSE(fetched_);
    EXPECT_EQ(config().pending(RemoteConfig::Operation::Fetch), 1u);

    // The empty outcome is the default one, a successful fetch with information, so the chain goes
    // on to ask for an activation.
    EXPECT_TRUE(config().CompleteFetch({}));
    Drain();
    EXPECT_EQ(fetched_, TaskStatus::RanToCompletion);
    EXPECT_EQ(config().pending(RemoteConfig::Operation::Activate), 1u);
    EXPECT_EQ(config().GetValue("k"), "default");

    EXPECT_TRUE(config().CompleteActivate(TaskStatus::RanToCompletion));
    Drain();
    EXPECT_EQ(activated_, Activation(TaskStatus::RanToCompletion, true));
    EXPECT_EQ(config().GetValue("k"), "v");
    // The single pending activation was used up above, so a second completion finds none.
    EXPECT_FALSE(config().CompleteActivate(TaskStatus::RanToCompletion));
}

TEST_F(RemoteConfigTest, AFetchMayAnswerLateOrNever)
{
    RemoteConfig::Config script = config().config();
    script.fetchDelaySeconds = 2.0;
    config().SetConfig(script);
    StartUp({});
    // At 0.02 s a frame, 99 frames make 1.98 s, just short of the 2 s delay; the single frame
    // further down completes it.
    Frames(99);
    Drain();
    EXPECT_EQ(defaultsSet_, TaskStatus::RanToCompletion);
    EXPECT_FALSE(fetched_);
    Frame();
    Drain();
    EXPECT_EQ(fetched_, TaskStatus::RanToCompletion);

    // Clears the first run's answer, which would otherwise make the last check fail.
    fetched_.reset();
    // With a negative delay the fetch stays unanswered: 500 frames are 10 s, five times the delay
    // used before.
    script.fetchDelaySeconds = -1.0;
    config().SetConfig(script);
    StartUp({});
    Frames(500);
    Drain();
    EXPECT_FALSE(fetched_);
}

} // namespace
} // namespace platform::remote_config
