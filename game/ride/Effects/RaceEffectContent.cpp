/*
 * Builds the race's weather, light, spark and speed-line objects from components in code. The
 * weather and light builders go through RegisterOnce into the engine's resources, and SetUp then
 * loads them back by path as the EffectManager's templates. The sparks and speed lines skip that
 * step: SetUp builds them directly, so a second call makes a second pair. All particle objects but
 * the sparks share BoxParticles, which joins emitter, renderer and material before each builder
 * sets how its particles look and move.
 */
#include "game/ride/Effects/RaceEffectContent.h"

#include "game/ride/Effects/EffectManager.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system_renderer.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/shaders.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"

#include <memory>
#include <string>

using engine::Color;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

constexpr Vector3 kScrapePos{0.42f, 0.12f, 0.1f};

std::shared_ptr<engine::Material> ParticleMaterial(std::string_view shader, const char* name)
{
    return std::make_shared<engine::Material>(std::string(shader), name);
}

// A particle system on `object` emitting from a box, with its renderer.
ParticleSystem* BoxParticles(GameObject* object, Vector3 box, float rate,
    std::shared_ptr<engine::Material> material,
    engine::ParticleSystemRenderMode mode = engine::ParticleSystemRenderMode::Billboard)
{
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->shape().shapeType = engine::ParticleSystemShapeType::Box;
    particles->shape().scale = box;
    particles->emission().rateOverTime = rate;
    auto* renderer = object->AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetRenderMode(mode);
    // With no length scale, a streak's length comes from its speed alone: at 0.04 per unit of
    // speed, a speed line flying at 55 is drawn 2.2 long.
    if (mode == engine::ParticleSystemRenderMode::Stretch) {
        renderer->SetLengthScale(0.0f);
        renderer->SetVelocityScale(0.04f);
    }
    renderer->SetSharedMaterial(std::move(material));
    return particles;
}

GameObject* BuildRain()
{
    GameObject* rain = GameObject::Create("Rain");
    // At 5000 a second and at most 0.9 s of life, up to about 4500 drops are alive at once, which
    // fits under the cap of 5000. A higher rate or longer life needs a higher cap too, or the cap
    // holds emission back.
    ParticleSystem* drops = BoxParticles(rain, {40.0f, 1.0f, 70.0f}, 5000.0f,
        ParticleMaterial(engine::Shaders::particlesAlphaBlended, "Rain"),
        engine::ParticleSystemRenderMode::Stretch);
    drops->main().startLifetime = {0.6f, 0.9f};
    // Drops start at rest and gravity alone speeds them up, so they lengthen into streaks as they
    // fall.
    drops->main().startSpeed = 0.0f;
    drops->main().startSize = {0.015f, 0.03f};
    drops->main().startColor = Color{0.75f, 0.8f, 0.9f, 0.55f};
    drops->main().gravityModifier = 2.5f;
    drops->main().maxParticles = 5000;
    // Splashes on the road around and ahead of the bike (the rain object stands 6 m up, 40 m ahead).
    GameObject* splashObject = GameObject::Create("Splash");
    splashObject->transform()->SetParent(rain->transform(), false);
    splashObject->transform()->SetLocalPosition({0.0f, -5.9f, -30.0f});
    // The quarter turn lays the box flat: its side of 40 runs along the road and its side of 0.1
    // becomes the height. Centred 10 m ahead of the bike (40 - 30), it reaches from 10 m behind to
    // 30 m in front.
    splashObject->transform()->SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    ParticleSystem* splash = BoxParticles(splashObject, {16.0f, 40.0f, 0.1f}, 1500.0f,
        ParticleMaterial(engine::Shaders::particlesAdditive, "Splash"));
    splash->main().startLifetime = 0.3f;
    splash->main().startSpeed = {0.5f, 1.5f};
    splash->main().startSize = {0.06f, 0.14f};
    splash->main().startColor = Color{0.6f, 0.65f, 0.75f, 0.6f};
    // World space leaves a splash where it appeared while its emitter moves on.
    splash->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    splash->main().maxParticles = 1500;
    return rain;
}

GameObject* BuildCameraRainLens()
{
    GameObject* lens = GameObject::Create("CameraRainLens");
    GameObject* dropsObject = GameObject::Create("Drops");
    dropsObject->transform()->SetParent(lens->transform(), false);
    ParticleSystem* drops = BoxParticles(dropsObject, {2.0f, 1.2f, 0.01f}, 10.0f,
        ParticleMaterial(engine::Shaders::particlesAlphaBlended, "Lens"));
    drops->main().startLifetime = {1.0f, 2.0f};
    drops->main().startSpeed = 0.0f;
    drops->main().startSize = {0.05f, 0.12f};
    drops->main().startColor = Color{0.8f, 0.85f, 0.95f, 0.35f};
    return lens;
}

