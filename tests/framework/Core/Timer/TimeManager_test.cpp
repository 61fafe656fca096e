/*
 * Timers are driven by simulated frames of 0.02 s and judged by the callbacks they make and by the
 * manager's two lists, one walked each frame and one each fixed step. The timer tests call `Start`
 * first, for it makes the root, the manager and the owner that timers are tied to. The world time
 * tests run `WorldTimeAPI` against a local HTTP server whose address goes into the settings before
 * the root is made. They check that the held time changes on a good answer and stays as it was on
 * a bad one.
 */
#include "framework/Core/Main/Main.h"
#include "framework/Core/Timer/TimeManager.h"
#include "framework/Core/Timer/WorldTimeAPI.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/framework/support/ServiceTest.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/network_faults.h"

#include <gmock/gmock.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class TimeManagerTest : public testing::ServiceTest {
protected:
    // Must run before `owner` or `Main::Time()` is used: until then `owner` is null and the test
    // has made no root.
    TimeManager* Start()
    {
        testing::MakeRoot({.modules = ModuleType::TimeManager});
        owner = engine::GameObject::Create("Owner");
        return Main::Time();
    }
    // Records the timer's callbacks by name.
    void Record(const TimeManager::TimerPtr& timer)
    {
        timer->OnTick = [this] { calls.push_back("tick"); };
        timer->OnFixedTick = [this] { calls.push_back("fixed"); };
        timer->OnTickPerSecond = [this] { calls.push_back("second"); };
        timer->OnCompleted = [this] { calls.push_back("completed"); };
        timer->OnPause = [this] { calls.push_back("pause"); };
        timer->OnResume = [this] { calls.push_back("resume"); };
    }

    engine::GameObject* owner = nullptr;
    // One list for whatever timers are passed to `Record`; entries carry no timer name, so a test
    // that records two cannot tell them apart.
    std::vector<std::string> calls;
};

TEST_F(TimeManagerTest, ATimeOutFiresOnceAfterItsSecondsThenTheTimerEnds)
{
    TimeManager* time = Start();
    TimeManager::TimerPtr timer = time->Create(owner)->SetTimeOut(3.0f);
    Record(timer);
    Frames(149); // 2.98 s
    EXPECT_THAT(calls, IsEmpty());
    // 151 frames make 3.02 s. Stepping over frame 150, which lands on 3 s itself, keeps the result
    // free of float rounding.
    Frames(2); // past 3 s
    EXPECT_THAT(calls, ElementsAre("tick", "completed"));
    EXPECT_THAT(time->updateTimers(), IsEmpty());
    // Four more seconds, longer than the timeout, would show a timer that had started over.
    Frames(200);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimeManagerTest, ATimerWithoutADeadlineFiresOnTheFirstPassAndEnds)
{
    TimeManager* time = Start();
    // No timeout is set, so the deadline has already passed when the first pass looks at it.
    Record(time->Create(owner));
    Frame();
    EXPECT_THAT(calls, ElementsAre("tick", "completed"));
    EXPECT_THAT(time->updateTimers(), IsEmpty());
}

TEST_F(TimeManagerTest, LoopsTickEachPassOfTheirListUntilTheirOwnerGoes)
{
    TimeManager* time = Start();
    int frameTicks = 0;
    int stepTicks = 0;
    time->CreateLoops(owner, false)->OnTick = [&] { ++frameTicks; };
    time->CreateLoops(owner, true)->OnTick = [&] { ++stepTicks; };
    // Ten frames of 0.05 s are 0.5 s, which is 25 fixed steps of 0.02 s: the two counts differ, so
    // a loop put in the wrong list would be seen.
    Frames(10, 0.05); // two or three fixed steps of 0.02 s a frame
    EXPECT_EQ(frameTicks, 10);
    EXPECT_EQ(stepTicks, 25);
    time->ClearAllTimers();

    // In both lists (any component stands for its object).
    auto* component = owner->AddComponent<TimeManager>();
    // Without the flag the same timer sits in both lists, so it ticks in frame passes and in fixed
    // steps alike. At least three ticks are asked for below, as the number of fixed steps in three
    // frames is left open.
    Record(time->CreateLoops(component));
    EXPECT_EQ(time->updateTimers().size(), 1u);
    EXPECT_EQ(time->fixedUpdateTimers().size(), 1u);
    Frames(3);
    EXPECT_GE(std::count(calls.begin(), calls.end(), "tick"), 3);

    calls.clear();
    engine::Object::DestroyImmediate(owner);
    Frame();
    // One completion although two lists held the timer, and no tick before it: the owner is
    // checked before the timer fires.
    EXPECT_THAT(calls, ElementsAre("completed"));
    EXPECT_THAT(time->updateTimers(), IsEmpty());
    EXPECT_THAT(time->fixedUpdateTimers(), IsEmpty());
}

