/*
 * Checks the button animations by pressing real elements on a canvas, letting frames of 0.02 s
 * pass and reading the transform and event counts. Three tests change the animation types of a
 * ButtonEffect, which have to be set before the press that uses them. The last one clones a prefab
 * holding a ButtonUI and a CustomButton, and follows the events of each clone back to the counters
 * on its own row.
 */
#include "uikit/Buttons/BaseButton.h"

#include "engine/core/rect_transform.h"
#include "engine/io/resources.h"
#include "tests/uikit/Buttons/button_fixture.h"
#include "uikit/Buttons/ButtonEffect.h"
#include "uikit/Buttons/ButtonUI.h"
#include "uikit/Buttons/CustomButton.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::GameObject;
using engine::Vector3;
using Plintra::BaseButton;
using Plintra::ButtonEffect;
using Plintra::ButtonUI;
using Plintra::CustomButton;

class BaseButtonTest : public lanesplit::testing::ButtonTest {
protected:
    // Every component of both vectors within 1e-3 (angles compared on the circle).
    static void ExpectAngles(Vector3 actual, Vector3 expected)
    {
        // std::remainder brings the difference into -180 to 180, so an angle read back as 359.9995
        // against an expected 0 differs by -0.0005 and passes, where plain subtraction would fail.
        for (int i = 0; i < 3; ++i) {
            const float difference = std::remainder(actual[i] - expected[i], 360.0f);
            EXPECT_NEAR(difference, 0.0f, 1e-3f) << "axis " << i << ": " << actual[i];
        }
    }
};

TEST_F(BaseButtonTest, EveryTweenOfAnAnimationIsStoppedSoAReleaseRestoresTheElement)
{
    // The position is away from zero so that a shake restoring to the origin, not to the element's
    // own place, would fail.
    GameObject* object = MakeImage();
    object->transform()->SetLocalPosition({10.0f, 20.0f, 0.0f});
    auto* button = object->AddComponent<ButtonEffect>();
    // The types are bit flags, so one press runs scale, rotation and shake together and a release
    // has three effects to undo.
    button->setting.animationType = BaseButton::AnimationType::Scale | BaseButton::AnimationType::Rotator
        | BaseButton::AnimationType::Shaker;
    Count(button);

    // Released halfway through the press animation.
    Press();
    // Two frames are 0.04 s of the 0.1 s press, so the tweens are still running when the release
    // comes.
    Frames(2);
    EXPECT_LT(object->transform()->localScale().x, 1.0f);
    Release();
    // Ten frames outlast what was left of the press. A tween that survived the release would have
    // written to the transform again by now.
    Frames(10);
    EXPECT_EQ(object->transform()->localScale(), Vector3::one) << "never stays shrunk";
    ExpectAngles(object->transform()->localEulerAngles(), Vector3::zero);
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{10.0f, 20.0f, 0.0f}));
    EXPECT_EQ(downs, 0);

    // Held to the end, the press completes once with every tween at its target.
    Press();
    // The press needs five frames (0.1 s), and the sixth would show a second completion if there
    // were one.
    Frames(6);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(object->transform()->localScale(), (Vector3{0.95f, 0.95f, 1.0f}));
    ExpectAngles(object->transform()->localEulerAngles(), {0.0f, 0.0f, 10.0f});
    EXPECT_EQ(object->transform()->localPosition(), (Vector3{10.0f, 20.0f, 0.0f}))
        << "a shake ends where it began";
}

TEST_F(BaseButtonTest, TheRestRotationIsTheElementsOwnAndPressAndReleaseTurnLocally)
{
    GameObject* parent = MakeImage("Card");
    parent->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    GameObject* object = MakeImage();
    object->transform()->SetParent(parent->transform(), false);
    object->transform()->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    auto* button = object->AddComponent<ButtonEffect>();
    button->setting.animationType = BaseButton::AnimationType::Rotator;
    // The parent is turned by 45 degrees, so a rest rotation taken in world space would read 75
    // here instead of 30.
    ExpectAngles(button->defaultRotation, {0.0f, 0.0f, 30.0f});

    Press();
    Frames(6);
    // The rotation target is added to the rest rotation: 30 + 10 = 40. The scale target, in
    // contrast, is the size reached.
    ExpectAngles(object->transform()->localEulerAngles(), {0.0f, 0.0f, 40.0f});
    Release();
    // No frame count is run between the release and this check, because the rotation snaps back
    // and is not animated.
    ExpectAngles(object->transform()->localEulerAngles(), {0.0f, 0.0f, 30.0f});
    ExpectAngles(button->defaultRotation, {0.0f, 0.0f, 30.0f});
}

