/*
 * Describes one campaign level by its targets and judges a ride against them. The first positive
 * target decides the mission type, and CalulatorPoint uses that type to turn the ride's figures
 * into a percentage of the target. The star result and the reward share are worked out separately
 * and do not depend on the points. Float results pass through Score before they become integers.
 */
#include "game/modes/LevelsData/CampaignLevelData.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// A single-precision score as an integer: infinite and undefined scores are 0, finite ones beyond
// the 32-bit range saturate.
int32_t Score(float value)
{
    // A division by a zero target or time ends up here as infinity or NaN.
    if (!std::isfinite(value)) {
        return 0;
    }
    // 2147483648 is 2^31, one above the largest int32_t, which a float cannot hold exactly.
    // Converting a float outside the range is undefined, so the test must come before the cast.
    // The lower bound itself fits, hence the strict comparison there.
    if (value >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// count / target x 100 in single precision, truncated.
int32_t Ratio(float count, float target)
{
    return Score(std::trunc(count / target * 100.0f));
}

} // namespace

CampaignLevelData::CampaignLevelData(int32_t level, float distanceKm, float topSpeedKmh, float timeLimitSec,
    int32_t overtakes, int32_t wheelies, float maintainSec, std::string missionDescription,
    std::vector<Reward> rewards, std::string mapType, int32_t trafficDensity)
    : Level(level)
    , DistanceKm(distanceKm)
    , TopSpeedKmh(topSpeedKmh)
    , TimeLimitSec(timeLimitSec)
    , Overtakes(overtakes)
    , Wheelies(wheelies)
    , MaintainSec(maintainSec)
    , MissionDescription(std::move(missionDescription))
    , Rewards(std::move(rewards))
    , MapType(std::move(mapType))
    , TrafficDensity(trafficDensity)
{
}

ETypeMission CampaignLevelData::GetTypeMission() const
{
    // The order of the tests is the priority: a level with a top speed of 120 and a time limit of
    // 60 is a top speed mission.
    if (TopSpeedKmh > 0.0f) {
        return ETypeMission::TopSpeed;
    }
    if (TimeLimitSec > 0.0f) {
        return ETypeMission::TimeLimit;
    }
    if (Overtakes > 0) {
        return ETypeMission::Overtakes;
    }
    if (Wheelies > 0) {
        return ETypeMission::Wheelies;
    }
    // A level without a positive target ends here, and CalulatorPoint lets the exception through
    // to its caller.
    throw engine::Exception("No valid mission type found.");
}

EStar CampaignLevelData::SetStar(bool isCompletedLevel) const
{
    return isCompletedLevel ? EStar::Three : EStar::One;
}

int32_t CampaignLevelData::CaculatorReward(EStar star) const
{
    if (Rewards.empty()) {
        engine::Debug::LogError("Campaign level " + std::to_string(Level) + " has no reward");
        return 0;
    }
    // Only the first reward counts; further entries have no effect on the amount.
    const int32_t amount = Rewards.front().Amount;
    const auto share
        = [amount](float factor) { return Score(std::trunc(static_cast<float>(amount) * factor)); };
    switch (star) {
    case EStar::None:
        return share(0.2f);
    case EStar::One:
        return share(0.5f);
    case EStar::Two:
        return share(0.8f);
    case EStar::Three:
        // Returned without the detour through float, so large amounts stay exact. The other shares
        // are truncated: half of 1001 is 500.
        return amount;
    }
    return 0;
}

int32_t CampaignLevelData::CalulatorPoint(bool hasCompletedMissionSuccess, float currentTimeInGame,
    float currentTopSpeed, int32_t numOvertakes, int32_t numWheelies)
{
    engine::Debug::Log("Overtakes: " + std::to_string(numOvertakes));
    // Cleared first, so the early return below or an exception from GetTypeMission leaves 0 and
    // not the previous ride's points.
    point = 0;
    if (MaintainSec > 0.0f && !hasCompletedMissionSuccess) {
        engine::Debug::LogWarning(
            "Không đủ điều kiện để tính điểm do MaintainSec > 0 và nhiệm vụ không hoàn thành.");
        return 0;
    }
    int32_t score = 0;
    switch (GetTypeMission()) {
    case ETypeMission::TopSpeed:
        score = Ratio(currentTopSpeed, TopSpeedKmh);
        break;
    // The quotient is turned round because less time is better: a limit of 60 s finished in 48 s
    // gives 125, in 80 s 75.
    case ETypeMission::TimeLimit:
        // Rounded to the nearest integer, halves to the even neighbour (the default rounding mode).
        score = Score(std::nearbyint(TimeLimitSec / currentTimeInGame * 100.0f));
        break;
    case ETypeMission::Overtakes:
        score = Ratio(static_cast<float>(numOvertakes), static_cast<float>(Overtakes));
        engine::Debug::Log("Overtakes: " + std::to_string(numOvertakes)
            + ", Overtakes Target: " + std::to_string(Overtakes) + ", Point: " + std::to_string(score));
        break;
    case ETypeMission::Wheelies:
        score = Ratio(static_cast<float>(numWheelies), static_cast<float>(Wheelies));
        break;
    }
    // The field keeps the raw score while the caller gets it limited to 0..100: 90 km/h against a
    // target of 60 stores 150 and returns 100.
    point = score;
    if (score < 0) {
        return 0;
    }
    return score >= 100 ? 100 : score;
}
