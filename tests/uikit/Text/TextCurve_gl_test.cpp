#include "uikit/Text/TextCurve.h"

#include "engine/core/animation_curve.h"
#include "tests/uikit/Text/title_gl_fixture.h"

#include <gtest/gtest.h>

namespace {

class TextCurveGlTest : public lanesplit::testing::TitleGlTest { };

TEST_F(TextCurveGlTest, CurvedTitleMatchesGolden)
{
    engine::UIRichText* title = Title("LANE SPLIT");
    auto* curve = title->gameObject()->AddComponent<Plintra::TextCurve>();
    // An arch: the ends stay, the middle rises by 20 pixels; each character rises whole.
    curve->_animationCurve
        = engine::AnimationCurve({{0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 1.0f}, {1.0f, 0.0f, -4.0f, -4.0f}});
    curve->_power = 20.0f;
    curve->_isEachText = true;
    ExpectGolden(1, "uikit_text_curve");
}

} // namespace
