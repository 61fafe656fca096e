/*
 * Builds the pool of cars for a race and decides when, where and on which side each one enters the
 * road. Start fixes the order: the road and the bike give the count limits, the game mode may
 * overwrite them, and only then are the cars built and the first wave placed. From there
 * FixedUpdate moves a target count up and down and lets CheckForRespawn wake one parked car at a
 * time. The cars report back through the shared activeTrafficVehicleCount, which TrafficMover
 * raises in Activate and lowers in Deactivate, and they call the two lane queries at the end
 * before they brake or change lanes.
 */
#include "game/ride/Traffic/TrafficManager.h"

#include "game/modes/LevelsData/CampaignModeManager.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Traffic/TrafficMover.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/shaders.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <cstdlib>

namespace {

// Clear road needed between a spawn point and the near end of a car in the same lane, on top of
// that car's own front length.
constexpr float kLaneGap = 30.0f;
// Stands for both distance and speed when the lane ahead is empty. It must stay far above the 40
// at which TrafficMover starts to brake, so that an empty lane reads as free road.
constexpr float kNoVehicle = 999999.0f;

// Makes an empty child object as a light's anchor. Position is local to the car, so it follows the
// car when that is moved or turned round.
engine::Transform* LightAt(engine::GameObject* car, const char* name, const engine::Vector3& at)
{
    engine::GameObject* light = engine::GameObject::Create(name);
    light->transform()->SetParent(car->transform(), false);
    light->transform()->SetLocalPosition(at);
    return light->transform();
}

// The light cone on the road ahead of a car: a flat quad of a see-through unlit material whose
// "_Color" the car fades with its distance to the bike.
engine::Transform* LightCone(engine::GameObject* car, float halfWidth, const engine::Vector3& at)
{
    // Each car gets a material of its own, because each fades "_Color" by its own distance to the
    // bike and a shared one would fade all cones together.
    auto material
        = std::make_shared<engine::Material>(std::string(engine::Shaders::unlitTransparent), "LightCone");
    material->SetColor("_Color", engine::Color::white);
    engine::GameObject* cone = engine::Primitives::CreatePrimitive(
        engine::PrimitiveType::Quad, "tr_light_ground", std::move(material));
    cone->transform()->SetParent(car->transform(), false);
    cone->transform()->SetLocalPosition(at);
    // A quarter turn about x lays the upright quad on the road. Its local y then runs along the
    // road, which is why the length of 8 goes into the y scale below.
    cone->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    cone->transform()->SetLocalScale({halfWidth * 2.0f, 8.0f, 1.0f});
    return cone->transform();
}

} // namespace

// Each list is checked by itself, so a list that was filled beforehand is kept while the empty
// ones get their defaults.
void MainTrafficManager::FillDefaultContent()
{
    if (trafficTemplates.empty()) {
        trafficTemplates = {{"Car_Sedan", 1.0f, 2.3f, HornType::Car, false},
            {"Car_Hatch", 0.95f, 2.0f, HornType::Car, false}, {"Car_Van", 1.1f, 2.6f, HornType::Car, true},
            {"Bus_City", 1.3f, 5.5f, HornType::Bus, true}, {"Truck_Box", 1.3f, 4.5f, HornType::Truck, true},
            {"Car_Taxi", 1.0f, 2.3f, HornType::Car, false}};
    }
    // Starts from a copy of the plain list, so it has to come after that list is filled. With the
    // defaults the pool holds 6 cars, or 8 in high quality.
    if (trafficTemplatesHighGfx.empty()) {
        trafficTemplatesHighGfx = trafficTemplates;
        trafficTemplatesHighGfx.push_back({"Car_Sport", 1.0f, 2.2f, HornType::Car, false});
        trafficTemplatesHighGfx.push_back({"Truck_Tanker", 1.3f, 5.0f, HornType::Truck, true});
    }
    if (trafficSegmentTypes.empty()) {
        // The lane centres lie at half and one and a half times this value: 1.48092 and 4.44276.
        // In the two-way layouts both lists run from the middle of the road outwards, so x rises
        // with the index in the first list and falls in the opposite one. TrafficMover relies on
        // this order when it picks the direction of a lane change.
        const float w = 2.96184f;
        trafficSegmentTypes = {
            {"City_TwoWay", {1.48092f, 4.44276f}, w, true, {-1.48092f, -4.44276f}},
            {"City_OneWay", {-4.44276f, -1.48092f, 1.48092f, 4.44276f}, w, false, {}},
            {"Generic_TwoWay", {1.48092f, 4.44276f}, w, true, {-1.48092f, -4.44276f}},
            {"Generic_OneWay", {-4.44276f, -1.48092f, 1.48092f, 4.44276f}, w, false, {}},
        };
    }
}

