/*
 * Checks the tween core: timing, loops, easing, value types, playhead controls, update phases,
 * killing, and the handles through which all of this is reached. Most tests tween a local variable
 * through a getter and a setter, run a known number of frames, and compare the variable and the
 * callback counts with hand-worked values. A handle refers to a pooled record, so several tests
 * look at what it reports after its tween has ended. Since the lambdas capture locals by
 * reference, those variables have to exist for as long as frames run with the tween alive.
 */
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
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
using tween::Tween;
using tween::Tweens;
using tween::UpdateType;

class TweenTest : public lanesplit::testing::HeadlessTest {
protected:
    // A linear tween of `value` to `end` (frames are 0.02 s, so 0.2 s is 10 frames).
    Tween Linear(float& value, float end, float duration)
    {
        // The start is not an argument: it is read through the getter, so a test gives `value` its
        // starting number before calling this. Linear easing replaces the default, which keeps the
        // expected values simple fractions of the time.
        return tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

// The state expected at one moment of a looping tween.
struct LoopCheck {
    // Counted from the start of the case, not from the previous check.
    int frame; // frames run since the tween was made
    float value;
    // Running total of finished passes, the last one included.
    int stepCompletes;
    bool complete;
};

// One loop setting with its checkpoints, which must be in rising frame order because the test only
// runs the frames between one and the next.
struct LoopCase {
    const char* name;
    LoopType type;
    // -1 repeats without end, and 0 still plays once.
    int loops;
    std::vector<LoopCheck> checks;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementAtTheirTimes)
{
    // A pass is 10 frames. On a boundary the value is the end of the finished pass, not the start
    // of the next: restart shows 1 at frame 10, not 0. Incremental adds each pass to the one
    // before, so frame 15 is 1 + 0.5 = 1.5. Endless yoyo has made 100 passes by frame 1000, an
    // even number, and is back at 0. The check at frame 40 shows that nothing more happens after
    // completion.
    const LoopCase cases[] = {
        {"restart x3", LoopType::Restart, 3,
            {{5, 0.5f, 0, false}, {10, 1.0f, 1, false}, {15, 0.5f, 1, false}, {20, 1.0f, 2, false},
                {30, 1.0f, 3, true}, {40, 1.0f, 3, true}}},
        {"yoyo x2", LoopType::Yoyo, 2,
            {{5, 0.5f, 0, false}, {10, 1.0f, 1, false}, {15, 0.5f, 1, false}, {20, 0.0f, 2, true}}},
        {"incremental x3", LoopType::Incremental, 3,
            {{5, 0.5f, 0, false}, {15, 1.5f, 1, false}, {30, 3.0f, 3, true}}},
        {"yoyo forever", LoopType::Yoyo, -1, {{15, 0.5f, 1, false}, {1000, 0.0f, 100, false}}},
        {"one play", LoopType::Restart, 0, {{10, 1.0f, 1, true}}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        int steps = 0;
        int completes = 0;
        Tween t = Linear(value, 1.0f, 0.2f)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&steps] { ++steps; })
                      .OnComplete([&completes] { ++completes; });
        int frame = 0;
        for (const LoopCheck& check : c.checks) {
            Frames(check.frame - frame);
            frame = check.frame;
            EXPECT_NEAR(value, check.value, 1e-5f) << "frame " << frame;
            EXPECT_EQ(steps, check.stepCompletes) << "frame " << frame;
            // Completion is reported once for the whole tween, however many passes it has.
            EXPECT_EQ(completes, check.complete ? 1 : 0) << "frame " << frame;
            EXPECT_EQ(t.IsActive(), !check.complete) << "frame " << frame; // auto-killed when done
        }
        // Needed for the endless case, which would otherwise go on into the next one with
        // callbacks that refer to this round's variables. For the others the tween has already
        // ended and the call does nothing.
        t.Kill();
    }
}

TEST_F(TweenTest, DelayRunsFirstAndCallbacksComeInOrder)
{
    float value = 0.0f;
    std::vector<std::string> journal;
    // The delay is two frames and each of the two passes is two frames, so the tween finishes on
    // frame 6.
    Tween t = Linear(value, 1.0f, 0.04f)
                  .SetDelay(0.04f)
                  .SetLoops(2)
                  .OnStart([&] { journal.push_back("start " + std::to_string(Time::frameCount())); })
                  .OnPlay([&] { journal.push_back("play"); })
                  .OnUpdate([&] { journal.push_back("update"); })
                  .OnStepComplete([&] { journal.push_back("step"); })
                  .OnComplete([&] { journal.push_back("complete"); })
                  .OnKill([&] { journal.push_back("kill"); });
    Frames(1);
    // During the delay nothing is reported, not even the play callback, and the value is not
    // written.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(value, 0.0f);
    // One frame of the delay has passed, yet the full delay is returned: this is the setting, not
    // the time left.
    EXPECT_FLOAT_EQ(t.Delay(), 0.04f);
    Frames(6);
    // The frame that uses up the delay, frame 2, already gives start, play and a first update with
    // no progress. Frames 3 to 6 give the other four updates, and a pass ends on frames 4 and 6.
    // On the last frame the order is update, step, complete, kill. The seventh frame run here adds
    // nothing.
    EXPECT_THAT(journal,
        ElementsAre("start 2", "play", "update", "update", "update", "step", "update", "update", "step",
            "complete", "kill"));
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, DefaultsAndEaseShapeTheValue)
{
    EXPECT_EQ(Tweens::defaultEaseType(), Ease::OutQuad);
    float value = 0.0f;
    // No ease is set, so the default applies: OutQuad at half time is 1 - 0.5 * 0.5 = 0.75.
    tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.2f);
    Frames(5);
    EXPECT_NEAR(value, 0.75f, 1e-5f); // OutQuad at half time