TEST_F(BaseButtonTest, ASettingWithNoAnimationBuildsNothingAndNeverCompletes)
{
    GameObject* object = MakeImage();
    auto* button = object->AddComponent<ButtonEffect>();
    button->setting.animationType = static_cast<BaseButton::AnimationType>(0);
    Count(button);
    Press();
    // With no flag set there is no tween, hence no completion to raise the press event. The
    // release does not depend on one and is still counted below.
    EXPECT_FALSE(button->mTween);
    Frames(20);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(object->transform()->localScale(), Vector3::one);
    Release();
    EXPECT_EQ(ups, 1);
}

// What a shop row's buttons call on the template: the row's own counters.
class ShopRow : public engine::Behaviour {
public:
    void Bought() { ++bought; }
    void Settled() { ++settled; }
    void Sound() { ++sounds; }
    void Step() { ++steps; }
    void Down() { ++downs; }
    void Up() { ++ups; }

    int bought = 0;
    int settled = 0;
    int sounds = 0;
    int steps = 0;
    int downs = 0;
    int ups = 0;
};

TEST_F(BaseButtonTest, CopiesOfATemplateEachCallTheirOwnCopy)
{
    engine::Resources::RegisterPrefab("UI/ShopRow", [] {
        GameObject* root = GameObject::Create("ShopRow");
        root->AddComponent<engine::RectTransform>();
        auto* row = root->AddComponent<ShopRow>();
        // The parent is set with false, so the child keeps its local values and y is an offset
        // from the row's centre.
        auto child = [root](const char* name, float y) {
            GameObject* object = GameObject::Create(name);
            auto* rect = object->AddComponent<engine::RectTransform>();
            rect->SetParent(root->transform(), false);
            rect->SetSizeDelta({100.0f, 100.0f});
            rect->SetAnchoredPosition({0.0f, y});
            object->AddComponent<engine::Image>();
            return object;
        };
        auto* buy = child("Buy", 60.0f)->AddComponent<ButtonUI>();
        buy->playSoundOnClick = true;
        // Handlers are given as an object plus a method, which keeps the target row apart from the
        // code to call. The counts at the end require a clone's handlers to reach the clone's row,
        // not the row they were bound to here.
        buy->OnPointerDownEvent += engine::Action<>(row, &ShopRow::Bought);
        buy->OnPointerUpEvent += engine::Action<>(row, &ShopRow::Settled);
        buy->OnSoundPlayEvent += engine::Action<>(row, &ShopRow::Sound);
        auto* more = child("More", -60.0f)->AddComponent<CustomButton>();
        more->onPress += engine::Action<>(row, &ShopRow::Step);
        more->onDown += engine::Action<>(row, &ShopRow::Down);
        more->onRelease += engine::Action<>(row, &ShopRow::Up);
        return root;
    });
    const auto* prefab = engine::Resources::Load<GameObject>("UI/ShopRow");
    // An ASSERT, because the next lines dereference the prefab.
    ASSERT_NE(prefab, nullptr);
    ShopRow* left = GameObject::Instantiate(prefab->GetComponent<ShopRow>(), canvas_->transform(), false);
    ShopRow* right = GameObject::Instantiate(prefab->GetComponent<ShopRow>(), canvas_->transform(), false);
    // The screen centre is (400, 300), so this row sits at x = 200 and its Buy button, 60 above,
    // at (200, 360). The other row's More button is at (600, 240).
    dynamic_cast<engine::RectTransform*>(left->transform())->SetAnchoredPosition({-200.0f, 0.0f});
    dynamic_cast<engine::RectTransform*>(right->transform())->SetAnchoredPosition({200.0f, 0.0f});
    Frame();

    // The left row's buy button, pressed through its animations.
    Press({200.0f, 360.0f});
    // Five frames complete the 0.1 s press. The release takes 0.1 s + 0.08 s, nine frames, so ten
    // are enough for the settle event.
    Frames(5);
    Release();
    Frames(10);
    // The right row's hold button, held for three frames.
    Press({600.0f, 240.0f});
    // The press itself gives the first step and the two frames one each, which makes the three
    // steps expected below.
    Frames(2);
    Release();

    EXPECT_EQ(left->bought, 1);
    EXPECT_EQ(left->settled, 1);
    EXPECT_EQ(left->sounds, 1);
    // The counters only go up, so a sum of zero means that every one of them is zero.
    EXPECT_EQ(left->steps + left->downs + left->ups, 0);
    EXPECT_EQ(right->bought + right->settled + right->sounds, 0);
    EXPECT_EQ(right->steps, 3);
    EXPECT_EQ(right->downs, 1);
    EXPECT_EQ(right->ups, 1);
    const ShopRow* original = prefab->GetComponent<ShopRow>();
    EXPECT_EQ(original->bought + original->settled + original->sounds + original->steps + original->downs
            + original->ups,
        0)
        << "the template is never called";
}

} // namespace
