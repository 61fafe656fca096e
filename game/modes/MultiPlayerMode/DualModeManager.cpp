/*
 * Awake fills the ladder, and the stored index then selects an entry from it. StartRace pins the
 * level being raced, so RacedLevel keeps answering with it after CalculateLevelDifficulty has
 * moved the stored index. The getters return references into dualModes, and a new InitDualModes
 * call overwrites those entries in place. The index and race count live in the preferences, while
 * the drawn and raced levels last only as long as this object.
 */
#include "game/modes/MultiPlayerMode/DualModeManager.h"

#include "engine/core/random.h"
#include "engine/io/preferences.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int32_t kLastIndex = static_cast<int32_t>(DualModeManager::kLevelCount) - 1;
// An index outside the ladder races one of these (the last five levels).
constexpr int32_t kFallbackFirst = kLastIndex - 4;

// Rounded to the nearest whole number, halves to the even neighbour.
int32_t RoundEven(float value)
{
    return static_cast<int32_t>(std::nearbyint(value));
}

} // namespace

void DualModeManager::Awake()
{
    InitDualModes();
}

void DualModeManager::InitDualModes()
{
    // Each value is a rising line with a sine wave on top, rounded and then clamped. At i = 10, t
    // is about 0.345 and the distance is 3000 + 1724 - 54 = 4670. The density wave often leaves
    // its range: at i = 11 it comes to about 17.6 and is stored as 20.
    for (size_t i = 0; i < kLevelCount; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kLastIndex);
        const float tc = std::clamp(t, 0.0f, 1.0f);
        const float density = 30.0f + 20.0f * std::sin(4.0f * kPi * t) + 20.0f * t;
        const float distance = 3000.0f + 5000.0f * tc + 500.0f * std::sin(3.0f * kPi * t);
        const float reward = 2000.0f + 23000.0f * tc + 2000.0f * std::sin(2.0f * kPi * t);
        DualModeData& level = dualModes[i];
        level.TrafficDensity = std::clamp(RoundEven(density), 20, 30);
        level.DistanceTarget = std::clamp(RoundEven(distance), 3000, 8000);
        level.Reward = std::clamp(RoundEven(reward), 2000, 25000);
        level.AIDifficulty = GenerateDifficultyForLevel(static_cast<int32_t>(i) + 1, kBotCount);
        level.Level = static_cast<int32_t>(i) + 1;
    }
}

std::vector<eIALevel> DualModeManager::GenerateDifficultyForLevel(int32_t level, int32_t count)
{
    std::vector<eIALevel> result;
    if (count < 1) {
        return result;
    }
    // e runs from 0 at level 1 to 1 at the last level and shifts the cumulative limits c1 to c3.
    // Level 1 gives 50% Easy, 40% Normal, 8% Hard and 2% Extreme; level 30 gives 5%, 35%, 40% and
    // 20%.
    const float e = std::clamp(static_cast<float>(level - 1) / static_cast<float>(kLastIndex), 0.0f, 1.0f);
    const float c1 = 0.5f - 0.45f * e;
    const float c2 = c1 + 0.4f - 0.05f * e;
    const float c3 = c2 + 0.08f + 0.32f * e;
    result.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const float v = engine::Random::value();
        if (v < c1) {
            result.push_back(eIALevel::Easy);
        } else if (v < c2) {
            result.push_back(eIALevel::Normal);
        } else if (v < c3) {
            result.push_back(eIALevel::Hard);
        } else {
            result.push_back(eIALevel::Extreme);
        }
    }
    return result;
}

const DualModeData& DualModeManager::GetLevelDualMode()
{
    const int32_t index = LevelDifficulty();
    if (index >= 0 && index <= kLastIndex) {
        return dualModes[static_cast<size_t>(index)];
    }
    // Drawn only when no draw is held, so repeated questions within one race get the same level.
    // The result has to stay within 25 to 29, as it indexes the array directly.
    if (_drawnLevel < 0) {
        _drawnLevel = engine::Random::Range(kFallbackFirst, kLastIndex + 1);
    }
    return dualModes[static_cast<size_t>(_drawnLevel)];
}

const DualModeData& DualModeManager::StartRace()
{
    // The old draw has to go before the level is asked for, or an index outside the ladder would
    // race the previous level again.
    _drawnLevel = -1;
    const DualModeData& level = GetLevelDualMode();
    _racedLevel = level.Level - 1;
    return level;
}

const DualModeData& DualModeManager::RacedLevel()
{
    if (_racedLevel < 0) {
        return GetLevelDualMode();
    }
    return dualModes[static_cast<size_t>(_racedLevel)];
}

int32_t DualModeManager::LevelDifficulty() const
{
    return engine::Preferences::GetInt(kLevelDifficultyKey, 0);
}

// Drops the held draw but leaves _racedLevel alone, so the race just run can still be looked up.
void DualModeManager::SetLevelDifficulty(int32_t value)
{
    engine::Preferences::SetInt(kLevelDifficultyKey, value);
    _drawnLevel = -1;
}

int32_t DualModeManager::LevelDualMode() const
{
    return engine::Preferences::GetInt(kLevelDualModeKey, 0);
}

void DualModeManager::SetLevelDualMode(int32_t value)
{
    engine::Preferences::SetInt(kLevelDualModeKey, value);
}

void DualModeManager::AddLevelDualMode()
{
    const int32_t count = LevelDualMode();
    // A stored count at the top of the range stays there rather than wrapping to a negative one.
    SetLevelDualMode(count < INT32_MAX ? count + 1 : count);
    // Catches a negative stored count: -5 becomes -4 above and is then stored as 0.
    if (LevelDualMode() < 0) {
        SetLevelDualMode(0);
    }
}

void DualModeManager::CalculateLevelDifficulty()
{
    CalculateLevelDifficulty(playerPosition);
}

void DualModeManager::CalculateLevelDifficulty(int32_t place)
{
    int32_t step = 0;
    if (place <= 1) {
        step = 2;
    } else if (place <= 3) {
        step = 1;
    } else if (place == 4) {
        step = 0;
    } else if (place == 5) {
        step = -1;
    } else {
        step = -2;
    }
    const int32_t stored = LevelDifficulty();
    // Moved in 64 bits: a stored value at either end of the range must not wrap.
    const int64_t moved = static_cast<int64_t>(stored) + step;
    SetLevelDifficulty(static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX)));
    // The second write brings the index into 0 to 29: a win at 28 gives 30 and ends at 29, a sixth
    // place at 0 gives -2 and ends at 0. An index outside the ladder is thus back inside after one
    // call.
    SetLevelDifficulty(std::clamp(LevelDifficulty(), 0, kLastIndex));
}
