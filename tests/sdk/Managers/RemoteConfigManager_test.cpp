/*
 * Drives RemoteConfigManager through simulated launches and checks which source answers a read:
 * the fetched value first, then the text cached in preferences under an "rc_" key, then the asset
 * default, then the caller's argument. A test writes the service's JSON with WriteSim and calls
 * Build, which starts nothing, so the static getters can also be read before any start-up. StartUp
 * initializes analytics, then remote configuration, and runs frames until the outcome has arrived.
 * Boot begins another launch inside the same test, and preferences saved before it are there
 * afterwards.
 */
#include "sdk/Managers/RemoteConfigManager.h"

#include "engine/io/preferences.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

using lanesplit::testing::Slurp;
using lanesplit::testing::Spawn;
using lanesplit::testing::Spill;
using platform::remote_config::RemoteConfig;
using ::testing::HasSubstr;
using ::testing::Not;
using Type = SdkRemoteParamType;

RemoteConfigDefaultSettings Asset(std::vector<RemoteParam> params)
{
    RemoteConfigDefaultSettings asset;
    asset.remoteDefaults = std::move(params);
    return asset;
}

// The component pointers belong to the current run, so Build has to be called again after each
// Boot before they are used.
class RemoteConfigManagerTest : public lanesplit::testing::SdkTest {
protected:
    // What remote configuration needs of the scene: the data service, the executor and the
    // analytics back end it waits for.
    void Build(const RemoteConfigDefaultSettings& defaults = {}, const SdkSettings& settings = {})
    {
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
        Spawn<MainThreadExecutor>("MainThreadExecutor");
        firebase_ = Spawn<FirebaseManager>("FirebaseManager");
        remote_ = Spawn<RemoteConfigManager>(
            "RemoteConfigManager", std::make_shared<const RemoteConfigDefaultSettings>(defaults));
        // Remote configuration waits for this back end, so the link is set here, before a test can
        // call Initialize.
        remote_->firebaseManager = firebase_;
    }
    // The start-up as the root makes it, with a callback that counts its runs; then the frames
    // that every answer needs.
    void StartUp(int frames = 8)
    {
        // No frame runs between the two calls, so remote configuration is asked to start before
        // the back end has had a frame to finish in. The back end that has already finished has a
        // test of its own.
        firebase_->Initialize();
        remote_->Initialize([this] {
            ++completions_;
            completedOnMain_ = std::this_thread::get_id() == main_;
        });
        Frames(frames);
    }
    // Serializes the live store instead of reading prefs.json, so a key that was set but not yet
    // saved shows up too.
    static std::string StoredPrefs()
    {
        return engine::GetOrAddSubsystem<engine::io::PreferencesStore>()->Serialize();
    }

    FirebaseManager* firebase_ = nullptr;
    RemoteConfigManager* remote_ = nullptr;
    // Counts over the whole life of the fixture, so a test that boots several times resets it
    // itself.
    int completions_ = 0;
    bool completedOnMain_ = false;
    // Taken when the fixture is constructed, on the thread that runs the test and its frames. The
    // callback compares its own thread with this one.
    std::thread::id main_ = std::this_thread::get_id();
};

