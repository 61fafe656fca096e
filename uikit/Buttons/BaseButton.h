#pragma once
// The base of the press-animated buttons: short tweens of the element's own transform (shrink,
// tilt or shake) built from a TweenSetting, the rest values they return to, and the events the
// screen templates bind (the press animation's end, the release, the click sound).
//
// Every tween a setting builds is kept, so KillTween stops a whole press or release animation,
// whichever flags it has; the last one built (scale, then rotation, then shake) carries the
// shaping's completion. Press and release both work on the local transform, from the rest values
// recorded by ApplyTweenReset.

#include "engine/core/action.h"
#include "engine/core/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/enum_names.h"
#include "engine/core/vector.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

#include <array>
#include <cstdint>
#include <string>

namespace Plintra {

class BaseButton : public engine::Behaviour {
public:
    // Which tweens a setting builds; combine as flags.
    enum class AnimationType : int32_t {
        Scale = 1,
        Rotator = 2,
        Shaker = 4,
    };

    // One press or release animation.
    struct TweenSetting {
        TweenSetting() = default;
        TweenSetting(float duration, bool useCurve, engine::AnimationCurve curve,
            engine::tween::Ease easeType, engine::Vector3 sizeTarget, engine::Vector3 rotationTarget,
            float strengthTarget, int32_t vibrato);

        AnimationType animationType = AnimationType::Scale;
        float Duration = 0.0f; // seconds of each tween
        bool UseCurve = false; // shape by Curve instead of EaseType
        engine::AnimationCurve Curve;
        engine::tween::Ease EaseType = engine::tween::Ease::Unset;
        // The local scale to reach (absolute, not relative to the rest scale).
        engine::Vector3 SizeTarget;
        // Euler angles (degrees) added to the rest rotation.
        engine::Vector3 RotationTarget;
        // Shake strength on every axis.
        float StrengthTarget = 0.0f;
        int32_t Vibrato = 0;
    };

    BaseButton() = default;
    // A copy has the settings, the rest values and the bindings, and no tween.
    BaseButton(const BaseButton& other);
    ~BaseButton() override;

    // Kills the running press or release tweens without completing them.
    void KillTween();
    // Builds the tweens `setting` asks for on the own transform. The last one built gets the
    // completion: `onComplete`, once the tween ends (never when it is killed). With no flag set
    // nothing is built and `onComplete` never runs.
    void ApplyTweenDown(const TweenSetting& setting, engine::Action<> onComplete);
    // When mIsResetDefault: records the rest scale, rotation and position from the local
    // transform. The setting is not used.
    void ApplyTweenReset(const TweenSetting& setting);
    // Raises OnSoundPlayEvent.
    virtual void PlaySound();

    engine::Vector3 defaultSize; // rest local scale
    engine::Vector3 defaultRotation; // rest local Euler angles, degrees
    engine::Vector3 defaultPosition; // rest local position
    // A press raises the sound event.
    bool playSoundOnClick = false;
    // The click sound's name, for the template's sound binding.
    std::string soundClick = "ui_click";
    // The tween that completes the running press or release animation, or none.
    engine::tween::Tween mTween;
    bool mIsResetDefault = true;
    // The tweens run on real time, also while the game is paused.
    bool isIgnoreTimeScale = true;
    bool isShowEvent = false;
    // Raised when the press animation completes.
    engine::Event<> OnPointerDownEvent;
    // Raised on release (ButtonEffect) or when the release animation completes (ButtonUI).
    engine::Event<> OnPointerUpEvent;
    engine::Event<> OnSoundPlayEvent;

protected:
    // True when the object carries an engine button that takes no input now: the press is ignored.
    bool IsBlockedByButton() const;

private:
    // Every tween of the running animation; mTween is the last of them.
    std::array<engine::tween::Tween, 3> tweens_{};
    int32_t tweenCount_ = 0;
};

LANESPLIT_ENUM_NAMES(BaseButton::AnimationType, Scale, Rotator, Shaker)

constexpr BaseButton::AnimationType operator|(BaseButton::AnimationType a, BaseButton::AnimationType b)
{
    return static_cast<BaseButton::AnimationType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr bool HasFlag(BaseButton::AnimationType set, BaseButton::AnimationType flag)
{
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

} // namespace Plintra
