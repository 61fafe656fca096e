/*
 * Checks how RoutineRunner starts, steps, pauses, stops and finishes coroutines, measured in
 * engine frames. Run hands back a LazyRoutine that a shared driver object advances, beginning with
 * the frame after the start. The small routines below write their progress into vectors owned by
 * the test, and Watch records the completion callback. Because nothing happens inside Run itself,
 * a listener attached right after it is still in time.
 */
#include "framework/Utility/LazyRoutine.h"
#include "framework/Utility/RoutineRunner.h"

#include "engine/core/exception.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "tests/framework/support/FrameworkTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The co_return alone makes this a coroutine; it ends at its first step without yielding.
engine::Routine Nothing()
{
    co_return;
}

// Notes the frame of each step.
engine::Routine EveryFrame(std::vector<int>* frames, int count)
{
    // The vector is held by pointer, so it must outlive every frame in which the routine may still
    // step.
    for (int i = 0; i < count; ++i) {
        frames->push_back(engine::Time::frameCount());
        co_await engine::NextFrame{};
    }
}

// The journal shows how far the routine got: an entry after the wait would mean that a stop was
// ignored.
engine::Routine LongWait(std::vector<std::string>* journal)
{
    journal->push_back("waiting");
    co_await engine::WaitForSeconds{1.0f};
    journal->push_back("after the wait");
    co_await engine::NextFrame{};
    journal->push_back("never");
}

class RoutineRunnerTest : public testing::FrameworkTest {
protected:
    // Registers an empty scene, so the scene-load test has something to switch to.
    RoutineRunnerTest()
    {
        engine::SceneManager::AddToBuild("Menu", [](engine::Scene&) {});
    }

    // Records the completion's argument and frame.
    void Watch(LazyRoutine& routine)
    {
        // The callback captures this, so the fixture has to outlive the routine's completion.
        routine.OnComplete(engine::Action<bool>([this](bool stopped) {
            completions.push_back(stopped);
            completedAt = engine::Time::frameCount();
        }));
    }

    std::vector<bool> completions;
    // Stays -1 until a completion is recorded.
    int completedAt = -1;
};

