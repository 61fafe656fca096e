#pragma once
// A full-screen fade overlay placed in scenes: it draws its texture over the whole screen, in front
// of other immediate-mode drawing, tinted from `startColor` to `endColor` over `duration` seconds,
// and removes its object one second after the fade. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

#include <memory>

namespace engine {
class Texture;
}

class GUIDrawer : public engine::Behaviour {
public:
    GUIDrawer() = default;
    GUIDrawer(const GUIDrawer&) = default;
    ~GUIDrawer() override = default;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    // Set in the scene.
    std::shared_ptr<engine::Texture> texture;
    engine::Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float duration = 3.0f;
    engine::Color currentColor;
    // Seconds since the fade began.
    float t = 0.0f;
};
