/*
 * Follows a ButtonEffect through press, release, switching off and refusal. The component records
 * its rest transform when enabled, animates away from it on a press and puts it back at once on a
 * release or when switched off. The press event comes from the end of the animation, so the tests
 * count frames of 0.02 s to tell a finished press from a tap.
 */
#include "uikit/Buttons/ButtonEffect.h"

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "tests/uikit/Buttons/button_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Plintra::BaseButton;
using Plintra::ButtonEffect;

class ButtonEffectTest : public lanesplit::testing::ButtonTest { };

TEST_F(ButtonEffectTest, ShrinksOnRealTimeAndSnapsBackOnRelease)
{
    engine::GameObject* object = MakeImage();
    // Set before the component is added, since the rest size is recorded at that moment.
    object->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* button = object->AddComponent<ButtonEffect>();
    Count(button);
    const BaseButton::TweenSetting& setting = button->setting;
    EXPECT_EQ(setting.animationType, BaseButton::AnimationType::Scale);
    EXPECT_FLOAT_EQ(setting.Duration, 0.1f);
    EXPECT_EQ(setting.EaseType, engine::tween::Ease::OutQuad);
    EXPECT_FALSE(setting.UseCurve);
    EXPECT_EQ(setting.SizeTarget, (Vector3{0.95f, 0.95f, 1.0f}));
    EXPECT_EQ(setting.RotationTarget, (Vector3{0.0f, 0.0f, 10.0f}));
    EXPECT_FLOAT_EQ(setting.StrengthTarget, 7.0f);
    EXPECT_EQ(setting.Vibrato, 5);
    EXPECT_EQ(button->soundClick, "ui_click");
    EXPECT_TRUE(button->isIgnoreTimeScale);
    EXPECT_EQ(button->defaultSize, (Vector3{2.0f, 2.0f, 2.0f})) << "recorded when enabled";

    // Paused: the press still plays, on real time. The size reached is absolute.
    engine::Time::SetTimeScale(0.0f);
    Press();
    EXPECT_TRUE(button->IsPressed);
    // Four frames are 0.08 s, just short of the 0.1 s duration; the fifth completes it.
    Frames(4);
    EXPECT_EQ(downs, 0);
    EXPECT_GT(object->transform()->localScale().x, 0.95f);
    Frame();
    EXPECT_EQ(downs, 1) << "0.1 s after the press";
    // The scale goes from 2 to 0.95 itself, not to 0.95 times 2, which would be 1.9.
    EXPECT_EQ(object->transform()->localScale(), (Vector3{0.95f, 0.95f, 1.0f}));
    EXPECT_FALSE(button->mTween);

    Release();
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(button->IsPressed);
    EXPECT_EQ(object->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f})) << "at once";
    EXPECT_EQ(sounds, 0) << "playSoundOnClick is off";

    // A tap shorter than the press animation kills it: only the release is raised.
    button->playSoundOnClick = true;
    Press();
    EXPECT_EQ(sounds, 1);
    // Only 0.04 s of the press has run, so its completion never comes and the count of presses
    // stays at 1 from the first part.
    Frames(2);
    Release();
    Frames(10);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(object->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(ButtonEffectTest, SwitchedOffWhilePressedItComesBackAtItsRestTransform)
{
    // A panel closed while its button is held: the press must not become the new rest.
    engine::GameObject* object = MakeImage();
    object->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* button = object->AddComponent<ButtonEffect>();
    Count(button);
    Press();
    Frames(2);
    object->SetActive(false);
    // Checked before any frame passes: switching off has to reset the state and the scale itself.
    EXPECT_FALSE(button->IsPressed);
    EXPECT_EQ(object->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    Frames(10);
    // Enabling records the rest size again. Had the half-shrunk scale been left in place, it would
    // be taken as the new rest here.
    object->SetActive(true);
    EXPECT_EQ(button->defaultSize, (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(object->transform()->localScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(downs + ups, 0) << "switching off is not a press or a release";

    // Switched off at rest, it keeps whatever its transform then is.
    object->SetActive(false);
    // Nothing is pressed, so there is nothing to restore and a scale set while inactive is picked
    // up on enabling.
    object->transform()->SetLocalScale({3.0f, 3.0f, 3.0f});
    object->SetActive(true);
    EXPECT_EQ(button->defaultSize, (Vector3{3.0f, 3.0f, 3.0f}));
}

TEST_F(ButtonEffectTest, NotInteractablePressIsIgnoredButTheReleaseStillRestores)
{
    engine::GameObject* object = MakeImage();
    auto* engineButton = object->AddComponent<engine::Button>();
    engineButton->SetInteractable(false);
    auto* button = object->AddComponent<ButtonEffect>();
    button->playSoundOnClick = true;
    Count(button);

    Press();
    Frames(10);
    EXPECT_EQ(sounds, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_FALSE(button->IsPressed);
    EXPECT_EQ(object->transform()->localScale(), Vector3::one) << "not animated";
    // Something else moved it meanwhile: the release puts the rest transform back all the same.
    object->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    // The release is not tied to an accepted press: it raises its event and restores the scale
    // although IsPressed was never set. ButtonUI differs and drops such a release.
    Release();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(object->transform()->localScale(), Vector3::one);

    // The same component accepts the next press, so the flag has to be read at press time and not
    // remembered from the start.
    engineButton->SetInteractable(true);
    Press();
    Frames(5);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(downs, 1);
}

} // namespace