engine::GameObject* MakeTrafficCar(const TrafficCarTemplate& carTemplate)
{
    engine::GameObject* car = engine::GameObject::Create(carTemplate.name);
    // The car stays inactive while it is put together. SetActive(true) at the end wakes it, and
    // TrafficMover::Awake then finds the rigid body and the light transforms it caches; a light
    // assigned after that would not be picked up.
    car->SetActive(false);
    car->SetTag("TrafficVehicle");
    auto* body = car->AddComponent<engine::Rigidbody>();
    // Kinematic, because TrafficMover drives the car by writing its position. TakeHit hands it to
    // physics and Activate takes it back.
    body->SetIsKinematic(true);
    auto* box = car->AddComponent<engine::BoxCollider>();
    box->SetSize({carTemplate.halfWidth * 2.0f, 1.5f, carTemplate.frontLength * 2.0f});
    // Half of the height of 1.5, so the box stands on the road instead of being sunk halfway into
    // it.
    box->SetCenter({0.0f, 0.75f, 0.0f});
    auto* mover = car->AddComponent<TrafficMover>();
    mover->hornType = carTemplate.hornType;
    mover->halfWidth = carTemplate.halfWidth;
    mover->frontLength = carTemplate.frontLength;
    const float w = carTemplate.halfWidth * 0.7f;
    const float f = carTemplate.frontLength;
    mover->stop_left = LightAt(car, "stop_left", {-w, 0.8f, -f});
    mover->stop_right = LightAt(car, "stop_right", {w, 0.8f, -f});
    if (carTemplate.hasMiddleStopLight) {
        mover->stop_middle = LightAt(car, "stop_middle", {0.0f, 1.4f, -f});
    }
    mover->shortlight_left = LightAt(car, "shortlight_left", {-w, 0.7f, f});
    mover->shortlight_right = LightAt(car, "shortlight_right", {w, 0.7f, f});
    mover->backlight_left = LightAt(car, "backlight_left", {-w, 0.7f, -f});
    mover->backlight_right = LightAt(car, "backlight_right", {w, 0.7f, -f});
    mover->signal_left = LightAt(car, "signal_left", {-carTemplate.halfWidth, 0.7f, f});
    mover->signal_right = LightAt(car, "signal_right", {carTemplate.halfWidth, 0.7f, f});
    // The cone is 8 long and centred 4 ahead of the front, so it begins right at the car: with a
    // front length of 2.3 it covers 2.3 to 10.3.
    mover->tr_light_ground = LightCone(car, carTemplate.halfWidth, {0.0f, 0.01f, f + 4.0f});
    // Only the sizes of the x and z offsets matter here. Awake stores them without sign, and
    // Activate picks the signs from the sun and the driving direction.
    mover->shadow = LightAt(car, "shadow", {0.3f, 0.02f, 0.4f});
    mover->shadowHigh = LightAt(car, "shadowHigh", {0.3f, 0.02f, 0.4f});
    car->SetActive(true);
    return car;
}

// Can be null when no bike is set, so the callers in this class test it and fall back to position
// 0 or speed 0.
MotorMover* TrafficManager::motorMover() const
{
    return RaceStandIn::Instance()->motorMover.get();
}

// Copies the first layout with this name here and into RaceStandIn, so both must be written
// together. An unknown name leaves the current layout in place. The count limits are not worked
// out again; that takes a new call of CheckNumOfTraffic.
void TrafficManager::SetTrafficSegment(std::string_view name)
{
    for (const TrafficSegment& segment : MainTrafficManager::Instance()->trafficSegmentTypes) {
        if (segment.segmentName == name) {
            activeTrafficSegment = segment;
            RaceStandIn::Instance()->activeTrafficSegment = segment;
            return;
        }
    }
}

