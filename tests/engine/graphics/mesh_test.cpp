/*
 * Tests the path from raw geometry to what a renderer is given: mesh data and its checks,
 * generated primitives, shared and private meshes, the bending of the world, shader kinds and the
 * fog and light settings. Most checks work on vertices and indices directly, so they need no
 * graphics device. Winding runs through much of it: triangles are clockwise seen from their front,
 * and the recalculated normals and the primitives must agree on that. Meshes and materials are
 * shared by pointer, so pointer equality is used to tell a shared object from a copy.
 */
#include "engine/core/game_object.h"
#include "engine/graphics/curved_world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/shaders.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace engine {
namespace {

using MeshTest = lanesplit::testing::HeadlessTest;

// Two triangles that share the diagonal 0-2. For the first, the cross product of its edges (0, 1,
// 0) and (1, 1, 0) is (0, 0, -1), so the front looks along -Z.
std::shared_ptr<Mesh> Square()
{
    auto mesh = std::make_shared<Mesh>("Square");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST_F(MeshTest, BoundsFollowTheVerticesAndTrianglesAreChecked)
{
    auto mesh = Square();
    EXPECT_EQ(mesh->bounds().center, Vector3(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(mesh->bounds().size(), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(mesh->subMeshCount(), 1);

    // The revision is how a change to the mesh can be noticed, so a refused list must leave it as
    // it was.
    const uint64_t before = mesh->revision();
    struct Case {
        std::vector<int32_t> triangles;
        int32_t subMesh;
        const char* error;
    };
    // The index checks cover both ends: 4 is the first index past the four vertices, and -1 lies
    // below them. Sub-mesh 3 is refused because it would leave a gap after the only sub-mesh, 0.
    const Case refused[] = {
        {{0, 1}, 0, "is not a multiple of 3"},
        {{0, 1, 4}, 0, "index 4 is out of bounds (4 vertices)"},
        {{0, 1, -1}, 0, "index -1 is out of bounds"},
        {{0, 1, 2}, 3, "sub-mesh index 3 is out of range (1 sub-meshes)"},
    };
    for (const Case& c : refused) {
        // Cleared per case, so the count of one below belongs to this call alone.
        log().Clear();
        mesh->SetTriangles(c.triangles, c.subMesh);
        ASSERT_EQ(log().entries().size(), 1u);
        EXPECT_THAT(log().entries()[0].message, ::testing::HasSubstr(c.error));
    }
    EXPECT_EQ(mesh->revision(), before) << "refused lists change nothing";
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int32_t>{0, 1, 2, 0, 2, 3}));

    // A sub-mesh is added at the end; all triangles read in order.
    mesh->SetTriangles({1, 2, 3}, 1);
    // An index equal to the current count appends, here 1 with one sub-mesh present.
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(mesh->triangles(), (std::vector<int32_t>{0, 1, 2, 0, 2, 3, 1, 2, 3}));
    // Reading a sub-mesh that does not exist gives an empty list.
    EXPECT_TRUE(mesh->GetTriangles(5).empty());
    EXPECT_GT(mesh->revision(), before);

    mesh->Clear();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->subMeshCount(), 0);
    EXPECT_EQ(mesh->bounds().size(), Vector3::zero);
}

TEST_F(MeshTest, RecalculatedNormalsFaceTheClockwiseSideAndAreSmoothOnlyOnSharedVertices)
{
    auto mesh = Square();
    mesh->RecalculateNormals();
    for (const Vector3& n : mesh->normals()) {
        EXPECT_EQ(n, Vector3(0.0f, 0.0f, -1.0f)) << "towards a camera looking along +Z";
    }
    // Two faces sharing an edge: shared vertices average, the others keep their face's normal.
    auto fold = std::make_shared<Mesh>();
    // Vertices 0 and 3 lie at the same point but are separate entries. Vertex 0 is used by the
    // face looking along -Z and, through the last triangle, by one looking along -X, so its normal
    // mixes both. Vertex 2 belongs to the -Z face alone. Merging vertices by position would break
    // this difference.
    fold->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}});
    fold->SetTriangles({0, 1, 2, 3, 4, 5, 3, 5, 6, 0, 5, 1});
    fold->RecalculateNormals();
    EXPECT_NEAR(fold->normals()[2].z, -1.0f, 1e-5f);
    // The summed normals are scaled back to unit length after averaging.
    EXPECT_GT(fold->normals()[0].magnitude(), 0.99f);
    EXPECT_LT(fold->normals()[0].z, -0.1f);
    EXPECT_LT(fold->normals()[0].x, -0.1f);
}

