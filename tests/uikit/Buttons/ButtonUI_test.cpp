/*
 * Times the two-stage release of a ButtonUI and the state that guards it. A press tints the image
 * at once and shrinks it over 0.1 s; a release grows it past its size for 0.1 s and then settles
 * it for 0.08 s. The events and log lines come when an animation ends, so the checks stand one
 * frame before and on the frame of each end. Pointer calls that do not fit the current pressed
 * state are dropped.
 */
#include "uikit/Buttons/ButtonUI.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "tests/uikit/Buttons/button_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Vector3;
using Plintra::BaseButton;
using Plintra::ButtonUI;

class ButtonUITest : public lanesplit::testing::ButtonTest {
protected:
    // Keeps the object and image in members for ScaleX and the colour checks, so a second call
    // would redirect those to the new button.
    ButtonUI* Make()
    {
        object = MakeImage();
        image = object->GetComponent<engine::Image>();
        auto* button = object->AddComponent<ButtonUI>();
        Count(button);
        return button;
    }
    float ScaleX() const { return object->transform()->localScale().x; }

    engine::GameObject* object = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(ButtonUITest, DefaultsTakeTheImage)
{
    ButtonUI* button = Make();
    EXPECT_EQ(button->m_Image.get(), image);
    EXPECT_EQ(button->colorPress, (Color{0.83f, 0.83f, 0.83f, 1.0f}));
    EXPECT_TRUE(button->NeedSecondUpSetting);
    // Holds a reference to the button's own setting, so the rows are valid only while the button
    // lives.
    struct Row {
        const BaseButton::TweenSetting& setting;
        float duration;
        Vector3 size;
        Vector3 rotation;
        float strength;
        int vibrato;
    };
    const Row rows[] = {
        {button->DownSetting, 0.1f, {0.95f, 0.95f, 1.0f}, {0.0f, 0.0f, 7.0f}, 7.0f, 10},
        {button->UpSetting, 0.1f, {1.02f, 1.02f, 1.0f}, {0.0f, 0.0f, 0.0f}, 3.0f, 1},
        {button->SecondUpSetting, 0.08f, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, -5.0f}, 5.0f, 7},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.setting.animationType, BaseButton::AnimationType::Scale);
        EXPECT_FLOAT_EQ(row.setting.Duration, row.duration);
        EXPECT_EQ(row.setting.SizeTarget, row.size);
        EXPECT_EQ(row.setting.RotationTarget, row.rotation);
        EXPECT_FLOAT_EQ(row.setting.StrengthTarget, row.strength);
        EXPECT_EQ(row.setting.Vibrato, row.vibrato);
        EXPECT_EQ(row.setting.EaseType, engine::tween::Ease::OutQuad);
        EXPECT_FALSE(row.setting.UseCurve);
        // At a quarter of the way the default curve gives a quarter, as a straight line from 0 to
        // 1 does.
        EXPECT_FLOAT_EQ(row.setting.Curve.Evaluate(0.25f), 0.25f);
    }
}

TEST_F(ButtonUITest, PressAndReleaseTimelinesOnRealTimeWithTheirLogLines)
{
    ButtonUI* button = Make();
    button->playSoundOnClick = true;
    engine::Time::SetTimeScale(0.0f);

    Press();
    EXPECT_TRUE(button->isPress);
    // The tint does not wait for the animation, unlike the log line and press event checked below.
    EXPECT_EQ(image->color(), button->colorPress);
    EXPECT_EQ(sounds, 1);
    Frames(4);
    EXPECT_FALSE(log().Contains("ButtonUI OnPointerDown"));
    Frame();
    EXPECT_EQ(log().Count("ButtonUI OnPointerDown"), 1u) << "0.1 s after the press";
    EXPECT_EQ(downs, 1);
    EXPECT_FLOAT_EQ(ScaleX(), 0.95f);

    Release();
    EXPECT_FALSE(button->isPress);
    EXPECT_EQ(image->color(), Color::white);
    Frames(4);
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 1.02f) << "grown past its size 0.1 s after the release";
    EXPECT_EQ(ups, 0);
    // Three of the four frames of the 0.08 s settle stage; the release event must wait for the
    // fourth.
    Frames(3);
    EXPECT_EQ(ups, 0);
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f) << "settled 0.08 s later";
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(log().Count("ButtonUI OnPointerUp"), 1u);
    // Compares the whole log, so any extra line would fail. It has to stand before the presses
    // below, which complete again.
    EXPECT_EQ(log().lines(), (std::vector<std::string>{"ButtonUI OnPointerDown", "ButtonUI OnPointerUp"}));

    // Without the second stage the release ends at the first.
    button->NeedSecondUpSetting = false;
    Press();
    Frames(5);
    Release();
    Frames(5);
    EXPECT_EQ(ups, 2);
    // The element stays at the overshoot size, because the settle stage is what brings it back to
    // 1.
    EXPECT_FLOAT_EQ(ScaleX(), 1.02f);
}

TEST_F(ButtonUITest, TapsAndRepeatedPointersAreIgnoredAsTheStateSays)
{
    ButtonUI* button = Make();
    // A tap shorter than the press animation: no press event.
    Press();
    Frames(2);
    Release();
    // The cut-off press raises nothing, yet the release still plays both stages, nine frames in
    // total, and is counted.
    Frames(10);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(ups, 1);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);

    // A release while released and a second press while pressed change nothing.
    engine::PointerEventData data;
    // isPress is already false, so this release starts no animation and the count stays at 1.
    button->OnPointerUp(data);
    Frames(10);
    EXPECT_EQ(ups, 1);
    button->OnPointerDown(data);
    Frames(2);
    button->OnPointerDown(data);
    // Frames 2 + 3 make the five of the first press. A restart by the second call would have ended
    // only after seven.
    Frames(3);
    EXPECT_EQ(downs, 1) << "the second press did not restart the animation";
    button->OnPointerUp(data);
    Frames(10);
    EXPECT_EQ(ups, 2);
}

TEST_F(ButtonUITest, APressDuringTheSettleStageIsNotCutShortByIt)
{
    ButtonUI* button = Make();
    Press();
    Frames(5);
    Release();
    // Five frames end the first stage and the sixth is in the settle stage, which leaves three to
    // run.
    Frames(6); // into the second release stage
    ASSERT_EQ(ups, 0);
    Press();
    // More than the three frames that were left, so a release animation still alive would have
    // raised its event by now.
    Frames(4);
    EXPECT_EQ(ups, 0) << "the release animation was stopped by the press";
    Frame();
    EXPECT_EQ(downs, 2);
    EXPECT_FLOAT_EQ(ScaleX(), 0.95f);
    Frames(10);
    EXPECT_FLOAT_EQ(ScaleX(), 0.95f) << "held down";
    Release();
    Frames(10);
    EXPECT_EQ(ups, 1);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    // A finished animation leaves no tween behind, so a later press has none to stop.
    EXPECT_FALSE(button->mTween);
}

TEST_F(ButtonUITest, NotInteractablePressIsIgnored)
{
    ButtonUI* button = Make();
    // The Button is added after the ButtonUI here, the reverse of the ButtonEffect test, and must
    // still block the press.
    object->AddComponent<engine::Button>()->SetInteractable(false);
    button->playSoundOnClick = true;
    Press();
    Frames(10);
    Release();
    Frames(10);
    // The release is dropped as well, because the refused press never set the pressed state.
    EXPECT_EQ(downs + ups + sounds, 0);
    EXPECT_FALSE(log().Contains("ButtonUI"));
    EXPECT_EQ(image->color(), Color::white);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
}

} // namespace