const std::vector<float>& TrafficManager::LanesOfSide(bool isOppositeLane) const
{
    // The comparison below works as an exclusive or: asking for the opposite side and having the
    // sides swapped cancel each other out. On a one-way layout the opposite list is empty, so
    // callers must check the size before they index. The reference points into
    // activeTrafficSegment and shows the new lanes after a change of layout.
    const bool swap = Globals::driveOnLeft && activeTrafficSegment.hasOppositeLanes;
    return isOppositeLane != swap ? activeTrafficSegment.oppositeLanes : activeTrafficSegment.lanes;
}

// The order matters: the mode may overwrite the road's limits, and SetupInitModels reads the final
// numbers for its first target and the first wave.
void TrafficManager::Start()
{
    CheckNumOfTraffic();
    SetupNumVehiclesInTraffic();
    SetupInitModels();
}

void TrafficManager::CheckNumOfTraffic()
{
    randChangeLaneCount = engine::Random::Range(8, 15);
    // Example: a two-way road with 2 + 2 lanes gives n = 4, so max 12 and min 4. A bike with a top
    // speed of 180 km/h adds 2 to both, which makes 14 and 6. A one-way road with 4 lanes starts
    // from 12 and 7.
    int32_t n = static_cast<int32_t>(activeTrafficSegment.lanes.size());
    int32_t max = 0;
    int32_t min = 0;
    if (activeTrafficSegment.hasOppositeLanes) {
        n += static_cast<int32_t>(activeTrafficSegment.oppositeLanes.size());
        max = 3 * n;
        min = n;
    } else {
        max = 3 * n;
        min = n + 3;
    }
    const MotorMover* bike = motorMover();
    const float top = bike != nullptr ? bike->GetMaxSpeed() * GameStateManager::msToKmhFactor : 0.0f;
    // Slower bikes get more cars and the fastest get one fewer. From 250 to 299 nothing is added.
    // Without a bike the top speed counts as 0 and the road gets the full 3 extra.
    int32_t add = 0;
    if (top < 150.0f) {
        add = 3;
    } else if (top < 200.0f) {
        add = 2;
    } else if (top < 250.0f) {
        add = 1;
    } else if (top > 299.0f) {
        add = -1;
    }
    maxNumberOfTrafficVehicles = max + add;
    minNumberOfTrafficVehicles = min + add;
}

// Runs after CheckNumOfTraffic and replaces its limits where the mode has its own. Where a case
// sets nothing, as in Endless above level 1, the limits from the road and the bike remain.
void TrafficManager::SetupNumVehiclesInTraffic()
{
    // Equal limits pin the target: CalculateTargetTrafficVehicleCount steps one above the maximum
    // and falls straight back to the same number.
    auto all = [this](int32_t count) {
        maxNumberOfTrafficVehicles = minNumberOfTrafficVehicles = numOfTrafficVehicles = count;
    };
    switch (GameStateManager::gameMode) {
    case GameMode::Career:
        if (const auto level = CampaignModeManager::Instance()->GetCurrentLevelData()) {
            // A density of 60 gives 10 cars.
            all(level->TrafficDensity / 6);
        } else {
            engine::Debug::LogError("TrafficManager: no current campaign level; the road's counts stay");
        }
        break;
    case GameMode::Relax:
        all(GameStateManager::trafficDensityForRelaxMode / 6);
        break;
    case GameMode::Police:
        GameStateManager::trafficDensityForRelaxMode = 0;
        all(0);
        break;
    case GameMode::Dual: {
        DualModeManager* dual = DualModeManager::Instance();
        // The same density gives twice the cars once the difficulty is above 0: 60 becomes 12
        // instead of 6.
        all(dual->GetLevelDualMode().TrafficDensity / (dual->LevelDifficulty() > 0 ? 5 : 10));
        break;
    }
    case GameMode::Endless:
        if (PlayerStats::level == 1) {
            maxNumberOfTrafficVehicles = 10;
            minNumberOfTrafficVehicles = 5;
            numOfTrafficVehicles = 0;
        }
        break;
    case GameMode::TimeTrial:
        // With the default templates the pool is smaller than even the minimum here, so the number
        // of parked cars limits the traffic and not the target.
        maxNumberOfTrafficVehicles = 70;
        minNumberOfTrafficVehicles = 35;
        numOfTrafficVehicles = 8;
        break;
    }
}

