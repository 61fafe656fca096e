/*
 * Builds, tracks and ends the tweens that move a button's own transform. ApplyTweenDown clears the
 * running set through KillTween, fills tweens_ from slot 0 and gives the caller's completion to
 * the last tween built; tweenCount_ says how many slots are in use. Tilts are measured from the
 * rest rotation that ApplyTweenReset records, so that has to happen before the first animation,
 * with the transform at rest.
 */
#include "uikit/Buttons/BaseButton.h"

#include "engine/core/transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/button.h"

#include <utility>

namespace Plintra {

BaseButton::TweenSetting::TweenSetting(float duration, bool useCurve, engine::AnimationCurve curve,
    engine::tween::Ease easeType, engine::Vector3 sizeTarget, engine::Vector3 rotationTarget,
    float strengthTarget, int32_t vibrato)
    : Duration(duration)
    , UseCurve(useCurve)
    , Curve(std::move(curve))
    , EaseType(easeType)
    , SizeTarget(sizeTarget)
    , RotationTarget(rotationTarget)
    , StrengthTarget(strengthTarget)
    , Vibrato(vibrato)
{
}

// The tween handles are left out on purpose: with shared handles, KillTween on the copy would stop
// the animation of the source.
BaseButton::BaseButton(const BaseButton& other)
    : Behaviour(other)
    , defaultSize(other.defaultSize)
    , defaultRotation(other.defaultRotation)
    , defaultPosition(other.defaultPosition)
    , playSoundOnClick(other.playSoundOnClick)
    , soundClick(other.soundClick)
    , mIsResetDefault(other.mIsResetDefault)
    , isIgnoreTimeScale(other.isIgnoreTimeScale)
    , isShowEvent(other.isShowEvent)
    , OnPointerDownEvent(other.OnPointerDownEvent)
    , OnPointerUpEvent(other.OnPointerUpEvent)
    , OnSoundPlayEvent(other.OnSoundPlayEvent)
{
}

BaseButton::~BaseButton() = default;

void BaseButton::KillTween()
{
    // With nothing running the loop does nothing, so calling this twice in a row is harmless.
    for (int32_t i = 0; i < tweenCount_; ++i) {
        tweens_[static_cast<size_t>(i)].Kill(false);
        tweens_[static_cast<size_t>(i)] = {};
    }
    tweenCount_ = 0;
    mTween = {};
}

void BaseButton::ApplyTweenDown(const TweenSetting& setting, engine::Action<> onComplete)
{
    using engine::tween::Tween;
    engine::Transform* own = transform();
    // A new animation replaces whatever ran before.
    KillTween();
    if (HasFlag(setting.animationType, AnimationType::Scale)) {
        tweens_[static_cast<size_t>(tweenCount_++)]
            = engine::tween::DOScale(own, setting.SizeTarget, setting.Duration);
    }
    if (HasFlag(setting.animationType, AnimationType::Rotator)) {
        // The target is built from the recorded rest, not the current angle, so repeated presses
        // do not add up: rest 0 and target 10 end at 10 each time.
        tweens_[static_cast<size_t>(tweenCount_++)] = engine::tween::DOLocalRotate(
            own, defaultRotation + setting.RotationTarget, setting.Duration, engine::tween::RotateMode::Fast);
    }
    if (HasFlag(setting.animationType, AnimationType::Shaker)) {
        const float strength = setting.StrengthTarget;
        tweens_[static_cast<size_t>(tweenCount_++)] = engine::tween::DOShakePosition(own, setting.Duration,
            engine::Vector3(strength, strength, strength), setting.Vibrato, 90.0f, false, true);
    }
    if (tweenCount_ == 0) {
        return;
    }
    for (int32_t i = 0; i < tweenCount_; ++i) {
        const Tween& tween = tweens_[static_cast<size_t>(i)];
        // A curve without keys cannot shape anything, so EaseType is used even when UseCurve is
        // set.
        if (setting.UseCurve && setting.Curve.length() > 0) {
            tween.SetEase(setting.Curve);
        } else {
            tween.SetEase(setting.EaseType);
        }
        tween.SetUpdate(isIgnoreTimeScale);
    }
    // With Scale and Shaker set, scale is in slot 0 and shake in slot 1, so the shake carries the
    // completion.
    mTween = tweens_[static_cast<size_t>(tweenCount_ - 1)];
    const engine::Ref<BaseButton> self(this);
    mTween.OnComplete([self, onComplete = std::move(onComplete)] {
        if (BaseButton* button = self.get()) {
            // The animation is over before the completion runs, which may start the next one.
            for (int32_t i = 0; i + 1 < button->tweenCount_; ++i) {
                button->tweens_[static_cast<size_t>(i)].Complete();
            }
            // Cleared before the call below: clearing afterwards would drop the handles of tweens
            // started by onComplete, and KillTween could no longer stop them.
            button->tweens_ = {};
            button->tweenCount_ = 0;
            button->mTween = {};
            onComplete.Invoke();
        }
    });
}

void BaseButton::ApplyTweenReset(const TweenSetting& /*setting*/)
{
    // With the flag off the stored rest values stay as they are. Otherwise the current pose is
    // taken, whatever it is, so a call in mid-animation would record the animated pose as the
    // rest.
    if (!mIsResetDefault) {
        return;
    }
    const engine::Transform* own = transform();
    defaultSize = own->localScale();
    defaultRotation = own->localEulerAngles();
    defaultPosition = own->localPosition();
}

void BaseButton::PlaySound()
{
    OnSoundPlayEvent.Invoke();
}

bool BaseButton::IsBlockedByButton() const
{
    const engine::Button* button = GetComponent<engine::Button>();
    return button != nullptr && !button->IsInteractable();
}

} // namespace Plintra
