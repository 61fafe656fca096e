#pragma once
// The traffic of a race: a fixed pool of cars, one per car template, made when the race scene
// starts and recycled for the whole run. It decides how many cars may be on the road (from the
// mode, the road's lanes and the bike's top speed), places the first wave, keeps a respawn timer
// that brings new cars in 250 m ahead of the bike, and answers the lane queries the cars use to
// keep their distance. The road layouts and car templates are kept by the global
// MainTrafficManager. Main thread only.

#include "game/ride/Bike/TrafficSegment.h"
#include "game/ride/Data/GameTypes.h"

#include "framework/Core/Patterns/SingletonGlobal.h"
#include "framework/Core/Patterns/SingletonScene.h"

#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
} // namespace engine
class MotorMover;
class TrafficMover;

// One car template: its name, size, horn and whether it has a middle brake light.
struct TrafficCarTemplate {
    std::string name;
    float halfWidth = 1.5f;
    float frontLength = 5.0f;
    HornType hornType = HornType::Car;
    bool hasMiddleStopLight = false;
};

class MainTrafficManager : public Zarvo::SingletonGlobal<MainTrafficManager> {
public:
    MainTrafficManager() = default;
    MainTrafficManager(const MainTrafficManager&) = default;
    ~MainTrafficManager() override = default;

    std::vector<TrafficCarTemplate> trafficTemplates;
    std::vector<TrafficCarTemplate> trafficTemplatesHighGfx;
    std::vector<TrafficSegment> trafficSegmentTypes;

    // The game's own cars (cars, buses and trucks for both template lists) and its four road
    // layouts, on a manager whose lists are still empty.
    void FillDefaultContent();
};

// A car of the template's size, tag "TrafficVehicle", with a kinematic rigid body, a collider and
// the light objects, parked and woken.
engine::GameObject* MakeTrafficCar(const TrafficCarTemplate& carTemplate);

struct TrafficVehicle {
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::Collider> collider;
    engine::Ref<TrafficMover> trafficMover;
};

class TrafficManager : public Zarvo::SingletonScene<TrafficManager> {
public:
    TrafficManager() = default;
    TrafficManager(const TrafficManager&) = default;
    ~TrafficManager() override = default;

    MotorMover* motorMover() const;

    void Start() override;
    void FixedUpdate() override;

    void SetTrafficSegment(std::string_view name);
    const TrafficSegment& GetTrafficSegment() const { return activeTrafficSegment; }
    bool IsLaneAvailableOnPoint(int32_t laneId, bool isOppositeLane, float pointZ) const;
    void GetFrontVehicleDistanceAndSpeed(int32_t tIndex, int32_t laneId, int32_t occupyingLaneId,
        float frontZ, float& dist, float& spd, bool& isInside) const;
    void UpdateTrafficDensity(float density);

    void CheckNumOfTraffic();
    void SetupNumVehiclesInTraffic();
    void SetupInitModels();
    void WarmUpTraffic();
    void InitialSpawnTraffic(int32_t count);
    void CheckForRespawn();
    const TrafficVehicle* GetRandomInactiveCar() const;
    void CalculateTargetTrafficVehicleCount();

    // The lane list of a side: oncoming cars use `oppositeLanes` and the others `lanes`, swapped
    // under left-hand traffic on a segment with opposite lanes.
    const std::vector<float>& LanesOfSide(bool isOppositeLane) const;

    bool forceRespawn = false;
    float trafficRespawnTime = 3.0f;
    float trafficRespawnDistance = 250.0f;
    float targetTrafficCountChangeTime = 20.0f;
    TrafficSegment activeTrafficSegment{};
    std::vector<TrafficVehicle> trafficVehicles;
    int32_t activeTrafficVehicleCount = 0;
    int32_t targetTrafficVehicleCount = 0;
    int32_t maxNumberOfTrafficVehicles = 15;
    int32_t minNumberOfTrafficVehicles = 5;
    float elapsedRespawnTime = 0.0f;
    float elapsedTargetTrafficCountChangeTime = 0.0f;
    int32_t randChangeLaneCount = 10;
    int32_t curChangeLaneNo = 0;
    int32_t numOfTrafficVehicles = 0;
    bool isInitWarmUpTraffic = false;
};
