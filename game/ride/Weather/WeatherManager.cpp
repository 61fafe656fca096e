/*
 * Fills the preset lists from the content file, then applies one randomly picked preset to the
 * loaded race scene. Awake passes the file's text to ReadWeatherData, which checks all of it
 * before it changes the manager. SetRandomWeather goes from the race's time of day to a list and
 * from there to one preset, which it hands to five steps that write to scene objects, materials
 * and render settings. The steps also share GameStateManager: they read location and time of day
 * from it and leave the flare, rain and snow flags there.
 */
#include "game/ride/Weather/WeatherManager.h"

#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Weather/SceneObjectHolder.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/shaders.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"

#include <cmath>
#include <filesystem>

namespace {

// The sun light's turn about its own up axis for a sun on the right (the left turns the other way).
constexpr float kSunTurn = 10.0f;

// The grey of the traffic cars' materials by time of day.
float CarGrey(TimeOfDay timeOfDay)
{
    // Noon shares its grey with the default, so a value outside the enum gives the daylight grey,
    // not an undefined one.
    switch (timeOfDay) {
    case TimeOfDay::Evening:
        return 0.55f;
    case TimeOfDay::Night:
        return 0.35f;
    case TimeOfDay::Noon:
    default:
        return 0.85f;
    }
}

// A gradient sky of the content file.
struct SkyRecord {
    std::string name;
    engine::Color topColor = engine::Shaders::skyTopColor;
    engine::Color horizonColor = engine::Shaders::skyHorizonColor;
    engine::Color bottomColor = engine::Shaders::skyBottomColor;
    float exponent = 1.0f;
    LANESPLIT_RECORD(SkyRecord, name, topColor, horizonColor, bottomColor, exponent)
};

// Holds the whole content file while it is checked, so that the manager's own lists stay untouched
// until the data is accepted.
struct WeatherDataRecord {
    std::vector<Weather> weatherList;
    std::vector<Weather> eveningWeatherList;
    std::vector<Weather> nightWeatherList;
    std::vector<SkyRecord> skies;
    LANESPLIT_RECORD(WeatherDataRecord, weatherList, eveningWeatherList, nightWeatherList, skies)
};

bool Finite(const engine::Color& c)
{
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

// Gives the first problem found, with its place in the file, such as "eveningWeatherList[2]:
// sunOrientation 3 is not 0, 1 or 2", or nullopt for a usable preset.
std::optional<std::string> PresetProblem(const Weather& weather, const char* list, size_t index)
{
    const std::string where = std::string(list) + "[" + std::to_string(index) + "]";
    const auto side = static_cast<int32_t>(weather.sunOrientation);
    // The enum has int32_t beneath it and can hold numbers that no enumerator names, so the range
    // is checked on the number itself.
    if (side < static_cast<int32_t>(SunOrientation::Left)
        || side > static_cast<int32_t>(SunOrientation::Right)) {
        return where + ": sunOrientation " + std::to_string(side) + " is not 0, 1 or 2";
    }
    for (const engine::Color& color : {weather.fogColor, weather.ambientColor, weather.diffuseColor,
             weather.bottomColor, weather.emissionColor}) {
        if (!Finite(color)) {
            return where + ": a colour is not a number";
        }
    }
    const engine::Vector3& p = weather.lensFlarePosition;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        return where + ": lensFlarePosition is not a number";
    }
    return std::nullopt;
}

// Checks the three preset lists first and the skies after them, stopping at the first problem.
// Empty lists pass; SetRandomWeather deals with those when it needs one.
std::optional<std::string> DataProblem(const WeatherDataRecord& data)
{
    const std::pair<const std::vector<Weather>*, const char*> lists[] = {{&data.weatherList, "weatherList"},
        {&data.eveningWeatherList, "eveningWeatherList"}, {&data.nightWeatherList, "nightWeatherList"}};
    for (const auto& [list, name] : lists) {
        for (size_t i = 0; i < list->size(); ++i) {
            if (std::optional<std::string> problem = PresetProblem((*list)[i], name, i)) {
                return problem;
            }
        }
    }
    for (size_t i = 0; i < data.skies.size(); ++i) {
        const SkyRecord& sky = data.skies[i];
        const std::string where = "skies[" + std::to_string(i) + "]";
        // The name completes the resource path, so an empty one would leave the bare prefix as the
        // path.
        if (sky.name.empty()) {
            return where + ": the sky has no name";
        }
        if (!Finite(sky.topColor) || !Finite(sky.horizonColor) || !Finite(sky.bottomColor)) {
            return where + ": a colour is not a number";
        }
        // Both tests are needed: infinity is above 0, and a NaN compares false with 0, so the
        // second test alone would let them through.
        if (!std::isfinite(sky.exponent) || sky.exponent <= 0.0f) {
            return where + ": the exponent is not above 0";
        }
    }
    return std::nullopt;
}

// Builds the gradient material for one sky. Its name is the same prefix and sky name that
// ReadWeatherData registers it under.
std::shared_ptr<engine::Material> SkyMaterial(const SkyRecord& sky)
{
    auto material = std::make_shared<engine::Material>(
        std::string(engine::Shaders::skyGradient), std::string(WeatherManager::SkyboxPrefix) + sky.name);
    material->SetColor("_TopColor", sky.topColor);
    material->SetColor("_HorizonColor", sky.horizonColor);
    material->SetColor("_BottomColor", sky.bottomColor);
    material->SetFloat("_Exponent", sky.exponent);
    return material;
}

// Colour and emission of every material of `materials`.
void ColorGroup(const std::vector<std::shared_ptr<engine::Material>>& materials, const Weather& weather)
{
    for (const std::shared_ptr<engine::Material>& material : materials) {
        if (material) {
            material->SetColor(weather.diffuseColor);
        }
    }
    // Only materials that have the "_emission" property get the emission colour; the others keep
    // just the diffuse colour set above.
    for (const std::shared_ptr<engine::Material>& material : materials) {
        if (material && material->HasProperty("_emission")) {
            material->SetColor("_emission", weather.emissionColor);
        }
    }
}

} // namespace

