/*
 * Drives the simulated ad SDK through start-up, loading, showing, clicking and closing full-screen
 * ads, and compares the event texts the fixture collects. In manual mode a request waits until the
 * test calls Complete or Fail; in scripted mode the configuration decides the answer and its
 * delay. Either way the answer arrives as an event only on a later drain, so a test acts, drains,
 * then takes the events. Frames last 0.02 s, which is where the frame counts passed to Run and
 * Frames come from.
 */
#include "engine/core/time.h"
#include "platform/ads/simulated_ad_overlay.h"
#include "tests/platform/ads/ads_test_support.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace platform::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FullScreenAdsTest : public testing::AdsTest {
protected:
    // A default AdsConfig already makes the SDK answer by itself. Only the start-up delay is set
    // to zero, so that initialization needs no frames to pass.
    AdsConfig Scripted()
    {
        AdsConfig config;
        config.init.delay = 0.0;
        return config;
    }
    // A loaded interstitial "i1", in manual mode.
    void LoadInterstitial()
    {
        // The SDK must have been started first: a load before that fails by itself and leaves no
        // request for Complete to answer. The events are cleared at the end so that a test sees
        // only what follows the load.
        sdk().LoadInterstitial("i1");
        ASSERT_TRUE(sdk().Complete("i1"));
        Drain();
        ASSERT_TRUE(sdk().IsInterstitialReady("i1"));
        events.clear();
    }
};

// Manual mode.

TEST_F(FullScreenAdsTest, StartUpWaitsForItsAnswerAndCarriesTheCountryCode)
{
    EXPECT_FALSE(sdk().CompleteInitialize()) << "nothing asked to start yet";
    sdk().InitializeSdk();
    // 100 frames are 2 s without an answer, and the SDK must still count as not started.
    Run(100);
    EXPECT_THAT(events, IsEmpty()) << "never answering is allowed";
    EXPECT_FALSE(sdk().initialized());

    ASSERT_TRUE(sdk().CompleteInitialize("VN"));
    EXPECT_THAT(events, IsEmpty()) << "the answer comes on the next drain";
    Drain();
    EXPECT_THAT(Take(), ElementsAre("initialized VN"));
    EXPECT_TRUE(sdk().initialized());
    EXPECT_FALSE(sdk().CompleteInitialize());

    // This time no CompleteInitialize is needed: an SDK that has started answers by itself, with
    // the country code it was given before.
    sdk().InitializeSdk();
    Drain();
    EXPECT_THAT(Take(), ElementsAre("initialized VN")) << "a second start answers again";
}

TEST_F(FullScreenAdsTest, ManualLoadsFillFailOrNeverAnswer)
{
    Start();
    sdk().LoadInterstitial("ok");
    sdk().LoadRewardedAd("bad");
    sdk().LoadAppOpenAd("silent");
    // A waiting request is looked up by its unit, and the same lookup tells a load from a show.
    EXPECT_EQ(sdk().pendingRequest("ok"), PendingRequest::Load);
    Run(10); // 0.2 s
    EXPECT_THAT(events, IsEmpty());

    // Answering only queues the event, and it ends the request at once, which is why a second
    // Complete is refused even before the drain.
    ASSERT_TRUE(sdk().Complete("ok"));
    ASSERT_TRUE(sdk().Fail("bad", "Network timeout"));
    EXPECT_FALSE(sdk().Complete("ok")) << "answered already";
    EXPECT_EQ(sdk().Complete("nobody").error, "no request of unit 'nobody' is waiting");
    EXPECT_THAT(events, IsEmpty());
    Drain();
    EXPECT_THAT(Take(), ElementsAre("interstitial loaded ok", "rewarded load failed bad: Network timeout"));
    // The ten frames run above, at 20 ms each, lie between the load and its failure.
    EXPECT_EQ(lastError.latencyMillis, 200) << "from the request to the answer";
    EXPECT_TRUE(sdk().IsInterstitialReady("ok"));
    EXPECT_FALSE(sdk().IsRewardedAdReady("bad"));

    Run(500);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_FALSE(sdk().IsAppOpenAdReady("silent"));
    EXPECT_EQ(sdk().pendingRequest("silent"), PendingRequest::Load);

    // A failure without a message uses the configured one; a load while one runs does nothing.
    sdk().LoadAppOpenAd("silent");
    // One Fail ends the wait and gives one event, so the repeated load above did not add a second
    // request.
    ASSERT_TRUE(sdk().Fail("silent"));
    Drain();
    EXPECT_THAT(Take(), ElementsAre("app_open load failed silent: No fill"));
}

