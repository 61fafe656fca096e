/*
 * Gives static access to one settings object held by the current Runtime. Getters go through Read
 * and setters through Write, so the case of no Runtime is handled in those two helpers alone. Both
 * helpers create the state when it is absent, so even a getter can add the subsystem.
 */
#include "engine/graphics/render_settings.h"

#include "engine/core/mathf.h"
#include "engine/graphics/material.h"

namespace engine {

namespace {

// Stands in when there is no state to read. It is const and lives as long as the program, so Read
// can return a reference to it.
const RenderSettingsState kDefaults;

const RenderSettingsState& Read()
{
    const RenderSettingsState* state = GetOrAddSubsystem<RenderSettingsState>();
    return state != nullptr ? *state : kDefaults;
}

// Runs `change` at once or not at all, and never keeps it, which is why the setters' lambdas can
// capture their parameters by reference.
template <typename F>
void Write(F&& change)
{
    if (RenderSettingsState* state = GetOrAddSubsystem<RenderSettingsState>()) {
        change(*state);
    }
}

} // namespace

std::unique_ptr<RenderSettingsState> RenderSettingsState::MakeDefault()
{
    return std::make_unique<RenderSettingsState>();
}

bool RenderSettings::fog()
{
    return Read().fog;
}

void RenderSettings::SetFog(bool enabled)
{
    Write([&](RenderSettingsState& s) { s.fog = enabled; });
}

FogMode RenderSettings::fogMode()
{
    return Read().fogMode;
}

void RenderSettings::SetFogMode(FogMode mode)
{
    Write([&](RenderSettingsState& s) { s.fogMode = mode; });
}

Color RenderSettings::fogColor()
{
    return Read().fogColor;
}

void RenderSettings::SetFogColor(Color color)
{
    Write([&](RenderSettingsState& s) { s.fogColor = color; });
}

float RenderSettings::fogDensity()
{
    return Read().fogDensity;
}

void RenderSettings::SetFogDensity(float density)
{
    // Under exponential fog a negative density would give a negative amount: -0.01 at distance 100
    // is 1 - e, about -1.72. Stored as 0, it gives no fog.
    Write([&](RenderSettingsState& s) { s.fogDensity = Mathf::Max(density, 0.0f); });
}

float RenderSettings::fogStartDistance()
{
    return Read().fogStartDistance;
}

void RenderSettings::SetFogStartDistance(float distance)
{
    Write([&](RenderSettingsState& s) { s.fogStartDistance = distance; });
}

float RenderSettings::fogEndDistance()
{
    return Read().fogEndDistance;
}

void RenderSettings::SetFogEndDistance(float distance)
{
    Write([&](RenderSettingsState& s) { s.fogEndDistance = distance; });
}

Color RenderSettings::ambientLight()
{
    return Read().ambientLight;
}

void RenderSettings::SetAmbientLight(Color color)
{
    Write([&](RenderSettingsState& s) { s.ambientLight = color; });
}

std::shared_ptr<Material> RenderSettings::skybox()
{
    return Read().skybox;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> material)
{
    Write([&](RenderSettingsState& s) { s.skybox = std::move(material); });
}

} // namespace engine