TEST_F(RemoteConfigManagerTest, TheAssetEntriesAreTakenInTheirTypesAndTheRestIsDropped)
{
    // Long and Boolean texts are trimmed before parsing, so " 12 " gives 12 and " TRUE " gives
    // true, while a String keeps its spaces. A Long may carry a sign but no fraction, group comma
    // or hex prefix. A Double does accept the comma, so "1,234.5" gives 1234.5. An entry whose
    // type is no known enumerator, here 7, is dropped.
    Build(Asset({{"title", Type::String, " Hi "}, {"steps", Type::Long, " 12 "},
        {"bad_long", Type::Long, "12x"}, {"fraction", Type::Long, "2.5"}, {"ratio", Type::Double, "1,234.5"},
        {"bad_double", Type::Double, "x"}, {"flag", Type::Boolean, " TRUE "},
        {"yes_flag", Type::Boolean, "yes"}, {"odd", static_cast<Type>(7), "1"}, {"steps", Type::Long, "99"},
        {"plus", Type::Long, "+5"}, {"minus", Type::Long, "\t-3"}, {"grouped", Type::Long, "1,000"},
        {"hex", Type::Long, "0x10"}}));
    // Six of the fourteen entries survive. "steps" stays at 12 because the later 99 does not
    // replace it.
    const std::map<std::string, RemoteConfigManager::DefaultValue> expected{{"title", std::string(" Hi ")},
        {"steps", int64_t{12}}, {"ratio", 1234.5}, {"flag", true}, {"plus", int64_t{5}},
        {"minus", int64_t{-3}}};
    EXPECT_EQ(remote_->valDefaults(), expected);
    // The match is exact: the repeated key is the one case that warns, and values that fail to
    // parse are dropped without a warning.
    EXPECT_THAT(log().lines(engine::LogType::Warning),
        ::testing::ElementsAre(
            "[SDK]: RemoteConfigManager: the remote default \"steps\" is listed again; the first is kept"));
}

TEST_F(RemoteConfigManagerTest, WithNothingFetchedOrCachedTheAssetDefaultReplacesTheCallers)
{
    Build(Asset({{"ad_break_active", Type::Boolean, "false"}, {"half_down", Type::Double, "2.5"},
        {"half_up", Type::Double, "3.5"}, {"huge", Type::Double, "1e300"}, {"bad", Type::Long, "12x"},
        {"count", Type::Long, "4"}, {"title", Type::String, "Hi"}, {"flag", Type::Boolean, "true"}}));
    // The asset's false wins over the caller's true, so a caller's argument counts only when no
    // other source can answer.
    EXPECT_FALSE(RemoteConfigManager::GetBoolean("ad_break_active", true));
    EXPECT_EQ(RemoteConfigManager::GetLong("half_down"), 2); // halves go to the even neighbour
    EXPECT_EQ(RemoteConfigManager::GetLong("half_up", 9), 4);
    EXPECT_EQ(RemoteConfigManager::GetLong("huge", 9), 9); // no 64-bit integer: the caller's
    EXPECT_EQ(RemoteConfigManager::GetLong("bad", 7), 7); // dropped when the asset was read
    // Numeric defaults convert between Long and Double in both directions, unlike the Boolean
    // reads below.
    EXPECT_EQ(RemoteConfigManager::GetDouble("count"), 4.0);
    EXPECT_TRUE(RemoteConfigManager::GetBoolean("count", true)); // only a Boolean serves GetBoolean
    EXPECT_TRUE(RemoteConfigManager::GetBoolean("title", true));
    // A Boolean default is rendered with a capital, "True". The service's own text for a default
    // is "true", as the caching test shows, so the string depends on which source answered.
    EXPECT_EQ(RemoteConfigManager::GetString("flag"), "True");
    EXPECT_EQ(RemoteConfigManager::GetString("half_down"), "2.5");
    EXPECT_EQ(RemoteConfigManager::GetString("count", "x"), "4");
    EXPECT_EQ(RemoteConfigManager::GetString("nothing", "dflt"), "dflt");
    EXPECT_EQ(RemoteConfigManager::GetLong("nothing"), 0);
    EXPECT_EQ(RemoteConfigManager::GetDouble("nothing", 1.5), 1.5);
    EXPECT_FALSE(RemoteConfigManager::GetBoolean("nothing"));
}

