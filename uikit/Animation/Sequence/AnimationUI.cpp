/*
 * Plays an authored list of steps as a coroutine, forwards or backwards. Walk goes through the
 * list: animation steps start tasks and do not wait for them, wait steps hold the walk, and the
 * others switch objects or fire events. StartTasks turns a step's flags into one RunTask routine
 * per animated property, each with its own small write function. Played walks and their tasks are
 * recorded in _routines so that Stop can end them, and the stops_ counter tells a walk that it was
 * stopped during a call it made. A reversed walk reverses the list itself, so every way out has to
 * restore the order.
 */
#include "uikit/Animation/Sequence/AnimationUI.h"

#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/text/rich_text.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Plintra {

namespace {

using Ease = TweenCustom::Ease;
using engine::Routine;

// A plain function pointer carries no captured state, so nothing in it can go stale while a task
// is suspended between frames.
template <typename Element, typename Value>
using Setter = void (*)(Element&, const Value&);

// The factor is not limited here: from 2 to 10, a factor of 0.25 gives 4, and an ease that returns
// 1.1 gives 10.8, past the end value.
template <typename Value>
Value Interpolate(const Value& start, const Value& end, float factor)
{
    return start + (end - start) * factor;
}

// Counts interpolate as floats and are truncated toward zero (saturating at the int range).
template <>
int32_t Interpolate(const int32_t& start, const int32_t& end, float factor)
{
    // Both ends become floats before the subtraction, which could overflow in int32_t. From 0 to 5
    // at 0.5 the result is 2.5, returned as 2.
    const float value
        = static_cast<float>(start) + (static_cast<float>(end) - static_cast<float>(start)) * factor;
    // NaN would pass through std::clamp unchanged, and converting it to an integer is undefined
    // behaviour.
    if (std::isnan(value)) {
        return start;
    }
    constexpr float kLimit = 2147483520.0f; // the largest float below 2^31
    return static_cast<int32_t>(std::clamp(value, -kLimit, kLimit));
}

// One task: the eased value every frame while t has not passed 1 (t clamped to 0..2), then the end
// value exactly. A duration that is not positive writes the end value at once. A target destroyed
// meanwhile ends the task.
template <typename Element, typename Value>
engine::Routine RunTask(engine::Ref<Element> element, Value start, Value end, float duration,
    Ease::Function ease, Setter<Element, Value> set)
{
    // A step without an ease function moves linearly.
    if (ease == nullptr) {
        ease = &Ease::Linear;
    }
    const engine::Ticks startTicks = engine::Time::timeTicks();
    float t = 0.0f;
    // The test comes after the frame's write. With a duration of 0.5 s, a frame at 0.2 s gives t =
    // 0.4 and one at 0.6 s gives t = 1.2; that value is still eased and written, and the exact end
    // value follows when the routine resumes.
    while (duration > 0.0f && t <= 1.0f) {
        // The element is looked up again on every pass because it may be destroyed while the
        // routine waits for the next frame.
        Element* target = element.get();
        if (target == nullptr) {
            co_return;
        }
        // Ticks are subtracted as they are and converted afterwards, so the result depends on the
        // time since the start and not on a sum of frame times that would gather rounding errors.
        const double elapsed = engine::TicksToSeconds(engine::Time::timeTicks() - startTicks);
        t = std::clamp(static_cast<float>(elapsed / static_cast<double>(duration)), 0.0f, 2.0f);
        set(*target, Interpolate(start, end, ease(t)));
        co_await engine::NextFrame{};
    }
    if (Element* target = element.get()) {
        set(*target, end);
    }
}

// The element a step drives: the component of that kind on the target's object; none (with a
// warning) when the object has none.
template <typename T>
T* ElementOf(const Sequence& step)
{
    // The target must exist: Walk checks TargetComp before it calls StartTasks, and this function
    // does not check again.
    engine::Component* target = step.TargetComp.get();
    T* element = nullptr;
    if constexpr (std::is_same_v<T, engine::Transform>) {
        element = target->transform();
    } else {
        element = target->GetComponent<T>();
    }
    if (element == nullptr) {
        engine::Debug::LogWarning("Sequence at " + engine::FloatToString(step.StartTime)
            + "s: " + target->gameObject()->name() + " has no " + engine::DisplayTypeName<T>()
            + ", its tasks are skipped");
    }
    return element;
}

} // namespace

