/*
 * Per-character effects run through three steps here: lay the text out and flag the linked
 * characters, edit the flagged quads in place, then write the vertices back. The flag array
 * belongs to the caller and is reused between calls, with its index being the character index.
 */
#include "uikit/Text/TextVertexUtils.h"

#include "engine/text/rich_text.h"

#include <algorithm>

namespace Plintra {

void TextVertexUtils::FlagLinkedCharacters(
    const engine::TextInfo& info, std::string_view linkId, FlagSize size, std::vector<bool>& flags)
{
    const auto count = static_cast<size_t>(info.characterCount());
    // For 6 characters and an array of 10, AtLeast keeps all 10 entries and clears them, while
    // Exact cuts the array to 6.
    if (size == FlagSize::Exact || flags.size() < count) {
        flags.assign(count, false);
    } else {
        std::fill(flags.begin(), flags.end(), false);
    }
    for (const engine::TextLinkInfo& link : info.linkInfo) {
        if (link.id != linkId) {
            continue;
        }
        for (int32_t k = 0; k < link.length; ++k) {
            // Added in 64 bits so that a large first index plus k cannot overflow.
            const int64_t index = static_cast<int64_t>(link.firstCharacterIndex) + k;
            if (index >= static_cast<int64_t>(flags.size())) {
                // Later indices are only larger, so the link is done; a negative index is merely
                // skipped, since a later k may reach 0.
                break;
            }
            if (index >= 0) {
                flags[static_cast<size_t>(index)] = true;
            }
        }
    }
}

engine::TextInfo* TextVertexUtils::LayOutAndFlag(
    engine::RichText* text, std::string_view linkId, FlagSize size, std::vector<bool>& flags)
{
    if (text == nullptr) {
        return nullptr;
    }
    // The layout must be renewed before the flags are sized, because they depend on its character
    // count.
    text->ForceMeshUpdateOncePerFrame();
    engine::TextInfo& info = text->textInfo();
    FlagLinkedCharacters(info, linkId, size, flags);
    return &info;
}

void TextVertexUtils::WriteBack(engine::RichText& text)
{
    text.UpdateVertexData();
}

engine::Vector3* TextVertexUtils::Quad(engine::TextInfo& info, int32_t index)
{
    // Each check guards the lookup after it: the index before characterInfo, the sub-mesh before
    // meshInfo.
    if (index < 0 || index >= info.characterCount()) {
        return nullptr;
    }
    const engine::TextCharacterInfo& character = info.characterInfo[static_cast<size_t>(index)];
    if (!character.isVisible || character.vertexIndex < 0 || character.subMeshIndex < 0
        || character.subMeshIndex >= info.subMeshCount()) {
        return nullptr;
    }
    std::vector<engine::Vector3>& vertices
        = info.meshInfo[static_cast<size_t>(character.subMeshIndex)].vertices;
    // All four corners must fit: a vertexIndex of 8 needs at least 12 vertices.
    if (static_cast<size_t>(character.vertexIndex) + 4 > vertices.size()) {
        return nullptr;
    }
    // Points into the layout's own array, so edits land there directly; the pointer is invalid
    // once that array reallocates.
    return &vertices[static_cast<size_t>(character.vertexIndex)];
}

} // namespace Plintra