TEST_F(TimeManagerTest, ALoopCountedDownEndsAfterItsLastFire)
{
    TimeManager* time = Start();
    // `Loops(3)` is the total number of fires, not the repeats after the first.
    TimeManager::TimerPtr timer = time->Create(owner)->SetTimeOut(0.1f)->Loops(3);
    Record(timer);
    // Two seconds leave room for many more periods of 0.1 s, so a fourth fire would show.
    Frames(100);
    EXPECT_THAT(calls, ElementsAre("tick", "tick", "tick", "completed"));
    EXPECT_TRUE(timer->isTimeOut);
}

TEST_F(TimeManagerTest, PausingPushesTheFireBackByThePauseAndTellsOnce)
{
    TimeManager* time = Start();
    TimeManager::TimerPtr timer = time->Create(owner)->SetTimeOut(1.0f);
    Record(timer);
    Frames(25); // 0.5 s
    time->PauseTimer(timer);
    // Pausing a paused timer, like resuming a running one below, must neither call back nor shift
    // the deadline a second time.
    time->PauseTimer(timer);
    Frames(100); // paused for 2 s
    time->ResumeTimer(timer);
    time->ResumeTimer(timer);
    EXPECT_THAT(calls, ElementsAre("pause", "resume"));
    Frames(24); // 2.98 s in all: 0.48 s of its clock after the pause
    EXPECT_EQ(calls.size(), 2u);
    // The timer's clock goes from 0.98 s to 1.02 s here. Had the pause counted, the fire would
    // have come long before.
    Frames(2);
    EXPECT_THAT(calls, ElementsAre("pause", "resume", "tick", "completed"));
}

TEST_F(TimeManagerTest, TheTimersClockRunsAtItsSpeedOnScaledOrUnscaledTime)
{
    // `first` and `second` are worked out by hand. Twice as fast: a deadline of 1 on a clock
    // running at 2 comes after 0.5 s, and the next a full second later, at 1.5. Added to: 0.5 x 2
    // moves the deadline from 1 to 2, reached after 1 s, then 2 s.
    struct Case {
        const char* name;
        float speed;
        bool unscaled;
        float added;
        float timeScale;
        // Seconds of the run, from the timer's creation, at which its two fires come.
        float first;
        float second;
    };
    // The first deadline is on the timer's clock (seconds x speed); each later one is the period
    // in seconds. `Add` moves the deadline by its argument x speed.
    const Case cases[] = {
        {"plain", 1.0f, false, 0.0f, 1.0f, 1.0f, 2.0f},
        {"twice as fast", 2.0f, false, 0.0f, 1.0f, 0.5f, 1.5f},
        {"added to", 2.0f, false, 0.5f, 1.0f, 1.0f, 2.0f},
        {"unscaled while paused", 1.0f, true, 0.0f, 0.0f, 1.0f, 2.0f},
    };
    TimeManager* time = Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        // Measured on unscaled time in every case, since scaled time stands still when the scale
        // is 0.
        const float start = engine::Time::unscaledTime();
        std::vector<float> fires;
        TimeManager::TimerPtr timer = time->Create(owner)->SetSpeedTime(c.speed)->SetTimeOut(1.0f)->Loops(2);
        timer->Unscale(c.unscaled)->Add(c.added);
        timer->OnTick = [&fires, start] { fires.push_back(engine::Time::unscaledTime() - start); };
        // Three seconds cover the latest second fire, at about 2 s. The timer has to end within
        // the round, because its callback refers to this round's `fires`.
        Frames(150);
        ASSERT_EQ(fires.size(), 2u);
        // A fire comes on the first frame past its deadline, and the next period counts from it.
        EXPECT_GT(fires[0], c.first);
        // A fire is at most one frame of 0.02 s late, with 0.01 s to spare for rounding.
        EXPECT_LT(fires[0], c.first + 0.03f);
        EXPECT_GT(fires[1], c.second);
        // The second fire carries the lateness of the first as well. In the plain case they may
        // come at 1.02 and 2.04 s, hence 0.05.
        EXPECT_LT(fires[1], c.second + 0.05f);
        EXPECT_TRUE(timer->isTimeOut);
    }
}

