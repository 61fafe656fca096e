/*
 * Follows an event from the call to the analytics service. Until a start-up succeeds, events wait
 * in a queue of limited size; success sends them and empties it, while failure leaves them for a
 * later attempt. The outcome is set on the service's thread, but the replay and the caller's
 * callback come on the main thread with a later frame, so tests run frames before they look at
 * either. Build has to come before StartUp, and a failing answer has to be chosen before
 * Initialize asks for it.
 */
#include "sdk/Managers/Analytics/FirebaseManager.h"

#include "platform/analytics/analytics.h"
#include "sdk/Data/AdNetwork.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using lanesplit::testing::Spawn;
using platform::analytics::AnalyticsService;
using platform::analytics::DependencyStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class FirebaseManagerTest : public lanesplit::testing::SdkTest {
protected:
    // The executor belongs to the scene because the dependency check answers on the service's
    // thread while the start-up completes on the main one.
    void Build(const SdkSettings& settings = {})
    {
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
        Spawn<MainThreadExecutor>("MainThreadExecutor");
        firebase_ = Spawn<FirebaseManager>("FirebaseManager");
    }
    // Changes the status alone and hands the other settings back as they were. The service is
    // created if it does not exist yet, so this also works before the first start-up. Call it
    // before the Initialize that is to receive the answer.
    static void AnswerChecks(DependencyStatus status)
    {
        AnalyticsService& service = *engine::GetOrAddSubsystem<AnalyticsService>();
        AnalyticsService::Config config = service.config();
        config.dependencyStatus = status;
        service.SetConfig(config);
    }
    // Starts the back end and gives its answer the frames it needs.
    void StartUp()
    {
        firebase_->Initialize();
        Frames(2);
    }
    static std::vector<std::string> Events() { return AnalyticsCalls("LogEvent"); }

    // Null until Build has run. The test of TrimParamValue does without it, since that function is
    // static.
    FirebaseManager* firebase_ = nullptr;
};

TEST_F(FirebaseManagerTest, LongTextParametersAreTrimmedAndCutWithoutSplittingACharacter)
{
    const std::string a64(64, 'a');
    const std::string e = "\xc3\xa9"; // two bytes, one character
    // 66 characters in 132 bytes, and below it 64 characters in 128 bytes. A limit counted in
    // bytes would cut far too early, and at an odd byte it would leave half a character.
    std::string e66;
    std::string e64;
    for (int i = 0; i < 66; ++i) {
        e66 += e;
        if (i < 64) {
            e64 += e;
        }
    }
    struct Case {
        std::string text;
        std::string expected;
    };
    // Only a text of more than 65 characters is changed, and the length that decides is the one
    // before trimming. Two blanks, 64 times a, a b and two blanks make 69 characters: trimmed to
    // 65, then cut to 64. The same 65 characters without the blanks would go whole.
    for (const Case& c : {
             Case{"", ""}, Case{std::string(65, 'a'), std::string(65, 'a')}, // 65 goes whole
             Case{std::string(66, 'a'), a64}, // 66 is cut to 64, not 65
             Case{"  " + a64 + "b  ", a64}, // white space goes first
             Case{"  " + std::string(65, ' ') + "x", "x"},
             // Shorter than 64 once trimmed: kept whole, nothing read past its end.
             Case{std::string(10, ' ') + std::string(56, 'b'), std::string(56, 'b')},
             Case{"\xe3\x80\x80" + std::string(70, 'c') + "\xc2\xa0", std::string(64, 'c')}, // Unicode blanks
             Case{e66, e64}, // characters, not bytes
             Case{e66.substr(0, 130), e66.substr(0, 130)}, // 65 characters in 130 bytes go whole
         }) {
        EXPECT_EQ(FirebaseManager::TrimParamValue(c.text), c.expected) << c.text;
    }
}

