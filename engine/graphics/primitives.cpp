/*
 * Generates simple meshes in code and wraps them in ready-made objects. The shape functions
 * collect vertices and indices in a Builder, whose Finish moves them into a new Mesh; spheres and
 * capsules share Revolve, which turns a list of rings into a surface. Shared keeps finished meshes
 * in a PrimitiveCache subsystem so that equal requests get the same mesh, and CreatePrimitive puts
 * such a mesh and a material on a new object. Front faces wind clockwise throughout, so corner
 * order matters in each index list.
 */
#include "engine/graphics/primitives.h"

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"

#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Vertex lists being built; Finish hands them to a mesh.
struct Builder {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    // Starts with one sub-mesh, which Triangle and the default Quad write to; a shape that needs
    // more resizes this before adding faces.
    std::vector<std::vector<int32_t>> subMeshes{1};

    // Appends one vertex and returns its index. The three lists grow together, which keeps one
    // normal and one uv per position as Mesh requires.
    int32_t Add(Vector3 position, Vector3 normal, Vector2 uv)
    {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<int32_t>(positions.size()) - 1;
    }
    // Corners as seen from the front: bottom-left, top-left, top-right, bottom-right.
    void Quad(int32_t bl, int32_t tl, int32_t tr, int32_t br, size_t subMesh = 0)
    {
        auto& list = subMeshes[subMesh];
        // Two triangles that share the diagonal from bottom-left to top-right, both clockwise from
        // the front.
        list.insert(list.end(), {bl, tl, tr, bl, tr, br});
    }
    void Triangle(int32_t a, int32_t b, int32_t c) { subMeshes[0].insert(subMeshes[0].end(), {a, b, c}); }
    // A flat upward grid over [x0, x1] x [z0, z1] at height y, cut every `step` along z.
    void UpwardStrip(
        float x0, float x1, float z0, float z1, float y, float step, Vector2 uvScale, size_t subMesh)
    {
        // Rounds up so that no row is longer than step: a length of 10 with step 3 gives 4 rows of
        // 2.5. The small subtraction keeps rounding noise from adding a row when the division
        // comes out a hair above a whole number, and a very short strip still gets one row.
        const int32_t rows
            = Mathf::Max(1, static_cast<int32_t>(std::ceil((z1 - z0) / Mathf::Max(step, 1e-3f) - 1e-4f)));
        // The uvs come from the x and z positions and not from the row number, so separate strips
        // laid along the same line continue one texture mapping.
        int32_t left = Add({x0, y, z0}, Vector3::up, {x0 * uvScale.x, z0 * uvScale.y});
        int32_t right = Add({x1, y, z0}, Vector3::up, {x1 * uvScale.x, z0 * uvScale.y});
        for (int32_t r = 1; r <= rows; ++r) {
            // The last row takes z1 itself, so the strip ends exactly there without interpolation
            // error.
            const float z
                = r == rows ? z1 : z0 + (z1 - z0) * static_cast<float>(r) / static_cast<float>(rows);
            const int32_t nextLeft = Add({x0, y, z}, Vector3::up, {x0 * uvScale.x, z * uvScale.y});
            const int32_t nextRight = Add({x1, y, z}, Vector3::up, {x1 * uvScale.x, z * uvScale.y});
            Quad(left, nextLeft, nextRight, right, subMesh);
            // The far edge of this row is the near edge of the next, so neighbouring rows share
            // two vertices.
            left = nextLeft;
            right = nextRight;
        }
    }

    // Empties the builder into the mesh, so it is called once, at the end.
    std::shared_ptr<Mesh> Finish(std::string name)
    {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        // Positions go in before the triangles because SetTriangles refuses indices beyond the
        // current vertex count.
        mesh->SetVertices(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uvs));
        mesh->SetSubMeshCount(static_cast<int32_t>(subMeshes.size()));
        for (size_t i = 0; i < subMeshes.size(); ++i) {
            mesh->SetTriangles(std::move(subMeshes[i]), static_cast<int32_t>(i));
        }
        return mesh;
    }
};