TEST_F(FullScreenAdsTest, LoadsBeforeTheStartUpFail)
{
    // Start is left out on purpose. The failure is queued straight away, so no request is pending
    // and the test has nothing to answer.
    sdk().LoadInterstitial("i1");
    EXPECT_EQ(sdk().pendingRequest("i1"), PendingRequest::None);
    Drain();
    EXPECT_THAT(Take(), ElementsAre("interstitial load failed i1: The SDK is not initialized"));
}

TEST_F(FullScreenAdsTest, AdInfoCarriesTheUnitTheNetworkAndTheLoadLatency)
{
    // The current configuration is copied, which keeps manual mode. The format settings below
    // refer into that copy, so they take effect only through SetConfig.
    AdsConfig config = sdk().config();
    FormatSettings& s = config.format(AdFormat::Interstitial);
    s.networkName = "Sim A";
    s.networkPlacement = "floor_1";
    s.revenuePrecision = "exact";
    sdk().SetConfig(config);
    Start();
    sdk().LoadInterstitial("i1");
    Run(5);
    ASSERT_TRUE(sdk().Complete("i1"));
    Drain();
    EXPECT_EQ(lastInfo.adUnitIdentifier, "i1");
    EXPECT_EQ(lastInfo.adFormat, "INTERSTITIAL");
    EXPECT_EQ(lastInfo.networkName, "Sim A");
    EXPECT_EQ(lastInfo.networkPlacement, "floor_1");
    EXPECT_EQ(lastInfo.revenuePrecision, "exact");
    EXPECT_EQ(lastInfo.placement, "") << "shows carry no placement";
    // Five frames of 20 ms passed between the request and Complete.
    EXPECT_EQ(lastInfo.latencyMillis, 100);
}

TEST_F(FullScreenAdsTest, ShowDisplaysThenPaysAndCloseHides)
{
    Start();
    LoadInterstitial();
    sdk().ShowInterstitial("i1");
    EXPECT_EQ(sdk().pendingRequest("i1"), PendingRequest::Show);
    // In manual mode a show also waits for its answer, and nothing is on screen until Complete is
    // called.
    EXPECT_EQ(sdk().overlay(), nullptr);
    ASSERT_TRUE(sdk().Complete("i1"));
    Drain();
    EXPECT_THAT(Take(), ElementsAre("interstitial displayed i1", "interstitial revenue i1"));
    ASSERT_NE(sdk().overlay(), nullptr);
    // Being displayed already uses up the ad, before it is closed.
    EXPECT_FALSE(sdk().IsInterstitialReady("i1"));

    ASSERT_TRUE(sdk().Click("i1"));
    Drain();
    EXPECT_THAT(Take(), ElementsAre("interstitial clicked i1"));

    EXPECT_EQ(sdk().Close().error, "the close button of unit 'i1' is not shown yet");
    // The close button of this interstitial appears after a wait, so the Close above is refused;
    // 250 frames of 0.02 s make the 5 s that are enough.
    Run(250); // 5 s
    ASSERT_TRUE(sdk().Close());
    // The overlay goes within Close itself, while the hidden event still waits for the drain.
    EXPECT_EQ(sdk().overlay(), nullptr);
    Drain();
    EXPECT_THAT(Take(), ElementsAre("interstitial hidden i1"));
    EXPECT_EQ(sdk().Close().error, "no full-screen ad is on screen");

    // The advert is used up: another show needs another load.
    sdk().ShowInterstitial("i1");
    Drain();
    EXPECT_THAT(Take(), ElementsAre("interstitial display failed i1: The ad is not ready"));
}