TEST_F(FirebaseManagerTest, EventsWaitForTheStartUpAndAreReplayedOnceAsText)
{
    Build();
    // The last argument asks for numbers to be sent as numbers, but an event that has waited in
    // the queue goes as text all the same: level 3 is replayed as "3" and 0.5 as "0.5".
    firebase_->LogEvent("level_start", {{"level", 3}, {"ratio", 0.5}, {"mode", "career"}}, true);
    firebase_->LogEvent("app_open", {}, false);
    ASSERT_EQ(firebase_->queuedEvents().size(), 2u);
    EXPECT_TRUE(log().Contains(
        R"([SDK]: FirebaseManager:LogEvent: Event is queued: level_start {"level": 3, "ratio": 0.5, "mode": "career"})"));
    EXPECT_THAT(Events(), IsEmpty());

    StartUp();
    ASSERT_EQ(firebase_->IsInitialized(), true);
    EXPECT_NE(firebase_->app(), nullptr);
    EXPECT_THAT(firebase_->queuedEvents(), IsEmpty());
    // Once ready, the same call sends its numbers as numbers (0.1f as 0.1); an enumeration value
    // goes by name, as text, either way.
    firebase_->LogEvent("level_start",
        {{"level", 3}, {"ratio", 0.1f}, {"big", int64_t{9007199254740993}},
            {"network", Mavik::Data::AdNetwork::AppLovin}},
        true);
    // Without the number flag everything is text, and a boolean is written "True" with a capital
    // letter.
    firebase_->LogEvent(
        "level_start", {{"level", 3}, {"won", true}, {"network", Mavik::Data::AdNetwork::Admob}}, false);
    EXPECT_THAT(Events(),
        ElementsAre(
            R"({"call":"LogEvent","name":"level_start","parameters":{"level":"3","ratio":"0.5","mode":"career"}})",
            R"({"call":"LogEvent","name":"app_open"})",
            R"({"call":"LogEvent","name":"level_start","parameters":{"level":3,"ratio":0.1,"big":9007199254740993,"network":"AppLovin"}})",
            R"({"call":"LogEvent","name":"level_start","parameters":{"level":"3","won":"True","network":"Admob"}})"));
    Frames(3);
    EXPECT_EQ(Events().size(), 4u); // nothing is replayed twice
}

TEST_F(FirebaseManagerTest, TheQueueHoldsAHundredAndDropsTheRestWithAWarning)
{
    Build();
    // Indices 0 to 99 fill the queue and index 100 finds it full. The newest event is the one
    // dropped; those already waiting keep their places.
    for (int i = 0; i < 101; ++i) {
        firebase_->LogEvent("tap", {{"index", i}}, false);
    }
    EXPECT_EQ(firebase_->queuedEvents().size(), 100u);
    EXPECT_THAT(log().lines(engine::LogType::Warning),
        ElementsAre("[SDK]: FirebaseManager:LogEvent: QueuedEvents has reached the limit of 100"));
    // The queued line comes first, also for the event then dropped.
    EXPECT_EQ(log().Count("Event is queued"), 101u);
    StartUp();
    const std::vector<std::string> events = Events();
    // Asserted, not just expected, because front() and back() on an empty list would be undefined.
    ASSERT_EQ(events.size(), 100u);
    EXPECT_EQ(events.front(), R"({"call":"LogEvent","name":"tap","parameters":{"index":"0"}})");
    EXPECT_EQ(events.back(), R"({"call":"LogEvent","name":"tap","parameters":{"index":"99"}})");
}

TEST_F(FirebaseManagerTest, AQueuedEventKeepsTheParametersItWasGiven)
{
    Build();
    SdkEventParams params{{"score", 10}};
    firebase_->LogEvent("level_end", params, false);
    // Changes a value and adds an entry after the call has returned. The queue must hold
    // parameters of its own; a reference to this list would send 99 and the extra entry.
    params[0].second = 99;
    params.emplace_back("extra", "x");
    StartUp();
    EXPECT_THAT(
        Events(), ElementsAre(R"({"call":"LogEvent","name":"level_end","parameters":{"score":"10"}})"));
}

