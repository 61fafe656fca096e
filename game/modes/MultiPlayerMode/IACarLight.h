#pragma once
// The turn, xenon, brake and halo lights of a bot bike and its lens flares, with the turn
// signals' blink. A caller sets the turn, brake and emergency flags again every frame before
// UpdateLights. Plain record. Main thread only.

#include "engine/core/object.h"
#include "engine/core/time.h"

#include <vector>

namespace engine {
class LensFlare;
class Light;
} // namespace engine

struct IACarLight {
    static constexpr float kBlinkPeriod = 0.25f;

    void InitLights();
    // `dt` is the time since the last call; by default the frame's.
    void UpdateLights(bool left, float dt = engine::Time::deltaTime());
    void BlinkTurnLigths(float dt = engine::Time::deltaTime());
    void ColorTurnLights(bool left);
    void ColorBrakeLights();

    bool BlinkTurn() const { return _blinkTurn; }
    bool TurnEnabled() const { return _TurnEnabled; }
    void SetTurnEnabled(bool value) { _TurnEnabled = value; }
    bool BrakeEnabled() const { return _BrakeEnabled; }
    void SetBrakeEnabled(bool value) { _BrakeEnabled = value; }
    bool EmergencyEnabled() const { return _EmergencyEnabled; }
    void SetEmergencyEnabled(bool value) { _EmergencyEnabled = value; }
    float Timer() const { return _Timer; }

    engine::Ref<engine::Light> TurnLeft, TurnRight, XenonLeft, XenonRight, BrakeLeft, BrakeRight, Halo;
    std::vector<engine::Ref<engine::LensFlare>> FrontFlares, BackFlares;
    float frontFlareDayIntensity = 0.0f;
    float frontFlareNightIntensity = 0.0f;
    float backFlareDayIntensity = 0.0f;
    float backFlareNightIntensity = 0.0f;
    bool _blinkTurn = false;
    bool _TurnEnabled = false;
    bool _BrakeEnabled = false;
    bool _EmergencyEnabled = false;
    float _Timer = 0.0f;
    bool _nightMode = false;

private:
    void SetXenon() const;
};
