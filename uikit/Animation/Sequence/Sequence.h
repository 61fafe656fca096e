#pragma once
// One step of a timeline (AnimationUI): an animation of one interface element, a wait, switching an
// object on or off, or an event. Authored on screen templates; the timeline reads only the fields
// its steps need (see AnimationUI.h) and keeps the rest for the authoring tools.

#include "engine/core/action.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"
#include "uikit/Animation/Sequence/Ease.h"

#include <concepts>
#include <cstdint>
#include <string>

namespace Plintra {

class Sequence {
public:
    enum class Type : int32_t {
        Animation = 0,
        Wait = 1,
        SetActive = 2,
        Event = 3,
    };
    // The kind of element an animation step drives; Automatic and EventDynamic drive nothing.
    enum class ObjectType : int32_t {
        Automatic = 0,
        RectTransform = 1,
        Transform = 2,
        Image = 3,
        CanvasGroup = 4,
        Camera = 5,
        TextMesh = 6,
        EventDynamic = 7,
    };
    // Where a property's values sit in the authoring tool; never read when playing.
    enum class State : int32_t {
        Before = 0,
        During = 1,
        After = 2,
    };
    // The tasks of each target kind, as flags.
    enum class RtTask : int32_t {
        None = 0,
        AnchoredPosition = 1,
        LocalScale = 2,
        LocalEulerAngles = 4,
        SizeDelta = 8,
        AnchorMin = 16,
        AnchorMax = 32,
        Pivot = 64,
    };
    enum class TransTask : int32_t {
        None = 0,
        LocalPosition = 1,
        LocalScale = 2,
        LocalEulerAngles = 4,
    };
    enum class ImgTask : int32_t {
        None = 0,
        Color = 1,
        FillAmount = 2,
    };
    enum class CgTask : int32_t {
        None = 0,
        Alpha = 1,
    };
    enum class CamTask : int32_t {
        None = 0,
        BackgroundColor = 1,
        OrthographicSize = 2,
    };
    enum class TextMeshTask : int32_t {
        None = 0,
        Color = 1,
        MaxVisibleCharacters = 2,
    };

    // Sets EaseFunction from EaseType and EasePower.
    void Init();

    std::string AtTime;
    // The step's place on the timeline as authored, in seconds; named in the missing-target line.
    float StartTime = 0.0f;
    bool TriggerStart = false;
    bool TriggerEnd = false;
    float PropertyRectHeight = 0.0f;
    float PropertyRectY = 0.0f;
    Type SequenceType = Type::Animation;
    TweenCustom::Ease::Type EaseType = TweenCustom::Ease::Type::Out;
    TweenCustom::Ease::Power EasePower = TweenCustom::Ease::Power::Quart;
    ObjectType TargetType = ObjectType::Automatic;
    // The element an animation step drives (its object's component of the target kind).
    engine::Ref<engine::Component> TargetComp;
    // Seconds: of each task of an animation step (scaled time), or of a wait step (real time).
    float Duration = 0.5f;
    engine::Event<float> EventDynamic;
    bool IsUnfolded = true;
    bool IsDone = false;
    // The object a set-active step switches, to IsActivating (forward) or its opposite (reversed).
    engine::Ref<engine::GameObject> Target;
    bool IsActivating = true;
    std::string SceneToLoad;
    // Invoked by an event step.
    engine::Event<> Event;

    RtTask TargetRtTask = RtTask::AnchoredPosition;
    State AnchoredPositionState = State::Before;
    engine::Vector3 AnchoredPositionStart;
    engine::Vector3 AnchoredPositionEnd;
    // Shared by rectangle-transform and transform targets.
    State LocalScaleState = State::Before;
    engine::Vector3 LocalScaleStart;
    engine::Vector3 LocalScaleEnd;
    // Degrees per axis; shared by rectangle-transform and transform targets.
    State LocalEulerAnglesState = State::Before;
    engine::Vector3 LocalEulerAnglesStart;
    engine::Vector3 LocalEulerAnglesEnd;
    State SizeDeltaState = State::Before;
    engine::Vector3 SizeDeltaStart;
    engine::Vector3 SizeDeltaEnd;
    State AnchorMinState = State::Before;
    engine::Vector3 AnchorMinStart;
    engine::Vector3 AnchorMinEnd;
    State AnchorMaxState = State::Before;
    engine::Vector3 AnchorMaxStart;
    engine::Vector3 AnchorMaxEnd;
    State PivotState = State::Before;
    engine::Vector3 PivotStart;
    engine::Vector3 PivotEnd;