TEST_F(RemoteConfigManagerTest, ACachedTextComesBeforeTheAssetAndIsParsedWithTheEffectiveDefault)
{
    Build(Asset({{"ad_break_active", Type::Boolean, "false"}, {"half_down", Type::Double, "2.5"},
        {"title", Type::String, "Hi"}}));
    // Writing the preferences directly stands in for an earlier launch. The stored key is "rc_"
    // followed by the parameter name.
    engine::Preferences::SetString("rc_ad_break_active", "On");
    engine::Preferences::SetString("rc_empty", "");
    engine::Preferences::SetString("rc_half_down", "abc");
    engine::Preferences::SetString("rc_title", "Cached");
    // Cached text is read more loosely than the asset: "On" counts as true here, while the asset
    // parser refuses "yes".
    EXPECT_TRUE(RemoteConfigManager::GetBoolean("ad_break_active"));
    EXPECT_FALSE(RemoteConfigManager::GetBoolean("empty", true)); // a cached empty text reads as false
    EXPECT_EQ(RemoteConfigManager::GetLong("empty", 5), 5);
    // "abc" is no number, so the read falls back to the asset's 2.5, which rounds to the even 2.
    // The caller's 9 would be used only if the asset had no usable entry.
    EXPECT_EQ(RemoteConfigManager::GetLong("half_down", 9), 2); // unparsable: the effective default
    EXPECT_EQ(RemoteConfigManager::GetString("title"), "Cached");
    // For a string the empty text is a real value, so the caller's default is not used, unlike in
    // the Long read of the same key.
    EXPECT_EQ(RemoteConfigManager::GetString("empty", "dflt"), "");
}

TEST_F(RemoteConfigManagerTest, AfterASuccessfulStartUpTheFetchedValueComesFirstAndEveryValueIsCached)
{
    WriteSim("remote_config.json", R"({"values": {"ad_inters_step": 3, "empty": "", "not_number": "abc",
        "title": "Fetched", "ratio": 0.25}})");
    Build(Asset({{"title", Type::String, "asset"}, {"only_default", Type::Boolean, "true"}}));
    // Both old entries are bait: "5" would be returned for "not_number" if the lookup went on to
    // the cache after a failed parse, and "old" has to be overwritten by the fetched title.
    engine::Preferences::SetString("rc_not_number", "5");
    engine::Preferences::SetString("rc_title", "old");
    // Puts the two old entries on disk now, so the file read at the end can tell what was saved
    // here from what the start-up cached later.
    engine::Preferences::Save();

    StartUp();
    ASSERT_EQ(RemoteConfigManager::IsInitialized(), true);
    EXPECT_EQ(completions_, 1);
    EXPECT_TRUE(log().Contains("[SDK]: RemoteConfig: Initialization succeeded"));
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step"), 3);
    EXPECT_EQ(RemoteConfigManager::GetDouble("ratio"), 0.25);
    EXPECT_EQ(RemoteConfigManager::GetString("empty", "dflt"), ""); // fetched, even empty
    EXPECT_EQ(RemoteConfigManager::GetLong("not_number", 7), 7); // the cached 5 is not read
    EXPECT_EQ(RemoteConfigManager::GetString("title"), "Fetched");
    EXPECT_TRUE(RemoteConfigManager::GetBoolean("only_default")); // the service answers its defaults

    // Every value the service lists, in the service's text, and nothing flushed.
    EXPECT_EQ(engine::Preferences::GetString("rc_ad_inters_step"), "3");
    EXPECT_EQ(engine::Preferences::GetString("rc_empty", "x"), "");
    EXPECT_EQ(engine::Preferences::GetString("rc_title"), "Fetched");
    EXPECT_EQ(engine::Preferences::GetString("rc_ratio"), "0.25");
    // This key was never fetched. It is cached because the asset defaults were handed to the
    // service, which lists them among its values.
    EXPECT_EQ(engine::Preferences::GetString("rc_only_default"), "true");
    // The file still has the content of the Save above: "rc_title" is in it, but
    // "rc_ad_inters_step" exists only in memory. Caching does not save, so these values reach the
    // disk only with a later Save.
    const std::string onDisk = Slurp(folder() / "prefs.json");
    EXPECT_THAT(onDisk, HasSubstr("rc_title"));
    EXPECT_THAT(onDisk, Not(HasSubstr("rc_ad_inters_step")));
}