TEST_F(FullScreenAdsTest, DisplayFailuresUseUpTheAdOrReportAShowThatCouldNotStart)
{
    Start();
    // With no ad loaded the show fails by itself, without a call to Fail, and the ad info must
    // still name the unit and the format.
    sdk().ShowRewardedAd("never_loaded");
    Drain();
    EXPECT_THAT(Take(), ElementsAre("rewarded display failed never_loaded: The ad is not ready"));
    EXPECT_EQ(lastInfo.adUnitIdentifier, "never_loaded");
    EXPECT_EQ(lastInfo.adFormat, "REWARDED");

    LoadInterstitial();
    sdk().ShowInterstitial("i1");
    ASSERT_TRUE(sdk().Fail("i1", "Creative broken"));
    Drain();
    EXPECT_THAT(Take(), ElementsAre("interstitial display failed i1: Creative broken"));
    EXPECT_EQ(sdk().overlay(), nullptr);
    // A display that fails after the show was accepted costs the ad, unlike the refused show
    // further down, which leaves its ad ready.
    EXPECT_FALSE(sdk().IsInterstitialReady("i1"));

    // While one advert is on screen another cannot show, and stays ready.
    LoadInterstitial();
    sdk().LoadAppOpenAd("o1");
    ASSERT_TRUE(sdk().Complete("o1"));
    sdk().ShowInterstitial("i1");
    ASSERT_TRUE(sdk().Complete("i1"));
    Drain();
    // Drops the load, display and revenue events of the set-up, so that only the refused show is
    // compared.
    events.clear();
    sdk().ShowAppOpenAd("o1");
    Drain();
    EXPECT_THAT(Take(), ElementsAre("app_open display failed o1: Another ad is already showing"));
    EXPECT_TRUE(sdk().IsAppOpenAdReady("o1"));
}

TEST_F(FullScreenAdsTest, RewardOnlyWhenClosedAfterTheCountdown)
{
    AdsConfig config = sdk().config();
    config.format(AdFormat::Rewarded).countdown = 2.0;
    config.format(AdFormat::Rewarded).rewardLabel = "coins";
    config.format(AdFormat::Rewarded).rewardAmount = 100;
    sdk().SetConfig(config);
    Start();
    // The ad is loaded again in each pass because the showing before it used it up.
    for (const bool waitForIt : {false, true}) {
        SCOPED_TRACE(waitForIt ? "closed after the countdown" : "closed early");
        sdk().LoadRewardedAd("r1");
        ASSERT_TRUE(sdk().Complete("r1"));
        Drain();
        sdk().ShowRewardedAd("r1");
        ASSERT_TRUE(sdk().Complete("r1"));
        Drain();
        events.clear();
        ASSERT_NE(sdk().overlay(), nullptr);
        EXPECT_TRUE(sdk().overlay()->closeButtonShown()) << "a rewarded ad may be closed at any time";
        // At 0.02 s a frame, 99 frames are 1.98 s of the 2 s countdown and 100 frames reach it
        // exactly, so one frame decides the reward.
        Run(waitForIt ? 100 : 99); // 2 s, or just under
        ASSERT_TRUE(sdk().Close("r1"));
        Drain();
        if (waitForIt) {
            EXPECT_THAT(Take(), ElementsAre("rewarded reward r1: 100 coins", "rewarded hidden r1"));
        } else {
            EXPECT_THAT(Take(), ElementsAre("rewarded hidden r1"));
        }
        // Another 2 s pass to show that neither a late reward nor a second hide follows.
        Run(100);
        EXPECT_THAT(events, IsEmpty());
    }
}

