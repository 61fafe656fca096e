/*
 * Holds vertex attributes and per-sub-mesh index lists, and raises a revision number as they are
 * changed. Index lists pass through Accepts, which checks them against the vertices present at
 * that moment, so vertices have to be set before the triangles that use them. Vertex and triangle
 * changes also recompute the bounds. The Set methods take over the caller's vector, while the
 * Assign methods copy into the storage already held.
 */
#include "engine/graphics/mesh.h"

#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// GetTriangles returns a reference, so a missing sub-mesh needs an empty list that outlives the
// call.
const std::vector<int32_t> kNoTriangles;

} // namespace

Mesh::Mesh(std::string name)
    : Object(std::move(name))
{
}

Mesh::~Mesh() = default;

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    vertices_ = std::move(vertices);
    RecalculateBounds();
    ++revision_;
}

void Mesh::SetNormals(std::vector<Vector3> normals)
{
    normals_ = std::move(normals);
    ++revision_;
}

void Mesh::SetUv(std::vector<Vector2> uv)
{
    uv_ = std::move(uv);
    ++revision_;
}

void Mesh::SetColors(std::vector<Color> colors)
{
    colors_ = std::move(colors);
    ++revision_;
}

void Mesh::AssignVertices(std::span<const Vector3> vertices)
{
    vertices_.assign(vertices.begin(), vertices.end());
    RecalculateBounds();
    ++revision_;
}

void Mesh::AssignNormals(std::span<const Vector3> normals)
{
    normals_.assign(normals.begin(), normals.end());
    ++revision_;
}

void Mesh::AssignUv(std::span<const Vector2> uv)
{
    uv_.assign(uv.begin(), uv.end());
    ++revision_;
}

void Mesh::AssignColors(std::span<const Color> colors)
{
    colors_.assign(colors.begin(), colors.end());
    ++revision_;
}

void Mesh::SetSubMeshCount(int32_t count)
{
    // A negative count is taken as 0 and drops all lists.
    subMeshes_.resize(static_cast<size_t>(std::max(count, 0)));
    ++revision_;
}

std::vector<int32_t> Mesh::triangles() const
{
    std::vector<int32_t> all;
    for (const auto& list : subMeshes_) {
        all.insert(all.end(), list.begin(), list.end());
    }
    return all;
}

void Mesh::SetTriangles(std::vector<int32_t> triangles)
{
    // The old lists are set aside because the two-argument overload appends at index 0 only if no
    // sub-mesh exists. A refused list leaves subMeshes_ empty, which is the sign to put the old
    // ones back; an accepted list, even an empty one, leaves exactly one entry.
    std::vector<std::vector<int32_t>> previous = std::move(subMeshes_);
    subMeshes_.clear();
    SetTriangles(std::move(triangles), 0);
    if (subMeshes_.empty()) {
        subMeshes_ = std::move(previous);
    }
}

bool Mesh::Accepts(std::span<const int32_t> triangles, int32_t subMesh) const
{
    // An index equal to the count passes, since the callers then append a sub-mesh: with 2
    // sub-meshes, 0 to 2 are accepted and 3 is refused.
    if (subMesh < 0 || subMesh > subMeshCount()) {
        Debug::LogError("Mesh.SetTriangles: sub-mesh index " + std::to_string(subMesh) + " is out of range ("
                + std::to_string(subMeshCount()) + " sub-meshes)",
            this);
        return false;
    }
    if (triangles.size() % 3 != 0) {
        Debug::LogError("Mesh.SetTriangles: the index count " + std::to_string(triangles.size())
                + " is not a multiple of 3",
            this);
        return false;
    }
    for (const int32_t index : triangles) {
        if (index < 0 || index >= vertexCount()) {
            Debug::LogError("Mesh.SetTriangles: index " + std::to_string(index) + " is out of bounds ("
                    + std::to_string(vertexCount()) + " vertices)",
                this);
            return false;
        }
    }
    return true;
}

void Mesh::TrianglesChanged()
{
    // The box comes from the vertices, so this matters after SetBounds: a box given by hand is
    // replaced by the next accepted triangle list.
    RecalculateBounds();
    ++revision_;
}

void Mesh::SetTriangles(std::vector<int32_t> triangles, int32_t subMesh)
{
    if (!Accepts(triangles, subMesh)) {
        return;
    }
    if (subMesh == subMeshCount()) {
        subMeshes_.emplace_back();
    }
    subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
    TrianglesChanged();
}

void Mesh::AssignTriangles(std::span<const int32_t> triangles, int32_t subMesh)
{
    if (!Accepts(triangles, subMesh)) {
        return;
    }
    if (subMesh == subMeshCount()) {
        subMeshes_.emplace_back();
    }
    subMeshes_[static_cast<size_t>(subMesh)].assign(triangles.begin(), triangles.end());
    TrianglesChanged();
}

const std::vector<int32_t>& Mesh::GetTriangles(int32_t subMesh) const
{
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        return kNoTriangles;
    }
    return subMeshes_[static_cast<size_t>(subMesh)];
}

// With a = (0, 0, 0), b = (0, 1, 0) and c = (1, 0, 0) the cross product is (0, 0, -1), towards a
// viewer on the -Z side, who sees the three corners run clockwise.
void Mesh::RecalculateNormals()
{
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero);
    for (const auto& list : subMeshes_) {
        for (size_t i = 0; i + 2 < list.size(); i += 3) {
            const auto a = static_cast<size_t>(list[i]);
            const auto b = static_cast<size_t>(list[i + 1]);
            const auto c = static_cast<size_t>(list[i + 2]);
            // Twice the triangle's area along its normal: larger faces weigh more.
            const Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    for (Vector3& normal : sums) {
        const float length = normal.magnitude();
        // Vertices without triangles, or with just degenerate ones, have a sum of zero; the test
        // avoids dividing by it and leaves them a zero normal.
        normal = length > 1e-20f ? normal / length : Vector3::zero;
    }
    normals_ = std::move(sums);
    ++revision_;
}

// Leaves the revision alone; the methods here that call it raise it themselves.
void Mesh::RecalculateBounds()
{
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 lo = vertices_.front();
    Vector3 hi = lo;
    for (const Vector3& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds_.SetMinMax(lo, hi);
}

void Mesh::Clear()
{
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    colors_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
    // The revision goes on rising instead of restarting, so an emptied mesh is not mistaken for an
    // earlier state.
    ++revision_;
}

} // namespace engine
