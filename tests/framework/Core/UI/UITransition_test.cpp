/*
 * Plays the opening and closing transitions of views and reads alpha, scale or position at chosen
 * moments, mainly the start, half way and the end. Time moves only through Frames(n), at 0.02 s a
 * frame, so a frame count places a check within a transition. Settings for a view go into its
 * prefab before StartUI, which spawns the copy that Home() returns; some tests drive a bare
 * UITransition on a panel with no root or view. A test that starts the UI repeatedly ends each
 * round with StopUI, which also empties the view list.
 */
#include "framework/Core/UI/UITransition.h"

#include "framework/Core/UI/RootUI.h"
#include "framework/Core/UI/View.h"
#include "tests/framework/Core/UI/UITestScene.h"

#include "engine/anim/animation_clip.h"
#include "engine/core/time.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>

namespace Zarvo {
namespace {

using testing::HomeView;
using testing::ShopView;

// Every test's tweens last 0.2 s, linear unless said otherwise: five 0.02 s frames are half way.
constexpr float kTime = 0.2f;

// Sets only the type and the duration. The ease and curve switches keep their defaults, which give
// linear motion, and the half-way values in these tests depend on that.
TweenSettings Settings(TransitionType type)
{
    TweenSettings settings;
    settings.transition = type;
    settings.time = kTime;
    return settings;
}

class UITransitionTest : public testing::UITest {
protected:
    // A listed template "Home" (600 x 800, a group-alpha component) with a transition.
    void AddHome(std::function<void(UITransition&)> configure, bool withGroup = true)
    {
        // Captured by copy, because the registered factory can run after AddHome has returned and
        // its parameters are gone.
        AddTemplate<HomeView>("Home", [configure, withGroup](engine::GameObject& object, HomeView&) {
            if (withGroup) {
                object.AddComponent<engine::CanvasGroup>();
            }
            configure(*object.AddComponent<UITransition>());
        });
    }
    // Gives the root's cached copy, not the template, so it works only after StartUI, and changes
    // made through it do not touch the prefab.
    HomeView* Home() { return root->Get<HomeView>(); }
    // The rectangle that the transition moves. AddHome sets no contentUI, so for those views it is
    // the view's own rectangle.
    engine::RectTransform* Content() { return Home()->UITransition()->TargetRectTransform(); }
    // Handlers are added, not replaced: calling this twice for one view would count its events
    // twice.
    void Count(View* view)
    {
        view->OnOpened += [this] { ++opened; };
        view->OnClosed += [this] { ++closed; };
    }

