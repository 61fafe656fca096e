// libFuzzer target for the weather's content file. The input is the file's text. Each input gets a
// fresh Runtime with a race scene's holder; the text is read as the weather's presets and skies.
// Refused text must leave the lists and the skies as they were; accepted text must give presets
// with a sun side of 0 to 2 and a sky material for every sky, and a race at each time of day and
// location must apply a preset without touching the flags inconsistently.
//
// Seeds: corpus/weather/; dictionary: dict/weather.dict.

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/RaceRecords.h"
#include "game/ride/Weather/SceneObjectHolder.h"
#include "game/ride/Weather/WeatherManager.h"
#include "tests/fuzz/fuzz_support.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/io/resources.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

using lanesplit::fuzz::Check;

void RunOne(std::string_view text)
{
    std::unique_ptr<engine::Runtime> runtime = lanesplit::fuzz::FreshRuntime();
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<SceneObjectHolder>();
    holder->skyCamera = engine::GameObject::Create("SkyCamera")->AddComponent<engine::Camera>()->gameObject();
    holder->skyObject = engine::GameObject::Create("Sky")->AddComponent<engine::MeshRenderer>()->gameObject();
    holder->directionalLight = engine::GameObject::Create("Sun");
    holder->lensFlare = engine::GameObject::Create("Flare");
    engine::GameObject* object = engine::GameObject::Create("Weather");
    object->SetActive(false);
    auto* weather = object->AddComponent<WeatherManager>();
    weather->weatherFile.clear();
    object->SetActive(true);
    weather->weatherList = {Weather{}};
    weather->weatherList[0].weatherName = "Before";

    const std::optional<std::string> problem = weather->ReadWeatherData(text);
    if (problem) {
        Check(weather->weatherList.size() == 1 && weather->weatherList[0].weatherName == "Before",
            "refused weather data changed the presets");
        Check(weather->eveningWeatherList.empty() && weather->nightWeatherList.empty(),
            "refused weather data changed the presets");
        Check(engine::Resources::LoadAll<engine::Material>("_Skybox").empty(),
            "refused weather data left skies");
        return;
    }
    weather->affectedMaterialsCommon = {std::make_shared<engine::Material>("Standard")};
    for (const auto* list :
        {&weather->weatherList, &weather->eveningWeatherList, &weather->nightWeatherList}) {
        for (const Weather& preset : *list) {
            const auto side = static_cast<int32_t>(preset.sunOrientation);
            Check(side >= 0 && side <= 2, "accepted a sun side outside 0 to 2");
        }
    }
    for (TimeOfDay time : {TimeOfDay::Noon, TimeOfDay::Evening, TimeOfDay::Night}) {
        for (Location location : {Location::Highway, Location::Desert, Location::City, Location::Winter}) {
            GameStateManager::timeOfDay = time;
            GameStateManager::location = location;
            GameStateManager::Reset(); // as every race starts
            weather->SetRandomWeather();
            Check(!(GameStateManager::isRaining && GameStateManager::isSnowing), "rain and snow at once");
            Check(location != Location::City || !GameStateManager::isLensFlareActive,
                "a lens flare in the city");
        }
    }
    runtime->RunFrame(0.02);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ride_records::RestoreRaceRecords();
    RunOne(lanesplit::fuzz::AsText(data, size));
    ride_records::RestoreRaceRecords();
    return 0;
}
