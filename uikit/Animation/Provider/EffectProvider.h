#pragma once
// Starts a particle effect over time: the effect stops emitting when the animation starts, and
// plays from the first step whose value (from `from` to `to`, true as 1) is above 0. With
// `isSetActive` the effect's object is switched on while the animation runs and off when it stops.

#include "engine/core/object.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace engine {
class ParticleSystem;
}

namespace Plintra {

class EffectProvider : public TweenBaseProvider {
public:
    EffectProvider() = default;
    EffectProvider(const EffectProvider&) = default;
    ~EffectProvider() override;

    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;

    engine::Ref<engine::ParticleSystem> particleSystem;
    bool isSetActive = false;
    bool from = false;
    bool to = false;
};

} // namespace Plintra
