#pragma once
// Procedural meshes for content built in code, and objects made of them. Every mesh has normals
// and uvs; all are centred on the origin except the road strip.

#include "engine/core/color.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Material;
class Mesh;

enum class PrimitiveType : int32_t {
    Sphere = 0,
    Capsule = 1,
    Cylinder = 2,
    Cube = 3,
    Plane = 4,
    Quad = 5,
};

// A road along +Z from z = 0 to `length`, centred on x = 0, facing up. Sub-mesh 0 is the asphalt,
// sub-mesh 1 the markings: dashed lines between lanes and solid lines along both edges, lifted a
// little above the asphalt. Both are cut every `segmentLength` along the road so the curved-world
// bend has vertices to move.
struct RoadStripOptions {
    float length = 200.0f;
    float segmentLength = 4.0f;
    int32_t laneCount = 4;
    float laneWidth = 3.5f;
    float shoulderWidth = 0.6f; // asphalt beyond the edge lines
    float markWidth = 0.15f;
    float dashLength = 3.0f;
    float gapLength = 6.0f;
    bool edgeLines = true;
    float markLift = 0.01f;
};

struct Primitives {
    // A box of the given size.
    static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one);
    // Around the Y axis, with caps; `segments` around (at least 3).
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int32_t segments = 16);
    // `longitude` segments around the Y axis (at least 3), `latitude` from pole to pole (at least 2).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int32_t longitude = 16, int32_t latitude = 12);
    // Along the Y axis; `height` includes both half-sphere ends (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int32_t segments = 16);
    // In the XZ plane, facing up, cut into a grid.
    static std::shared_ptr<Mesh> Plane(
        float width = 10.0f, float depth = 10.0f, int32_t widthSegments = 10, int32_t depthSegments = 10);
    // In the XY plane, facing -Z (towards a camera that looks along +Z).
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);
    static std::shared_ptr<Mesh> RoadStrip(const RoadStripOptions& options = {});

    // The unit mesh of a type with default sizes, shared by every caller in the current Runtime.
    // Spheres, capsules and cylinders take `segments` around (a sphere three quarters as many from
    // pole to pole); 0 is the default of 16.
    static std::shared_ptr<Mesh> Shared(PrimitiveType type, int32_t segments = 0);
    // Segments around a round part of `radius` seen from `distance` by a camera of vertical field of
    // view `fieldOfView` (degrees) on a screen `screenHeight` pixels high: enough that its outline
    // strays at most a pixel from the circle, from 6 to 32. Small and far parts need few.
    static int32_t SegmentsFor(float radius, float distance, float fieldOfView, float screenHeight);
    // A lit material of one colour.
    static std::shared_ptr<Material> LitMaterial(Color color, std::string name = "Lit");
    // A new active object with a MeshFilter holding the shared mesh of `type` (with `segments`, see
    // Shared) and a MeshRenderer with `material` (the Runtime's shared white lit material when none).
    // Adds no collider.
    static GameObject* CreatePrimitive(PrimitiveType type, std::string name = {},
        std::shared_ptr<Material> material = nullptr, int32_t segments = 0);
};

} // namespace engine
