#pragma once
// The rich-text component, shared by its UI variant (UIRichText, a graphic on a canvas) and its 3D
// variant (WorldRichText, a mesh in the world). Both are found as RichText (GetComponent<RichText>,
// Ref<RichText>).
//
// The text carries the markup of text_markup.h. After ForceMeshUpdate, textInfo() describes every
// character as laid out: its quad in the vertex array of its sub-mesh (bottom-left, top-left,
// top-right, bottom-right), the links and the lines. The vertex arrays of textInfo().meshInfo may
// be edited and written back to what is drawn with UpdateVertexData or UpdateGeometry; the next
// layout (the next ForceMeshUpdate, or any change of the text or its settings) starts again from
// the laid-out positions.

#include "engine/core/color.h"
#include "engine/text/text_generator.h"
#include "engine/text/text_info.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font;

class RichText {
public:
    virtual ~RichText();

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // The font drawn with: the one set, else the default font.
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    bool enableWordWrapping() const { return wordWrapping_; }
    void SetEnableWordWrapping(bool value);
    // A factor on the distance between baselines.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    // Whether tags are read (else shown as written).
    bool richText() const { return richText_; }
    void SetRichText(bool value);
    // Characters from this index on are laid out but not drawn.
    int32_t maxVisibleCharacters() const { return maxVisibleCharacters_; }
    void SetMaxVisibleCharacters(int32_t count);
    // The colour of characters outside colour tags; tagged ones take its alpha as a factor.
    virtual const Color& color() const = 0;
    virtual void SetColor(Color color) = 0;

    // Lays the text out again now and writes the result to what is drawn.
    void ForceMeshUpdate();
    // ForceMeshUpdate, unless it ran in this frame and nothing changed since: effects that edit the
    // vertices every frame start from one fresh layout a frame and add their edits to each other's.
    void ForceMeshUpdateOncePerFrame();
    // The layout as last made; its vertex arrays may be edited.
    TextInfo& textInfo() { return layout_.info(); }
    const TextInfo& textInfo() const { return layout_.info(); }
    // Writes the vertex arrays of textInfo() (positions, UVs and colours) to what is drawn: every
    // sub-mesh, or one (out-of-range indices are ignored).
    void UpdateVertexData();
    void UpdateGeometry(int32_t subMesh);

    // The widest line with no wrapping, and the height of the lines as wrapped now.
    float preferredWidth() const;
    float preferredHeight() const;

protected:
    RichText();
    RichText(const RichText&) = default;

    // The settings of this text for the layout.
    TextGenerationSettings Settings() const;
    // True when the layout is stale (the text, a setting or the variant's frame changed).
    bool LayoutStale() const { return layout_.IsStale(Settings()); }
    // Lays out now.
    void Layout() const
    {
        layout_.Generate(text_, Settings());
        unwritten_ = true;
    }
    // Whether a layout has been made since the variant last wrote one; the variant clears it.
    bool unwritten() const { return unwritten_; }
    void MarkWritten() { unwritten_ = false; }

    // The variant's part of the settings: the box, its place, the scale and the raster density.
    virtual void FrameSettings(TextGenerationSettings& settings) const = 0;
    // A property changed: what is drawn is stale.
    virtual void PropertiesChanged() = 0;
    // Writes textInfo() to what is drawn: one sub-mesh, or all for -1.
    virtual void WriteGeometry(int32_t subMesh) = 0;

private:
    template <typename T>
    void Change(T& field, T value);

    std::string text_;
    std::shared_ptr<Font> font_;
    float fontSize_ = 36.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wordWrapping_ = true;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
    int32_t maxVisibleCharacters_ = 99999;
    mutable TextLayout layout_;
    mutable bool unwritten_ = false;
    // Time::frameCount() at the last ForceMeshUpdate, -1 before the first.
    int32_t forcedFrame_ = -1;
};

} // namespace engine
