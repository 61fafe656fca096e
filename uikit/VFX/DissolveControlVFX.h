#pragma once
// Drives a dissolve: before its first frame the drawable on the object (a renderer, a sprite
// renderer, a UI image or a raw image, looked for in that order) gets its own copy of its material;
// every frame the copy's "_DissolveThreshold" is set to dissolveValue and, when a noise texture is
// given, its "_NoiseTex". Where the noise lies below the threshold nothing is drawn, so 0 shows the
// whole object and 1 none of it. dissolveValue is driven from outside (animations, events).
//
// The copy is shared only by this component and the drawable it was made for, and goes with them.

#include "engine/core/behaviour.h"

#include <memory>

namespace engine {
class Material;
class Texture;
} // namespace engine

class DissolveControlVFX : public engine::Behaviour {
public:
    DissolveControlVFX() = default;
    // A copy makes its own material copy at its first frame.
    DissolveControlVFX(const DissolveControlVFX& other);
    ~DissolveControlVFX() override;

    // Makes and assigns the material copy, or warns when the object has nothing it can dissolve.
    void Start() override;
    void Update() override;

    std::shared_ptr<engine::Material> dissolveMaterialInstance;
    float dissolveValue = 0.0f;
    std::shared_ptr<engine::Texture> texture;
};
