/*
 * Tests the simulated analytics SDK: events, user properties, dependency checks and crash reports
 * all end up as JSON lines in one AnalyticsService, in the order they happen. A dependency check
 * is answered on the callback thread, either by the configuration in scripted mode or by the test
 * in manual mode. The service reads sim/analytics.json when it is created, so a test writes that
 * file before it first touches the service. Drain must follow an answer before its result is read.
 */
#include "platform/analytics/analytics.h"

#include "engine/core/log.h"
#include "tests/platform/common/platform_fixture.h"

#include <gmock/gmock.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

namespace platform::analytics {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AnalyticsTest : public testing::PlatformTest {
protected:
    // Starts a dependency check that notes its answer and the thread it came on.
    void Check()
    {
        App::CheckAndFixDependenciesAsync([this](DependencyStatus status) {
            // Runs on the callback thread without a lock, so these members are read only after
            // Drain has waited for the answer.
            answer_ = status;
            answeredOnMain_ = std::this_thread::get_id() == main_;
        });
    }
    // The first call creates the service, and with it reads the configuration file.
    AnalyticsService& service() { return *engine::GetOrAddSubsystem<AnalyticsService>(); }

    std::thread::id main_ = std::this_thread::get_id();
    std::optional<DependencyStatus> answer_;
    // Starts as true, so the check for false passes only once an answer has come from another
    // thread.
    bool answeredOnMain_ = true;
};

TEST_F(AnalyticsTest, EveryCallIsOneJsonLineAndParametersKeepTheirTypes)
{
    Analytics::LogEvent("app_open");
    Analytics::LogEvent("level_start",
        {Parameter("level", 3), Parameter("label", "3"), Parameter("ratio", 2.5), Parameter("whole", 3.0),
            Parameter("big", int64_t{9007199254740993}), Parameter("quote", std::string("say \"hi\""))});
    Analytics::SetUserProperty("session_count", "4");

    // The two raw strings of the second event have no comma between them and join into one line.
    const std::vector<std::string> expected = {
        R"({"call":"LogEvent","name":"app_open"})",
        R"({"call":"LogEvent","name":"level_start","parameters":{"level":3,"label":"3","ratio":2.5,"whole":3.0,)"
        R"("big":9007199254740993,"quote":"say \"hi\""}})",
        R"({"call":"SetUserProperty","name":"session_count","value":"4"})",
    };
    EXPECT_EQ(service().lines(), expected);
    // The file must hold the same lines as memory, each ended by a newline, the last one too.
    EXPECT_EQ(
        ReadDataFile("analytics_events.jsonl"), expected[0] + "\n" + expected[1] + "\n" + expected[2] + "\n");
}

TEST_F(AnalyticsTest, AnEventWithAnEmptyParameterListIsNotOneWithout)
{
    // An empty list still writes "parameters":{}, while the call without a list leaves the key
    // out.
    Analytics::LogEvent("a", std::span<const Parameter>());
    Analytics::LogEvent("a");
    EXPECT_THAT(service().lines(),
        ElementsAre(
            R"({"call":"LogEvent","name":"a","parameters":{}})", R"({"call":"LogEvent","name":"a"})"));
}

TEST_F(AnalyticsTest, WithoutAFileTheCheckAnswersAvailableAtOnce)
{
    // No file has been written, so these are the built-in defaults.
    const AnalyticsService::Config& config = service().config();
    EXPECT_EQ(config.mode, SimMode::Scripted);
    EXPECT_EQ(config.dependencyStatus, DependencyStatus::Available);
    EXPECT_EQ(config.delaySeconds, 0.0);
    Check();
    Drain();
    EXPECT_EQ(answer_, DependencyStatus::Available);
}

TEST_F(AnalyticsTest, TheFileSetsTheModeTheAnswerAndItsDelay)
{
    WriteSim("analytics.json",
        R"({"mode": "manual", "dependencyCheck": {"result": "UnavailableMissing", "delaySeconds": 2.5}})");
    const AnalyticsService::Config& config = service().config();
    EXPECT_EQ(config.mode, SimMode::Manual);
    EXPECT_EQ(config.dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(config.delaySeconds, 2.5);
}

TEST_F(AnalyticsTest, ScriptedDependencyCheckAnswersOnTheCallbackThread)
{
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
             DependencyStatus::UnavailableUpdating}) {
        SCOPED_TRACE(ToString(status));
        // Replaces the settings of the living service; the values are the mode, the answer and the
        // delay in seconds.
        service().SetConfig({SimMode::Scripted, status, 0.0});
        // Without the reset an answer from the pass before could be taken for a new one.
        answer_.reset();
        // The lines pile up over the passes, so each pass looks only at the two that it adds, the
        // call and its answer.
        const size_t before = service().lines().size();
        Check();
        Drain();
        EXPECT_EQ(answer_, status);
        EXPECT_FALSE(answeredOnMain_);
        const std::vector<std::string> lines = service().lines();
        ASSERT_EQ(lines.size(), before + 2);
        EXPECT_EQ(lines[before], R"({"call":"CheckAndFixDependenciesAsync"})");
        EXPECT_EQ(lines[before + 1],
            std::string(R"({"answer":"CheckAndFixDependenciesAsync","result":")")
                + std::string(ToString(status)) + "\"}");
    }
}

