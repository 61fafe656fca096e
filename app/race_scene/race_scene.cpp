#include "app/race_scene/race_scene.h"

#include "app/race_scene/follow_camera.h"

#include "game/ride/App/MainManager.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/MotorTemplates.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/io/resources.h"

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

// The in-race templates of every bike of the catalogue, registered once.
void RegisterBikeTemplates()
{
    std::vector<std::string> missing;
    for (const engine::Ref<MotorProperties>& bike : MotorManager::Instance()->motorProperties) {
        if (bike && !engine::Resources::Exists(std::string(MotorTemplates::folder) + bike->templateName)) {
            missing.push_back(bike->templateName);
        }
    }
    MotorTemplates::Register(missing);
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

void BuildRoad()
{
    Spawn<TerrainManager>("TerrainManager");
}

// The pool is built when the manager starts, on the segment the race manager chooses.
void BuildTraffic()
{
    MainTrafficManager::Instance()->FillDefaultContent();
    Spawn<TrafficManager>("TrafficManager");
}

// The race manager spawns the player's bike when it wakes; the bike, the road, the traffic and
// the input find it through the race's links.
MotorMover* BuildRace()
{
    RegisterBikeTemplates();
    GameManager* race = Spawn<GameManager>("GameManager");
    MotorMover* bike = race->motorMover();
    RaceStandIn::Instance()->motorMover = bike;
    return bike;
}

void BuildHud()
{
    Spawn<InGameHUDManager>("InGameHUDManager");
}

void BuildCamera(MotorMover* bike)
{
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    engine::Camera* camera = object->AddComponent<engine::Camera>();
    camera->SetFieldOfView(60.0f);
    FollowCamera* follow = object->AddComponent<FollowCamera>();
    if (bike != nullptr) {
        follow->target = bike->transform();
        follow->LateUpdate();
    }
}

void BuildSun(bool night)
{
    GameObject* object = GameObject::Create("Sun");
    object->transform()->SetEulerAngles({night ? 20.0f : 50.0f, -30.0f, 0.0f});
    engine::Light* sun = object->AddComponent<engine::Light>();
    sun->SetType(engine::LightType::Directional);
    sun->SetColor(night ? engine::Color(0.55f, 0.62f, 0.85f, 1.0f) : engine::Color(1.0f, 0.96f, 0.88f, 1.0f));
    sun->SetIntensity(night ? 0.35f : 1.1f);
}

void BuildRaceScene(engine::Scene& scene)
{
    BuildAudio();
    BuildInput();
    BuildRoad();
    BuildTraffic();
    MotorMover* bike = BuildRace();
    BuildHud();
    BuildCamera(bike);
    BuildSun(scene.name().ends_with("Night"));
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
    for (std::string_view name : kRaceSceneNames) {
        engine::SceneManager::AddToBuild(std::string(name), BuildRaceScene);
    }
    engine::SceneManager::AddToBuild(std::string(MainManager::kMenuScene), BuildMenuPlaceholder);
}

} // namespace lanesplit