void WeatherManager::Awake()
{
    // One filled list is enough to skip the file, and its skies are then not registered either. An
    // empty file name turns the reading off.
    if (!weatherList.empty() || !eveningWeatherList.empty() || !nightWeatherList.empty()
        || weatherFile.empty()) {
        return;
    }
    const std::filesystem::path file = engine::io::ContentFolder() / weatherFile;
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(file));
    if (!text) {
        engine::Debug::LogError("The weather " + file.string() + " cannot be read; no presets");
    } else if (std::optional<std::string> problem = ReadWeatherData(*text)) {
        engine::Debug::LogError(
            "The weather " + file.string() + " is not usable: " + *problem + "; no presets");
    }
}

// Works in three stages: parse into a local record, check it, then take it over. Both refusals
// return before the first member changes, so the presets held until then survive a bad text.
std::optional<std::string> WeatherManager::ReadWeatherData(std::string_view text)
{
    WeatherDataRecord data;
    try {
        data = engine::io::FromJson<WeatherDataRecord>(text);
    } catch (const engine::io::JsonException& error) {
        return std::string(error.what());
    }
    if (std::optional<std::string> problem = DataProblem(data)) {
        return problem;
    }
    weatherList = std::move(data.weatherList);
    eveningWeatherList = std::move(data.eveningWeatherList);
    nightWeatherList = std::move(data.nightWeatherList);
    for (const SkyRecord& sky : data.skies) {
        const std::string path = std::string(SkyboxPrefix) + sky.name;
        // A path that already exists keeps its material. Reading a text again with new colours for
        // a known sky therefore replaces the presets but leaves that sky as it was.
        if (!engine::Resources::Exists(path)) {
            engine::Resources::RegisterAsset(path, SkyMaterial(sky));
        }
    }
    return std::nullopt;
}

// Points into the manager's own lists, so the result follows later changes to them. A time of day
// outside the enum gives nullptr, which the caller must check.
const std::vector<Weather>* WeatherManager::ListOfTimeOfDay() const
{
    switch (GameStateManager::timeOfDay) {
    case TimeOfDay::Night:
        return &nightWeatherList;
    case TimeOfDay::Evening:
        return &eveningWeatherList;
    case TimeOfDay::Noon:
        return &weatherList;
    }
    return nullptr;
}

// A location without a case of its own falls back to the highway group, so there is always a list
// to return.
const std::vector<std::shared_ptr<engine::Material>>& WeatherManager::ListOfLocation() const
{
    switch (GameStateManager::location) {
    case Location::Desert:
        return affectedMaterialsForDesert;
    case Location::City:
        return affectedMaterialsForCity;
    case Location::Winter:
        return affectedMaterialsForWinter;
    case Location::Highway:
    default:
        return affectedMaterialsForHighway;
    }
}

// Returns early when there is no preset to pick or no sky camera. The scene, the flags and
// activeWeather then stay as they were, so GetActiveWeather still gives the earlier preset.
void WeatherManager::SetRandomWeather()
{
    const std::vector<Weather>* list = ListOfTimeOfDay();
    if (list == nullptr || list->empty()) {
        engine::Debug::Log("Weather list is null or empty.");
        return;
    }
    const SceneObjectHolder* holder = SceneObjectHolder::Current();
    if (holder == nullptr || !holder->skyCamera) {
        engine::Debug::Log("SceneObjectHolder or skyCamera is null.");
        return;
    }
    // A copy: the steps below may not see the list change under them.
    const Weather weather
        = (*list)[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(list->size())))];
    SetSkybox(weather);
    SetLightTransform(weather);
    SetColors(weather);
    SetLenFlare(weather);
    SetRateWeatherEffect(weather);
    // The steps get the preset as a parameter and do not read activeWeather, so it can be stored
    // after them.
    activeWeather = weather;
}