    State TransState = State::Before;
    TransTask TargetTransTask = TransTask::LocalPosition;
    State LocalPositionState = State::Before;
    engine::Vector3 LocalPositionStart;
    engine::Vector3 LocalPositionEnd;

    State ImgState = State::Before;
    ImgTask TargetImgTask = ImgTask::Color;
    State ColorState = State::Before;
    engine::Color ColorStart;
    engine::Color ColorEnd;
    State FillAmountState = State::Before;
    float FillAmountStart = 0.0f;
    float FillAmountEnd = 0.0f;

    CgTask TargetCgTask = CgTask::Alpha;
    State AlphaState = State::Before;
    float AlphaStart = 0.0f;
    float AlphaEnd = 0.0f;

    CamTask TargetCamTask = CamTask::BackgroundColor;
    State BackgroundColorState = State::Before;
    engine::Color BackgroundColorStart;
    engine::Color BackgroundColorEnd;
    State OrthographicSizeState = State::Before;
    float OrthographicSizeStart = 0.0f;
    float OrthographicSizeEnd = 0.0f;

    TextMeshTask TargetTextMeshTask = TextMeshTask::Color;
    State TextMeshColorState = State::Before;
    engine::Color TextMeshColorStart;
    engine::Color TextMeshColorEnd;
    State MaxVisibleCharactersState = State::Before;
    int32_t MaxVisibleCharactersStart = 0;
    int32_t MaxVisibleCharactersEnd = 0;

    // The step's ease, from EaseType and EasePower.
    TweenCustom::Ease::Function EaseFunction = &TweenCustom::Ease::OutQuart;
};

LANESPLIT_ENUM_NAMES(Sequence::Type, Animation, Wait, SetActive, Event)
LANESPLIT_ENUM_NAMES(Sequence::ObjectType, Automatic, RectTransform, Transform, Image, CanvasGroup, Camera,
    TextMesh, EventDynamic)
LANESPLIT_ENUM_NAMES(Sequence::State, Before, During, After)
LANESPLIT_ENUM_NAMES(Sequence::RtTask, None, AnchoredPosition, LocalScale, LocalEulerAngles, SizeDelta,
    AnchorMin, AnchorMax, Pivot)
LANESPLIT_ENUM_NAMES(Sequence::TransTask, None, LocalPosition, LocalScale, LocalEulerAngles)
LANESPLIT_ENUM_NAMES(Sequence::ImgTask, None, Color, FillAmount)
LANESPLIT_ENUM_NAMES(Sequence::CgTask, None, Alpha)
LANESPLIT_ENUM_NAMES(Sequence::CamTask, None, BackgroundColor, OrthographicSize)
LANESPLIT_ENUM_NAMES(Sequence::TextMeshTask, None, Color, MaxVisibleCharacters)

// The task flag sets combine and test as flags.
template <typename E>
concept SequenceTaskFlags = std::same_as<E, Sequence::RtTask> || std::same_as<E,
    Sequence::TransTask> || std::same_as<E, Sequence::ImgTask> || std::same_as<E,
    Sequence::CgTask> || std::same_as<E, Sequence::CamTask> || std::same_as<E, Sequence::TextMeshTask>;

template <SequenceTaskFlags E>
constexpr E operator|(E a, E b)
{
    return static_cast<E>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
template <SequenceTaskFlags E>
constexpr E operator&(E a, E b)
{
    return static_cast<E>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
// True when every bit of `flag` is set in `set`.
template <SequenceTaskFlags E>
constexpr bool HasFlag(E set, E flag)
{
    return (set & flag) == flag && flag != E::None;
}

} // namespace Plintra