// Rings of a sphere-like surface around Y, top first: each ring has a polar angle and a height
// offset (a capsule's halves are pushed apart).
std::shared_ptr<Mesh> Revolve(float radius, int32_t segments, const std::vector<std::array<float, 2>>& rings,
    float totalHeight, std::string name)
{
    Builder b;
    const auto ringCount = static_cast<int32_t>(rings.size());
    for (int32_t k = 0; k < ringCount; ++k) {
        const float theta = rings[static_cast<size_t>(k)][0];
        const float offset = rings[static_cast<size_t>(k)][1];
        // One vertex more than segments: the last lies where the first does but has u = 1 instead
        // of 0, so the texture closes around the seam without running backwards.
        for (int32_t i = 0; i <= segments; ++i) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            // The unit direction serves as the normal. The ring's offset is added to the position
            // alone, so pushing a capsule's halves apart does not bend the shading.
            const Vector3 normal(
                std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            const Vector3 position = normal * radius + Vector3(0.0f, offset, 0.0f);
            // Maps height to v around the middle: with a total height of 2, y = 1 gives 1, y = 0
            // gives 0.5 and y = -1 gives 0.
            const float v = totalHeight > 0.0f ? position.y / totalHeight + 0.5f : 0.5f;
            b.Add(position, normal, {static_cast<float>(i) / static_cast<float>(segments), v});
        }
    }
    const int32_t stride = segments + 1;
    for (int32_t k = 0; k + 1 < ringCount; ++k) {
        for (int32_t i = 0; i < segments; ++i) {
            // Ring k starts at k * stride, and the vertex below is one stride further on. Seen
            // from outside, a growing phi runs to the right, which makes i + 1 the right-hand
            // column. At a pole a ring shrinks to one point, so one triangle of each quad there
            // has no area.
            const int32_t topLeft = k * stride + i;
            const int32_t topRight = topLeft + 1;
            const int32_t bottomLeft = topLeft + stride;
            const int32_t bottomRight = bottomLeft + 1;
            b.Quad(bottomLeft, topLeft, topRight, bottomRight);
        }
    }
    return b.Finish(std::move(name));
}

// Holds the meshes and the default material that primitives have in common. Entries are made on
// first request and are shared, so changing one changes it for every object that uses it;
// MeshFilter::mesh() gives an object its own copy.
class PrimitiveCache : public Subsystem {
public:
    // Indexed by the value of the PrimitiveType; null until that shape is first asked for.
    std::array<std::shared_ptr<Mesh>, 6> meshes;
    // Round meshes with other segment counts than the default, by type and count.
    std::vector<std::pair<std::pair<PrimitiveType, int32_t>, std::shared_ptr<Mesh>>> rounded;
    std::shared_ptr<Material> material;
};

const char* NameOf(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Sphere:
        return "Sphere";
    case PrimitiveType::Capsule:
        return "Capsule";
    case PrimitiveType::Cylinder:
        return "Cylinder";
    case PrimitiveType::Cube:
        return "Cube";
    case PrimitiveType::Plane:
        return "Plane";
    case PrimitiveType::Quad:
        return "Quad";
    }
    // Reached for a value outside the enumerators, for instance one cast from an integer.
    return "Primitive";
}

} // namespace

