/*
 * Drives a provider that appends a run of dots to a label's message and checks the text after
 * single frames. Dots() attaches the provider with its text and index range set, and playing
 * starts within that call; Shown() then steps frames and collects what the label reads. The
 * suffixes are padded to three characters, so the text keeps its length while the dots change. The
 * bare message stays in cached, and Stop writes it back to the label.
 */
#include "uikit/Animation/Provider/TextLoadingAnimationProvider.h"

#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "tests/uikit/Animation/Provider/provider_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Plintra::TextLoadingAnimationProvider;
using ::testing::ElementsAre;

class TextLoadingAnimationProviderTest : public lanesplit::testing::ProviderTest {
protected:
    engine::Text* NewLabel(const std::string& text)
    {
        auto* label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
        label->SetText(text);
        return label;
    }
    TextLoadingAnimationProvider* Dots(engine::Text* label, int from = 0, int to = 3)
    {
        // The provider goes on the label's own object, and the callback copies the pointer and
        // both indices by value, so it does not depend on this function's locals.
        return Add<TextLoadingAnimationProvider>(label->gameObject(), [=](TextLoadingAnimationProvider& p) {
            p.text = label;
            p.from = from;
            p.to = to;
        });
    }
    // The texts shown frame by frame, each once, until the tween ends.
    std::vector<std::string> Shown(const engine::Text* label, int frames = 12)
    {
        std::vector<std::string> shown;
        for (int i = 0; i < frames; ++i) {
            Frame();
            // Only neighbouring repeats are merged: a suffix that came back later would be listed
            // a second time and fail the exact sequence checks.
            if (shown.empty() || shown.back() != label->text()) {
                shown.push_back(label->text());
            }
        }
        return shown;
    }
};

TEST_F(TextLoadingAnimationProviderTest, ShowsTheFourSuffixesInTurnAndStopsWithoutThem)
{
    engine::Text* label = NewLabel("Loading");
    TextLoadingAnimationProvider* dots = Dots(label);
    EXPECT_EQ(dots->cached, "Loading");
    EXPECT_TRUE(engine::tween::Tweens::IsTweening(label));
    EXPECT_THAT(Shown(label), ElementsAre("Loading   ", "Loading.  ", "Loading.. ", "Loading..."));
    EXPECT_EQ(completed, 1);
    // The tween has already completed here, so Stop must restore the message even when nothing is
    // running any more.
    dots->Stop();
    EXPECT_EQ(label->text(), "Loading");
    EXPECT_EQ(dots->Text(), "Loading");
    dots->SetText("Connecting");
    EXPECT_EQ(label->text(), "Connecting");
}

TEST_F(TextLoadingAnimationProviderTest, EveryStepWritesTheMessageWithItsSuffix)
{
    // Whatever else wrote the text meanwhile, the next step shows the dots again.
    engine::Text* label = NewLabel("Loading");
    Dots(label);
    // The suffix index changes just three times in a run, so a provider that wrote only on a
    // change would leave "Other" standing in some of these nine frames.
    for (int i = 0; i < 9; ++i) {
        label->SetText("Other");
        Frame();
        EXPECT_TRUE(label->text().starts_with("Loading")) << i << ": " << label->text();
        EXPECT_EQ(label->text().size(), 10u) << i;
    }
}

TEST_F(TextLoadingAnimationProviderTest, IndicesOutsideTheFourSuffixesTakeTheNearestOne)
{
    engine::Text* label = NewLabel("Wait");
    // Indices -2 and -1 show the empty suffix 0, and 4 to 7 show suffix 3, so "Wait" is 4 + 3 = 7
    // characters long throughout.
    Dots(label, -2, 7);
    const std::vector<std::string> shown = Shown(label);
    EXPECT_EQ(shown.front(), "Wait   ");
    EXPECT_EQ(shown.back(), "Wait...");
    for (const std::string& text : shown) {
        EXPECT_EQ(text.size(), 7u) << text;
    }
}

TEST_F(TextLoadingAnimationProviderTest, PlayingAgainKeepsTheMessageInsteadOfPilingUpDots)
{
    engine::Text* label = NewLabel("Loading");
    TextLoadingAnimationProvider* dots = Dots(label);
    Frames(7);
    ASSERT_EQ(label->text(), "Loading.. ");
    // Were the label's current text taken as the message here, the next run would add its dots
    // after "Loading.. ".
    dots->Play();
    EXPECT_EQ(dots->cached, "Loading");
    EXPECT_THAT(Shown(label), ElementsAre("Loading   ", "Loading.  ", "Loading.. ", "Loading..."));
    // Also once the dots ran out.
    dots->Play();
    EXPECT_EQ(Shown(label).back(), "Loading...");
    dots->Stop();
    EXPECT_EQ(label->text(), "Loading");

    // A text changed by the screen in between is the new message.
    dots->Play();
    Frames(3);
    // This differs from what the provider last wrote, which is how a new message is told apart
    // from its own dotted text.
    label->SetText("Saving");
    dots->Play();
    EXPECT_EQ(dots->cached, "Saving");
    EXPECT_EQ(Shown(label).back(), "Saving...");
}

TEST_F(TextLoadingAnimationProviderTest, WithoutATextItLogsAnErrorAndAnimatesNothing)
{
    auto* dots = Add<TextLoadingAnimationProvider>();
    EXPECT_EQ(log().lines(engine::LogType::Error), (std::vector<std::string>{"Text is null"}));
    EXPECT_FALSE(dots->Tweener());
    EXPECT_EQ(dots->Text(), "");
    Frames(12);
    EXPECT_EQ(completed, 0);
}

TEST_F(TextLoadingAnimationProviderTest, DefaultsRunThroughAllFourSuffixes)
{
    engine::Text* label = NewLabel("Loading");
    // The object stays inactive until text and duration are set, because enabling it is what
    // starts the play.
    label->gameObject()->SetActive(false);
    auto* dots = label->gameObject()->AddComponent<TextLoadingAnimationProvider>();
    EXPECT_EQ(dots->from, 0);
    EXPECT_EQ(dots->to, 3);
    dots->text = label;
    dots->settings.duration = 0.2f;
    label->gameObject()->SetActive(true);
    EXPECT_THAT(Shown(label), ElementsAre("Loading   ", "Loading.  ", "Loading.. ", "Loading..."));
}

} // namespace
