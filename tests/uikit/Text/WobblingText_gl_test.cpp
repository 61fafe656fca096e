/*
 * Renders a title displaced by WobblingText, with an amount of 10 canvas pixels and a top modifier
 * of 1.5, and compares it with a golden image.
 */
#include "uikit/Text/WobblingText.h"

#include "tests/uikit/Text/title_gl_fixture.h"

#include <gtest/gtest.h>

namespace {

class WobblingTextGlTest : public lanesplit::testing::TitleGlTest { };

TEST_F(WobblingTextGlTest, WobblingTitleMatchesGolden)
{
    engine::UIRichText* title = Title("LANE SPLIT");
    auto* wobble = title->gameObject()->AddComponent<Plintra::WobblingText>();
    wobble->amount = 10.0f; // canvas pixels
    wobble->topModifier = 1.5f;
    ExpectGolden(10, "uikit_text_wobble");
}

} // namespace
