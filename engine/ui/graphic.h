#pragma once
// A UI element that draws: a colour, a material, a mesh built in its RectTransform's local space,
// and whether raycasts hit it.
//
// The mesh pipeline: when the vertices are dirty (a property changed, the rectangle changed, or
// SetVerticesDirty was called) the UI rebuilds the mesh before the frame is drawn: OnPopulateMesh
// fills a VertexHelper, then every enabled mesh modifier on the object rewrites it, in component
// order, and the result is kept for the renderer.

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/vertex_helper.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

class Camera;
class Canvas;
class Material;
class Texture;

// Limits where the graphics on its object and below can be hit (masks do).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

// Rewrites the mesh of the graphic on its object each time it is rebuilt.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vertexHelper) = 0;
};

class Graphic : public Behaviour {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    ~Graphic() override;

    const Color& color() const { return color_; }
    void SetColor(Color color);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // Its own material, or the default UI material when it has none.
    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> material);
    // The texture to draw with; nullptr draws plain white.
    virtual std::shared_ptr<Texture> mainTexture() const;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above.
    Canvas* canvas() const;

    void SetVerticesDirty() { verticesDirty_ = true; }
    void SetMaterialDirty() { ++materialVersion_; }
    virtual void SetAllDirty();
    // True when the mesh is stale.
    bool needsRebuild() const;
    // Rebuilds the mesh now when it is stale.
    void Rebuild();
    // The mesh as last built.
    std::span<const UIVertex> vertices() const { return mesh_.vertices(); }
    std::span<const int32_t> indices() const { return mesh_.indices(); }
    // Grows at every rebuild and every material change, for whoever caches what is drawn.
    uint32_t meshVersion() const { return meshVersion_; }
    uint32_t materialVersion() const { return materialVersion_; }

    // Whether a raycast at the screen point may hit this graphic, once it is known to lie inside
    // its rectangle: the raycast filters on its object and above (masks, canvas groups) must let it
    // through, up to the first canvas that overrides sorting.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    // The tint multiplied into the graphic when drawn, separate from its colour (buttons fade it).
    // A duration of 0 sets it at once; otherwise it fades over that many seconds of scaled time, or
    // real time when `ignoreTimeScale`. Without `useRGB` or `useAlpha` those channels are left alone.
    void CrossFadeColor(
        Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    const Color& tintColor() const { return tint_; }
    // Moves a running fade on; the UI calls it once a frame.
    void AdvanceFade(float deltaTime, float unscaledDeltaTime);

protected:
    // Fills the mesh; by default one quad over the rectangle with UVs 0 to 1.
    virtual void OnPopulateMesh(VertexHelper& vertexHelper);
    // Subclasses that override these call them first.
    void OnActivated() override;
    void OnDeactivated() override;

    Color color_ = Color::white;

private:
    struct Fade {
        Color from;
        Color to;
        float elapsed = 0.0f;
        float duration = 0.0f;
        bool ignoreTimeScale = false;
        bool running = false;
    };

    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    bool verticesDirty_ = true;
    uint32_t builtRectVersion_ = 0;
    uint32_t meshVersion_ = 0;
    uint32_t materialVersion_ = 0;
    VertexHelper mesh_;
    Color tint_ = Color::white;
    Fade fade_;
};

// A graphic that masks below it can clip.
class MaskableGraphic : public Graphic {
public:
    MaskableGraphic() = default;
    MaskableGraphic(const MaskableGraphic&) = default;
    ~MaskableGraphic() override;

    bool maskable() const { return maskable_; }
    void SetMaskable(bool value);

private:
    bool maskable_ = true;
};

// Base of mesh modifiers: marks its graphic's mesh stale when it is enabled or disabled.
class BaseMeshEffect : public Behaviour, public IMeshModifier {
public:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect&) = default;
    ~BaseMeshEffect() override;

    // The graphic on the same object.
    Graphic* graphic() const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};

} // namespace engine