// Running state is not taken over: the routine handles, the stop counter and the reversed flag are
// missing from this list, so the copy starts with no walk. If the source is in the middle of a
// reversed walk, its list is back to front, and the body turns the copied one round to the
// authored order.
AnimationUI::AnimationUI(const AnimationUI& other)
    : Behaviour(other)
    , TotalDuration(other.TotalDuration)
    , AnimationSequence(other.AnimationSequence)
    , PlayOnStart(other.PlayOnStart)
    , _isSequencesInitialized(other._isSequencesInitialized)
    , OnAnimationEnded(other.OnAnimationEnded)
    , atTimeEvents(other.atTimeEvents)
    , atTimes(other.atTimes)
{
    if (other.reversedOrder_) {
        std::reverse(AnimationSequence.begin(), AnimationSequence.end());
    }
}

AnimationUI::~AnimationUI() = default;

void AnimationUI::Awake()
{
    for (Sequence& step : AnimationSequence) {
        step.Init();
    }
}

void AnimationUI::OnEnable()
{
    if (PlayOnStart) {
        Track(StartRoutine(PlayAnimation()));
    }
}

// Does the work of Stop without the StopRoutine calls.
void AnimationUI::OnHostStopped()
{
    // The object's routines have ended with it.
    ++stops_;
    _routines.clear();
    RestoreOrder();
}

void AnimationUI::InitSequences()
{
    // The flag limits this to one pass per component, and it is copied along, so a copy of an
    // initialised component skips the pass too.
    if (!_isSequencesInitialized) {
        for (Sequence& step : AnimationSequence) {
            step.Init();
        }
        _isSequencesInitialized = true;
    }
}

void AnimationUI::Play()
{
    InitSequences();
    // Stop has to come before the new walk starts. Called afterwards it would end that walk;
    // called here it also puts a reversed list back in order before Walk reads it.
    Stop();
    Track(StartRoutine(PlayAnimation()));
}

void AnimationUI::PlayReversed()
{
    InitSequences();
    Stop();
    Track(StartRoutine(PlayReversedAnimation()));
}

void AnimationUI::Stop()
{
    // Raising the counter reaches a walk that is itself calling out at this moment, for example an
    // event step whose listener calls Stop: it compares the counter when the call returns and
    // ends. The handles below cover the routines that are suspended. Functions waiting in
    // atTimeRoutines_ are not in this list and keep waiting.
    ++stops_;
    for (const engine::RoutineHandle handle : _routines) {
        StopRoutine(handle);
    }
    _routines.clear();
    RestoreOrder();
}

// The time and the function share an index in two parallel lists, so both must be appended
// together. They are picked up when a walk starts, counted in seconds from that start. Returning
// this allows calls to be chained.
AnimationUI* AnimationUI::AddFunctionAt(float time, engine::Action<> func)
{
    atTimes.push_back(time);
    atTimeEvents.push_back(std::move(func));
    return this;
}

void AnimationUI::Track(engine::RoutineHandle handle)
{
    if (!handle) {
        return;
    }
    // Each task adds a handle, so ended ones are dropped here to keep the list from growing
    // through a long sequence.
    std::erase_if(_routines, [this](engine::RoutineHandle recorded) { return !IsRoutineRunning(recorded); });
    _routines.push_back(handle);
}

void AnimationUI::RestoreOrder()
{
    // The flag makes repeated calls harmless: only the first one after a reversal turns the list
    // round.
    if (reversedOrder_) {
        std::reverse(AnimationSequence.begin(), AnimationSequence.end());
        reversedOrder_ = false;
    }
}

engine::Routine AnimationUI::PlayAnimation()
{
    return Walk(false);
}

engine::Routine AnimationUI::PlayReversedAnimation()
{
    return Walk(true);
}

// The function is held by value in the coroutine, so it can still be invoked after Walk has
// cleared atTimeEvents. The wait is in real time, like the wait steps, and so ignores the game's
// time scale.
engine::Routine AnimationUI::AtTime(float seconds, engine::Action<> func)
{
    co_await engine::WaitForSecondsRealtime{seconds};
    func.Invoke();
}

void AnimationUI::ScheduleAtTimes()
{
    // Only complete pairs are scheduled: three functions with two times give two routines.
    const size_t count = std::min(atTimeEvents.size(), atTimes.size());
    atTimeRoutines_.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // A function still waiting from a walk that was stopped keeps its first schedule, so
        // playing again does not make it fire twice.
        if (!IsRoutineRunning(atTimeRoutines_[i])) {
            atTimeRoutines_[i] = StartRoutine(AtTime(atTimes[i], atTimeEvents[i]));
        }
    }
}

