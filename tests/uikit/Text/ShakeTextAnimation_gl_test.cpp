/*
 * Renders a title that lies wholly in a "shake" link and compares it with a golden image, after
 * raising the strength so that the jitter is plainly visible.
 */
#include "uikit/Text/ShakeTextAnimation.h"

#include "tests/uikit/Text/title_gl_fixture.h"

#include <gtest/gtest.h>

namespace {

class ShakeTextAnimationGlTest : public lanesplit::testing::TitleGlTest { };

TEST_F(ShakeTextAnimationGlTest, ShakingTitleMatchesGolden)
{
    engine::UIRichText* title = Title("<link=\"shake\">LANE SPLIT</link>");
    auto* shake = title->gameObject()->AddComponent<Plintra::ShakeTextAnimation>();
    shake->currentShakeAmount = 10.0f; // in canvas pixels, decaying by 1 a second
    ExpectGolden(3, "uikit_text_shake");
}

} // namespace
