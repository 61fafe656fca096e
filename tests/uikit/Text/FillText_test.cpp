/*
 * Checks text that counts from one number to another over time. One FillText serves all the labels
 * of a test, and counters record its start event and the completion callbacks. Shown steps the
 * clock and collects what the label displays after each frame. The fill time is a field shared by
 * all running fills, so a later call also changes when earlier ones end.
 */
#include "uikit/Text/FillText.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using Plintra::FillText;

class FillTextTest : public lanesplit::testing::HeadlessTest {
protected:
    FillTextTest()
    {
        fill = GameObject::Create("Fill")->AddComponent<FillText>();
        fill->onStartFill += [this] { ++starts; };
    }
    engine::Text* Label(const char* name = "Label")
    {
        return GameObject::Create(name)->AddComponent<engine::Text>();
    }
    // The text after each frame of `dt` until `done`, starting with the text as it is.
    template <typename T>
    std::vector<std::string> Shown(const T* label, int frames, double dt)
    {
        // The first entry predates any frame, which is why the expected lists begin with an empty
        // string.
        std::vector<std::string> shown{label->text()};
        for (int i = 0; i < frames; ++i) {
            Frame(dt);
            shown.push_back(label->text());
        }
        return shown;
    }

    FillText* fill = nullptr;
    int starts = 0;
    int completed = 0;
};

TEST_F(FillTextTest, CountsOnScaledTimeRoundingHalvesToEven)
{
    // Quarter-second frames over one second: 2.5 shows 2, 7.5 shows 8, 3.5 shows 4.
    const struct {
        float from;
        float to;
        // The first frame shows the start value; each later one adds a quarter of the distance.
        // From 0 to 7 that is 1.75, 3.5 and 5.25, shown as 2, 4 and 5.
        std::vector<std::string> shown;
    } fills[] = {
        {0.0f, 10.0f, {"", "0", "2", "5", "8", "10", "10"}}, {0.0f, 7.0f, {"", "0", "2", "4", "5", "7", "7"}},
        {10.0f, -2.0f, {"", "10", "7", "4", "1", "-2", "-2"}}, // counts down
    };
    for (const auto& expected : fills) {
        SCOPED_TRACE(expected.to);
        engine::Text* label = Label();
        fill->FillFloatText(label, expected.from, expected.to, 0.0f, 1.0f, [this] { ++completed; });
        // Six frames last 1.5 s, so this fill has ended before the next one sets the shared time.
        EXPECT_EQ(Shown(label, 6, 0.25), expected.shown);
    }
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(starts, 3);
}

TEST_F(FillTextTest, WaitsItsDelayThenStartsAndFillsARichText)
{
    auto* rich = GameObject::Create("Rich")->AddComponent<engine::UIRichText>();
    rich->SetText("Gold");
    fill->FillFloatText(rich, 100.0f, 300.0f, 0.5f, 0.1f, [this] { ++completed; });
    // The fill time is stored by the call itself, before the delay has run.
    EXPECT_FLOAT_EQ(fill->timeFill, 0.1f);
    // At 0.02 s a frame this is 0.48 s, one frame short of the delay.
    Frames(24);
    EXPECT_EQ(rich->text(), "Gold");
    EXPECT_EQ(starts, 0);
    Frame(); // 0.5 s
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(rich->text(), "100");
    Frames(6); // 0.1 s, and a frame for the float sum of the frame times to reach it
    EXPECT_EQ(rich->text(), "300");
    EXPECT_EQ(completed, 1);
}

TEST_F(FillTextTest, EveryFillEndsOnItsTargetWhenTheLatestFillTimeEndsThem)
{
    engine::Text* slow = Label("Slow");
    engine::Text* fast = Label("Fast");
    fill->FillFloatText(slow, 0.0f, 10.0f, 0.0f, 2.0f, [this] { ++completed; });
    fill->FillFloatText(fast, 0.0f, 100.0f, 0.0f, 1.0f, [this] { ++completed; });
    // This is 1.1 s in total; on its own 2 s the slow label would be only about halfway.
    Frames(22, 0.05);
    EXPECT_EQ(fast->text(), "100");
    EXPECT_EQ(completed, 2); // both end once 1 s has passed, not 2 s
    EXPECT_EQ(slow->text(), "10"); // and the slower one still shows its target
}

TEST_F(FillTextTest, AFillTimeOfZeroOrLessShowsTheTargetAtOnce)
{
    for (const float time : {0.0f, -1.0f}) {
        SCOPED_TRACE(time);
        engine::Text* label = Label();
        fill->FillFloatText(label, 3.0f, 8.0f, 0.0f, time, [this] { ++completed; });
        // A single frame must reach the target and report completion, without stopping at the
        // start value of 3.
        Frame();
        EXPECT_EQ(label->text(), "8");
    }
    EXPECT_EQ(completed, 2);
}

TEST_F(FillTextTest, SwitchingTheObjectOffEndsItsFills)
{
    engine::Text* label = Label();
    fill->FillFloatText(label, 0.0f, 100.0f, 0.0f, 1.0f, [this] { ++completed; });
    Frames(10);
    fill->gameObject()->SetActive(false);
    const std::string shown = label->text();
    fill->gameObject()->SetActive(true);
    // At 1.2 s this outlasts the whole fill, so one that resumed or restarted would have changed
    // the text.
    Frames(60);
    EXPECT_EQ(label->text(), shown);
    EXPECT_EQ(completed, 0);
}

} // namespace
