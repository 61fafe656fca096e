/*
 * Checks banners and medium rectangles of the simulated ad network: their place and size on
 * screen, loading, revenue, refresh, clicks and removal. Creating a view also requests its first
 * load, which in manual mode stays pending until Complete. Drain then fills the view and delivers
 * the callbacks. Showing is separate from filling, and several tests depend on which of the two
 * comes first. The refresh test switches to scripted mode, where elapsed frames answer the
 * requests instead.
 */
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "platform/ads/simulated_ad_view.h"
#include "tests/platform/ads/ads_test_support.h"

#include <gmock/gmock.h>

namespace platform::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// With a density of 2, the 1280 x 720 screen is 640 x 360 points, and sizes given in points double
// on screen.
class AdViewsTest : public testing::AdsTest {
protected:
    AdViewsTest()
    {
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(1280, 720);
        AdsConfig config = sdk().config();
        config.density = 2.0;
        sdk().SetConfig(config);
        Start();
    }

    // The view's rectangle on screen, in pixels from the bottom-left corner.
    engine::Rect ScreenRect(AdFormat format, const std::string& id)
    {
        // Brings the layout up to date first, since the corners would otherwise not reflect a view
        // just created or moved.
        engine::Canvas::ForceUpdateCanvases();
        SimulatedAdView* view = sdk().view(format, id);
        EXPECT_NE(view, nullptr);
        // A missing view is reported as a failure and gives an empty rectangle, because ASSERT
        // cannot be used in a function that returns a value.
        if (view == nullptr) {
            return {};
        }
        const auto corners = view->rectTransform()->GetWorldCorners();
        return engine::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }
};

