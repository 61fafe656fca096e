#pragma once
// The weather of a race. When a race starts the race manager asks for a random preset of the race's
// time of day (SetRandomWeather); the manager applies it to the scene: the sky camera's background
// and the sky object's material, fog, ambient light, the sun light's turn, the colours of the
// scene's material groups, the lens flare, and whether it rains or snows. The preset stays
// readable for the rest of the race (the traffic cars place their shadows by its sun side).
//
// The presets and skies are content: `weatherFile` (data/weather.json, see ReadWeatherData) is read
// when the manager wakes with no presets set; each sky becomes the gradient material
// "_Skybox/SkyboxMat_" + its name. The material groups are set by the race scenes. Kept for the
// whole run. Main thread only.

#include "game/ride/Weather/Weather.h"

#include "framework/Core/Patterns/SingletonGlobal.h"

#include "engine/core/object.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Material;
} // namespace engine

class WeatherManager : public Zarvo::SingletonGlobal<WeatherManager> {
public:
    WeatherManager() = default;
    WeatherManager(const WeatherManager&) = default;
    ~WeatherManager() override = default;

    // The vector property the echo group's materials are tinted by (see the lit shader).
    static constexpr std::string_view EchoRgba = "_echoRGBA";
    // The folder and prefix of the skybox materials.
    static constexpr std::string_view SkyboxPrefix = "_Skybox/SkyboxMat_";

    void Awake() override;

    // Picks a preset of the race's time of day and applies it; called once by the race manager
    // before the race's first frame.
    void SetRandomWeather();
    const Weather& GetActiveWeather() const { return activeWeather; }

    // The steps of applying a preset, in the order SetRandomWeather runs them.
    void SetSkybox(const Weather& weather);
    void SetLightTransform(const Weather& weather);
    void SetColors(const Weather& weather);
    void SetLenFlare(const Weather& weather);
    void SetRateWeatherEffect(const Weather& weather);

    // Reads the presets and skies of `text` (the content of `weatherFile`): {"weatherList": [...],
    // "eveningWeatherList": [...], "nightWeatherList": [...], "skies": [{"name", "topColor",
    // "horizonColor", "bottomColor", "exponent"}]}. Refused text (bad JSON, a sun side other than
    // 0 to 2, a colour or position that is not a number, a sky without a name or with an exponent
    // that is not above 0) changes nothing and gives the problem; accepted text replaces the three
    // lists and registers every sky not registered yet.
    std::optional<std::string> ReadWeatherData(std::string_view text);

    std::string weatherFile = "data/weather.json";

    // The presets of Noon, Evening and Night.
    std::vector<Weather> weatherList;
    std::vector<Weather> eveningWeatherList;
    std::vector<Weather> nightWeatherList;
    // The materials whose colours a preset sets; missing entries are skipped.
    std::vector<std::shared_ptr<engine::Material>> affectedMaterialsCars;
    std::vector<std::shared_ptr<engine::Material>> affectedMaterialsEchoLogin;
    std::vector<std::shared_ptr<engine::Material>> affectedMaterialsCommon;
    std::vector<std::shared_ptr<engine::Material>> affectedMaterialsForHighway;
    std::vector<std::shared_ptr<engine::Material>> affectedMaterialsForDesert;
    std::vector<std::shared_ptr<engine::Material>> affectedMaterialsForCity;
    std::vector<std::shared_ptr<engine::Material>> affectedMaterialsForWinter;
    Weather activeWeather;
    // The lens flare of the current race scene, taken from its SceneObjectHolder.
    engine::Ref<engine::GameObject> lensFlare;

private:
    const std::vector<Weather>* ListOfTimeOfDay() const;
    const std::vector<std::shared_ptr<engine::Material>>& ListOfLocation() const;
};