TEST_F(FullScreenAdsTest, ARewardReportedLateComesAfterTheHide)
{
    AdsConfig config = Scripted();
    // With no countdown the reward is earned as soon as the ad shows, so only the reward delay is
    // left to test.
    config.format(AdFormat::Rewarded).countdown = 0.0;
    config.format(AdFormat::Rewarded).rewardDelay = 0.3;
    sdk().SetConfig(config);
    Start();
    sdk().LoadRewardedAd("r1");
    // 25 frames are 0.5 s, the default load delay of a rewarded ad.
    Run(25);
    sdk().ShowRewardedAd("r1");
    Run(1);
    events.clear();
    ASSERT_TRUE(sdk().Close());
    // 14 frames are 0.28 s, still short of the 0.3 s reward delay; the single frame after them
    // reaches it.
    Run(14);
    EXPECT_THAT(Take(), ElementsAre("rewarded hidden r1"));
    Run(1);
    EXPECT_THAT(Take(), ElementsAre("rewarded reward r1: 1 reward"));
}

// Scripted mode.

TEST_F(FullScreenAdsTest, ScriptedLoadsAnswerAfterTheirDelayAsConfigured)
{
    AdsConfig config = Scripted();
    config.format(AdFormat::Interstitial).loadDelay = 0.5;
    config.format(AdFormat::Rewarded).fill = 0.0;
    config.format(AdFormat::Rewarded).failureMessage = "No inventory";
    // A negative delay means that the load is never answered.
    config.format(AdFormat::AppOpen).loadDelay = -1.0;
    sdk().SetConfig(config);
    Start();
    sdk().LoadInterstitial("i1");
    sdk().LoadRewardedAd("r1");
    sdk().LoadAppOpenAd("o1");
    // Scripted requests are not listed as pending, as they will be answered without the test.
    EXPECT_EQ(sdk().pendingRequest("i1"), PendingRequest::None) << "nothing waits for a test";
    Run(24);
    EXPECT_THAT(events, IsEmpty());
    Run(1);
    EXPECT_THAT(Take(), ElementsAre("interstitial loaded i1", "rewarded load failed r1: No inventory"));
    // The load was asked 25 frames before its answer, and 25 times 20 ms is 500. The 24 frames run
    // first stop at 480 ms.
    EXPECT_EQ(lastError.latencyMillis, 500);
    EXPECT_EQ(lastInfo.latencyMillis, 500);
    Run(1000);
    EXPECT_THAT(events, IsEmpty()) << "the app-open load never answers";
    EXPECT_FALSE(sdk().IsAppOpenAdReady("o1"));
}

