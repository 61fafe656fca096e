/*
 * Builds a complete race out of the game's singletons and plain primitives, so that a frame can be
 * drawn without the game's own models. The constructor writes the static race records first and
 * then builds bike, camera, lights, road and traffic in that order, since later steps use pointers
 * set by earlier ones; effects and weather follow. A caller then steps one frame, calls
 * StartTraffic and, where wanted, TunnelAhead, and steers the race through the public pointers
 * between frames. Parts of one kind share one material, so a colour set on it reaches all of them.
 */
#pragma once
// A small race scene for pictures and benchmarks, built in the current Runtime: the catalogue's
// first bike riding the endless road of the game's content with a lit road, roadside and tunnel
// shapes per location, the traffic pool with car bodies and shadows, the curved road, a camera
// behind the bike that is also the sky camera, a sky object, the sun, a lens flare, the race
// effects and the weather with its material groups. The weather's preset is the seeded random
// pick; rain or snow are then set as asked, before the first frame.

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/MotorTemplates.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Effects/EffectManager.h"
#include "game/ride/Effects/RaceEffectContent.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Road/CurvedRoadManager.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "game/ride/Traffic/TrafficMover.h"
#include "game/ride/Weather/SceneObjectHolder.h"
#include "game/ride/Weather/WeatherManager.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/curved_world.h"
#include "engine/graphics/lens_flare.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shaders.h"
#include "engine/io/resources.h"

#include <memory>
#include <string>
#include <vector>

namespace lanesplit::testing {

// The defaults give a dry noon race on the highway at High graphics. Location also decides the
// ground colour, the size of the roadside props, the traffic segment and which weather material
// list gets the tunnel.
struct RaceSceneOptions {
    Location location = Location::Highway;
    TimeOfDay timeOfDay = TimeOfDay::Noon;
    bool rain = false;
    bool snow = false;
    GraphicsQuality graphics = GraphicsQuality::High;
};

// The raw pointers do not own what they point to, and the scene does not remove its objects when
// it is destroyed. Material members are initialised before the constructor body runs, which the
// build steps rely on.
class RaceScene {
public:
    explicit RaceScene(const RaceSceneOptions& options)
    {
        GameStateManager::location = options.location;
        GameStateManager::timeOfDay = options.timeOfDay;
        GameStateManager::gameMode = GameMode::Endless;
        Globals::graphicsQuality = options.graphics;
        // Clears the live state of an earlier race; the location written above survives it.
        GameStateManager::Reset();
        const bool city = options.location == Location::City;
        // Half of a lane that is 2.96184 wide. The outer lane's centre is 4.44276, so the right
        // border is 4.44276 + 1.48092 + 0.2 = 6.12368, just outside that lane, and the left border
        // mirrors it.
        const float half = 2.96184f * 0.5f;
        GameStateManager::terrainRightBorder = 4.44276f + half + 0.2f;
        GameStateManager::terrainLeftBorder = (city ? -4.44276f : -4.44276f) - half - 0.2f;

        BuildBike();
        BuildCamera();
        BuildLights();
        BuildRoad(options.location);
        BuildTraffic(city);
        effects = engine::GameObject::Create("Effects")->AddComponent<EffectManager>();
        RaceEffectContent::SetUp(*effects);
        // Has to happen before the first frame, so that the scrape point is there when the effects
        // start.
        RaceEffectContent::AddScrapePos(*bike->gameObject());

        WeatherManager* weather = WeatherManager::Instance();
        // The lists take the same shared materials that the parts were built with, not copies, so
        // whatever is done to them shows on the parts. Road, stripe, glass and shadow materials
        // are put in no list here. The conditional below selects one location's list and assigns
        // the tunnel material to it.
        weather->affectedMaterialsCars = {carMaterial};
        weather->affectedMaterialsEchoLogin = {roadsideMaterial};
        weather->affectedMaterialsCommon = {propMaterial};
        (options.location == Location::Desert          ? weather->affectedMaterialsForDesert
                : options.location == Location::City   ? weather->affectedMaterialsForCity
                : options.location == Location::Winter ? weather->affectedMaterialsForWinter
                                                       : weather->affectedMaterialsForHighway)
            = {tunnelMaterial};
        weather->SetRandomWeather();
        // The flags are written after the random pick, so the options have the last word on rain
        // and snow.
        GameStateManager::isRaining = options.rain;
        GameStateManager::isSnowing = options.snow;
    }

