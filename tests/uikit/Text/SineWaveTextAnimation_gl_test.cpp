/*
 * Renders a title with its second word in a "wave" link and compares it with a golden image, so
 * the first word should stay level.
 */
#include "uikit/Text/SineWaveTextAnimation.h"

#include "tests/uikit/Text/title_gl_fixture.h"

#include <gtest/gtest.h>

namespace {

class SineWaveTextAnimationGlTest : public lanesplit::testing::TitleGlTest { };

TEST_F(SineWaveTextAnimationGlTest, WavingTitleMatchesGolden)
{
    engine::UIRichText* title = Title("LANE <link=\"wave\">SPLIT</link>");
    title->gameObject()->AddComponent<Plintra::SineWaveTextAnimation>()->amplitude = 12.0f;
    ExpectGolden(10, "uikit_text_wave");
}

} // namespace