TEST_F(AnalyticsTest, ADependencyCheckMayAnswerLateOrNever)
{
    // Only the delay is given, and the mode and the result keep their defaults.
    WriteSim("analytics.json", R"({"dependencyCheck": {"delaySeconds": 1.5}})");
    Check();
    // The 1.5 s are 75 frames of 0.02 s, so after 74 the answer must still be missing.
    Frames(74); // 1.48 s
    Drain();
    EXPECT_FALSE(answer_);
    Frame();
    Drain();
    EXPECT_EQ(answer_, DependencyStatus::Available);

    answer_.reset();
    // A negative delay means never, tried here over 500 frames, or 10 s.
    service().SetConfig({SimMode::Scripted, DependencyStatus::Available, -1.0});
    Check();
    Frames(500);
    Drain();
    EXPECT_FALSE(answer_);
}

TEST_F(AnalyticsTest, ManualModeWaitsForTheTestToAnswer)
{
    // In manual mode the configured result is not sent by itself. The answer is the one passed to
    // CompleteDependencyCheck, here a different status.
    WriteSim("analytics.json", R"({"mode": "manual", "dependencyCheck": {"result": "Available"}})");
    Check();
    Frames(10);
    Drain();
    EXPECT_FALSE(answer_);
    EXPECT_EQ(service().pendingDependencyChecks(), 1u);

    EXPECT_TRUE(service().CompleteDependencyCheck(DependencyStatus::UnavailableOther));
    Drain();
    EXPECT_EQ(answer_, DependencyStatus::UnavailableOther);
    EXPECT_FALSE(answeredOnMain_);
    EXPECT_EQ(service().pendingDependencyChecks(), 0u);
    // With no check waiting there is nothing to answer, so the call returns false.
    EXPECT_FALSE(service().CompleteDependencyCheck(DependencyStatus::Available));
}

TEST_F(AnalyticsTest, AFileThatIsNotUnderstoodFallsBackToTheDefaultsWithOneWarning)
{
    // The cases are a value of the wrong type, an unknown mode and an unknown result.
    const struct {
        const char* text;
        const char* warning;
    } cases[] = {
        {R"({"dependencyCheck": {"delaySeconds": "soon"}})", "sim/analytics.json is not understood"},
        {R"({"mode": "sometimes"})", "mode \"sometimes\" is not understood"},
        {R"({"dependencyCheck": {"result": "Maybe"}})", "dependencyCheck.result \"Maybe\" is not understood"},
    };
    CallbackThread& thread = callbacks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        WriteSim("analytics.json", c.text);
        // Clears the log so that the count of one warning belongs to this case alone.
        log().Clear();
        // A separate service is built for each case because the file is read only on creation.
        AnalyticsService reread(thread);
        EXPECT_EQ(reread.config().mode, SimMode::Scripted);
        EXPECT_EQ(reread.config().dependencyStatus, DependencyStatus::Available);
        EXPECT_EQ(reread.config().delaySeconds, 0.0);
        ASSERT_EQ(log().lines(engine::LogType::Warning).size(), 1u);
        EXPECT_THAT(log().lines(engine::LogType::Warning)[0], HasSubstr(c.warning));
    }
}

TEST_F(AnalyticsTest, LoggedExceptionsAreCrashReportsFatalOnceAsked)
{
    // As the SDK does it: inside the check's answer, on the callback thread.
    std::string appName;
    // The name is captured by reference and filled in on the callback thread, so it is read only
    // after the drain.
    App::CheckAndFixDependenciesAsync([&appName](DependencyStatus) {
        appName = App::defaultInstance()->name();
        CrashReporting::SetReportUncaughtExceptionsAsFatal(true);
    });
    // The answer that turns the flag on has not run before the drain, so this report is still
    // marked as not fatal.
    engine::Debug::LogException(std::runtime_error("before"));
    Drain();
    EXPECT_EQ(appName, "[DEFAULT]");
    EXPECT_TRUE(CrashReporting::reportUncaughtExceptionsAsFatal());
    engine::Debug::LogException(std::runtime_error("after"));

    const std::vector<std::string> lines = service().lines();
    // In order these are the check, the first crash, the check's answer, the call that sets the
    // flag, and the second crash. The answer is written before its callback runs, which puts that
    // call at index 3.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], R"({"crash":"std::runtime_error: before","fatal":false})");
    EXPECT_EQ(lines[3], R"({"call":"SetReportUncaughtExceptionsAsFatal","value":true})");
    EXPECT_EQ(lines[4], R"({"crash":"std::runtime_error: after","fatal":true})");
}

} // namespace
} // namespace platform::analytics