engine::Routine AnimationUI::Walk(bool reversed)
{
    // What a step calls out to (an event, an object switched on or off) may stop this walk, start
    // another or destroy this component: the walk then goes no further.
    const engine::Ref<AnimationUI> self(this);
    // A copy of the counter as this walk found it; any later Stop makes the two differ.
    const uint32_t stops = stops_;
    // The reference is tested first, because reading stops_ after the component is destroyed would
    // touch freed memory.
    const auto stopped = [&self, &stops, this] { return !self || stops_ != stops; };

    if (reversed) {
        // A list that is already reversed must be put back first, or the second reversal would
        // give the forward order.
        RestoreOrder();
        std::reverse(AnimationSequence.begin(), AnimationSequence.end());
        reversedOrder_ = true;
    }
    // Scheduled ahead of the first step, so the times count from the start of the walk. They are
    // the same in both directions.
    ScheduleAtTimes();
    for (size_t i = 0; i < AnimationSequence.size(); ++i) {
        Sequence& step = AnimationSequence[i];
        switch (step.SequenceType) {
        case Sequence::Type::Animation:
            if (!step.TargetComp) {
                engine::Debug::Log(
                    "Please assign Target for Sequence at " + engine::FloatToString(step.StartTime) + "s");
            } else {
                // The tasks run beside the walk. An animation of 0.5 s, a wait of 0.2 s and a
                // second animation therefore overlap, the second starting about 0.2 s after the
                // first; only wait steps put time between steps.
                StartTasks(step, reversed);
            }
            break;
        case Sequence::Type::Wait:
            co_await engine::WaitForSecondsRealtime{step.Duration};
            break;
        case Sequence::Type::SetActive:
            if (engine::GameObject* target = step.Target.get()) {
                // Going backwards undoes the step: one that switches its object on in a forward
                // walk switches it off here.
                target->SetActive(reversed ? !step.IsActivating : step.IsActivating);
                if (stopped()) {
                    co_return;
                }
            }
            break;
        case Sequence::Type::Event: {
            // The event is copied because a listener may change the step list or destroy the
            // component while Invoke is still running.
            const engine::Event<> event = step.Event;
            event.Invoke();
            if (stopped()) {
                co_return;
            }
            break;
        }
        default:
            break;
        }
    }
    // This marks the end of the steps, not of the tasks: an animation with no long enough wait
    // after it is still running now.
    if (OnAnimationEnded) {
        OnAnimationEnded.Invoke();
        // A listener may have called Play again. Going on would then clear the timed functions and
        // reverse state that belong to the new walk.
        if (stopped()) {
            co_return;
        }
    }
    RestoreOrder();
    // Timed functions serve one finished walk. A walk that is stopped does not get here, so its
    // functions stay listed for the next one. Clearing the handles does not end routines that are
    // still waiting.
    atTimeEvents.clear();
    atTimes.clear();
    atTimeRoutines_.clear();
}

