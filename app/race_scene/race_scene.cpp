#include "app/race_scene/race_scene.h"

#include "app/race_scene/follow_camera.h"
#include "app/race_scene/race_modes.h"
#include "app/script_runner.h"

#include "game/ride/App/MainManager.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/MotorTemplates.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Road/TerrainManager.h"
#include "game/ride/Traffic/TrafficManager.h"

#include "engine/core/color.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/io/json.h"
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
    GameManager* race = Spawn<GameManager>("GameManager", SetUpRaceModes);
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

// ---------------------------------------------------------------------------------------------
// Script verbs.

template <engine::NamedEnum E>
bool ParseName(std::string_view text, E& out)
{
    const auto names = engine::EnumNames<E>();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            out = engine::EnumValues<E>()[i];
            return true;
        }
    }
    return false;
}

template <engine::NamedEnum E>
std::string NameList()
{
    std::string list;
    for (std::string_view name : engine::EnumNames<E>()) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

// The loading screen's picture of a race of that mode.
EModeGame LoadingModeOf(GameMode mode)
{
    switch (mode) {
    case GameMode::Career:
        return EModeGame::Mission;
    case GameMode::Dual:
        return EModeGame::Dual;
    case GameMode::TimeTrial:
        return EModeGame::Challenge;
    case GameMode::Police:
        return EModeGame::Police;
    case GameMode::Endless:
    case GameMode::Relax:
        break;
    }
    return EModeGame::Endless;
}

struct RaceChoice {
    GameMode mode = GameMode::Endless;
    Location location = Location::Highway;
    TimeOfDay timeOfDay = TimeOfDay::Noon;
};

bool ParseRaceLine(const std::vector<std::string>& args, RaceChoice& choice, std::string& error)
{
    const std::string usage = "expected 'race start MODE LOCATION TIME', 'race countdown' or "
                              "'race throttle press|release'";
    if (args.empty()) {
        error = usage;
        return false;
    }
    if (args[0] == "start") {
        if (args.size() != 4) {
            error = usage;
            return false;
        }
        if (!ParseName(args[1], choice.mode)) {
            error = "race start: no mode '" + args[1] + "' (" + NameList<GameMode>() + ")";
            return false;
        }
        if (!ParseName(args[2], choice.location)) {
            error = "race start: no location '" + args[2] + "' (" + NameList<Location>() + ")";
            return false;
        }
        if (!ParseName(args[3], choice.timeOfDay)) {
            error = "race start: no time of day '" + args[3] + "' (" + NameList<TimeOfDay>() + ")";
            return false;
        }
        return true;
    }
    if ((args[0] == "countdown" && args.size() == 1)
        || (args[0] == "throttle" && args.size() == 2 && (args[1] == "press" || args[1] == "release"))) {
        return true;
    }
    error = usage;
    return false;
}

bool CheckRace(const std::vector<std::string>& args, std::string& error)
{
    RaceChoice choice;
    return ParseRaceLine(args, choice, error);
}

bool RunRace(const std::vector<std::string>& args, std::string& error)
{
    RaceChoice choice;
    if (!ParseRaceLine(args, choice, error)) {
        return false;
    }
    if (args[0] == "start") {
        // Made first: its creation loads the stored selection, which the menu then changes.
        MainManager* app = MainManager::Instance();
        GameStateManager::gameMode = choice.mode;
        GameStateManager::location = choice.location;
        GameStateManager::timeOfDay = choice.timeOfDay;
        if (app->isTransitioning()) {
            error = "race start: another transition is loading";
            return false;
        }
        app->OnStartIngame(true, LoadingModeOf(choice.mode));
        return true;
    }
    InGameHUDManager* hud = InGameHUDManager::Current();
    if (hud == nullptr) {
        error = "race " + args[0] + ": no race is running (wait a frame after 'race start')";
        return false;
    }
    if (args[0] == "countdown") {
        hud->StartGame();
    } else if (args[1] == "press") {
        InputController::Instance()->OnRightThrottlePressed();
    } else {
        InputController::Instance()->OnRightThrottleReleased();
    }
    return true;
}

bool DumpRace(std::string& fields, std::string& error)
{
    const GameManager* race = GameManager::Current();
    if (race == nullptr) {
        error = "no race is running";
        return false;
    }
    const MotorMover* bike = race->motorMover();
    engine::io::JsonTree line;
    line["mode"] = std::string(engine::EnumName(GameStateManager::gameMode));
    line["distance"] = engine::io::JsonFloat(race->distanceInMeters);
    line["speed"] = engine::io::JsonFloat(bike != nullptr ? bike->GetSpeedKmh() : 0.0f);
    line["score"] = static_cast<int32_t>(race->score);
    line["money"] = PlayerStats::totalGold;
    line["crashed"] = bike != nullptr && bike->isCrashed;
    line["finished"] = GameStateManager::gameState == GameState::Finished;
    fields = engine::io::DumpJson(line);
    return true;
}

} // namespace

void AddRaceCommands(ScriptRunner& script)
{
    script.AddVerb("race", CheckRace, RunRace);
    script.AddDump("race", DumpRace);
}

void RegisterRaceScenes()
{
    for (std::string_view name : kRaceSceneNames) {
        engine::SceneManager::AddToBuild(std::string(name), BuildRaceScene);
    }
    engine::SceneManager::AddToBuild(std::string(MainManager::kMenuScene), BuildMenuPlaceholder);
}

} // namespace lanesplit
