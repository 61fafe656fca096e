#pragma once
// The time trial's tuning: how long the laps are (seconds of travel at the bike's top speed), the
// six-slot cycle of traffic densities and the time bonus of a lap. The game's values are content
// ("data/time_trial.json"); the defaults here are the same.

#include "engine/io/json_record.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct TimeTrialConfig {
    static constexpr int32_t kSlotCount = 6;
    static constexpr std::string_view kContentFile = "data/time_trial.json";

    // Seconds at top speed that make up the first lap, seconds added per further lap, and seconds
    // taken off per step of the selected bike's catalogue index.
    float _t = 40.0f;
    float _t1 = 5.0f;
    float _t2 = 2.0f;
    // Length of one traffic slot, seconds.
    float _rangeTime = 30.0f;
    // Density of each of the six slots.
    std::vector<float> _trafficDensity{40.0f, 70.0f, 50.0f, 90.0f, 60.0f, 110.0f};
    // Seconds added per lap.
    float _timeBonus = 30.0f;
    LANESPLIT_RECORD(TimeTrialConfig, _t, _t1, _t2, _rangeTime, _trafficDensity, _timeBonus)

    float T() const { return _t; }
    float T1() const { return _t1; }
    float T2() const { return _t2; }
    float TimeBonus() const { return _timeBonus; }

    // The slot (0 to 5) that `time` seconds of play fall in; 0 when the slot length is not positive.
    int32_t Slot(float time) const;
    // Slot + 1.
    int32_t currentTimeDensity(float time) const { return Slot(time) + 1; }
    // The density of the slot; 0 for a slot the list does not reach.
    float GetTrafficDensity(float time) const;
    // Boosters are placed in the odd slots.
    bool canSpawnBooster(float time) const { return Slot(time) % 2 == 1; }
    // A whole number of seconds from 5 to 9, drawn uniformly.
    static float SpawnTime();
    // The length in km of lap `lap` (from 1) at `topSpeed` km/h for the bike at `bikeIndex`.
    float CalculateNextLap(float topSpeed, int32_t bikeIndex, int32_t lap) const;

    // Why the values cannot drive a time trial (a slot length that is not positive, other than six
    // densities, a number that is not finite); empty when they can.
    std::string Problem() const;

    // The config read from the JSON text; throws engine::io::JsonException when it is not one, and
    // engine::Exception when its values cannot work.
    static TimeTrialConfig Parse(std::string_view text);
    // The config of the content file; the defaults, with an error line, when it is missing or
    // cannot be used.
    static TimeTrialConfig Load(const std::filesystem::path& file);
};