TEST_F(FirebaseManagerTest, AbsentValuesAreLeftOutAndAnEmptyMapSendsNoParameters)
{
    Build();
    StartUp();
    EXPECT_THAT(log().lines(engine::LogType::Log),
        ElementsAre(
            "[SDK]: FirebaseManager: Initializing", "[SDK]: FirebaseManager: Initialization succeeded"));
    firebase_->LogEvent("a", {{"gone", engine::Boxed()}, {"kept", "k"}}, true);
    // Here the list has an entry but nothing is left once the absent value is taken out, so an
    // empty parameter object is sent. The next call passes an empty list, and its event carries no
    // parameter object at all.
    firebase_->LogEvent("b", {{"gone", engine::Boxed()}}, false);
    firebase_->LogEvent("c", {}, true);
    // A long text goes trimmed and cut, whatever the number flag says.
    const std::string a64(64, 'a');
    // The text has 68 characters, 66 once trimmed, and is cut to 64, which takes the b and the c
    // off. The number beside it stays a number.
    firebase_->LogEvent("d", {{"long", " " + a64 + "bc "}, {"n", 2}}, true);
    firebase_->LogEvent("e", {{"long", std::string(70, 'e')}}, false);
    EXPECT_THAT(Events(),
        ElementsAre(R"({"call":"LogEvent","name":"a","parameters":{"kept":"k"}})",
            R"({"call":"LogEvent","name":"b","parameters":{}})", R"({"call":"LogEvent","name":"c"})",
            R"({"call":"LogEvent","name":"d","parameters":{"long":")" + a64 + R"(","n":2}})",
            R"({"call":"LogEvent","name":"e","parameters":{"long":")" + std::string(64, 'e') + R"("}})"));
    // The line of a sent event is the event's log form, the absent value as empty quotes.
    EXPECT_TRUE(log().Contains(R"([SDK]: FirebaseManager:LogEvent: a {"gone": "", "kept": "k"})"));
}

