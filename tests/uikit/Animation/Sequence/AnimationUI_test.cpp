/*
 * Plays AnimationUI timelines on a headless runtime and reads the animated objects back after a
 * known number of 0.02 s frames. Small builder functions make the steps, and the fixture puts them
 * on an object that stays off until it is configured. A walk passes through the steps in order: it
 * starts a task for an animation step without waiting for it, and a wait step holds it back. The
 * ended callback therefore tells that the walk passed its last step, while tasks it started may
 * still be writing values. Reversed walks reorder the same step list in place, so several tests
 * check that the authored order returns.
 */
#include "uikit/Animation/Sequence/AnimationUI.h"

#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/io/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Plintra::AnimationUI;
using Plintra::Sequence;
using TweenCustom::Ease;

// A component with a method for an event step to call. The action can be bound to the component
// and the member function instead of a lambda, which lets the template test see whether a copied
// timeline calls its own counter or the original's.
class Counter : public engine::Behaviour {
public:
    void Hit() { ++hits; }
    int hits = 0;
};

// Builds an animation step with its type-specific start and end values still to be filled in by
// the caller. The task masks keep their defaults, one property per target type, so a caller that
// wants more properties has to set the mask.
Sequence Animate(engine::Component* target, Sequence::ObjectType type, float duration)
{
    Sequence step;
    step.SequenceType = Sequence::Type::Animation;
    step.TargetType = type;
    step.TargetComp = target;
    step.Duration = duration;
    // With linear power the eased value is t itself, whatever the ease type, so the tests can
    // predict a value on the way as a plain fraction between start and end.
    step.EasePower = Ease::Power::Linear;
    // Init() comes after the power is chosen because the ease function follows from it. A step put
    // into a timeline that has already played depends on this call.
    step.Init();
    return step;
}

// Relies on the default canvas group mask, which is Alpha.
Sequence Fade(engine::CanvasGroup* group, float from, float to, float duration)
{
    Sequence step = Animate(group, Sequence::ObjectType::CanvasGroup, duration);
    step.AlphaStart = from;
    step.AlphaEnd = to;
    return step;
}

// Relies on the default transform mask, which is LocalPosition. The whole vector is written, so y
// and z are driven to 0 along with x.
Sequence MoveX(engine::Transform* transform, float from, float to, float duration)
{
    Sequence step = Animate(transform, Sequence::ObjectType::Transform, duration);
    step.LocalPositionStart = {from, 0.0f, 0.0f};
    step.LocalPositionEnd = {to, 0.0f, 0.0f};
    return step;
}

Sequence Wait(float seconds)
{
    Sequence step;
    step.SequenceType = Sequence::Type::Wait;
    step.Duration = seconds;
    return step;
}

// The flag holds for a forward walk. A reversed walk applies the opposite, so a step made with on
// = true switches its target off.
Sequence Activate(GameObject* target, bool on = true)
{
    Sequence step;
    step.SequenceType = Sequence::Type::SetActive;
    step.Target = target;
    step.IsActivating = on;
    return step;
}

// Wraps an action in an event step, which the walk invokes when it gets there and then moves on at
// once.
Sequence Call(engine::Action<> action)
{
    Sequence step;
    step.SequenceType = Sequence::Type::Event;
    step.Event += std::move(action);
    return step;
}

