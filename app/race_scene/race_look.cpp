/*
 * Builds the visible parts of a race scene out of coloured primitives. A scene name picks a
 * Location, the Location picks the colours in RaceMaterials, and those shared materials go both to
 * the weather's groups and to the meshes, so a change to one material shows on every part that
 * uses it. The road is dressed straight away and must already have its children. The cars are
 * dressed later by RaceCarDresser, which waits for the traffic pool to fill.
 */
#include "app/race_scene/race_look.h"

#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Traffic/TrafficMover.h"
#include "game/ride/Weather/SceneObjectHolder.h"
#include "game/ride/Weather/WeatherManager.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/lens_flare.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shaders.h"

#include <string>

namespace lanesplit {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Spacing of the stripe rows: they run at x = -2.96184, 0 and 2.96184 on asphalt that reaches from
// -9 to 9.
constexpr float kLaneWidth = 2.96184f;

std::shared_ptr<engine::Material> MakeMaterial(std::string_view shader, const char* name, engine::Color color)
{
    auto material = std::make_shared<engine::Material>(std::string(shader), name);
    material->SetColor(color);
    return material;
}

std::shared_ptr<engine::Material> Lit(const char* name, engine::Color color)
{
    return MakeMaterial(engine::Shaders::lit, name, color);
}

// Position and scale are set after parenting and as local values, so callers give them in the
// parent's frame and the part moves along with it.
GameObject* Part(GameObject& parent, PrimitiveType type, const char* name, Vector3 at, Vector3 scale,
    const std::shared_ptr<engine::Material>& material)
{
    GameObject* part = engine::Primitives::CreatePrimitive(type, name, material);
    part->transform()->SetParent(parent.transform(), false);
    part->transform()->SetLocalPosition(at);
    part->transform()->SetLocalScale(scale);
    return part;
}

engine::Color RoadsideColor(Location location)
{
    switch (location) {
    case Location::Desert:
        return {0.86f, 0.72f, 0.48f, 1.0f};
    case Location::Winter:
        return {0.92f, 0.94f, 0.98f, 1.0f};
    case Location::City:
        return {0.5f, 0.5f, 0.52f, 1.0f};
    // The highway shares the green below, which also serves any value outside the enum.
    case Location::Highway:
        break;
    }
    return {0.35f, 0.6f, 0.3f, 1.0f};
}

// The height of the roadside props: city blocks, desert rocks, trees elsewhere.
float PropHeight(Location location)
{
    return location == Location::City ? 18.0f : (location == Location::Desert ? 2.0f : 5.0f);
}

// Expects a parent whose origin lies at road level in the middle of the tunnel. The walls are 1
// thick around x = -10.5 and 10.5, leaving 20 units clear, and stand from 0 to 7. The roof spans
// 22, so it covers both wall tops.
void DressTunnel(GameObject& tunnel, float length, const RaceMaterials& materials)
{
    Part(tunnel, PrimitiveType::Cube, "WallLeft", {-10.5f, 3.5f, 0.0f}, {1.0f, 7.0f, length},
        materials.tunnel);
    Part(tunnel, PrimitiveType::Cube, "WallRight", {10.5f, 3.5f, 0.0f}, {1.0f, 7.0f, length},
        materials.tunnel);
    Part(tunnel, PrimitiveType::Cube, "Roof", {0.0f, 7.5f, 0.0f}, {22.0f, 1.0f, length}, materials.tunnel);
}

void DressRoadPart(GameObject& part, float length, const RaceMaterials& materials, Location location)
{
    Part(part, PrimitiveType::Cube, "Asphalt", {0.0f, -0.05f, 0.0f}, {18.0f, 0.1f, length}, materials.road);
    for (float x : {-kLaneWidth, 0.0f, kLaneWidth}) {
        // Stripes are 3 long with gaps of 6. For a length of 90 the centres run from -42 to 39,
        // ten per row, and the next part's first stripe again follows after 9. A length that is
        // not a multiple of 9 breaks that rhythm at the seam.
        for (float z = -length * 0.5f + 3.0f; z < length * 0.5f; z += 9.0f) {
            Part(part, PrimitiveType::Cube, "Stripe", {x, 0.01f, z}, {0.15f, 0.02f, 3.0f}, materials.stripe);
        }
    }
    const float side = location == Location::City ? 7.0f : 5.0f;
    const float height = PropHeight(location);
    // The loop value is the side of the road, -1 or 1. The ground is 100 wide around 59, so it
    // begins at 9, where the asphalt ends, and its top lies 0.05 below the asphalt's.
    for (float x : {-1.0f, 1.0f}) {
        Part(part, PrimitiveType::Cube, "Ground", {x * 59.0f, -0.1f, 0.0f}, {100.0f, 0.1f, length},
            materials.roadside);
        // Props stand every 30 units, at -35, -5 and 25 for a length of 90. In the city the centre
        // is near 16 and the width 7, so the inner face stays around 12.5, clear of the asphalt.
        // The z term shifts each prop sideways by less than 0.25, so the row is not perfectly
        // straight.
        for (float z = -length * 0.5f + 10.0f; z < length * 0.5f; z += 30.0f) {
            Part(part, PrimitiveType::Cube, "Prop", {x * (9.0f + side + 0.5f * z / length), height * 0.5f, z},
                {side, height, side * 1.2f}, materials.props);
        }
    }
}

} // namespace

