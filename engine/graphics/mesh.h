#pragma once
// Meshes: vertex arrays and triangle lists in sub-meshes. An asset held by std::shared_ptr and
// shared by every filter that uses it. Triangles wind clockwise seen from their front side (the
// side their normal points to), in the engine's left-handed world.

#include "engine/core/bounds.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Mesh : public Object {
public:
    explicit Mesh(std::string name = "Mesh");
    // A copy is a new mesh with the same data.
    Mesh(const Mesh& other) = default;
    ~Mesh() override;

    // Setting the vertices recalculates the bounds. Normals, uvs and colours are optional; when
    // given, they must have one entry per vertex or the draw falls back to (0, 1, 0), (0, 0) and
    // white for all of them.
    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUv(std::vector<Vector2> uv);
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors);
    // The same, copied into the mesh's own arrays, which keep their storage: a mesh rewritten every
    // frame allocates nothing once it has held its largest content.
    void AssignVertices(std::span<const Vector3> vertices);
    void AssignNormals(std::span<const Vector3> normals);
    void AssignUv(std::span<const Vector2> uv);
    void AssignColors(std::span<const Color> colors);
    int32_t vertexCount() const { return static_cast<int32_t>(vertices_.size()); }

    // Sub-meshes are drawn with the renderer's material of the same index.
    int32_t subMeshCount() const { return static_cast<int32_t>(subMeshes_.size()); }
    // Keeps the lists below the new count; new ones are empty.
    void SetSubMeshCount(int32_t count);
    // All sub-meshes' triangles, one after the other.
    std::vector<int32_t> triangles() const;
    // Replaces everything with one sub-mesh.
    void SetTriangles(std::vector<int32_t> triangles);
    // An index list that is not whole triangles, or that names a missing vertex, is refused with
    // an error line; so is a sub-mesh index outside [0, subMeshCount()].  Setting the sub-mesh at
    // subMeshCount() adds it.
    void SetTriangles(std::vector<int32_t> triangles, int32_t subMesh);
    // The same, copied into the sub-mesh's own list (which keeps its storage).
    void AssignTriangles(std::span<const int32_t> triangles, int32_t subMesh);
    // Empty for a missing sub-mesh.
    const std::vector<int32_t>& GetTriangles(int32_t subMesh) const;

    // Smooth normals: each vertex gets the normalised sum of the face normals of the triangles
    // that use it, weighted by their area. Vertices that share a position but not an index keep
    // apart, so a box with its own vertices per face stays flat-shaded.
    void RecalculateNormals();
    // The box around every vertex (an empty box at the origin for no vertices).
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }

    // Removes every vertex, attribute and triangle.
    void Clear();

    // Grows with every change, so a GPU copy knows when to upload again.
    uint64_t revision() const { return revision_; }

private:
    // Whether the list may be set as the sub-mesh; logs why not.
    bool Accepts(std::span<const int32_t> triangles, int32_t subMesh) const;
    void TrianglesChanged();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<std::vector<int32_t>> subMeshes_;
    Bounds bounds_{};
    uint64_t revision_ = 1;
};

} // namespace engine
