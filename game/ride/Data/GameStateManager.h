#pragma once
// What the player chose for the next race and the live state of the running race, shared by the
// race, the modes and the screens. Every field holds its default at process start; the save
// groups load the stored selection over it at start-up. Main thread only.

#include "game/ride/Data/GameTypes.h"

#include <cstdint>

namespace ride_records {

// The fields of GameStateManager with their process-start values.
struct GameStateManagerFields {
    GameMode gameMode = GameMode::Endless;
    DifficultyMode difficultyMode = DifficultyMode::OneWay;
    Location location = Location::Highway;
    TimeOfDay timeOfDay = TimeOfDay::Noon;
    bool isLensFlareActive = false;
    bool isRaining = false;
    bool isSnowing = false;
    int32_t trafficDensityForRelaxMode = 50;
    float msToKmhFactor = 2.5f;
    float oneOverMsToKmhFactor = 0.4f;
    float minOvertakeSpeed = 100.0f;
    float terrainLeftBorder = -9.0f;
    float terrainRightBorder = 9.0f;
    int32_t selectedMotorIndex = 0;
    float braking = 100.0f;
    GameState gameState = GameState::Running;
    MotorState motorState = MotorState::Going;
    bool isInCrossroad = false;
    bool isNewModeUnlocked = false;
};

} // namespace ride_records

class GameStateManager {
    // The public names below refer into it, so the defaults are written once and RestoreDefaults
    // brings them all back.
    static inline ride_records::GameStateManagerFields fields_{};

public:
    // Mode, street direction, location and time of day of the next or running race.
    static inline GameMode& gameMode = fields_.gameMode;
    static inline DifficultyMode& difficultyMode = fields_.difficultyMode;
    static inline Location& location = fields_.location;
    static inline TimeOfDay& timeOfDay = fields_.timeOfDay;
    // Weather of the running race.
    static inline bool& isLensFlareActive = fields_.isLensFlareActive;
    static inline bool& isRaining = fields_.isRaining;
    static inline bool& isSnowing = fields_.isSnowing;
    static inline int32_t& trafficDensityForRelaxMode = fields_.trafficDensityForRelaxMode;
    // From the bike's held speed to km/h, and back.
    static inline float& msToKmhFactor = fields_.msToKmhFactor;
    static inline float& oneOverMsToKmhFactor = fields_.oneOverMsToKmhFactor;
    // km/h from which the bike counts as fast.
    static inline float& minOvertakeSpeed = fields_.minOvertakeSpeed;
    // The x range the bike may reach, set for each race from its road layout.
    static inline float& terrainLeftBorder = fields_.terrainLeftBorder;
    static inline float& terrainRightBorder = fields_.terrainRightBorder;
    // Position of the selected bike in the catalogue.
    static inline int32_t& selectedMotorIndex = fields_.selectedMotorIndex;
    static inline float& braking = fields_.braking;
    static inline GameState& gameState = fields_.gameState;
    static inline MotorState& motorState = fields_.motorState;
    static inline bool& isInCrossroad = fields_.isInCrossroad;
    static inline bool& isNewModeUnlocked = fields_.isNewModeUnlocked;

    // The start of a race: not in a crossroad, Running, Going, no lens flare.
    static void Reset();

    // Every field back to its process-start value.
    static void RestoreDefaults() { fields_ = {}; }
};