Location LocationOfRaceScene(std::string_view sceneName)
{
    if (sceneName.starts_with("SunsetMap")) {
        return Location::Desert;
    }
    if (sceneName.starts_with("SnowMap")) {
        return Location::Winter;
    }
    // Must be tested before "City", which is also a prefix of "CityMapDay"; swapped, the highway
    // scenes would come out as the city. Names that match no prefix fall back to the highway.
    if (sceneName.starts_with("CityMap")) {
        return Location::Highway;
    }
    if (sceneName.starts_with("City")) {
        return Location::City;
    }
    return Location::Highway;
}

RaceMaterials::RaceMaterials(Location location)
    : road(Lit("Asphalt", {0.32f, 0.32f, 0.34f, 1.0f}))
    , roadside(Lit("Roadside", RoadsideColor(location)))
    , props(Lit("Props", {0.6f, 0.6f, 0.6f, 1.0f}))
    , carBody(Lit("CarBody", {0.8f, 0.2f, 0.15f, 1.0f}))
    , carGlass(Lit("CarGlass", {0.15f, 0.2f, 0.28f, 1.0f}))
    , tunnel(Lit("Tunnel", {0.3f, 0.28f, 0.26f, 1.0f}))
    , stripe(MakeMaterial(engine::Shaders::unlitColor, "Stripe", {0.95f, 0.95f, 0.9f, 1.0f}))
    , shadow(MakeMaterial(engine::Shaders::unlitTransparent, "Shadow", {0.0f, 0.0f, 0.0f, 0.45f}))
{
}

// Assignment replaces a group's old content, and the four location groups are emptied first, so
// materials from an earlier call do not linger. Afterwards exactly one of those four holds the
// tunnel material.
void SetWeatherGroups(const RaceMaterials& materials, Location location)
{
    WeatherManager* weather = WeatherManager::Instance();
    weather->affectedMaterialsCars = {materials.carBody};
    weather->affectedMaterialsEchoLogin = {materials.roadside};
    weather->affectedMaterialsCommon = {materials.props};
    weather->affectedMaterialsForHighway.clear();
    weather->affectedMaterialsForDesert.clear();
    weather->affectedMaterialsForCity.clear();
    weather->affectedMaterialsForWinter.clear();
    switch (location) {
    case Location::Desert:
        weather->affectedMaterialsForDesert = {materials.tunnel};
        break;
    case Location::City:
        weather->affectedMaterialsForCity = {materials.tunnel};
        break;
    case Location::Winter:
        weather->affectedMaterialsForWinter = {materials.tunnel};
        break;
    case Location::Highway:
        weather->affectedMaterialsForHighway = {materials.tunnel};
        break;
    }
}

