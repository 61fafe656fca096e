#pragma once
// The opening and closing animation of a view: an optional component on the view's object. Every
// transition starts from the open state (alpha 1, scale 1, anchored position zero), animates the
// content with one tween (a fade, a scale or a slide from or to one side) or plays an animation
// clip, and calls back when it has finished; after a tween the content is put back to the open
// state. Tweens run on unscaled time unless runIgnoreTimeScale is cleared, so transitions also play
// while the game is paused.

#include "framework/Core/UI/TweenSettings.h"

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

namespace Zarvo {

class UITransition : public engine::Behaviour {
public:
    // Called by the view's Initialize: makes sure the tweening library is set up, reports a
    // missing contentUI and finds the object's group-alpha component and rectangle.
    void Initialize();
    // The opening and closing transitions; `onComplete` (may be empty) runs once they finished.
    void OpenTrans(engine::Action<> onComplete);
    void CloseTrans(engine::Action<> onComplete);
    // The immediate close: stops this transition's tweens and clip waits without completing them,
    // puts the content back to the open state and runs `onComplete` at once.
    void AnyClose(engine::Action<> onComplete);
    // contentUI becomes the child named "Container", else the first child; nothing without
    // children.
    void AutoRefContent();
    // Makes the view's object a full-screen backdrop: a black image at alpha 0.9 over the parent.
    void AddImageBlackFade();

    // contentUI when set, else the object's own rectangle: what scales and slides.
    engine::RectTransform* TargetRectTransform() const;

    engine::Ref<engine::RectTransform> contentUI;
    bool runIgnoreTimeScale = true;
    TweenSettings _openingTweenSettings;
    TweenSettings _closingTweenSettings;

private:
    void Play(const TweenSettings& settings, bool isOpen, engine::Action<> onComplete);
    // Stops the tweens on the target and the group without completing them and puts both back to
    // the open state. Clip waits are left running.
    void ResetTransitionState();
    void OnCompletedTween(
        const TweenSettings& settings, engine::tween::Tween tween, engine::Action<> onComplete, bool isOpen);
    void ApplyTween(engine::tween::Tween tween, bool isOpen);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::RectTransform> _rectTransform;
};

} // namespace Zarvo
