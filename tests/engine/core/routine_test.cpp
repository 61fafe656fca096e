/*
 * Runs coroutine routines on a Host behaviour and checks on which frame their steps take place.
 * The helper coroutines write into a journal or a counter; a start call runs a routine up to its
 * first wait, and Frame() or Frames(n) then drives the scheduler through the later steps. The
 * expected numbers rest on frames of 0.02 s: 1.5 s is 75 frames and 0.1 s is 5. The later tests
 * cover stopping, waiting by handle, thrown errors and delayed calls by name.
 */
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Journal = std::vector<std::string>;
using ::testing::ElementsAre;

class Host : public Behaviour { };

Routine WaitThenNote(Journal* journal, float seconds, bool realtime)
{
    // Written before the first wait, so it appears as soon as the routine is started; the second
    // entry tells on which frame the wait ended.
    journal->push_back("begin");
    if (realtime) {
        co_await WaitForSecondsRealtime{seconds};
    } else {
        co_await WaitForSeconds{seconds};
    }
    journal->push_back("frame " + std::to_string(Time::frameCount()));
}

Routine Inner(Journal* journal)
{
    journal->push_back("inner 1");
    co_await NextFrame{};
    journal->push_back("inner 2");
    co_await NextFrame{};
    journal->push_back("inner 3");
}

Routine Outer(Journal* journal)
{
    journal->push_back("outer 1");
    // Awaiting a routine runs it as a nested one: Outer stays suspended across both of Inner's
    // frame waits and goes on after Inner's last line.
    co_await Inner(journal);
    journal->push_back("outer 2");
}

Routine CountFrames(int* counter)
{
    for (;;) {
        // Counts before waiting, so the counter is 1 right after the start and grows by one per
        // frame: after n frames it reads n + 1.
        ++*counter;
        co_await NextFrame{};
    }
}

// Steps another routine by hand: it pauses `pauseFrames` between steps and yields each wait of the
// inner routine as its own.
Routine SteppedByHand(Routine inner, Journal* journal, int pauseFrames)
{
    for (;;) {
        // Step() runs the inner routine up to its next wait and hands that wait back instead of
        // scheduling it. The inner routine's own note therefore lands in the journal ahead of the
        // "step at frame" line.
        Wait wait = inner.Step();
        // An empty variant means the inner routine ran to its end and there is nothing left to
        // wait for.
        if (std::holds_alternative<std::monostate>(wait)) {
            break;
        }
        journal->push_back("step at frame " + std::to_string(Time::frameCount()));
        for (int i = 0; i < pauseFrames; ++i) {
            co_await NextFrame{};
        }
        // The wait begins here, not when Step() returned it, so a timed wait counts from the end
        // of the pause frames.
        co_await std::move(wait);
    }
    journal->push_back("done at frame " + std::to_string(Time::frameCount()));
}

Routine TwoWaits(Journal* journal)
{
    journal->push_back("a");
    co_await NextFrame{};
    journal->push_back("b");
    co_await WaitForSeconds{0.1f};
    journal->push_back("c");
}

Routine WaitFor(RoutineHandle other, Journal* journal)
{
    journal->push_back("waiting");
    co_await other;
    journal->push_back("went on at frame " + std::to_string(Time::frameCount()));
}

Routine WaitForItself(const RoutineHandle* self, Journal* journal)
{
    // The first step runs inside StartRoutine, before the caller has stored the returned handle.
    // Waiting one frame first means that *self is read once it holds this routine's own handle;
    // read earlier it would still be empty.
    co_await NextFrame{};
    co_await *self;
    journal->push_back("went on");
}

Routine Throws()
{
    // Puts the throw in a later step, which the scheduler runs during a frame, rather than inside
    // the start call.
    co_await NextFrame{};
    throw std::runtime_error("routine failed");
}

class RoutineTest : public lanesplit::testing::HeadlessTest {
protected:
    // Base classes are constructed before members, so HeadlessTest is set up by the time this
    // initializer creates the object.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    Journal journal;
};

