#pragma once
// The ladder of the race against five computer-driven bikes: 30 generated race levels, built when
// the manager is created (once per run), the stored index of the level to race next, and the move
// of that index by the player's finishing place after each race. Kept for the whole run. Main
// thread only.
//
// A stored index outside the ladder races a random one of the last five levels. That level is
// drawn once per race (StartRace, or the first question of a race) and kept until the index is
// written again, so the finish line, the traffic and the result of one race agree on it.

#include "framework/Core/Patterns/SingletonGlobal.h"

#include "engine/core/enum_names.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// A bot's difficulty.
enum class eIALevel : int32_t {
    Easy = 0,
    Normal = 1,
    Hard = 2,
    Extreme = 3,
};
LANESPLIT_ENUM_NAMES(eIALevel, Easy, Normal, Hard, Extreme)

// One race level of the ladder.
struct DualModeData {
    // Traffic density; the traffic manager turns it into a number of cars.
    int32_t TrafficDensity = 50;
    // Race length in metres (the finish line's z).
    int32_t DistanceTarget = 1000;
    // One entry per bot, in grid order.
    std::vector<eIALevel> AIDifficulty{eIALevel::Easy, eIALevel::Normal};
    // Gold base of the race's result.
    int32_t Reward = 5000;
    // 1-based number of the level in the ladder.
    int32_t Level = 0;
};

class DualModeManager : public Zarvo::SingletonGlobal<DualModeManager> {
public:
    static constexpr size_t kLevelCount = 30;
    static constexpr int32_t kBotCount = 5;
    static constexpr std::string_view kLevelDifficultyKey = "LevelDualDifficulty";
    static constexpr std::string_view kLevelDualModeKey = "LevelDualMode";

    DualModeManager() = default;
    DualModeManager(const DualModeManager&) = default;
    ~DualModeManager() override = default;

    void Awake() override;

    // Fills the ladder, with fresh bot difficulties.
    void InitDualModes();
    // `count` bot difficulties for the 1-based `level`, drawn one by one; empty below 1.
    static std::vector<eIALevel> GenerateDifficultyForLevel(int32_t level, int32_t count);

    // The level to race: the ladder entry at the stored index, or (outside the ladder) the level
    // drawn for this race among the last five.
    const DualModeData& GetLevelDualMode();
    // A versus race begins: a new draw for an index outside the ladder, and the level returned
    // becomes the raced level.
    const DualModeData& StartRace();
    // The level of the race begun last (its reward is what the race pays); the level to race when
    // no race has begun in this run.
    const DualModeData& RacedLevel();

    // The stored index (0-based) of the level to race next, read and written at every call.
    int32_t LevelDifficulty() const;
    void SetLevelDifficulty(int32_t value);
    // The stored number of versus races finished.
    int32_t LevelDualMode() const;
    void SetLevelDualMode(int32_t value);

    // One more race finished (never stored below 0).
    void AddLevelDualMode();
    // Moves the stored index by the player's place in the standings: +2 for a win (or no entry,
    // place 0), +1 for second or third, none for fourth, -1 for fifth, -2 for sixth and beyond;
    // clamped into the ladder.
    void CalculateLevelDifficulty();
    // The same move for a given place.
    void CalculateLevelDifficulty(int32_t place);

    // The player's place for CalculateLevelDifficulty(): 1 the winner, 0 without an entry. The race
    // standings set it; until they exist it stays as set.
    int32_t playerPosition = 0;

    std::array<DualModeData, kLevelCount> dualModes{};

private:
    // Index of the level drawn for an index outside the ladder; -1 before a draw.
    int32_t _drawnLevel = -1;
    // Index of the level raced last; -1 before the first race.
    int32_t _racedLevel = -1;
};
