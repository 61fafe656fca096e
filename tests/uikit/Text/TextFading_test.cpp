#include "uikit/Text/TextFading.h"

#include "engine/core/time.h"
#include "tests/uikit/Text/text_effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Color;
using Plintra::TextFading;

class TextFadingTest : public lanesplit::testing::TextEffectTest {
protected:
    // A fading title from red to a blue whose authored alpha is 1.
    TextFading* Fade(bool fadeOut, float duration)
    {
        text = lanesplit::testing::MakeTitle("fade");
        text->gameObject()->SetActive(false);
        TextFading* fading = text->gameObject()->AddComponent<TextFading>();
        fading->_fadeOut = fadeOut;
        fading->_duration = duration;
        fading->_color = Color::red;
        fading->_colorEnd = Color::blue;
        text->gameObject()->SetActive(true);
        return fading;
    }
    // How far the text's colour lies from red toward the end colour (blue, alpha 0).
    float Toward() const { return text->color().b; }

    engine::UIRichText* text = nullptr;
};

TEST_F(TextFadingTest, FadingOutMovesTowardTheEndUpToSinOneAndJumpsBack)
{
    TextFading* fading = Fade(true, 2.0f);
    EXPECT_EQ(fading->_text.get(), text);
    EXPECT_EQ(fading->_colorEnd, Color(0.0f, 0.0f, 1.0f, 0.0f)); // the end's alpha set to 0
    float peak = 0.0f;
    for (int frame = 0; frame < 100; ++frame) { // one 2 s period
        Frame();
        const float phase = std::fmod(engine::Time::time() / 2.0f, 1.0f);
        const float f = std::sin(phase);
        EXPECT_NEAR(Toward(), f, 1e-5f) << frame;
        EXPECT_NEAR(text->color().r, 1.0f - f, 1e-5f) << frame;
        EXPECT_NEAR(text->color().a, 1.0f - f, 1e-5f) << frame;
        peak = std::max(peak, Toward());
    }
    // The last frame before the period ends is at phase 0.99; it never reaches the end colour.
    EXPECT_NEAR(peak, std::sin(0.99f), 1e-4f);
    EXPECT_LT(peak, 0.8415f);
    EXPECT_NEAR(Toward(), 0.0f, 1e-5f); // t = 2: the start again
    EXPECT_EQ(text->color(), Color::red);
}

TEST_F(TextFadingTest, PulsingInGoesFromTheEndToTheColourAtMidPeriodAndPulsesInStep)
{
    TextFading* fading = Fade(false, 1.0f);
    (void)fading;
    Frames(25); // t = 0.5: mid-period
    EXPECT_EQ(text->color(), Color::red);
    Frames(12); // t = 0.74, phase 0.74: f = 4 * 0.74 * 0.26
    const float f = 4.0f * 0.74f - 4.0f * 0.74f * 0.74f;
    EXPECT_NEAR(text->color().r, f, 1e-4f);
    EXPECT_NEAR(text->color().b, 1.0f - f, 1e-4f);
    EXPECT_NEAR(text->color().a, f, 1e-4f);

    // A second text with the same duration, made later, follows the same clock.
    engine::UIRichText* first = text;
    Fade(false, 1.0f);
    Frame();
    EXPECT_EQ(text->color(), first->color());
}

} // namespace