TEST_F(RoutineTest, AOneAndAHalfSecondWaitEndsOnTheRightFrame)
{
    Frame(); // frame 1
    host->StartRoutine(WaitThenNote(&journal, 1.5f, false));
    EXPECT_THAT(journal, ElementsAre("begin")); // the first step runs inside the start call
    Frames(74);
    EXPECT_EQ(journal.size(), 1u);
    Frame(); // frame 76: 1.5 s after frame 1
    EXPECT_THAT(journal, ElementsAre("begin", "frame 76"));
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealtimeWaitsDoNot)
{
    // A 0.2 s wait takes 0.2 / (0.02 * scale) frames: 10 at scale 1 and 100 at 0.1. At 1e-7 it
    // would take about a hundred million, and at 0 scaled time stands still, so both are entered
    // as 0.
    const struct {
        float scale;
        int scaledFrames; // frames until a 0.2 s scaled wait ends; 0: not within 200 frames
    } cases[] = {{1.0f, 10}, {0.1f, 100}, {1e-7f, 0}, {0.0f, 0}};
    for (const auto& c : cases) {
        Time::SetTimeScale(c.scale);
        Journal scaled;
        Journal real;
        host->StartRoutine(WaitThenNote(&scaled, 0.2f, false));
        host->StartRoutine(WaitThenNote(&real, 0.2f, true));
        int scaledEnded = 0;
        int realEnded = 0;
        for (int frame = 1; frame <= 200 && (scaledEnded == 0 || realEnded == 0); ++frame) {
            Frame();
            // The first entry is "begin", so a size of 2 means the wait has ended; the test for 0
            // keeps the first such frame.
            if (scaledEnded == 0 && scaled.size() == 2) {
                scaledEnded = frame;
            }
            if (realEnded == 0 && real.size() == 2) {
                realEnded = frame;
            }
        }
        EXPECT_EQ(scaledEnded, c.scaledFrames) << "time scale " << c.scale;
        EXPECT_EQ(realEnded, 10) << "time scale " << c.scale;
        // At the two smallest scales the scaled routine is still suspended and holds a pointer to
        // this iteration's journal, so it has to be stopped before that journal goes out of scope.
        host->StopAllRoutines();
    }
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndFirst)
{
    host->StartRoutine(Outer(&journal));
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("outer 1", "inner 1", "inner 2", "inner 3", "outer 2"));
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutinesDisablingItDoesNot)
{
    int counter = 0;
    host->StartRoutine(CountFrames(&counter));
    Frames(2);
    EXPECT_EQ(counter, 3);
    // Disabling the component leaves its routine running, so the count goes from 3 to 5;
    // deactivating the game object is what ends it.
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(counter, 5);
    host->gameObject()->SetActive(false);
    Frames(2);
    EXPECT_EQ(counter, 5);
    host->gameObject()->SetActive(true);
    Frames(2);
    // Activating the object again does not revive the routine: it was dropped, not paused, as the
    // running count of 0 confirms.
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(FindSubsystem<RoutineScheduler>()->RunningCount(host), 0);

    // Starting on an inactive object is refused.
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(host->StartRoutine(CountFrames(&counter)));
    EXPECT_EQ(log().lines(LogType::Error).size(), 1u);
}

TEST_F(RoutineTest, AWrapperStepsARoutineByHandPausesAndReyieldsItsWaits)
{
    Frame(); // frame 1
    host->StartRoutine(SteppedByHand(TwoWaits(&journal), &journal, 2));
    Frames(20);
    // Step "a" at frame 1, two pause frames, the inner NextFrame (frame 4), step "b", two pause
    // frames (6), then the inner 0.1 s wait from frame 6 ends at frame 11 and "c" runs.
    EXPECT_THAT(
        journal, ElementsAre("a", "step at frame 1", "b", "step at frame 4", "c", "done at frame 11"));
}

TEST_F(RoutineTest, StoppingByHandleAndByName)
{
    int a = 0;
    int b = 0;
    // The name maps to a factory, so a start by name makes a new routine; it can then be stopped
    // by that same name.
    host->RegisterRoutine("Count", [&b](const Boxed&) { return CountFrames(&b); });
    RoutineHandle handle = host->StartRoutine(CountFrames(&a));
    host->StartRoutine("Count");
    Frame();
    host->StopRoutine(handle);
    host->StopRoutine("Count");
    Frames(3);
    // One count comes from the start call and one from the single frame before the stop; the three
    // frames afterwards add nothing.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);
    EXPECT_FALSE(FindSubsystem<RoutineScheduler>()->IsRunning(handle));
    EXPECT_FALSE(host->StartRoutine("Missing"));
}

