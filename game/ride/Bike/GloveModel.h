#pragma once
// The garage rider's gloves: puts the material of a glove design on every glove mesh. The garage
// calls UpdateSkinnedMeshRenderer when a glove is chosen; the component shows the selected glove
// whenever it is enabled. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Material;
class Renderer;
} // namespace engine

class GloveModel : public engine::Behaviour {
public:
    GloveModel() = default;
    GloveModel(const GloveModel&) = default;
    ~GloveModel() override;

    // The material of glove `index` on every glove mesh of the list that exists; nothing for an
    // index without a material.
    void UpdateSkinnedMeshRenderer(int32_t index);

    void OnEnable() override;

    std::vector<engine::Ref<engine::Renderer>> skinnedMeshRenderer;
    // One per glove, by glove index.
    std::vector<std::shared_ptr<engine::Material>> gloveMaterials;
};
