/*
 * Opens full-screen adverts of the simulated ad network in a headless runtime and checks what they
 * show, how their timers run and which taps they take. A load or show request waits until the test
 * answers it with Complete, and the answer reaches the recorded events at the next Drain. Show
 * wraps that sequence, so a test gets an open overlay with no time elapsed and an empty event
 * list. Frames then move the overlay's clock on, while Tap sends input and drains the callbacks it
 * caused.
 */
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "engine/ui/text.h"
#include "platform/ads/simulated_ad_overlay.h"
#include "tests/platform/ads/ads_test_support.h"

#include <gmock/gmock.h>

#include <span>

namespace platform::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixes the screen size and the timer lengths from which the expected positions, countdowns and
// progress values below are worked out.
class AdOverlayTest : public testing::AdsTest {
protected:
    AdOverlayTest()
    {
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(1280, 720);
        // Editing a copy of the current settings keeps the manual mode that the base constructor
        // chose. At 0.02 s a frame, 5 s is 250 frames and 15 s is 750.
        AdsConfig config = sdk().config();
        config.format(AdFormat::Interstitial).closeButtonAfter = 5.0;
        config.format(AdFormat::Rewarded).countdown = 15.0;
        sdk().SetConfig(config);
        Start();
    }

    SimulatedAdOverlay* Show(AdFormat format, const std::string& id)
    {
        if (format == AdFormat::Rewarded) {
            sdk().LoadRewardedAd(id);
        } else {
            sdk().LoadInterstitial(id);
        }
        // EXPECT is used because the fatal ASSERT form needs a function that returns void. The
        // load is answered and drained first, so that the show request finds an ad ready.
        EXPECT_TRUE(sdk().Complete(id));
        Drain();
        if (format == AdFormat::Rewarded) {
            sdk().ShowRewardedAd(id);
        } else {
            sdk().ShowInterstitial(id);
        }
        EXPECT_TRUE(sdk().Complete(id));
        Drain();
        // Drops the lines recorded while loading and displaying, so that Take reports just what
        // happens once the overlay is open.
        events.clear();
        return sdk().overlay();
    }
    // Looks at direct children only and returns null when no name matches. The argument itself is
    // dereferenced, so a nested lookup needs its outer object to exist.
    engine::GameObject* Child(engine::GameObject* object, const char* name)
    {
        for (int32_t i = 0; i < object->transform()->childCount(); ++i) {
            engine::GameObject* child = object->transform()->GetChild(i)->gameObject();
            if (child->name() == name) {
                return child;
            }
        }
        return nullptr;
    }
    void Tap(engine::Vector2 at)
    {
        // The qualified name reaches the base method that this one hides; without it the function
        // would call itself without end.
        HeadlessTest::Tap(at);
        Drain();
    }
};

TEST_F(AdOverlayTest, TheOverlayIsLabelledAndDrawnAboveEveryCanvas)
{
    auto* game = engine::GameObject::Create("GameCanvas")->AddComponent<engine::Canvas>();
    game->SetSortingOrder(30000);
    SimulatedAdOverlay* overlay = Show(AdFormat::Rewarded, "rw_main");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->title(), "Simulated advertisement");
    EXPECT_EQ(overlay->details(), "Rewarded ad - unit rw_main");
    EXPECT_EQ(overlay->unitId(), "rw_main");
    EXPECT_EQ(overlay->format(), AdFormat::Rewarded);
    EXPECT_GT(overlay->canvas()->sortingOrder(), game->sortingOrder());
    EXPECT_EQ(overlay->gameObject()->scene()->name(), "DontDestroyOnLoad");

    engine::GameObject* root = overlay->gameObject();
    EXPECT_EQ(root->name(), "SimulatedAdOverlay");
    engine::GameObject* backdrop = Child(root, "Backdrop");
    ASSERT_NE(backdrop, nullptr);
    // These checks are fatal because the label lookups below dereference each of these objects.
    for (const char* name : {"Title", "Details", "Countdown", "Progress", "Close"}) {
        ASSERT_NE(Child(backdrop, name), nullptr) << name;
    }
    auto label = [&](engine::GameObject* object) { return object->GetComponent<engine::Text>()->text(); };
    EXPECT_EQ(label(Child(backdrop, "Title")), "Simulated advertisement");
    EXPECT_EQ(label(Child(backdrop, "Details")), "Rewarded ad - unit rw_main");
    EXPECT_EQ(label(Child(backdrop, "Countdown")), "Reward in 15 s");
    EXPECT_EQ(label(Child(Child(backdrop, "Close"), "Label")), "Close");
    // 60 frames are 1.2 s, which leaves 13.8 s; the countdown rounds up and reads 14.
    Frames(60);
    EXPECT_EQ(label(Child(backdrop, "Countdown")), "Reward in 14 s");
    EXPECT_EQ(label(Child(backdrop, "Countdown")), overlay->countdownText());
    EXPECT_THAT(log().lines(engine::LogType::Error), IsEmpty());
    EXPECT_THAT(log().lines(engine::LogType::Warning), IsEmpty());
    // The backdrop covers the whole screen.
    engine::Canvas::ForceUpdateCanvases();
    const auto corners = dynamic_cast<engine::RectTransform*>(backdrop->transform())->GetWorldCorners();
    EXPECT_EQ(engine::Vector2(corners[0]), engine::Vector2(0, 0));
    EXPECT_EQ(engine::Vector2(corners[2]), engine::Vector2(1280, 720));
}