    // A curve: progress 0..1 along the curve's keys (here over 0..2 in time).
    float curved = 0.0f;
    // The curve ends at 0.5, so the finished tween rests at half of its target, 5 and not 10. The
    // curve decides the value even at the very end.
    tween::To([&curved] { return curved; }, [&curved](float v) { curved = v; }, 10.0f, 0.2f)
        .SetEase(AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 0.5f));
    Frames(10);
    EXPECT_NEAR(curved, 5.0f, 1e-4f);
}

TEST_F(TweenTest, ValueTypesTweenThroughGettersAndSetters)
{
    int32_t count = 5;
    Vector2 v2{0.0f, 0.0f};
    Vector3 v3{0.0f, 0.0f, 0.0f};
    Color color = Color::black;
    Quaternion rotation = Quaternion::identity;
    // Keeps each written value, so that the first write can be checked as well as the last.
    std::vector<int32_t> counts;
    // From 5 to 105 in ten frames is 10 a frame: 15 after the first, 55 after the fifth. That the
    // first recorded value is 15 shows that the start value is not written back beforehand.
    tween::To([&] { return count; },
        [&](int32_t v) {
            count = v;
            counts.push_back(v);
        },
        105, 0.2f)
        .SetEase(Ease::Linear);
    tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2.0f, 4.0f}, 0.2f)
        .SetEase(Ease::Linear);
    tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{1.0f, 2.0f, 3.0f}, 0.2f)
        .SetEase(Ease::Linear);
    tween::To([&] { return color; }, [&](Color c) { color = c; }, Color::white, 0.2f).SetEase(Ease::Linear);
    tween::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; },
        Quaternion::Euler(0.0f, 90.0f, 0.0f), 0.2f)
        .SetEase(Ease::Linear);
    Frames(5);
    EXPECT_EQ(count, 55);
    EXPECT_EQ(v2, (Vector2{1.0f, 2.0f}));
    EXPECT_EQ(v3, (Vector3{0.5f, 1.0f, 1.5f}));
    EXPECT_NEAR(color.r, 0.5f, 1e-5f);
    // Compared by angle with a tolerance, since the halfway rotation is interpolated; the end
    // below must match exactly.
    EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0.0f, 45.0f, 0.0f)), 0.0f, 0.05f);
    Frames(5);
    EXPECT_EQ(count, 105);
    EXPECT_EQ(counts.front(), 15);
    EXPECT_EQ(rotation, Quaternion::Euler(0.0f, 90.0f, 0.0f));

    // -1 lies outside the range from 10 to 20, so it would show if the setter were never called. A
    // virtual tween has no getter: both ends are given.
    float virtualValue = -1.0f;
    tween::VirtualFloat(10.0f, 20.0f, 0.2f, [&](float v) { virtualValue = v; }).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_NEAR(virtualValue, 15.0f, 1e-4f);
}