// Each face has four vertices of its own, 24 in all, so that the normals stay flat and every face
// spans the whole texture.
std::shared_ptr<Mesh> Primitives::Box(Vector3 size)
{
    Builder b;
    const Vector3 normals[6]
        = {Vector3::right, Vector3::left, Vector3::up, Vector3::down, Vector3::forward, Vector3::back};
    for (const Vector3& n : normals) {
        // On the top and bottom faces the Y axis is parallel to the normal and the cross product
        // below would be zero, so Z stands in as the face's up direction.
        const Vector3 up = std::fabs(n.y) > 0.5f ? Vector3::forward : Vector3::up;
        // The right-hand direction for someone looking at the face, along -n. For the face towards
        // +X this gives +Z.
        const Vector3 right = Vector3::Cross(up, -n);
        // A unit box scaled per axis. For size (2, 4, 6) the +X face has its centre at (1, 0, 0),
        // r = (0, 0, 3) and u = (0, 2, 0), so its corners lie at y = -2 and 2 and z = -3 and 3.
        const Vector3 center = Vector3::Scale(n * 0.5f, size);
        const Vector3 r = Vector3::Scale(right * 0.5f, size);
        const Vector3 u = Vector3::Scale(up * 0.5f, size);
        const int32_t bl = b.Add(center - r - u, n, {0.0f, 0.0f});
        const int32_t tl = b.Add(center - r + u, n, {0.0f, 1.0f});
        const int32_t tr = b.Add(center + r + u, n, {1.0f, 1.0f});
        const int32_t br = b.Add(center + r - u, n, {1.0f, 0.0f});
        b.Quad(bl, tl, tr, br);
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int32_t segments)
{
    // Fewer than three sides would enclose no volume.
    segments = Mathf::Max(segments, 3);
    Builder b;
    const float top = height * 0.5f;
    for (int32_t i = 0; i <= segments; ++i) {
        const float phi = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 n(std::cos(phi), 0.0f, std::sin(phi));
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        // The side's vertices go in as pairs, top then bottom, so column i has indices 2i and 2i +
        // 1. As in Revolve, the first column is repeated at u = 1.
        b.Add(n * radius + Vector3(0.0f, top, 0.0f), n, {u, 1.0f});
        b.Add(n * radius - Vector3(0.0f, top, 0.0f), n, {u, 0.0f});
    }
    for (int32_t i = 0; i < segments; ++i) {
        const int32_t tl = i * 2;
        const int32_t bl = tl + 1;
        const int32_t tr = tl + 2;
        const int32_t br = tl + 3;
        b.Quad(bl, tl, tr, br);
    }
    // The caps get their own vertices because their normals point along Y while those of the side
    // point outwards; shared ones would round off the rim's shading.
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 n(0.0f, side, 0.0f);
        const int32_t center = b.Add({0.0f, top * side, 0.0f}, n, {0.5f, 0.5f});
        // Taken after the centre was added, so it is the index of the first rim vertex.
        const int32_t first = static_cast<int32_t>(b.positions.size());
        for (int32_t i = 0; i <= segments; ++i) {
            const float phi = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
            const float c = std::cos(phi);
            const float s = std::sin(phi);
            // The rim's uv traces the circle that just fits the texture, around the centre at
            // (0.5, 0.5).
            b.Add({c * radius, top * side, s * radius}, n, {0.5f + c * 0.5f, 0.5f + s * 0.5f});
        }
        for (int32_t i = 0; i < segments; ++i) {
            // A growing phi runs from +X to +Z, which is anticlockwise seen from above, so the top
            // cap swaps its rim vertices to face up. From below the same order is already
            // clockwise.
            if (side > 0.0f) {
                b.Triangle(center, first + i + 1, first + i);
            } else {
                b.Triangle(center, first + i, first + i + 1);
            }
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int32_t longitude, int32_t latitude)
{
    longitude = Mathf::Max(longitude, 3);
    // With a single step there would be just the two poles and no surface between them.
    latitude = Mathf::Max(latitude, 2);
    std::vector<std::array<float, 2>> rings;
    for (int32_t k = 0; k <= latitude; ++k) {
        // Angles run from 0 at the top pole to pi at the bottom one; no ring is offset.
        rings.push_back({Mathf::PI * static_cast<float>(k) / static_cast<float>(latitude), 0.0f});
    }
    return Revolve(radius, longitude, rings, radius * 2.0f, "Sphere");
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int32_t segments)
{
    segments = Mathf::Max(segments, 3);
    // Half the length of the straight part. Height counts the round ends: radius 0.5 and height 2
    // give 0.5, a straight part 1 long. If the height is no more than twice the radius this is 0
    // and the result is a sphere.
    const float half = Mathf::Max(height * 0.5f - radius, 0.0f);
    // Each half-sphere gets a quarter of `segments` rings, at least two.
    const int32_t cap = Mathf::Max(segments / 4, 2);
    std::vector<std::array<float, 2>> rings;
    for (int32_t k = 0; k <= cap; ++k) {
        rings.push_back({Mathf::PI * 0.5f * static_cast<float>(k) / static_cast<float>(cap), half});
    }
    // The equator is listed twice, last in the upper half at +half and first in the lower half at
    // -half; the quads between those two rings form the straight side. With 16 segments there are
    // 5 rings per half, 10 in all.
    for (int32_t k = 0; k <= cap; ++k) {
        rings.push_back({Mathf::PI * 0.5f * (1.0f + static_cast<float>(k) / static_cast<float>(cap)), -half});
    }
    return Revolve(radius, segments, rings, half * 2.0f + radius * 2.0f, "Capsule");
}

std::shared_ptr<Mesh> Primitives::Plane(
    float width, float depth, int32_t widthSegments, int32_t depthSegments)
{
    widthSegments = Mathf::Max(widthSegments, 1);
    depthSegments = Mathf::Max(depthSegments, 1);
    Builder b;
    for (int32_t row = 0; row <= depthSegments; ++row) {
        for (int32_t column = 0; column <= widthSegments; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(widthSegments);
            const float v = static_cast<float>(row) / static_cast<float>(depthSegments);
            // The grid is centred on the origin, with u along X and v along Z, both from 0 to 1
            // over the whole plane.
            b.Add({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, Vector3::up, {u, v});
        }
    }
    const int32_t stride = widthSegments + 1;
    for (int32_t row = 0; row < depthSegments; ++row) {
        for (int32_t column = 0; column < widthSegments; ++column) {
            // Vertices are stored row by row, so the one further along Z is a stride away. With 10
            // width segments the stride is 11, and the cell in row 1, column 2 uses 13, 24, 25 and
            // 14.
            const int32_t bl = row * stride + column;
            b.Quad(bl, bl + stride, bl + stride + 1, bl + 1);
        }
    }
    return b.Finish("Plane");
}

// Stands in the XY plane and faces -Z, so it is seen from the front by someone looking along +Z.
std::shared_ptr<Mesh> Primitives::Quad(float width, float height)
{
    Builder b;
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    const int32_t bl = b.Add({-x, -y, 0.0f}, Vector3::back, {0.0f, 0.0f});
    const int32_t tl = b.Add({-x, y, 0.0f}, Vector3::back, {0.0f, 1.0f});
    const int32_t tr = b.Add({x, y, 0.0f}, Vector3::back, {1.0f, 1.0f});
    const int32_t br = b.Add({x, -y, 0.0f}, Vector3::back, {1.0f, 0.0f});
    b.Quad(bl, tl, tr, br);
    return b.Finish("Quad");
}

// The road starts at z = 0, runs along +Z and is centred on x = 0. Its surface is sub-mesh 0 and
// all its marks are sub-mesh 1, so each can have its own material.
std::shared_ptr<Mesh> Primitives::RoadStrip(const RoadStripOptions& options)
{
    Builder b;
    b.subMeshes.resize(2);
    const int32_t lanes = Mathf::Max(options.laneCount, 1);
    const float lanesWidth = static_cast<float>(lanes) * options.laneWidth;
    // Two lanes of 3 with a shoulder of 0.5 give a lane width of 6 in total, a half road of 3.5
    // and a full width of 7.
    const float halfRoad = lanesWidth * 0.5f + Mathf::Max(options.shoulderWidth, 0.0f);
    const float length = Mathf::Max(options.length, 0.01f);
    const float step = Mathf::Max(options.segmentLength, 0.05f);
    const float width = halfRoad * 2.0f;
    // Both uv scales are one over the width, so the texture covers the road once across and
    // repeats at the same scale along it, without stretching.
    b.UpwardStrip(-halfRoad, halfRoad, 0.0f, length, 0.0f, step, {1.0f / width, 1.0f / width}, 0);

    const float halfMark = options.markWidth * 0.5f;
    // Along a mark v grows by 1 per dash length, while u stays 0 across it.
    const float markUv = 1.0f / Mathf::Max(options.dashLength, 0.01f);
    const float y = options.markLift;
    if (options.edgeLines) {
        // Edge lines run along the outer borders of the lanes, inside the shoulders.
        for (const float x : {-lanesWidth * 0.5f, lanesWidth * 0.5f}) {
            b.UpwardStrip(x - halfMark, x + halfMark, 0.0f, length, y, step, {0.0f, markUv}, 1);
        }
    }
    // The lower limit makes sure the loop over z moves forward even when dash and gap are both 0.
    const float period = Mathf::Max(options.dashLength + options.gapLength, 0.01f);
    // Dividers lie between lanes, so a single lane has none; two lanes of 3 have one at x = 0.
    for (int32_t lane = 1; lane < lanes; ++lane) {
        const float x = -lanesWidth * 0.5f + static_cast<float>(lane) * options.laneWidth;
        for (float z = 0.0f; z < length; z += period) {
            // The last dash is cut off at the end of the road. With dashes of 3, gaps of 9 and a
            // length of 14 they cover 0 to 3 and 12 to 14.
            const float end = Mathf::Min(z + options.dashLength, length);
            // Without a positive dash length there is nothing to draw.
            if (end > z) {
                b.UpwardStrip(x - halfMark, x + halfMark, z, end, y, step, {0.0f, markUv}, 1);
            }
        }
    }
    return b.Finish("Road");
}

// Returns one mesh per shape and segment count as long as there is a cache; without one, each call
// builds a new mesh. The count is ignored for cubes, planes and quads, and zero or less means the
// default.
std::shared_ptr<Mesh> Primitives::Shared(PrimitiveType type, int32_t segments)
{
    // A request for this count gets the mesh built from the shape functions' default arguments, so
    // it has to agree with those defaults.
    constexpr int32_t kDefaultSegments = 16;
    const bool round
        = type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
    if (round && segments > 0 && segments != kDefaultSegments) {
        // Raised before the key is made, so that 1, 2 and 3 share an entry instead of storing the
        // same shape three times.
        segments = Mathf::Max(segments, 3);
        PrimitiveCache* cache = engine::GetOrAddSubsystem<PrimitiveCache>();
        const std::pair key{type, segments};
        if (cache != nullptr) {
            for (const auto& [held, mesh] : cache->rounded) {
                if (held == key) {
                    return mesh;
                }
            }
        }
        std::shared_ptr<Mesh> mesh = type == PrimitiveType::Sphere
            ? Sphere(0.5f, segments, Mathf::Max(segments * 3 / 4, 2))
            : type == PrimitiveType::Capsule ? Capsule(0.5f, 2.0f, segments)
                                             : Cylinder(0.5f, 2.0f, segments);
        if (cache != nullptr) {
            cache->rounded.emplace_back(key, mesh);
        }
        return mesh;
    }
    PrimitiveCache* cache = engine::GetOrAddSubsystem<PrimitiveCache>();
    const auto slot = static_cast<size_t>(type);
    // The bounds check keeps a type value outside the table from indexing it; such a value also
    // matches no case below and yields a null mesh.
    if (cache != nullptr && slot < cache->meshes.size() && cache->meshes[slot] != nullptr) {
        return cache->meshes[slot];
    }
    std::shared_ptr<Mesh> mesh;
    switch (type) {
    case PrimitiveType::Sphere:
        mesh = Sphere();
        break;
    case PrimitiveType::Capsule:
        mesh = Capsule();
        break;
    case PrimitiveType::Cylinder:
        mesh = Cylinder();
        break;
    case PrimitiveType::Cube:
        mesh = Box();
        break;
    case PrimitiveType::Plane:
        mesh = Plane();
        break;
    case PrimitiveType::Quad:
        mesh = Quad();
        break;
    }
    if (cache != nullptr && slot < cache->meshes.size()) {
        cache->meshes[slot] = mesh;
    }
    return mesh;
}

std::shared_ptr<Material> Primitives::LitMaterial(Color color, std::string name)
{
    auto material = std::make_shared<Material>(std::string(Material::standardShader), std::move(name));
    material->SetColor(color);
    // Replaces the 0.5 that the standard shader declares, so the material is matt unless changed
    // later.
    material->SetFloat("_Glossiness", 0.0f);
    return material;
}

// Picks the fewest segments that keep a circle's outline within about a pixel of round on screen,
// between 6 and 32. Radius 0.5 at distance 10, with a 60 degree field of view and 1080 pixels of
// height, gives a focal length of about 935 pixels, a radius of about 47 pixels, and 16 segments.
int32_t Primitives::SegmentsFor(float radius, float distance, float fieldOfView, float screenHeight)
{
    constexpr int32_t kFewest = 6;
    constexpr int32_t kMost = 32;
    const float focal
        = screenHeight * 0.5f / std::tan(Mathf::Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    // The radius in pixels. The minimum distance avoids a division by zero when the viewer is at
    // the centre.
    const float pixels = std::fabs(radius) * focal / Mathf::Max(distance, 1e-3f);
    // A chord of a circle of r pixels over an angle of 2a strays r (1 - cos a) from it.
    constexpr float kStray = 1.0f;
    // Up to one pixel the formula has no use. Written as a negation, the test also catches NaN,
    // which would otherwise reach the integer conversion.
    if (!(pixels > kStray)) {
        return kFewest;
    }
    const float half = std::acos(1.0f - kStray / pixels);
    // One segment spans twice the half angle, so a full turn of 2 pi needs pi / half of them,
    // rounded up to stay within the limit.
    const auto segments = static_cast<int32_t>(std::ceil(Mathf::PI / half));
    return Mathf::Clamp(segments, kFewest, kMost);
}

GameObject* Primitives::CreatePrimitive(
    PrimitiveType type, std::string name, std::shared_ptr<Material> material, int32_t segments)
{
    if (material == nullptr) {
        // Primitives made without a material share one, created on first need, so recolouring it
        // through the shared material recolours them all. If there is no cache, each gets its own.
        PrimitiveCache* cache = GetOrAddSubsystem<PrimitiveCache>();
        if (cache != nullptr && cache->material == nullptr) {
            cache->material = LitMaterial(Color::white, "Default-Material");
        }
        material = cache != nullptr ? cache->material : LitMaterial(Color::white, "Default-Material");
    }
    GameObject* object = GameObject::Create(name.empty() ? NameOf(type) : std::move(name));
    object->AddComponent<MeshFilter>()->SetSharedMesh(Shared(type, segments));
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return object;
}

} // namespace engine
