/*
 * Renders a title part-way through its fade and compares it with a stored golden image.
 */
#include "uikit/Text/TextFading.h"

#include "tests/uikit/Text/title_gl_fixture.h"

#include <gtest/gtest.h>

namespace {

class TextFadingGlTest : public lanesplit::testing::TitleGlTest { };

TEST_F(TextFadingGlTest, FadingTitleMatchesGolden)
{
    engine::UIRichText* title = Title("LANE SPLIT");
    // Inactive while the colours are set, so that the component first wakes with them in place.
    title->gameObject()->SetActive(false);
    auto* fading = title->gameObject()->AddComponent<Plintra::TextFading>();
    fading->_color = engine::Color(1.0f, 0.8f, 0.1f, 1.0f);
    fading->_colorEnd = engine::Color(1.0f, 0.1f, 0.1f, 1.0f);
    title->gameObject()->SetActive(true);
    ExpectGolden(40, "uikit_text_fading"); // t = 0.82 s: about 0.73 of the way to a clear red
}

} // namespace
