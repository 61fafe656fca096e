/*
 * OnEnable fixes the wait and the centre; Update counts the wait down, then computes each scale
 * from that centre.
 */
#include "uikit/VFX/PulsateProvider.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "uikit/Animation/Provider/ScaleProvider.h"
#include "uikit/Buttons/ButtonEffect.h"

#include <cmath>

namespace Plintra {

PulsateProvider::~PulsateProvider() = default;

void PulsateProvider::OnEnable()
{
    _scaleProvider = GetComponent<ScaleProvider>();
    buttonEffect = GetComponent<ButtonEffect>();
    if (const ScaleProvider* pop = _scaleProvider.get()) {
        // With delay 0.5, a 0.3 s pop-in and its own 0.2 s delay, the wait is 1 second.
        currentDelay = delay + pop->settings.duration + pop->settings.delay;
        initialScale = engine::Vector3::one;
    } else {
        currentDelay = delay;
        initialScale = transform()->localScale();
    }
}

void PulsateProvider::Update()
{
    // Returning before the countdown means a press also holds the wait.
    if (const ButtonEffect* button = buttonEffect.get(); button != nullptr && button->IsPressed) {
        return;
    }
    if (currentDelay > 0.0f) {
        currentDelay -= engine::Time::deltaTime();
        return;
    }
    // Game time drives the phase, so equal speeds pulse in step.
    float s = std::sin(engine::Time::time() * speed);
    if (oneSided) {
        s = std::fabs(s);
    }
    transform()->SetLocalScale(initialScale + ratio * (amount * s));
}

} // namespace Plintra
