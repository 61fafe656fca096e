/*
 * Turns seconds of play into a traffic slot and its density, computes lap lengths, and reads the
 * tuning from JSON. Load reads the file and hands its text to Parse, which builds a config and
 * lets Problem judge it before anyone sees it. Slot is the base of the time queries, and it copes
 * by itself with values that Problem would reject, since a config can also be filled in without
 * Parse.
 */
#include "game/modes/TimeTrialMode/TimeTrialConfig.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/files.h"

#include <algorithm>
#include <cmath>
#include <optional>

int32_t TimeTrialConfig::Slot(float time) const
{
    // The negated comparison also catches a NaN slot length, which a plain <= 0 test would let
    // through.
    if (!(_rangeTime > 0.0f) || !std::isfinite(_rangeTime) || !std::isfinite(time)) {
        return 0;
    }
    const float cycle = static_cast<float>(kSlotCount) * _rangeTime;
    // Play time wraps round the cycle: with 30 s slots a cycle is 180 s, so second 280 becomes 100
    // and falls in slot 3.
    const float within = std::fmod(time, cycle);
    const float slot = std::floor(within / _rangeTime);
    // Rounding may carry the last instant of a cycle to 6, and a negative time below 0.
    return std::clamp(static_cast<int32_t>(std::clamp(slot, 0.0f, 5.0f)), 0, kSlotCount - 1);
}

float TimeTrialConfig::GetTrafficDensity(float time) const
{
    const auto slot = static_cast<size_t>(Slot(time));
    return slot < _trafficDensity.size() ? _trafficDensity[slot] : 0.0f;
}

float TimeTrialConfig::SpawnTime()
{
    return static_cast<float>(engine::Random::Range(5, 10));
}

float TimeTrialConfig::CalculateNextLap(float topSpeed, int32_t bikeIndex, int32_t lap) const
{
    // Lap 3 on the bike at index 2 with the defaults takes 40 + 5 * 2 - 2 * 2 = 46 s; at 180 km/h
    // that is 46 * 180 / 3600 = 2.3 km.
    const float seconds = _t + _t1 * static_cast<float>(lap - 1) - _t2 * static_cast<float>(bikeIndex);
    return seconds * topSpeed / 3600.0f;
}

std::string TimeTrialConfig::Problem() const
{
    // The first problem found is the one reported, so later checks can rely on finite values here.
    for (const float value : {_t, _t1, _t2, _rangeTime, _timeBonus}) {
        if (!std::isfinite(value)) {
            return "a value is not a finite number";
        }
    }
    if (!(_rangeTime > 0.0f)) {
        return "the slot length _rangeTime must be above 0";
    }
    if (_trafficDensity.size() != static_cast<size_t>(kSlotCount)) {
        return "_trafficDensity must hold 6 densities, not " + std::to_string(_trafficDensity.size());
    }
    for (const float density : _trafficDensity) {
        if (!std::isfinite(density) || density < 0.0f) {
            return "a density is not a finite number of 0 or more";
        }
    }
    return {};
}

TimeTrialConfig TimeTrialConfig::Parse(std::string_view text)
{
    TimeTrialConfig config = engine::io::FromJson<TimeTrialConfig>(text);
    // The check runs before the return, so a rejected config stays local and the caller gets the
    // exception instead.
    if (const std::string problem = config.Problem(); !problem.empty()) {
        throw engine::Exception(problem);
    }
    return config;
}

TimeTrialConfig TimeTrialConfig::Load(const std::filesystem::path& file)
{
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(file));
    if (!text) {
        engine::Debug::LogError(
            "The time trial's tuning " + file.string() + " cannot be read; the defaults apply");
        return {};
    }
    try {
        return Parse(*text);
    } catch (const engine::Exception& error) {
        engine::Debug::LogError("The time trial's tuning " + file.string() + " cannot be used ("
            + error.message() + "); the defaults apply");
        return {};
    }
}
