#pragma once
// The UI variant of the rich-text component: a graphic on a canvas that lays its text out in its
// rectangle (see RichText). Its colour is the graphic's colour. Its mesh holds the sub-meshes of
// textInfo() one after the other; mainTexture() is the atlas page of the first and
// subMeshTexture(i) that of sub-mesh i. Glyphs are rasterised at the canvas's scale factor.

#include "engine/text/rich_text.h"
#include "engine/text/text_system.h"
#include "engine/ui/graphic.h"

#include <cstdint>
#include <memory>

namespace engine {

class Texture;

class UIRichText : public MaskableGraphic, public RichText, protected TextSystem::Client {
public:
    UIRichText() = default;
    UIRichText(const UIRichText&) = default;
    ~UIRichText() override;

    const Color& color() const override { return Graphic::color(); }
    void SetColor(Color color) override { Graphic::SetColor(color); }

    std::shared_ptr<Texture> mainTexture() const override;
    std::shared_ptr<Texture> subMeshTexture(int32_t subMesh) const;

protected:
    void OnPopulateMesh(VertexHelper& vertexHelper) override;
    void OnActivated() override;
    void OnDeactivated() override;
    void PrepareForRender() override;

    void FrameSettings(TextGenerationSettings& settings) const override;
    void PropertiesChanged() override { SetVerticesDirty(); }
    void WriteGeometry(int32_t subMesh) override;
};

} // namespace engine
