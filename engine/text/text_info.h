#pragma once
// What laying out a text produced: one entry per character of the text as shown (tags removed;
// spaces and line breaks included), the links, the lines, and one vertex array per sub-mesh.
//
// A visible character is one quad of four consecutive vertices from `vertexIndex` in the vertex
// array of its sub-mesh: bottom-left, top-left, top-right, bottom-right, with the triangles
// (0, 1, 2) and (2, 3, 0). A sub-mesh holds the glyphs of one atlas page.

#include "engine/core/color.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct TextCharacterInfo {
    char32_t character = 0;
    // Byte offset of the character in the source text.
    int32_t index = 0;
    // Drawn: it has a glyph bitmap and lies within the maximum count of visible characters.
    bool isVisible = false;
    int32_t subMeshIndex = 0;
    // First vertex of its quad in its sub-mesh, -1 when not visible.
    int32_t vertexIndex = -1;
    int32_t lineNumber = 0;
    // The quad's corners; for a character without one, its advance box from the descender to the
    // ascender.
    Vector3 bottomLeft{};
    Vector3 topLeft{};
    Vector3 topRight{};
    Vector3 bottomRight{};
    Color32 color{255, 255, 255, 255};
    float fontSize = 0.0f;
    bool bold = false;
};

struct TextLinkInfo {
    std::string id;
    int32_t firstCharacterIndex = 0;
    int32_t length = 0;
};

struct TextLineInfo {
    int32_t firstCharacterIndex = 0;
    int32_t characterCount = 0;
    // Without trailing spaces, in output units.
    float width = 0.0f;
    // Heights in output space: the baseline, the top of the line (one ascender above it) and its
    // bottom (one descender below).
    float baseline = 0.0f;
    float ascender = 0.0f;
    float descender = 0.0f;
};

struct TextMeshInfo {
    // The atlas page of the text's font that the sub-mesh draws with.
    int32_t page = 0;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors32;
    std::vector<int32_t> triangles;

    int32_t vertexCount() const { return static_cast<int32_t>(vertices.size()); }
    void Clear()
    {
        vertices.clear();
        uvs.clear();
        colors32.clear();
        triangles.clear();
    }
};

struct TextInfo {
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<TextLinkInfo> linkInfo;
    std::vector<TextLineInfo> lineInfo;
    std::vector<TextMeshInfo> meshInfo;
    // The widest line with no wrapping, and the height of all lines as laid out, in output units.
    float preferredWidth = 0.0f;
    float preferredHeight = 0.0f;

    int32_t characterCount() const { return static_cast<int32_t>(characterInfo.size()); }
    int32_t linkCount() const { return static_cast<int32_t>(linkInfo.size()); }
    int32_t lineCount() const { return static_cast<int32_t>(lineInfo.size()); }
    int32_t subMeshCount() const { return static_cast<int32_t>(meshInfo.size()); }
};

} // namespace engine
