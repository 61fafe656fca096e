#pragma once
// The plain 3D text: a text drawn in the world through a MeshFilter and MeshRenderer (see
// WorldTextOutput), with no box and no wrapping. Lines break only at line breaks and are aligned
// among themselves by `alignment`; `anchor` is the point of the block of lines that sits at the
// object's origin. An em is fontSize * characterSize / 10 world units; glyphs are rasterised at
// fontSize pixels. It reads the colour, size and bold tags when richText is set. The text faces -Z.
//
// The mesh is brought up to date before each frame is drawn.

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/text/text_generator.h"
#include "engine/text/text_info.h"
#include "engine/text/text_system.h"
#include "engine/text/world_text_output.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Font;
class Mesh;

class TextMesh : public Component, protected TextSystem::Client {
public:
    TextMesh() = default;
    TextMesh(const TextMesh&) = default;
    ~TextMesh() override;

    const std::string& text() const { return text_; }
    void SetText(std::string_view text);
    // The font drawn with: the one set, else the default font.
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font);
    int32_t fontSize() const { return fontSize_; }
    void SetFontSize(int32_t size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    // A factor on the distance between baselines.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);
    bool richText() const { return richText_; }
    void SetRichText(bool value);
    const Color& color() const { return color_; }
    void SetColor(Color color);

    // The layout and the mesh as last built.
    const TextInfo& textInfo() const { return layout_.info(); }
    const std::shared_ptr<Mesh>& mesh() const { return output_.mesh(); }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void PrepareForRender() override;

private:
    TextGenerationSettings Settings() const;
    template <typename T>
    void Change(T& field, T value);

    std::string text_;
    std::shared_ptr<Font> font_;
    int32_t fontSize_ = 13;
    FontStyle fontStyle_ = FontStyle::Normal;
    float characterSize_ = 1.0f;
    float lineSpacing_ = 1.0f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    bool richText_ = true;
    Color color_ = Color::white;
    TextLayout layout_;
    WorldTextOutput output_;
};

} // namespace engine
