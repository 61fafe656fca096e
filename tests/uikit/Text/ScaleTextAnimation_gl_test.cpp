/*
 * Renders a title with its first word in a "scale" link and compares the picture with a stored
 * golden image at a fixed time.
 */
#include "uikit/Text/ScaleTextAnimation.h"

#include "tests/uikit/Text/title_gl_fixture.h"

#include <gtest/gtest.h>

namespace {

class ScaleTextAnimationGlTest : public lanesplit::testing::TitleGlTest { };

TEST_F(ScaleTextAnimationGlTest, ScaledTitleMatchesGolden)
{
    engine::UIRichText* title = Title("<link=\"scale\">LANE</link> SPLIT");
    title->gameObject()->AddComponent<Plintra::ScaleTextAnimation>();
    ExpectGolden(10, "uikit_text_scale"); // t = 0.22 s
}

} // namespace
