/*
 * Turns widget changes into writes to the static records (Globals, ControllerStates) or the audio
 * manager, then refreshes whatever shows the setting. Each handler first tests
 * settingsInitialized, which FixedUpdate or Update sets and nothing here clears. List choices
 * arrive as int32_t and pass IsChoice before they are stored. The handlers call no save
 * themselves; SaveDataSettingManager does that for all settings together.
 */
#include "game/ride/Settings/SettingsManager.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/ControllerGUIManager.h"
#include "game/ride/Save/SaveHelper.h"
#include "game/ride/Save/SaveManager.h"
#include "game/ride/Screens/GameScreens.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

#include <string>

namespace {

// Below this time scale the game counts as paused.
constexpr float kPausedScale = 0.1f;

// A choice outside its list (0 .. last) is refused with a log line, so no stray value is stored.
bool IsChoice(int32_t value, int32_t last, const char* setting)
{
    // Both ends are included: with last = 2, the values 0, 1 and 2 pass, while -1 and 3 are logged
    // and refused.
    if (value >= 0 && value <= last) {
        return true;
    }
    engine::Debug::LogWarning(
        "SettingsManager: " + std::to_string(value) + " is not a " + setting + " choice; ignored");
    return false;
}

} // namespace

void SettingsManager::FixedUpdate()
{
    settingsInitialized = true;
}

void SettingsManager::Update()
{
    // A manager first used from the pause screen would otherwise wait for the resume.
    if (!settingsInitialized && engine::Time::timeScale() < kPausedScale) {
        settingsInitialized = true;
    }
}

void SettingsManager::AdjustControls()
{
    if (ControllerGUIManager* controls = engine::Object::FindObjectOfType<ControllerGUIManager>()) {
        controls->AdjustControllerGUI();
    }
}

void SettingsManager::ActivateRaceButtons()
{
    // Outside a running race the buttons stay as they are.
    if (GameStateManager::gameState != GameState::Running) {
        return;
    }
    IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>();
    if (gameplay == nullptr) {
        return;
    }
    if (IInputMobile* input = gameplay->inputMobile()) {
        const InGameHUDManager* hud = InGameHUDManager::Current();
        // The call is still made without a HUD manager, so ActivateButtons has to accept a null
        // bike.
        input->ActivateButtons(hud != nullptr ? hud->MotorMover() : nullptr);
    }
}

void SettingsManager::OnCbMusicValueChanged(bool value)
{
    if (!settingsInitialized) {
        return;
    }
    AudioManager::PlayButtonClick();
    // The check box says "on" and the audio manager stores "muted", hence the negation: true gives
    // SetMusicMute(false).
    AudioManager::Instance()->SetMusicMute(!value);
}

void SettingsManager::OnCbSoundFXValueChanged(bool value)
{
    if (!settingsInitialized) {
        return;
    }
    // The click is requested before the mute changes, so it is issued under the old sound setting.
    AudioManager::PlayButtonClick();
    AudioManager::Instance()->SetSfxMute(!value);
}

void SettingsManager::OnGraphicsValueChanged(int32_t value, bool isInGame)
{
    const auto quality = static_cast<GraphicsQuality>(value);
    // The equality test comes before IsChoice, so choosing the current quality again returns
    // without a reload or a log line.
    if (!settingsInitialized || quality == Globals::graphicsQuality || !IsChoice(value, 2, "graphics")) {
        return;
    }
    Globals::graphicsQuality = quality;
    // High also switches the weather effects on, while the other qualities leave that flag alone.
    // Both values are set before AdjustGraphicsQuality runs.
    if (quality == GraphicsQuality::High) {
        Globals::showWeatherEffects = true;
    }
    Globals::AdjustGraphicsQuality();
    if (!isInGame) {
        if (IMenuMotorPainter* painter = GameScreens::ActiveMotorPainter()) {
            painter->AdjustGraphics();
        }
    }
}

void SettingsManager::OnSteeringValueChanged(int32_t value)
{
    const auto steering = static_cast<SteeringType>(value);
    if (!settingsInitialized || steering == ControllerStates::steeringType
        || !IsChoice(value, 3, "steering")) {
        return;
    }
    ControllerStates::steeringType = steering;
    AdjustControls();
}

void SettingsManager::OnThrottleValueChanged(int32_t value)
{
    const auto throttle = static_cast<ThrottleType>(value);
    if (!settingsInitialized || throttle == ControllerStates::throttleType
        || !IsChoice(value, 1, "throttle")) {
        return;
    }
    ControllerStates::throttleType = throttle;
    AdjustControls();
}

void SettingsManager::OnGearValueChanged(int32_t value, bool isIngame)
{
    // Unlike steering and throttle there is no equality test: choosing the same gear type again
    // during a race activates the buttons again.
    if (!settingsInitialized || !IsChoice(value, 1, "gear")) {
        return;
    }
    ControllerStates::gearType = static_cast<GearType>(value);
    if (isIngame) {
        ActivateRaceButtons();
    }
}

void SettingsManager::OnCbInvertControlsValueChanged(bool value, bool isIngame)
{
    if (!settingsInitialized) {
        return;
    }
    AudioManager::PlayButtonClick();
    ControllerStates::invertControls = value;
    if (isIngame) {
        AdjustControls();
        ActivateRaceButtons();
    }
}

void SettingsManager::OnSldSensitivityValueChanged(float value)
{
    if (settingsInitialized) {
        ControllerStates::sensitivity = value;
    }
}

void SettingsManager::OnCbDriveOnLeftValueChanged()
{
    // Click feedback only: no value comes in and no record changes here.
    if (settingsInitialized) {
        AudioManager::PlayButtonClick();
    }
}

void SettingsManager::OnCbBloodEffectValueChanged()
{
    if (settingsInitialized) {
        AudioManager::PlayButtonClick();
    }
}

void SettingsManager::OnCbWeatherEffectsValueChanged()
{
    // Below High quality the check box stays silent.
    if (settingsInitialized && Globals::graphicsQuality == GraphicsQuality::High) {
        AudioManager::PlayButtonClick();
    }
}

void SettingsManager::SaveDataSettingManager()
{
    SaveManager::SaveSettings();
    SaveManager::SaveControllerStates();
    // Must come last: the two saves only set keys, so a write placed before them would leave the
    // new values out of the file.
    SaveHelper::WriteToDisc();
}
