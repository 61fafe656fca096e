#pragma once
// What a race scene looks like: the road parts dressed for the location (asphalt, lane stripes,
// ground and roadside props, tunnel walls, the train's wagons), the traffic cars' bodies, cabins
// and shadow quads, the sky object, the sun, the lens flare and the scene's object holder, and the
// weather's material groups. Built once per scene load; nothing here runs per frame.

#include "game/ride/Data/GameStateManager.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class Material;
} // namespace engine
class TerrainManager;
class TrafficManager;

namespace lanesplit {

// The location a race scene's name stands for: "CityMap" the highway, "SunsetMap" the desert,
// "City" the city and "SnowMap" the winter road.
Location LocationOfRaceScene(std::string_view sceneName);

// The materials of one race scene, also handed to the weather's material groups.
struct RaceMaterials {
    explicit RaceMaterials(Location location);

    std::shared_ptr<engine::Material> road;
    std::shared_ptr<engine::Material> roadside;
    std::shared_ptr<engine::Material> props;
    std::shared_ptr<engine::Material> carBody;
    std::shared_ptr<engine::Material> carGlass;
    std::shared_ptr<engine::Material> tunnel;
    std::shared_ptr<engine::Material> stripe;
    std::shared_ptr<engine::Material> shadow;
};

// The weather's material groups: the cars, the echo group (the roadside), the common group (the
// props) and the location's own group (the tunnel).
void SetWeatherGroups(const RaceMaterials& materials, Location location);

// Dresses every road part, the tunnel and the train of the road.
void DressRoad(TerrainManager& road, const RaceMaterials& materials, Location location);

// Fog, the sky object, the sun, the lens flare and the object holder the weather steers, with
// `skyCamera` as its sky camera; a night race has a dimmer, bluer sun.
void BuildSky(engine::GameObject& skyCamera, bool night);

// Gives each car of the traffic pool its body, cabin and shadow quads once the pool is built (the
// traffic manager builds it when it starts), then turns itself off.
class RaceCarDresser : public engine::Behaviour {
public:
    RaceCarDresser() = default;
    RaceCarDresser(const RaceCarDresser&) = default;
    ~RaceCarDresser() override = default;

    void Update() override;

    engine::Ref<TrafficManager> traffic;
    std::shared_ptr<engine::Material> body;
    std::shared_ptr<engine::Material> glass;
    std::shared_ptr<engine::Material> shadow;
};

} // namespace lanesplit
