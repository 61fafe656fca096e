/*
 * Carries the life cycle that concrete providers share around one tween handle. Play and
 * PlayBackwards go through Replay, which kills the old tween and calls the virtual ProgressTween;
 * a provider builds its tween there and ends in the base version, which configures it. Stop kills
 * the tween and clears both handle and target, while Kill leaves them in place. The enable,
 * disable and destroy hooks only route into these calls.
 */
#include "uikit/Animation/Provider/TweenBaseProvider.h"

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"

#include <memory>

namespace Plintra {

TweenBaseProvider::TweenBaseProvider(const TweenBaseProvider& other)
    : Behaviour(other)
    , ITweenProvider(other)
    , settings(other.settings)
    , isPlayBackwards(other.isPlayBackwards)
{
    // A copied element must not fire its template's listeners or share a curve edited at run time.
    if (other.settings.eventCompleted) {
        // The initialiser list has copied the pointer, so the event itself is duplicated here; a
        // null pointer simply stays null.
        settings.eventCompleted = std::make_shared<engine::Event<>>(*other.settings.eventCompleted);
    }
    if (other.settings.curve) {
        settings.curve = std::make_shared<engine::AnimationCurve>(*other.settings.curve);
    }
}

TweenBaseProvider::~TweenBaseProvider() = default;

bool TweenBaseProvider::IsPlaying() const
{
    return tweener.IsPlaying();
}

float TweenBaseProvider::GetDuration() const
{
    return settings.duration;
}

void TweenBaseProvider::Preview(float time)
{
    tweener.Goto(time, false);
}

void TweenBaseProvider::OnEnable()
{
    PlayOnEnable();
}

void TweenBaseProvider::OnDisable()
{
    Stop();
}

void TweenBaseProvider::OnDestroy()
{
    Stop();
}

void TweenBaseProvider::InitFromMG(
    bool playOnEnable, bool setAutoKill, engine::tween::UpdateType updateType, bool useUnscaledTime)
{
    settings.playOnEnable = playOnEnable;
    settings.setAutoKill = setAutoKill;
    settings.updateType = updateType;
    settings.useUnscaledTime = useUnscaledTime;
}

void TweenBaseProvider::ProgressTween(bool backwards)
{
    if (!tweener) {
        return;
    }
    tweener.SetDelay(settings.delay);
    tweener.SetAutoKill(settings.setAutoKill);
    tweener.SetLoops(settings.loopcount, settings.loopType);
    tweener.SetUpdate(settings.updateType, settings.useUnscaledTime);
    tweener.SetTarget(target.get());
    if (settings.eventCompleted) {
        // The lambda shares ownership of the event, which therefore lives as long as the callback
        // does, even if the settings are given another one.
        tweener.OnComplete([completed = settings.eventCompleted] { completed->Invoke(); });
    }
    if (backwards) {
        // From the end value to the value the property had when the tween was built.
        tweener.From();
        tweener.Rewind(true);
        tweener.Play();
    }
    // Curve mode without a curve falls back to the ease.
    if (settings.typeAnim == TweenSettings::TypeAnim::Curve && settings.curve) {
        tweener.SetEase(*settings.curve);
    } else {
        tweener.SetEase(settings.ease);
    }
}

void TweenBaseProvider::PlayOnEnable()
{
    if (settings.playOnEnable) {
        Play();
    }
}

void TweenBaseProvider::Play()
{
    Replay(settings.isPlayBackwards);
}

void TweenBaseProvider::PlayBackwards()
{
    Replay(true);
}

void TweenBaseProvider::Replay(bool backwards)
{
    // The old tween goes first, as two live tweens would write the same property. Emptying the
    // handle also means that a provider which builds nothing leaves no stale tween behind.
    tweener.Kill(false);
    tweener = {};
    isPlayBackwards = backwards;
    ProgressTween(isPlayBackwards);
}

void TweenBaseProvider::Rewind()
{
    tweener.Rewind(true);
}

void TweenBaseProvider::Stop()
{
    tweener.Kill(false);
    tweener = {};
    target = nullptr;
}

void TweenBaseProvider::Resume()
{
    tweener.Play();
}

void TweenBaseProvider::Pause()
{
    tweener.Pause();
}

void TweenBaseProvider::Kill()
{
    tweener.Kill(false);
}

void TweenBaseProvider::Restart()
{
    tweener.Restart(true);
}

engine::Transform* TweenBaseProvider::RootTransform() const
{
    if (engine::Transform* root = settings.root.get()) {
        return root;
    }
    return transform();
}

engine::RectTransform* TweenBaseProvider::RootRectTransform() const
{
    // Casting a null root gives null as well, so an unset root and a plain transform get the same
    // answer.
    return dynamic_cast<engine::RectTransform*>(settings.root.get());
}

engine::RectTransform* TweenBaseProvider::RequireRootRectTransform() const
{
    engine::RectTransform* rect = RootRectTransform();
    if (rect == nullptr) {
        engine::Debug::LogWarning("The root is not a RectTransform: nothing to animate", this);
    }
    return rect;
}

void TweenBaseProvider::PreviewPercent(float percent)
{
    // For a tween of 4 seconds in all, 0.25 goes to 1 second, while 1.5 is clamped to 1 and goes
    // to 4.
    tweener.Goto(engine::Mathf::Clamp01(percent) * tweener.Duration(true), false);
}

} // namespace Plintra
