/*
 * Holds the properties of a world text and turns them into a mesh when a frame needs it. The
 * setters store a changed value and mark the layout stale, without building anything. TextSystem's
 * frame pass then calls PrepareForRender, which gathers the fields into settings, updates the
 * layout and writes it to the output that OnActivated attached.
 */
#include "engine/text/text_mesh.h"

#include "engine/core/game_object.h"
#include "engine/text/font.h"

namespace engine {

TextMesh::~TextMesh() = default;

// Leaves the layout alone when the value is equal. A float NaN equals nothing, so setting it
// invalidates the layout each time.
template <typename T>
void TextMesh::Change(T& field, T value)
{
    if (!(field == value)) {
        field = std::move(value);
        layout_.Invalidate();
    }
}

void TextMesh::SetText(std::string_view text)
{
    // Into the storage the text has (see Text::SetText).
    if (text_ != text) {
        text_.assign(text);
        layout_.Invalidate();
    }
}

std::shared_ptr<Font> TextMesh::font() const
{
    return font_ ? font_ : Font::GetDefault();
}

void TextMesh::SetFont(std::shared_ptr<Font> font)
{
    Change(font_, std::move(font));
}

void TextMesh::SetFontSize(int32_t size)
{
    Change(fontSize_, size);
}

void TextMesh::SetFontStyle(FontStyle style)
{
    Change(fontStyle_, style);
}

void TextMesh::SetCharacterSize(float size)
{
    Change(characterSize_, size);
}

void TextMesh::SetLineSpacing(float spacing)
{
    Change(lineSpacing_, spacing);
}

void TextMesh::SetAnchor(TextAnchor anchor)
{
    Change(anchor_, anchor);
}

void TextMesh::SetAlignment(TextAlignment alignment)
{
    Change(alignment_, alignment);
}

void TextMesh::SetRichText(bool value)
{
    Change(richText_, value);
}

void TextMesh::SetColor(Color color)
{
    Change(color_, color);
}

TextGenerationSettings TextMesh::Settings() const
{
    TextGenerationSettings settings;
    settings.font = font().get();
    settings.fontSize = static_cast<float>(fontSize_);
    settings.bold = fontStyle_ == FontStyle::Bold;
    settings.color = color_;
    settings.richText = richText_;
    settings.lineSpacing = lineSpacing_;
    // Turns the enumerator's number into a fraction, 1 into 0.5 and 2 into 1, so renumbering
    // TextAlignment would shift the lines.
    settings.horizontalAlignment = static_cast<float>(static_cast<int32_t>(alignment_)) * 0.5f;
    settings.pivot = AnchorFraction(anchor_);
    // With the defaults this is 0.1, so an em at size 13 spans 1.3 world units.
    settings.scale = characterSize_ * 0.1f;
    settings.pixelsPerUnit = 1.0f;
    return settings;
}

void TextMesh::OnActivated()
{
    output_.Attach(*gameObject());
    if (TextSystem* system = GetOrAddSubsystem<TextSystem>()) {
        system->Add(this);
    }
}

void TextMesh::OnDeactivated()
{
    if (TextSystem* system = FindSubsystem<TextSystem>()) {
        system->Remove(this);
    }
}

void TextMesh::PrepareForRender()
{
    const TextGenerationSettings settings = Settings();
    if (layout_.Update(text_, settings)) {
        output_.Write(layout_.info());
    }
    // Runs even when the mesh was not rewritten, because a page's atlas texture can change while
    // this text stays the same.
    output_.SyncMaterials(*gameObject(), layout_.info(), settings.font);
}

} // namespace engine