TEST_F(FirebaseManagerTest, AFailedStartUpKeepsTheQueueAsItIsAndRefusesProperties)
{
    Build();
    // Must come before Initialize, whose check then gets this status.
    AnswerChecks(DependencyStatus::UnavailableMissing);
    firebase_->LogEvent("a", {}, false);
    firebase_->LogEvent("b", {}, false);
    int completions = 0;
    firebase_->Initialize([&completions] { ++completions; });
    Frames(2);
    EXPECT_EQ(firebase_->IsInitialized(), false);
    // The callback runs on failure too, so a caller that waits for the start-up is not held up by
    // it.
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(log().lines(engine::LogType::Error),
        ElementsAre(
            "[SDK]: FirebaseManager: Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_TRUE(log().Contains("[SDK]: FirebaseManager: Initialization failed"));
    // Nothing replayed, nothing queued again: two queued lines in all, from the two calls.
    EXPECT_EQ(log().Count("Event is queued"), 2u);
    ASSERT_EQ(firebase_->queuedEvents().size(), 2u);
    EXPECT_EQ(firebase_->queuedEvents()[0].EventName, "a");
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_EQ(firebase_->app(), nullptr);
    // Crash reporting is set up only when the start-up succeeds, as the second half of the test
    // shows.
    EXPECT_FALSE(platform::analytics::CrashReporting::reportUncaughtExceptionsAsFatal());

    // Empties the log so that the list of errors below holds the refused property alone, without
    // the dependency error from above.
    log().Clear();
    firebase_->SetUserProperty("session_count", "1");
    EXPECT_THAT(log().lines(engine::LogType::Error),
        ElementsAre("[SDK]: FirebaseManager:SetProperty: {session_count:1} was failed:  Firebase is not "
                    "Initialized"));
    EXPECT_THAT(AnalyticsCalls(), Not(::testing::Contains(::testing::HasSubstr("SetUserProperty"))));

    // A later start-up that succeeds sends what waited, once.
    AnswerChecks(DependencyStatus::Available);
    // A failed start-up is not final. The same object can be started again, and the queue it kept
    // is then sent in its old order.
    firebase_->Initialize();
    Frames(2);
    EXPECT_TRUE(platform::analytics::CrashReporting::reportUncaughtExceptionsAsFatal());
    EXPECT_THAT(
        Events(), ElementsAre(R"({"call":"LogEvent","name":"a"})", R"({"call":"LogEvent","name":"b"})"));
}

TEST_F(FirebaseManagerTest, AStartUpAgainRunsTheNewCallbackAndChecksAgain)
{
    Build();
    StartUp();
    ASSERT_EQ(firebase_->IsInitialized(), true);
    // Removes the first start-up's lines, so the single "Initializing" counted below must come
    // from the second call.
    log().Clear();
    int completions = 0;
    firebase_->Initialize([&completions] { ++completions; });
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log().Contains("[SDK]: FirebaseManager: Firebase was previously initialized"));
    EXPECT_EQ(log().Count("[SDK]: FirebaseManager: Initializing"), 1u);
    // The callback has already run, and the frame that follows must not run it a second time.
    Frame();
    EXPECT_EQ(completions, 1);
}

TEST_F(FirebaseManagerTest, RevenueGoesAsImpressionWithTheValueAsANumber)
{
    Build();
    StartUp();
    // A revenue of zero is still sent. It counts neither as absent nor as a whole number, so it
    // appears as 0.0.
    firebase_->LogAdRevenue(0.0, "USD", Mavik::Data::AdNetwork::AppLovin, "Meta", "unit-1", "Banner");
    EXPECT_THAT(Events(),
        ElementsAre(
            R"({"call":"LogEvent","name":"ad_impression","parameters":{"ad_platform":"AppLovin",)"
            R"("ad_source":"Meta","ad_unit_name":"unit-1","ad_format":"Banner","currency":"USD","value":0.0}})"));
}

TEST_F(FirebaseManagerTest, PropertiesAreSetOnceTheServiceIsReady)
{
    Build();
    StartUp();
    firebase_->SetUserProperty("session_count", "4");
    EXPECT_EQ(AnalyticsCalls().back(), R"({"call":"SetUserProperty","name":"session_count","value":"4"})");
    EXPECT_TRUE(log().Contains("[SDK]: FirebaseManager:SetProperty: {session_count:4}"));
}

TEST_F(FirebaseManagerTest, WithTheDebugSwitchOffOnlyWarningsAndErrorsAreWritten)
{
    // The switch silences the log, not the sending: both events below still reach the service.
    SdkSettings quiet;
    quiet.ANALYTICS_DEBUG_LOG_ENABLE = false;
    Build(quiet);
    firebase_->LogEvent("a", {{"x", 1}}, false);
    StartUp();
    firebase_->LogEvent("b", {}, false);
    firebase_->SetUserProperty("p", "v");
    EXPECT_THAT(log().lines(), IsEmpty());
    EXPECT_EQ(Events().size(), 2u);
}

// The outcome is written on the service's thread while the main thread reads it; an event logged
// between the two goes out at once, ahead of those that waited.
TEST_F(FirebaseManagerTest, TheOutcomeIsSetOnTheServicesThreadAndCompletesOnTheMainThread)
{
    Build();
    firebase_->LogEvent("waited", {}, false);
    // A default thread id stands for no thread, so it also tells that the callback has not run
    // yet.
    std::thread::id completedOn;
    firebase_->Initialize([&completedOn] { completedOn = std::this_thread::get_id(); });
    Drain(); // the check answers on the service's thread
    // The outcome can be read before any frame has run, although the callback and the replay are
    // still to come.
    EXPECT_EQ(firebase_->IsInitialized(), true);
    EXPECT_EQ(completedOn, std::thread::id());
    // The outcome is already true, so this event skips the queue while "waited" is still in it.
    // Events logged in this gap do not keep their order.
    firebase_->LogEvent("meanwhile", {}, false);
    Frame();
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_THAT(Events(),
        ElementsAre(R"({"call":"LogEvent","name":"meanwhile"})", R"({"call":"LogEvent","name":"waited"})"));
}

} // namespace
