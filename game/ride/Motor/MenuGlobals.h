#pragma once
// Menu and garage flags the menu screens share; nothing stores them. Main thread only.

#include "game/ride/Data/GameTypes.h"

namespace ride_records {

// The fields of MenuGlobals with their process-start values.
struct MenuGlobalsFields {
    float animationDuration = 0.3f;
    float animationDelay = 0.1f;
    float garageUiBarSize = 346.0f;
    MenuMode menuMode = MenuMode::Garage;
    bool isDifficultyModeAvailable = false;
    bool isTimeOfDayAvailable = false;
    bool isPaintActive = false;
    bool isPaintPreviewActive = false;
    bool isUpgradeActive = false;
    bool isGlovesActive = false;
    bool hasShownStartScreen = false;
    bool isShareScreenActive = false;
    bool isGarageActive = false;
    bool isProfileActive = false;
};

} // namespace ride_records

class MenuGlobals {
    // The public names below refer into it, so the defaults are written once and RestoreDefaults
    // brings them all back.
    static inline ride_records::MenuGlobalsFields fields_{};

public:
    // Duration and delay (s) of menu panel animations.
    static inline float& animationDuration = fields_.animationDuration;
    static inline float& animationDelay = fields_.animationDelay;
    // Scale of the garage stat bars (see MotorProperties::maxUpgrade).
    static inline float& garageUiBarSize = fields_.garageUiBarSize;
    static inline MenuMode& menuMode = fields_.menuMode;
    static inline bool& isDifficultyModeAvailable = fields_.isDifficultyModeAvailable;
    static inline bool& isTimeOfDayAvailable = fields_.isTimeOfDayAvailable;
    static inline bool& isPaintActive = fields_.isPaintActive;
    static inline bool& isPaintPreviewActive = fields_.isPaintPreviewActive;
    // The upgrade panel is open (the garage shows the next step's bar only then).
    static inline bool& isUpgradeActive = fields_.isUpgradeActive;
    static inline bool& isGlovesActive = fields_.isGlovesActive;
    static inline bool& hasShownStartScreen = fields_.hasShownStartScreen;
    static inline bool& isShareScreenActive = fields_.isShareScreenActive;
    static inline bool& isGarageActive = fields_.isGarageActive;
    static inline bool& isProfileActive = fields_.isProfileActive;

    static void RestoreDefaults() { fields_ = {}; }
};