TEST_F(TimeManagerTest, APausedTimerStillEndsWhenItsOwnerIsDestroyed)
{
    TimeManager* time = Start();
    TimeManager::TimerPtr timer = time->Create(owner)->SetTimeOut(5.0f);
    Record(timer);
    timer->Pause();
    engine::Object::Destroy(owner);
    Frame(); // destroyed at the end of this frame
    // The owner is still there during the first frame's pass; only this second pass can find it
    // gone. A pause must not skip that check, or the timer would stay in the list for good.
    Frame();
    EXPECT_THAT(calls, ElementsAre("pause", "completed"));
    EXPECT_THAT(time->updateTimers(), IsEmpty());
}

TEST_F(TimeManagerTest, TheSecondTickComesAfterASecondOfFires)
{
    TimeManager* time = Start();
    TimeManager::TimerPtr timer = time->CreateLoops(owner, false);
    int fires = 0;
    std::vector<int> seconds;
    timer->OnTick = [&] { ++fires; };
    timer->OnTickPerSecond = [&] { seconds.push_back(fires); };
    Frames(160);
    // The countdown of 1 s loses 0.02 s a fire: the tick comes with the fire after it ran out.
    ASSERT_EQ(seconds.size(), 3u);
    // With 51 fires to a round the ticks come near fires 50, 101 and 152, and a fourth near 203,
    // so 160 frames hold three. The margin of 1 allows for rounding in the repeated subtraction.
    EXPECT_NEAR(seconds[0], 50, 1);
    EXPECT_NEAR(seconds[1] - seconds[0], 51, 1);
}

TEST_F(TimeManagerTest, EveryWayOfEndingCallsTheCompletionOnce)
{
    TimeManager* time = Start();
    int completed = 0;
    TimeManager::TimerPtr removed = time->Create(owner)->SetTimeOut(10.0f);
    removed->OnCompleted = [&] { ++completed; };
    time->RemoveTimer(removed);
    // The second removal finds the timer already ended and must not complete it again.
    time->RemoveTimer(removed);
    EXPECT_EQ(completed, 1);

    auto* component = owner->AddComponent<TimeManager>();
    for (const TimeManager::TimerPtr& timer :
        {time->CreateLoops(component), time->Create(owner)->SetTimeOut(10.0f)}) {
        timer->OnCompleted = [&] { ++completed; };
    }
    time->ClearAllTimers();
    // One from the removal and two from the clearing: the loop made with `component` is in both
    // lists but completes once.
    EXPECT_EQ(completed, 3);
    EXPECT_THAT(time->updateTimers(), IsEmpty());
    EXPECT_THAT(time->fixedUpdateTimers(), IsEmpty());

    // An ended timer started again is set up, but no list holds it: it never fires.
    int ticks = 0;
    // `Start` resets the timer's own state only; it is `Create` and `CreateLoops` that put a timer
    // in a list.
    removed->Start(owner);
    removed->OnTick = [&] { ++ticks; };
    EXPECT_FALSE(removed->isTimeOut);
    EXPECT_EQ(removed->count, 1);
    Frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_THAT(time->updateTimers(), IsEmpty());
}

TEST_F(TimeManagerTest, ATimerThatEndsAnotherDuringAPassDoesNotSeeItFireAgain)
{
    TimeManager* time = Start();
    TimeManager::TimerPtr second = time->CreateLoops(owner, false);
    // The order of creation matters: were this one made first, `second` would tick before it could
    // be removed.
    TimeManager::TimerPtr first = time->CreateLoops(owner, false);
    int secondTicks = 0;
    second->OnTick = [&] { ++secondTicks; };
    // The list is walked from its end: `first` goes first and takes `second` away.
    first->OnTick = [&] { time->RemoveTimer(second); };
    Frame();
    EXPECT_EQ(secondTicks, 0);
    EXPECT_EQ(time->updateTimers().size(), 1u);
}

