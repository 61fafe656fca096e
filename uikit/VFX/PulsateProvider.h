#pragma once
// A pulsing scale: initialScale + ratio x (amount x sin(game time x speed)), or |sin| when
// oneSided. An element that pops in with a ScaleProvider waits for the pop-in to end and pulses
// around scale 1; without one it pulses around the scale it had when enabled. The pulse holds
// still while the element's ButtonEffect is pressed.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace Plintra {

class ButtonEffect;
class ScaleProvider;

class PulsateProvider : public engine::Behaviour {
public:
    PulsateProvider() = default;
    PulsateProvider(const PulsateProvider&) = default;
    ~PulsateProvider() override;

    // Finds the scale provider and button effect of the object and sets the wait and the centre.
    void OnEnable() override;
    void Update() override;

    float amount = 0.1f;
    float speed = 1.0f;
    bool oneSided = false;
    float delay = 0.0f; // seconds of scaled time before the pulse, besides a pop-in
    float currentDelay = 0.0f;
    engine::Vector3 ratio = engine::Vector3::one;
    engine::Vector3 initialScale;
    engine::Ref<ScaleProvider> _scaleProvider;
    engine::Ref<ButtonEffect> buttonEffect;
};

} // namespace Plintra
