/*
 * Renders a title whose character corners are shaken by up to 4 canvas pixels per axis and
 * compares it with a golden image.
 */
#include "uikit/Text/TextShake.h"

#include "tests/uikit/Text/title_gl_fixture.h"

#include <gtest/gtest.h>

namespace {

class TextShakeGlTest : public lanesplit::testing::TitleGlTest { };

TEST_F(TextShakeGlTest, CornerShakenTitleMatchesGolden)
{
    engine::UIRichText* title = Title("LANE SPLIT");
    auto* shake = title->gameObject()->AddComponent<Plintra::TextShake>();
    shake->_power = 4.0f; // canvas pixels
    ExpectGolden(5, "uikit_text_shake_corners");
}

} // namespace
