#include "app/race_scene/race_scene.h"

#include "app/race_scene/race_look.h"
#include "app/race_scene/race_modes.h"

#include "game/modes/TimeTrialMode/TimeTrailManager.h"
#include "game/ride/App/MainManager.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/MotorTemplates.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Camera/CameraMover.h"
#include "game/ride/Camera/CameraShaker.h"
#include "game/ride/Components/TakeScreenshot.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Effects/EffectManager.h"
#include "game/ride/Effects/RaceEffectContent.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Kick/Kick.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Road/CurvedRoadManager.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"

#include "engine/core/color.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/curved_world.h"
#include "engine/graphics/primitives.h"
#include "engine/io/resources.h"
#include "engine/physics/rigidbody.h"

#include <string>
#include <vector>

namespace lanesplit {

namespace {

using engine::GameObject;

// A new object of that name with the component, woken once the caller's values are set.
template <typename T, typename Setup>
T* Spawn(std::string name, Setup setup)
{
    GameObject* object = GameObject::Create(std::move(name));
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    setup(*component);
    object->SetActive(true);
    return component;
}

template <typename T>
T* Spawn(std::string name)
{
    return Spawn<T>(std::move(name), [](T&) {});
}

// The bike template with the race's rig: the camera anchor behind and above the rider with the
// camera mover steering the main camera from it, and the kick with its two leg models (hidden until
// a kick's animation shows them) aimed at the traffic's layer.
GameObject* BuildRaceBike(const std::string& templateName)
{
    GameObject* root = MotorTemplates::Build(templateName);
    GameObject* anchor = GameObject::Create("CameraAnchor");
    anchor->transform()->SetParent(root->transform(), false);
    anchor->transform()->SetLocalPosition({0.0f, 2.4f, -6.0f});
    anchor->transform()->SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
    auto* rig = root->AddComponent<CameraMover>();
    rig->parentTrans = anchor->transform();
    auto* kick = root->AddComponent<Kick>();
    kick->layerTarget = engine::LayerMask(1 << 0); // the traffic cars' Default layer
    for (const float side : {-1.0f, 1.0f}) {
        GameObject* leg = engine::Primitives::CreatePrimitive(
            engine::PrimitiveType::Cube, side < 0.0f ? "KickLegLeft" : "KickLegRight");
        leg->transform()->SetParent(root->transform(), false);
        leg->transform()->SetLocalPosition({side * 0.45f, 0.6f, 0.1f});
        leg->transform()->SetLocalScale({0.14f, 0.7f, 0.14f});
        leg->SetActive(false);
        (side < 0.0f ? kick->kickModelLeft : kick->kickModelRight) = leg;
    }
    return root;
}

// The in-race templates of every bike of the catalogue, registered once.
void RegisterBikeTemplates()
{
    for (const engine::Ref<MotorProperties>& bike : MotorManager::Instance()->motorProperties) {
        if (bike && !engine::Resources::Exists(std::string(MotorTemplates::folder) + bike->templateName)) {
            const std::string name = bike->templateName;
            engine::Resources::RegisterPrefab(
                std::string(MotorTemplates::folder) + name, [name] { return BuildRaceBike(name); });
        }
    }
}

// The race audio is kept across scenes: made by the first race, found by the later ones.
void BuildAudio()
{
    AudioManager::Instance();
}

void BuildInput()
{
    Spawn<InputController>("InputController");
}

void BuildRoad(const RaceMaterials& look, Location location)
{
    DressRoad(*Spawn<TerrainManager>("TerrainManager"), look, location);
}

// The pool is built when the manager starts, on the segment the race manager chooses; its cars are
// dressed once it is.
void BuildTraffic(const RaceMaterials& look)
{
    MainTrafficManager::Instance()->FillDefaultContent();
    TrafficManager* traffic = Spawn<TrafficManager>("TrafficManager");
    Spawn<RaceCarDresser>("RaceCarDresser", [&](RaceCarDresser& dresser) {
        dresser.traffic = traffic;
        dresser.body = look.carBody;
        dresser.glass = look.carGlass;
        dresser.shadow = look.shadow;
    });
}

// The race manager spawns the player's bike when it wakes; the bike, the road, the traffic and
// the input find it through the race's links.
MotorMover* BuildRace()
{
    RegisterBikeTemplates();
    GameManager* race = Spawn<GameManager>("GameManager", SetUpRaceModes);
    MotorMover* bike = race->MotorMover();
    RaceStandIn::Instance()->motorMover = bike;
    return bike;
}

void BuildHud()
{
    Spawn<InGameHUDManager>("InGameHUDManager");
}

// The main camera, made before the bike (which finds its shaker when it wakes): also the sky
// camera, bent by the curved road; the free-flying head of the crash flight, parked.
GameObject* BuildCamera()
{
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    engine::Camera* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(600.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    object->AddComponent<CameraShaker>();
    object->AddComponent<engine::CurvedWorldController>();
#if defined(LANESPLIT_DEV)
    object->AddComponent<TakeScreenshot>();
#endif
    GameObject* head = GameObject::Create("Head");
    head->SetTag("Head");
    head->transform()->SetPosition({0.0f, 5.0f, -1000.0f});
    head->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    return object;
}

// The camera behind the bike before the first frame, the curved road pivoting on the bike.
void PlaceCamera(GameObject& camera, MotorMover* bike)
{
    auto* bend = camera.GetComponent<engine::CurvedWorldController>();
    if (bike != nullptr) {
        if (const CameraMover* rig = bike->GetComponent<CameraMover>(); rig != nullptr && rig->parentTrans) {
            camera.transform()->SetPosition(rig->parentTrans->position());
            camera.transform()->SetRotation(rig->parentTrans->rotation());
        }
        bend->SetPivot(bike->transform());
    }
    Spawn<CurvedRoadManager>("CurvedRoad", [&](CurvedRoadManager& curves) { curves.bendController = bend; });
}

void BuildEffects(MotorMover* bike)
{
    Spawn<EffectManager>("Effects", [](EffectManager& effects) { RaceEffectContent::SetUp(effects); });
    if (bike != nullptr) {
        RaceEffectContent::AddScrapePos(*bike->gameObject());
    }
}

void BuildRaceScene(engine::Scene& scene)
{
    const Location location = LocationOfRaceScene(scene.name());
    const RaceMaterials look(location);
    SetWeatherGroups(look, location);
    BuildAudio();
    BuildInput();
    GameObject* camera = BuildCamera();
    BuildSky(*camera, scene.name().ends_with("Night"));
    BuildRoad(look, location);
    BuildTraffic(look);
    MotorMover* bike = BuildRace();
    PlaceCamera(*camera, bike);
    BuildEffects(bike);
    BuildHud();
}

void BuildMenuPlaceholder(engine::Scene&)
{
    GameObject::Create(std::string(kMenuPlaceholderName));
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
}

} // namespace

void RegisterRaceScenes()
{
    TimeTrailManager::RegisterTemplates();
    for (std::string_view name : kRaceSceneNames) {
        engine::SceneManager::AddToBuild(std::string(name), BuildRaceScene);
    }
    engine::SceneManager::AddToBuild(std::string(MainManager::kMenuScene), BuildMenuPlaceholder);
}

} // namespace lanesplit
