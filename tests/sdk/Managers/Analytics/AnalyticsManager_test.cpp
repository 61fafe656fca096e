/*
 * Sends events through the static analytics calls and reads back, as JSON lines, what the
 * analytics service was given. A test builds a scene, calls Initialize on its analytics object and
 * then runs frames, because the back end answers only some frames after the request and events
 * logged before that wait for it. Session tests add pause and return notices, with the time away
 * passed as the length of a frame. The session count lives in the preferences, so a value set
 * before the scene is built, or saved by an earlier launch, is the one the start-up counts on
 * from.
 */
#include "sdk/Managers/Analytics/AnalyticsManager.h"

#include "engine/core/application.h"
#include "engine/io/date_time.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "platform/analytics/analytics.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::SdkScene;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class AnalyticsManagerTest : public lanesplit::testing::SdkTest {
protected:
    // The SDK's objects without the root's start-up: the tests start analytics themselves.
    SdkScene Build(SdkSettings settings = {})
    {
        // The settings are a copy, so the caller's record is left alone. The switch is overwritten
        // whatever the caller chose; with it on, a start-up of the scene's own could come before
        // the callback and the frames a test wants to watch.
        settings.SDK_AUTO_INIT = false;
        return SdkScene::Build(settings);
    }
    // Starts analytics and gives the analytics back end's answer the frames it needs.
    static void StartUp(const SdkScene& scene, engine::Action<> onInitialized = nullptr)
    {
        // Only makes the request. The caller runs Frames(3) afterwards, which lets a test look at
        // the state between the request and the answer.
        scene.analytics->Initialize(std::move(onInitialized));
    }
    // Recorded property calls in the order they were made. Boot() begins a new record, so after a
    // second launch this holds that launch's calls alone.
    static std::vector<std::string> Properties() { return AnalyticsCalls("SetUserProperty"); }
};

TEST_F(AnalyticsManagerTest, EventsReachTheAnalyticsBackEndByTheRoutingRule)
{
    const SdkScene scene = Build();
    StartUp(scene);
    Frames(3);
    ASSERT_EQ(scene.firebase->IsInitialized(), true);
    struct Case {
        const char* name;
        bool isLogAll;
        std::optional<bool> isLogFirebase;
        bool sent;
    };
    // An unset isLogFirebase follows isLogAll, and a set one wins over it: "all_off" is held back
    // although isLogAll is true, and "only_on" goes out although it is false.
    for (const Case& c : {Case{"all_unset", true, std::nullopt, true}, Case{"all_on", true, true, true},
             Case{"all_off", true, false, false}, Case{"only_unset", false, std::nullopt, false},
             Case{"only_on", false, true, true}, Case{"only_off", false, false, false}}) {
        AnalyticsManager::LogEvent(c.name, {}, c.isLogAll, c.isLogFirebase);
        // The names are all different, so when a case is held back the last sent name is still
        // that of an earlier event and the comparison gives false.
        EXPECT_EQ(SentEvents().back() == c.name, c.sent) << c.name;
    }
    // The game's call: integers go as text, the digits 3, not the number 3.
    AnalyticsManager::LogEvent("level_start", {{"level", 3}});
    EXPECT_EQ(
        LastSent("level_start"), R"({"call":"LogEvent","name":"level_start","parameters":{"level":"3"}})");
    // A single name and value is a short form of a parameter list with one entry, as the sent line
    // shows.
    AnalyticsManager::LogEvent("mode_select", "mode", "career");
    AnalyticsManager::LogFirebaseEvent("app_review_show");
    AnalyticsManager::LogFirebaseEvent("other_game_click", "name", "Rally");
    AnalyticsManager::LogAdEvent("ad_banner_load", {{"ad_unit_name", "banner"}});
    EXPECT_EQ(LastSent("mode_select"),
        R"({"call":"LogEvent","name":"mode_select","parameters":{"mode":"career"}})");
    EXPECT_THAT(SentEvents(), Contains("app_review_show"));
    EXPECT_EQ(LastSent("other_game_click"),
        R"({"call":"LogEvent","name":"other_game_click","parameters":{"name":"Rally"}})");
    EXPECT_THAT(SentEvents(), Contains("ad_banner_load"));

    // Revenue: only with isLogFirebase, and without the placement or the country.
    AnalyticsManager::LogAdRevenue(
        0.25, "USD", Mavik::Data::AdNetwork::AppLovin, "Meta", "unit-1", "Inter", "home", "VN", false);
    EXPECT_THAT(SentEvents(), Not(Contains("ad_impression")));
    AnalyticsManager::LogAdRevenue(
        0.25, "USD", Mavik::Data::AdNetwork::AppLovin, "Meta", "unit-1", "Inter", "home", "VN");
    // The value stays a number, 0.25 without quotes, while the level above went as text. "home"
    // and "VN" were passed in but must not appear here.
    EXPECT_EQ(LastSent("ad_impression"),
        R"({"call":"LogEvent","name":"ad_impression","parameters":{"ad_platform":"AppLovin",)"
        R"("ad_source":"Meta","ad_unit_name":"unit-1","ad_format":"Inter","currency":"USD","value":0.25}})");
}