void TrafficManager::UpdateTrafficDensity(float density)
{
    // The fraction is cut off twice, so 65.9 becomes 65 and then 10. The current target is left
    // alone: it climbs to a higher number one step at a time, or drops to a lower one at the next
    // step.
    const int32_t count = static_cast<int32_t>(density) / 6;
    maxNumberOfTrafficVehicles = minNumberOfTrafficVehicles = numOfTrafficVehicles = count;
}

void TrafficManager::SetupInitModels()
{
    // No pool is built and isInitWarmUpTraffic stays false, so there are no cars to place later
    // either.
    if (GameStateManager::gameMode == GameMode::Police) {
        return;
    }
    targetTrafficVehicleCount = minNumberOfTrafficVehicles;
    MainTrafficManager* main = MainTrafficManager::Instance();
    const std::vector<TrafficCarTemplate>& templates = Globals::graphicsQuality == GraphicsQuality::High
        ? main->trafficTemplatesHighGfx
        : main->trafficTemplates;
    MotorMover* bike = motorMover();
    const engine::Vector3 near = bike != nullptr ? bike->transform()->position() : engine::Vector3::zero;
    trafficVehicles.reserve(templates.size());
    for (size_t i = 0; i < templates.size(); ++i) {
        engine::GameObject* car = MakeTrafficCar(templates[i]);
        car->transform()->SetParent(transform(), false);
        car->transform()->SetLocalPosition(
            {near.x + engine::Random::Range(-5.0f, 5.0f), 0.0f, near.z + 5.0f});
        auto* mover = car->GetComponent<TrafficMover>();
        // These values are set after MakeTrafficCar because Awake runs inside it and resets them.
        // The index must be unique in the pool: GetFrontVehicleDistanceAndSpeed uses it to leave
        // out the car that asks.
        mover->isOnOppositeLane = false;
        mover->laneId = 0;
        mover->occupyingLaneId = -1;
        mover->trafficIndex = static_cast<int32_t>(i);
        mover->SetMotor(bike);
        // Parks the car without touching the active count, since it was never counted as active.
        mover->Deactivate(false);
        trafficVehicles.push_back({car, car->transform(), car->GetComponent<engine::BoxCollider>(), mover});
    }
    // Makes the timer look expired, so the first FixedUpdate already checks for a new car instead
    // of waiting a full interval.
    elapsedRespawnTime = trafficRespawnTime;
    WarmUpTraffic();
}

void TrafficManager::WarmUpTraffic()
{
    const bool completed = GameData::IsCompletedFirstLevelGame();
    engine::Debug::Log(std::string("Traffic warmed up: ") + (completed ? "True" : "False") + " num "
        + std::to_string(numOfTrafficVehicles));
    // The larger first wave needs both a finished first level and a planned number of cars. In all
    // other cases one car is tried, even when the planned number is 0.
    const int32_t count = completed && numOfTrafficVehicles != 0 ? engine::Random::Range(3, 5) : 1;
    InitialSpawnTraffic(count);
}

// Tries count cars and may place fewer, because a car whose lane is taken is dropped and not moved
// elsewhere. FixedUpdate is held off by isInitWarmUpTraffic until the wave is complete.
void TrafficManager::InitialSpawnTraffic(int32_t count)
{
    isInitWarmUpTraffic = false;
    const MotorMover* bike = motorMover();
    const float z0 = bike != nullptr ? bike->transform()->position().z : 0.0f;
    const float r = engine::Random::Range(10.0f, 20.0f);
    for (int32_t i = 0; i < count; ++i) {
        const TrafficVehicle* car = GetRandomInactiveCar();
        if (car == nullptr) {
            break;
        }
        const bool opposite = activeTrafficSegment.hasOppositeLanes && engine::Random::value() > 0.5f;
        const std::vector<float>& lanes = LanesOfSide(opposite);
        if (lanes.empty()) {
            continue;
        }
        const int32_t lane = engine::Random::Range(0, static_cast<int32_t>(lanes.size()));
        // Cars are tried 20 apart: with the bike at 0 and r = 15 they go to 15, 35 and 55. That is
        // less than the 30 plus front length a lane needs, so two in a row end up in different
        // lanes or the second is skipped.
        const float z = z0 + r + 20.0f * static_cast<float>(i);
        if (IsLaneAvailableOnPoint(lane, opposite, z)) {
            car->trafficMover->Activate(lane, opposite, {lanes[static_cast<size_t>(lane)], 0.0f, z}, false);
        }
    }
    isInitWarmUpTraffic = true;
}