TEST(WorldTimeAPITest, TheServiceTimeIsReadToTheSecondWithoutFractionOrOffset)
{
    // Wraps the date in an optional, so good and refused texts are compared in the same way. The
    // offset is dropped and not applied: 14:07:09+07:00 stays 14:07:09.
    const auto at = [](int y, int mo, int d, int h, int mi, int s) {
        return std::optional<engine::DateTime>(engine::DateTime(y, mo, d, h, mi, s));
    };
    const std::pair<const char*, std::optional<engine::DateTime>> cases[] = {
        {"2024-03-05T14:07:09.123456+07:00", at(2024, 3, 5, 14, 7, 9)},
        {"2024-12-31T23:59:59Z", at(2024, 12, 31, 23, 59, 59)},
        {"2024-03-05", at(2024, 3, 5, 0, 0, 0)},
        {"2024-02-30T10:00:00", std::nullopt}, // no such day
        {"T14:07:09 2024-03-05", std::nullopt}, // the date must come first
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(WorldTimeAPI::ParseDateTime(text), expected) << text;
    }
}

TEST_F(TimeManagerTest, TheHeldTimeMovesOnFromWhenItWasTakenNotFromTheStartOfTheRun)
{
    TimeManager* time = Start();
    // Without this lead, time counted from the start of the run would look the same as time
    // counted from the taking. With it, a wrong base would put the clock 10 s ahead at once.
    Frames(500); // 10 s of the run before the time is taken
    ASSERT_GE(engine::Time::realtimeSinceStartup(), 9.9f);
    const auto secondsAhead = [](const WorldTimeAPI& api) {
        // Ticks are subtracted before the conversion to double, so that the small difference is
        // not lost in two large rounded numbers.
        return static_cast<double>(api.GetCurrentDateTime().Ticks() - api.GetRealDateTime().Ticks())
            / static_cast<double>(engine::TimeSpan::TicksPerSecond);
    };
    WorldTimeAPI api;
    EXPECT_LT(secondsAhead(api), 0.1);
    // 100 frames of 0.02 s are the 2 s expected below.
    Frames(100);
    EXPECT_NEAR(secondsAhead(api), 2.0, 0.1);

    // The module's world time is the device's clock as it is now.
    const double off = static_cast<double>(time->GetRealTimeWorld().Ticks() - engine::DateTime::Now().Ticks())
        / static_cast<double>(engine::TimeSpan::TicksPerSecond);
    EXPECT_LT(std::abs(off), 2.0);
}

// Has no `Start`: the server's address must be in the settings before the root is made, so each
// test makes its own.
class WorldTimeTest : public testing::ServiceTest { };

TEST_F(WorldTimeTest, OnlyAnAnswerWithADateReplacesTheHeldTime)
{
    // Declared before the server, whose handler refers to it, so it is destroyed after the server.
    std::atomic<int> answers{0};
    lanesplit::testing::LoopbackHttpServer server([&answers](
                                                      const lanesplit::testing::ReceivedRequest& request) {
        if (request.target != "/api/ip") {
            return lanesplit::testing::Reply::Status(404);
        }
        // Counts only requests for the right path, as others have left with 404 above. The first
        // three answers are bad in turn: no JSON, a date that cannot be read, and an error status;
        // from the fourth on the answer is good.
        switch (answers++) {
        case 0:
            return lanesplit::testing::Reply::Status(200, "not a record");
        case 1:
            return lanesplit::testing::Reply::Status(200, R"({"datetime": "yesterday", "timezone": "X"})");
        case 2:
            return lanesplit::testing::Reply::Status(500, "down");
        default:
            return lanesplit::testing::Reply::Status(200,
                R"({"abbreviation":"+07","datetime":"2024-03-05T14:07:09.123456+07:00","timezone":"Asia/Ho_Chi_Minh"})");
        }
    });
    UseSettings(R"({"net": {"worldTimeHost": ")" + server.Url("") + R"("}})");
    testing::MakeRoot({.modules = ModuleType::TimeManager});
    EXPECT_EQ(WorldTimeAPI::API_URL(), server.Url("/api/ip"));

    WorldTimeAPI api;
    const engine::DateTime device = api.GetRealDateTime();
    for (int attempt = 0; attempt < 3; ++attempt) {
        log().Clear();
        const size_t before = server.requestCount();
        Main::Time()->StartRoutine(api.GetRealDateTimeFromAPI());
        // Two lines are due for a failed attempt, the announcement and the error. Waiting for the
        // request as well ties them to this attempt.
        ASSERT_TRUE(RunUntil([&] { return server.requestCount() > before && log().lines().size() >= 2; }));
        // Exact equality holds because this is the time as taken; only `GetCurrentDateTime` moves
        // on.
        EXPECT_EQ(api.GetRealDateTime(), device) << attempt;
        EXPECT_EQ(log().Count("[Zarvo] Error "), 1u) << attempt;
    }
    log().Clear();
    Main::Time()->StartRoutine(api.GetRealDateTimeFromAPI());
    ASSERT_TRUE(RunUntil([&] { return log().Contains("Get time success"); }));
    EXPECT_EQ(api.GetRealDateTime(), engine::DateTime(2024, 3, 5, 14, 7, 9));
    // The log shows the month first: 03/05 is the fifth of March.
    EXPECT_THAT(log().lines(),
        ElementsAre(HasSubstr("Getting real datetime..."),
            "<color=#00FF00FF>[Zarvo] Get time success: 03/05/2024 14:07:09</color>"));
    // The held time moves on with the real clock from when it was taken.
    EXPECT_GE(api.GetCurrentDateTime(), api.GetRealDateTime());
}

