/*
 * Collects vertices and triangle indices for a UI mesh. The Add methods append, and the bulk ones
 * shift incoming indices by the number of vertices already held, so separate pieces can be joined.
 * GetUIVertexStream() expands the result into plain triples for code that edits whole triangles.
 */
#include "engine/ui/vertex_helper.h"

#include "engine/core/log.h"

#include <string>

namespace engine {

namespace {

bool InRange(int32_t i, size_t count)
{
    // The sign is checked first because the cast would turn -1 into a huge number.
    if (i >= 0 && static_cast<size_t>(i) < count) {
        return true;
    }
    Debug::LogError("VertexHelper: vertex index " + std::to_string(i) + " out of range (count "
        + std::to_string(count) + ")");
    return false;
}

} // namespace

void VertexHelper::Clear()
{
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int32_t i) const
{
    // On a bad index the caller's vertex is left as it was.
    if (InRange(i, vertices_.size())) {
        vertex = vertices_[static_cast<size_t>(i)];
    }
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int32_t i)
{
    if (InRange(i, vertices_.size())) {
        vertices_[static_cast<size_t>(i)] = vertex;
    }
}

void VertexHelper::AddVert(Vector3 position, Color32 color, Vector4 uv0)
{
    UIVertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv0;
    vertices_.push_back(vertex);
}

void VertexHelper::AddVert(const UIVertex& vertex)
{
    vertices_.push_back(vertex);
}

void VertexHelper::AddTriangle(int32_t a, int32_t b, int32_t c)
{
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void VertexHelper::AddUIVertexQuad(std::span<const UIVertex, 4> quad)
{
    const int32_t start = currentVertCount();
    for (const UIVertex& vertex : quad) {
        vertices_.push_back(vertex);
    }
    // Corners are expected in order around the edge. In an empty helper the triangles are 0, 1, 2
    // and 2, 3, 0, sharing the diagonal and the winding.
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexStream(std::span<const UIVertex> vertices, std::span<const int32_t> indices)
{
    const int32_t start = currentVertCount();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (const int32_t index : indices) {
        // With 4 vertices already held, an incoming index 2 becomes 6.
        indices_.push_back(start + index);
    }
}

void VertexHelper::AddUIVertexTriangleStream(std::span<const UIVertex> vertices)
{
    const int32_t start = currentVertCount();
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // An incomplete last triple gets no triangle: 7 vertices are all appended, but only the first
    // 6 are used.
    for (int32_t i = 0; i + 2 < static_cast<int32_t>(vertices.size()); i += 3) {
        AddTriangle(start + i, start + i + 1, start + i + 2);
    }
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const
{
    stream.clear();
    stream.reserve(indices_.size());
    // Shared vertices are repeated, so a quad of 4 vertices yields 6.
    for (const int32_t index : indices_) {
        if (index >= 0 && static_cast<size_t>(index) < vertices_.size()) {
            stream.push_back(vertices_[static_cast<size_t>(index)]);
        }
    }
}

} // namespace engine