TEST_F(AdViewsTest, ViewsSitAtTheirPositionsAtTheirSizeTimesTheDensity)
{
    struct Case {
        AdViewPosition position;
        engine::Vector2 banner; // bottom-left corner of a 640 x 100 banner
        engine::Vector2 mrec; // of a 600 x 500 medium rectangle
    };
    // Each corner follows from the screen size less the view size. For TopCenter the banner is at
    // x = (1280 - 640) / 2 = 320 and y = 720 - 100 = 620, and the rectangle at x = (1280 - 600) /
    // 2 = 340 and y = 720 - 500 = 220.
    const Case cases[] = {
        {AdViewPosition::TopLeft, {0, 620}, {0, 220}},
        {AdViewPosition::TopCenter, {320, 620}, {340, 220}},
        {AdViewPosition::TopRight, {640, 620}, {680, 220}},
        {AdViewPosition::Centered, {320, 310}, {340, 110}},
        {AdViewPosition::CenterLeft, {0, 310}, {0, 110}},
        {AdViewPosition::CenterRight, {640, 310}, {680, 110}},
        {AdViewPosition::BottomLeft, {0, 0}, {0, 0}},
        {AdViewPosition::BottomCenter, {320, 0}, {340, 0}},
        {AdViewPosition::BottomRight, {640, 0}, {680, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        // The same two ids are created again in each round without being destroyed, so this also
        // checks that the latest position wins.
        sdk().CreateBanner("b1", c.position);
        sdk().CreateMRec("m1", c.position);
        EXPECT_EQ(ScreenRect(AdFormat::Banner, "b1"), engine::Rect(c.banner.x, c.banner.y, 640, 100));
        EXPECT_EQ(ScreenRect(AdFormat::MRec, "m1"), engine::Rect(c.mrec.x, c.mrec.y, 600, 500));
    }

    // At offsets in points from the top-left corner.
    sdk().CreateMRec("m1", 10.0f, 20.0f);
    // The offsets (10, 20) become (20, 40) pixels. The y offset runs down from the top while the
    // rectangle is measured from the bottom, which gives 720 - 40 - 500 = 180.
    EXPECT_EQ(ScreenRect(AdFormat::MRec, "m1"), engine::Rect(20, 720 - 40 - 500, 600, 500));

    // An adaptive banner spans the screen at the adaptive height of its width (640 points: 90).
    sdk().CreateBanner("b1", AdViewPosition::TopCenter);
    sdk().SetBannerExtraParameter("b1", "adaptive_banner", "True");
    EXPECT_EQ(sdk().bannerExtraParameter("b1", "adaptive_banner"), "True");
    // The height of 90 points is 180 pixels, and the full width replaces the fixed 640 pixels.
    EXPECT_EQ(ScreenRect(AdFormat::Banner, "b1"), engine::Rect(0, 720 - 180, 1280, 180));
}

TEST_F(AdViewsTest, AdaptiveHeightFollowsTheWidthWithinLimits)
{
    struct Case {
        float width;
        float height;
    };
    // The heights fit width x 50 / 320, rounded and held between 50 and 90: 360 gives 56.25, so
    // 56; 400 gives 62.5, so 63; 100 is raised to 50 and 1000 cut to 90. A width of zero or less
    // stands for the screen's own width, here 640 points, which reaches the upper limit.
    const Case cases[]
        = {{320, 50}, {100, 50}, {360, 56}, {400, 63}, {576, 90}, {1000, 90}, {0, 90}, {-1, 90}};
    for (const Case& c : cases) {
        EXPECT_EQ(sdk().GetAdaptiveBannerHeight(c.width), c.height) << c.width;
    }
    // Changing the screen shows that width 0 is resolved at the time of the call: 720 / 2 = 360
    // points gives 56.
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(720, 1280); // 360 points wide
    EXPECT_EQ(sdk().GetAdaptiveBannerHeight(0), 56.0f);
    EXPECT_EQ(sdk().GetScreenDensity(), 2.0f);
}

TEST_F(AdViewsTest, AViewIsLabelledWithItsUnitAndOnScreenOnlyWhileShown)
{
    sdk().CreateBanner("b_main", AdViewPosition::BottomCenter);
    sdk().CreateMRec("m_main", AdViewPosition::Centered);
    SimulatedAdView* banner = sdk().view(AdFormat::Banner, "b_main");
    SimulatedAdView* mrec = sdk().view(AdFormat::MRec, "m_main");
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(mrec, nullptr);
    EXPECT_EQ(banner->label(), "Simulated banner - unit b_main");
    EXPECT_EQ(mrec->label(), "Simulated medium rectangle - unit m_main");
    EXPECT_EQ(banner->gameObject()->name(), "b_main");
    // The argument includes inactive objects in the search, which matters because the view has not
    // been shown yet.
    EXPECT_EQ(banner->GetComponentInChildren<engine::Text>(true)->text(), banner->label());
    EXPECT_EQ(banner->transform()->parent()->gameObject()->name(), "SimulatedAdViews");
    EXPECT_GT(
        banner->transform()->parent()->gameObject()->GetComponent<engine::Canvas>()->sortingOrder(), 30000);
    EXPECT_FALSE(banner->shown());

    sdk().ShowBanner("b_main");
    EXPECT_TRUE(banner->shown());
    // Being shown does not fill a view; its load is still waiting for Complete.
    EXPECT_FALSE(banner->filled());
    sdk().HideBanner("b_main");
    EXPECT_FALSE(banner->shown());
    sdk().HideBanner("nobody"); // no view of that unit: nothing happens
    sdk().DestroyMRec("nobody");

    // Clearing the log leaves the debugger's line as the only one to match. Both views read as
    // loading, empty and hidden because no load was completed and the banner was hidden again.
    log().Clear();
    sdk().ShowMediationDebugger();
    EXPECT_THAT(log().lines(),
        ElementsAre("Simulated ads: mediation debugger (desktop stand-in): started; banner "
                    "'b_main' loading, empty, hidden; mrec 'm_main' loading, empty, hidden"));
}

TEST_F(AdViewsTest, RevenueComesOnceAFillIsFirstOnScreen)
{
    sdk().CreateMRec("m1", AdViewPosition::Centered);
    EXPECT_EQ(sdk().pendingRequest("m1"), PendingRequest::Load) << "creating a view loads it";
    sdk().ShowMRec("m1");
    ASSERT_TRUE(sdk().Complete("m1"));
    // This drain fills the view and reports the load. The revenue report that the fill causes is
    // not part of it and arrives with the next drain.
    Drain();
    EXPECT_THAT(Take(), ElementsAre("mrec loaded m1"));
    EXPECT_TRUE(sdk().view(AdFormat::MRec, "m1")->filled());
    Drain();
    EXPECT_THAT(Take(), ElementsAre("mrec revenue m1"));
    EXPECT_EQ(lastInfo.adFormat, "MREC");

    sdk().HideMRec("m1");
    sdk().ShowMRec("m1");
    // Gives a second revenue report the chance to arrive, so that the empty list proves there is
    // none.
    Drain();
    EXPECT_THAT(events, IsEmpty()) << "the same fill shown again";

    // Filled while hidden: the revenue waits for the show.
    sdk().CreateBanner("b1", AdViewPosition::TopCenter);
    ASSERT_TRUE(sdk().Complete("b1"));
    // Two drains, because a revenue report would come one drain after the load; the list below
    // shows that it is held back, not just late.
    Drain();
    Drain();
    EXPECT_THAT(Take(), ElementsAre("banner loaded b1"));
    sdk().ShowBanner("b1");
    Drain();
    EXPECT_THAT(Take(), ElementsAre("banner revenue b1"));
}

TEST_F(AdViewsTest, AutomaticRefreshReloadsUntilStopped)
{
    AdsConfig config = sdk().config();
    config.mode = SimulationMode::Scripted;
    config.format(AdFormat::Banner).refresh = 10.0;
    config.format(AdFormat::Banner).loadDelay = 0.5;
    // Set before the banner is created, so that its first load is answered by the 0.5 s delay (25
    // frames) instead of waiting for Complete.
    sdk().SetConfig(config);
    sdk().CreateBanner("b1", AdViewPosition::BottomCenter);
    EXPECT_TRUE(sdk().IsAutoRefreshing(AdFormat::Banner, "b1"));
    Run(25);
    EXPECT_THAT(Take(), ElementsAre("banner loaded b1"));
    // The next load is due after 10 s of refresh interval and 0.5 s of loading, 525 frames in all.
    // Stopping one frame short pins the exact frame.
    Run(524); // 10.5 s after the load
    EXPECT_THAT(events, IsEmpty());
    Run(1);
    EXPECT_THAT(Take(), ElementsAre("banner loaded b1"));

    sdk().StopBannerAutoRefresh("b1");
    EXPECT_FALSE(sdk().IsAutoRefreshing(AdFormat::Banner, "b1"));
    // 2000 frames are 40 s, several refresh intervals long.
    Run(2000);
    EXPECT_THAT(events, IsEmpty());

    sdk().StartBannerAutoRefresh("b1");
    // Starting again begins a whole new interval: the load comes after another 525 frames, and the
    // 40 s spent stopped do not count towards it.
    Run(524);
    EXPECT_THAT(events, IsEmpty());
    Run(1);
    EXPECT_THAT(Take(), ElementsAre("banner loaded b1"));

    // In manual mode a refresh is one more request that waits for the test.
    sdk().SetMode(SimulationMode::Manual);
    // 500 frames are exactly the 10 s interval, after which the request is made but nothing
    // answers it.
    Run(500);
    EXPECT_EQ(sdk().pendingRequest("b1"), PendingRequest::Load);
}

TEST_F(AdViewsTest, ADestroyedViewIsGoneAndItsLateAnswersAreDropped)
{
    sdk().CreateBanner("b1", AdViewPosition::BottomCenter);
    // The answer is queued but deliberately not drained, so it is still on its way when the view
    // is destroyed.
    ASSERT_TRUE(sdk().Complete("b1"));
    // The Ref turns false once its object is destroyed, so it can be tested after the frame ends,
    // when a raw pointer would dangle.
    engine::Ref<SimulatedAdView> old = sdk().view(AdFormat::Banner, "b1");
    sdk().DestroyBanner("b1");
    EXPECT_EQ(sdk().view(AdFormat::Banner, "b1"), nullptr);
    EXPECT_FALSE(old->shown()) << "off screen at once";
    // One frame with a drain does both jobs: the frame's end destroys the object, and the drain
    // reaches the answer left in the queue.
    Run(1);
    EXPECT_FALSE(old) << "destroyed at the end of the frame";
    EXPECT_THAT(events, IsEmpty()) << "the answer of the destroyed view is dropped";

    // Creating it again makes a new view, loading from scratch.
    sdk().CreateBanner("b1", AdViewPosition::TopLeft);
    // Success here means the new view has a load request of its own to answer.
    ASSERT_TRUE(sdk().Complete("b1"));
    Drain();
    EXPECT_THAT(Take(), ElementsAre("banner loaded b1"));
}

TEST_F(AdViewsTest, AClickOnAShownViewExpandsAndCollapsesIt)
{
    sdk().CreateBanner("b1", AdViewPosition::BottomCenter);
    EXPECT_FALSE(sdk().Click("b1")) << "nothing to click before it is filled and shown";
    ASSERT_TRUE(sdk().Complete("b1"));
    sdk().ShowBanner("b1");
    // The first drain delivers the load and the second the revenue; both lines are then cleared so
    // that only the click's own callbacks remain.
    Drain();
    Drain();
    events.clear();
    // Invokes the button's handler directly, so the test needs no event system or input. One drain
    // then delivers all three callbacks in order.
    sdk().view(AdFormat::Banner, "b1")->button()->onClick().Invoke();
    Drain();
    EXPECT_THAT(Take(), ElementsAre("banner clicked b1", "banner expanded b1", "banner collapsed b1"));
}

} // namespace
} // namespace platform::ads