    // Once the traffic pool exists (after the first frame): car bodies and shadows, the first wave
    // of cars and a pool kept full.
    void StartTraffic(int32_t cars = 10)
    {
        for (const TrafficVehicle& vehicle : traffic->trafficVehicles) {
            TrafficMover* car = vehicle.trafficMover.get();
            // A car that already has a Body was dressed by an earlier call, so calling
            // StartTraffic again adds no second set of parts.
            if (car == nullptr || car->transform()->Find("Body") != nullptr) {
                continue;
            }
            // The mover stores half sizes. The front length is used for both ends, which centres
            // the body on the car's origin.
            const float w = car->halfWidth * 2.0f;
            const float l = car->frontLength * 2.0f;
            Part(car->gameObject(), engine::PrimitiveType::Cube, "Body", {0.0f, 0.55f, 0.0f}, {w, 0.8f, l},
                carMaterial);
            Part(car->gameObject(), engine::PrimitiveType::Cube, "Cabin", {0.0f, 1.2f, -0.1f * l},
                {w * 0.9f, 0.55f, l * 0.5f}, glassMaterial);
            // Either shadow may be missing, and one that already has a Shade is left alone. The
            // shade is 10% wider and 5% longer than the body, so that its edge shows around the
            // car.
            for (engine::Transform* shadow : {car->shadow.get(), car->shadowHigh.get()}) {
                if (shadow != nullptr && shadow->Find("Shade") == nullptr) {
                    engine::GameObject* shade = Part(shadow->gameObject(), engine::PrimitiveType::Quad,
                        "Shade", engine::Vector3::zero, {w * 1.1f, l * 1.05f, 1.0f}, shadowMaterial);
                    // A quad stands upright; turned by 90 degrees about x it lies flat, and its
                    // height, l × 1.05, then runs along the car.
                    shade->transform()->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                }
            }
        }
        // A few cars ahead beside the bike's lane (oncoming ones on the left), then a pool kept full.
        const float z = bike->transform()->position().z;
        // Lane 0 is the one next to the centre line and lane 1 the outer one, on both sides of the
        // road. The bike's own lane at x 1.48092 stays free. With the bike at z 50, the cars stand
        // at z 78, 120 and 170.
        const struct {
            int32_t lane;
            bool opposite;
            float x, ahead;
        } placed[] = {{1, false, 4.44276f, 28.0f}, {0, true, -1.48092f, 70.0f}, {1, true, -4.44276f, 120.0f}};
        // Everything active is taken off the road first, so that the placed cars can use the first
        // entries of the pool without meeting one already in use.
        for (const TrafficVehicle& vehicle : traffic->trafficVehicles) {
            if (vehicle.trafficMover->isActive) {
                vehicle.trafficMover->Deactivate(true);
            }
        }
        size_t next = 0;
        for (const auto& p : placed) {
            // A pool with fewer than three vehicles places as many cars as it has and drops the
            // rest.
            if (next < traffic->trafficVehicles.size()) {
                traffic->trafficVehicles[next++].trafficMover->Activate(
                    p.lane, p.opposite, {p.x, 0.0f, z + p.ahead}, false);
            }
        }
        // Set after the placing, so that the pool is filled up around the cars already standing
        // there.
        traffic->forceRespawn = true;
        traffic->targetTrafficVehicleCount = cars;
    }