TEST_F(TweenTest, RelativeAndFrom)
{
    Transform* t = GameObject::Create("Mover")->transform();
    t->SetLocalPosition({1.0f, 0.0f, 0.0f});
    // Relative makes the 2 an offset from the current x of 1, so the tween ends at 3.
    tween::DOLocalMoveX(t, 2.0f, 0.2f).SetEase(Ease::Linear).SetRelative();
    Frames(10);
    EXPECT_FLOAT_EQ(t->localPosition().x, 3.0f);

    // From: jumps to the given value at once, then comes back to where it was.
    tween::DOLocalMove(t, {0.0f, 5.0f, 0.0f}, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f).From();
    EXPECT_EQ(t->localPosition(), (Vector3{0.0f, 5.0f, 0.0f}));
    Frames(10);
    EXPECT_EQ(t->localPosition(), (Vector3{1.5f, 2.5f, 0.0f}));
    Frames(5);
    EXPECT_EQ(t->localPosition(), (Vector3{3.0f, 0.0f, 0.0f}));

    float value = 10.0f;
    // With true the given number is an offset: the tween starts at 10 + 5.
    Linear(value, 5.0f, 0.2f).From(true); // from 15 back to 10
    EXPECT_FLOAT_EQ(value, 15.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTest, ControlsMoveThePlayhead)
{
    float value = 0.0f;
    int completes = 0;
    int starts = 0;
    // Auto-kill is off because the tween has to outlive several completions, and the counters are
    // followed across all the steps below.
    Tween t = Linear(value, 1.0f, 0.2f).SetAutoKill(false).OnStart([&] { ++starts; }).OnComplete([&] {
        ++completes;
    });

    // Goto writes the value at once, without a frame, and leaves the tween paused, which the three
    // idle frames confirm.
    t.Goto(0.1f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(t.IsPlaying());
    Frames(3);
    EXPECT_FLOAT_EQ(value, 0.5f);
    t.Play();
    // Play goes on from the playhead: 0.1 s plus two frames is 0.14 s, or 0.7 of the way.
    Frames(2);
    EXPECT_NEAR(value, 0.7f, 1e-5f);
    EXPECT_NEAR(t.Elapsed(), 0.14f, 1e-5f);

    t.TogglePause();
    Frames(2);
    EXPECT_NEAR(value, 0.7f, 1e-5f);
    t.TogglePause();

    t.PlayBackwards();
    EXPECT_TRUE(t.IsBackwards());
    // Only seven frames are needed from 0.14 s back to the start. The other three show that the
    // tween stops there and does not run below zero or complete.
    Frames(10);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying()); // back at the start, paused
    EXPECT_TRUE(t.IsActive());

    t.PlayForward();
    Frames(10);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(t.IsActive()); // auto-kill is off

    // Rewind returns to the start and stays paused, while Restart also plays.
    t.Rewind();
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    Frames(5);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // One start for the first run and one after the rewind and restart. Pausing, resuming and
    // turning round do not count as starts.
    EXPECT_EQ(starts, 2);

    t.Complete();
    EXPECT_EQ(value, 1.0f);
    // Completing by hand is reported just as reaching the end in play is.
    EXPECT_EQ(completes, 2);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CompleteAndKillWithComplete)
{
    float a = 0.0f;
    float b = 0.0f;
    int completes = 0;
    Tween first = Linear(a, 1.0f, 1.0f).OnComplete([&] { ++completes; });
    Tween second = Linear(b, 1.0f, 1.0f);
    Frames(5);
    // After a tenth of the way, Complete writes the end value and runs the callback in the same
    // call, with no frame in between. Auto-kill is on here, so the handle is inactive straight
    // afterwards.
    first.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(first.IsActive());
    // Kill with true first brings the value to its end.
    second.Kill(true);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(second.IsActive());

    // Infinite loops cannot be completed; killing them leaves the value where it is.
    float c = 0.0f;
    Tween forever = Linear(c, 1.0f, 0.2f).SetLoops(-1);
    Frames(5);
    // An endless tween has no final value to go to, so Complete leaves it running.
    forever.Complete();
    EXPECT_TRUE(forever.IsActive());
    // With loops included the total time is infinite; with false only a single pass is measured.
    EXPECT_TRUE(std::isinf(forever.Duration()));
    EXPECT_FLOAT_EQ(forever.Duration(false), 0.2f);
    // Asking for completion here changes nothing but still kills: the value stays at the 0.5 it
    // had reached after five frames.
    forever.Kill(true);
    EXPECT_FALSE(forever.IsActive());
    EXPECT_NEAR(c, 0.5f, 1e-5f);
}

TEST_F(TweenTest, IndependentTweensAndRealTimeDelayedCallsRunAtTimeScaleZero)
{
    // Stops scaled time while frames keep passing. What follows the time scale must stand still,
    // and what is independent of it must run as usual.
    Time::SetTimeScale(0.0f);
    float scaled = 0.0f;
    float independent = 0.0f;
    int realTimeCalls = 0;
    int scaledCalls = 0;
    Linear(scaled, 1.0f, 0.2f);
    Linear(independent, 1.0f, 0.2f).SetUpdate(true);
    // A delayed call runs in real time unless told otherwise; false as the last argument ties it
    // to the time scale. 0.1 s is five frames, hence no call after four and one after the fifth.
    tween::DelayedCall(0.1f, [&] { ++realTimeCalls; });
    tween::DelayedCall(
        0.1f, [&] { ++scaledCalls; }, false);

    Frames(4);
    EXPECT_EQ(realTimeCalls, 0);
    Frames(1);
    EXPECT_EQ(realTimeCalls, 1);
    Frames(5);
    EXPECT_EQ(independent, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(scaledCalls, 0);

    Time::SetTimeScale(1.0f);
    // The scaled call made no progress while time stood still, so it needs its full five frames
    // from here. The real-time call must not run again.
    Frames(4);
    EXPECT_EQ(scaledCalls, 0);
    Frames(1);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(realTimeCalls, 1);
}

// Reads a tween's value from LateUpdate, after Update and the frame's tweens, before late tweens.
class LateReader : public Behaviour {
public:
    // Must be set before the first frame runs, because LateUpdate reads through it without
    // checking. The variable stays owned by the test.
    const float* value = nullptr;
    // Gets one entry per frame, in order.
    std::vector<float> seen;
    void LateUpdate() override { seen.push_back(*value); }
};

TEST_F(TweenTest, UpdateTypesAdvanceInTheirPartOfTheFrame)
{
    float normal = 0.0f;
    float late = 0.0f;
    float fixed = 0.0f;
    float manual = 0.0f;
    Linear(normal, 1.0f, 0.2f);
    Linear(late, 1.0f, 0.2f).SetUpdate(UpdateType::Late);
    Linear(fixed, 1.0f, 0.2f).SetUpdate(UpdateType::Fixed);
    Linear(manual, 1.0f, 0.2f).SetUpdate(UpdateType::Manual);
    auto* normalReader = GameObject::Create("Normal")->AddComponent<LateReader>();
    normalReader->value = &normal;
    auto* lateReader = GameObject::Create("Late")->AddComponent<LateReader>();
    lateReader->value = &late;

    // Half-length frames: a fixed step (0.02 s) every other frame.
    Frame(0.01);
    EXPECT_NEAR(normal, 0.05f, 1e-5f);
    EXPECT_NEAR(late, 0.05f, 1e-5f);
    EXPECT_EQ(fixed, 0.0f);
    Frame(0.01);
    EXPECT_NEAR(fixed, 0.1f, 1e-5f);
    EXPECT_EQ(manual, 0.0f);
    EXPECT_THAT(normalReader->seen,
        ElementsAre(::testing::FloatNear(0.05f, 1e-5f), ::testing::FloatNear(0.1f, 1e-5f)));
    // The late tween moves only after LateUpdate, so the reader is one step behind: it sees 0 and
    // then 0.05, while the normal tween already shows 0.05 and 0.1.
    EXPECT_THAT(lateReader->seen, ElementsAre(0.0f, ::testing::FloatNear(0.05f, 1e-5f)));

    // Frames never advance a manual tween; only this call does, and 0.05 s of 0.2 s is a quarter.
    Tweens::ManualUpdate(0.05f, 0.05f);
    EXPECT_NEAR(manual, 0.25f, 1e-5f);
}

TEST_F(TweenTest, KillByTargetOrIdLeavesOtherTweensRunning)
{
    Transform* a = GameObject::Create("A")->transform();
    Transform* b = GameObject::Create("B")->transform();
    float value = 0.0f;
    int killed = 0;
    tween::DOMove(a, {1.0f, 0.0f, 0.0f}, 0.2f).OnKill([&] { ++killed; });
    tween::DOScale(a, 2.0f, 0.2f);
    Tween other = tween::DOMove(b, {1.0f, 0.0f, 0.0f}, 0.2f).SetEase(Ease::Linear);
    // The target is the GameObject and not its Transform, which the two shortcuts above have as
    // theirs. That is why killing by `a` finds two tweens and leaves this one running.
    Linear(value, 1.0f, 0.2f).SetId("count").SetTarget(a->gameObject());
    Frames(5);
    EXPECT_TRUE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening("count", true));

    EXPECT_EQ(Tweens::Kill(a), 2);
    // Two tweens were killed, but only one of them has the callback.
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
    // Remembered so that the frames below can show that the killed move writes nothing more.
    const Vector3 stopped = a->position();
    // True completes the tween before it is killed, so the value jumps from halfway to 1.
    EXPECT_EQ(Tweens::Kill("count", true), 1);
    EXPECT_EQ(value, 1.0f); // completed on the way out
    EXPECT_EQ(Tweens::Kill("nothing"), 0);

    Frames(5);
    EXPECT_EQ(a->position(), stopped);
    EXPECT_EQ(b->position(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(other.IsActive());
    // The move of `b` finished on its tenth frame and killed itself, and the rest were killed
    // above, so none remain.
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);

    tween::DOMove(a, {2.0f, 0.0f, 0.0f}, 0.2f);
    // A paused tween still counts as active but not as playing, and KillAll takes it too.
    tween::DOMove(b, {2.0f, 0.0f, 0.0f}, 0.2f).Pause();
    EXPECT_EQ(Tweens::TotalPlayingTweens(), 1);
    EXPECT_EQ(Tweens::KillAll(), 2);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, ATweenOfADestroyedTargetEndsQuietly)
{
    GameObject* mover = GameObject::Create("Mover");
    GameObject* owner = GameObject::Create("Owner");
    int completes = 0;
    int kills = 0;
    int writes = 0;
    Tween move = tween::DOMove(mover->transform(), {5.0f, 0.0f, 0.0f}, 1.0f)
                     .OnComplete([&] { ++completes; })
                     .OnKill([&] { ++kills; });
    // Neither lambda touches `owner`; the target alone ties the tween to that object's life. The
    // write count then shows whether the setter was called after the object was gone.
    Tween custom = tween::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f).SetTarget(owner);
    Frames(3);
    const int writesBefore = writes;

    Object::Destroy(mover);
    Object::DestroyImmediate(owner);
    Frames(2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_EQ(writes, writesBefore);
    // Losing the target is not a completion, but the kill callback still runs, once.
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    EXPECT_TRUE(log().lines(LogType::Error).empty());
    EXPECT_TRUE(log().lines(LogType::Exception).empty());

    // A shortcut on nothing is an empty handle.
    Tween none = tween::DOMove(nullptr, Vector3::one, 1.0f).SetEase(Ease::InBack).SetLoops(3);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, HandlesStaySafeAfterAKillAndAcrossReuse)
{
    float a = 0.0f;
    float b = 0.0f;
    Tween old = Linear(a, 1.0f, 0.2f);
    old.Kill();
    Frames(1); // the record goes back to the pool
    Tween fresh = Linear(b, 1.0f, 0.2f);

    // Every call on the dead handle does nothing, even though its record now runs `fresh`.
    old.SetEase(Ease::InBounce)->SetLoops(5)->SetDelay(3.0f)->OnComplete([] { FAIL(); })->Pause();
    // On the live tween this would put `b` at 0.75, and the two calls after it would finish and
    // end it.
    old.Goto(0.15f);
    old.Complete();
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(static_cast<bool>(old));
    EXPECT_FALSE(old == fresh);
    // A dead handle answers with zero instead of the length of the tween that has taken over its
    // record.
    EXPECT_EQ(old.Duration(), 0.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_TRUE(fresh.IsPlaying());

    // Copies are the same handle.
    Tween copy = fresh;
    EXPECT_TRUE(copy == fresh);
    // The kill does not go through the copy, yet the copy reports it, because a handle looks up
    // the tween's state and does not store it.
    Tweens::KillAll();
    EXPECT_FALSE(copy.IsActive());
}

TEST_F(TweenTest, ACallbackMayRestartOrKillItsOwnTween)
{
    float value = 0.0f;
    int completes = 0;
    // Declared before it is assigned so that the callback can capture it by reference; by the time
    // a frame runs the callback, it holds the real handle.
    Tween t;
    t = Linear(value, 1.0f, 0.1f).OnComplete([&] {
        // The first two completions restart the tween, which has to win over the auto-kill that
        // normally follows. The third lets it end: three runs of five frames fit in the 20.
        if (++completes < 3) {
            t.Restart();
        }
    });
    Frames(20);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(t.IsActive());

    int updates = 0;
    Tween self;
    self = Linear(value, 1.0f, 0.2f).OnUpdate([&] {
        ++updates;
        // Killing from inside the tween's own update must stop it at once, so of three frames only
        // the first is counted.
        self.Kill();
    });
    Frames(3);
    EXPECT_EQ(updates, 1);

    // A callback that clears itself stays cleared.
    int once = 0;
    Tween clearing;
    clearing = Linear(value, 1.0f, 0.2f).OnUpdate([&] {
        ++once;
        // Replaces the callback while it is running. The tween must not put the old one back when
        // the call returns, and must itself go on playing.
        clearing.OnUpdate(nullptr);
    });
    Frames(3);
    EXPECT_EQ(once, 1);
    EXPECT_TRUE(clearing.IsPlaying());

    // An exception from a callback is logged and ends that tween only.
    float other = 0.0f;
    // Thrown on the first frame. The message is logged once over ten frames because the tween is
    // ended, and the tween made after it still reaches its end.
    Linear(value, 1.0f, 0.2f).OnUpdate([] { throw std::runtime_error("bad update"); });
    Linear(other, 1.0f, 0.2f);
    Frames(10);
    EXPECT_EQ(log().Count("bad update"), 1u);
    EXPECT_EQ(other, 1.0f);
}

} // namespace
} // namespace engine
