/*
 * Checks how a partial fill cuts a graphic's mesh. Stream rebuilds the graphic and returns copies
 * of its vertices in triangle order, so a stream taken before the effect is added or changed can
 * be compared index by index with one taken after. Vertices beyond the fill edge are expected to
 * move onto it, with their texture coordinate following. The cases run from a single image to two
 * tiles and to meshes that are not made of quads.
 */
#include "uikit/Image/UIFilled.h"

#include "engine/ui/image.h"
#include "tests/uikit/Image/mesh_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using lanesplit::testing::ShapeGraphic;
using lanesplit::testing::Vertex;
using Plintra::UIFilled;

class UIFilledTest : public lanesplit::testing::MeshEffectTest { };

TEST_F(UIFilledTest, FillAmountIsClampedAndRebuildsTheMesh)
{
    auto* image = MakeGraphic<engine::Image>();
    auto* fill = image->gameObject()->AddComponent<UIFilled>();
    EXPECT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(fill->m_fillMethod, UIFilled::FillMethod::HORIZONTAL);
    // This rebuild clears the pending state left by creation, so needsRebuild further down
    // reflects SetFillAmount alone.
    image->Rebuild();
    for (const auto& [set, stored] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}}) {
        fill->SetFillAmount(set);
        EXPECT_EQ(fill->FillAmount(), stored) << set;
        EXPECT_TRUE(image->needsRebuild());
        image->Rebuild();
    }
}

TEST_F(UIFilledTest, CutsASimpleImageAlongItsAxisWithTheTexture)
{
    // A 100 x 100 image: x and y run from -50 to 50, uvs from 0 to 1.
    struct Case {
        const char* name;
        UIFilled::FillMethod method;
        bool reverse;
        float amount;
        // From the low side the edge is -50 + 100 x amount, from the high side 50 - 100 x amount:
        // a quarter from the top gives 25.
        float edge; // where the far vertices end up, along the axis
        // The edge's share of the full width or height: (25 + 50) / 100 = 0.75.
        float uvEdge;
        bool movesHigh; // the vertices at +50 move (else those at -50)
    };
    const Case cases[] = {
        {"half from the left", UIFilled::FillMethod::HORIZONTAL, false, 0.5f, 0.0f, 0.5f, true},
        {"half from the right", UIFilled::FillMethod::HORIZONTAL, true, 0.5f, 0.0f, 0.5f, false},
        {"a quarter from the bottom", UIFilled::FillMethod::VERTICAL, false, 0.25f, -25.0f, 0.25f, true},
        {"a quarter from the top", UIFilled::FillMethod::VERTICAL, true, 0.25f, 25.0f, 0.75f, false},
        {"nothing from the left", UIFilled::FillMethod::HORIZONTAL, false, 0.0f, -50.0f, 0.0f, true},
        {"nothing from the top", UIFilled::FillMethod::VERTICAL, true, 0.0f, 50.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* image = MakeGraphic<engine::Image>();
        // Taken before the effect exists, as the reference for every index below.
        const auto before = Stream(image);
        auto* fill = image->gameObject()->AddComponent<UIFilled>();
        fill->m_fillMethod = c.method;
        fill->m_isReverse = c.reverse;
        fill->SetFillAmount(c.amount);
        const auto after = Stream(image);
        // One quad is two triangles, hence six stream entries.
        ASSERT_EQ(after.size(), 6u);
        const int axis = c.method == UIFilled::FillMethod::VERTICAL ? 1 : 0;
        const int other = 1 - axis;
        for (size_t i = 0; i < after.size(); ++i) {
            // The side is judged on the uncut mesh, since a moved vertex may sit at 0 or on the
            // opposite side.
            const bool moves = (before[i].position[axis] > 0.0f) == c.movesHigh;
            EXPECT_EQ(after[i].position[axis], moves ? c.edge : before[i].position[axis]) << i;
            EXPECT_FLOAT_EQ(after[i].uv0[axis], moves ? c.uvEdge : before[i].uv0[axis]) << i;
            EXPECT_EQ(after[i].position[other], before[i].position[other]) << i;
            EXPECT_EQ(after[i].uv0[other], before[i].uv0[other]) << i;
        }
        engine::Object::DestroyImmediate(image->gameObject());
    }
}

TEST_F(UIFilledTest, AFullFillLeavesTheMeshAsItWas)
{
    auto* image = MakeGraphic<engine::Image>(80.0f, 30.0f);
    const auto before = Stream(image);
    // The fill amount is left at its default of 1, so even a reversed fill has nothing to cut.
    image->gameObject()->AddComponent<UIFilled>()->m_isReverse = true;
    const auto after = Stream(image);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].position, before[i].position);
        EXPECT_EQ(after[i].uv0, before[i].uv0);
    }
}