    // The road's tunnel laid with its entrance `ahead` metres in front of the bike.
    void TunnelAhead(float ahead)
    {
        // The tunnel's position is its centre, so half its length is added to put the entrance at
        // the wanted distance. With the bike at z 100, `ahead` 30 and a half length of 50, the
        // centre is at 180 and the entrance at 130.
        const float z = bike->transform()->position().z + ahead + terrain->tunnelHalfLength;
        terrain->tunnelPosZ = z;
        terrain->isTunnelActive = true;
        // The bike is still in front of the entrance, whatever an earlier tunnel left in this
        // flag.
        terrain->isMotorInTunnel = false;
        if (engine::GameObject* tunnel = terrain->tunnelObject.get()) {
            // The object gets the same z as tunnelPosZ; if the two differed, the visible tunnel
            // and the one the terrain reckons with would lie apart.
            tunnel->transform()->SetPosition(
                {terrain->tunnelPosX, terrain->terrainOffsetY + terrain->tunnelPosY, z});
            tunnel->SetActive(true);
        }
    }

    MotorMover* bike = nullptr;
    engine::Camera* camera = nullptr;
    TerrainManager* terrain = nullptr;
    TrafficManager* traffic = nullptr;
    EffectManager* effects = nullptr;
    std::shared_ptr<engine::Material> roadMaterial = Lit("Asphalt", {0.32f, 0.32f, 0.34f, 1.0f});
    std::shared_ptr<engine::Material> roadsideMaterial = Lit("Roadside", {0.7f, 0.7f, 0.7f, 1.0f});
    std::shared_ptr<engine::Material> propMaterial = Lit("Props", {0.6f, 0.6f, 0.6f, 1.0f});
    std::shared_ptr<engine::Material> carMaterial = Lit("CarBody", {0.8f, 0.2f, 0.15f, 1.0f});
    std::shared_ptr<engine::Material> glassMaterial = Lit("CarGlass", {0.15f, 0.2f, 0.28f, 1.0f});
    std::shared_ptr<engine::Material> tunnelMaterial = Lit("Tunnel", {0.3f, 0.28f, 0.26f, 1.0f});
    std::shared_ptr<engine::Material> stripeMaterial = Unlit("Stripe", {0.95f, 0.95f, 0.9f, 1.0f});
    // The alpha of 0.45 needs the transparent shader instead of the default one of Unlit.
    std::shared_ptr<engine::Material> shadowMaterial
        = Unlit("Shadow", {0.0f, 0.0f, 0.0f, 0.45f}, engine::Shaders::unlitTransparent);

private:
    static std::shared_ptr<engine::Material> Lit(const char* name, engine::Color color)
    {
        auto material = std::make_shared<engine::Material>(std::string(engine::Shaders::lit), name);
        material->SetColor(color);
        return material;
    }
    static std::shared_ptr<engine::Material> Unlit(
        const char* name, engine::Color color, std::string_view shader = engine::Shaders::unlitColor)
    {
        auto material = std::make_shared<engine::Material>(std::string(shader), name);
        material->SetColor(color);
        return material;
    }
    // Position and scale are relative to the parent, so a part moves along with the road piece,
    // car or shadow it hangs on. The new part is returned for further changes, such as a rotation.
    static engine::GameObject* Part(engine::GameObject* parent, engine::PrimitiveType type, const char* name,
        engine::Vector3 at, engine::Vector3 scale, const std::shared_ptr<engine::Material>& material)
    {
        engine::GameObject* part = engine::Primitives::CreatePrimitive(type, name, material);
        part->transform()->SetParent(parent->transform(), false);
        part->transform()->SetLocalPosition(at);
        part->transform()->SetLocalScale(scale);
        return part;
    }

