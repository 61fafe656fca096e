#pragma once
// One weather preset of a race: the sky, fog, ambient and sun it sets, the colours it gives the
// scene's material groups, the lens flare and whether rain or snow may fall. The presets are
// content (data/weather.json), read by WeatherManager.

#include "game/ride/Data/GameTypes.h"

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/io/json_record.h"

#include <cstdint>
#include <string>

// The side the sun stands on: it turns the sun light and the traffic cars' shadows.
enum class SunOrientation : int32_t {
    Left = 0,
    Middle = 1,
    Right = 2,
};
LANESPLIT_ENUM_NAMES(SunOrientation, Left, Middle, Right)

struct Weather {
    // Names the skybox material "_Skybox/SkyboxMat_" + weatherName.
    std::string weatherName;
    engine::Color fogColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color ambientColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    // Given to the scene's material groups.
    engine::Color diffuseColor{0.5f, 0.5f, 0.5f, 1.0f};
    // The background colour of the sky camera.
    engine::Color bottomColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Given as "_emission" to the material groups that have one.
    engine::Color emissionColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool hasLensFlare = true;
    engine::Vector3 lensFlarePosition{0.0f, 0.0f, 0.0f};
    SunOrientation sunOrientation = SunOrientation::Middle;
    // Rain or snow may fall with this preset.
    bool hasWeatherEffects = false;
    LANESPLIT_RECORD(Weather, weatherName, fogColor, ambientColor, diffuseColor, bottomColor, emissionColor,
        hasLensFlare, lensFlarePosition, sunOrientation, hasWeatherEffects)
};