TEST_F(RemoteConfigManagerTest, TheCacheServesLaterLaunchesAndKeepsWhatTheServiceNoLongerLists)
{
    WriteSim("remote_config.json", R"({"values": {"ad_inters_step": 3, "cf_other_games": "[1]"}})");
    // No asset defaults are given in any of the three launches, so an answer can come only from
    // the service, the cache or the caller.
    Build();
    StartUp();
    ASSERT_EQ(RemoteConfigManager::IsInitialized(), true);
    // The start-up leaves its cached values unsaved, so without this call the next launch would
    // not find them.
    engine::Preferences::Save();

    // The next launch fetches values without the list: the cached list stays.
    Boot();
    WriteSim("remote_config.json", R"({"values": {"ad_inters_step": 4}})");
    Build();
    StartUp();
    ASSERT_EQ(RemoteConfigManager::IsInitialized(), true);
    EXPECT_EQ(engine::Preferences::GetString("rc_cf_other_games"), "[1]");
    // The service has no value for it now: the getter falls through to the cache.
    EXPECT_EQ(RemoteConfigManager::GetString("cf_other_games", "dflt"), "[1]");
    engine::Preferences::Save();

    // A launch whose fetch fails reads the last values cached.
    Boot();
    // The 9 never becomes readable because the fetch faults. The expected 4 is what the second
    // launch cached.
    WriteSim("remote_config.json", R"({"values": {"ad_inters_step": 9}, "fetch": {"status": "Faulted"}})");
    Build();
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step"), 4); // before the start-up ends as well
    StartUp();
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), false);
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step"), 4);
    EXPECT_EQ(RemoteConfigManager::GetString("cf_other_games"), "[1]");
}

TEST_F(RemoteConfigManagerTest, AnOfflineFirstLaunchAnswersFromTheDefaultsAndCachesNothing)
{
    WriteSim("remote_config.json",
        R"({"values": {"ad_inters_step": 3}, "fetch": {"lastFetchStatus": "Failure"}})");
    SdkSettings quiet;
    // The debug line contains the same text as the error line, so with debug logging on the count
    // at the end would be 2 instead of 1.
    quiet.ANALYTICS_DEBUG_LOG_ENABLE = false;
    Build(Asset({{"ad_inters_time_interval", Type::Long, "30"}}), quiet);
    StartUp();
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), false);
    // The simulated 3 is ignored because the last fetch failed, and the asset has no entry for
    // this key, so the caller's 1 is left.
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step", 1), 1);
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_time_interval"), 30);
    EXPECT_THAT(StoredPrefs(), Not(HasSubstr("rc_")));
    // The completion's own line is a debug line: only the error is written.
    EXPECT_EQ(log().Count("[SDK]: RemoteConfig: Initialization failed"), 1u);
}

TEST_F(RemoteConfigManagerTest, EachFailedStartUpSaysWhyAndEndsOnceOnTheMainThread)
{
    // The first two members are the simulation texts for the analytics and remote configuration
    // back ends. The third is the reason expected at the end of the error line.
    struct Case {
        const char* analytics;
        const char* remoteConfig;
        const char* reason;
    };
    // The cases follow the start-up in order: the back end's dependency check, the status of the
    // fetch task, the absence of fetch information, and last the fetch status inside that
    // information. A task that completes can therefore still be a failure.
    for (const Case& c : {
             Case{R"({"dependencyCheck": {"result": "UnavailableMissing"}})", "{}",
                 "Unable to initialize Firebase"},
             Case{"{}", R"({"fetch": {"status": "Faulted"}})", "FetchAsync incomplete: Status 'Faulted'"},
             Case{"{}", R"({"fetch": {"status": "Canceled"}})", "FetchAsync incomplete: Status 'Canceled'"},
             Case{"{}", R"({"fetch": {"info": false}})", "Fetch ConfigInfo is null"},
             Case{"{}", R"({"fetch": {"lastFetchStatus": "Failure"}})", "Fetch Failure"},
             Case{"{}", R"({"fetch": {"lastFetchStatus": "Pending"}})", "Fetch Pending"},
         }) {
        SCOPED_TRACE(c.reason);
        Boot();
        WriteSim("analytics.json", c.analytics);
        WriteSim("remote_config.json", c.remoteConfig);
        // Boot renews the run but not the fixture, so without the reset the second case would
        // count 2.
        completions_ = 0;
        Build();
        StartUp();
        EXPECT_EQ(RemoteConfigManager::IsInitialized(), false);
        EXPECT_EQ(completions_, 1);
        EXPECT_TRUE(completedOnMain_);
        EXPECT_THAT(log().lines(engine::LogType::Error),
            ::testing::Contains(
                std::string("[SDK]: RemoteConfig: Initialization failed. Reason: ") + c.reason));
        // The completion's debug line, beside the error.
        EXPECT_THAT(log().lines(engine::LogType::Log),
            ::testing::Contains("[SDK]: RemoteConfig: Initialization failed"));
        EXPECT_THAT(StoredPrefs(), Not(HasSubstr("rc_")));
    }
}