// The target climbs by one per interval and falls back to the minimum after the maximum, so
// traffic swells and thins in waves. With limits 6 and 14 it runs 6, 7, up to 14 and then 6 again.
// A lower target removes no cars; it only stops new ones until enough have left the road.
void TrafficManager::CalculateTargetTrafficVehicleCount()
{
    elapsedTargetTrafficCountChangeTime += engine::Time::fixedDeltaTime();
    if (elapsedTargetTrafficCountChangeTime > targetTrafficCountChangeTime) {
        ++targetTrafficVehicleCount;
        if (targetTrafficVehicleCount > maxNumberOfTrafficVehicles) {
            targetTrafficVehicleCount = minNumberOfTrafficVehicles;
        }
        elapsedTargetTrafficCountChangeTime = 0.0f;
    }
}

void TrafficManager::FixedUpdate()
{
    // Without the last test a check could run before the pool and the first wave are ready.
    if (GameStateManager::gameMode == GameMode::Police || GameStateManager::gameState == GameState::Finished
        || !isInitWarmUpTraffic) {
        return;
    }
    CalculateTargetTrafficVehicleCount();
    if (forceRespawn) {
        CheckForRespawn();
        return;
    }
    elapsedRespawnTime += engine::Time::fixedDeltaTime();
    if (elapsedRespawnTime > trafficRespawnTime) {
        CheckForRespawn();
        elapsedRespawnTime = 0.0f;
        // Each check shortens the next wait: 2.8, 2.6 and so on. After about 21 seconds the
        // interval is used up and forceRespawn makes every fixed step a check.
        trafficRespawnTime -= 0.2f;
        if (trafficRespawnTime <= 0.0f) {
            forceRespawn = true;
        }
    }
}

// Wakes at most one car per call. Each early return just means no car this time; nothing is queued
// and the next check starts afresh.
void TrafficManager::CheckForRespawn()
{
    if (activeTrafficVehicleCount >= targetTrafficVehicleCount) {
        return;
    }
    const TrafficVehicle* car = GetRandomInactiveCar();
    if (car == nullptr) {
        return;
    }
    bool opposite = false;
    if (activeTrafficSegment.hasOppositeLanes) {
        int32_t oncoming = 0;
        int32_t same = 0;
        for (const TrafficVehicle& vehicle : trafficVehicles) {
            if (vehicle.trafficMover->isActive) {
                ++(vehicle.trafficMover->isOnOppositeLane ? oncoming : same);
            }
        }
        // Keeps the oncoming side from running dry: with 4 cars going the bike's way and 1
        // oncoming, 3 < 4 forces an oncoming one. With 2 oncoming, 6 < 4 fails and chance decides.
        opposite = 3 * oncoming < same || engine::Random::Range(0, 2) == 0;
    }
    const std::vector<float>& lanes = LanesOfSide(opposite);
    const auto n = static_cast<int32_t>(lanes.size());
    if (n < 1) {
        return;
    }
    const MotorMover* bike = motorMover();
    // The distance has to stay below the cars' deactivationForwardDistance, or a new car would be
    // parked again in its first FixedUpdate.
    const float pointZ = (bike != nullptr ? bike->transform()->position().z : 0.0f) + trafficRespawnDistance;
    const int32_t start = engine::Random::Range(0, n);
    int32_t lane = -1;
    for (int32_t i = 0; i < n && lane < 0; ++i) {
        // Tries every lane once from a random start: with 4 lanes and start 3 the order is 3, 0,
        // 1, 2. This spreads the cars without missing a free lane.
        const int32_t candidate = (start + i) % n;
        if (IsLaneAvailableOnPoint(candidate, opposite, pointZ)) {
            lane = candidate;
        }
    }
    if (lane < 0) {
        return;
    }
    bool mayChangeLane = false;
    if (!opposite) {
        // Counted only once a lane is found, so failed attempts do not use up the interval. One
        // car in every randChangeLaneCount going the bike's way gets the permit, and then a new
        // interval is drawn.
        ++curChangeLaneNo;
        if (curChangeLaneNo >= randChangeLaneCount) {
            mayChangeLane = true;
            randChangeLaneCount = engine::Random::Range(8, 15);
            curChangeLaneNo = 0;
        }
    }
    car->trafficMover->Activate(
        lane, opposite, {lanes[static_cast<size_t>(lane)], 0.0f, pointZ}, mayChangeLane);
}

