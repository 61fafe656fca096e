#pragma once
// The plain UI text: a graphic that lays its text out in its rectangle, one quad per visible
// character (so a mesh modifier sees six vertices per character in the triangle stream). It reads
// the colour, size and bold tags of the rich-text markup when supportRichText is set.
//
// Glyphs are rasterised at the canvas's scale factor (pixels per canvas unit). The mesh holds the
// sub-meshes of textInfo() one after the other; mainTexture() is the atlas page of the first, and
// subMeshTexture(i) that of sub-mesh i, for a text whose glyphs spread over more than one page.

#include "engine/text/text_generator.h"
#include "engine/text/text_info.h"
#include "engine/text/text_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font;
class Texture;

class Text : public MaskableGraphic, public ILayoutElement, protected TextSystem::Client {
public:
    Text() = default;
    Text(const Text&) = default;
    ~Text() override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // The font drawn with: the one set, else the default font.
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font);
    int32_t fontSize() const { return fontSize_; }
    void SetFontSize(int32_t size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    // A factor on the distance between baselines.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool value);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    // Wrap breaks lines at the rectangle's width; Overflow lets them run past it.
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);

    // The widest line with no wrapping, and the height of the lines as wrapped now.
    // Layout groups size a label by its text.
    float preferredWidth() const override;
    float preferredHeight() const override;
    void CalculateLayoutInputHorizontal() override { }
    void CalculateLayoutInputVertical() override { }
    float minWidth() const override { return 0.0f; }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float flexibleHeight() const override { return -1.0f; }
    int32_t layoutPriority() const override { return 0; }
    // The layout as of the last rebuild (or preferred-size query).
    const TextInfo& textInfo() const { return layout_.info(); }

    std::shared_ptr<Texture> mainTexture() const override;
    std::shared_ptr<Texture> subMeshTexture(int32_t subMesh) const;

protected:
    void OnPopulateMesh(VertexHelper& vertexHelper) override;
    void OnActivated() override;
    void OnDeactivated() override;
    void PrepareForRender() override;

private:
    TextGenerationSettings Settings() const;
    template <typename T>
    void Change(T& field, T value);

    std::string text_;
    std::shared_ptr<Font> font_;
    int32_t fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    bool supportRichText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    mutable TextLayout layout_;
};

// Appends the sub-meshes of a layout to a UI mesh, one after the other.
void AddTextQuads(const TextInfo& info, VertexHelper& vertexHelper);
// The texture of a layout's sub-mesh in `font`'s atlas, nullptr when there is none.
std::shared_ptr<Texture> TextSubMeshTexture(const TextInfo& info, Font* font, int32_t subMesh);
// The canvas's pixels per unit for a graphic (1 without a canvas).
float TextPixelsPerUnit(const Graphic& graphic);

} // namespace engine
