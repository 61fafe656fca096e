/*
 * Opening and closing share one path: Play puts the content into the open state, sets the starting
 * pose, creates a tween or starts a clip and passes the result to OnCompletedTween. That method
 * delays the callback until the tween or clip ends or, with nothing to wait for, runs it at once.
 * Initialize has to come first, because it fills the group and rectangle references Play works on.
 * AnyClose bypasses this path and stops the tweens and clip waits it left behind.
 */
#include "framework/Core/UI/UITransition.h"

#include "framework/Development/Debug/Logg.h"
#include "framework/Extentions/ComponentExtensions.h"

#include "engine/anim/animation_clip.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include <utility>

namespace Zarvo {

namespace tween = engine::tween;

void UITransition::Initialize()
{
    tween::Tweens::Init();
    if (!contentUI) {
        Logg::Log("contentUI not set, using RectTransform instead => " + name(), engine::Color::red, true);
    }
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    _rectTransform = dynamic_cast<engine::RectTransform*>(transform());
}

engine::RectTransform* UITransition::TargetRectTransform() const
{
    return contentUI ? contentUI.get() : _rectTransform.get();
}

void UITransition::ResetTransitionState()
{
    engine::RectTransform* target = TargetRectTransform();
    engine::CanvasGroup* group = _canvasGroup.get();
    if (target != nullptr) {
        // Tweens are killed before the values are written, since one still running would overwrite
        // them at its next update. A killed tween does not complete, so the callback passed with
        // it does not run.
        tween::Tweens::Kill(target);
    }
    if (group != nullptr) {
        tween::Tweens::Kill(group);
        group->SetAlpha(1.0f);
    }
    if (target != nullptr) {
        target->SetLocalScale(engine::Vector3::one);
        target->SetAnchoredPosition(engine::Vector2::zero);
    }
}

void UITransition::OpenTrans(engine::Action<> onComplete)
{
    Play(_openingTweenSettings, true, std::move(onComplete));
}

void UITransition::CloseTrans(engine::Action<> onComplete)
{
    Play(_closingTweenSettings, false, std::move(onComplete));
}

void UITransition::Play(const TweenSettings& settings, bool isOpen, engine::Action<> onComplete)
{
    ResetTransitionState();
    engine::RectTransform* target = TargetRectTransform();
    const float width = target != nullptr ? target->rect().width : 0.0f;
    const float height = target != nullptr ? target->rect().height : 0.0f;
    const float time = settings.time;
    // Stays unset when no case creates a tween; OnCompletedTween sees that through IsActive and
    // finishes at once.
    tween::Tween made;
    // A slide comes in from the far side and goes out to `side` (a negative side is left or down).
    const auto slide = [&](bool horizontal, float side) {
        if (target == nullptr) {
            return;
        }
        // For SlideRight with a width of 400, side is 400: opening starts at x = -400 and moves to
        // 0, closing moves from 0 to 400. SlideLeft passes -400, which mirrors both. Closing sets
        // no starting position because the reset has already put the content at zero.
        if (isOpen) {
            target->SetAnchoredPosition(
                horizontal ? engine::Vector2{-side, 0.0f} : engine::Vector2{0.0f, -side});
        }
        const float end = isOpen ? 0.0f : side;
        made = horizontal ? tween::DOAnchorPosX(target, end, time) : tween::DOAnchorPosY(target, end, time);
    };
    switch (settings.transition) {
    case TransitionType::None:
        onComplete.Invoke();
        return;
    case TransitionType::Fade:
        if (engine::CanvasGroup* group = _canvasGroup.get()) {
            if (isOpen) {
                group->SetAlpha(0.0f);
            }
            made = tween::DOFade(group, isOpen ? 1.0f : 0.0f, time);
        } else {
            // Without a group there is nothing to fade, so this run only adds one for later runs,
            // and the transition finishes without an animation.
            Logg::Log("_canvasGroup not add to component => " + name(), true);
            _canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
        }
        break;
    case TransitionType::Scale:
        if (target != nullptr) {
            if (isOpen) {
                target->SetLocalScale(settings.initScale);
            }
            made = tween::DOScale(target, isOpen ? engine::Vector3::one : engine::Vector3::zero, time);
        }
        break;
    case TransitionType::SlideRight:
        slide(true, width);
        break;
    case TransitionType::SlideLeft:
        slide(true, -width);
        break;
    case TransitionType::SlideUp:
        slide(false, height);
        break;
    case TransitionType::SlideDown:
        slide(false, -height);
        break;
    case TransitionType::Animation:
        if (engine::Animation* animation = settings.animationClip.get();
            animation != nullptr && animation->clip()) {
            animation->Play();
        }
        break;
    }
    OnCompletedTween(settings, made, std::move(onComplete), isOpen);
}

void UITransition::OnCompletedTween(
    const TweenSettings& settings, tween::Tween made, engine::Action<> onComplete, bool isOpen)
{
    // A clip yields no tween to listen to, so a delayed call of the clip's length carries the
    // callback and settings.time plays no part. This branch returns without a reset, which leaves
    // the content in the pose the clip gave it.
    if (settings.transition == TransitionType::Animation) {
        const engine::Animation* animation = settings.animationClip.get();
        if (const engine::AnimationClip* clip = animation != nullptr ? animation->clip() : nullptr) {
            // Filed under this component: the immediate close stops it, a Reset does not.
            tween::DelayedCall(
                clip->length(), [onComplete] { onComplete.Invoke(); }, true)
                .SetTarget(this);
            return;
        }
    } else if (made.IsActive()) {
        ApplyTween(made, isOpen);
        made.SetUpdate(runIgnoreTimeScale);
        // The component may be gone when the tween ends; the callback still runs then, without the
        // reset. The reset comes first because the callback may start another transition, which a
        // later reset would kill.
        made.OnComplete([self = engine::Ref<UITransition>(this), onComplete] {
            if (UITransition* transition = self.get()) {
                transition->ResetTransitionState();
            }
            onComplete.Invoke();
        });
        return;
    }
    ResetTransitionState();
    onComplete.Invoke();
}

void UITransition::ApplyTween(tween::Tween made, bool isOpen)
{
    const TweenSettings& settings = isOpen ? _openingTweenSettings : _closingTweenSettings;
    // useEase wins when both flags are set; with neither, Linear is set explicitly instead of
    // leaving the choice to the library's default.
    if (settings.useEase) {
        made.SetEase(settings.ease);
    } else if (settings.useCustomCurve) {
        made.SetEase(settings.curve);
    } else {
        made.SetEase(tween::Ease::Linear);
    }
}

void UITransition::AnyClose(engine::Action<> onComplete)
{
    // Only this view's tweens: the game's other tweens and delayed calls (sounds, pools, timers,
    // other screens) go on.
    ResetTransitionState();
    tween::Tweens::Kill(this);
    onComplete.Invoke();
}

void UITransition::AutoRefContent()
{
    engine::Transform* own = transform();
    if (own->childCount() == 0) {
        return;
    }
    engine::Transform* content = own->Find("Container");
    if (content == nullptr) {
        content = own->GetChild(0);
    }
    // A child with a plain Transform makes the cast null and empties contentUI, even if it was set
    // before, so TargetRectTransform falls back to the object's own rectangle.
    contentUI = dynamic_cast<engine::RectTransform*>(content);
}

void UITransition::AddImageBlackFade()
{
    engine::Image* image = ComponentExtensions::GetOrAdd<engine::Image>(gameObject());
    image->SetColor({0.0f, 0.0f, 0.0f, 0.9f});
    auto* rect = gameObject()->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    // With the anchors in opposite corners the size delta is the difference from the parent's
    // size, so zero under a 1920 by 1080 parent gives exactly 1920 by 1080.
    rect->SetSizeDelta({0.0f, 0.0f});
}

} // namespace Zarvo
