/*
 * Holds the text properties that the drawn variants share and decides when the layout is made
 * again. Setters that change a value invalidate the layout and notify the variant; the layout
 * itself is made on a forced update or when a preferred size is asked for. Settings gathers the
 * values for both the layout and the staleness check.
 */
#include "engine/text/rich_text.h"

#include "engine/core/time.h"
#include "engine/text/font.h"

namespace engine {

RichText::RichText() = default;

RichText::~RichText() = default;

template <typename T>
void RichText::Change(T& field, T value)
{
    if (!(field == value)) {
        field = std::move(value);
        // Invalidated before the notification, so a variant that reacts at once does not find the
        // old layout marked current.
        layout_.Invalidate();
        PropertiesChanged();
    }
}

void RichText::SetText(std::string_view text)
{
    // Written into the storage the text has: a text changed every frame allocates nothing once it
    // has held its longest value.
    if (text_ != text) {
        text_.assign(text);
        layout_.Invalidate();
        PropertiesChanged();
    }
}

std::shared_ptr<Font> RichText::font() const
{
    return font_ ? font_ : Font::GetDefault();
}

void RichText::SetFont(std::shared_ptr<Font> font)
{
    Change(font_, std::move(font));
}

void RichText::SetFontSize(float size)
{
    Change(fontSize_, size);
}

void RichText::SetAlignment(TextAnchor alignment)
{
    Change(alignment_, alignment);
}

void RichText::SetEnableWordWrapping(bool value)
{
    Change(wordWrapping_, value);
}

void RichText::SetLineSpacing(float spacing)
{
    Change(lineSpacing_, spacing);
}

void RichText::SetRichText(bool value)
{
    Change(richText_, value);
}

void RichText::SetMaxVisibleCharacters(int32_t count)
{
    Change(maxVisibleCharacters_, count);
}

TextGenerationSettings RichText::Settings() const
{
    TextGenerationSettings settings;
    const std::shared_ptr<Font> drawn = font();
    settings.font = drawn.get();
    settings.fontSize = fontSize_;
    settings.color = color();
    settings.richText = richText_;
    settings.lineSpacing = lineSpacing_;
    settings.wrap = wordWrapping_;
    const Vector2 anchor = AnchorFraction(alignment_);
    settings.horizontalAlignment = anchor.x;
    settings.verticalAlignment = anchor.y;
    settings.maxVisibleCharacters = maxVisibleCharacters_;
    // Comes last so that the variant can add to the shared values or override them.
    FrameSettings(settings);
    return settings;
}

void RichText::ForceMeshUpdate()
{
    forcedFrame_ = Time::frameCount();
    Layout();
    WriteGeometry(-1);
}

void RichText::ForceMeshUpdateOncePerFrame()
{
    // Two effects in one frame share a layout: the first call makes it, the second returns and
    // keeps the first one's vertex edits, unless something changed in between.
    if (forcedFrame_ != Time::frameCount() || LayoutStale()) {
        ForceMeshUpdate();
    }
}

void RichText::UpdateVertexData()
{
    WriteGeometry(-1);
}

void RichText::UpdateGeometry(int32_t subMesh)
{
    // The lower bound matters because WriteGeometry takes -1 as all sub-meshes.
    if (subMesh >= 0 && subMesh < textInfo().subMeshCount()) {
        WriteGeometry(subMesh);
    }
}

float RichText::preferredWidth() const
{
    // Measuring may replace the layout, and vertex edits with it, without writing it out; Layout
    // sets unwritten_ so that the variant can tell.
    if (LayoutStale()) {
        Layout();
    }
    return textInfo().preferredWidth;
}

float RichText::preferredHeight() const
{
    if (LayoutStale()) {
        Layout();
    }
    return textInfo().preferredHeight;
}

} // namespace engine
