#include "uikit/Text/ScaleTextAnimation.h"

#include "engine/core/time.h"
#include "engine/graphics/mesh.h"
#include "engine/text/world_rich_text.h"
#include "tests/uikit/Text/text_effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector3;
using lanesplit::testing::Drawn;
using lanesplit::testing::LaidOut;
using lanesplit::testing::Quad;
using Plintra::ScaleTextAnimation;

class ScaleTextAnimationTest : public lanesplit::testing::TextEffectTest { };

Quad Scaled(const Quad& quad, float scale)
{
    const Vector3 centre = (quad[0] + quad[2]) * 0.5f;
    Quad out{};
    for (size_t k = 0; k < 4; ++k) {
        out[k] = centre + (quad[k] - centre) * scale;
    }
    return out;
}

TEST_F(ScaleTextAnimationTest, PulsesTheDrawnCharactersOfScaleLinksAboutTheirCentresOneRadianApart)
{
    // a b ' ' c d e f: "b c" and "e" are in "scale" links; "Scale" is another id.
    engine::UIRichText* text = lanesplit::testing::MakeTitle(
        "a<link=\"scale\">b c</link>d<link=\"scale\">e</link><link=\"Scale\">f</link>");
    auto* scale = text->gameObject()->AddComponent<ScaleTextAnimation>();
    EXPECT_EQ(scale->textMesh.get(), text); // the text on its own object
    EXPECT_EQ(scale->textInfo, &text->textInfo()); // its layout, cached when created
    Frames(3);

    EXPECT_EQ(scale->animateCharFlags, (std::vector<bool>{false, true, true, true, false, true, false}));
    const float phase = engine::Time::time() * 5.0f;
    for (const int32_t i : {1, 3, 5}) {
        const float s = 1.0f + 0.5f * std::sin(phase + static_cast<float>(i));
        lanesplit::testing::ExpectNear(Drawn(*text, i), Scaled(LaidOut(*text, i), s), 1e-4f, "scaled");
    }
    EXPECT_FALSE(text->textInfo().characterInfo[2].isVisible); // the space is flagged, not drawn
    for (const int32_t i : {0, 4, 6}) {
        EXPECT_EQ(Drawn(*text, i), LaidOut(*text, i)) << i;
    }
    // One frame later the phase has moved on with the game clock and the pulse starts again from
    // the laid-out quad: nothing accumulates.
    Frame();
    const float later = 1.0f + 0.5f * std::sin(engine::Time::time() * 5.0f + 1.0f);
    lanesplit::testing::ExpectNear(Drawn(*text, 1), Scaled(LaidOut(*text, 1), later), 1e-4f, "next frame");
}

TEST_F(ScaleTextAnimationTest, KeepsItsFlagArrayWhileLongEnoughAndLeavesUnlinkedTextsAtRest)
{
    engine::UIRichText* text = lanesplit::testing::MakeTitle("<link=\"scale\">abcd</link>");
    auto* scale = text->gameObject()->AddComponent<ScaleTextAnimation>();
    Frame();
    EXPECT_EQ(scale->animateCharFlags, (std::vector<bool>(4, true)));

    text->SetText("x<link=\"scale\">y</link>"); // shorter: the array stays, cleared
    Frame();
    EXPECT_EQ(scale->animateCharFlags, (std::vector<bool>{false, true, false, false}));
    text->SetText("<link=\"scale\">abcdef</link>"); // longer: one of exactly the count
    Frame();
    EXPECT_EQ(scale->animateCharFlags, (std::vector<bool>(6, true)));

    // No link: still laid out and written every frame, nothing moved.
    text->SetText("plain");
    Frame();
    const uint32_t version = text->meshVersion();
    Frame();
    EXPECT_GT(text->meshVersion(), version);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Drawn(*text, i), LaidOut(*text, i)) << i;
    }
    text->SetText("");
    Frame();
    EXPECT_EQ(text->vertices().size(), 0u);
}

TEST_F(ScaleTextAnimationTest, AnimatesThe3DTextAndStopsWithTheGameClock)
{
    auto* text = engine::GameObject::Create("Sign")->AddComponent<engine::WorldRichText>();
    text->SetText("<link=\"scale\">go</link>");
    auto* scale = text->gameObject()->AddComponent<ScaleTextAnimation>();
    scale->scaleAmplitude = 0.25f;
    Frames(2);
    const engine::TextCharacterInfo& g = text->textInfo().characterInfo[0];
    const float s = 1.0f + 0.25f * std::sin(engine::Time::time() * 5.0f);
    const Vector3 centre = (g.bottomLeft + g.topRight) * 0.5f;
    const Vector3 expected = centre + (g.topLeft - centre) * s;
    const Vector3 drawn = text->mesh()->vertices()[1];
    EXPECT_NEAR(drawn.x, expected.x, 1e-4f);
    EXPECT_NEAR(drawn.y, expected.y, 1e-4f);

    engine::Time::SetTimeScale(1e-7f); // paused: the phase no longer moves
    Frame();
    const std::vector<Vector3> paused = text->mesh()->vertices();
    Frames(5);
    EXPECT_EQ(text->mesh()->vertices(), paused);
}

} // namespace
