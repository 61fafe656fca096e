#pragma once
// A race scene for the weather: the scene's holder with a sky camera, a sky object with a renderer,
// a sun light turned 30° about y and a lens flare object, and a weather manager without its
// content file. Tests give it presets and material groups.

#include "game/ride/Weather/SceneObjectHolder.h"
#include "game/ride/Weather/WeatherManager.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "tests/game/support/RideTest.h"

#include <memory>
#include <string>

namespace lanesplit::testing {

class WeatherTest : public RideTest {
protected:
    WeatherTest() { BuildScene(); }

    void BuildScene()
    {
        engine::GameObject* managerObject = engine::GameObject::Create("WeatherManager");
        managerObject->SetActive(false);
        weather = managerObject->AddComponent<WeatherManager>();
        weather->weatherFile.clear();
        managerObject->SetActive(true);

        holder = engine::GameObject::Create("Holder")->AddComponent<SceneObjectHolder>();
        skyCamera = engine::GameObject::Create("SkyCamera")->AddComponent<engine::Camera>();
        holder->skyCamera = skyCamera->gameObject();
        skyRenderer = engine::GameObject::Create("Sky")->AddComponent<engine::MeshRenderer>();
        holder->skyObject = skyRenderer->gameObject();
        sun = engine::GameObject::Create("Directional light")->AddComponent<engine::Light>();
        sun->transform()->SetEulerAngles({50.0f, 30.0f, 0.0f});
        holder->directionalLight = sun->gameObject();
        flare = engine::GameObject::Create("LensFlare");
        flare->SetActive(false);
        holder->lensFlare = flare;
    }

    // A preset named `name` with a diffuse colour, sun side, flare and weather effects.
    static Weather Preset(std::string name, engine::Color diffuse = {0.5f, 0.5f, 0.5f, 1.0f},
        SunOrientation sun = SunOrientation::Middle, bool flare = true, bool effects = false)
    {
        Weather preset;
        preset.weatherName = std::move(name);
        preset.diffuseColor = diffuse;
        preset.sunOrientation = sun;
        preset.hasLensFlare = flare;
        preset.hasWeatherEffects = effects;
        return preset;
    }

    static std::shared_ptr<engine::Material> Lit(std::string name)
    {
        return std::make_shared<engine::Material>("Standard", std::move(name));
    }

    WeatherManager* weather = nullptr;
    SceneObjectHolder* holder = nullptr;
    engine::Camera* skyCamera = nullptr;
    engine::MeshRenderer* skyRenderer = nullptr;
    engine::Light* sun = nullptr;
    engine::GameObject* flare = nullptr;
};

} // namespace lanesplit::testing
