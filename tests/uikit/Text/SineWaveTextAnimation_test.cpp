#include "uikit/Text/SineWaveTextAnimation.h"

#include "engine/core/time.h"
#include "tests/uikit/Text/text_effect_fixture.h"
#include "uikit/Text/ScaleTextAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector3;
using lanesplit::testing::Drawn;
using lanesplit::testing::LaidOut;
using lanesplit::testing::Quad;
using Plintra::SineWaveTextAnimation;

class SineWaveTextAnimationTest : public lanesplit::testing::TextEffectTest { };

Quad Raised(Quad quad, float rise)
{
    for (Vector3& corner : quad) {
        corner.y += rise;
    }
    return quad;
}

TEST_F(SineWaveTextAnimationTest, RaisesTheDrawnCharactersOfEveryWaveLinkOneRadianApart)
{
    // w a v e ' ' s t i l l ' ' u p: two "wave" links, "still" unlinked.
    engine::UIRichText* text
        = lanesplit::testing::MakeTitle("<link=\"wave\">wave </link>still <link=\"wave\">up</link>");
    auto* wave = text->gameObject()->AddComponent<SineWaveTextAnimation>();
    EXPECT_EQ(wave->textInfo, &text->textInfo()); // the text on its own object, its layout cached
    wave->amplitude = 8.0f;
    Frames(4);

    const float phase = engine::Time::time() * 5.0f;
    for (const int32_t i : {0, 1, 2, 3, 11, 12}) {
        const float rise = 8.0f * std::sin(phase + static_cast<float>(i));
        lanesplit::testing::ExpectNear(Drawn(*text, i), Raised(LaidOut(*text, i), rise), 1e-4f, "wave");
    }
    for (const int32_t i : {5, 6, 7, 8, 9}) {
        EXPECT_EQ(Drawn(*text, i), LaidOut(*text, i)) << i;
    }
    EXPECT_TRUE(wave->animateCharFlags[4]); // the space: flagged, not drawn
    EXPECT_FALSE(text->textInfo().characterInfo[4].isVisible);
}

TEST_F(SineWaveTextAnimationTest, ScaleAndWaveOnOneTextBothShow)
{
    // Each effect lays the text out afresh once a frame, so the one updated second adds its edits to
    // the first one's instead of wiping them.
    engine::UIRichText* text
        = lanesplit::testing::MakeTitle("<link=\"scale\">o</link><link=\"wave\">k</link>");
    text->gameObject()->AddComponent<Plintra::ScaleTextAnimation>();
    text->gameObject()->AddComponent<SineWaveTextAnimation>();
    Frames(3);
    const float t = engine::Time::time();
    const float s = 1.0f + 0.5f * std::sin(t * 5.0f + 0.0f);
    const float rise = 5.0f * std::sin(t * 5.0f + 1.0f);
    const Quad o = LaidOut(*text, 0);
    const Vector3 centre = (o[0] + o[2]) * 0.5f;
    Quad scaled{};
    for (size_t k = 0; k < 4; ++k) {
        scaled[k] = centre + (o[k] - centre) * s;
    }
    lanesplit::testing::ExpectNear(Drawn(*text, 0), scaled, 1e-4f, "scaled");
    lanesplit::testing::ExpectNear(Drawn(*text, 1), Raised(LaidOut(*text, 1), rise), 1e-4f, "raised");
}

} // namespace