// Sets the camera background before looking for the material, so a preset with an unknown sky
// still gets its bottom colour while the sky object keeps the material it had.
void WeatherManager::SetSkybox(const Weather& weather)
{
    const SceneObjectHolder* holder = SceneObjectHolder::Current();
    if (holder != nullptr && holder->skyCamera) {
        if (engine::Camera* camera = holder->skyCamera->GetComponent<engine::Camera>()) {
            camera->SetBackgroundColor(weather.bottomColor);
        }
    }
    // The path must equal one built from a sky's name: weatherName "Dusk" needs a sky named "Dusk"
    // or an asset at that path. The reading does not compare the two, so a mismatch only shows
    // here, in the log.
    const auto* material
        = engine::Resources::Load<engine::Material>(std::string(SkyboxPrefix) + weather.weatherName);
    if (material == nullptr) {
        engine::Debug::Log("Skybox material not found for weather: " + weather.weatherName);
        return;
    }
    if (holder != nullptr && holder->skyObject) {
        if (engine::Renderer* renderer = holder->skyObject->GetComponent<engine::Renderer>()) {
            // The renderer gets a new Material copied from the loaded one, not the registered
            // object itself.
            renderer->SetSharedMaterial(std::make_shared<engine::Material>(*material));
        }
    }
}

void WeatherManager::SetLightTransform(const Weather& weather)
{
    // Fog and ambient light are global render settings, so they are set even when the scene has no
    // sun light to turn.
    engine::RenderSettings::SetFogColor(weather.fogColor);
    engine::RenderSettings::SetAmbientLight(weather.ambientColor);
    const SceneObjectHolder* holder = SceneObjectHolder::Current();
    if (holder == nullptr || !holder->directionalLight) {
        return;
    }
    float turn = 0.0f;
    if (weather.sunOrientation == SunOrientation::Right) {
        turn = kSunTurn;
    } else if (weather.sunOrientation == SunOrientation::Left) {
        turn = -kSunTurn;
    }
    // Rotate adds to the rotation the light already has. Right turns it by 10 and Left by -10, and
    // a second call on the same light would add another turn, so this step belongs to a freshly
    // loaded scene. Middle leaves the light as the scene placed it.
    if (turn != 0.0f) {
        holder->directionalLight->transform()->Rotate(engine::Vector3::up, turn, engine::Space::Self);
    }
}

void WeatherManager::SetColors(const Weather& weather)
{
    // The fourth component is fixed at 1; the alpha of the diffuse colour is not passed on to this
    // group.
    const engine::Vector4 echo{weather.diffuseColor.r, weather.diffuseColor.g, weather.diffuseColor.b, 1.0f};
    for (const std::shared_ptr<engine::Material>& material : affectedMaterialsEchoLogin) {
        if (material) {
            material->SetVector(EchoRgba, echo);
        }
    }
    // The cars take their grey from the time of day alone, so two evening presets with different
    // diffuse colours both give 0.55.
    const float grey = CarGrey(GameStateManager::timeOfDay);
    for (const std::shared_ptr<engine::Material>& material : affectedMaterialsCars) {
        if (material) {
            material->SetColor(engine::Color{grey, grey, grey, 1.0f});
        }
    }
    // A material that is in both the common and the location group gets the same values twice, so
    // the order of these calls does not matter.
    ColorGroup(affectedMaterialsCommon, weather);
    ColorGroup(ListOfLocation(), weather);
}

void WeatherManager::SetLenFlare(const Weather& weather)
{
    // The flag starts as true and is cleared only where the flare is ruled out. It therefore stays
    // true when the preset wants a flare but no flare object was found.
    GameStateManager::isLensFlareActive = true;
    // The holder is asked only while the reference is empty; one that is already set is used as it
    // is.
    if (!lensFlare) {
        if (const SceneObjectHolder* holder = SceneObjectHolder::Current()) {
            lensFlare = holder->lensFlare;
        }
    }
    // The city never shows the flare, whatever the preset says. The object is switched off
    // explicitly because it may be active already.
    if (GameStateManager::location == Location::City || !weather.hasLensFlare) {
        if (lensFlare) {
            lensFlare->SetActive(false);
        }
        GameStateManager::isLensFlareActive = false;
        return;
    }
    if (lensFlare) {
        // Moved before it is activated, so it does not become active at its old position.
        lensFlare->transform()->SetPosition(weather.lensFlarePosition);
        lensFlare->SetActive(true);
        // The bike keeps the flare ahead of it (it reads the flare from the race's links).
        RaceStandIn::Instance()->lensFlare = lensFlare->transform();
    }
}

void WeatherManager::SetRateWeatherEffect(const Weather& weather)
{
    // Both flags are cleared before any return, so rain or snow from an earlier race cannot carry
    // over into a dry one.
    GameStateManager::isRaining = false;
    GameStateManager::isSnowing = false;
    // Three conditions must hold: the global switch, the preset's permission and a draw of 0,
    // about one race in four. The draw comes last, so no random number is used when effects are
    // ruled out anyway.
    if (!Globals::showWeatherEffects || !weather.hasWeatherEffects || engine::Random::Range(0, 4) != 0) {
        return;
    }
    // Location alone decides the kind, so at most one of the two flags is ever true.
    if (GameStateManager::location == Location::Winter) {
        GameStateManager::isSnowing = true;
    } else {
        GameStateManager::isRaining = true;
    }
}