void AnimationUI::StartTasks(const Sequence& step, bool reversed)
{
    // One task when `flag` is set: forward from the step's start field to its end field, reversed
    // the other way round.
    const auto start
        = [this, &step, reversed](auto flags, auto flag, const auto& element, auto from, auto to, auto task) {
              // For AlphaStart 0 and AlphaEnd 1, a forward walk runs 0 to 1 and a reversed one 1
              // to 0. The ease is applied to the elapsed time in both cases, so its shape is not
              // mirrored.
              if (HasFlag(flags, flag)) {
                  const auto& a = step.*from;
                  const auto& b = step.*to;
                  Track(StartRoutine((this->*task)(
                      element, reversed ? b : a, reversed ? a : b, step.Duration, step.EaseFunction)));
              }
          };
    using S = Sequence;
    using A = AnimationUI;
    switch (step.TargetType) {
    case S::ObjectType::RectTransform:
        // When the component is missing the reference is empty and the block is skipped; ElementOf
        // has already logged the warning.
        if (const engine::Ref<engine::RectTransform> rect = ElementOf<engine::RectTransform>(step)) {
            using T = S::RtTask;
            // Flags can be combined: a step with AnchoredPosition and LocalScale starts two
            // routines that run side by side with the same duration and ease.
            const T flags = step.TargetRtTask;
            start(flags, T::AnchoredPosition, rect, &S::AnchoredPositionStart, &S::AnchoredPositionEnd,
                &A::TaskAnchoredPosition);
            start(flags, T::LocalEulerAngles, rect, &S::LocalEulerAnglesStart, &S::LocalEulerAnglesEnd,
                &A::TaskLocalEulerAngles);
            start(flags, T::LocalScale, rect, &S::LocalScaleStart, &S::LocalScaleEnd, &A::TaskLocalScale);
            start(flags, T::AnchorMax, rect, &S::AnchorMaxStart, &S::AnchorMaxEnd, &A::TaskAnchorMax);
            start(flags, T::AnchorMin, rect, &S::AnchorMinStart, &S::AnchorMinEnd, &A::TaskAnchorMin);
            start(flags, T::SizeDelta, rect, &S::SizeDeltaStart, &S::SizeDeltaEnd, &A::TaskSizeDelta);
            start(flags, T::Pivot, rect, &S::PivotStart, &S::PivotEnd, &A::TaskPivot);
        }
        break;
    case S::ObjectType::Transform:
        // The same rotation and scale tasks serve this kind and the rectangle kind; only the
        // position differs, local here and anchored there.
        if (const engine::Ref<engine::Transform> transform = ElementOf<engine::Transform>(step)) {
            using T = S::TransTask;
            const T flags = step.TargetTransTask;
            start(flags, T::LocalPosition, transform, &S::LocalPositionStart, &S::LocalPositionEnd,
                &A::TaskLocalPosition);
            start(flags, T::LocalEulerAngles, transform, &S::LocalEulerAnglesStart, &S::LocalEulerAnglesEnd,
                &A::TaskLocalEulerAngles);
            start(
                flags, T::LocalScale, transform, &S::LocalScaleStart, &S::LocalScaleEnd, &A::TaskLocalScale);
        }
        break;
    case S::ObjectType::Image:
        if (const engine::Ref<engine::Image> image = ElementOf<engine::Image>(step)) {
            using T = S::ImgTask;
            start(step.TargetImgTask, T::Color, image, &S::ColorStart, &S::ColorEnd, &A::TaskColor);
            start(step.TargetImgTask, T::FillAmount, image, &S::FillAmountStart, &S::FillAmountEnd,
                &A::TaskFillAmount);
        }
        break;
    case S::ObjectType::CanvasGroup:
        if (const engine::Ref<engine::CanvasGroup> group = ElementOf<engine::CanvasGroup>(step)) {
            start(step.TargetCgTask, S::CgTask::Alpha, group, &S::AlphaStart, &S::AlphaEnd, &A::TaskAlpha);
        }
        break;
    case S::ObjectType::Camera:
        if (const engine::Ref<engine::Camera> camera = ElementOf<engine::Camera>(step)) {
            using T = S::CamTask;
            start(step.TargetCamTask, T::BackgroundColor, camera, &S::BackgroundColorStart,
                &S::BackgroundColorEnd, &A::TaskBackgroundColor);
            start(step.TargetCamTask, T::OrthographicSize, camera, &S::OrthographicSizeStart,
                &S::OrthographicSizeEnd, &A::TaskOrthographicSize);
        }
        break;
    case S::ObjectType::TextMesh:
        if (const engine::Ref<engine::RichText> text = ElementOf<engine::RichText>(step)) {
            using T = S::TextMeshTask;
            start(step.TargetTextMeshTask, T::Color, text, &S::TextMeshColorStart, &S::TextMeshColorEnd,
                &A::TaskTextMeshColor);
            // The start and end are integers, so this task uses the truncating form of
            // Interpolate.
            start(step.TargetTextMeshTask, T::MaxVisibleCharacters, text, &S::MaxVisibleCharactersStart,
                &S::MaxVisibleCharactersEnd, &A::TaskMaxVisibleCharacters);
        }
        break;
    default:
        break;
    }
}