namespace platform::ads {
namespace {

// Covers two settings that outlast a single call: where a view was placed, and which thread runs
// the callbacks.
TEST_F(AdViewsTest, CallbacksMayBeAnsweredOnTheCallbackThreadWithTheViewPlacementKept)
{
    EXPECT_EQ(sdk().viewPlacement(AdFormat::MRec, "m1"), nullptr);
    sdk().CreateMRec("m1", 12.0f, 34.0f);
    const AdViewPlacement* placement = sdk().viewPlacement(AdFormat::MRec, "m1");
    ASSERT_NE(placement, nullptr);
    EXPECT_TRUE(placement->atOffsets);
    EXPECT_EQ(placement->offsets, engine::Vector2(12.0f, 34.0f));

    std::vector<bool> onCallbackThread;
    // This handler is added beside the fixture's recorder, so one load both notes the thread and
    // records its line.
    sdk().callbacks().mrec.onAdLoaded.Add([this, &onCallbackThread](const std::string&, const AdInfo&) {
        onCallbackThread.push_back(callbacks().IsCallbackThread());
    });
    sdk().SetCallbacksOnCallbackThread(true);
    ASSERT_TRUE(sdk().Complete("m1"));
    Drain();
    // The SDK's own state changed at the drain; the callback then ran on the callback thread.
    EXPECT_TRUE(sdk().view(AdFormat::MRec, "m1")->filled());
    // The list is read without further waiting, so the handler has to have finished by the time
    // Drain returns.
    EXPECT_THAT(onCallbackThread, ElementsAre(true));
    EXPECT_THAT(Take(), ElementsAre("mrec loaded m1"));

    sdk().SetCallbacksOnCallbackThread(false);
    sdk().CreateMRec("m1", AdViewPosition::Centered);
    // The placement is asked for again instead of reusing the earlier pointer, as creating the
    // view anew has replaced its position.
    EXPECT_FALSE(sdk().viewPlacement(AdFormat::MRec, "m1")->atOffsets);
    ASSERT_TRUE(sdk().Complete("m1"));
    Drain();
    // The first entry is from the load above; the second shows that with the setting off, the
    // handler runs outside the callback thread.
    EXPECT_THAT(onCallbackThread, ElementsAre(true, false));
    sdk().DestroyMRec("m1");
    EXPECT_EQ(sdk().viewPlacement(AdFormat::MRec, "m1"), nullptr);
}

} // namespace
} // namespace platform::ads