GameObject* BuildSnow()
{
    GameObject* snow = GameObject::Create("Snow");
    ParticleSystem* flakes = BoxParticles(
        snow, {50.0f, 1.0f, 90.0f}, 200.0f, ParticleMaterial(engine::Shaders::particlesAlphaBlended, "Snow"));
    // 200 a second for 5 to 7 s keeps 1000 to 1400 flakes in the air, under the cap of 2000. The
    // long life goes with the weak gravity below, as slow flakes need longer to fall.
    flakes->main().startLifetime = {5.0f, 7.0f};
    flakes->main().startSpeed = 0.0f;
    flakes->main().startSize = {0.08f, 0.18f};
    flakes->main().startColor = Color{1.0f, 1.0f, 1.0f, 0.9f};
    flakes->main().gravityModifier = 0.12f;
    flakes->main().maxParticles = 2000;
    return snow;
}

GameObject* BuildLightCast()
{
    auto material
        = std::make_shared<engine::Material>(std::string(engine::Shaders::unlitTransparent), "LightCast");
    material->SetColor(Color{1.0f, 0.93f, 0.7f, 0.3f});
    GameObject* cone
        = engine::Primitives::CreatePrimitive(engine::PrimitiveType::Quad, "LightCast", material);
    cone->transform()->SetLocalScale({4.0f, 12.0f, 1.0f});
    return cone;
}

GameObject* BuildSparks()
{
    GameObject* sparks = GameObject::Create("ScrapeEffect");
    // Set up without BoxParticles, because sparks spray from a tiny radius within an angle instead
    // of from a box.
    auto* particles = sparks->AddComponent<ParticleSystem>();
    particles->main().startLifetime = {0.15f, 0.35f};
    particles->main().startSpeed = {4.0f, 9.0f};
    particles->main().startSize = {0.03f, 0.07f};
    particles->main().startColor = engine::ParticleSystem::MinMaxGradient(
        Color{1.0f, 0.85f, 0.3f, 1.0f}, Color{1.0f, 0.45f, 0.1f, 1.0f});
    particles->main().gravityModifier = 1.0f;
    particles->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Nothing sprays until the system is told to play; the rate below applies from then on.
    particles->main().playOnAwake = false;
    particles->emission().rateOverTime = 160.0f;
    particles->shape().angle = 30.0f;
    particles->shape().radius = 0.05f;
    auto* renderer = sparks->AddComponent<engine::ParticleSystemRenderer>();
    renderer->SetRenderMode(engine::ParticleSystemRenderMode::Stretch);
    renderer->SetLengthScale(0.0f);
    renderer->SetVelocityScale(0.05f);
    renderer->SetSharedMaterial(ParticleMaterial(engine::Shaders::particlesAdditive, "Sparks"));
    return sparks;
}

GameObject* BuildSpeedLines()
{
    // Streaks rushing past the rider, emitted from a box ahead of the bike and flying back.
    GameObject* lines = GameObject::Create("SpeedEffect");
    lines->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
    // The rate of 0 emits nothing, so streaks appear only once the rate is raised.
    ParticleSystem* particles = BoxParticles(lines, {18.0f, 6.0f, 2.0f}, 0.0f,
        ParticleMaterial(engine::Shaders::particlesAdditive, "SpeedLines"),
        engine::ParticleSystemRenderMode::Stretch);
    particles->main().startLifetime = {0.6f, 0.9f};
    particles->main().startSpeed = {55.0f, 70.0f};
    particles->main().startSize = {0.02f, 0.04f};
    particles->main().startColor = Color{1.0f, 0.95f, 0.85f, 0.35f};
    particles->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    return lines;
}

void RegisterOnce(std::string_view path, GameObject* (*builder)())
{
    // The first registration under a path stays, which lets each race scene call SetUp again.
    if (!engine::Resources::Exists(path)) {
        engine::Resources::RegisterPrefab(std::string(path), builder);
    }
}

} // namespace

void RaceEffectContent::Register()
{
    RegisterOnce(rainPath, &BuildRain);
    RegisterOnce(cameraRainLensPath, &BuildCameraRainLens);
    RegisterOnce(snowPath, &BuildSnow);
    RegisterOnce(lightCastPath, &BuildLightCast);
}

void RaceEffectContent::SetUp(EffectManager& effects)
{
    // Must come before the loads below, which look up the paths registered here.
    Register();
    effects.rainTemplate = engine::Resources::Load<GameObject>(rainPath);
    effects.cameraRainLensTemplate = engine::Resources::Load<GameObject>(cameraRainLensPath);
    effects.snowTemplate = engine::Resources::Load<GameObject>(snowPath);
    effects.lightCastTemplate = engine::Resources::Load<GameObject>(lightCastPath);
    effects.scrapeEffect = BuildSparks();
    effects.speedEffect = BuildSpeedLines();
}

GameObject* RaceEffectContent::AddScrapePos(GameObject& bike)
{
    // Looking for the child first makes repeated calls return the same object instead of adding
    // duplicates.
    if (engine::Transform* found = bike.transform()->Find(EffectManager::ScrapePosName)) {
        return found->gameObject();
    }
    GameObject* pos = GameObject::Create(EffectManager::ScrapePosName);
    pos->transform()->SetParent(bike.transform(), false);
    pos->transform()->SetLocalPosition(kScrapePos);
    return pos;
}