TEST_F(AnalyticsManagerTest, TheStatusTurnsTrueOnceBothBackEndsHaveReported)
{
    const SdkScene scene = Build();
    int completions = 0;
    StartUp(scene, [&completions] { ++completions; });
    EXPECT_TRUE(log().Contains("[SDK]: AnalyticsManager: Initializing"));
    // An empty optional means that no outcome is known yet, which is different from false. One
    // report out of two must not settle it.
    EXPECT_FALSE(AnalyticsManager::IsInitialized().has_value()); // the attribution side has, not the other
    Frames(3);
    EXPECT_EQ(AnalyticsManager::IsInitialized(), true);
    EXPECT_EQ(completions, 1);
    // One word for each back end, the analytics one first: in the test of the failed dependency
    // check the first word turns to False and the second stays as it is here.
    EXPECT_TRUE(log().Contains("[SDK]: AnalyticsManager: Initialized - True False"));

    int later = 0;
    // With the start-up finished, a further call runs its callback before it returns, with no
    // frame in between. It neither runs the earlier callback again nor starts the back ends a
    // second time.
    scene.analytics->Initialize([&later] { ++later; });
    EXPECT_EQ(later, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log().Count("AnalyticsManager: Initializing"), 1u);
}

TEST_F(AnalyticsManagerTest, AFailedAnalyticsBackEndStillEndsTheStartUp)
{
    // Written before the scene is built, so that this start-up's dependency check already gets the
    // failing answer.
    WriteSim("analytics.json", R"({"dependencyCheck": {"result": "UnavailableOther"}})");
    const SdkScene scene = Build();
    StartUp(scene);
    Frames(3);
    // True means that both back ends have reported, not that either of them works. A game waiting
    // for this status therefore goes on even when both have failed.
    EXPECT_EQ(AnalyticsManager::IsInitialized(), true);
    EXPECT_TRUE(log().Contains("[SDK]: AnalyticsManager: Initialized - False False"));
    // The session properties are refused, each with its error.
    EXPECT_THAT(Properties(), IsEmpty());
    EXPECT_TRUE(log().Contains(
        "[SDK]: FirebaseManager:SetProperty: {session_count:1} was failed:  Firebase is not Initialized"));
}

TEST_F(AnalyticsManagerTest, TheFirstLaunchSetsTheFirstOpenPropertiesAndEveryLaunchTheSessionCount)
{
    {
        const SdkScene scene = Build();
        EXPECT_EQ(DataSdkManager::UserData::SessionCount(), 1); // counted when the object wakes
        // When the back end's start-up ends: the properties, then the status (and this callback),
        // then the replay of the events that waited.
        size_t propertiesAtStatus = 0;
        // Both variables start at values the checks below reject, 0 and true, so a callback that
        // never ran would fail the test.
        bool replayedAtStatus = true;
        StartUp(scene, [&] {
            propertiesAtStatus = Properties().size();
            replayedAtStatus = !LastSent("app_sesion_start").empty();
        });
        Frames(3);
        // The three are the first open date, the first open version and the session count.
        EXPECT_EQ(propertiesAtStatus, 3u);
        EXPECT_FALSE(replayedAtStatus);
    }
    // The expected date is taken in UTC, so the time zone of the machine does not matter.
    const std::string today = engine::DateTime::UtcNow().ToString("yyyyMMdd");
    EXPECT_THAT(Properties(),
        ElementsAre(R"({"call":"SetUserProperty","name":"first_open_date","value":")" + today + R"("})",
            R"({"call":"SetUserProperty","name":"first_open_version","value":")"
                + engine::Application::version() + R"("})",
            R"({"call":"SetUserProperty","name":"session_count","value":"1"})"));
    EXPECT_EQ(LastSent("app_sesion_start"),
        R"({"call":"LogEvent","name":"app_sesion_start","parameters":{"status":"network_off","count":"1"}})");
    // The properties are set when the back end's start-up ends, before the events that waited for
    // it (the session event of the first frame) are replayed.
    const std::vector<std::string> calls = AnalyticsCalls();
    // Gives the position of the first call that contains the text, or calls.size() when there is
    // none.
    const auto at = [&calls](const std::string& name) {
        return std::find_if(calls.begin(), calls.end(), [&name](const std::string& call) {
            return call.find(name) != std::string::npos;
        }) - calls.begin();
    };
    EXPECT_LT(at(R"("name":"session_count")"), at(R"("name":"app_sesion_start")"));
    // A missing session event would get the position calls.size() and so still pass the check
    // above. This check makes sure that it was found.
    EXPECT_LT(at(R"("name":"app_sesion_start")"), static_cast<std::ptrdiff_t>(calls.size()));
    // Setting the session count does not flush it by itself. It is saved here so that the next
    // launch reads 1 and counts on to 2.
    engine::Preferences::Save();

    Boot();
    const SdkScene scene = Build();
    StartUp(scene);
    Frames(3);
    EXPECT_EQ(DataSdkManager::UserData::SessionCount(), 2);
    // The first open properties belong to the first launch, so only the session count is set now.
    EXPECT_THAT(
        Properties(), ElementsAre(R"({"call":"SetUserProperty","name":"session_count","value":"2"})"));
}

