#pragma once
// Plays a timeline of steps (Sequence) on screen templates. A walk goes through the steps in order:
// an animation step starts one task per flag of its target kind and goes straight on, a wait step
// holds the walk (real time), a set-active step switches its object, an event step invokes its
// event. Tasks compute and write their values frame by frame on scaled time, without the tweening
// library: start + (end - start) * ease(t), t running from 0 up to at most 2, then the end value
// exactly on the frame after t passed 1. At-time callbacks (AddFunctionAt) wait real time from the
// start of a walk; a walk that reaches its end invokes OnAnimationEnded and drops them.
//
// A walk started by PlayOnStart (on every enable) is recorded like the others, so Stop ends it.
// A registered at-time callback fires once for each walk that schedules it, and a walk does not
// schedule one that is still waiting from an earlier walk. A reversed walk that is stopped (or whose
// object is switched off) puts the steps back in their authored order. A task whose target lacks
// the component it drives logs a warning and is skipped, and a duration of 0 or less (or not a
// number) writes the end value at once.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "uikit/Animation/Sequence/Ease.h"
#include "uikit/Animation/Sequence/Sequence.h"

#include <cstdint>
#include <vector>

namespace engine {
class CanvasGroup;
class Camera;
class Image;
class RectTransform;
class RichText;
class Transform;
} // namespace engine

namespace Plintra {

class AnimationUI : public engine::Behaviour {
public:
    AnimationUI() = default;
    // A copy has the same steps (bound inside its own tree where the original's were) in their
    // authored order, and nothing running.
    AnimationUI(const AnimationUI& other);
    ~AnimationUI() override;

    // Computes the steps' eases once, stops what runs and walks the steps forward.
    void Play();
    // The same, walking the steps backward from end values to start values.
    void PlayReversed();
    // Stops every walk and task (a task leaves its property at its last value); waiting at-time
    // callbacks go on.
    void Stop();
    // Registers `func` to run `time` seconds (real time) after the start of every walk until one
    // reaches its end. Returns this component, so calls chain.
    AnimationUI* AddFunctionAt(float time, engine::Action<> func);

    // The tasks: each writes its element's property from `start` to `end` over `duration` seconds
    // of scaled time, shaped by `ease`, and ends once it has written `end`.
    engine::Routine TaskAnchoredPosition(engine::Ref<engine::RectTransform> element, engine::Vector3 start,
        engine::Vector3 end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskLocalEulerAngles(engine::Ref<engine::Transform> element, engine::Vector3 start,
        engine::Vector3 end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskLocalScale(engine::Ref<engine::Transform> element, engine::Vector3 start,
        engine::Vector3 end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskAnchorMax(engine::Ref<engine::RectTransform> element, engine::Vector3 start,
        engine::Vector3 end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskAnchorMin(engine::Ref<engine::RectTransform> element, engine::Vector3 start,
        engine::Vector3 end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskSizeDelta(engine::Ref<engine::RectTransform> element, engine::Vector3 start,
        engine::Vector3 end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskPivot(engine::Ref<engine::RectTransform> element, engine::Vector3 start,
        engine::Vector3 end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskLocalPosition(engine::Ref<engine::Transform> element, engine::Vector3 start,
        engine::Vector3 end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskColor(engine::Ref<engine::Image> element, engine::Color start, engine::Color end,
        float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskFillAmount(engine::Ref<engine::Image> element, float start, float end, float duration,
        TweenCustom::Ease::Function ease);
    engine::Routine TaskAlpha(engine::Ref<engine::CanvasGroup> element, float start, float end,
        float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskBackgroundColor(engine::Ref<engine::Camera> element, engine::Color start,
        engine::Color end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskOrthographicSize(engine::Ref<engine::Camera> element, float start, float end,
        float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskTextMeshColor(engine::Ref<engine::RichText> element, engine::Color start,
        engine::Color end, float duration, TweenCustom::Ease::Function ease);
    engine::Routine TaskMaxVisibleCharacters(engine::Ref<engine::RichText> element, int32_t start,
        int32_t end, float duration, TweenCustom::Ease::Function ease);

    // The timeline's length as authored; nothing reads it when playing.
    float TotalDuration = 0.0f;
    std::vector<Sequence> AnimationSequence;
    // Walk forward every time the object is enabled.
    bool PlayOnStart = false;
    // Set by the first Play or PlayReversed, once it has computed the steps' eases.
    bool _isSequencesInitialized = false;
    // Every walk started by Play and PlayReversed, and every task any walk started (those that have
    // ended are dropped as new ones are recorded).
    std::vector<engine::RoutineHandle> _routines;
    // Invoked once by every walk that passes the last step.
    engine::Action<> OnAnimationEnded;
    std::vector<engine::Action<>> atTimeEvents;
    std::vector<float> atTimes; // seconds, by the index of atTimeEvents

protected:
    void Awake() override;
    void OnEnable() override;
    void OnHostStopped() override;

private:
    engine::Routine PlayAnimation();
    engine::Routine PlayReversedAnimation();
    // One walk through the steps in their present order; `reversed` swaps start and end values and
    // the active state set.
    engine::Routine Walk(bool reversed);
    engine::Routine AtTime(float seconds, engine::Action<> func);
    // Starts the at-time routines of the registrations that are not already waiting.
    void ScheduleAtTimes();
    // Starts the tasks of one animation step.
    void StartTasks(const Sequence& step, bool reversed);
    // Records a walk or task, dropping the records of routines that have ended.
    void Track(engine::RoutineHandle handle);
    // Puts the steps back in authored order when a reversed walk left them reversed.
    void RestoreOrder();
    // The walk's last step: OnAnimationEnded, the authored order back, the registrations dropped.
    void FinishWalk();
    void InitSequences();

    // The at-time routine of each registration, by the index of atTimeEvents.
    std::vector<engine::RoutineHandle> atTimeRoutines_;
    // True while AnimationSequence is in reversed order.
    bool reversedOrder_ = false;
    // Grows with every Stop (and with every switch-off of the object): a walk that sees it change
    // while one of its steps calls out has been stopped and goes no further.
    uint32_t stops_ = 0;
};

} // namespace Plintra