const TrafficVehicle* TrafficManager::GetRandomInactiveCar() const
{
    const auto n = static_cast<int32_t>(trafficVehicles.size());
    if (n < 1) {
        return nullptr;
    }
    // A random start with wrap-around varies which model appears next. The result points into
    // trafficVehicles, so the vector must not change while the pointer is in use.
    const int32_t start = engine::Random::Range(0, n);
    for (int32_t i = 0; i < n - 1; ++i) {
        const TrafficVehicle& car = trafficVehicles[static_cast<size_t>((start + i) % n)];
        if (!car.trafficMover->isActive) {
            return &car;
        }
    }
    return nullptr;
}

// Lane numbers start at 0 on both sides, so the side must match as well. A car changing lanes
// blocks the old lane and the new one until it arrives. For a bus with front length 5.5 the point
// must be at least 35.5 away from its centre, ahead or behind.
bool TrafficManager::IsLaneAvailableOnPoint(int32_t laneId, bool isOppositeLane, float pointZ) const
{
    for (const TrafficVehicle& vehicle : trafficVehicles) {
        const TrafficMover& car = *vehicle.trafficMover;
        if (!car.isActive || car.isHitKickting || car.isOnOppositeLane != isOppositeLane
            || (car.laneId != laneId && car.occupyingLaneId != laneId)) {
            continue;
        }
        if (std::fabs(pointZ - car.GetPosZ()) < car.frontLength + kLaneGap) {
            return false;
        }
    }
    return true;
}

// Finds the nearest car ahead of frontZ, the asking car's front end, in the lane it is in or the
// one it is moving into. Oncoming cars are left out. With nothing ahead, dist and spd both stay at
// kNoVehicle.
void TrafficManager::GetFrontVehicleDistanceAndSpeed(int32_t tIndex, int32_t laneId, int32_t occupyingLaneId,
    float frontZ, float& dist, float& spd, bool& isInside) const
{
    dist = kNoVehicle;
    spd = kNoVehicle;
    isInside = false;
    for (const TrafficVehicle& vehicle : trafficVehicles) {
        const TrafficMover& car = *vehicle.trafficMover;
        // A car flying off after a kick is moved by physics only: it holds no lane.
        if (car.trafficIndex == tIndex || !car.isActive || car.isOnOppositeLane || car.isHitKickting) {
            continue;
        }
        // The test for >= 0 is needed because -1 means no lane change. Without it, -1 would equal
        // the -1 of each car that keeps its lane, and cars in all lanes would count.
        const bool matches = car.laneId == laneId || car.occupyingLaneId == laneId
            || (occupyingLaneId >= 0
                && (car.laneId == occupyingLaneId || car.occupyingLaneId == occupyingLaneId));
        if (!matches) {
            continue;
        }
        const float z = car.GetPosZ();
        const float f = car.frontLength;
        // The front end lies within another car's length. That overrides any gap found so far, so
        // the search ends here. A car at z 100 with front length 2.3 covers 97.7 to 102.3, so a
        // frontZ of 98 is inside.
        if (z - f < frontZ && frontZ < z + f) {
            dist = 0.0f;
            spd = car.curSpeed;
            isInside = true;
            return;
        }
        if (z - f >= frontZ || z + f == frontZ) {
            // Measured from the asking car's front to the other car's rear: 97.7 - 60 = 37.7 for
            // the same car seen from 60.
            const float gap = z - f - frontZ;
            if (gap < dist) {
                dist = gap;
                spd = car.curSpeed;
            }
        }
    }
}