    int opened = 0;
    int closed = 0;
};

// What a transition type animates, read as one number.
struct Motion {
    TransitionType type;
    std::function<float(HomeView&)> read;
    // Values right after Open, after five of the ten opening frames, and after five of the ten
    // closing frames. The resting value is not stored: it is 1 for fade and scale and 0 for the
    // slides.
    float openStart;
    float openHalf;
    float closeHalf;
};

// Needs a group on the view: AddHome adds one by default, and otherwise a fade has to have added
// it first.
float Alpha(HomeView& view)
{
    return view.GetComponent<engine::CanvasGroup>()->alpha();
}
float ScaleX(HomeView& view)
{
    return view.UITransition()->TargetRectTransform()->localScale().x;
}
float X(HomeView& view)
{
    return view.UITransition()->TargetRectTransform()->anchoredPosition().x;
}
float Y(HomeView& view)
{
    return view.UITransition()->TargetRectTransform()->anchoredPosition().y;
}

TEST_F(UITransitionTest, EachTypeStartsAndEndsWhereItShouldAndTheContentIsResetAfterTheClose)
{
    // Slide distances are the content's own size, 600 x 800. SlideRight opens from -600 to 0, so
    // half way is -300; its close goes on in the same direction towards 600, so half way is 300.
    // SlideLeft and the vertical pair follow the same pattern.
    const Motion motions[] = {
        {TransitionType::Fade, Alpha, 0.0f, 0.5f, 0.5f},
        {TransitionType::Scale, ScaleX, 0.0f, 0.5f, 0.5f},
        {TransitionType::SlideRight, X, -600.0f, -300.0f, 300.0f},
        {TransitionType::SlideLeft, X, 600.0f, 300.0f, -300.0f},
        {TransitionType::SlideUp, Y, -800.0f, -400.0f, 400.0f},
        {TransitionType::SlideDown, Y, 800.0f, 400.0f, -400.0f},
    };
    for (const Motion& motion : motions) {
        SCOPED_TRACE(std::string(engine::EnumName(motion.type)));
        AddHome([&motion](UITransition& transition) {
            transition._openingTweenSettings = Settings(motion.type);
            transition._closingTweenSettings = Settings(motion.type);
        });
        StartUI();
        HomeView* view = Home();
        // The counters belong to the fixture and outlive a round, while the view is new each time.
        opened = closed = 0;
        Count(view);

        view->Open();
        EXPECT_TRUE(view->IsShowing()) << "showing from the start of the opening transition";
        // Read before any frame has run: Open itself puts the content at its starting value, so it
        // is not seen in its resting place first.
        EXPECT_FLOAT_EQ(motion.read(*view), motion.openStart);
        Frames(5);
        EXPECT_NEAR(motion.read(*view), motion.openHalf, 1e-3f);
        EXPECT_EQ(opened, 0);
        Frames(5);
        EXPECT_EQ(opened, 1);
        EXPECT_NEAR(motion.read(*view),
            motion.type == TransitionType::Fade || motion.type == TransitionType::Scale ? 1.0f : 0.0f, 1e-4f);

        view->Hide();
        EXPECT_FALSE(view->IsShowing()) << "no longer showing once the closing transition starts";
        EXPECT_TRUE(view->gameObject()->activeSelf()) << "active until the close has finished";
        Frames(5);
        EXPECT_NEAR(motion.read(*view), motion.closeHalf, 1e-3f);
        EXPECT_EQ(closed, 0) << "OnClosed waits for the end of the close";
        Frames(5);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(view->gameObject()->activeSelf());
        // The close would leave the content where it ended, for example 600 to the side after
        // SlideRight or at alpha 0 after Fade. All three values are checked for each type, so
        // nothing is carried into the next opening.
        EXPECT_EQ(Alpha(*view), 1.0f);
        EXPECT_EQ(Content()->localScale(), engine::Vector3::one);
        EXPECT_EQ(Content()->anchoredPosition(), engine::Vector2::zero);

        StopUI();
    }
}

TEST_F(UITransitionTest, TheNamedEaseWinsOverTheCurveAndWithNeitherTheTweenIsLinear)
{
    struct Case {
        bool useEase;
        bool useCustomCurve;
        // The slide starts at -800, so at progress p it stands at -800 * (1 - p). Linear gives
        // -400 at half time, InQuad with p = 0.25 gives -600, the constant curve with p = 1 gives
        // 0, and OutQuad would give -200.
        float half; // anchored y of an opening SlideUp after half its time
    };
    // InQuad is a quarter of the way at half time; the curve is at the end from the start; the
    // library's own default (OutQuad) would be three quarters.
    for (const Case& c : {Case{false, false, -400.0f}, Case{true, false, -600.0f}, Case{false, true, 0.0f},
             Case{true, true, -600.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.useEase << c.useCustomCurve);
        engine::GameObject* object = engine::GameObject::Create("Panel");
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({600.0f, 800.0f});
        auto* transition = object->AddComponent<UITransition>();
        transition->_openingTweenSettings = Settings(TransitionType::SlideUp);
        transition->_openingTweenSettings.useEase = c.useEase;
        // Both the ease and the curve are filled in for all four cases, so the two flags alone
        // decide which of them is used.
        transition->_openingTweenSettings.ease = engine::tween::Ease::InQuad;
        transition->_openingTweenSettings.useCustomCurve = c.useCustomCurve;
        transition->_openingTweenSettings.curve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        // No view owns this panel, so the test has to initialise the transition itself before
        // opening it.
        transition->Initialize();
        transition->OpenTrans({});
        Frames(5);
        EXPECT_NEAR(transition->TargetRectTransform()->anchoredPosition().y, c.half, 1e-3f);
        engine::Object::DestroyImmediate(object);
    }
}

TEST_F(UITransitionTest, TransitionsRunOnRealTimeUnlessToldOtherwise)
{
    AddHome([](UITransition& transition) {
        transition._openingTweenSettings = Settings(TransitionType::SlideUp);
    });
    StartUI();
    engine::Time::SetTimeScale(0.0f);
    Home()->Open();
    Frames(5);
    EXPECT_NEAR(Y(*Home()), -400.0f, 1e-3f) << "paused game, moving screen";

    // Takes the half-open view back to its closed state without playing a close, so the next Open
    // starts from -800 again.
    Home()->CloseImmediately();
    Home()->UITransition()->runIgnoreTimeScale = false;
    Home()->Open();
    Frames(5);
    // Ordinary game time stands still at scale 0, so five frames leave the slide at its start.
    // Once the scale is 1 the same tween carries on and reaches half way five frames later.
    EXPECT_FLOAT_EQ(Y(*Home()), -800.0f);
    engine::Time::SetTimeScale(1.0f);
    Frames(5);
    EXPECT_NEAR(Y(*Home()), -400.0f, 1e-3f);
}

TEST_F(UITransitionTest, AFadeWithoutAGroupAddsOneAndCompletesAtOnceAndNoneCallsBackAtOnce)
{
    AddHome(
        [](UITransition& transition) {
            transition._openingTweenSettings = Settings(TransitionType::Fade);
            transition._closingTweenSettings = Settings(TransitionType::None);
        },
        false);
    StartUI();
    // Written during start-up, when the spawned view's transition is initialised, before anything
    // is opened.
    EXPECT_TRUE(log().Contains("contentUI not set, using RectTransform instead => Home(Clone)"));
    HomeView* view = Home();
    Count(view);
    view->Open();
    EXPECT_TRUE(log().Contains("_canvasGroup not add to component => Home(Clone)"));
    // No frame has passed: lacking a group, the fade is skipped and the opening ends inside Open,
    // with the new group at full alpha.
    EXPECT_EQ(opened, 1);
    ASSERT_NE(view->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(Alpha(*view), 1.0f);

    view->Hide();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view->gameObject()->activeSelf());

    // The second fade has its group and plays.
    view->OnOpened += [this] { ++opened; };
    view->Open();
    EXPECT_EQ(Alpha(*view), 0.0f);
    Frames(10);
    EXPECT_EQ(opened, 2);
}

TEST_F(UITransitionTest, AnAnimationWaitsForItsClipAndCompletesAtOnceWithoutOne)
{
    auto clip = std::make_shared<engine::AnimationClip>("Pop");
    // Longer than the 0.2 s in the settings, so the checks can tell which of the two ends the
    // transition. After 14 frames, 0.28 s, it is still open-ended; after 16 frames, 0.32 s, it has
    // finished, so the clip's length counts.
    clip->SetLength(0.3f);
    AddTemplate<HomeView>("Home", [clip](engine::GameObject& object, HomeView&) {
        auto* animation = object.AddComponent<engine::Animation>();
        // With automatic play off, the isPlaying check after Open can only be met by the
        // transition starting the clip.
        animation->SetPlayAutomatically(false);
        animation->AddClip(clip);
        auto* transition = object.AddComponent<UITransition>();
        transition->_openingTweenSettings = Settings(TransitionType::Animation);
        transition->_openingTweenSettings.animationClip = animation;
        transition->_closingTweenSettings = Settings(TransitionType::Animation);
    });
    StartUI();
    HomeView* view = Home();
    Count(view);
    view->Open();
    EXPECT_TRUE(view->GetComponent<engine::Animation>()->isPlaying());
    EXPECT_EQ(view->UITransition()->_openingTweenSettings.animationClip.get(),
        view->GetComponent<engine::Animation>())
        << "the copy's settings name the copy's animation";
    Frames(14);
    EXPECT_EQ(opened, 0);
    Frames(2);
    EXPECT_EQ(opened, 1);

    view->Hide(); // the closing settings name no animation component
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

TEST_F(UITransitionTest, CloseImmediatelyStopsOnlyItsOwnViewsTweens)
{
    const auto slow = [](UITransition& transition) {
        transition._openingTweenSettings = Settings(TransitionType::SlideUp);
        // One second is 50 frames, so both slides are still under way when Home is closed after
        // five.
        transition._openingTweenSettings.time = 1.0f;
    };
    AddHome(slow);
    AddTemplate<ShopView>("Shop",
        [slow](engine::GameObject& object, ShopView&) { slow(*object.AddComponent<UITransition>()); });
    StartUI();
    auto* shop = root->Open<ShopView>();
    HomeView* home = Home();
    Count(home);
    home->Open();
    int shopOpened = 0;
    shop->OnOpened += [&] { ++shopOpened; };
    // Other work of the game on the tweening library: a sound start, a pool despawn, a timer.
    int delayedCalls = 0;
    // Due at 0.5 s, like the coin's move, and so still pending when Home closes at 0.1 s. A close
    // that stopped every tween in the library would leave the count at 0 and the coin short of 10.
    engine::tween::DelayedCall(0.5f, [&] { ++delayedCalls; });
    engine::GameObject* coin = engine::GameObject::Create("Coin");
    engine::tween::DOMoveX(coin->transform(), 10.0f, 0.5f);
    Frames(5);

    home->CloseImmediately();
    EXPECT_EQ(Y(*home), 0.0f) << "reset to the open state";
    EXPECT_FALSE(home->gameObject()->activeSelf());
    // 1.2 s more, enough for the remaining second-long slide to end and for any tween of Home that
    // survived to show itself.
    Frames(60);
    EXPECT_EQ(opened, 0) << "its opening tween was stopped";
    // An immediate close does not raise OnClosed.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(shopOpened, 1) << "the other screen's transition went on";
    EXPECT_EQ(delayedCalls, 1);
    EXPECT_FLOAT_EQ(coin->transform()->position().x, 10.0f);
}

TEST_F(UITransitionTest, OpeningDuringTheCloseFinishesThatHideOnceAndKeepsTheViewOpen)
{
    auto clip = std::make_shared<engine::AnimationClip>("Out");
    clip->SetLength(0.3f);
    struct Case {
        const char* name;
        bool clipClose;
    };
    for (const Case& c : {Case{"tween", false}, Case{"clip", true}}) {
        SCOPED_TRACE(c.name);
        AddTemplate<HomeView>("Home", [clip, c](engine::GameObject& object, HomeView& view) {
            // A finished hide takes the view out of the cache. If that happened after the
            // reopening, the cache count at the end would fall to 0.
            view.isRemoveOnHide = true;
            auto* animation = object.AddComponent<engine::Animation>();
            animation->SetPlayAutomatically(false);
            animation->AddClip(clip);
            auto* transition = object.AddComponent<UITransition>();
            transition->_closingTweenSettings
                = Settings(c.clipClose ? TransitionType::Animation : TransitionType::SlideUp);
            // Filled in for both cases, but only the Animation type makes use of it.
            transition->_closingTweenSettings.animationClip = animation;
        });
        StartUI();
        HomeView* view = Home();
        opened = closed = 0;
        Count(view);
        view->Open();
        view->Hide();
        // 0.06 s, well inside both the 0.2 s tween and the 0.3 s clip, so the close is interrupted
        // half done.
        Frames(3);
        EXPECT_EQ(closed, 0);

        view->Open();
        EXPECT_EQ(closed, 1) << "the hide was finished before the view opened again";
        EXPECT_TRUE(view->IsShowing());
        // After three frames the closing SlideUp stands at 0.3 * 800 = 240. Finishing the hide
        // first puts the content back, so the reopened view does not start from there.
        EXPECT_EQ(Y(*view), 0.0f);
        // 0.6 s is past the end of either close, so a leftover completion would have fired by now.
        Frames(30);
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(view->gameObject()->activeSelf()) << "no late end of the old close";
        EXPECT_EQ(root->ListCacheView().size(), 1u) << "the reopened view stays";

        StopUI();
    }
}

TEST_F(UITransitionTest, TheContentIsTheContainerChildAndABackdropCoversTheParent)
{
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<engine::RectTransform>();
    auto* transition = panel->AddComponent<UITransition>();
    transition->AutoRefContent();
    // A panel without children offers nothing to refer to, and the reference stays empty.
    EXPECT_FALSE(transition->contentUI);

    AddChild(*panel, "Header", {}, {10.0f, 10.0f});
    transition->AutoRefContent();
    EXPECT_EQ(transition->contentUI->gameObject()->name(), "Header");
    engine::GameObject* container = AddChild(*panel, "Container", {}, {10.0f, 10.0f});
    transition->AutoRefContent();
    // Container wins by its name, although Header comes first among the children and was already
    // assigned: the call searches again and replaces the earlier choice.
    EXPECT_EQ(transition->contentUI.get(), container->transform());
    transition->Initialize();
    EXPECT_EQ(transition->TargetRectTransform(), container->transform());
    // The content was found before Initialize, so the fallback to the panel's own rectangle, with
    // its log line, is not taken.
    EXPECT_FALSE(log().Contains("contentUI not set"));

    transition->AddImageBlackFade();
    auto* image = panel->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color(), engine::Color(0.0f, 0.0f, 0.0f, 0.9f));
    // The cast relies on the RectTransform added when the panel was created, which serves as the
    // object's transform.
    auto* rect = static_cast<engine::RectTransform*>(panel->transform());
    // Anchors on the parent's opposite corners with a size delta of zero give the backdrop exactly
    // the parent's size, whatever that is.
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(0.0f, 0.0f));
}

} // namespace
} // namespace Zarvo
