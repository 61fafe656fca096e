/*
 * Checks a loading overlay that hides itself when woken, stops the game while shown and fills a
 * bar on real time. Make builds the overlay with a chosen set of elements and activates it; the
 * tests then call Show, advance frames and call Hide, or write the progress and dots directly. The
 * game's time scale is shared global state: Show saves it and sets it to zero, and Hide puts it
 * back. Because of that, the frames here are measured in real time.
 */
#include "sdk/Components/SplashLoadingLite.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class SplashLoadingLiteTest : public lanesplit::testing::SdkTest {
protected:
    // The elements Make creates and connects. An element switched off leaves the overlay's
    // reference unset, which the overlay has to tolerate.
    struct Elements {
        bool plainTexts = true;
        bool richTexts = false;
        bool bar = true;
        bool scaler = false;
        float matchPhone = 0.0f;
        float matchTablet = 1.0f;
    };

    // The overlay as its template holds it, woken by its activation.
    SplashLoadingLite* Make(const Elements& with)
    {
        engine::GameObject* root = engine::GameObject::Create("LoadingLite");
        // Activation at the end of Make wakes the overlay, so the match values, scaler, bar and
        // texts must all be in place by then.
        root->SetActive(false);
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        const auto child = [root](const char* name) {
            engine::GameObject* made = engine::GameObject::Create(name);
            made->AddComponent<engine::RectTransform>();
            made->transform()->SetParent(root->transform(), false);
            return made;
        };
        overlay_ = root->AddComponent<SplashLoadingLite>();
        overlay_->matchSizePhone = with.matchPhone;
        overlay_->matchSizeTablet = with.matchTablet;
        if (with.scaler) {
            scaler_ = root->AddComponent<engine::CanvasScaler>();
            // A starting value that no case passes as a match, so a result of 0.5 proves the
            // overlay left the scaler alone.
            scaler_->SetMatchWidthOrHeight(0.5f);
            overlay_->_canvasScaler = scaler_;
        }
        if (with.bar) {
            overlay_->_progressBar = bar_ = child("Bar")->AddComponent<engine::Image>();
        }
        if (with.plainTexts) {
            overlay_->_txtLoading = dots_ = child("Dots")->AddComponent<engine::Text>();
            overlay_->_txtPercent = percent_ = child("Percent")->AddComponent<engine::Text>();
        }
        if (with.richTexts) {
            overlay_->_txtLoadingMesh = richDots_ = child("RichDots")->AddComponent<engine::UIRichText>();
            overlay_->_txtPercentMesh = richPercent_
                = child("RichPercent")->AddComponent<engine::UIRichText>();
        }
        root->SetActive(true);
        return overlay_;
    }
    bool Shown() const { return overlay_->gameObject()->activeSelf(); }

    // The element pointers are null until a Make creates that element, and a later Make without it
    // does not reset them. Read only those the latest Make has built.
    SplashLoadingLite* overlay_ = nullptr;
    engine::CanvasScaler* scaler_ = nullptr;
    engine::Image* bar_ = nullptr;
    engine::Text* dots_ = nullptr;
    engine::Text* percent_ = nullptr;
    engine::UIRichText* richDots_ = nullptr;
    engine::UIRichText* richPercent_ = nullptr;
};

TEST_F(SplashLoadingLiteTest, SetUpHidesTheOverlayAndMatchesTheScalerByDeviceUnlessTheMatchIsNegative)
{
    struct Case {
        const char* name;
        int32_t width, height;
        float phone, tablet, expected;
    };
    // Zero is a valid match and is applied; only a negative one is skipped. The skip depends on
    // the value for the device at hand: the phone case with -1 ignores the tablet's 0.75. A tablet
    // is recognised in portrait and in landscape.
    for (const Case& c : std::vector<Case>{{"phone", 1080, 2400, 0.25f, 0.75f, 0.25f},
             {"phone, 0", 1080, 2400, 0.0f, 0.75f, 0.0f}, {"tablet", 1536, 2048, 0.25f, 0.75f, 0.75f},
             {"phone, negative", 1080, 2400, -1.0f, 0.75f, 0.5f},
             {"tablet, negative", 2048, 1536, 0.25f, -0.1f, 0.5f}}) {
        // The size must be set before Make, since the overlay picks its match while waking.
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(c.width, c.height);
        Make({.scaler = true, .matchPhone = c.phone, .matchTablet = c.tablet});
        EXPECT_EQ(scaler_->matchWidthOrHeight(), c.expected) << c.name;
        EXPECT_FALSE(Shown()) << c.name;
    }
}