TEST_F(UIFilledTest, SeveralQuadsAreCutOneByOneKeepingTheTextureScale)
{
    // Two tiles side by side, each showing the whole texture.
    auto* tiles = MakeGraphic<ShapeGraphic>();
    // Each tile is 50 wide and the texture coordinate restarts at x = 0, so the cut has to be
    // worked out within each quad, not across the whole mesh.
    tiles->vertices
        = {Vertex(-50, -10, 0, 0), Vertex(-50, 10, 0, 1), Vertex(0, 10, 1, 1), Vertex(0, -10, 1, 0),
            Vertex(0, -10, 0, 0), Vertex(0, 10, 0, 1), Vertex(50, 10, 1, 1), Vertex(50, -10, 1, 0)};
    tiles->gameObject()->AddComponent<UIFilled>()->SetFillAmount(0.75f);
    const auto mesh = Stream(tiles);
    ASSERT_EQ(mesh.size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_LE(mesh[i].position.x, 0.0f) << "the first tile is whole";
    }
    std::vector<float> xs;
    for (size_t i = 6; i < 12; ++i) {
        xs.push_back(mesh[i].position.x);
        if (mesh[i].position.x > 0.0f) {
            // Three quarters of 100 from -50 is 25, halfway through the second tile, where its
            // texture coordinate is 0.5.
            EXPECT_EQ(mesh[i].position.x, 25.0f);
            EXPECT_FLOAT_EQ(mesh[i].uv0.x, 0.5f) << "cut, not squeezed";
        }
    }
    // Two right-hand corners give three entries, because the one on the diagonal belongs to both
    // triangles. The count also catches a second tile that has vanished, which the loop would let
    // pass.
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 25.0f), 3);

    // A fill of a quarter cuts the first tile in half and collapses the second onto the edge.
    tiles->GetComponent<UIFilled>()->SetFillAmount(0.25f);
    const auto quarter = Stream(tiles);
    for (size_t i = 0; i < 6; ++i) {
        // The earlier stream left the first tile whole, so x = 0 there still marks its right side.
        const bool right = mesh[i].position.x == 0.0f;
        EXPECT_EQ(quarter[i].position.x, right ? -25.0f : -50.0f) << i;
        EXPECT_FLOAT_EQ(quarter[i].uv0.x, right ? 0.5f : 0.0f) << i;
    }
    // The second tile starts at 0, past the edge at -25, so all its corners land on the edge and
    // keep the texture coordinate of its left side.
    for (size_t i = 6; i < 12; ++i) {
        EXPECT_EQ(quarter[i].position.x, -25.0f) << i;
        EXPECT_EQ(quarter[i].uv0.x, 0.0f) << i;
    }
}

TEST_F(UIFilledTest, AStreamOfNoWholeQuadsIsLeftAlone)
{
    // These give streams of 0, 3 and 9 vertices. Nine contains one group of six, yet the remainder
    // of three means that nothing at all is cut.
    for (const int triangles : {0, 1, 3}) {
        SCOPED_TRACE(triangles);
        auto* shape = MakeGraphic<ShapeGraphic>();
        shape->quads = false;
        for (int t = 0; t < triangles; ++t) {
            const auto x = static_cast<float>(t * 20);
            shape->vertices.insert(
                shape->vertices.end(), {Vertex(x, 0, 0, 0), Vertex(x, 10, 0, 1), Vertex(x + 10, 10, 1, 1)});
        }
        const auto before = Stream(shape);
        shape->gameObject()->AddComponent<UIFilled>()->SetFillAmount(0.5f);
        const auto after = Stream(shape);
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].position, before[i].position);
        }
        engine::Object::DestroyImmediate(shape->gameObject());
    }
}

} // namespace