// Every triangle of a primitive winds so that its face normal points the way its stored vertex
// normals do, and the normals point away from the centre (or up, for flat ones).
TEST_F(MeshTest, PrimitivesWindOutwardsWithNormalsUvsAndTheirSizes)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        Vector3 size;
        bool flat;
    };
    const Case cases[] = {
        {"box", [] { return Primitives::Box(Vector3(2, 3, 4)); }, {2, 3, 4}, false},
        {"cylinder", [] { return Primitives::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}, false},
        {"sphere", [] { return Primitives::Sphere(1.0f, 16, 8); }, {2, 2, 2}, false},
        {"capsule", [] { return Primitives::Capsule(0.5f, 3.0f, 12); }, {1, 3, 1}, false},
        {"plane", [] { return Primitives::Plane(10, 6, 5, 3); }, {10, 0, 6}, true},
        {"quad", [] { return Primitives::Quad(2, 1); }, {2, 1, 0}, true},
    };
    for (const Case& c : cases) {
        const auto mesh = c.make();
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size()) << c.name;
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size()) << c.name;
        // Sizes are compared through the bounds, so a round shape must have vertices at its full
        // radius on both axes, whatever its segment count.
        EXPECT_NEAR((mesh->bounds().size() - c.size).magnitude(), 0.0f, 1e-4f) << c.name;
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const std::vector<int32_t> t = mesh->triangles();
        for (size_t i = 0; i < t.size(); i += 3) {
            // The edges are taken in stored order, so swapping two indices flips this vector and
            // makes the dot product below negative.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle without area has no usable direction, and normalising its cross product
            // would compare noise.
            if (face.magnitude() < 1e-6f) {
                continue; // a pole's sliver
            }
            const Vector3 normal = (n[t[i]] + n[t[i + 1]] + n[t[i + 2]]).normalized();
            EXPECT_GT(Vector3::Dot(face.normalized(), normal), 0.5f) << c.name << " triangle " << i / 3;
            // Taken as a direction from the origin, which works because these solids surround it.
            // A flat shape lies in a plane through the origin, where this product would be 0, so
            // it is left out.
            const Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            if (!c.flat) {
                EXPECT_GT(Vector3::Dot(normal, centre), 0.0f) << c.name << " points inwards at " << i / 3;
            }
        }
    }
    EXPECT_EQ(Primitives::Quad()->normals()[0], Vector3::back);
    EXPECT_EQ(Primitives::Plane()->normals()[0], Vector3::up);
}

TEST_F(MeshTest, TheRoadStripHasItsMarkingsWhereTheLanesMeetAndIsCutAlongItsLength)
{
    RoadStripOptions options;
    options.length = 36.0f;
    options.segmentLength = 2.0f;
    options.laneCount = 3;
    options.laneWidth = 4.0f;
    options.shoulderWidth = 1.0f;
    options.dashLength = 3.0f;
    options.gapLength = 6.0f;
    const auto road = Primitives::RoadStrip(options);
    ASSERT_EQ(road->subMeshCount(), 2);
    // Three lanes of 4 reach 6 to each side of the middle, and the shoulder adds 1.
    EXPECT_EQ(road->bounds().min().x, -7.0f);
    EXPECT_EQ(road->bounds().max().z, 36.0f);

    // The asphalt is cut every 2 units: 19 rows of two vertices.
    std::set<float> rows;
    // The set merges equal z values, so it counts the rows and not the triangles that use them. It
    // relies on vertices of one row having exactly the same z.
    for (const int32_t i : road->GetTriangles(0)) {
        rows.insert(road->vertices()[i].z);
    }
    EXPECT_EQ(rows.size(), 19u);

    // Marks sit lifted at the edges (x = -6, 6) and between lanes (x = -2, 2), dashed there.
    std::set<float> lines;
    float dashed = 0.0f;
    for (const int32_t i : road->GetTriangles(1)) {
        const Vector3& p = road->vertices()[i];
        EXPECT_GT(p.y, 0.0f);
        // Rounding brings both sides of a painted line to the x of its middle, so each line is
        // counted once despite its width.
        lines.insert(std::round(p.x));
        if (std::round(p.x) == 2.0f) {
            dashed = std::max(dashed, p.z);
        }
    }
    EXPECT_EQ(lines, (std::set<float>{-6.0f, -2.0f, 2.0f, 6.0f}));
    // One dash and one gap make 9, so the last dash runs from 27 to 30; the next would start at
    // 36, where the road ends.
    EXPECT_EQ(dashed, 30.0f) << "dashes at 0, 9, 18 and 27, each 3 long";
}

