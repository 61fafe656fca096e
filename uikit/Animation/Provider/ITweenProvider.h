#pragma once
// How tween providers are driven: by their own enable hooks, by a provider manager, or by template
// events.

#include "engine/tween/tween.h"

namespace Plintra {

class ITweenProvider {
public:
    virtual ~ITweenProvider() = default;

    // Overwrites the four settings a provider manager hands down.
    virtual void InitFromMG(
        bool playOnEnable, bool setAutoKill, engine::tween::UpdateType updateType, bool useUnscaledTime)
        = 0;
    // The current tween; an empty handle when there is none.
    virtual engine::tween::Tween Tweener() const = 0;
    virtual bool IsPlaying() const = 0;
    // Builds the tween of the provider's property and applies the common settings to it.
    virtual void ProgressTween(bool isPlayBackwards) = 0;
    virtual void PlayOnEnable() = 0;
    virtual void Play() = 0;
    virtual void Rewind() = 0;
    virtual void Stop() = 0;
    // Seconds of one play (delay and loops not counted).
    virtual float GetDuration() const = 0;
    // Moves the tween to `time` seconds without playing it.
    virtual void Preview(float time) = 0;
};

} // namespace Plintra
