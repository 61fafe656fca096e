/*
 * Keeps a string and its style, lays them out on demand and copies the result into the graphic's
 * mesh. Setters only mark the layout and vertices as out of date; the work happens in
 * OnPopulateMesh() or in a preferred-size query, both of which update the shared layout_ from a
 * fresh Settings(). The free functions at the top depend on the layout data alone, so other text
 * graphics can use them too.
 */
#include "engine/ui/text.h"

#include "engine/graphics/texture.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"

namespace engine {

void AddTextQuads(const TextInfo& info, VertexHelper& vertexHelper)
{
    for (const TextMeshInfo& mesh : info.meshInfo) {
        // Triangle indices count from the start of their own sub-mesh. If the first one added 8
        // vertices to an empty mesh, the second one's triangle 0, 1, 2 has to become 8, 9, 10.
        const int32_t base = vertexHelper.currentVertCount();
        const size_t count = mesh.vertices.size();
        for (size_t v = 0; v < count; ++v) {
            // The colour and UV arrays may be shorter than the vertex array: the missing entries
            // become white and zero.
            vertexHelper.AddVert(mesh.vertices[v],
                v < mesh.colors32.size() ? mesh.colors32[v] : Color32(255, 255, 255, 255),
                v < mesh.uvs.size() ? Vector4(mesh.uvs[v].x, mesh.uvs[v].y) : Vector4());
        }
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            vertexHelper.AddTriangle(
                base + mesh.triangles[t], base + mesh.triangles[t + 1], base + mesh.triangles[t + 2]);
        }
    }
}

std::shared_ptr<Texture> TextSubMeshTexture(const TextInfo& info, Font* font, int32_t subMesh)
{
    if (font == nullptr) {
        return nullptr;
    }
    if (subMesh >= 0 && subMesh < info.subMeshCount()) {
        return font->atlasTexture(info.meshInfo[static_cast<size_t>(subMesh)].page);
    }
    // Nothing drawn yet: the first page, when there is one.
    return subMesh == 0 && font->atlasPageCount() > 0 ? font->atlasTexture(0) : nullptr;
}

float TextPixelsPerUnit(const Graphic& graphic)
{
    const Canvas* owner = graphic.canvas();
    return owner != nullptr ? owner->scaleFactor() : 1.0f;
}

Text::~Text() = default;

// Setting a property to the value it already has leaves the layout valid, so repeating a setter
// each frame causes no rebuild.
template <typename T>
void Text::Change(T& field, T value)
{
    if (!(field == value)) {
        field = std::move(value);
        layout_.Invalidate();
        SetVerticesDirty();
    }
}

void Text::SetText(std::string_view text)
{
    // Written into the storage the text has: a text changed every frame allocates nothing once it
    // has held its longest value.
    if (text_ != text) {
        text_.assign(text);
        layout_.Invalidate();
        SetVerticesDirty();
    }
}

std::shared_ptr<Font> Text::font() const
{
    // The default is looked up on each call and not stored, so SetFont(nullptr) goes back to it.
    return font_ ? font_ : Font::GetDefault();
}

void Text::SetFont(std::shared_ptr<Font> font)
{
    Change(font_, std::move(font));
}

void Text::SetFontSize(int32_t size)
{
    Change(fontSize_, size);
}

void Text::SetFontStyle(FontStyle style)
{
    Change(fontStyle_, style);
}

void Text::SetLineSpacing(float spacing)
{
    Change(lineSpacing_, spacing);
}

void Text::SetSupportRichText(bool value)
{
    Change(supportRichText_, value);
}

void Text::SetAlignment(TextAnchor alignment)
{
    Change(alignment_, alignment);
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode)
{
    Change(horizontalOverflow_, mode);
}

// Built anew for each use, because the rectangle, the canvas scale and the graphic's colour can
// change without passing through Change(). PrepareForRender() finds such changes by comparing
// these settings with those of the layout.
TextGenerationSettings Text::Settings() const
{
    TextGenerationSettings settings;
    settings.font = font().get();
    settings.fontSize = static_cast<float>(fontSize_);
    settings.bold = fontStyle_ == FontStyle::Bold;
    settings.color = color();
    settings.richText = supportRichText_;
    settings.lineSpacing = lineSpacing_;
    settings.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    const Vector2 anchor = AnchorFraction(alignment_);
    settings.horizontalAlignment = anchor.x;
    settings.verticalAlignment = anchor.y;
    if (const RectTransform* rt = rectTransform()) {
        const Rect r = rt->rect();
        settings.boxSize = Vector2(r.width, r.height);
        settings.position = Vector2(r.xMin(), r.yMin());
    }
    settings.pixelsPerUnit = TextPixelsPerUnit(*this);
    return settings;
}

float Text::preferredWidth() const
{
    // The query may lay the text out again, which also replaces what textInfo() returns; layout_
    // is mutable for this reason.
    layout_.Update(text_, Settings());
    return layout_.info().preferredWidth;
}

float Text::preferredHeight() const
{
    layout_.Update(text_, Settings());
    return layout_.info().preferredHeight;
}

std::shared_ptr<Texture> Text::mainTexture() const
{
    return subMeshTexture(0);
}

std::shared_ptr<Texture> Text::subMeshTexture(int32_t subMesh) const
{
    // Reads the last layout without updating it, so the page matches the mesh only once that
    // layout has been run.
    return TextSubMeshTexture(layout_.info(), font().get(), subMesh);
}

void Text::OnPopulateMesh(VertexHelper& vertexHelper)
{
    layout_.Update(text_, Settings());
    AddTextQuads(layout_.info(), vertexHelper);
}

void Text::OnActivated()
{
    MaskableGraphic::OnActivated();
    if (TextSystem* system = GetOrAddSubsystem<TextSystem>()) {
        system->Add(this);
    }
}

void Text::OnDeactivated()
{
    MaskableGraphic::OnDeactivated();
    // Looks the system up without adding it, so that deactivation during teardown does not create
    // a new one.
    if (TextSystem* system = FindSubsystem<TextSystem>()) {
        system->Remove(this);
    }
}

void Text::PrepareForRender()
{
    if (layout_.IsStale(Settings())) {
        SetVerticesDirty();
    }
}

} // namespace engine
