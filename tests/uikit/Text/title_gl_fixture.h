#pragma once
// A title drawn offscreen for the screenshots of the text effects: "LANE SPLIT" in white on a
// 320 x 100 frame, each effect at a fixed time of the 0.02 s frames. A frame is compared with its
// golden picture and with the plain title, so a picture shows the effect drawn.

#include "engine/render/canvas_renderer.h"
#include "engine/render/window.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/support/golden.h"
#include "tests/support/offscreen.h"
#include "tests/uikit/Text/text_effect_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace lanesplit::testing {

class TitleGlTest : public OffscreenTest {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 100;

    TitleGlTest()
        : OffscreenTest(kWidth, kHeight)
    {
    }
    void SetUp() override
    {
        OffscreenTest::SetUp();
        engine::GetOrAddSubsystem<engine::CanvasRenderer>();
    }

    // The title, drawn once as it stands: the plain picture the effect is compared with.
    engine::UIRichText* Title(std::string text)
    {
        engine::UIRichText* title = MakeTitle(std::move(text), kWidth, kHeight, 44.0f);
        plain_ = Draw(1, kBackground);
        return title;
    }
    // Runs `frames` frames with the effect and checks the last one against the golden picture.
    void ExpectGolden(int frames, const std::string& golden)
    {
        const engine::FramePixels shown = Draw(frames, kBackground);
        EXPECT_EQ(engine::FindSubsystem<engine::CanvasRenderer>()->stats().glErrors, 0);
        EXPECT_GT(DifferentPixels(shown, plain_), 40) << golden << ": the effect shows";
        EXPECT_TRUE(MatchesGolden(shown, golden));
    }

private:
    static constexpr engine::Color kBackground{0.1f, 0.1f, 0.15f, 1.0f};

    static int DifferentPixels(const engine::FramePixels& a, const engine::FramePixels& b)
    {
        int count = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                const engine::Color32 p = At(a, x, y);
                const engine::Color32 q = At(b, x, y);
                count += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48 ? 1 : 0;
            }
        }
        return count;
    }

    engine::FramePixels plain_;
};

} // namespace lanesplit::testing
