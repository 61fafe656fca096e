/*
 * Switches a bot bike's lights from a few flags. InitLights puts everything in its day state;
 * after that UpdateLights, once per frame, advances the blink, applies turn and brake lights and
 * then clears the request flags. Paired lights work only as pairs: if one of the two is missing,
 * the other is not lit either.
 */
#include "game/modes/MultiPlayerMode/IACarLight.h"

#include "engine/graphics/lens_flare.h"
#include "engine/graphics/light.h"

namespace {

void Switch(const engine::Ref<engine::Light>& light, bool on)
{
    if (engine::Light* shown = light.get()) {
        shown->SetEnabled(on);
    }
}

} // namespace

void IACarLight::SetXenon() const
{
    const bool on = _nightMode && XenonLeft && XenonRight;
    Switch(XenonLeft, on);
    Switch(XenonRight, on);
}

void IACarLight::InitLights()
{
    // Has to come first, since the xenon, halo and flare settings below all read it.
    _nightMode = false;
    SetXenon();
    Switch(Halo, _nightMode);
    _Timer = 0.0f;
    for (const auto& flare : FrontFlares) {
        if (engine::LensFlare* shown = flare.get()) {
            shown->SetBrightness(_nightMode ? frontFlareNightIntensity : frontFlareDayIntensity);
        }
    }
    for (const auto& flare : BackFlares) {
        if (engine::LensFlare* shown = flare.get()) {
            shown->SetBrightness(_nightMode ? backFlareNightIntensity : backFlareDayIntensity);
        }
    }
}

void IACarLight::UpdateLights(bool left, float dt)
{
    SetXenon();
    // With no signal requested the blink stands still, and the next signal resumes at the phase
    // where the last one stopped.
    if (_EmergencyEnabled || _TurnEnabled) {
        BlinkTurnLigths(dt);
    }
    ColorTurnLights(left);
    ColorBrakeLights();
    // Requests last for one call, so a signal goes dark in the next update unless the caller sets
    // it again.
    _TurnEnabled = false;
    _BrakeEnabled = false;
    _EmergencyEnabled = false;
}

void IACarLight::BlinkTurnLigths(float dt)
{
    _Timer += dt;
    // The surplus is dropped, not carried over: with steps of 0.1 the timer reaches 0.3 before it
    // flips, so each phase lasts 0.3 instead of 0.25.
    if (_Timer > kBlinkPeriod) {
        _Timer = 0.0f;
        _blinkTurn = !_blinkTurn;
    }
}

void IACarLight::ColorTurnLights(bool left)
{
    if (!TurnLeft || !TurnRight) {
        return;
    }
    // Emergency wins over a turn signal and blinks both sides together.
    if (_EmergencyEnabled) {
        Switch(TurnLeft, _blinkTurn);
        Switch(TurnRight, _blinkTurn);
    } else if (_TurnEnabled) {
        Switch(TurnLeft, left && _blinkTurn);
        Switch(TurnRight, !left && _blinkTurn);
    } else {
        Switch(TurnLeft, false);
        Switch(TurnRight, false);
    }
}

void IACarLight::ColorBrakeLights()
{
    if (!BrakeLeft || !BrakeRight) {
        return;
    }
    // At night the brake lights stay on without braking, as tail lights.
    const bool on = _BrakeEnabled || _nightMode;
    Switch(BrakeLeft, on);
    Switch(BrakeRight, on);
}
