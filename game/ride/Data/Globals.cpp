/*
 * Fills the shared settings at start-up, defaults first and stored values after, and applies the
 * frame rate and the weather switch that go with the graphics setting.
 */
#include "game/ride/Data/Globals.h"

#include "game/ride/Save/SaveManager.h"

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/graphics/quality_settings.h"

void Globals::InitializeSettings()
{
    // Appends to the list, so it must be empty on entry; 13 gloves give one true and 12 false.
    gloveOwningList.push_back(true);
    for (int32_t i = 1; i < gloveCount; ++i) {
        gloveOwningList.push_back(false);
    }
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);

    SaveManager::LoadSettings();
    SaveManager::LoadControllerStates();
    SaveManager::LoadPlayerStats();
    SaveManager::LoadPlayerActions();
    SaveManager::LoadSelectedMotorIndex();
    SaveManager::LoadSelections();
    SaveManager::LoadLockInfo();
    SaveManager::LoadGloves();
    SaveManager::LoadTutorials();
}

void Globals::AdjustGraphicsQuality()
{
    // Every setting runs at the same engine level; the setting itself decides which scene objects
    // and effects are shown.
    engine::QualitySettings::SetQualityLevel(1);
    engine::Time::SetTargetFrameRate(60);
    // High leaves the flag as it stands instead of switching it on.
    if (graphicsQuality == GraphicsQuality::Medium || graphicsQuality == GraphicsQuality::Low) {
        showWeatherEffects = false;
    }
}
