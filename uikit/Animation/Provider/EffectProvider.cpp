/*
 * Uses a float tween as the timer of a particle effect: its steps switch the object on and start
 * the effect, and Stop runs the base's stop before it stops the effect.
 */
#include "uikit/Animation/Provider/EffectProvider.h"

#include "engine/particles/particle_system.h"

namespace Plintra {

EffectProvider::~EffectProvider() = default;

void EffectProvider::ProgressTween(bool backwards)
{
    engine::ParticleSystem* effect = particleSystem.get();
    if (effect == nullptr) {
        return;
    }
    effect->Stop();
    // isSetActive is copied here, so a change during a play reaches Stop but not the running
    // steps.
    tweener = engine::tween::To([start = from ? 1.0f : 0.0f] { return start; },
        [system = particleSystem, setActive = isSetActive](float value) {
            engine::ParticleSystem* at = system.get();
            if (at == nullptr) {
                return;
            }
            if (setActive) {
                at->gameObject()->SetActive(true);
            }
            // With `from` and `to` both false the value stays 0 and no step starts the effect.
            if (value > 0.0f) {
                at->Play(); // changes nothing while it plays
            }
        },
        to ? 1.0f : 0.0f, settings.duration);
    TweenBaseProvider::ProgressTween(backwards);
}

void EffectProvider::Stop()
{
    TweenBaseProvider::Stop();
    if (engine::ParticleSystem* effect = particleSystem.get()) {
        effect->Stop();
        if (isSetActive) {
            effect->gameObject()->SetActive(false);
        }
    }
}

} // namespace Plintra
