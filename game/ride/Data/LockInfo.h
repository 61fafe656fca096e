#pragma once
// What unlocks what: the player levels that open the control buttons and the mode directions, the
// gold prices of the location and time-of-day combinations, and the owned flags of both (stored by
// the save groups). Highway at noon is always open. Main thread only.

#include <cstdint>

namespace ride_records {

// The fields of LockInfo with their process-start values.
struct LockInfoFields {
    bool endlessOneWayLevelOwned = false;
    bool endlessTwoWayLevelOwned = false;
    bool timeTrialOneWayLevelOwned = false;
    bool timeTrialTwoWayLevelOwned = false;
    bool relaxOneWayLevelOwned = false;
    bool relaxTwoWayLevelOwned = false;
    bool highwayEveningOwned = false;
    bool highwayNightOwned = false;
    bool desertNoonOwned = false;
    bool desertEveningOwned = false;
    bool desertNightOwned = false;
    bool cityNoonOwned = false;
    bool cityEveningOwned = false;
    bool cityNightOwned = false;
    bool winterNoonOwned = false;
    bool winterEveningOwned = false;
    bool winterNightOwned = false;
};

} // namespace ride_records

class LockInfo {
    // The public names below refer into it, so the defaults are written once and RestoreDefaults
    // brings them all back.
    static inline ride_records::LockInfoFields fields_{};

public:
    // Player level from which the in-race controls show the horn, wheelie and look buttons.
    static constexpr int32_t hornLevelRequirement = 1000;
    static constexpr int32_t wheelieLevelRequirement = 1;
    static constexpr int32_t lookLevelRequirement = 1000;

    // A direction is open when the player's level reaches its requirement or its flag is set.
    static constexpr int32_t endlessOneWayLevelRequirement = 1;
    static constexpr int32_t endlessTwoWayLevelRequirement = 1;
    static constexpr int32_t timeTrialOneWayLevelRequirement = 1;
    static constexpr int32_t timeTrialTwoWayLevelRequirement = 1;
    static constexpr int32_t relaxOneWayLevelRequirement = 1;
    static constexpr int32_t relaxTwoWayLevelRequirement = 1;
    static inline bool& endlessOneWayLevelOwned = fields_.endlessOneWayLevelOwned;
    static inline bool& endlessTwoWayLevelOwned = fields_.endlessTwoWayLevelOwned;
    static inline bool& timeTrialOneWayLevelOwned = fields_.timeTrialOneWayLevelOwned;
    static inline bool& timeTrialTwoWayLevelOwned = fields_.timeTrialTwoWayLevelOwned;
    static inline bool& relaxOneWayLevelOwned = fields_.relaxOneWayLevelOwned;
    static inline bool& relaxTwoWayLevelOwned = fields_.relaxTwoWayLevelOwned;

    // Location and time-of-day combinations: owned flag and gold price.
    static inline bool& highwayEveningOwned = fields_.highwayEveningOwned;
    static inline bool& highwayNightOwned = fields_.highwayNightOwned;
    static inline bool& desertNoonOwned = fields_.desertNoonOwned;
    static inline bool& desertEveningOwned = fields_.desertEveningOwned;
    static inline bool& desertNightOwned = fields_.desertNightOwned;
    static inline bool& cityNoonOwned = fields_.cityNoonOwned;
    static inline bool& cityEveningOwned = fields_.cityEveningOwned;
    static inline bool& cityNightOwned = fields_.cityNightOwned;
    static inline bool& winterNoonOwned = fields_.winterNoonOwned;
    static inline bool& winterEveningOwned = fields_.winterEveningOwned;
    static inline bool& winterNightOwned = fields_.winterNightOwned;
    static constexpr int32_t highwayEveningPrice = 3000;
    static constexpr int32_t highwayNightPrice = 10000;
    static constexpr int32_t desertNoonPrice = 5000;
    static constexpr int32_t desertEveningPrice = 10000;
    static constexpr int32_t desertNightPrice = 20000;
    static constexpr int32_t cityNoonPrice = 12000;
    static constexpr int32_t cityEveningPrice = 25000;
    static constexpr int32_t cityNightPrice = 50000;
    static constexpr int32_t winterNoonPrice = 20000;
    static constexpr int32_t winterEveningPrice = 40000;
    static constexpr int32_t winterNightPrice = 80000;

    static void RestoreDefaults() { fields_ = {}; }
};
