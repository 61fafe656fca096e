#pragma once
// The data every renderer carries: whether it draws, its materials, its world bounds and its
// lightmap placement. Mesh, sprite and particle renderers derive from it; drawing is theirs.

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Material;

class Renderer : public Component {
public:
    Renderer() = default;
    // A copy shares the materials, the instances included; its first material() makes its own.
    Renderer(const Renderer& other);
    ~Renderer() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    // The materials as assigned, shared with whoever else uses them.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the first material, made on first use and named
    // "<name> (Instance)"; it replaces the shared one here, so changing it touches no other
    // renderer. Setting a material assigns it as this renderer's instance.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);
    // The same for every slot.
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    // The world-space box of what is drawn, as the concrete renderer last stored it.
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    // -1 when not lightmapped. The scale (x, y) and offset (z, w) place the object in its lightmap.
    int32_t lightmapIndex() const { return lightmapIndex_; }
    void SetLightmapIndex(int32_t index) { lightmapIndex_ = index; }
    Vector4 lightmapScaleOffset() const { return lightmapScaleOffset_; }
    void SetLightmapScaleOffset(Vector4 scaleOffset) { lightmapScaleOffset_ = scaleOffset; }

private:
    std::shared_ptr<Material> Instance(size_t slot);

    bool enabled_ = true;
    std::vector<std::shared_ptr<Material>> materials_;
    // Which slots hold this renderer's own instance.
    std::vector<bool> instanced_;
    Bounds bounds_{};
    int32_t lightmapIndex_ = -1;
    Vector4 lightmapScaleOffset_{1.0f, 1.0f, 0.0f, 0.0f};
};

} // namespace engine
