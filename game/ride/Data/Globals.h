#pragma once
// Device and presentation settings, the glove data and a few flags, shared by the race and the
// screens. Every field holds its default at process start; InitializeSettings loads the stored
// values over them. Main thread only.

#include "game/ride/Data/GameTypes.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ride_records {

// The fields of Globals with their process-start values.
struct GlobalsFields {
    GraphicsQuality graphicsQuality = GraphicsQuality::Medium;
    SpeedUnit speedUnit = SpeedUnit::Kmh;
    bool driveOnLeft = false;
    bool showBloodEffects = false;
    bool showWeatherEffects = true;
    int32_t gloveCount = 13;
    int32_t selectedGloveIndex = 0;
    std::vector<bool> gloveOwningList{};
    std::array<int32_t, 13> glovePrices{
        0, 1000, 1500, 2000, 2500, 3500, 5000, 6500, 7000, 7500, 8000, 9000, 10000};
    bool needToShowTutorialTimeLeft = false;
    bool needToShowTutorialBrake = false;
    bool isIOSControllerConnected = false;
};

} // namespace ride_records

class Globals {
    // The public names below refer into it, so the defaults are written once and RestoreDefaults
    // brings them all back.
    static inline ride_records::GlobalsFields fields_{};

public:
    static inline GraphicsQuality& graphicsQuality = fields_.graphicsQuality;
    // Speeds and distances shown in km/h and km, or in mph and miles.
    static inline SpeedUnit& speedUnit = fields_.speedUnit;
    // Traffic drives on the left.
    static inline bool& driveOnLeft = fields_.driveOnLeft;
    static inline bool& showBloodEffects = fields_.showBloodEffects;
    // Rain and snow particles are shown.
    static inline bool& showWeatherEffects = fields_.showWeatherEffects;
    // The glove designs: how many, the selected one, which are owned (filled at start-up) and their
    // gold prices.
    static inline int32_t& gloveCount = fields_.gloveCount;
    static inline int32_t& selectedGloveIndex = fields_.selectedGloveIndex;
    static inline std::vector<bool>& gloveOwningList = fields_.gloveOwningList;
    static inline std::array<int32_t, 13>& glovePrices = fields_.glovePrices;
    // Pending-tutorial flags that nothing reads yet.
    static inline bool& needToShowTutorialTimeLeft = fields_.needToShowTutorialTimeLeft;
    static inline bool& needToShowTutorialBrake = fields_.needToShowTutorialBrake;
    // An external game controller is connected; the race input reads it.
    static inline bool& isIOSControllerConnected = fields_.isIOSControllerConnected;

    // Start-up: the first glove owned and the others not, the screen kept awake, then every stored
    // setting, control choice, statistic, selection, unlock, glove and tutorial flag loaded.
    static void InitializeSettings();
    // Quality level 1 and 60 frames per second whatever the setting; Medium and Low also switch
    // the weather effects off.
    static void AdjustGraphicsQuality();

    static void RestoreDefaults() { fields_ = {}; }
};
