#pragma once
// The base of every tween provider: a component on an interface element that animates one
// property of it with one tween. Enabling the object plays (when the settings say so); disabling
// or destroying it stops: the tween is killed without completing and the provider puts its
// property back.
//
// A provider's ProgressTween records what Stop must restore, puts the property to its start value,
// builds one tween of it to the end value over settings.duration, stores it in `tweener` (and sets
// `target` where it has one), then calls this base ProgressTween, which applies the common
// settings. A provider that cannot build its tween returns without calling the base.

#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "uikit/Animation/Provider/ITweenProvider.h"
#include "uikit/Animation/Provider/TweenSettings.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace Plintra {

class TweenBaseProvider : public engine::Behaviour, public ITweenProvider {
public:
    ~TweenBaseProvider() override;

    engine::tween::Tween Tweener() const final { return tweener; }
    // False without a tween; else whether the tweening library has it playing.
    bool IsPlaying() const final;
    // settings.duration.
    float GetDuration() const final;
    void Preview(float time) final;

    // The enable hook plays, the disable and destroy hooks stop.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The editor's reset of the authored values; nothing to do at run time.
    virtual void Reset() { }

    // The provider's start and end values (a float, int, bool, colour or vector, or none).
    virtual engine::Boxed GetStartValue() = 0;
    virtual engine::Boxed GetEndValue() = 0;

    void InitFromMG(bool playOnEnable, bool setAutoKill, engine::tween::UpdateType updateType,
        bool useUnscaledTime) override;
    // Applies the settings to `tweener`: delay, auto-kill, loops, update loop and time, target,
    // completion event, direction, then the ease or curve. Nothing without a tween.
    void ProgressTween(bool isPlayBackwards) override;
    // As Play when settings.playOnEnable is set.
    void PlayOnEnable() override;
    // Kills the current tween without completing it, then builds a new one in the settings'
    // direction.
    void Play() override;
    // Back to the start, delay included.
    void Rewind() override;
    // Kills the tween without completing it and forgets it and the target; providers then put
    // their property back.
    void Stop() override;
    virtual void Resume();
    virtual void Pause();
    // Kills the tween without completing it; `tweener` still refers to it.
    virtual void Kill();
    // From the beginning, delay included and unchanged.
    virtual void Restart();

    // settings.root while it exists, else this provider's own transform.
    engine::Transform* RootTransform() const;
    // settings.root when it is a rectangle transform, else none (no fallback to the own one).
    engine::RectTransform* RootRectTransform() const;
    // Moves the tween to `percent` (clamped to 0..1) of its whole length, loops included, without
    // playing it.
    void PreviewPercent(float percent);
    // As Play, from the end value back to the start value whatever the settings say.
    void PlayBackwards();

    TweenSettings settings;

protected:
    TweenBaseProvider() = default;
    // A copy owns its own completion event and curve, and no tween.
    TweenBaseProvider(const TweenBaseProvider& other);

    // RootRectTransform, or a warning (with this provider) when settings.root is not a rectangle
    // transform: a provider of a rectangle's property then has nothing to animate.
    engine::RectTransform* RequireRootRectTransform() const;

    // The object the tween is filed under in the tweening library; cleared by Stop.
    engine::Ref<engine::Object> target;
    // The tween of the last play.
    engine::tween::Tween tweener;
    // The direction of the last play.
    bool isPlayBackwards = false;

private:
    void Replay(bool backwards);
};

} // namespace Plintra
