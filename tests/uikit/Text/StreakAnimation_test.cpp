/*
 * Drives a StreakAnimation by hand and checks the text and the scale it writes. SetValue sets the
 * multiplier text and, when its second argument differs from the value held, starts a pop that
 * shrinks the scale from 1.5 to 0.6 over 0.4 s. The tests step 0.02 s frames, so each frame is
 * 0.05 of the shrink.
 */
#include "uikit/Text/StreakAnimation.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/ui/ui_rich_text.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using Plintra::StreakAnimation;

class StreakAnimationTest : public lanesplit::testing::HeadlessTest {
protected:
    StreakAnimationTest()
    {
        GameObject* object = GameObject::Create("Streak");
        rect = object->AddComponent<engine::RectTransform>();
        text = object->AddComponent<engine::UIRichText>();
        streak = object->AddComponent<StreakAnimation>();
        streak->_rt = rect;
        streak->_text = text;
        rect->SetLocalScale({0.6f, 0.6f, 0.6f});
    }
    float Scale() const { return rect->localScale().x; }

    engine::RectTransform* rect = nullptr;
    engine::UIRichText* text = nullptr;
    StreakAnimation* streak = nullptr;
};

TEST_F(StreakAnimationTest, ShowsTheMultiplierAndPopsOnlyOnANewValue)
{
    streak->SetValue(5, 0); // the value shown already
    EXPECT_EQ(text->text(), "");
    EXPECT_EQ(Scale(), 0.6f);

    Frame();
    // The first step of the pop runs inside the call, so the scale has already moved with no frame
    // in between.
    streak->SetValue(5, 3);
    EXPECT_EQ(text->text(), "\xC3\x97 5 + 3");
    EXPECT_FLOAT_EQ(Scale(), 1.5f - 0.9f * 0.05f); // one 0.02 s frame into the 0.4 s shrink
    Frames(10);
    const float popping = Scale();
    EXPECT_LT(popping, 1.5f);
    EXPECT_GT(popping, 0.6f);
    streak->SetValue(5, 3); // the same value: no new pop
    EXPECT_EQ(Scale(), popping);
    // With the first step that makes 21 steps, 0.42 s, so the pop has ended and the scale is
    // exactly 0.6.
    Frames(10);
    EXPECT_EQ(Scale(), 0.6f);

    streak->SetValue(5, 0);
    EXPECT_EQ(text->text(), "\xC3\x97 5");
    EXPECT_EQ(streak->_currentValue, 0);
}

TEST_F(StreakAnimationTest, ANewPopSilencesTheOlderOneAndPopsRunOnRealTime)
{
    engine::Time::SetTimeScale(1e-7f); // paused
    Frame();
    streak->SetValue(2, 1);
    // Eleven steps in all: 0.22 / 0.4 = 0.55 of the shrink, although game time hardly moves.
    Frames(10);
    EXPECT_NEAR(Scale(), 1.5f - 0.9f * 0.55f, 1e-5f);
    streak->SetValue(2, 2); // restarts from the top; the first pop writes no more
    EXPECT_FLOAT_EQ(Scale(), 1.5f - 0.9f * 0.05f);
    Frames(5);
    EXPECT_NEAR(Scale(), 1.5f - 0.9f * 0.3f, 1e-5f);
    Frames(15);
    EXPECT_EQ(Scale(), 0.6f);
    // One increment for each of the two pops.
    EXPECT_EQ(streak->_key, 2);

    // The generation counter wraps.
    streak->_key = 255;
    streak->SetValue(2, 7);
    EXPECT_EQ(streak->_key, 0);
    Frames(25);
    EXPECT_EQ(Scale(), 0.6f);
}

} // namespace
