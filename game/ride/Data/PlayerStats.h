#pragma once
// The player's currencies, experience, level, best scores, lifetime statistics and tutorial flags.
// Loaded and stored by the save groups; gold and gems change only through
// GameData::AddCurrency. Main thread only.

#include <cstdint>

namespace ride_records {

// The fields of PlayerStats with their process-start values.
struct PlayerStatsFields {
    int32_t totalGold = 0;
    int32_t totalGem = 0;
    int32_t experience = 0;
    int32_t level = 1;
    int32_t localMaxScoreEndlessOneWay = 0;
    int32_t localMaxScoreEndlessTwoWay = 0;
    int32_t localMaxScoreTimeTrialOneWay = 0;
    int32_t localMaxScoreTimeTrialTwoWay = 0;
    int32_t lifetimeGem = 0;
    int32_t lifetimeCoin = 0;
    int32_t lifetimePlayCount = 0;
    int32_t lifetimePlayTime = 0;
    int32_t lifetimeContinued = 0;
    float lifetimeDistanceTraveled = 0.0f;
    float lifetimeOpposingLaneTimer = 0.0f;
    float lifetimeWheelieTimer = 0.0f;
    float lifetimeMaxSpeed = 0.0f;
    int32_t lifetimeCrashes = 0;
    int32_t lifetimeOvertakes = 0;
    int32_t lifetimePlayCountAboveUlvarra = 0;
    bool everOpenedProfileMenu = false;
    bool everOpenedCareerHelpMenu = false;
    bool everShownTutorialProfile = false;
    bool everShownTutorialCareer = false;
    bool everShownTutorialThrottle = false;
    bool everShownTutorialBrake = false;
    bool everShownTutorialTimeLeft = false;
    bool everShownTutorialHighSpeed = false;
    bool everShownTutorialWheelie = false;
    bool everShownTutorialOvertake = false;
};

} // namespace ride_records

class PlayerStats {
    // The public names below refer into it, so the defaults are written once and RestoreDefaults
    // brings them all back.
    static inline ride_records::PlayerStatsFields fields_{};

public:
    static inline int32_t& totalGold = fields_.totalGold;
    static inline int32_t& totalGem = fields_.totalGem;
    // Experience collected towards the next level, and the level (from 1).
    static inline int32_t& experience = fields_.experience;
    static inline int32_t& level = fields_.level;
    static inline int32_t& localMaxScoreEndlessOneWay = fields_.localMaxScoreEndlessOneWay;
    static inline int32_t& localMaxScoreEndlessTwoWay = fields_.localMaxScoreEndlessTwoWay;
    static inline int32_t& localMaxScoreTimeTrialOneWay = fields_.localMaxScoreTimeTrialOneWay;
    static inline int32_t& localMaxScoreTimeTrialTwoWay = fields_.localMaxScoreTimeTrialTwoWay;
    // Gems and gold ever earned (stored as "lifetimeCash" and "lifetimeGold").
    static inline int32_t& lifetimeGem = fields_.lifetimeGem;
    static inline int32_t& lifetimeCoin = fields_.lifetimeCoin;
    // Races finished, whole seconds raced, revives taken.
    static inline int32_t& lifetimePlayCount = fields_.lifetimePlayCount;
    static inline int32_t& lifetimePlayTime = fields_.lifetimePlayTime;
    static inline int32_t& lifetimeContinued = fields_.lifetimeContinued;
    // Kilometres ridden, seconds in the opposite lane and on one wheel, highest km/h.
    static inline float& lifetimeDistanceTraveled = fields_.lifetimeDistanceTraveled;
    static inline float& lifetimeOpposingLaneTimer = fields_.lifetimeOpposingLaneTimer;
    static inline float& lifetimeWheelieTimer = fields_.lifetimeWheelieTimer;
    static inline float& lifetimeMaxSpeed = fields_.lifetimeMaxSpeed;
    static inline int32_t& lifetimeCrashes = fields_.lifetimeCrashes;
    // Near misses.
    static inline int32_t& lifetimeOvertakes = fields_.lifetimeOvertakes;
    static inline int32_t& lifetimePlayCountAboveUlvarra = fields_.lifetimePlayCountAboveUlvarra;
    static inline bool& everOpenedProfileMenu = fields_.everOpenedProfileMenu;
    static inline bool& everOpenedCareerHelpMenu = fields_.everOpenedCareerHelpMenu;
    // One flag per tutorial, set once it has been shown.
    static inline bool& everShownTutorialProfile = fields_.everShownTutorialProfile;
    static inline bool& everShownTutorialCareer = fields_.everShownTutorialCareer;
    static inline bool& everShownTutorialThrottle = fields_.everShownTutorialThrottle;
    static inline bool& everShownTutorialBrake = fields_.everShownTutorialBrake;
    static inline bool& everShownTutorialTimeLeft = fields_.everShownTutorialTimeLeft;
    static inline bool& everShownTutorialHighSpeed = fields_.everShownTutorialHighSpeed;
    static inline bool& everShownTutorialWheelie = fields_.everShownTutorialWheelie;
    static inline bool& everShownTutorialOvertake = fields_.everShownTutorialOvertake;

    static void RestoreDefaults() { fields_ = {}; }
};
