// The police chase of the race manager: the chase set-up, the per-frame spawn timers of police
// bikes and cars, the distance and knock-out points and the wanted level they give.

#include "game/ride/Race/GameManagerPolice.h"

#include "game/modes/Police/PoliceUI.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Screens/GameScreens.h"
#include "game/ride/Utility/Utility.h"

#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "engine/core/saturating.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace {

// Distance along z, so a bike at z 300 has its pursuers appear at z 275.
constexpr float kSpawnBehind = 25.0f;

// Instantiates the resource `path` 25 units behind the bike at x 0, or nullptr with an error line.
engine::GameObject* SpawnBehind(const char* path, const MotorMover& bike)
{
    const auto* source = engine::Resources::Load<engine::GameObject>(path);
    if (source == nullptr) {
        engine::Debug::LogError(std::string("GameManager: no police resource ") + path);
        return nullptr;
    }
    return engine::Object::Instantiate(
        source, engine::Vector3{0.0f, 0.0f, bike.GetPosZ() - kSpawnBehind}, engine::Quaternion::identity);
}

} // namespace

// Upper bounds are inclusive: 1000 points are still level 1 and 1001 are level 2, while 6000 give
// 4 and 6001 give 5. The result is at least 1, even for 0 points.
int32_t GameManager::WantedLevel(int32_t points)
{
    if (points <= 1000) {
        return 1;
    }
    if (points <= 2000) {
        return 2;
    }
    if (points <= 4000) {
        return 3;
    }
    return points <= 6000 ? 4 : 5;
}

void GameManager::InitLevelPolice()
{
    pointKnock_ = 0;
    pointDistance = 0;
    targetRightPlayer = true;
    currentPoliceCount_ = 0;
    starPlayer_ = 0;
    // The first waits are longer than the regular ones: 5 seconds for a bike and 15 for a car by
    // default.
    timerSpawnPoliceMoto = firstDelaySpawnPolice;
    timerSpawnPoliceCar = firstDelaySpawnPoliceCar;
    SpawnPlayer();
    // Opens the gate in Update, so it is set after the counters and timers are ready.
    isStartLevelPolice = true;
}

void GameManager::SpawnPlayer()
{
    SpawnBike("_Bikes/PoliceMode/");
}

void GameManager::Update()
{
    if (!isStartLevelPolice || isOnFirstCountdown || GameStateManager::gameState != GameState::Running) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Metres to kilometres, then to miles if the player uses them. Points follow the displayed
    // unit: 2000 m give 1000 points in kilometres and about 620 in miles.
    float d = distanceInMeters * 0.001f;
    if (Globals::speedUnit == SpeedUnit::Mph) {
        d = Utility::KmToMiles(d);
    }
    // Must come before the car timer: it raises starPlayer_ to at least 1, which the car delay
    // relies on.
    UpdatePointDistance(d);
    if (IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>()) {
        gameplay->SetScoreValue(ChasePoints());
    }
    if (timerSpawnPoliceMoto > 0.0f) {
        timerSpawnPoliceMoto -= dt;
    } else {
        // Restarted before the spawn is tried, so when no unit can be added the next attempt comes
        // a full delay later.
        timerSpawnPoliceMoto = delaySpawnPoliceMoto;
        SpawnPoliceMoto();
    }
    if (timerSpawnPoliceCar > 0.0f) {
        timerSpawnPoliceCar -= dt;
    } else {
        UpdateTimeSpawnPoliceCar();
        timerSpawnPoliceCar = currentDelaySpawnPoliceCar;
        SpawnPoliceCar();
    }
}

void GameManager::SpawnPoliceMoto()
{
    const ::MotorMover* bike = _motorMover.get();
    // Allows two police bikes at a time. A slot is freed when CrashPolice lowers the count.
    if (currentPoliceCount_ > 1 || bike == nullptr) {
        return;
    }
    engine::GameObject* unit = SpawnBehind("PoliceMoto", *bike);
    if (unit == nullptr) {
        return; // a unit that never came takes no slot
    }
    currentPoliceCount_ += 1;
    if (auto* police = unit->GetComponent<IPoliceMotoUnit>()) {
        police->InitPolice(_motorMover.get(), targetRightPlayer);
    }
    // Flipped after the unit has received it, so the next one gets the other value.
    targetRightPlayer = !targetRightPlayer;
}

// Cars take no slot in currentPoliceCount_; only the timer and a missing bike or resource hold
// them back.
void GameManager::SpawnPoliceCar()
{
    const ::MotorMover* bike = _motorMover.get();
    if (bike == nullptr) {
        return;
    }
    engine::GameObject* car = SpawnBehind("PoliceCar", *bike);
    if (car == nullptr) {
        return;
    }
    if (auto* police = car->GetComponent<IPoliceCarUnit>()) {
        police->InitPoliceCar(_motorMover.get());
    }
    targetRightPlayer = !targetRightPlayer;
}

void GameManager::CrashPolice()
{
    // Held at 0 so that an extra report cannot open more than the two slots.
    currentPoliceCount_ = std::max(0, currentPoliceCount_ - 1);
    if (IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>()) {
        if (engine::GameObject* panel = gameplay->policeUI()) {
            if (auto* widget = panel->GetComponent<PoliceUI>()) {
                widget->SetStars(starPlayer_);
            }
        }
    }
    pointKnock_ += 100;
    // Uses the total with the new 100 points: a knock-out at 950 makes 1050 and lifts the level to
    // 2.
    starPlayer_ = WantedLevel(ChasePoints());
}

int32_t GameManager::ChasePoints() const
{
    // The distance points saturate on an extreme distance; their sum with the knock-outs must too.
    return engine::ClampToInt32(int64_t{pointKnock_} + pointDistance);
}

void GameManager::AddPointKnock(int32_t value)
{
    pointKnock_ += value;
    starPlayer_ = WantedLevel(ChasePoints());
}

// Takes the total from the caller; during a running chase the next Update replaces the level with
// one from ChasePoints.
void GameManager::UpdateStar(int32_t pointPlayer)
{
    starPlayer_ = WantedLevel(pointPlayer);
}

void GameManager::UpdateTimeSpawnPoliceCar()
{
    // Each level takes 2 seconds off: with the default of 12, level 1 waits 12 seconds, level 3
    // waits 8 and level 5 waits 4.
    currentDelaySpawnPoliceCar = delaySpawnPoliceCar - static_cast<float>(starPlayer_ - 1) * 2.0f;
}

void GameManager::UpdatePointDistance(float value)
{
    // Truncated; a value outside the integer range (or not a number) saturates instead of
    // overflowing.
    const float points = value * 500.0f;
    // The limit is the largest float below 2^31, so the cast stays in range. NaN fails both
    // comparisons and gives 0, as does a very large negative value; 1.2345 gives 617.
    pointDistance = points >= 2147483520.0f ? INT32_MAX
        : points > -2147483520.0f           ? static_cast<int32_t>(points)
                                            : 0;
    starPlayer_ = WantedLevel(ChasePoints());
}