// The tasks' writes.
namespace {

// The steps store these values as three components so that they share one task type; the third is
// dropped when written.
void WriteAnchoredPosition(engine::RectTransform& rect, const engine::Vector3& v)
{
    rect.SetAnchoredPosition({v.x, v.y});
}
void WriteAnchorMax(engine::RectTransform& rect, const engine::Vector3& v)
{
    rect.SetAnchorMax({v.x, v.y});
}
void WriteAnchorMin(engine::RectTransform& rect, const engine::Vector3& v)
{
    rect.SetAnchorMin({v.x, v.y});
}
void WriteSizeDelta(engine::RectTransform& rect, const engine::Vector3& v)
{
    rect.SetSizeDelta({v.x, v.y});
}
void WritePivot(engine::RectTransform& rect, const engine::Vector3& v)
{
    rect.SetPivot({v.x, v.y});
}
// Angles are interpolated per component, not along the shorter arc: from 350 to 10 the halfway
// value is 180. A turn through zero needs ends such as 350 and 370.
void WriteLocalEulerAngles(engine::Transform& transform, const engine::Vector3& v)
{
    transform.SetLocalEulerAngles(v);
}
void WriteLocalScale(engine::Transform& transform, const engine::Vector3& v)
{
    transform.SetLocalScale(v);
}
void WriteLocalPosition(engine::Transform& transform, const engine::Vector3& v)
{
    transform.SetLocalPosition(v);
}
void WriteColor(engine::Image& image, const engine::Color& c)
{
    image.SetColor(c);
}
// The amount is taken by const reference, even for a float, because the Setter type requires that
// signature.
void WriteFillAmount(engine::Image& image, const float& amount)
{
    image.SetFillAmount(amount);
}
void WriteAlpha(engine::CanvasGroup& group, const float& alpha)
{
    group.SetAlpha(alpha);
}
void WriteBackgroundColor(engine::Camera& camera, const engine::Color& c)
{
    camera.SetBackgroundColor(c);
}
void WriteOrthographicSize(engine::Camera& camera, const float& size)
{
    camera.SetOrthographicSize(size);
}
void WriteTextColor(engine::RichText& text, const engine::Color& c)
{
    text.SetColor(c);
}
// From 0 to 20 with a factor of 0.33 the value is 6.6, so 6 characters show; the last one appears
// once the factor reaches 1.
void WriteMaxVisibleCharacters(engine::RichText& text, const int32_t& count)
{
    text.SetMaxVisibleCharacters(count);
}

} // namespace

using engine::Ref;
using engine::Vector3;

// This and the wrappers below are ordinary functions that return RunTask's coroutine. Their
// arguments are passed by value, so the routine keeps its own copies and does not depend on the
// step after it has started.
Routine AnimationUI::TaskAnchoredPosition(
    Ref<engine::RectTransform> e, Vector3 a, Vector3 b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteAnchoredPosition);
}
// Takes the base transform type, so StartTasks can pass a rectangle here as well.
Routine AnimationUI::TaskLocalEulerAngles(
    Ref<engine::Transform> e, Vector3 a, Vector3 b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteLocalEulerAngles);
}
Routine AnimationUI::TaskLocalScale(Ref<engine::Transform> e, Vector3 a, Vector3 b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteLocalScale);
}
Routine AnimationUI::TaskAnchorMax(
    Ref<engine::RectTransform> e, Vector3 a, Vector3 b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteAnchorMax);
}
Routine AnimationUI::TaskAnchorMin(
    Ref<engine::RectTransform> e, Vector3 a, Vector3 b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteAnchorMin);
}
Routine AnimationUI::TaskSizeDelta(
    Ref<engine::RectTransform> e, Vector3 a, Vector3 b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteSizeDelta);
}
Routine AnimationUI::TaskPivot(Ref<engine::RectTransform> e, Vector3 a, Vector3 b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WritePivot);
}
Routine AnimationUI::TaskLocalPosition(
    Ref<engine::Transform> e, Vector3 a, Vector3 b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteLocalPosition);
}
// Colours use the general Interpolate, which relies on the colour type's own addition, subtraction
// and scaling.
Routine AnimationUI::TaskColor(
    Ref<engine::Image> e, engine::Color a, engine::Color b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteColor);
}
// RunTask does not limit the amount to the range between a and b; an ease that overshoots is
// passed on as it is.
Routine AnimationUI::TaskFillAmount(Ref<engine::Image> e, float a, float b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteFillAmount);
}
Routine AnimationUI::TaskAlpha(Ref<engine::CanvasGroup> e, float a, float b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteAlpha);
}
Routine AnimationUI::TaskBackgroundColor(
    Ref<engine::Camera> e, engine::Color a, engine::Color b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteBackgroundColor);
}
Routine AnimationUI::TaskOrthographicSize(Ref<engine::Camera> e, float a, float b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteOrthographicSize);
}
Routine AnimationUI::TaskTextMeshColor(
    Ref<engine::RichText> e, engine::Color a, engine::Color b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteTextColor);
}
Routine AnimationUI::TaskMaxVisibleCharacters(
    Ref<engine::RichText> e, int32_t a, int32_t b, float d, Ease::Function f)
{
    return RunTask(std::move(e), a, b, d, f, &WriteMaxVisibleCharacters);
}

} // namespace Plintra
