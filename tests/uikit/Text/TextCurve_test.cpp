#include "uikit/Text/TextCurve.h"

#include "engine/core/animation_curve.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "tests/uikit/Text/text_effect_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vector3;
using Plintra::TextCurve;

// A graphic of known character quads: each spans x from `left` to `right` and y from 0 to 5.
class QuadRow : public engine::Graphic {
public:
    std::vector<std::pair<float, float>> quads;

protected:
    void OnPopulateMesh(engine::VertexHelper& vertexHelper) override
    {
        for (const auto& [left, right] : quads) {
            const int32_t first = vertexHelper.currentVertCount();
            vertexHelper.AddVert(Vector3(left, 0.0f, 0.0f), {}, {});
            vertexHelper.AddVert(Vector3(left, 5.0f, 0.0f), {}, {});
            vertexHelper.AddVert(Vector3(right, 5.0f, 0.0f), {}, {});
            vertexHelper.AddVert(Vector3(right, 0.0f, 0.0f), {}, {});
            vertexHelper.AddTriangle(first, first + 1, first + 2);
            vertexHelper.AddTriangle(first + 2, first + 3, first);
        }
    }
};

class TextCurveTest : public lanesplit::testing::TextEffectTest {
protected:
    TextCurveTest()
    {
        row = engine::GameObject::Create("Row")->AddComponent<QuadRow>();
        row->quads = {{0.0f, 10.0f}, {20.0f, 30.0f}};
        curve = row->gameObject()->AddComponent<TextCurve>();
    }
    // The heights of the six stream vertices of each quad, after a rebuild.
    std::vector<float> Heights()
    {
        row->SetVerticesDirty();
        row->Rebuild();
        std::vector<float> heights;
        for (const engine::UIVertex& vertex : row->vertices()) {
            heights.push_back(vertex.position.y);
        }
        return heights;
    }

    QuadRow* row = nullptr;
    TextCurve* curve = nullptr;
};

TEST_F(TextCurveTest, BendsVerticesOrWholeQuadsAcrossTheWidth)
{
    struct Case {
        const char* what;
        engine::AnimationCurve bend;
        bool eachText;
        std::vector<std::pair<float, float>> quads;
        // Per quad, the stream c0 c1 c2 c2 c3 c0 at heights 0 5 5 5 0 0 plus these rises.
        std::vector<float> rises;
    };
    const engine::AnimationCurve line = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    const Case cases[] = {
        // Over the width 0..30 each vertex rises by x / 30 * 10: the characters shear.
        {"per vertex", line, false, {{0.0f, 10.0f}, {20.0f, 30.0f}},
            {0.0f, 0.0f, 10.0f / 3, 10.0f / 3, 10.0f / 3, 0.0f, 20.0f / 3, 20.0f / 3, 10.0f, 10.0f, 10.0f,
                20.0f / 3}},
        // Each quad rises whole by the value at the mean x of its six vertices: 5 and 25.
        {"per character", line, true, {{0.0f, 10.0f}, {20.0f, 30.0f}}, std::vector<float>(6, 10.0f / 6.0f)},
        // Every vertex at one x: t is 0 everywhere.
        {"one x", engine::AnimationCurve::Linear(0.0f, 2.0f, 1.0f, 4.0f), false, {{7.0f, 7.0f}},
            std::vector<float>(6, 20.0f)},
        {"empty curve", engine::AnimationCurve(), false, {{0.0f, 10.0f}, {20.0f, 30.0f}},
            std::vector<float>(12, 0.0f)},
    };
    const float base[] = {0.0f, 5.0f, 5.0f, 5.0f, 0.0f, 0.0f};
    for (const Case& c : cases) {
        row->quads = c.quads;
        curve->_animationCurve = c.bend;
        curve->_isEachText = c.eachText;
        std::vector<float> rises = c.rises;
        if (c.eachText) {
            rises.insert(rises.end(), 6, 25.0f / 3.0f);
        }
        const std::vector<float> heights = Heights();
        ASSERT_EQ(heights.size(), 6 * c.quads.size()) << c.what;
        for (size_t i = 0; i < heights.size(); ++i) {
            EXPECT_NEAR(heights[i], base[i % 6] + rises[i], 1e-4f) << c.what << " vertex " << i;
        }
    }
}

TEST_F(TextCurveTest, LeavesAnEmptyTextAlone)
{
    curve->_animationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    row->quads.clear();
    EXPECT_TRUE(Heights().empty());

    // A legacy text: empty, then bent rigidly by a constant curve.
    auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    auto* bend = label->gameObject()->AddComponent<TextCurve>();
    bend->_animationCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);
    label->Rebuild();
    EXPECT_EQ(label->vertices().size(), 0u);
    label->SetText("ok");
    label->Rebuild();
    ASSERT_EQ(label->vertices().size(), 12u);
    const engine::TextCharacterInfo& o = label->textInfo().characterInfo[0];
    EXPECT_NEAR(label->vertices()[1].position.y, o.topLeft.y + 5.0f, 1e-4f);
    EXPECT_NEAR(label->vertices()[4].position.x, o.bottomRight.x, 1e-4f);
}

} // namespace
