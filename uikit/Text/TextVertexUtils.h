#pragma once
// What the per-character text effects share: the characters a link id marks in a rich-text
// layout, and the quad of a character in the vertex array of its sub-mesh (bottom-left, top-left,
// top-right, bottom-right).

#include "engine/core/vector.h"
#include "engine/text/text_info.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class RichText;
}

namespace Plintra {

class TextVertexUtils {
public:
    // How a flag array is sized for a layout.
    enum class FlagSize : int32_t {
        // Kept while it has an entry per character, else replaced by one of exactly the count.
        AtLeast = 0,
        // Exactly the character count.
        Exact = 1,
    };

    // Sizes `flags` as `size` says, clears every entry, then sets the entry of each character of
    // every link whose id is exactly `linkId`; indices at or past the array's end are skipped.
    static void FlagLinkedCharacters(
        const engine::TextInfo& info, std::string_view linkId, FlagSize size, std::vector<bool>& flags);

    // Lays `text` out afresh for this frame's edits (once a frame, so that several effects on one
    // text add up) and flags the characters of its `linkId` links as above. Returns its layout, or
    // nullptr without a text.
    static engine::TextInfo* LayOutAndFlag(
        engine::RichText* text, std::string_view linkId, FlagSize size, std::vector<bool>& flags);

    // The four vertices of character `index`'s quad, or nullptr when there is no such character,
    // it is not drawn, or its quad lies outside its sub-mesh's vertex array.
    static engine::Vector3* Quad(engine::TextInfo& info, int32_t index);

    // Calls edit(index, quad) for every character that is flagged and drawn.
    template <typename Edit>
    static void ForEachFlaggedQuad(engine::TextInfo& info, const std::vector<bool>& flags, Edit&& edit)
    {
        const int32_t count = info.characterCount();
        for (int32_t i = 0; i < count && static_cast<size_t>(i) < flags.size(); ++i) {
            if (!flags[static_cast<size_t>(i)]) {
                continue;
            }
            if (engine::Vector3* quad = Quad(info, i)) {
                edit(i, quad);
            }
        }
    }

    // LayOutAndFlag, then edit(index, quad) for every flagged character that is drawn, and the edited
    // vertex arrays written back to what is drawn; a text with no character is only laid out.
    // Returns the text's layout, or nullptr without a text.
    template <typename Edit>
    static engine::TextInfo* EditLinkedQuads(
        engine::RichText* text, std::string_view linkId, FlagSize size, std::vector<bool>& flags, Edit&& edit)
    {
        engine::TextInfo* info = LayOutAndFlag(text, linkId, size, flags);
        if (info == nullptr || info->characterCount() == 0) {
            return info;
        }
        ForEachFlaggedQuad(*info, flags, edit);
        WriteBack(*text);
        return info;
    }

    // Writes the edited vertex arrays of `text`'s layout to what is drawn.
    static void WriteBack(engine::RichText& text);
};

} // namespace Plintra