TEST_F(RemoteConfigManagerTest, ARefusedActivationStillCountsAsSuccess)
{
    // The fetch succeeds and only the activation faults. Success therefore does not promise that
    // fetched values are in force, and a caller still needs a sensible default after IsInitialized
    // turns true.
    WriteSim("remote_config.json", R"({"values": {"ad_inters_step": 3}, "activate": {"status": "Faulted"}})");
    Build();
    StartUp();
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), true);
    EXPECT_TRUE(log().lines(engine::LogType::Error).empty());
    // Nothing was activated: the service answers only its defaults, here none.
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step", 1), 1);
}

// The start-up step by step: the outcome is set on the service's thread, the completion runs on a
// later frame; a second Initialize starts nothing and hears at once that it ended.
TEST_F(RemoteConfigManagerTest, ThereIsOneStartUpPerRunAndItsCallbacksAreKept)
{
    // In manual mode each service operation stays pending until the test completes it, which lets
    // the test stop between the outcome and the completion.
    WriteSim("remote_config.json", R"({"mode": "manual", "values": {"ad_inters_step": 3, "flag": ""}})");
    Build();
    engine::Preferences::SetString("rc_flag", "true");
    firebase_->Initialize();
    int first = 0;
    // The completion writes its line, then runs the callbacks, then caches the values.
    bool loggedBefore = false;
    // Starts as true so that the check for false fails if the callback never runs. The flag above
    // starts as false for the same reason.
    bool cachedBefore = true;
    remote_->Initialize([&] {
        ++first;
        loggedBefore = log().Contains("[SDK]: RemoteConfig: Initialization succeeded");
        cachedBefore = engine::Preferences::HasKey("rc_ad_inters_step");
    });
    // These frames bring the start-up past the analytics back end, so that the SetDefaults
    // operation is pending when it is completed below.
    Frames(2);
    RemoteConfig& service = *RemoteConfig::defaultInstance();
    ASSERT_TRUE(service.CompleteSetDefaults());
    // The next operation is issued only after this one's result has been handled, so a Drain
    // follows each step. It does not run the completion, which needs a frame.
    Drain();
    // A default fetch result counts as a successful fetch, so the start-up goes on to the
    // activation.
    ASSERT_TRUE(service.CompleteFetch({}));
    Drain();
    ASSERT_TRUE(service.CompleteActivate(platform::TaskStatus::RanToCompletion));
    Drain();
    // Set, and read at once, before the completion has run.
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), true);
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step"), 3);
    EXPECT_TRUE(RemoteConfigManager::GetBoolean("flag")); // a fetched empty text is skipped: the cache
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(engine::Preferences::HasKey("rc_ad_inters_step"));
    Frame();
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(loggedBefore);
    EXPECT_FALSE(cachedBefore);
    EXPECT_TRUE(engine::Preferences::HasKey("rc_ad_inters_step"));
    // The same key now reads differently. Before the frame the cache still held "true", and the
    // completion then overwrote it with the fetched empty text, which reads as false even against
    // the caller's true.
    EXPECT_FALSE(RemoteConfigManager::GetBoolean("flag", true)); // now cached empty: false

    int second = 0;
    // The start-up has already succeeded, so this callback runs once without a new completion, and
    // the first callback is not run again.
    remote_->Initialize([&second] { ++second; });
    Frames(3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
    // Nothing pending and a single "Initializing" line show that the second call issued no new
    // service operations.
    EXPECT_EQ(service.pending(RemoteConfig::Operation::SetDefaults), 0u);
    EXPECT_EQ(service.pending(RemoteConfig::Operation::Fetch), 0u);
    EXPECT_EQ(log().Count("[SDK]: RemoteConfig: Initializing"), 1u);
}