    void BuildBike()
    {
        MotorManager* catalogue = MotorManager::Instance();
        std::vector<std::string> names;
        for (const engine::Ref<MotorProperties>& entry : catalogue->motorProperties) {
            names.push_back(entry->templateName);
        }
        // The templates must be registered before one of them can be loaded by its name. The audio
        // and input singletons are requested before the bike is instantiated.
        MotorTemplates::Register(names);
        (void)AudioManager::Instance();
        (void)InputController::Instance();
        // The loaded object is a shared template and stays unchanged; the scene rides an instance
        // of it. With an empty catalogue, at(0) throws instead of reading past the end.
        const auto* source
            = engine::Resources::Load<engine::GameObject>(std::string(MotorTemplates::folder) + names.at(0));
        engine::GameObject* object = engine::Object::Instantiate(source);
        // Half a lane to the right of the centre line, the middle of the inner lane on the bike's
        // side.
        object->transform()->SetPosition({1.48092f, 0.0f, 0.0f});
        bike = object->GetComponent<MotorMover>();
        bike->SetPos(1.48092f, 0.0f, 0.0f);
        RaceStandIn::Instance()->motorMover = bike;
    }

    void BuildCamera()
    {
        engine::GameObject* object = engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        // Needs BuildBike to have run. As a child of the bike, the camera stays 2.4 above and 6
        // behind it without any code of its own, tilted 10 degrees.
        object->transform()->SetParent(bike->transform(), false);
        object->transform()->SetLocalPosition({0.0f, 2.4f, -6.0f});
        object->transform()->SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
        camera = object->AddComponent<engine::Camera>();
        camera->SetFieldOfView(60.0f);
        camera->SetNearClipPlane(0.1f);
        camera->SetFarClipPlane(600.0f);
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        auto* bend = object->AddComponent<engine::CurvedWorldController>();
        // The road bends relative to the bike, so the pivot is its transform and moves along with
        // it.
        bend->SetPivot(bike->transform());
        auto* curves = engine::GameObject::Create("CurvedRoad")->AddComponent<CurvedRoadManager>();
        curves->bendController = bend;
    }

    void BuildLights()
    {
        engine::RenderSettings::SetFog(true);
        engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
        // Linear fog is full at 480, before the camera's far plane at 600, so fogged geometry
        // fades out before it is cut off. At 270, halfway between start and end, the fog is at
        // 50%.
        engine::RenderSettings::SetFogStartDistance(60.0f);
        engine::RenderSettings::SetFogEndDistance(480.0f);
        engine::GameObject* sky = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Cube, "Sky",
            std::make_shared<engine::Material>(std::string(engine::Shaders::skyGradient), "NoSky"));
        engine::GameObject* sun = engine::GameObject::Create("Directional light");
        sun->transform()->SetEulerAngles({35.0f, -15.0f, 0.0f});
        auto* light = sun->AddComponent<engine::Light>();
        light->SetType(engine::LightType::Directional);
        light->SetIntensity(1.0f);
        engine::GameObject* flare = engine::GameObject::Create("LensFlare");
        flare->AddComponent<engine::LensFlare>()->SetColor({1.0f, 0.92f, 0.75f, 1.0f});
        auto* holder = engine::GameObject::Create("SceneObjectHolder")->AddComponent<SceneObjectHolder>();
        // The camera must exist by now, which is why BuildLights runs after BuildCamera. The
        // holder is complete before the constructor asks for the random weather.
        holder->skyCamera = camera->gameObject();
        holder->skyObject = sky;
        holder->directionalLight = sun;
        holder->lensFlare = flare;
    }

