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

template <typename Element, typename Value>
using Setter = void (*)(Element&, const Value&);

template <typename Value>
Value Interpolate(const Value& start, const Value& end, float factor)
{
    return start + (end - start) * factor;
}

// Counts interpolate as floats and are truncated toward zero (saturating at the int range).
template <>
int32_t Interpolate(const int32_t& start, const int32_t& end, float factor)
{
    const float value
        = static_cast<float>(start) + (static_cast<float>(end) - static_cast<float>(start)) * factor;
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
    if (ease == nullptr) {
        ease = &Ease::Linear;
    }
    const engine::Ticks startTicks = engine::Time::timeTicks();
    float t = 0.0f;
    while (duration > 0.0f && t <= 1.0f) {
        Element* target = element.get();
        if (target == nullptr) {
            co_return;
        }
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

AnimationUI::AnimationUI(const AnimationUI& other)
    : Behaviour(other)
    , TotalDuration(other.TotalDuration)
    , AnimationSequence(other.AnimationSequence)
    , PlayOnStart(other.PlayOnStart)
    , OnAnimationEnded(other.OnAnimationEnded)
    , atTimeEvents(other.atTimeEvents)
    , atTimes(other.atTimes)
    , _isSequencesInitialized(other._isSequencesInitialized)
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

void AnimationUI::OnHostStopped()
{
    // The object's routines have ended with it.
    ++stops_;
    _routines.clear();
    RestoreOrder();
}

void AnimationUI::InitSequences()
{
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
    ++stops_;
    for (const engine::RoutineHandle handle : _routines) {
        StopRoutine(handle);
    }
    _routines.clear();
    RestoreOrder();
}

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
    std::erase_if(_routines, [this](engine::RoutineHandle recorded) { return !IsRoutineRunning(recorded); });
    _routines.push_back(handle);
}

void AnimationUI::RestoreOrder()
{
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

engine::Routine AnimationUI::AtTime(float seconds, engine::Action<> func)
{
    co_await engine::WaitForSecondsRealtime{seconds};
    func.Invoke();
}

void AnimationUI::ScheduleAtTimes()
{
    const size_t count = std::min(atTimeEvents.size(), atTimes.size());
    atTimeRoutines_.resize(count);
    for (size_t i = 0; i < count; ++i) {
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
    const uint32_t stops = stops_;
    const auto stopped = [&self, &stops, this] { return !self || stops_ != stops; };

    if (reversed) {
        RestoreOrder();
        std::reverse(AnimationSequence.begin(), AnimationSequence.end());
        reversedOrder_ = true;
    }
    ScheduleAtTimes();
    for (size_t i = 0; i < AnimationSequence.size(); ++i) {
        Sequence& step = AnimationSequence[i];
        switch (step.SequenceType) {
        case Sequence::Type::Animation:
            if (!step.TargetComp) {
                engine::Debug::Log(
                    "Please assign Target for Sequence at " + engine::FloatToString(step.StartTime) + "s");
            } else {
                StartTasks(step, reversed);
            }
            break;
        case Sequence::Type::Wait:
            co_await engine::WaitForSecondsRealtime{step.Duration};
            break;
        case Sequence::Type::SetActive:
            if (engine::GameObject* target = step.Target.get()) {
                target->SetActive(reversed ? !step.IsActivating : step.IsActivating);
                if (stopped()) {
                    co_return;
                }
            }
            break;
        case Sequence::Type::Event: {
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
    if (OnAnimationEnded) {
        OnAnimationEnded.Invoke();
        if (stopped()) {
            co_return;
        }
    }
    RestoreOrder();
    atTimeEvents.clear();
    atTimes.clear();
    atTimeRoutines_.clear();
}

void AnimationUI::StartTasks(const Sequence& step, bool reversed)
{
    // Forward from the start field to the end field; reversed the other way round.
    const auto task = [this, reversed](auto&& make, const auto& start, const auto& end) {
        Track(StartRoutine(reversed ? make(end, start) : make(start, end)));
    };
    const float duration = step.Duration;
    const Ease::Function ease = step.EaseFunction;
    switch (step.TargetType) {
    case Sequence::ObjectType::RectTransform: {
        const engine::Ref<engine::RectTransform> rect = ElementOf<engine::RectTransform>(step);
        if (!rect) {
            return;
        }
        const engine::Ref<engine::Transform> transform = rect.get();
        using Task = Sequence::RtTask;
        const Task flags = step.TargetRtTask;
        if (HasFlag(flags, Task::AnchoredPosition)) {
            task([&](auto a, auto b) { return TaskAnchoredPosition(rect, a, b, duration, ease); },
                step.AnchoredPositionStart, step.AnchoredPositionEnd);
        }
        if (HasFlag(flags, Task::LocalEulerAngles)) {
            task([&](auto a, auto b) { return TaskLocalEulerAngles(transform, a, b, duration, ease); },
                step.LocalEulerAnglesStart, step.LocalEulerAnglesEnd);
        }
        if (HasFlag(flags, Task::LocalScale)) {
            task([&](auto a, auto b) { return TaskLocalScale(transform, a, b, duration, ease); },
                step.LocalScaleStart, step.LocalScaleEnd);
        }
        if (HasFlag(flags, Task::AnchorMax)) {
            task([&](auto a, auto b) { return TaskAnchorMax(rect, a, b, duration, ease); },
                step.AnchorMaxStart, step.AnchorMaxEnd);
        }
        if (HasFlag(flags, Task::AnchorMin)) {
            task([&](auto a, auto b) { return TaskAnchorMin(rect, a, b, duration, ease); },
                step.AnchorMinStart, step.AnchorMinEnd);
        }
        if (HasFlag(flags, Task::SizeDelta)) {
            task([&](auto a, auto b) { return TaskSizeDelta(rect, a, b, duration, ease); },
                step.SizeDeltaStart, step.SizeDeltaEnd);
        }
        if (HasFlag(flags, Task::Pivot)) {
            task([&](auto a, auto b) { return TaskPivot(rect, a, b, duration, ease); }, step.PivotStart,
                step.PivotEnd);
        }
        break;
    }
    case Sequence::ObjectType::Transform: {
        const engine::Ref<engine::Transform> transform = ElementOf<engine::Transform>(step);
        if (!transform) {
            return;
        }
        using Task = Sequence::TransTask;
        const Task flags = step.TargetTransTask;
        if (HasFlag(flags, Task::LocalPosition)) {
            task([&](auto a, auto b) { return TaskLocalPosition(transform, a, b, duration, ease); },
                step.LocalPositionStart, step.LocalPositionEnd);
        }
        if (HasFlag(flags, Task::LocalEulerAngles)) {
            task([&](auto a, auto b) { return TaskLocalEulerAngles(transform, a, b, duration, ease); },
                step.LocalEulerAnglesStart, step.LocalEulerAnglesEnd);
        }
        if (HasFlag(flags, Task::LocalScale)) {
            task([&](auto a, auto b) { return TaskLocalScale(transform, a, b, duration, ease); },
                step.LocalScaleStart, step.LocalScaleEnd);
        }
        break;
    }
    case Sequence::ObjectType::Image: {
        const engine::Ref<engine::Image> image = ElementOf<engine::Image>(step);
        if (!image) {
            return;
        }
        using Task = Sequence::ImgTask;
        if (HasFlag(step.TargetImgTask, Task::Color)) {
            task([&](auto a, auto b) { return TaskColor(image, a, b, duration, ease); }, step.ColorStart,
                step.ColorEnd);
        }
        if (HasFlag(step.TargetImgTask, Task::FillAmount)) {
            task([&](auto a, auto b) { return TaskFillAmount(image, a, b, duration, ease); },
                step.FillAmountStart, step.FillAmountEnd);
        }
        break;
    }
    case Sequence::ObjectType::CanvasGroup: {
        const engine::Ref<engine::CanvasGroup> group = ElementOf<engine::CanvasGroup>(step);
        if (group && HasFlag(step.TargetCgTask, Sequence::CgTask::Alpha)) {
            task([&](auto a, auto b) { return TaskAlpha(group, a, b, duration, ease); }, step.AlphaStart,
                step.AlphaEnd);
        }
        break;
    }
    case Sequence::ObjectType::Camera: {
        const engine::Ref<engine::Camera> camera = ElementOf<engine::Camera>(step);
        if (!camera) {
            return;
        }
        using Task = Sequence::CamTask;
        if (HasFlag(step.TargetCamTask, Task::BackgroundColor)) {
            task([&](auto a, auto b) { return TaskBackgroundColor(camera, a, b, duration, ease); },
                step.BackgroundColorStart, step.BackgroundColorEnd);
        }
        if (HasFlag(step.TargetCamTask, Task::OrthographicSize)) {
            task([&](auto a, auto b) { return TaskOrthographicSize(camera, a, b, duration, ease); },
                step.OrthographicSizeStart, step.OrthographicSizeEnd);
        }
        break;
    }
    case Sequence::ObjectType::TextMesh: {
        const engine::Ref<engine::RichText> text = ElementOf<engine::RichText>(step);
        if (!text) {
            return;
        }
        using Task = Sequence::TextMeshTask;
        if (HasFlag(step.TargetTextMeshTask, Task::Color)) {
            task([&](auto a, auto b) { return TaskTextMeshColor(text, a, b, duration, ease); },
                step.TextMeshColorStart, step.TextMeshColorEnd);
        }
        if (HasFlag(step.TargetTextMeshTask, Task::MaxVisibleCharacters)) {
            task([&](auto a, auto b) { return TaskMaxVisibleCharacters(text, a, b, duration, ease); },
                step.MaxVisibleCharactersStart, step.MaxVisibleCharactersEnd);
        }
        break;
    }
    default:
        break;
    }
}

engine::Routine AnimationUI::TaskAnchoredPosition(engine::Ref<engine::RectTransform> element,
    engine::Vector3 start, engine::Vector3 end, float duration, Ease::Function ease)
{
    return RunTask<engine::RectTransform, engine::Vector3>(std::move(element), start, end, duration, ease,
        [](engine::RectTransform& rect, const engine::Vector3& v) {
            rect.SetAnchoredPosition({v.x, v.y});
        });
}

engine::Routine AnimationUI::TaskLocalEulerAngles(engine::Ref<engine::Transform> element,
    engine::Vector3 start, engine::Vector3 end, float duration, Ease::Function ease)
{
    return RunTask<engine::Transform, engine::Vector3>(std::move(element), start, end, duration, ease,
        [](engine::Transform& transform, const engine::Vector3& v) { transform.SetLocalEulerAngles(v); });
}

engine::Routine AnimationUI::TaskLocalScale(engine::Ref<engine::Transform> element, engine::Vector3 start,
    engine::Vector3 end, float duration, Ease::Function ease)
{
    return RunTask<engine::Transform, engine::Vector3>(std::move(element), start, end, duration, ease,
        [](engine::Transform& transform, const engine::Vector3& v) { transform.SetLocalScale(v); });
}

engine::Routine AnimationUI::TaskAnchorMax(engine::Ref<engine::RectTransform> element, engine::Vector3 start,
    engine::Vector3 end, float duration, Ease::Function ease)
{
    return RunTask<engine::RectTransform, engine::Vector3>(std::move(element), start, end, duration, ease,
        [](engine::RectTransform& rect, const engine::Vector3& v) {
            rect.SetAnchorMax({v.x, v.y});
        });
}

engine::Routine AnimationUI::TaskAnchorMin(engine::Ref<engine::RectTransform> element, engine::Vector3 start,
    engine::Vector3 end, float duration, Ease::Function ease)
{
    return RunTask<engine::RectTransform, engine::Vector3>(std::move(element), start, end, duration, ease,
        [](engine::RectTransform& rect, const engine::Vector3& v) {
            rect.SetAnchorMin({v.x, v.y});
        });
}

engine::Routine AnimationUI::TaskSizeDelta(engine::Ref<engine::RectTransform> element, engine::Vector3 start,
    engine::Vector3 end, float duration, Ease::Function ease)
{
    return RunTask<engine::RectTransform, engine::Vector3>(std::move(element), start, end, duration, ease,
        [](engine::RectTransform& rect, const engine::Vector3& v) {
            rect.SetSizeDelta({v.x, v.y});
        });
}

engine::Routine AnimationUI::TaskPivot(engine::Ref<engine::RectTransform> element, engine::Vector3 start,
    engine::Vector3 end, float duration, Ease::Function ease)
{
    return RunTask<engine::RectTransform, engine::Vector3>(std::move(element), start, end, duration, ease,
        [](engine::RectTransform& rect, const engine::Vector3& v) {
            rect.SetPivot({v.x, v.y});
        });
}

engine::Routine AnimationUI::TaskLocalPosition(engine::Ref<engine::Transform> element, engine::Vector3 start,
    engine::Vector3 end, float duration, Ease::Function ease)
{
    return RunTask<engine::Transform, engine::Vector3>(std::move(element), start, end, duration, ease,
        [](engine::Transform& transform, const engine::Vector3& v) { transform.SetLocalPosition(v); });
}

engine::Routine AnimationUI::TaskColor(engine::Ref<engine::Image> element, engine::Color start,
    engine::Color end, float duration, Ease::Function ease)
{
    return RunTask<engine::Image, engine::Color>(std::move(element), start, end, duration, ease,
        [](engine::Image& image, const engine::Color& c) { image.SetColor(c); });
}

engine::Routine AnimationUI::TaskFillAmount(
    engine::Ref<engine::Image> element, float start, float end, float duration, Ease::Function ease)
{
    return RunTask<engine::Image, float>(std::move(element), start, end, duration, ease,
        [](engine::Image& image, const float& amount) { image.SetFillAmount(amount); });
}

engine::Routine AnimationUI::TaskAlpha(
    engine::Ref<engine::CanvasGroup> element, float start, float end, float duration, Ease::Function ease)
{
    return RunTask<engine::CanvasGroup, float>(std::move(element), start, end, duration, ease,
        [](engine::CanvasGroup& group, const float& alpha) { group.SetAlpha(alpha); });
}

engine::Routine AnimationUI::TaskBackgroundColor(engine::Ref<engine::Camera> element, engine::Color start,
    engine::Color end, float duration, Ease::Function ease)
{
    return RunTask<engine::Camera, engine::Color>(std::move(element), start, end, duration, ease,
        [](engine::Camera& camera, const engine::Color& c) { camera.SetBackgroundColor(c); });
}

engine::Routine AnimationUI::TaskOrthographicSize(
    engine::Ref<engine::Camera> element, float start, float end, float duration, Ease::Function ease)
{
    return RunTask<engine::Camera, float>(std::move(element), start, end, duration, ease,
        [](engine::Camera& camera, const float& size) { camera.SetOrthographicSize(size); });
}

engine::Routine AnimationUI::TaskTextMeshColor(engine::Ref<engine::RichText> element, engine::Color start,
    engine::Color end, float duration, Ease::Function ease)
{
    return RunTask<engine::RichText, engine::Color>(std::move(element), start, end, duration, ease,
        [](engine::RichText& text, const engine::Color& c) { text.SetColor(c); });
}

engine::Routine AnimationUI::TaskMaxVisibleCharacters(
    engine::Ref<engine::RichText> element, int32_t start, int32_t end, float duration, Ease::Function ease)
{
    return RunTask<engine::RichText, int32_t>(std::move(element), start, end, duration, ease,
        [](engine::RichText& text, const int32_t& count) { text.SetMaxVisibleCharacters(count); });
}

} // namespace Plintra
