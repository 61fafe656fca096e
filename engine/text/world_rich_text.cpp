/*
 * Lays out a rich text in its object's rectangle and writes it to a world mesh. OnActivated makes
 * sure of a RectTransform, attaches the output and joins the TextSystem pass, which then calls
 * PrepareForRender each frame.
 */
#include "engine/text/world_rich_text.h"

#include "engine/core/rect_transform.h"
#include "engine/text/font.h"

namespace engine {

WorldRichText::~WorldRichText() = default;

void WorldRichText::SetColor(Color color)
{
    // The colour is part of the layout's settings, so the next frame lays the text out again.
    color_ = color;
}

void WorldRichText::FrameSettings(TextGenerationSettings& settings) const
{
    if (const auto* rt = dynamic_cast<const RectTransform*>(transform())) {
        const Rect r = rt->rect();
        // The box is measured in font-size units: a rectangle of 20 x 5 world units becomes 200 x
        // 50. The position stays in world units.
        settings.boxSize = Vector2(r.width / unitScale, r.height / unitScale);
        settings.position = Vector2(r.xMin(), r.yMin());
    }
    settings.scale = unitScale;
    settings.pixelsPerUnit = rasterPixelsPerUnit;
}

// The index is ignored, since the whole mesh is rewritten whichever sub-mesh was asked for.
void WorldRichText::WriteGeometry(int32_t /*subMesh*/)
{
    output_.Write(textInfo());
    output_.SyncMaterials(*gameObject(), textInfo(), font().get());
    MarkWritten();
}

void WorldRichText::OnActivated()
{
    Behaviour::OnActivated();
    if (dynamic_cast<RectTransform*>(transform()) == nullptr) {
        gameObject()->AddComponent<RectTransform>()->SetSizeDelta(Vector2(20.0f, 5.0f));
    }
    output_.Attach(*gameObject());
    if (TextSystem* system = GetOrAddSubsystem<TextSystem>()) {
        system->Add(this);
    }
}

void WorldRichText::OnDeactivated()
{
    Behaviour::OnDeactivated();
    if (TextSystem* system = FindSubsystem<TextSystem>()) {
        system->Remove(this);
    }
}

void WorldRichText::PrepareForRender()
{
    // The layout comes first, so that the geometry written below is the new one.
    if (LayoutStale()) {
        Layout();
    }
    if (unwritten()) {
        WriteGeometry(-1);
    } else {
        // The mesh is current, but the atlas textures may have changed.
        output_.SyncMaterials(*gameObject(), textInfo(), font().get());
    }
}

} // namespace engine