TEST_F(MeshTest, SharedPrimitivesAndCreatedObjects)
{
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Cube), Primitives::Shared(PrimitiveType::Cube));
    GameObject* a = Primitives::CreatePrimitive(PrimitiveType::Sphere);
    GameObject* b
        = Primitives::CreatePrimitive(PrimitiveType::Sphere, "Ball", Primitives::LitMaterial(Color::red));
    EXPECT_EQ(a->name(), "Sphere");
    EXPECT_EQ(b->name(), "Ball");
    // The two spheres differ in name and material, yet use one mesh, so editing that mesh in place
    // would change both.
    EXPECT_EQ(a->GetComponent<MeshFilter>()->sharedMesh(), b->GetComponent<MeshFilter>()->sharedMesh());
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->meshFilter(), a->GetComponent<MeshFilter>());
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->sharedMaterial()->shaderName(), Shaders::lit);
    EXPECT_EQ(b->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::red);
}

TEST_F(MeshTest, RoundPrimitivesAreSharedPerSegmentCountAndCutByTheirSizeOnScreen)
{
    // Each segment count is one shared mesh; 0 and 16 are the default one.
    const auto coarse = Primitives::Shared(PrimitiveType::Cylinder, 8);
    EXPECT_EQ(coarse, Primitives::Shared(PrimitiveType::Cylinder, 8));
    EXPECT_NE(coarse, Primitives::Shared(PrimitiveType::Cylinder));
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Cylinder, 16), Primitives::Shared(PrimitiveType::Cylinder));
    // The index count is compared with a freshly built cylinder of 8 segments, which shows that
    // the coarse mesh really has fewer triangles and is not just another copy of the default.
    EXPECT_EQ(coarse->GetTriangles(0).size(), Primitives::Cylinder(0.5f, 2.0f, 8)->GetTriangles(0).size());
    EXPECT_EQ(coarse->bounds().size(), Primitives::Shared(PrimitiveType::Cylinder)->bounds().size());
    // A cube has nothing round to cut, so the segment count is ignored and must not create a
    // second cube mesh.
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Cube, 8), Primitives::Shared(PrimitiveType::Cube));
    GameObject* bulb = Primitives::CreatePrimitive(PrimitiveType::Sphere, "Bulb", nullptr, 6);
    // The count given to CreatePrimitive leads to the same cached mesh as asking Shared for it.
    EXPECT_EQ(bulb->GetComponent<MeshFilter>()->sharedMesh(), Primitives::Shared(PrimitiveType::Sphere, 6));
    EXPECT_EQ(Primitives::Shared(PrimitiveType::Sphere, 6)->GetTriangles(0).size(),
        Primitives::Sphere(0.5f, 6, 4)->GetTriangles(0).size());

    // A 0.5 m radius on a 720-pixel screen with a 90 degree view: 180 pixels at 1 m. The outline
    // strays at most a pixel: pi / acos(1 - 1 / pixels) segments.
    struct Case {
        float distance;
        int32_t segments;
    };
    // With a 90 degree view the radius in pixels is 360 * 0.5 / distance. At 10 m that is 18, and
    // pi / acos(1 - 1 / 18) is about 9.4, rounded up to 10. Results are held between 6 and 32.
    // Distance 0 has no finite size in pixels and gets the cap.
    const Case cases[] = {
        {0.5f, 32}, // 360 pixels: 43, capped
        {1.0f, 30},
        {10.0f, 10}, // 18 pixels
        {40.0f, 6}, // 4.5 pixels: 5, raised to the fewest
        {400.0f, 6}, // under a pixel
        {0.0f, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Primitives::SegmentsFor(0.5f, c.distance, 90.0f, 720.0f), c.segments) << c.distance;
    }
}

TEST_F(MeshTest, AFiltersOwnMeshIsACopyTheOthersDoNotSee)
{
    GameObject* a = Primitives::CreatePrimitive(PrimitiveType::Cube);
    GameObject* b = Primitives::CreatePrimitive(PrimitiveType::Cube);
    auto* filter = a->GetComponent<MeshFilter>();
    // The first mesh() call copies the shared mesh and keeps the copy in this filter; the second
    // call must return the same one, or edits made through the first pointer would be lost.
    const std::shared_ptr<Mesh> own = filter->mesh();
    EXPECT_NE(own, b->GetComponent<MeshFilter>()->sharedMesh());
    EXPECT_EQ(own->name(), "Cube Instance");
    EXPECT_EQ(filter->mesh(), own) << "made once";
    own->SetVertices({});
    // A cube has 4 vertices for each of its 6 faces, because corners shared between faces would
    // get averaged normals.
    EXPECT_EQ(b->GetComponent<MeshFilter>()->sharedMesh()->vertexCount(), 24);
}

