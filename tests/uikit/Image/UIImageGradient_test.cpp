/*
 * Checks the vertical colour gradient written over a mesh's vertex colours. Full rebuilds show the
 * effect on an image and on a bare triangle; direct calls to ModifyVertices cover flat, empty and
 * disabled cases. A vertex's height between the lowest and highest one decides its blend.
 */
#include "uikit/Image/UIImageGradient.h"

#include "engine/ui/image.h"
#include "tests/uikit/Image/mesh_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Color32;
using lanesplit::testing::ShapeGraphic;
using lanesplit::testing::Vertex;

class UIImageGradientTest : public lanesplit::testing::MeshEffectTest { };

TEST_F(UIImageGradientTest, ColoursByHeightReplacingTheTint)
{
    auto* image = MakeGraphic<engine::Image>(60.0f, 40.0f);
    // A tint that neither gradient colour matches, so any red multiplied in would show.
    image->SetColor(Color::red);
    auto* gradient = image->gameObject()->AddComponent<UIImageGradient>();
    EXPECT_EQ(gradient->topColor, Color::white);
    EXPECT_EQ(gradient->bottomColor, Color::black);
    gradient->topColor = {1.0f, 0.5f, 0.0f, 1.0f};
    gradient->bottomColor = {0.0f, 0.0f, 1.0f, 0.0f};
    const auto mesh = Stream(image);
    ASSERT_EQ(mesh.size(), 6u);
    for (const engine::UIVertex& vertex : mesh) {
        // The image's corners lie at y = 20 and y = -20, the two extremes, so they take the end
        // colours unblended, alpha included.
        EXPECT_EQ(
            vertex.color, Color32(vertex.position.y > 0.0f ? gradient->topColor : gradient->bottomColor))
            << vertex.position.y;
    }

    // Between the two, each 8-bit channel is blended and cut toward zero.
    auto* shape = MakeGraphic<ShapeGraphic>();
    shape->quads = false;
    shape->vertices = {Vertex(0, -20, 0, 0), Vertex(0, 0, 0, 0), Vertex(10, 20, 0, 0)};
    auto* shaded = shape->gameObject()->AddComponent<UIImageGradient>();
    shaded->topColor = Color32(255, 100, 0, 255);
    shaded->bottomColor = Color32(0, 0, 255, 255);
    const auto triangle = Stream(shape);
    // The middle vertex is halfway up: 255 / 2 = 127.5 becomes 127, and 100 / 2 is exactly 50.
    EXPECT_EQ(triangle[1].color, Color32(127, 50, 127, 255));
}

TEST_F(UIImageGradientTest, AFlatMeshTakesTheBottomColourAndAnInactiveEffectNothing)
{
    auto* gradient = MakeGraphic<engine::Image>()->gameObject()->AddComponent<UIImageGradient>();
    gradient->bottomColor = Color::green;
    // All heights equal 5, so there is no span to divide by and the bottom colour is the expected
    // fallback.
    std::vector<engine::UIVertex> flat = {Vertex(0, 5, 0, 0), Vertex(10, 5, 1, 0), Vertex(20, 5, 1, 1)};
    gradient->ModifyVertices(flat);
    for (const engine::UIVertex& vertex : flat) {
        EXPECT_EQ(vertex.color, Color32(Color::green));
    }

    std::vector<engine::UIVertex> none;
    gradient->ModifyVertices(none);
    EXPECT_TRUE(none.empty());

    std::vector<engine::UIVertex> tall = {Vertex(0, 0, 0, 0), Vertex(0, 10, 0, 0)};
    gradient->SetEnabled(false);
    gradient->ModifyVertices(tall);
    // This lower vertex is the telling one: an active effect would turn it green, while topColor
    // is still white.
    EXPECT_EQ(tall[0].color, Color32(255, 255, 255, 255));
    EXPECT_EQ(tall[1].color, Color32(255, 255, 255, 255));
}

} // namespace
