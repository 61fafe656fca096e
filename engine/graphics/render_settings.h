#pragma once
// The scene-wide look: fog, ambient light and the sky material drawn by cameras that clear to the
// skybox. Held by the Runtime (created on first use); scenes set what they need when they build.

#include "engine/core/color.h"
#include "engine/core/runtime.h"

#include <cstdint>
#include <memory>

namespace engine {

class Material;

enum class FogMode : int32_t {
    Linear = 1, // from nothing at the start distance to full at the end distance
    Exponential = 2, // 1 - exp(-density * distance)
    ExponentialSquared = 3, // 1 - exp(-(density * distance)^2)
};

class RenderSettingsState : public Subsystem {
public:
    // Made with the render world: a scene that sets how it looks is drawn.
    static std::unique_ptr<RenderSettingsState> MakeDefault();

    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    // Added to every lit surface, times its colour.
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    std::shared_ptr<Material> skybox;
};

// Static facade over the current Runtime's settings; without a Runtime the getters give the
// defaults and the setters do nothing.
struct RenderSettings {
    static bool fog();
    static void SetFog(bool enabled);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static Color fogColor();
    static void SetFogColor(Color color);
    // Negative densities are taken as 0.
    static float fogDensity();
    static void SetFogDensity(float density);
    // Distances from the camera, for linear fog.
    static float fogStartDistance();
    static void SetFogStartDistance(float distance);
    static float fogEndDistance();
    static void SetFogEndDistance(float distance);
    static Color ambientLight();
    static void SetAmbientLight(Color color);
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
};

} // namespace engine