TEST_F(RoutineTest, ARoutineWaitsForAnotherByItsHandleUntilItEndsOrIsStopped)
{
    Host* other = GameObject::Create("Other")->AddComponent<Host>();
    Frame(); // frame 1
    const RoutineHandle timed = other->StartRoutine(WaitThenNote(&journal, 0.1f, false));
    host->StartRoutine(WaitFor(timed, &journal));
    EXPECT_TRUE(host->IsRoutineRunning(timed));
    Frames(10);
    // The timed routine starts at frame 1 and ends 5 frames later, and its waiter goes on within
    // that same frame 6.
    EXPECT_THAT(journal, ElementsAre("begin", "waiting", "frame 6", "went on at frame 6"));
    EXPECT_FALSE(host->IsRoutineRunning(timed));
    journal.clear();

    // A handle that has ended, or an empty one, does not hold the routine up.
    host->StartRoutine(WaitFor(timed, &journal));
    host->StartRoutine(WaitFor(RoutineHandle{}, &journal));
    EXPECT_THAT(journal, ElementsAre("waiting", "went on at frame 11", "waiting", "went on at frame 11"));
    journal.clear();

    // Stopped by hand, or by deactivating its object: the waiter goes on in that same frame.
    int counter = 0;
    // The order matters: deactivating leaves the other object inactive, and an inactive object
    // refuses to start routines, so that case has to come last.
    for (const bool deactivate : {false, true}) {
        const RoutineHandle endless = other->StartRoutine(CountFrames(&counter));
        const RoutineHandle waiter = host->StartRoutine(WaitFor(endless, &journal));
        Frames(3);
        EXPECT_TRUE(host->IsRoutineRunning(waiter));
        if (deactivate) {
            other->gameObject()->SetActive(false);
        } else {
            other->StopRoutine(endless);
        }
        // The stop happens between two frames, so the waiter goes on in the next one run,
        // stoppedAt + 1.
        const int32_t stoppedAt = Time::frameCount();
        Frame();
        EXPECT_FALSE(host->IsRoutineRunning(waiter));
        EXPECT_EQ(journal.back(), "went on at frame " + std::to_string(stoppedAt + 1));
    }

    // Waiting for itself would never end: refused with an error line, it goes on.
    journal.clear();
    RoutineHandle self;
    self = host->StartRoutine(WaitForItself(&self, &journal));
    Frame();
    EXPECT_THAT(journal, ElementsAre("went on"));
    EXPECT_FALSE(host->IsRoutineRunning(self));
    EXPECT_EQ(log().Count("a routine cannot wait for itself"), 1u);
}

TEST_F(RoutineTest, AnErrorInARoutineIsLoggedAndEndsIt)
{
    host->StartRoutine(Throws());
    Frames(2);
    EXPECT_EQ(log().Count("routine failed"), 1u);
    EXPECT_EQ(FindSubsystem<RoutineScheduler>()->RunningCount(host), 0);
}

TEST_F(RoutineTest, DelayedCallsByNameFireOnScaledTimeAndCanBeCancelled)
{
    int fired = 0;
    int repeated = 0;
    host->RegisterMethod("Fire", [&fired] { ++fired; });
    host->RegisterMethod("Tick", [&repeated] { ++repeated; });
    host->Invoke("Fire", 0.1f);
    host->InvokeRepeating("Tick", 0.0f, 0.1f);
    EXPECT_TRUE(host->IsInvoking("Fire"));
    Frames(5); // 0.1 s
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(host->IsInvoking("Fire"));

    host->Invoke("Fire", 0.1f);
    Frames(2);
    host->CancelInvoke("Fire");
    EXPECT_FALSE(host->IsInvoking("Fire"));
    // Without a name the query covers any pending call, and the repeating "Tick" is still
    // scheduled after "Fire" was cancelled.
    EXPECT_TRUE(host->IsInvoking());
    Frames(10);
    EXPECT_EQ(fired, 1);
    // 5 + 2 + 10 frames make 0.34 s, so the next repeat, due at 0.4 s, has not come yet.
    EXPECT_EQ(repeated, 4); // at 0, 0.1, 0.2 and 0.3 s
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());

    Time::SetTimeScale(0.0f);
    host->Invoke("Fire", 0.0f);
    Frames(3);
    EXPECT_EQ(fired, 2); // a zero delay is due at once, even when time stands still
}

} // namespace
} // namespace engine
