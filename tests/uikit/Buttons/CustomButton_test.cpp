/*
 * Exercises CustomButton as a hold button: a press raises onPress at once and again every frame
 * until a release or disabling ends it. There is no animation to wait for, so scale and events are
 * checked right after the pointer call. The counts add up through a test, which makes the expected
 * totals depend on the steps before them.
 */
#include "uikit/Buttons/CustomButton.h"

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "tests/uikit/Buttons/button_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using Plintra::CustomButton;

class CustomButtonTest : public lanesplit::testing::ButtonTest {
protected:
    // Does not clear the counters, so a test that calls it repeatedly has to reset them itself.
    CustomButton* Make()
    {
        object = MakeImage();
        // A scale other than 1 tells a relative shrink from an absolute one: 0.9 times 2 gives
        // 1.8.
        object->transform()->SetLocalScale({2.0f, 2.0f, 2.0f});
        auto* button = object->AddComponent<CustomButton>();
        button->onPress.Add([this] { ++presses; });
        button->onDown.Add([this] { ++downs; });
        button->onRelease.Add([this] { ++releases; });
        button->onPlaySound.Add([this] { ++sounds; });
        button->onClick().Add([this] { ++clicks; });
        return button;
    }
    Vector3 Scale() const { return object->transform()->localScale(); }

    // The down and sound events use the counters inherited from the base fixture; these are the
    // ones it lacks.
    engine::GameObject* object = nullptr;
    int presses = 0;
    int releases = 0;
    int clicks = 0;
};

TEST_F(CustomButtonTest, AHoldPressesEveryFrameFromThePressAndShrinksTheElement)
{
    CustomButton* button = Make();
    button->enableAudio = true;
    EXPECT_FLOAT_EQ(button->scaleTo, 0.9f);
    EXPECT_EQ(button->HoldTransform(), object->transform());
    EXPECT_EQ(button->m_Scale, (Vector3{2.0f, 2.0f, 2.0f}));

    Press();
    EXPECT_EQ(presses, 1) << "in the frame of the press";
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(Scale(), (Vector3{1.8f, 1.8f, 1.8f}));
    Frames(28);
    // The press frame plus 28 more make 29 frames of 0.02 s, or 0.58 s.
    EXPECT_NEAR(button->timeToHold, 29 * 0.02f, 1e-4f);
    Frame(); // held for 30 frames
    Release();
    EXPECT_EQ(presses, 30);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Scale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(button->timeToHold, 0.0f);
    Frames(5);
    EXPECT_EQ(presses, 30);

    // Paused, the presses go on but no held time is counted.
    engine::Time::SetTimeScale(0.0f);
    Press();
    Frames(9);
    // The earlier 30, one for the press and nine for the frames. The presses follow frames, while
    // the held time follows the scaled clock.
    EXPECT_EQ(presses, 40);
    EXPECT_EQ(button->timeToHold, 0.0f);
    Release();
}

TEST_F(CustomButtonTest, ASecondFingerRestartsTheHoldAndDisablingEndsIt)
{
    CustomButton* button = Make();
    engine::PointerEventData first;
    engine::PointerEventData second;
    second.pointerId = 1;
    button->OnPointerDown(first);
    Frames(2);
    button->OnPointerDown(second);
    // One for the first finger, two for the frames and one for the second finger.
    EXPECT_EQ(presses, 4);
    EXPECT_EQ(downs, 2);
    Frames(2);
    // Two frames add 2 to the 4; two holds running side by side would have made it 8.
    EXPECT_EQ(presses, 6) << "one hold, not two";
    // The first finger never lifts, but one release is enough to end the hold.
    button->OnPointerUp(second);
    Frames(5);
    EXPECT_EQ(presses, 6) << "the release ended every hold";
    EXPECT_EQ(releases, 1);

    button->OnPointerDown(first);
    Frames(2);
    button->SetEnabled(false);
    EXPECT_EQ(Scale(), (Vector3{2.0f, 2.0f, 2.0f}));
    Frames(5);
    // Six from before, one for the press and two frames; the five frames after disabling add
    // nothing.
    EXPECT_EQ(presses, 9);
    EXPECT_EQ(releases, 1) << "disabling is not a release";
}

TEST_F(CustomButtonTest, ANonInteractableButtonNeitherHoldsNorShrinks)
{
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
    };
    // Each case turns off one of the two flags, so either alone has to block the button.
    for (const Case& c :
        {Case{"the button's flag", false, true}, Case{"a canvas group above", true, false}}) {
        SCOPED_TRACE(c.name);
        presses = downs = releases = sounds = clicks = 0;
        CustomButton* button = Make();
        button->enableAudio = true;
        button->SetInteractable(c.interactable);
        auto* group = canvas_->gameObject()->GetComponent<engine::CanvasGroup>();
        // The group sits on the canvas and outlives the button destroyed at the end of a pass, so
        // the second pass reuses it and sets its flag anew.
        if (group == nullptr) {
            group = canvas_->gameObject()->AddComponent<engine::CanvasGroup>();
        }
        group->SetInteractable(c.groupInteractable);
        Press();
        Frames(5);
        EXPECT_EQ(Scale(), (Vector3{2.0f, 2.0f, 2.0f}));
        Release();
        EXPECT_EQ(presses + downs + releases + sounds + clicks, 0);
        // Removes the button at once, so the next pass presses only its own at the same spot.
        engine::Object::DestroyImmediate(object);
    }
}

} // namespace
