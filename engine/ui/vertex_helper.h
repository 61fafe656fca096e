#pragma once
// The mesh of a UI graphic while it is built: vertices in the graphic's local space and triangles
// by index. Quads are added as four vertices bottom-left, top-left, top-right, bottom-right, with
// the triangles (0, 1, 2) and (2, 3, 0). Mesh modifiers may read and write it vertex by vertex, or
// as a triangle stream: three vertices per triangle, six per quad.

#include "engine/core/color.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct UIVertex {
    Vector3 position{};
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0{};
    Vector4 uv1{};

    static const UIVertex simpleVert;
};

inline const UIVertex UIVertex::simpleVert{};

class VertexHelper {
public:
    int32_t currentVertCount() const { return static_cast<int32_t>(vertices_.size()); }
    int32_t currentIndexCount() const { return static_cast<int32_t>(indices_.size()); }

    // Empties the mesh, keeping its storage.
    void Clear();

    // Vertex i, 0 <= i < currentVertCount(); out-of-range indices are ignored with an error line.
    void PopulateUIVertex(UIVertex& vertex, int32_t i) const;
    void SetUIVertex(const UIVertex& vertex, int32_t i);

    void AddVert(Vector3 position, Color32 color, Vector4 uv0);
    void AddVert(const UIVertex& vertex);
    void AddTriangle(int32_t a, int32_t b, int32_t c);
    // Four vertices, bottom-left, top-left, top-right, bottom-right.
    void AddUIVertexQuad(std::span<const UIVertex, 4> quad);
    // Vertices with triangles indexing into them (indices relative to the first added vertex).
    void AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int32_t> indices);
    // Three vertices per triangle.
    void AddUIVertexTriangleStream(std::span<const UIVertex> vertices);

    // The mesh as a triangle stream: one vertex per index.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    std::span<const UIVertex> vertices() const { return vertices_; }
    std::span<const int32_t> indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int32_t> indices_;
};

} // namespace engine
