/*
 * Connects the shared rich-text layout to a canvas graphic: it supplies the rectangle and scale,
 * copies the laid-out quads into the mesh and registers with the text system while active.
 */
#include "engine/ui/ui_rich_text.h"

#include "engine/graphics/texture.h"
#include "engine/text/font.h"
#include "engine/ui/text.h"

namespace engine {

UIRichText::~UIRichText() = default;

std::shared_ptr<Texture> UIRichText::mainTexture() const
{
    return subMeshTexture(0);
}

std::shared_ptr<Texture> UIRichText::subMeshTexture(int32_t subMesh) const
{
    return TextSubMeshTexture(textInfo(), font().get(), subMesh);
}

void UIRichText::FrameSettings(TextGenerationSettings& settings) const
{
    if (const RectTransform* rt = rectTransform()) {
        const Rect r = rt->rect();
        settings.boxSize = Vector2(r.width, r.height);
        settings.position = Vector2(r.xMin(), r.yMin());
    }
    settings.pixelsPerUnit = TextPixelsPerUnit(*this);
}

void UIRichText::OnPopulateMesh(VertexHelper& vertexHelper)
{
    // Laying out again only when stale keeps edits made to textInfo(), which a new layout would
    // replace.
    if (LayoutStale()) {
        Layout();
    }
    AddTextQuads(textInfo(), vertexHelper);
    MarkWritten();
}

void UIRichText::WriteGeometry(int32_t /*subMesh*/)
{
    // The graphic's mesh is rebuilt whole from textInfo(), edits included.
    SetVerticesDirty();
    // Rebuilds at once instead of waiting for the frame's graphics pass. The vertices must be
    // marked dirty first, as Rebuild() is meant for stale meshes.
    Rebuild();
}

void UIRichText::OnActivated()
{
    MaskableGraphic::OnActivated();
    if (TextSystem* system = GetOrAddSubsystem<TextSystem>()) {
        system->Add(this);
    }
}

void UIRichText::OnDeactivated()
{
    MaskableGraphic::OnDeactivated();
    if (TextSystem* system = FindSubsystem<TextSystem>()) {
        system->Remove(this);
    }
}

void UIRichText::PrepareForRender()
{
    if (LayoutStale()) {
        SetVerticesDirty();
    }
}

} // namespace engine