TEST_F(FullScreenAdsTest, ScriptedFillIsSpreadEvenly)
{
    struct Case {
        double fill;
        const char* pattern; // one letter a load: f filled, x failed
    };
    // After n loads the number filled is n times the fill, rounded with halves going up. For 0.25
    // the second load gives 0.5, which rounds to 1, and the sixth gives 1.5, which rounds to 2, so
    // loads 2 and 6 fill. The count starts anew for each case.
    const Case cases[]
        = {{1.0, "ffffff"}, {0.0, "xxxxxx"}, {0.5, "fxfxfx"}, {0.25, "xfxxxf"}, {0.75, "ffxfff"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        AdsConfig config = Scripted();
        config.format(AdFormat::Interstitial).fill = c.fill;
        config.format(AdFormat::Interstitial).loadDelay = 0.0;
        sdk().SetConfig(config);
        Start();
        std::string pattern;
        for (int i = 0; i < 6; ++i) {
            // Each load has a unit of its own, such as "0.500000/0", so an ad that filled earlier
            // cannot make a failed load look ready.
            const std::string unit = std::to_string(c.fill) + "/" + std::to_string(i);
            sdk().LoadInterstitial(unit);
            Drain();
            pattern += sdk().IsInterstitialReady(unit) ? 'f' : 'x';
        }
        EXPECT_EQ(pattern, c.pattern);
    }
}

// The parameter is the start-up delay in seconds, where a negative value stands for no answer at
// all.
class ScriptedAdStartUpTest : public FullScreenAdsTest, public ::testing::WithParamInterface<double> { };

TEST_P(ScriptedAdStartUpTest, AnswersAfterItsDelayOrNever)
{
    const double delay = GetParam();
    AdsConfig config;
    config.init.delay = delay;
    config.init.countryCode = "DE";
    sdk().SetConfig(config);
    sdk().InitializeSdk();
    // 99 frames are 1.98 s, so the 2 s answer is due on the next frame and not before.
    Run(99);
    EXPECT_THAT(events, IsEmpty());
    Run(1);
    if (delay > 0.0) {
        EXPECT_THAT(Take(), ElementsAre("initialized DE"));
    }
    Run(500);
    // The 2 s case has already taken its event, so an empty list rules out a second answer there
    // and any answer in the other case.
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(sdk().initialized(), delay > 0.0);
}

INSTANTIATE_TEST_SUITE_P(LateOrNever, ScriptedAdStartUpTest, ::testing::Values(2.0, -1.0));

TEST_F(FullScreenAdsTest, ScriptedShowFailsWhenConfigured)
{
    AdsConfig config = Scripted();
    config.format(AdFormat::AppOpen).showFails = true;
    config.format(AdFormat::AppOpen).loadDelay = 0.0;
    sdk().SetConfig(config);
    Start();
    sdk().LoadAppOpenAd("o1");
    Drain();
    sdk().ShowAppOpenAd("o1");
    Drain();
    EXPECT_THAT(Take(),
        ElementsAre("app_open loaded o1", "app_open display failed o1: The ad could not be displayed"));
    // The ad did load, but the display failure means that no overlay was ever left on screen.
    EXPECT_EQ(sdk().overlay(), nullptr);
}

TEST_F(FullScreenAdsTest, RevenueIsReportedAsConfiguredWhateverItsValue)
{
    // NaN is unequal to every value, itself included, so it needs std::isnan below where the
    // others use a plain comparison.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double revenue : {0.0125, 0.0, -0.5, nan}) {
        SCOPED_TRACE(revenue);
        AdsConfig config = Scripted();
        config.format(AdFormat::Rewarded).revenue = revenue;
        config.format(AdFormat::Rewarded).loadDelay = 0.0;
        sdk().SetConfig(config);
        Start();
        sdk().LoadRewardedAd("r1");
        Drain();
        sdk().ShowRewardedAd("r1");
        Drain();
        ASSERT_THAT(
            events, ElementsAre("rewarded loaded r1", "rewarded displayed r1", "rewarded revenue r1"));
        events.clear();
        if (std::isnan(revenue)) {
            EXPECT_TRUE(std::isnan(lastInfo.revenue));
        } else {
            EXPECT_EQ(lastInfo.revenue, revenue);
        }
        // The ad must be closed before the next pass, since a second ad cannot show while one is
        // on screen. The drain and the clear then remove its closing events.
        ASSERT_TRUE(sdk().Close());
        Drain();
        events.clear();
    }
}

TEST_F(FullScreenAdsTest, InTheGameCallbacksRunEachFrameEvenWhenTimeIsFrozen)
{
    AdsConfig config = Scripted();
    config.format(AdFormat::Interstitial).loadDelay = 0.1;
    sdk().SetConfig(config);
    // From here each frame drains by itself, as in the game, so the test calls only Frames.
    callbacks().SetDrainEachFrame(true);
    // Scale zero stops game time, yet the load delay below must still run out.
    engine::Time::SetTimeScale(0.0f);
    sdk().InitializeSdk();
    sdk().LoadInterstitial("i1"); // before the start-up has answered
    Frames(10);
    EXPECT_THAT(
        Take(), ElementsAre("initialized US", "interstitial load failed i1: The SDK is not initialized"));
    sdk().LoadInterstitial("i1");
    // Four frames are 0.08 s of the 0.1 s load delay, and the fifth completes it.
    Frames(4);
    EXPECT_THAT(events, IsEmpty());
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("interstitial loaded i1"));
}

} // namespace
} // namespace platform::ads