TEST_F(AdOverlayTest, CloseButtonCountdownAndProgressRunOnUnscaledTime)
{
    engine::Time::SetTimeScale(0.0f); // the game pauses while an advert shows
    struct Step {
        int frames; // run before the check
        float progress;
        const char* countdown;
        bool closeShown;
    };
    // Frame counts add up from step to step: 1 frame is 0.02 / 5 = 0.004, 125 are 2.5 s or half,
    // 249 leave 0.02 s that still reads as 1 s, and the 250th brings the close button. The last
    // step shows that progress stays at 1 afterwards.
    const Step interstitial[] = {
        {0, 0.0f, "Close in 5 s", false},
        {1, 0.004f, "Close in 5 s", false},
        {124, 0.5f, "Close in 3 s", false},
        {124, 0.996f, "Close in 1 s", false},
        {1, 1.0f, "", true},
        {100, 1.0f, "", true},
    };
    // A rewarded ad can be closed from the start; the countdown governs the reward instead. After
    // 375 frames 7.5 s remain, shown as 8, and after 750 the reward is earned.
    const Step rewarded[] = {
        {0, 0.0f, "Reward in 15 s", true},
        {375, 0.5f, "Reward in 8 s", true},
        {375, 1.0f, "Reward earned: close the ad", true},
    };
    for (const bool isRewarded : {false, true}) {
        SCOPED_TRACE(isRewarded ? "rewarded" : "interstitial");
        SimulatedAdOverlay* overlay = Show(isRewarded ? AdFormat::Rewarded : AdFormat::Interstitial, "u");
        ASSERT_NE(overlay, nullptr);
        // The two tables differ in length, so both are turned into spans to give the conditional a
        // single type.
        for (const Step& step :
            isRewarded ? std::span<const Step>(rewarded) : std::span<const Step>(interstitial)) {
            Frames(step.frames);
            // The tolerance absorbs rounding in the summed frame times but is far below one
            // frame's share (0.004 or about 0.0013), so a single frame too many or too few still
            // fails.
            EXPECT_NEAR(overlay->progress(), step.progress, 1e-4f) << step.countdown;
            EXPECT_NEAR(overlay->progressFill()->fillAmount(), step.progress, 1e-4f);
            EXPECT_EQ(overlay->countdownText(), step.countdown);
            EXPECT_EQ(overlay->closeButtonShown(), step.closeShown);
        }
        EXPECT_EQ(overlay->rewardEarned(), isRewarded);
        // The overlay has to be closed and its callbacks drained before the next round opens
        // another one with the same unit id.
        ASSERT_TRUE(sdk().Close());
        Frame();
        Drain();
    }
}

TEST_F(AdOverlayTest, TheOverlayTakesEveryTapUntilItsCloseButtonIsPressed)
{
    engine::GameObject* system = engine::GameObject::Create("EventSystem");
    system->AddComponent<engine::EventSystem>();
    system->AddComponent<engine::StandaloneInputModule>();
    auto* game = engine::GameObject::Create("GameCanvas")->AddComponent<engine::Canvas>();
    game->SetSortingOrder(100);
    game->gameObject()->AddComponent<engine::GraphicRaycaster>();
    auto* play = engine::GameObject::Create("Play")->AddComponent<engine::Image>();
    play->transform()->SetParent(game->transform(), false);
    // The button's image is as large as the screen, so a tap that got past the overlay would raise
    // playClicks.
    dynamic_cast<engine::RectTransform*>(play->transform())->SetSizeDelta({1280, 720});
    int playClicks = 0;
    play->gameObject()->AddComponent<engine::Button>()->onClick().Add([&playClicks] { ++playClicks; });

    ASSERT_NE(Show(AdFormat::Interstitial, "i1"), nullptr);
    const engine::Vector2 middle{640, 360};
    // A point near the top-right corner, (1224, 664), with y counted from the bottom.
    const engine::Vector2 closeButton{1280 - 24 - 32, 720 - 24 - 32};
    Tap(middle);
    EXPECT_EQ(playClicks, 0);
    EXPECT_THAT(Take(), ElementsAre("interstitial clicked i1"));
    Tap(closeButton);
    EXPECT_NE(sdk().overlay(), nullptr) << "no close button yet";
    EXPECT_THAT(Take(), ElementsAre("interstitial clicked i1")) << "a tap on the advert itself";

    // 250 frames are the 5 s after which the close button appears, so the same point that counted
    // as an advert click now closes the overlay.
    Frames(250);
    Tap(closeButton);
    EXPECT_EQ(sdk().overlay(), nullptr);
    EXPECT_THAT(Take(), ElementsAre("interstitial hidden i1"));
    EXPECT_EQ(playClicks, 0);
    Tap(middle);
    EXPECT_EQ(playClicks, 1) << "the game gets its taps back";
}

} // namespace
} // namespace platform::ads