TEST_F(WorldTimeTest, NoFaultOfTheNetworkOrTheAnswerReplacesTheHeldTime)
{
    using lanesplit::testing::Reply;
    // Answers that are no time record; the last one is the service's good answer.
    const std::string answers[] = {
        "",
        "<html>captive portal</html>",
        R"({"datetime": 20240305, "timezone": "X"})",
        R"({"timezone": "X"})",
        "{\"datetime\": \"2024-03-05T14:07:09\xff\", \"timezone\": \"X\"}", // not UTF-8
        R"({"datetime": "2024-02-30T14:07:09", "timezone": "X"})",
        R"({"datetime":"2024-03-05T14:07:09.123456+07:00","timezone":"Asia/Ho_Chi_Minh"})",
    };
    // With seven answers this is 6, and the loop over bad ones runs from 0 to 5. A new bad answer
    // must go before the last entry.
    constexpr size_t kGood = std::size(answers) - 1;
    // Starts at the good answer, so that in the fault rounds the body cannot be the cause of a
    // failure: the fault alone has to be.
    std::atomic<size_t> answer{kGood};
    lanesplit::testing::FaultServer faults([&](const lanesplit::testing::ReceivedRequest&) {
        return Reply::Status(200, answers[answer.load()]);
    });
    // The fault settings are spliced in as further members of the same "net" object, after the
    // host and its comma.
    UseSettings(R"({"net": {"worldTimeHost": ")" + faults.Url("") + R"(", )"
        + lanesplit::testing::FaultNetSettings() + "}}");
    testing::MakeRoot({.modules = ModuleType::TimeManager});
    WorldTimeAPI api;
    const engine::DateTime device = api.GetRealDateTime();
    const auto fetch = [&] {
        log().Clear();
        const engine::RoutineHandle routine = Main::Time()->StartRoutine(api.GetRealDateTimeFromAPI());
        // Waits for the routine to end, not for a log line, so a fault that left it hanging would
        // fail here.
        EXPECT_TRUE(RunUntil([&] { return !Main::Time()->IsRoutineRunning(routine); }));
        EXPECT_EQ(api.GetRealDateTime(), device);
        EXPECT_EQ(log().Count("[Zarvo] Error "), 1u);
        EXPECT_FALSE(log().Contains("Get time success"));
    };
    // The address is the service's: each fault is served to the next request. A refused connection
    // reaches the client as the redirect to a dead port does.
    for (const auto& fault : lanesplit::testing::NetworkFaults()) {
        if (fault.fault != lanesplit::testing::NetworkFault::Refused) {
            SCOPED_TRACE(fault.name);
            faults.Next(fault);
            fetch();
        }
    }
    for (size_t i = 0; i < kGood; ++i) {
        SCOPED_TRACE(answers[i]);
        answer = i;
        fetch();
    }
    // The same `api` object takes the good answer after all those failures: they must leave it
    // able to fetch again.
    answer = kGood;
    const engine::RoutineHandle routine = Main::Time()->StartRoutine(api.GetRealDateTimeFromAPI());
    ASSERT_TRUE(RunUntil([&] { return !Main::Time()->IsRoutineRunning(routine); }));
    EXPECT_EQ(api.GetRealDateTime(), engine::DateTime(2024, 3, 5, 14, 7, 9));
}

} // namespace
} // namespace Zarvo