TEST_F(MeshTest, TheBendGrowsWithTheSquareOfTheDistanceAheadOfThePivot)
{
    // Only the pivot's z matters to the bend: its x of 1 appears in none of the expected points.
    const Vector3 pivot(1.0f, 0.0f, 10.0f);
    struct Case {
        Vector3 point;
        Vector3 expected;
    };
    // Sizes 0.5 (horizontal) and -0.25 (vertical): 100 ahead moves by 5 and -2.5.
    const Case cases[] = {
        {{0, 0, 110}, {5.0f, -2.5f, 110}}, {{3, 2, 60}, {3.0f + 1.25f, 2.0f - 0.625f, 60}},
        {{0, 0, 10}, {0, 0, 10}}, {{0, 0, -50}, {0, 0, -50}}, // behind the pivot: flat
    };
    // The offset is size * d * d / 1000, with d the distance in z ahead of the pivot. For z = 60,
    // d is 50: 0.5 * 2500 / 1000 = 1.25 sideways and -0.625 in height.
    for (const Case& c : cases) {
        const Vector3 bent = CurvedWorldController::Bend(c.point, pivot, 0.5f, -0.25f);
        EXPECT_NEAR((bent - c.expected).magnitude(), 0.0f, 1e-4f) << c.point.z;
    }
    // A box is moved by its near and far ends' offsets.
    const Bounds box(Vector3(0.0f, 0.0f, 60.0f), Vector3(2.0f, 2.0f, 100.0f));
    // The box runs from z = 10 to 110, so its near end stays in place and its far end moves by 5
    // and -2.5. The result must hold both ends: x grows from -1..1 to -1..6, and y from -1..1 to
    // -3.5..1.
    const Bounds bent = CurvedWorldController::Bend(box, pivot, 0.5f, -0.25f);
    EXPECT_NEAR(bent.min().x, -1.0f + 0.0f, 1e-4f);
    EXPECT_NEAR(bent.max().x, 1.0f + 5.0f, 1e-4f);
    EXPECT_NEAR(bent.min().y, -1.0f - 2.5f, 1e-4f);
    EXPECT_NEAR(bent.max().y, 1.0f, 1e-4f);
    EXPECT_EQ(bent.min().z, box.min().z);

    // The controller that bends is the last one enabled.
    EXPECT_EQ(CurvedWorldController::active(), nullptr);
    auto* first = GameObject::Create("A")->AddComponent<CurvedWorldController>();
    auto* second = GameObject::Create("B")->AddComponent<CurvedWorldController>();
    EXPECT_EQ(CurvedWorldController::active(), second);
    second->SetEnabled(false);
    // Disabling the active controller hands the bend back to the earlier one, which is still
    // enabled.
    EXPECT_EQ(CurvedWorldController::active(), first);
    EXPECT_EQ(first->pivotPosition(), Vector3::zero) << "its own object without a pivot";
}

TEST_F(MeshTest, ShaderNamesMapToTheRenderersKinds)
{
    struct Case {
        std::string_view name;
        ShaderKind kind;
    };
    const Case cases[] = {
        {Shaders::lit, ShaderKind::Lit},
        {"Mobile/Diffuse", ShaderKind::Lit},
        {Shaders::vertexLit, ShaderKind::VertexLit},
        {Shaders::unlitColor, ShaderKind::Unlit},
        {Shaders::unlitTexture, ShaderKind::Unlit},
        {Shaders::text, ShaderKind::UnlitTransparent},
        {Material::spritesDefaultShader, ShaderKind::UnlitTransparent},
        {Shaders::skyGradient, ShaderKind::SkyGradient},
        {Shaders::particlesAlphaBlended, ShaderKind::ParticlesAlphaBlended},
        {Shaders::particlesAdditive, ShaderKind::ParticlesAdditive},
    };
    // Several names lead to one kind, so code that depends on the kind must not assume it can get
    // the name back from it.
    for (const Case& c : cases) {
        EXPECT_EQ(Shaders::KindOf(c.name), c.kind) << c.name;
    }
    EXPECT_TRUE(Shaders::IsTransparent(ShaderKind::ParticlesAdditive));
    EXPECT_FALSE(Shaders::IsTransparent(ShaderKind::Lit));
}

TEST_F(MeshTest, RenderSettingsKeepTheirValuesPerRuntime)
{
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
    RenderSettings::SetFog(true);
    // A negative density is stored as 0, as the check below shows.
    RenderSettings::SetFogDensity(-1.0f);
    RenderSettings::SetAmbientLight(Color::red);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogDensity(), 0.0f);
    EXPECT_EQ(RenderSettings::ambientLight(), Color::red);
}

} // namespace
} // namespace engine