TEST_F(AnalyticsManagerTest, AReturnAfterTheSessionTimeOutCountsANewSession)
{
    struct Case {
        int32_t setting;
        double shortAbsence;
        double longAbsence;
    };
    // A setting below 10 counts as 1800 seconds, so 5 and 0 are both tried against that limit. 10
    // is used as it stands: 9 seconds away keeps the session, 11 seconds begins a new one.
    for (const Case& c : {Case{5, 1000.0, 1801.0}, Case{0, 1799.0, 1801.0}, Case{10, 9.0, 11.0}}) {
        SCOPED_TRACE(c.setting);
        Boot();
        SdkSettings settings;
        settings.SESSION_TIME_OUT = c.setting;
        const SdkScene scene = Build(settings);
        StartUp(scene);
        Frames(3);
        // Read after the start-up, because waking the scene has already counted one session. The
        // checks are relative to this number, so what an earlier case left in the preferences does
        // not matter.
        const int32_t before = DataSdkManager::UserData::SessionCount();
        const size_t properties = Properties().size();
        const auto away = [this](double seconds) {
            engine::Application::NotifyPause(true);
            Frame(seconds);
            engine::Application::NotifyPause(false);
            Frame();
        };
        // The short absence comes first and must leave no trace: with the setting 10, absences of
        // 9 and 11 seconds together count one session, not two.
        away(c.shortAbsence);
        EXPECT_EQ(DataSdkManager::UserData::SessionCount(), before);
        away(c.longAbsence);
        EXPECT_EQ(DataSdkManager::UserData::SessionCount(), before + 1);
        EXPECT_EQ(LastSent("app_sesion_start"),
            R"({"call":"LogEvent","name":"app_sesion_start","parameters":{"status":"network_off","count":")"
                + std::to_string(before + 1) + R"("}})");
        EXPECT_EQ(Properties().size(), properties); // "session_count" is not set again
    }
}

TEST_F(AnalyticsManagerTest, ADamagedSessionCountAtTheLargestValueStaysThere)
{
    // One more than this does not fit into int32_t, and signed overflow is undefined in C++, so
    // the count has to stop here instead of going on to a negative number.
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    engine::Preferences::SetInt("prop_session_count", kLargest);
    const SdkScene scene = Build();
    EXPECT_EQ(DataSdkManager::UserData::SessionCount(), kLargest);
    StartUp(scene);
    Frames(3);
    // The count is put to the test twice, when the scene wakes and again after this long absence,
    // and must hold both times.
    engine::Application::NotifyPause(true);
    Frame(2000.0);
    engine::Application::NotifyPause(false);
    Frame();
    EXPECT_EQ(DataSdkManager::UserData::SessionCount(), kLargest);
    EXPECT_EQ(LastSent("app_sesion_start"),
        R"({"call":"LogEvent","name":"app_sesion_start","parameters":{"status":"network_off","count":")"
            + std::to_string(kLargest) + R"("}})");
}

TEST_F(AnalyticsManagerTest, ALowMemoryWarningIsReportedAndUnloadsOnlyWhenSwitchedOn)
{
    engine::Resources::RegisterAsset("Test/Big", [] { return std::make_shared<engine::Object>(); });
    const SdkScene scene = Build();
    StartUp(scene);
    Frames(3);
    // The duration is sent in whole seconds with the fraction dropped, so a little over 2.5
    // seconds goes out as "2".
    Frame(2.5);
    // This reference does not keep the object loaded. It tests false once the object is gone,
    // which is how the last check sees the unloading.
    engine::Ref<engine::Object> big = engine::Resources::LoadObject("Test/Big");
    engine::Application::NotifyLowMemory();
    EXPECT_EQ(LastSent("app_low_memory"),
        R"({"call":"LogEvent","name":"app_low_memory","parameters":{"status":"app_pause_False","duration":"2"}})");
    EXPECT_TRUE(big);

    // The application is no longer paused when the next warning comes, yet the status sent is
    // app_pause_True.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    // Set long after the start-up and obeyed by the very next warning, so the switch is read when
    // the warning arrives.
    engine::Preferences::SetString("rc_app_unload_unused_assets_on_low_memory", "true");
    engine::Application::NotifyLowMemory();
    EXPECT_THAT(LastSent("app_low_memory"), HasSubstr(R"("status":"app_pause_True")"));
    EXPECT_FALSE(big);
}

TEST_F(AnalyticsManagerTest, WithoutAnAnalyticsObjectAnEventIsDroppedWithAWarning)
{
    // No scene has been built, so the static call finds no object to pass the event to. It must
    // return with a warning that names the event.
    AnalyticsManager::LogEvent("level_start", {{"level", 3}});
    EXPECT_THAT(log().lines(engine::LogType::Warning),
        ElementsAre("[SDK]: AnalyticsManager: no analytics in the scene; not sent: level_start"));
    EXPECT_THAT(SentEvents(), Not(Contains("level_start")));
}

} // namespace