TEST_F(RoutineRunnerTest, ARoutineThatYieldsNothingCompletesWithFalseOnTheNextFrame)
{
    Frame();
    const int started = engine::Time::frameCount();
    auto routine = RoutineRunner::Run(Nothing());
    Watch(*routine);
    EXPECT_THAT(completions, IsEmpty());
    Frame();
    EXPECT_THAT(completions, ElementsAre(false));
    EXPECT_EQ(completedAt, started + 1);
    EXPECT_FALSE(routine->running());
    // One more frame shows that the completion is not repeated.
    Frame();
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(RoutineRunnerTest, TheFirstStepRunsOnTheFrameAfterTheStartAndThenOncePerFrame)
{
    Frame();
    const int started = engine::Time::frameCount();
    std::vector<int> frames;
    RoutineRunner::Run(EveryFrame(&frames, 3));
    EXPECT_THAT(frames, IsEmpty());
    // Three frames take the three steps; the fourth lets the routine run off its end.
    Frames(4);
    EXPECT_THAT(frames, ElementsAre(started + 1, started + 2, started + 3));
}

TEST_F(RoutineRunnerTest, StopDuringALongWaitCompletesWithTrueWhenTheWaitEnds)
{
    std::vector<std::string> journal;
    auto routine = RoutineRunner::Run(LongWait(&journal));
    Watch(*routine);
    // Five frames are enough to enter the one-second wait. Stop does not cut it short: after ten
    // more frames nothing has completed, and the next forty carry the time past its end.
    Frames(5);
    routine->Stop();
    Frames(10);
    EXPECT_THAT(completions, IsEmpty());
    Frames(40);
    EXPECT_THAT(completions, ElementsAre(true));
    EXPECT_THAT(journal, ElementsAre("waiting"));
}

TEST_F(RoutineRunnerTest, PausingHoldsTheStepsAndAPauseResumedInTheSameFrameLosesNone)
{
    std::vector<int> frames;
    auto routine = RoutineRunner::Run(EveryFrame(&frames, 100));
    Frames(2);
    ASSERT_EQ(frames.size(), 2u);
    // Pausing and resuming between two frames must not cost a step, so the count goes from 2 to 3.
    // The later pause spans three frames and holds it at 3.
    routine->Pause();
    routine->Resume();
    Frame();
    EXPECT_EQ(frames.size(), 3u);
    routine->Pause();
    Frames(3);
    EXPECT_EQ(frames.size(), 3u);
    routine->Resume();
    Frames(2);
    EXPECT_EQ(frames.size(), 5u);
}

TEST_F(RoutineRunnerTest, AListenerAddedAfterTheEndIsNeverCalledAndAFinishedRoutineCannotRestart)
{
    auto routine = RoutineRunner::Run(Nothing());
    Frames(2);
    Watch(*routine);
    // Neither the late listener nor this restart may bring a completion, which has already passed.
    routine->Start();
    Frames(2);
    EXPECT_THAT(completions, IsEmpty());
    EXPECT_THROW(std::make_shared<LazyRoutine>(engine::Routine()), engine::ArgumentException);
}

TEST_F(RoutineRunnerTest, RoutinesRunOnOneKeptDriverAndGoOnAcrossASceneLoad)
{
    std::vector<int> frames;
    RoutineRunner::Run(EveryFrame(&frames, 100));
    engine::GameObject* driver = engine::GameObject::Find("[RoutineDriver]");
    ASSERT_NE(driver, nullptr);
    // The driver lives in the kept scene, which is what lets its routines survive LoadScene below.
    EXPECT_EQ(driver->scene(), engine::GetOrAddSubsystem<engine::SceneManager>()->keptScene());
    RoutineRunner::Run(Nothing());
    EXPECT_EQ(engine::Object::FindObjectsOfType<LazyRoutine::RoutineDriver>().size(), 1u);

    Frame();
    engine::SceneManager::LoadScene("Menu");
    Frame();
    // Counted after the load has had its frame, so the three further steps belong wholly to the
    // new scene.
    const size_t before = frames.size();
    Frames(3);
    EXPECT_EQ(frames.size(), before + 3);
}

TEST_F(RoutineRunnerTest, ASecondDriverDestroysItsOwnObject)
{
    // Asking for the instance first makes sure the component added to Extra is the second driver.
    LazyRoutine::RoutineDriver* driver = LazyRoutine::RoutineDriver::Instance();
    engine::GameObject::Create("Extra")->AddComponent<LazyRoutine::RoutineDriver>();
    Frame();
    EXPECT_EQ(engine::GameObject::Find("Extra"), nullptr);
    EXPECT_EQ(LazyRoutine::RoutineDriver::Instance(), driver);
}

TEST_F(RoutineRunnerTest, ADelayWaitsScaledTimeAndAConditionIsFirstAskedOneFrameAfterTheStart)
{
    Frame();
    const float start = engine::Time::time();
    std::vector<int> delayed;
    RoutineRunner::RunDelay(EveryFrame(&delayed, 1), 0.1f);
    int asked = -1;
    bool open = false;
    std::vector<int> waiting;
    const int started = engine::Time::frameCount();
    // The condition holds references to asked and open, so both must outlive the routine. It notes
    // just the first frame in which it is asked.
    RoutineRunner::RunUtil(EveryFrame(&waiting, 1), [&] {
        if (asked < 0) {
            asked = engine::Time::frameCount();
        }
        return open;
    });

    Frames(3);
    EXPECT_EQ(asked, started + 1);
    EXPECT_THAT(waiting, IsEmpty());
    open = true;
    // The routine's body runs in the same frame in which the condition first holds, with no extra
    // frame between.
    Frame();
    EXPECT_THAT(waiting, ElementsAre(engine::Time::frameCount()));

    // The limit of 20 frames turns a delay that never ends into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 20 && delayed.empty(); ++i) {
        Frame();
    }
    ASSERT_EQ(delayed.size(), 1u);
    EXPECT_GE(engine::Time::time() - start, 0.1f - 1e-4f);
}

} // namespace
} // namespace Zarvo