// The analytics back end that has already finished is not waited for: the start-up goes on at
// once, to a success or to the failure that names it.
TEST_F(RemoteConfigManagerTest, ABackEndThatHasAlreadyFinishedIsNotWaitedFor)
{
    for (const bool available : {true, false}) {
        SCOPED_TRACE(available);
        Boot();
        WriteSim(
            "analytics.json", available ? "{}" : R"({"dependencyCheck": {"result": "UnavailableMissing"}})");
        WriteSim("remote_config.json", R"({"values": {"ad_inters_step": 3}})");
        completions_ = 0;
        Build();
        firebase_->Initialize();
        // Lets the back end finish before remote configuration starts. The assertion that follows
        // guards this premise, since otherwise the test would only repeat the waiting path.
        Frames(3);
        ASSERT_EQ(firebase_->IsInitialized(), available);
        remote_->Initialize([this] { ++completions_; });
        Frames(8);
        EXPECT_EQ(RemoteConfigManager::IsInitialized(), available);
        EXPECT_EQ(completions_, 1);
        // With the back end unavailable nothing is fetched or cached, so the getter returns its
        // own default of 0.
        EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step"), available ? 3 : 0);
        EXPECT_EQ(log().Count("Reason: Unable to initialize Firebase"), available ? 0u : 1u);
    }
}

TEST_F(RemoteConfigManagerTest, TheShippedDefaultsAllParseAsTheirTypes)
{
    const auto shipped = RemoteConfigDefaultSettings::LoadShipped();
    // Without this check an empty asset would pass the next comparison as 0 against 0.
    ASSERT_FALSE(shipped->remoteDefaults.empty());
    // BuildDefaults drops values that do not parse and keys that repeat, so equal sizes mean that
    // no shipped entry has either problem.
    EXPECT_EQ(RemoteConfigManager::BuildDefaults(*shipped).size(), shipped->remoteDefaults.size());
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(RemoteConfigManagerTest, ABrokenDefaultsFileGivesNoDefaultsWithALine)
{
    const std::filesystem::path file = folder() / "remote_config_defaults.json";
    // The type has to be the enumerator's integer. The name "Long" makes the whole record invalid,
    // although the key and the value are fine.
    Spill(file, R"({"remoteDefaults": [{"key": "a", "type": "Long", "value": "1"}]})");
    // Load returns a usable object after either failure, which is why the result is dereferenced
    // without a null check.
    EXPECT_TRUE(RemoteConfigDefaultSettings::Load(file)->remoteDefaults.empty());
    EXPECT_TRUE(RemoteConfigDefaultSettings::Load(folder() / "missing.json")->remoteDefaults.empty());
    EXPECT_THAT(log().lines(engine::LogType::Error),
        ::testing::ElementsAre(
            "[SDK]: RemoteConfigDefaultSettings: remote_config_defaults.json is not a settings "
            "record ($.remoteDefaults[0].type: expected an integer from -2147483648 to "
            "2147483647); using the defaults",
            "[SDK]: RemoteConfigDefaultSettings: missing.json cannot be read; using the defaults"));
}

} // namespace