// Tells the road's direct children apart by comparing them with the tunnel and train objects;
// whatever is neither counts as a road part. Parts are added below the children, so the child
// count stays fixed during the loop. Nothing checks for earlier dressing, so a second call would
// add a second set.
void DressRoad(TerrainManager& road, const RaceMaterials& materials, Location location)
{
    const float length = road.roadLength;
    for (int32_t i = 0; i < road.transform()->childCount(); ++i) {
        GameObject& part = *road.transform()->GetChild(i)->gameObject();
        if (&part == road.tunnelObject.get()) {
            DressTunnel(part, road.tunnelHalfLength * 2.0f, materials);
        } else if (&part == road.trainObject.get()) {
            // The wagons are one box 80 long that borrows the tunnel material, so weather changes
            // to that material reach the train too.
            Part(part, PrimitiveType::Cube, "Wagons", {0.0f, 1.5f, 0.0f}, {3.0f, 3.0f, 80.0f},
                materials.tunnel);
        } else {
            DressRoadPart(part, length, materials, location);
        }
    }
}

void BuildSky(GameObject& skyCamera, bool night)
{
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogStartDistance(60.0f);
    // Linear fog is complete at 480, short of the race camera's far plane at 600, so distant road
    // has faded out before it is clipped.
    engine::RenderSettings::SetFogEndDistance(480.0f);
    GameObject* sky = engine::Primitives::CreatePrimitive(PrimitiveType::Cube, "Sky",
        std::make_shared<engine::Material>(std::string(engine::Shaders::skyGradient), "NoSky"));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({night ? 20.0f : 50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Directional);
    light->SetColor(
        night ? engine::Color(0.55f, 0.62f, 0.85f, 1.0f) : engine::Color(1.0f, 0.96f, 0.88f, 1.0f));
    light->SetIntensity(night ? 0.35f : 1.1f);
    GameObject* flare = GameObject::Create("LensFlare");
    flare->AddComponent<engine::LensFlare>()->SetColor({1.0f, 0.92f, 0.75f, 1.0f});
    auto* holder = GameObject::Create("SceneObjectHolder")->AddComponent<SceneObjectHolder>();
    holder->skyCamera = &skyCamera;
    holder->skyObject = sky;
    holder->directionalLight = sun;
    holder->lensFlare = flare;
}

void RaceCarDresser::Update()
{
    TrafficManager* pool = traffic.get();
    // Without a pool there is nothing to wait for, so the component switches off; the link must be
    // set before the first update.
    if (pool == nullptr) {
        SetEnabled(false);
        return;
    }
    if (pool->trafficVehicles.empty()) {
        return; // not built yet
    }
    for (const TrafficVehicle& vehicle : pool->trafficVehicles) {
        TrafficMover* car = vehicle.trafficMover.get();
        // An existing "Body" child marks a car as dressed, which keeps it from getting a second
        // set.
        if (car == nullptr || car->transform()->Find("Body") != nullptr) {
            continue;
        }
        // The mover stores half extents. A halfWidth of 1 and a frontLength of 2 give a body 2
        // wide and 4 long, with a cabin 1.8 wide and 2 long set back by 0.4.
        const float w = car->halfWidth * 2.0f;
        const float l = car->frontLength * 2.0f;
        Part(*car->gameObject(), PrimitiveType::Cube, "Body", {0.0f, 0.55f, 0.0f}, {w, 0.8f, l}, body);
        Part(*car->gameObject(), PrimitiveType::Cube, "Cabin", {0.0f, 1.2f, -0.1f * l},
            {w * 0.9f, 0.55f, l * 0.5f}, glass);
        for (engine::Transform* spot : {car->shadow.get(), car->shadowHigh.get()}) {
            if (spot != nullptr && spot->Find("Shade") == nullptr) {
                GameObject* shade = Part(*spot->gameObject(), PrimitiveType::Quad, "Shade", Vector3::zero,
                    {w * 1.1f, l * 1.05f, 1.0f}, shadow);
                // The quad stands upright in its own XY plane. Turning it 90 degrees about X lays
                // it flat, so its Y scale, taken from the car's length, runs along the road.
                shade->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            }
        }
    }
    SetEnabled(false);
}

} // namespace lanesplit
