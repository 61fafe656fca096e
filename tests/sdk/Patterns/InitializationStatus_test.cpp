/*
 * Checks the start-up state behind an Initialize call. Begin registers a callback and tells the
 * caller whether to start the work, and Finish sets the outcome and runs the waiting callbacks. A
 * callback is normally dropped after its run, but with Callbacks::Kept it stays for later
 * completions.
 */
#include "sdk/Patterns/InitializationStatus.h"

#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class InitializationStatusTest : public ::testing::Test {
protected:
    // The callback captures the fixture by pointer, so a status holding it must not outlive the
    // test.
    engine::Action<> Note(std::string what)
    {
        return [this, what] { notes.push_back(what); };
    }
    std::vector<std::string> notes;
};

TEST_F(InitializationStatusTest, ACompletionRunsEachCallbackOnce)
{
    InitializationStatus status;
    EXPECT_FALSE(status.value().has_value());
    EXPECT_TRUE(status.Begin(Note("first")));
    EXPECT_TRUE(status.Begin(nullptr)); // none adds nothing; still starting: start again
    EXPECT_THAT(notes, IsEmpty());
    status.Finish(true);
    EXPECT_EQ(status.value(), true);
    EXPECT_THAT(notes, ElementsAre("first"));

    // Already started: the new callback runs at once, alone, and nothing is to be started.
    EXPECT_FALSE(status.Begin(Note("second")));
    EXPECT_THAT(notes, ElementsAre("first", "second"));
    status.Complete();
    EXPECT_THAT(notes, ElementsAre("first", "second"));
}

TEST_F(InitializationStatusTest, AFailedStartUpIsStartedAgain)
{
    InitializationStatus status;
    EXPECT_TRUE(status.Begin(Note("first")));
    status.Finish(false);
    EXPECT_EQ(status.value(), false);
    EXPECT_THAT(notes, ElementsAre("first"));
    // A failed outcome ends the wait of the earlier callbacks but does not block a new start.
    // "first" has already been dropped, so only "retry" runs next.
    EXPECT_TRUE(status.Begin(Note("retry")));
    status.Finish(true);
    EXPECT_THAT(notes, ElementsAre("first", "retry"));
}

TEST_F(InitializationStatusTest, KeptCallbacksRunAtEveryCompletion)
{
    InitializationStatus status(InitializationStatus::Callbacks::Kept);
    status.Begin(Note("first"));
    status.Finish(true);
    EXPECT_FALSE(status.Begin(Note("second")));
    // The second Begin runs all the kept callbacks, so "first" appears again before "second".
    EXPECT_THAT(notes, ElementsAre("first", "first", "second"));
}

TEST_F(InitializationStatusTest, ACallbackAddedDuringACompletionWaitsForTheNext)
{
    InitializationStatus status;
    status.Begin([this, &status] {
        notes.push_back("first");
        status.event().Add(Note("added meanwhile"));
    });
    status.Finish(false);
    EXPECT_THAT(notes, ElementsAre("first"));
    status.Finish(true);
    EXPECT_THAT(notes, ElementsAre("first", "added meanwhile"));
}

TEST_F(InitializationStatusTest, TheOutcomeMayBeSetOnAnotherThread)
{
    InitializationStatus status;
    // Set stores the outcome without running callbacks, so a worker thread may call it and leave
    // the completion to another thread.
    std::thread worker([&status] { status.Set(true); });
    worker.join();
    EXPECT_EQ(status.value(), true);
}

} // namespace