TEST_F(SplashLoadingLiteTest, DotsAndPercentTexts)
{
    EXPECT_EQ(SplashLoadingLite::GenDots(0), "");
    EXPECT_EQ(SplashLoadingLite::GenDots(1), ".");
    EXPECT_EQ(SplashLoadingLite::GenDots(3), "...");
    // A negative count gives no dots, and a count above the three of the animation is not capped.
    EXPECT_EQ(SplashLoadingLite::GenDots(-2), "");
    EXPECT_EQ(SplashLoadingLite::GenDots(7), ".......");

    Make({});
    struct Case {
        float percent;
        const char* text;
    };
    // The percentage is cut off, not rounded: 0.456 gives 45% and 0.999 gives 99%, so 100% appears
    // only at a full bar.
    for (const Case& c : std::vector<Case>{{0.0f, "0%"}, {0.456f, "45%"}, {0.999f, "99%"}, {1.0f, "100%"}}) {
        overlay_->UpdateProgress(c.percent);
        EXPECT_EQ(percent_->text(), c.text) << c.percent;
        EXPECT_EQ(bar_->fillAmount(), c.percent);
    }
    overlay_->UpdateLoadingText(2);
    EXPECT_EQ(dots_->text(), "..");
}

TEST_F(SplashLoadingLiteTest, TheRichTextsServeWhenThereAreNoPlainOnesAndNoElementIsNeeded)
{
    Make({.plainTexts = false, .richTexts = true});
    overlay_->UpdateProgress(0.5f);
    overlay_->UpdateLoadingText(3);
    EXPECT_EQ(richPercent_->text(), "50%");
    EXPECT_EQ(richDots_->text(), "...");

    // Plain and rich: the plain one is written.
    Make({.plainTexts = true, .richTexts = true});
    overlay_->UpdateLoadingText(1);
    EXPECT_EQ(dots_->text(), ".");
    EXPECT_EQ(richDots_->text(), "");

    // No bar and no texts of either sort: showing, running and hiding must still work.
    Make({.plainTexts = false, .bar = false});
    overlay_->Show(1.0f);
    Frames(10);
    overlay_->Hide();
    EXPECT_FALSE(Shown());
}

TEST_F(SplashLoadingLiteTest, WhileShownTheDotsCycleTheBarFillsOnRealTimeAndTheGameIsStopped)
{
    Make({});
    // An unusual scale, so that the restored value at the end cannot be mistaken for a default of
    // 1.
    engine::Time::SetTimeScale(0.7f);
    overlay_->Show(10.0f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(bar_->fillAmount(), 0.0f);
    EXPECT_EQ(dots_->text(), "");

    // Frames a little longer than the routine's step: one step a frame.
    std::vector<std::string> seen{dots_->text()};
    std::vector<int> changedAt;
    for (int frame = 0; frame < 40; ++frame) {
        Frame(0.034);
        if (dots_->text() != seen.back()) {
            seen.push_back(dots_->text());
            changedAt.push_back(frame);
        }
        // The text must agree with the bar in each frame, cut to a whole percent in the same way.
        EXPECT_EQ(percent_->text(), std::to_string(static_cast<int>(bar_->fillAmount() * 100.0f)) + "%");
    }
    EXPECT_THAT(seen, ElementsAre("", ".", "..", "...", "", "."));
    // A dot once the dots time has passed 0.2 s: every seventh step of 0.033 s.
    EXPECT_THAT(changedAt, ElementsAre(6, 13, 20, 27, 34));
    // Progress grows by the fixed step, not by the frame's 0.034 s: 40 * 0.033 = 1.32 s of 10 s, a
    // fill of 0.132.
    EXPECT_NEAR(bar_->fillAmount(), 40 * 0.033f / 10.0f, 1e-4f);

    // When the time is up the bar stays just below full and the overlay stays up.
    Frames(300, 0.034);
    EXPECT_TRUE(Shown());
    EXPECT_LT(bar_->fillAmount(), 1.0f);
    EXPECT_GT(bar_->fillAmount(), 0.99f);
    EXPECT_EQ(percent_->text(), "99%");

    // Only Hide completes the bar, so a caller that is ready early or late still ends on 100%.
    overlay_->Hide();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(bar_->fillAmount(), 1.0f);
    EXPECT_EQ(percent_->text(), "100%");
    EXPECT_EQ(engine::Time::timeScale(), 0.7f);
}

TEST_F(SplashLoadingLiteTest, TheSavedTimeScaleSurvivesASecondShowAndAPausedGameStaysPaused)
{
    Make({});
    engine::Time::SetTimeScale(0.5f);
    overlay_->Show(10.0f);
    Frames(5);
    // The scale is already 0 here. Saving it again would lose the 0.5, and Hide would leave the
    // game stopped.
    overlay_->Show(10.0f);
    EXPECT_EQ(bar_->fillAmount(), 0.0f); // the progress starts again
    overlay_->Hide();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    overlay_->Hide(); // hiding twice changes nothing
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);

    // The saved value is itself 0 this time, so Hide must restore it as it is and not treat it as
    // nothing saved.
    engine::Time::SetTimeScale(0.0f);
    overlay_->Show(10.0f);
    Frames(5);
    overlay_->Hide();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

} // namespace