    void BuildRoad(Location location)
    {
        terrain = TerrainManager::Instance();
        const float length = terrain->roadLength;
        const float side = location == Location::City ? 7.0f : 5.0f;
        // Dresses the pieces the terrain already has: the tunnel, the train, and all others as
        // road. New parts become children of a piece, not of the terrain, so the child count does
        // not grow during the loop.
        for (int32_t i = 0; i < terrain->transform()->childCount(); ++i) {
            engine::GameObject* part = terrain->transform()->GetChild(i)->gameObject();
            if (part == terrain->tunnelObject.get()) {
                const float l = terrain->tunnelHalfLength * 2.0f;
                // The walls are 1 thick, which puts their inner faces at x -10 and 10, outside the
                // asphalt. The roof is 22 wide and rests on their tops at y 7.
                Part(part, engine::PrimitiveType::Cube, "WallLeft", {-10.5f, 3.5f, 0.0f}, {1.0f, 7.0f, l},
                    tunnelMaterial);
                Part(part, engine::PrimitiveType::Cube, "WallRight", {10.5f, 3.5f, 0.0f}, {1.0f, 7.0f, l},
                    tunnelMaterial);
                Part(part, engine::PrimitiveType::Cube, "Roof", {0.0f, 7.5f, 0.0f}, {22.0f, 1.0f, l},
                    tunnelMaterial);
                continue;
            }
            if (part == terrain->trainObject.get()) {
                Part(part, engine::PrimitiveType::Cube, "Wagons", {0.0f, 1.5f, 0.0f}, {3.0f, 3.0f, 80.0f},
                    tunnelMaterial);
                continue;
            }
            // 0.1 thick and centred at -0.05, so the surface lies at y 0, where the bike and cars
            // are placed. Its edges are at x -9 and 9.
            Part(part, engine::PrimitiveType::Cube, "Asphalt", {0.0f, -0.05f, 0.0f}, {18.0f, 0.1f, length},
                roadMaterial);
            for (float x : {-2.96184f, 0.0f, 2.96184f}) {
                // A stripe is 3 long and comes every 9, leaving gaps of 6. For a length of 90, the
                // centres run from -42 to 39, so no stripe sticks out of its piece.
                for (float z = -length * 0.5f + 3.0f; z < length * 0.5f; z += 9.0f) {
                    Part(part, engine::PrimitiveType::Cube, "Stripe", {x, 0.01f, z}, {0.15f, 0.02f, 3.0f},
                        stripeMaterial);
                }
            }
            // Here x is just the side, -1 or 1. The ground spans 9 to 109 from the centre,
            // beginning where the asphalt ends, with its top 0.05 lower.
            for (float x : {-1.0f, 1.0f}) {
                Part(part, engine::PrimitiveType::Cube, "Ground", {x * 59.0f, -0.1f, 0.0f},
                    {100.0f, 0.1f, length}, roadsideMaterial);
                for (float z = -length * 0.5f + 10.0f; z < length * 0.5f; z += 30.0f) {
                    const float h
                        = location == Location::City ? 18.0f : (location == Location::Desert ? 2.0f : 5.0f);
                    // Half the height as y stands the prop on y 0. The z term shifts it sideways
                    // by at most 0.25, so the row is not quite straight. In the city the middle is
                    // about 16 from the centre and the near face about 12.5, clear of the tunnel
                    // walls.
                    Part(part, engine::PrimitiveType::Cube, "Prop",
                        {x * (9.0f + side + 0.5f * z / length), h * 0.5f, z}, {side, h, side * 1.2f},
                        propMaterial);
                }
            }
        }
        const engine::Color roadside = location == Location::Desert ? engine::Color{0.86f, 0.72f, 0.48f, 1.0f}
            : location == Location::Winter                          ? engine::Color{0.92f, 0.94f, 0.98f, 1.0f}
            : location == Location::City                            ? engine::Color{0.5f, 0.5f, 0.52f, 1.0f}
                                                                    : engine::Color{0.35f, 0.6f, 0.3f, 1.0f};
        // The ground parts already hold this material, so setting its colour last still changes
        // all of them.
        roadsideMaterial->SetColor(roadside);
    }

    void BuildTraffic(bool city)
    {
        MainTrafficManager* main = MainTrafficManager::Instance();
        // The default content comes first, so that there are segments to choose from when one is
        // set by name below.
        main->FillDefaultContent();
        traffic = TrafficManager::Instance();
        traffic->SetTrafficSegment(city ? "City_TwoWay" : "Generic_TwoWay");
    }
};

} // namespace lanesplit::testing
