/*
 * Builds tween sequences, steps the headless engine frame by frame and checks the transforms,
 * callback counts and handle states along the way. Sequences start by themselves, so a test only
 * creates one and advances frames. A frame is 0.02 s here, which makes 5 frames 0.1 s, and the
 * expected positions follow from that. Tweens added to a sequence give up their own control to it,
 * and the later tests cover which tweens may join and what happens when a target disappears.
 */
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using tween::Ease;
using tween::LoopType;
using tween::Sequence;
using tween::Tween;

class SequenceTest : public lanesplit::testing::HeadlessTest {
protected:
    // The new object starts at local position zero and scale 1, which the expected values rely on.
    // The pointer does not own the object.
    Transform* NewTransform(const char* name = "Panel") { return GameObject::Create(name)->transform(); }
    // Linear easing keeps expected positions simple fractions of the duration: halfway through a
    // move from 0 to 1, x is 0.5.
    static Tween MoveX(Transform* t, float x, float duration)
    {
        return tween::DOLocalMoveX(t, x, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, JoinsIntervalsAndCallbacksHappenAtTheirTimes)
{
    // The callbacks below capture the local counters by reference, so these must outlive the
    // frames that run the sequence.
    Transform* t = NewTransform();
    std::vector<std::string> calls;
    int completes = 0;
    Sequence s = tween::CreateSequence()
                     .Append(MoveX(t, 1.0f, 0.2f)) // 0 .. 0.2
                     .Join(tween::DOLocalMoveY(t, 2.0f, 0.4f).SetEase(Ease::Linear)) // 0 .. 0.4
                     .AppendInterval(0.2f) // 0.4 .. 0.6
                     .Append(MoveX(t, 3.0f, 0.2f)) // 0.6 .. 0.8, from wherever x is then
                     .Join(tween::DOScale(t, 2.0f, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear)) // 0.7 .. 0.8
                     .InsertCallback(0.1f, [&] { calls.push_back("at 0.1"); })
                     .AppendCallback([&] { calls.push_back("at the end"); })
                     .OnComplete([&] { ++completes; });
    // Join starts with the previously appended tween, while Append starts at the end of everything
    // so far. The first interval therefore begins at 0.4, after the longer y move, and the total
    // is 0.4 + 0.2 + 0.2. The delayed scale ends at 0.8 too, and callbacks take no time.
    EXPECT_FLOAT_EQ(s.Duration(), 0.8f);

    struct Check {
        int frame;
        float x;
        float y;
        float scale;
        size_t calls;
    };
    // Frame 35 is 0.7 s: the second x move is halfway from 1 to 3, and the scale is only just past
    // its delay. Frame 40 is the end, where the appended callback fires as well.
    const Check checks[] = {
        {5, 0.5f, 0.5f, 1.0f, 1},
        {10, 1.0f, 1.0f, 1.0f, 1},
        {20, 1.0f, 2.0f, 1.0f, 1},
        {25, 1.0f, 2.0f, 1.0f, 1},
        {30, 1.0f, 2.0f, 1.0f, 1},
        {35, 2.0f, 2.0f, 1.0f, 1},
        {40, 3.0f, 2.0f, 2.0f, 2},
    };
    int frame = 0;
    for (const Check& check : checks) {
        // The table holds absolute frames, but Frames takes a number of steps, so only the
        // difference is run.
        Frames(check.frame - frame);
        frame = check.frame;
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_NEAR(t->localPosition().x, check.x, 1e-5f);
        EXPECT_NEAR(t->localPosition().y, check.y, 1e-5f);
        EXPECT_NEAR(t->localScale().x, check.scale, 1e-5f);
        EXPECT_EQ(calls.size(), check.calls);
    }
    EXPECT_THAT(calls, ElementsAre("at 0.1", "at the end"));
    EXPECT_EQ(completes, 1);
    // By default a sequence is killed once it completes, which leaves the handle inactive.
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, PrependIntervalShiftsEverything)
{
    Transform* t = NewTransform();
    Sequence s = tween::CreateSequence().Append(MoveX(t, 1.0f, 0.2f)).PrependInterval(0.1f);
    EXPECT_FLOAT_EQ(s.Duration(), 0.3f);
    Frames(5);
    // After 0.1 s only the prepended interval has passed, so x is still untouched. The next 0.1 s
    // covers half of the move.
    EXPECT_EQ(t->localPosition().x, 0.0f);
    Frames(5);
    EXPECT_NEAR(t->localPosition().x, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, LoopsRestartOrPlayBackAndTheEaseShapesTheTimeline)
{
    // Restart: the second loop starts over from the first tween's start value.
    Transform* a = NewTransform("A");
    int steps = 0;
    tween::CreateSequence()
        .Append(MoveX(a, 1.0f, 0.2f))
        .Append(MoveX(a, 2.0f, 0.2f))
        .SetLoops(2, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });

    // Yoyo: the second loop plays the timeline backwards, callbacks included.
    Transform* b = NewTransform("B");
    int callbacks = 0;
    tween::CreateSequence()
        .Append(MoveX(b, 1.0f, 0.2f))
        .Append(MoveX(b, 2.0f, 0.2f))
        .InsertCallback(0.3f, [&] { ++callbacks; })
        .SetLoops(2, LoopType::Yoyo);

    // The sequence's ease maps its own time: OutQuad at half time is three quarters through.
    Transform* c = NewTransform("C");
    tween::CreateSequence().Append(MoveX(c, 1.0f, 0.2f)).SetEase(Ease::OutQuad);

    Frames(5);
    EXPECT_NEAR(c->localPosition().x, 0.75f, 1e-4f);
    Frames(10); // 0.3 s
    // Both timelines are in their second move, halfway from 1 to 2.
    EXPECT_NEAR(a->localPosition().x, 1.5f, 1e-5f);
    EXPECT_NEAR(b->localPosition().x, 1.5f, 1e-5f);
    EXPECT_EQ(callbacks, 1);
    Frames(10); // 0.5 s: 0.1 s into the second loop
    // The restarted loop moves from 0 again, not from the 2 where the first loop ended. The yoyo
    // loop, 0.1 s in, stands at 0.4 - 0.1 = 0.3 on the timeline, so x is 1.5 and its callback
    // fires a second time.
    EXPECT_NEAR(a->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(b->localPosition().x, 1.5f, 1e-5f);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(callbacks, 2);
    Frames(15); // 0.8 s: done
    EXPECT_NEAR(a->localPosition().x, 2.0f, 1e-5f);
    // An even number of yoyo loops ends back at the start value.
    EXPECT_NEAR(b->localPosition().x, 0.0f, 1e-5f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(callbacks, 2);
}

// Auto-kill is off here because the same sequence is completed, rewound and restarted several
// times; otherwise the first completion would end it.
TEST_F(SequenceTest, ControlsActOnTheWholeTimeline)
{
    Transform* t = NewTransform();
    int calls = 0;
    Tween first = MoveX(t, 1.0f, 0.2f);
    Tween second = tween::DOLocalMoveY(t, 1.0f, 0.2f).SetEase(Ease::Linear);
    Sequence s = tween::CreateSequence()
                     .Append(first)
                     .AppendCallback([&] { ++calls; })
                     .Append(second)
                     .SetAutoKill(false);

    // Inside a sequence a tween is not controlled on its own.
    first.Pause();
    first.Kill();
    // Both calls are ignored: the sequence still owns the tween, and the positions below depend on
    // it taking part.
    EXPECT_TRUE(first.IsActive());

    // At 0.3 s the first move is over and the second is 0.1 s into its 0.2 s, hence x = 1 and y =
    // 0.5.
    s.Goto(0.3f);
    EXPECT_EQ(t->localPosition(), (Vector3{1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(calls, 0); // Goto skips inner callbacks
    s.Rewind();
    EXPECT_EQ(t->localPosition(), Vector3::zero);
    s.Complete();
    EXPECT_EQ(t->localPosition(), (Vector3{1.0f, 1.0f, 0.0f}));
    // Complete without an argument jumps to the end without firing inner callbacks, just like
    // Goto.
    EXPECT_EQ(calls, 0);
    s.Restart();
    // 20 frames are 0.4 s, the full length, so normal playback passes the callback at 0.2 s once.
    Frames(20);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s.IsComplete());
    // Rewinding first puts the callback ahead again, so completing with true has it to fire.
    s.Rewind();
    s.Complete(true);
    EXPECT_EQ(calls, 2);

    // Killing the sequence also ends the tweens inside it, although they could not be killed on
    // their own.
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(SequenceTest, OnlyTweensThatHaveNotStartedJoin)
{
    Transform* t = NewTransform();
    Tween running = MoveX(t, 1.0f, 1.0f);
    // One frame is enough for the tween to count as started.
    Frames(1);
    Sequence s = tween::CreateSequence().AppendInterval(1.0f);
    s.Append(running);
    // The refusal is logged and the sequence keeps its length, so a rejected tween adds no time.
    EXPECT_TRUE(log().Contains("cannot be added"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    Frames(1); // the sequence has started
    Tween late = MoveX(t, 2.0f, 0.2f);
    s.Append(late);
    EXPECT_TRUE(log().Contains("has started cannot take more"));
    EXPECT_TRUE(late.IsPlaying()); // still a tween of its own
}

TEST_F(SequenceTest, ADestroyedTargetInsideASequenceDoesNotStopTheRest)
{
    GameObject* doomed = GameObject::Create("Doomed");
    Transform* kept = NewTransform("Kept");
    int completes = 0;
    // A sequence can be appended to another like a single tween.
    Sequence inner = tween::CreateSequence().Append(MoveX(kept, 2.0f, 0.2f));
    tween::CreateSequence()
        .Append(MoveX(doomed->transform(), 5.0f, 0.2f))
        .Append(MoveX(kept, 1.0f, 0.2f))
        .Append(inner)
        .OnComplete([&] { ++completes; });
    // The target is destroyed 0.1 s into its own move, while that tween is running.
    Frames(5);
    Object::DestroyImmediate(doomed);
    // Together with the first 5 frames this makes 0.6 s, the length of the three 0.2 s parts.
    Frames(25);
    EXPECT_EQ(completes, 1);
    // A final x of 2 shows that the nested sequence ran after the move to 1, and the empty error
    // log that the lost target raised no error.
    EXPECT_EQ(kept->localPosition().x, 2.0f);
    EXPECT_TRUE(log().lines(LogType::Error).empty());
}

} // namespace
} // namespace engine
