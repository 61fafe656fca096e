#include "uikit/Text/ShakeTextAnimation.h"

#include "engine/core/time.h"
#include "tests/uikit/Text/text_effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector3;
using lanesplit::testing::Drawn;
using lanesplit::testing::LaidOut;
using lanesplit::testing::Quad;
using Plintra::ShakeTextAnimation;

class ShakeTextAnimationTest : public lanesplit::testing::TextEffectTest { };

// How far a drawn quad lies from its laid-out one, when it moved as a whole (else NaN).
float RigidShift(const Quad& drawn, const Quad& laidOut)
{
    const Vector3 shift = drawn[0] - laidOut[0];
    for (size_t k = 1; k < 4; ++k) {
        const Vector3 d = drawn[k] - laidOut[k];
        if (std::fabs(d.x - shift.x) > 1e-4f || std::fabs(d.y - shift.y) > 1e-4f || d.z != shift.z) {
            return NAN;
        }
    }
    return std::hypot(shift.x, shift.y);
}

TEST_F(ShakeTextAnimationTest, JittersShakeLinksAsWholeQuadsWithinAStrengthThatDecaysToRest)
{
    // b a d ' ' n e w s: "bad" shakes.
    engine::UIRichText* text = lanesplit::testing::MakeTitle("<link=\"shake\">bad</link> news");
    auto* shake = text->gameObject()->AddComponent<ShakeTextAnimation>();
    shake->maxShakeAmount = 3.0f;
    shake->decayRate = 10.0f;
    EXPECT_EQ(shake->currentShakeAmount, 0.5f); // the strength taken when created
    EXPECT_EQ(shake->textInfo, &text->textInfo()); // the layout of its text, cached when created
    shake->currentShakeAmount = 3.0f;

    Frame(); // shakes with 3, then decays by 10 x 0.02
    EXPECT_NEAR(shake->currentShakeAmount, 2.8f, 1e-5f);
    EXPECT_EQ(
        shake->shakeCharFlags, (std::vector<bool>{true, true, true, false, false, false, false, false}));
    float moved = 0.0f;
    for (int32_t i = 0; i < 3; ++i) {
        const float shift = RigidShift(Drawn(*text, i), LaidOut(*text, i));
        EXPECT_LE(shift, 3.0f + 1e-4f) << i; // NaN (a quad torn apart) fails too
        moved += shift;
    }
    EXPECT_GT(moved, 0.0f);
    for (int32_t i = 4; i < 8; ++i) {
        EXPECT_EQ(Drawn(*text, i), LaidOut(*text, i)) << i;
    }

    // 2.8 lasts 14 more frames; then the text rests and the strength stays at 0.
    Frames(13);
    EXPECT_GT(shake->currentShakeAmount, 0.0f);
    Frames(2);
    EXPECT_EQ(shake->currentShakeAmount, 0.0f);
    Frame();
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Drawn(*text, i), LaidOut(*text, i)) << i;
    }
    EXPECT_EQ(shake->currentShakeAmount, 0.0f);

    // The flag array has exactly one entry per character, every frame.
    text->SetText("ok");
    Frame();
    EXPECT_EQ(shake->shakeCharFlags.size(), 2u);
}

TEST_F(ShakeTextAnimationTest, WithTheDefaultsFadesOutOverHalfASecondAndPausesWithTheGame)
{
    engine::UIRichText* text = lanesplit::testing::MakeTitle("<link=\"shake\">!</link>");
    auto* shake = text->gameObject()->AddComponent<ShakeTextAnimation>();
    Frames(10);
    EXPECT_NEAR(shake->currentShakeAmount, 0.3f, 1e-5f);
    engine::Time::SetTimeScale(1e-7f);
    Frames(50);
    EXPECT_NEAR(shake->currentShakeAmount, 0.3f, 1e-5f);
    engine::Time::SetTimeScale(1.0f);
    Frames(15);
    EXPECT_EQ(shake->currentShakeAmount, 0.0f);
}

} // namespace
