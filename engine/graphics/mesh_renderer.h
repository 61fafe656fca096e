#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials, one per sub-mesh (a
// sub-mesh without a material, or with a missing one, is not drawn). Drawn while the object is
// active and the renderer enabled, by every camera whose culling mask holds the object's layer and
// whose view the (bent) bounds touch.
//
// Text meshes (TextMesh and 3D rich text) draw through this too: they keep a MeshFilter's mesh of
// glyph quads up to date, with vertex colours and one sub-mesh per font page, and give the
// renderer a material of the text shader (Shaders::text) with the page's atlas as _MainTex.

#include "engine/core/object.h"
#include "engine/graphics/renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    // The filter on this object, or nullptr.
    MeshFilter* meshFilter() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    mutable Ref<MeshFilter> filter_;
};

} // namespace engine