// Keeps a count of ended walks that the timelines of a test report to.
class AnimationUITest : public lanesplit::testing::HeadlessTest {
protected:
    // A timeline on an object of its own, set up before the object first wakes, as on a template.
    AnimationUI* Timeline(std::vector<Sequence> steps, bool playOnStart = false)
    {
        GameObject* object = GameObject::Create("Timeline");
        // Eases are computed when the timeline is created and a timeline with PlayOnStart walks as
        // soon as it is enabled, so the steps and the flag must be in place before the object is
        // switched on.
        object->SetActive(false);
        auto* timeline = object->AddComponent<AnimationUI>();
        timeline->AnimationSequence = std::move(steps);
        timeline->PlayOnStart = playOnStart;
        // A test that assigns its own callback replaces this one and has to raise the count
        // itself.
        timeline->OnAnimationEnded = [this] { ++ended; };
        object->SetActive(true);
        return timeline;
    }
    // A target switched off, for set-active steps.
    GameObject* Off(const char* name = "X")
    {
        GameObject* object = GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    // Walks that passed their last step. A walk that was stopped or restarted does not add to it.
    int ended = 0;
};

// Follows one task frame by frame. A task ends in the frame after t has gone above 1, not when t
// equals 1, so the overshooting value is visible for one frame before the exact end value replaces
// it.
TEST_F(AnimationUITest, TasksWriteEasedValuesUntilTPassesOneThenTheEndValueExactlyOnce)
{
    engine::Transform* moved = GameObject::Create("Moved")->transform();
    Sequence step = MoveX(moved, 0.0f, 10.0f, 0.5f);
    step.EasePower = Ease::Power::Quart; // the default out-quart ease
    // The power was changed after Animate() had already called Init(), so the ease has to be
    // derived again.
    step.Init();
    AnimationUI* timeline = Timeline({step});
    timeline->Play();
    EXPECT_EQ(moved->localPosition().x, 0.0f); // ease(0), in the frame of Play
    EXPECT_EQ(ended, 1); // no wait step: the walk ends before its task

    // 0.02 s frames: t = 0.04 per frame, 1 exactly after 25, then 1.04, then the end value.
    for (int frame = 1; frame <= 26; ++frame) {
        Frame();
        EXPECT_FLOAT_EQ(moved->localPosition().x, 10.0f * Ease::OutQuart(0.04f * static_cast<float>(frame)))
            << frame;
    }
    // At t = 1.04 out-quart gives 1 - 0.04^4, about 0.9999974, so x is roughly 9.99997. That is
    // near 10 but not equal to it, which shows that the end value has not been written yet.
    EXPECT_NE(moved->localPosition().x, 10.0f);
    Frame();
    EXPECT_EQ(moved->localPosition().x, 10.0f);
    // The task has ended: it writes nothing more.
    moved->SetLocalPosition({3.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(moved->localPosition().x, 3.0f);

    // A long frame carries t from 0.9 to 1.2: the value at 1.2 (t runs up to 2), then the end.
    timeline->AnimationSequence = {MoveX(moved, 0.0f, 10.0f, 1.0f)};
    // This timeline has played before and does not compute eases again, so the new step runs with
    // the linear ease it got from Init() in Animate().
    timeline->Play();
    // 45 frames of 0.02 s are 0.9 s of a 1 s task.
    Frames(45);
    EXPECT_FLOAT_EQ(moved->localPosition().x, 9.0f);
    Frame(0.3);
    // Nothing clamps t or the ease: linear at 1.2 puts x at 12, beyond the end value of 10, for
    // this one frame.
    EXPECT_FLOAT_EQ(moved->localPosition().x, 12.0f);
    Frame();
    EXPECT_EQ(moved->localPosition().x, 10.0f);
}

// Pins when the timeline turns type and power into a function: on creation and again in the first
// Play(). Editing a step's ease after that has no effect on the walks that follow.
TEST_F(AnimationUITest, EasesAreComputedWhenCreatedAndOnceMoreByTheFirstPlay)
{
    engine::Transform* moved = GameObject::Create("Moved")->transform();
    Sequence step = MoveX(moved, 0.0f, 10.0f, 0.5f);
    step.EaseType = Ease::Type::In;
    step.EasePower = Ease::Power::Quad;
    step.EaseFunction = &Ease::Linear; // stale: the timeline computes its own
    AnimationUI* timeline = Timeline({step});
    // In with Quad replaces the stale pointer although Play() has not been called yet.
    EXPECT_EQ(timeline->AnimationSequence[0].EaseFunction, &Ease::InQuad);
    // The computation on creation does not set the flag. If it did, the first Play() would skip
    // its own and miss the edit made below.
    EXPECT_FALSE(timeline->_isSequencesInitialized);

    timeline->AnimationSequence[0].EasePower = Ease::Power::Cubic;
    timeline->Play(); // the first play computes them again
    EXPECT_TRUE(timeline->_isSequencesInitialized);
    EXPECT_EQ(timeline->AnimationSequence[0].EaseFunction, &Ease::InCubic);
    // The walk has no wait step and has already ended inside Play(), yet its routine still counts
    // here. The list therefore does not tell how many routines are running.
    EXPECT_EQ(timeline->_routines.size(), 2u); // the walk and its one task

    timeline->AnimationSequence[0].EasePower = Ease::Power::Quint;
    timeline->Play(); // later plays keep what the first computed
    EXPECT_EQ(timeline->AnimationSequence[0].EaseFunction, &Ease::InCubic);
    Frame();
    // The step now says Quint, but the value still follows the cubic function: 10 * 0.04^3 =
    // 0.00064.
    EXPECT_FLOAT_EQ(moved->localPosition().x, 10.0f * Ease::InCubic(0.04f));
    timeline->Stop();
    EXPECT_TRUE(timeline->_routines.empty());
}

// Gives one timeline a step for each of six target types and combines several mask bits per step,
// so that a property missed by either direction is noticed. Start and end differ for every
// property, which keeps the two ends apart.
TEST_F(AnimationUITest, EveryTaskKindWritesItsPropertyForwardAndReversed)
{
    auto* rect = GameObject::Create("Rect")->AddComponent<engine::RectTransform>();
    engine::Transform* plain = GameObject::Create("Plain")->transform();
    auto* image = GameObject::Create("Image")->AddComponent<engine::Image>();
    auto* group = GameObject::Create("Group")->AddComponent<engine::CanvasGroup>();
    auto* camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    auto* text = GameObject::Create("Text")->AddComponent<engine::UIRichText>();

    using RT = Sequence::RtTask;
    // The mask is set explicitly because the default would animate the anchored position alone.
    Sequence onRect = Animate(rect, Sequence::ObjectType::RectTransform, 0.1f);
    onRect.TargetRtTask = RT::AnchoredPosition | RT::LocalScale | RT::LocalEulerAngles | RT::SizeDelta
        | RT::AnchorMin | RT::AnchorMax | RT::Pivot;
    onRect.AnchoredPositionStart = {1, 2, 0};
    onRect.AnchoredPositionEnd = {11, 12, 0};
    onRect.LocalScaleStart = {1, 1, 1};
    onRect.LocalScaleEnd = {2, 3, 4};
    onRect.LocalEulerAnglesStart = {0, 0, 0};
    onRect.LocalEulerAnglesEnd = {0, 0, 40};
    onRect.SizeDeltaStart = {10, 20, 0};
    onRect.SizeDeltaEnd = {30, 40, 0};
    onRect.AnchorMinStart = {0, 0, 0};
    onRect.AnchorMinEnd = {0.2f, 0.3f, 0};
    onRect.AnchorMaxStart = {0.5f, 0.5f, 0};
    onRect.AnchorMaxEnd = {0.8f, 0.9f, 0};
    onRect.PivotStart = {0, 0, 0};
    onRect.PivotEnd = {1, 0.5f, 0};

    using TT = Sequence::TransTask;
    Sequence onPlain = Animate(plain, Sequence::ObjectType::Transform, 0.1f);
    onPlain.TargetTransTask = TT::LocalPosition | TT::LocalScale | TT::LocalEulerAngles;
    onPlain.LocalPositionStart = {1, 2, 3};
    onPlain.LocalPositionEnd = {4, 5, 6};
    onPlain.LocalScaleStart = {1, 1, 1};
    onPlain.LocalScaleEnd = {0.5f, 0.5f, 0.5f};
    onPlain.LocalEulerAnglesStart = {0, 10, 0};
    onPlain.LocalEulerAnglesEnd = {0, 50, 0};

    Sequence onImage = Animate(image, Sequence::ObjectType::Image, 0.1f);
    onImage.TargetImgTask = Sequence::ImgTask::Color | Sequence::ImgTask::FillAmount;
    onImage.ColorStart = {1, 0, 0, 1};
    onImage.ColorEnd = {0, 0, 1, 0.5f};
    onImage.FillAmountStart = 0.2f;
    onImage.FillAmountEnd = 0.8f;

    // No mask is set here: Alpha is the default for a canvas group.
    Sequence onGroup = Fade(group, 0.2f, 0.8f, 0.1f);

    Sequence onCamera = Animate(camera, Sequence::ObjectType::Camera, 0.1f);
    onCamera.TargetCamTask = Sequence::CamTask::BackgroundColor | Sequence::CamTask::OrthographicSize;
    onCamera.BackgroundColorStart = {0, 0, 0, 1};
    onCamera.BackgroundColorEnd = {1, 1, 1, 1};
    onCamera.OrthographicSizeStart = 5;
    onCamera.OrthographicSizeEnd = 10;

    Sequence onText = Animate(text, Sequence::ObjectType::TextMesh, 0.1f);
    onText.TargetTextMeshTask = Sequence::TextMeshTask::Color | Sequence::TextMeshTask::MaxVisibleCharacters;
    onText.TextMeshColorStart = {0, 1, 0, 1};
    onText.TextMeshColorEnd = {1, 0, 1, 1};
    onText.MaxVisibleCharactersStart = 0;
    onText.MaxVisibleCharactersEnd = 10;

    AnimationUI* timeline = Timeline({onRect, onPlain, onImage, onGroup, onCamera, onText});
    // Compares every animated property with its start or its end values. The expected numbers come
    // from the local steps, which were copied into the timeline, so the reordering done by a
    // reversed walk cannot disturb them.
    const auto expectAt = [&](const Sequence& r, const Sequence& p, bool atEnd, const char* when) {
        SCOPED_TRACE(when);
        // Generic, because the pairs are vectors, colours, floats and integers.
        const auto pick = [atEnd](auto start, auto end) { return atEnd ? end : start; };
        const engine::Vector3 anchored = pick(r.AnchoredPositionStart, r.AnchoredPositionEnd);
        EXPECT_NEAR(rect->anchoredPosition().x, anchored.x, 1e-4f);
        EXPECT_NEAR(rect->anchoredPosition().y, anchored.y, 1e-4f);
        EXPECT_EQ(rect->localScale(), pick(r.LocalScaleStart, r.LocalScaleEnd));
        EXPECT_NEAR(
            rect->localEulerAngles().z, pick(r.LocalEulerAnglesStart, r.LocalEulerAnglesEnd).z, 1e-3f);
        // The steps hold sizes, anchors and pivots with three components. The conversion drops z
        // to match what the rect returns.
        EXPECT_EQ(rect->sizeDelta(), engine::Vector2(pick(r.SizeDeltaStart, r.SizeDeltaEnd)));
        EXPECT_EQ(rect->anchorMin(), engine::Vector2(pick(r.AnchorMinStart, r.AnchorMinEnd)));
        EXPECT_EQ(rect->anchorMax(), engine::Vector2(pick(r.AnchorMaxStart, r.AnchorMaxEnd)));
        EXPECT_EQ(rect->pivot(), engine::Vector2(pick(r.PivotStart, r.PivotEnd)));
        EXPECT_EQ(plain->localPosition(), pick(p.LocalPositionStart, p.LocalPositionEnd));
        EXPECT_EQ(plain->localScale(), pick(p.LocalScaleStart, p.LocalScaleEnd));
        EXPECT_NEAR(
            plain->localEulerAngles().y, pick(p.LocalEulerAnglesStart, p.LocalEulerAnglesEnd).y, 1e-3f);
        EXPECT_EQ(image->color(), pick(onImage.ColorStart, onImage.ColorEnd));
        EXPECT_EQ(image->fillAmount(), pick(onImage.FillAmountStart, onImage.FillAmountEnd));
        EXPECT_EQ(group->alpha(), pick(onGroup.AlphaStart, onGroup.AlphaEnd));
        EXPECT_EQ(
            camera->backgroundColor(), pick(onCamera.BackgroundColorStart, onCamera.BackgroundColorEnd));
        EXPECT_EQ(
            camera->orthographicSize(), pick(onCamera.OrthographicSizeStart, onCamera.OrthographicSizeEnd));
        EXPECT_EQ(text->color(), pick(onText.TextMeshColorStart, onText.TextMeshColorEnd));
        EXPECT_EQ(text->maxVisibleCharacters(),
            pick(onText.MaxVisibleCharactersStart, onText.MaxVisibleCharactersEnd));
    };

    timeline->Play();
    // No frame has run since Play(), so the start values were written inside the call itself.
    // Without that, the targets would show their old state for one frame.
    expectAt(onRect, onPlain, false, "forward, first frame");
    Frames(2);
    EXPECT_EQ(text->maxVisibleCharacters(), 4); // 0.4 of the way, truncated
    // Each frame adds 0.02 / 0.1 = 0.2 to t. It stands at about 1 after frame 5 and 1.2 after
    // frame 6, so the exact end values are in place by frame 7, which is this fifth frame after
    // the first two.
    Frames(5);
    expectAt(onRect, onPlain, true, "forward, done");

    timeline->PlayReversed();
    expectAt(onRect, onPlain, true, "reversed, first frame");
    Frames(7);
    expectAt(onRect, onPlain, false, "reversed, done");
}

// Steps through a reversed walk: the last step comes first with its effect inverted, the wait
// keeps its length, and the fade runs from its end value to its start value.
TEST_F(AnimationUITest, ReversedWalkSwitchesOffFirstThenFadesOutAfterARealTimeWait)
{
    auto* group = GameObject::Create("Panel")->AddComponent<engine::CanvasGroup>();
    // 0.5 is neither end of the fade, so it shows whether the fade has touched the group yet.
    group->SetAlpha(0.5f);
    GameObject* x = GameObject::Create("X");
    AnimationUI* timeline = Timeline({Fade(group, 0.0f, 1.0f, 0.2f), Wait(0.5f), Activate(x)});
    // The end is announced while the steps are still reversed; the authored order comes back after.
    std::vector<Sequence::Type> orderAtEnd;
    timeline->OnAnimationEnded = [this, timeline, &orderAtEnd] {
        ++ended;
        for (const Sequence& step : timeline->AnimationSequence) {
            orderAtEnd.push_back(step.SequenceType);
        }
    };

    timeline->PlayReversed();
    EXPECT_FALSE(x->activeSelf());
    EXPECT_EQ(timeline->AnimationSequence.front().SequenceType, Sequence::Type::SetActive);
    // 24 frames are 0.48 s, just short of the 0.5 s wait.
    Frames(24);
    EXPECT_EQ(group->alpha(), 0.5f);
    EXPECT_EQ(ended, 0);
    Frame(); // 0.5 s: the fade starts from its end value
    EXPECT_EQ(group->alpha(), 1.0f);
    // The fade is the last step in this direction, so the walk ends in the same frame that starts
    // it, with the whole fade still to run.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(orderAtEnd,
        (std::vector<Sequence::Type>{
            Sequence::Type::SetActive, Sequence::Type::Wait, Sequence::Type::Animation}));
    EXPECT_EQ(timeline->AnimationSequence.front().SequenceType, Sequence::Type::Animation);
    // The fade lasts 0.2 s, so t grows by 0.1 per frame and alpha is halfway after five. Seven
    // more frames take t above 1 and leave one for the exact end value.
    Frames(5);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    Frames(7);
    EXPECT_EQ(group->alpha(), 0.0f);
}

// Sets the time scale to 0 to separate the two clocks: waits and callbacks go on, while the task
// stands still until the scale is restored.
TEST_F(AnimationUITest, WaitsAndAtTimeCallbacksRunOnRealTimeWhileTasksFollowTheTimeScale)
{
    engine::Transform* moved = GameObject::Create("Moved")->transform();
    GameObject* x = Off();
    AnimationUI* timeline = Timeline({MoveX(moved, 0.0f, 10.0f, 0.5f), Wait(0.5f), Activate(x)});
    int called = 0;
    // The callbacks are registered out of time order, and they add 1 and 10 so that the sum tells
    // which has run: 10 after 0.1 s, 11 after 0.3 s.
    timeline->AddFunctionAt(0.3f, [&called] { ++called; })->AddFunctionAt(0.1f, [&called] { called += 10; });
    engine::Time::SetTimeScale(0.0f);

    timeline->Play();
    Frames(5);
    EXPECT_EQ(called, 10);
    Frames(10);
    EXPECT_EQ(called, 11);
    EXPECT_FALSE(x->activeSelf());
    Frames(10);
    EXPECT_TRUE(x->activeSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(timeline->atTimes.empty()); // a walk that ends drops the registrations
    EXPECT_EQ(moved->localPosition().x, 0.0f); // scaled time stood still

    engine::Time::SetTimeScale(1.0f);
    // 30 frames are 0.6 s of scaled time, enough for the 0.5 s task. It finishes although its walk
    // ended long before.
    Frames(30);
    EXPECT_EQ(moved->localPosition().x, 10.0f);
    EXPECT_EQ(called, 11);
}

// Puts five steps that cannot act ahead of one that can. A missing or destroyed target is logged
// as unassigned, a component of the wrong kind gives a warning, and the automatic type and an
// empty set-active step pass without a message.
TEST_F(AnimationUITest, StepsWithoutTheirTargetAreReportedAndTheWalkGoesOn)
{
    GameObject* x = Off();
    Sequence unassigned = Animate(nullptr, Sequence::ObjectType::CanvasGroup, 0.5f);
    // The start time serves to identify the step in the log and does not delay it: the whole walk
    // completes inside Play() below.
    unassigned.StartTime = 1.5f;
    GameObject* panel = GameObject::Create("Panel");
    Sequence noImage = Animate(panel->transform(), Sequence::ObjectType::Image, 0.5f);
    noImage.StartTime = 2.0f;
    GameObject* gone = GameObject::Create("Gone");
    Sequence destroyed = Animate(gone->transform(), Sequence::ObjectType::Transform, 0.5f);
    destroyed.StartTime = 0.25f;
    // The step already refers to the transform when its object is destroyed, so this target was
    // assigned and then lost.
    engine::Object::DestroyImmediate(gone);
    Sequence automatic = Animate(panel->transform(), Sequence::ObjectType::Automatic, 0.5f);
    Sequence noTarget = Activate(nullptr);
    AnimationUI* timeline = Timeline({unassigned, noImage, destroyed, automatic, noTarget, Activate(x)});

    timeline->Play();
    EXPECT_TRUE(x->activeSelf());
    EXPECT_EQ(ended, 1);
    // The messages come in step order, not sorted by start time.
    EXPECT_EQ(log().lines(engine::LogType::Log),
        (std::vector<std::string>{
            "Please assign Target for Sequence at 1.5s", "Please assign Target for Sequence at 0.25s"}));
    // The warning names the object that was searched, and 2.0 is printed without decimals.
    EXPECT_EQ(log().lines(engine::LogType::Warning),
        std::vector<std::string>{"Sequence at 2s: Panel has no Image, its tasks are skipped"});
    EXPECT_TRUE(log().lines(engine::LogType::Error).empty());
}

TEST_F(AnimationUITest, ZeroNegativeOrUnreadableDurationsWriteTheEndValueAtOnce)
{
    // NaN is listed on its own because it compares false with every number, so a check such as
    // duration <= 0 does not catch it.
    for (const float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        engine::Transform* moved = GameObject::Create("Moved")->transform();
        AnimationUI* timeline = Timeline({MoveX(moved, 0.0f, 10.0f, duration)});
        timeline->Play();
        EXPECT_EQ(moved->localPosition().x, 10.0f);
        moved->SetLocalPosition({3.0f, 0.0f, 0.0f});
        Frames(3);
        EXPECT_EQ(moved->localPosition().x, 3.0f); // ended
    }
}

// Covers restarting and stopping in the middle of a walk. Tasks and waits are cut off, but a
// callback that is already waiting stays scheduled, and a registration lasts until some walk
// reaches its end.
TEST_F(AnimationUITest, PlayRestartsFromTheFirstStepAndCallsEachAtTimeCallbackOnce)
{
    engine::Transform* moved = GameObject::Create("Moved")->transform();
    GameObject* x = Off();
    AnimationUI* timeline = Timeline({MoveX(moved, 0.0f, 10.0f, 1.0f), Wait(1.0f), Activate(x)});
    int called = 0;
    timeline->AddFunctionAt(0.3f, [&called] { ++called; });

    timeline->Play();
    Frames(10);
    // 10 frames are 0.2 s of a 1 s move from 0 to 10.
    EXPECT_FLOAT_EQ(moved->localPosition().x, 2.0f);
    timeline->Play(); // the running task stops where it is; a new one starts from the start value
    EXPECT_EQ(moved->localPosition().x, 0.0f);
    // 0.2 s before the restart and 0.1 s after it make the 0.3 s of the first walk's callback.
    // Counted from the second Play() it would not be due yet.
    Frames(5);
    EXPECT_EQ(called, 1); // the first walk's callback, still waiting, fires
    // 55 frames after the restart are 1.1 s, which is past both the 1 s wait and the 0.3 s at
    // which a second call would have come.
    Frames(50);
    EXPECT_EQ(called, 1); // and the second walk did not schedule it again
    EXPECT_TRUE(x->activeSelf());
    EXPECT_EQ(ended, 1);

    // A stopped walk leaves its registrations: the next walk schedules them again.
    x->SetActive(false);
    timeline->AddFunctionAt(0.1f, [&called] { called += 10; });
    timeline->Play();
    timeline->Stop();
    // 1.2 s is longer than the wait, so a walk that had survived Stop() would have switched X on
    // by now.
    Frames(60);
    EXPECT_EQ(called, 11); // a waiting callback survives Stop
    EXPECT_FALSE(x->activeSelf());
    EXPECT_EQ(ended, 1);
    // The kept callback has fired by now and is scheduled anew, giving 11 + 10 = 21. The restart
    // further up came while its callback was still waiting and did not schedule it twice. The 0.3
    // s callback adds nothing, as its registration went with the walk that ended.
    timeline->Play();
    Frames(60);
    EXPECT_EQ(called, 21);
    EXPECT_TRUE(x->activeSelf());
    EXPECT_EQ(ended, 2);
}

// Here the walk begins when Timeline() switches the object on, without a call to Play(). Stop()
// has to reach that walk as well.
TEST_F(AnimationUITest, AWalkStartedByEnablingTheObjectCanBeStopped)
{
    GameObject* x = Off();
    AnimationUI* timeline = Timeline({Wait(0.2f), Activate(x)}, true);
    timeline->Stop();
    // 0.4 s is twice the wait, so a walk still running would have switched X on.
    Frames(20);
    EXPECT_FALSE(x->activeSelf());
    EXPECT_EQ(ended, 0);

    // Every enable walks again.
    timeline->gameObject()->SetActive(false);
    timeline->gameObject()->SetActive(true);
    Frames(20);
    EXPECT_TRUE(x->activeSelf());
    EXPECT_EQ(ended, 1);
}

// A reversed walk keeps the step list reversed while it runs. If an interruption left it that way,
// the next Play() would go through the steps backwards, so both Stop() and disabling the object
// must restore the order.
TEST_F(AnimationUITest, AReversedWalkCutShortPutsTheStepsBackInAuthoredOrder)
{
    auto* group = GameObject::Create("Panel")->AddComponent<engine::CanvasGroup>();
    GameObject* x = Off();
    AnimationUI* timeline = Timeline({Fade(group, 0.0f, 1.0f, 0.1f), Wait(0.5f), Activate(x)});
    // Looking at the two ends is enough, since a reversed list would have them swapped.
    const auto authored = [timeline] {
        return timeline->AnimationSequence.front().SequenceType == Sequence::Type::Animation
            && timeline->AnimationSequence.back().SequenceType == Sequence::Type::SetActive;
    };

    timeline->PlayReversed();
    Frame();
    timeline->Stop();
    EXPECT_TRUE(authored());
    timeline->Play(); // walks forward: the fade first, X switched on after the wait
    EXPECT_EQ(group->alpha(), 0.0f);
    Frames(25);
    EXPECT_TRUE(x->activeSelf());

    // Switching the object off cuts the walk short too.
    timeline->PlayReversed();
    EXPECT_FALSE(x->activeSelf());
    timeline->gameObject()->SetActive(false);
    EXPECT_TRUE(authored());
}

// Calls Play() from inside the walk's own event step. The outer walk must not carry on once the
// nested call returns, or it would announce an end of its own.
TEST_F(AnimationUITest, AnEventStepThatRestartsTheTimelineEndsTheWalkItInterrupts)
{
    int events = 0;
    // The timeline is created empty because the event's lambda needs its pointer. The steps follow
    // before the first Play().
    AnimationUI* timeline = Timeline({});
    timeline->AnimationSequence = {Wait(0.1f), Call([&events, timeline] {
                                       if (++events < 3) {
                                           timeline->Play();
                                       }
                                   })};
    int called = 0;
    timeline->AddFunctionAt(0.0f, [&called] { ++called; });

    timeline->Play();
    // Three walks of 0.1 s each fit well into these 0.6 s.
    Frames(30);
    EXPECT_EQ(events, 3);
    EXPECT_EQ(ended, 1); // only the last walk passes its last step
    EXPECT_EQ(called, 3); // each walk cut short leaves the registration for the next
    EXPECT_TRUE(timeline->atTimes.empty());
}

// With no steps the walk ends before Play() returns. That drops the registration, but the callback
// it has already scheduled still fires 0.1 s later.
TEST_F(AnimationUITest, AnEmptyTimelineEndsInThePlayCallAndItsCallbacksStillFire)
{
    AnimationUI* timeline = Timeline({});
    int called = 0;
    timeline->AddFunctionAt(0.1f, [&called] { ++called; });
    timeline->Play();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(called, 0);
    Frames(5);
    EXPECT_EQ(called, 1);
    timeline->Play(); // the registration went with the first walk's end
    Frames(10);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(called, 1);
}

// Instantiates a template twice and checks that the references held in its steps, to a canvas
// group and to a counter, lead to the copy's own child and not to the template's.
TEST_F(AnimationUITest, ACopiedTemplateAnimatesAndCallsItsOwnElements)
{
    engine::Resources::RegisterPrefab("UI/Popup", [] {
        GameObject* root = GameObject::Create("Popup");
        root->AddComponent<engine::RectTransform>();
        GameObject* body = GameObject::Create("Body");
        body->transform()->SetParent(root->transform());
        auto* counter = body->AddComponent<Counter>();
        auto* group = body->AddComponent<engine::CanvasGroup>();
        group->SetAlpha(0.25f);
        auto* timeline = root->AddComponent<AnimationUI>();
        timeline->PlayOnStart = true;
        // A duration of 0 writes the end value at once, so instantiating a copy is enough to see
        // both effects without running a frame.
        timeline->AnimationSequence = {Fade(group, 0.0f, 1.0f, 0.0f), Call({counter, &Counter::Hit})};
        return root;
    });
    auto* popup = engine::Resources::Load<GameObject>("UI/Popup");
    ASSERT_NE(popup, nullptr);
    auto* original = popup->transform()->Find("Body")->GetComponent<Counter>();

    GameObject* first = engine::Object::Instantiate(popup);
    GameObject* second = engine::Object::Instantiate(popup);
    for (GameObject* copy : {first, second}) {
        engine::GameObject* body = copy->transform()->Find("Body")->gameObject();
        EXPECT_EQ(body->GetComponent<Counter>()->hits, 1);
        EXPECT_EQ(body->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    }
    // The template has PlayOnStart set too, but it has not played: its counter and its alpha of
    // 0.25 are as they were authored.
    EXPECT_EQ(original->hits, 0);
    EXPECT_EQ(original->GetComponent<engine::CanvasGroup>()->alpha(), 0.25f);

    // Replaying one copy raises its own counter to 2 and leaves the other copy at 1.
    first->GetComponent<AnimationUI>()->Play();
    EXPECT_EQ(first->transform()->Find("Body")->GetComponent<Counter>()->hits, 2);
    EXPECT_EQ(second->transform()->Find("Body")->GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(original->hits, 0);
}

// A step that sets nothing relies on these values, and the builder functions above depend on the
// default masks among them.
TEST_F(AnimationUITest, StepDefaultsAreThoseTemplatesStartFrom)
{
    const Sequence step;
    EXPECT_EQ(step.SequenceType, Sequence::Type::Animation);
    EXPECT_EQ(step.EaseType, Ease::Type::Out);
    EXPECT_EQ(step.EasePower, Ease::Power::Quart);
    // The function already agrees with the default type and power before Init() has been called.
    EXPECT_EQ(step.EaseFunction, &Ease::OutQuart);
    EXPECT_EQ(step.TargetType, Sequence::ObjectType::Automatic);
    EXPECT_EQ(step.Duration, 0.5f);
    EXPECT_TRUE(step.IsActivating);
    EXPECT_TRUE(step.IsUnfolded);
    EXPECT_FALSE(step.IsDone);
    EXPECT_EQ(step.StartTime, 0.0f);
    EXPECT_EQ(step.SceneToLoad, "");
    EXPECT_EQ(step.TargetRtTask, Sequence::RtTask::AnchoredPosition);
    EXPECT_EQ(step.TargetTransTask, Sequence::TransTask::LocalPosition);
    EXPECT_EQ(step.TargetImgTask, Sequence::ImgTask::Color);
    EXPECT_EQ(step.TargetCgTask, Sequence::CgTask::Alpha);
    EXPECT_EQ(step.TargetCamTask, Sequence::CamTask::BackgroundColor);
    EXPECT_EQ(step.TargetTextMeshTask, Sequence::TextMeshTask::Color);
    EXPECT_EQ(step.AnchoredPositionState, Sequence::State::Before);

    GameObject* object = GameObject::Create("Timeline");
    // The object is off, so the fields are read before any walk could have changed them.
    object->SetActive(false);
    const auto* timeline = object->AddComponent<AnimationUI>();
    EXPECT_EQ(timeline->TotalDuration, 0.0f);
    EXPECT_FALSE(timeline->PlayOnStart);
    EXPECT_FALSE(timeline->_isSequencesInitialized);
    EXPECT_TRUE(timeline->_routines.empty());
    EXPECT_TRUE(timeline->atTimes.empty());
}

} // namespace
