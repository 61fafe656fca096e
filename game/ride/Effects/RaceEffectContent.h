#pragma once
// The race effects' content, built in code: the rain (drops around the bike, its first child the
// splashes on the road), the rain drops on the camera lens (on its first child), the snow and the
// night light cone, registered as prefabs under "_Effects/"; and the scene's spark and speed-line
// objects. A race scene calls SetUp on its EffectManager, and AddScrapePos on the player's bike.

#include <string_view>

namespace engine {
class GameObject;
}
class EffectManager;

struct RaceEffectContent {
    static constexpr std::string_view rainPath = "_Effects/Rain";
    static constexpr std::string_view cameraRainLensPath = "_Effects/CameraRainLens";
    static constexpr std::string_view snowPath = "_Effects/Snow";
    static constexpr std::string_view lightCastPath = "_Effects/LightCast";

    // Registers the four prefabs once (a later call finds them registered).
    static void Register();
    // The prefabs as the manager's templates, and new spark and speed-line objects in the scene.
    static void SetUp(EffectManager& effects);
    // The bike's "ScrapePos" child on its right side, low by the footrest, unless it has one.
    static engine::GameObject* AddScrapePos(engine::GameObject& bike);
};
