#pragma once
// Applies the choices of the settings screen and of the first-run control choice to the shared
// settings records, refreshes the on-screen controls or the garage when a choice affects them,
// and saves the settings. Found or created on first use and kept for the whole run; it has no
// screen of its own. Choices made before the manager is ready are ignored: it is ready at its
// first physics step, or at its first frame while the game is paused (no physics steps run then).
// Main thread only.

#include "framework/Core/Patterns/SingletonGlobal.h"

#include <cstdint>

class SettingsManager : public Zarvo::SingletonGlobal<SettingsManager> {
public:
    SettingsManager() = default;
    SettingsManager(const SettingsManager&) = default;
    ~SettingsManager() override = default;

    void OnCbMusicValueChanged(bool value);
    void OnCbSoundFXValueChanged(bool value);
    void OnGraphicsValueChanged(int32_t value, bool isInGame);
    void OnSteeringValueChanged(int32_t value);
    void OnThrottleValueChanged(int32_t value);
    void OnGearValueChanged(int32_t value, bool isIngame);
    void OnCbInvertControlsValueChanged(bool value, bool isIngame);
    void OnSldSensitivityValueChanged(float value);
    void OnCbDriveOnLeftValueChanged();
    void OnCbBloodEffectValueChanged();
    void OnCbWeatherEffectsValueChanged();
    // Always: the settings and control groups saved, then the store flushed to disk.
    void SaveDataSettingManager();

    // Kept for the screens' bindings; they do nothing.
    void OnSldMusicValueChanged() { }
    void OnSldSoundValueChanged() { }
    void OnSpeedUnitValueChanged() { }
    void OnSettingsAdvancedButtonClicked() { }
    void OnAdvancedPanelCloseButtonClicked() { }
    void OnCbDetachBrakesValueChanged() { }
    void AdjustWeatherEffectsWRTGraphics() { }

    void FixedUpdate() override;
    void Update() override;

    bool settingsInitialized = false;

private:
    // The control groups laid out again, when the scene has an on-screen control manager.
    static void AdjustControls();
    // The race bike's on-screen buttons activated again, while a race runs with its in-race screen.
    static void ActivateRaceButtons();
};
