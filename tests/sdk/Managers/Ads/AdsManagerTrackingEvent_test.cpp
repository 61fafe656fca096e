/*
 * Raises the ad callback events by hand and compares what reaches analytics and the stored
 * counters. Start builds the SDK scene, brings the analytics back end up and then attaches the
 * tracking for the chosen formats; the static helpers give the JSON lines that the tests compare
 * as whole text. The counters live in the user data, so one test saves the preferences and boots
 * again to see them carried over. The last two tests switch formats or the whole tracking off, to
 * show when no listener is attached.
 */
#include "sdk/Managers/Ads/AdsManagerTrackingEvent.h"

#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "sdk/Data/AdsManagerCallbacks.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::SdkScene;
using Mavik::Data::AdData;
using Mavik::Data::AdNetwork;
using Mavik::Data::AdPaid;
using Mavik::Data::AdShowStatus;
using Mavik::Data::AdsManagerCallbacks;
using Mavik::Data::AdUnitType;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class AdsManagerTrackingEventTest : public lanesplit::testing::SdkTest {
protected:
    // The SDK's objects with analytics started (its back end ready), and the ad events listened to
    // for the formats given.
    void Start(
        bool banner = true, bool inters = true, bool reward = true, bool openAd = true, bool native = true)
    {
        SdkSettings settings;
        // Automatic start-up is off so that the test itself decides when analytics starts.
        settings.SDK_AUTO_INIT = false;
        scene_ = SdkScene::Build(settings);
        scene_.analytics->Initialize();
        // The back end becomes ready over some frames and not inside Initialize. Tracking is
        // attached after them, because an event raised earlier would be held back instead of sent.
        Frames(3);
        // A failing ASSERT returns from Start alone; the calling test would run on without the
        // tracking attached.
        ASSERT_EQ(scene_.firebase->IsInitialized(), true);
        AdsManagerTrackingEvent::Initialize(banner, inters, reward, openAd, native);
    }
    // The ad life-cycle events sent, as their JSON lines.
    static std::vector<std::string> AdEvents()
    {
        // The filter takes each event whose name begins with ad_, so ad_impression is counted here
        // as well as the load and show events.
        std::vector<std::string> lines;
        for (const std::string& line : AnalyticsCalls("LogEvent")) {
            if (line.find(R"("name":"ad_)") != std::string::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    static std::string Sent(const std::string& name, const std::string& parameters)
    {
        // Comparisons are on the whole line, so the order of the parameters and the missing spaces
        // matter. An event ad_inters_load with one parameter gives
        // {"call":"LogEvent","name":"ad_inters_load","parameters":{"ad_unit_name":"unit-id"}}.
        return R"({"call":"LogEvent","name":")" + name + R"(","parameters":{)" + parameters + "}}";
    }
    static std::string Property(const std::string& name, const std::string& value)
    {
        return R"({"call":"SetUserProperty","name":")" + name + R"(","value":")" + value + R"("})";
    }

    SdkScene scene_;
};

// One value serves all formats: the event names below follow the callback class that raises the
// event, not the Interstitial type stored here.
const AdData kAd{"win_ui", "unit-id", AdUnitType::Interstitial, "Source"};

TEST_F(AdsManagerTrackingEventTest, EachFormatsEventsGoOutWithTheirNamesAndParametersInOrder)
{
    Start();
    using Raise = std::function<void(const AdData&)>;
    // One raised event: what labels a failure, raise fires the event, and sent is the complete
    // line expected from it.
    struct Case {
        const char* what;
        Raise raise;
        std::string sent;
    };
    // The unit, placement and source of every line below; the durations are 2.9 s and 0.4 s.
    const std::string unit = R"("ad_unit_name":"unit-id")";
    const std::string placement = R"("ad_placement":"win_ui")";
    const std::string source = R"("ad_source":"Source")";
    // The pointer argument carries no object; it lets the compiler deduce Holder, so one lambda
    // builds the rows for four callback classes. The infix becomes part of the name: openad gives
    // ad_openad_load. Durations go out as text in whole seconds, 2.9 as "2" and 0.4 as "1".
    const auto loadCases = [&]<typename Holder>(Holder*, const std::string& infix) {
        return std::vector<Case>{
            {"load", [](const AdData& ad) { Holder::OnLoadEvent().Invoke(ad); },
                Sent("ad_" + infix + "_load", unit)},
            {"loaded", [](const AdData& ad) { Holder::OnLoadedEvent().Invoke(ad, 2.9f); },
                Sent("ad_" + infix + "_load_success", unit + R"(,"duration":"2",)" + source)},
            {"load failed",
                [](const AdData& ad) { Holder::OnLoadedFailedEvent().Invoke(ad, 0.4f, "No fill"); },
                Sent("ad_" + infix + "_load_failed", unit + R"(,"duration":"1","message":"No fill")")},
            {"show", [](const AdData& ad) { Holder::OnDisplayEvent().Invoke(ad); },
                Sent("ad_" + infix + "_show", placement + "," + unit)},
        };
    };
    std::vector<Case> cases;
    for (auto&& group : {loadCases(static_cast<AdsManagerCallbacks::Banner*>(nullptr), "banner"),
             loadCases(static_cast<AdsManagerCallbacks::OpenAd*>(nullptr), "openad"),
             loadCases(static_cast<AdsManagerCallbacks::Interstitial*>(nullptr), "inters"),
             loadCases(static_cast<AdsManagerCallbacks::Rewarded*>(nullptr), "reward")}) {
        cases.insert(cases.end(), group.begin(), group.end());
    }
    // These rows are written out one by one because the order of the parameters changes with the
    // event: an interstitial's show_success begins with the placement, but its show_failed and
    // show_completed begin with the unit.
    const std::vector<Case> showCases{
        {"banner shown", [](const AdData& ad) { AdsManagerCallbacks::Banner::OnDisplayedEvent().Invoke(ad); },
            Sent("ad_banner_show_success", placement + "," + unit + "," + source)},
        {"banner done",
            [](const AdData& ad) {
                AdsManagerCallbacks::Banner::OnDisplayCompletedEvent().Invoke(ad, AdShowStatus::ShowOk);
            },
            Sent("ad_banner_show_completed", placement + "," + unit + R"(,"status":"ShowOk")")},
        {"open ad shown",
            [](const AdData& ad) { AdsManagerCallbacks::OpenAd::OnDisplayedEvent().Invoke(ad); },
            Sent("ad_openad_show_success", placement + "," + unit + "," + source)},
        {"open ad failed",
            [](const AdData& ad) { AdsManagerCallbacks::OpenAd::OnDisplayFailedEvent().Invoke(ad, "Busy"); },
            Sent("ad_openad_show_failed", placement + "," + unit + "," + source + R"(,"message":"Busy")")},
        {"open ad done",
            [](const AdData& ad) {
                AdsManagerCallbacks::OpenAd::OnDisplayCompletedEvent().Invoke(
                    ad, AdShowStatus::AdNotAvailable);
            },
            Sent("ad_openad_show_completed", placement + "," + unit + R"(,"status":"AdNotAvailable")")},
        {"interstitial shown",
            [](const AdData& ad) { AdsManagerCallbacks::Interstitial::OnDisplayedEvent().Invoke(ad); },
            Sent("ad_inters_show_success", placement + "," + unit + "," + source)},
        {"interstitial failed",
            [](const AdData& ad) {
                AdsManagerCallbacks::Interstitial::OnDisplayFailedEvent().Invoke(ad, "Busy");
            },
            Sent("ad_inters_show_failed", unit + "," + placement + "," + source + R"(,"message":"Busy")")},
        {"interstitial done",
            [](const AdData& ad) {
                AdsManagerCallbacks::Interstitial::OnDisplayCompletedEvent().Invoke(
                    ad, AdShowStatus::ShowFailed);
            },
            Sent("ad_inters_show_completed", unit + "," + placement + R"(,"status":"ShowFailed")")},
        {"rewarded shown",
            [](const AdData& ad) { AdsManagerCallbacks::Rewarded::OnDisplayedEvent().Invoke(ad); },
            Sent("ad_reward_show_success", unit + "," + placement + "," + source)},
        {"rewarded failed",
            [](const AdData& ad) {
                AdsManagerCallbacks::Rewarded::OnDisplayFailedEvent().Invoke(ad, "Busy");
            },
            Sent("ad_reward_show_failed", unit + "," + placement + "," + source + R"(,"message":"Busy")")},
        {"rewarded done",
            [](const AdData& ad) {
                AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Invoke(
                    ad, AdShowStatus::ShowOk, true);
            },
            Sent("ad_reward_show_completed", unit + "," + placement + R"(,"status":"ShowOk")")},
    };
    cases.insert(cases.end(), showCases.begin(), showCases.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counting before and after catches an event that is sent twice or not at all, and the
        // ASSERT keeps back() from being called on an empty list.
        const size_t before = AdEvents().size();
        c.raise(kAd);
        const std::vector<std::string> sent = AdEvents();
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back(), c.sent);
    }

    // Clicks and closes send nothing.
    const size_t before = AdEvents().size();
    // These events are raised with the tracking of their formats switched on, so the unchanged
    // count is not the result of a missing format.
    AdsManagerCallbacks::Interstitial::OnClickedEvent().Invoke(kAd);
    AdsManagerCallbacks::Banner::OnClosedEvent().Invoke(kAd);
    AdsManagerCallbacks::Rewarded::OnClosedEvent().Invoke(kAd);
    EXPECT_EQ(AdEvents().size(), before);
}

TEST_F(AdsManagerTrackingEventTest, DisplayedInterstitialsAndRewardedAdsCountUpAndSendTheirCounters)
{
    Start();
    AdsManagerCallbacks::Interstitial::OnDisplayedEvent().Invoke(kAd);
    AdsManagerCallbacks::Banner::OnDisplayedEvent().Invoke(kAd);
    AdsManagerCallbacks::OpenAd::OnDisplayedEvent().Invoke(kAd);
    AdsManagerCallbacks::Interstitial::OnDisplayedEvent().Invoke(kAd);
    AdsManagerCallbacks::Rewarded::OnDisplayedEvent().Invoke(kAd);
    // Two interstitials and one rewarded ad give a total of 3. The banner and the open ad
    // displayed between them leave all three counters alone.
    EXPECT_EQ(DataSdkManager::UserData::AdInterstitial(), 2);
    EXPECT_EQ(DataSdkManager::UserData::AdReward(), 1);
    EXPECT_EQ(DataSdkManager::UserData::AdTotal(), 3);
    std::vector<std::string> properties;
    // The name prefix keeps the comparison to the ad counters, whatever other user properties are
    // set during start-up.
    for (const std::string& line : AnalyticsCalls("SetUserProperty")) {
        if (line.find(R"("name":"ad_)") != std::string::npos) {
            properties.push_back(line);
        }
    }
    EXPECT_THAT(properties,
        ElementsAre(Property("ad_interstitial", "1"), Property("ad_total", "1"),
            Property("ad_interstitial", "2"), Property("ad_total", "2"), Property("ad_reward", "1"),
            Property("ad_total", "3")));
    // The counters go out before the show event.
    const std::vector<std::string> calls = AnalyticsCalls();
    // Gives the position of the first equal line, or the size of the list when there is none. The
    // total is searched together with its value 3, since ad_total is sent three times.
    const auto at = [&calls](const std::string& line) {
        return std::find(calls.begin(), calls.end(), line) - calls.begin();
    };
    EXPECT_LT(at(Property("ad_total", "3")),
        at(Sent("ad_reward_show_success",
            R"("ad_unit_name":"unit-id","ad_placement":"win_ui","ad_source":"Source")")));

    // Once the preferences are saved, the counters are kept for the next launch, and only grow.
    engine::Preferences::Save();
    // The new run starts from the saved preferences, so the rewarded counter goes on from 1 to 2
    // and the total from 3 to 4. Start has to follow, to build the scene and attach the tracking
    // in that run.
    Boot();
    Start();
    AdsManagerCallbacks::Rewarded::OnDisplayedEvent().Invoke(kAd);
    EXPECT_EQ(DataSdkManager::UserData::AdReward(), 2);
    EXPECT_EQ(DataSdkManager::UserData::AdTotal(), 4);

    // A damaged counter at the largest value stays there.
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    // One more would overflow a signed 32-bit integer, which is undefined behaviour in C++, so the
    // counters have to stop at 2147483647.
    DataSdkManager::UserData::SetAdInterstitial(kLargest);
    DataSdkManager::UserData::SetAdTotal(kLargest);
    AdsManagerCallbacks::Interstitial::OnDisplayedEvent().Invoke(kAd);
    EXPECT_EQ(DataSdkManager::UserData::AdInterstitial(), kLargest);
    EXPECT_EQ(DataSdkManager::UserData::AdTotal(), kLargest);
}

// Before the analytics back end is ready: the counters grow, the events wait for it, and the
// properties are refused, each with its line, and not set later.
TEST_F(AdsManagerTrackingEventTest, BeforeTheBackEndIsReadyTheCountersGrowAndTheEventsWait)
{
    SdkSettings settings;
    settings.SDK_AUTO_INIT = false;
    scene_ = SdkScene::Build(settings);
    // Tracking is attached while analytics has not been started, so the event raised next meets a
    // back end that cannot send yet.
    AdsManagerTrackingEvent::Initialize(true, true, true, true, true);
    AdsManagerCallbacks::Interstitial::OnDisplayedEvent().Invoke(kAd);
    EXPECT_EQ(DataSdkManager::UserData::AdInterstitial(), 1);
    EXPECT_EQ(DataSdkManager::UserData::AdTotal(), 1);
    EXPECT_THAT(AdEvents(), IsEmpty());
    EXPECT_TRUE(log().Contains(
        "[SDK]: FirebaseManager:SetProperty: {ad_interstitial:1} was failed:  Firebase is not Initialized"));
    EXPECT_TRUE(log().Contains(
        "[SDK]: FirebaseManager:SetProperty: {ad_total:1} was failed:  Firebase is not Initialized"));

    scene_.analytics->Initialize();
    Frames(3);
    // The waiting event goes out once with the parameters it was raised with, now that the back
    // end is ready.
    EXPECT_THAT(AdEvents(),
        ElementsAre(Sent("ad_inters_show_success",
            R"("ad_placement":"win_ui","ad_unit_name":"unit-id","ad_source":"Source")")));
    // A refused property is not queued as an event is, so even after the start-up no ad counter
    // may appear among the properties that were set.
    for (const std::string& line : AnalyticsCalls("SetUserProperty")) {
        EXPECT_EQ(line.find(R"("name":"ad_)"), std::string::npos) << line;
    }
}

TEST_F(AdsManagerTrackingEventTest, RoundTimeGivesWholeSecondsWithAnythingUpToOneAsOne)
{
    struct Case {
        float time;
        int32_t rounded;
    };
    // Above 1 the fraction is dropped, so 1.5 gives 1 and 59.99 gives 59. Anything above 0 and up
    // to 1 counts as one second, while zero and negative times give 0. NaN and infinity have no
    // integer value, and converting them directly would be undefined, so they map to 0 and to the
    // largest int32.
    for (const Case& c : {Case{-1.0f, 0}, Case{0.0f, 0}, Case{0.0001f, 1}, Case{0.4f, 1}, Case{1.0f, 1},
             Case{1.5f, 1}, Case{2.9f, 2}, Case{59.99f, 59}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
             Case{std::numeric_limits<float>::infinity(), std::numeric_limits<int32_t>::max()}}) {
        EXPECT_EQ(AdsManagerTrackingEvent::RoundTime(c.time), c.rounded) << c.time;
    }
}

TEST_F(AdsManagerTrackingEventTest, RevenueIsReportedWithTheFormatNameAndAnInvalidOneIsRefusedWithItsLine)
{
    Start();
    // A revenue of zero is valid and is still reported; refusal begins below zero. The texts
    // "estimated" and "US" do not appear among the expected parameters.
    AdPaid paid{"estimated", 0.0, "USD", AdNetwork::AppLovin, "US"};
    // An MREC is a banner-format unit.
    const AdData mrec{"settings", "mrec-id", AdUnitType::Banner, "Source"};
    AdsManagerCallbacks::Banner::OnPaidEvent().Invoke(mrec, paid);
    EXPECT_EQ(LastSent("ad_impression"),
        Sent("ad_impression",
            R"("ad_platform":"AppLovin","ad_source":"Source","ad_unit_name":"mrec-id",)"
            R"("ad_format":"Banner","currency":"USD","value":0.0)"));
    paid.Revenue = 0.0015;
    // The reported format follows the type of the unit in the event's data, here Reward, and the
    // small amount must come through without being rounded to 0.0.
    AdsManagerCallbacks::Rewarded::OnPaidEvent().Invoke(
        {"spin", "reward-id", AdUnitType::Reward, "Net"}, paid);
    EXPECT_THAT(
        LastSent("ad_impression"), HasSubstr(R"("ad_format":"Reward","currency":"USD","value":0.0015)"));
    AdsManagerCallbacks::Native::OnPaidEvent().Invoke({"", "native-id", AdUnitType::Native, ""}, paid);
    EXPECT_THAT(LastSent("ad_impression"), HasSubstr(R"("ad_format":"Native")"));

    // Cleared here so that the exact list of error lines below holds the two refusals and nothing
    // from the start-up.
    log().Clear();
    const size_t sent = SentEvents().size();
    // NaN needs its own check in the validation: each ordered comparison with it is false, so
    // testing for less than zero alone would let it pass.
    for (const double revenue : {-0.01, std::nan("")}) {
        paid.Revenue = revenue;
        AdsManagerCallbacks::Interstitial::OnPaidEvent().Invoke(kAd, paid);
    }
    EXPECT_EQ(SentEvents().size(), sent);
    EXPECT_THAT(log().lines(engine::LogType::Error),
        ElementsAre(
            "[SDK]: Paid unit-id: Revenue is invalid -0.01", "[SDK]: Paid unit-id: Revenue is invalid NaN"));
}

TEST_F(AdsManagerTrackingEventTest, OnlyTheFormatsSwitchedOnAreListenedTo)
{
    Start(/*banner=*/false, /*inters=*/true, /*reward=*/false, /*openAd=*/false, /*native=*/false);
    AdsManagerCallbacks::Banner::OnLoadEvent().Invoke(kAd);
    AdsManagerCallbacks::Rewarded::OnDisplayedEvent().Invoke(kAd);
    AdsManagerCallbacks::OpenAd::OnDisplayEvent().Invoke(kAd);
    // The revenue of 1.0 is a valid amount, so the missing ad_impression comes from the format
    // being switched off and not from a refusal.
    AdsManagerCallbacks::Native::OnPaidEvent().Invoke(kAd, AdPaid{"", 1.0, "USD", AdNetwork::AppLovin, ""});
    EXPECT_THAT(AdEvents(), IsEmpty());
    EXPECT_THAT(SentEvents(), Not(Contains("ad_impression")));
    EXPECT_EQ(DataSdkManager::UserData::AdReward(), 0);
    // The one format left on is raised last, which shows that the silence before it was not caused
    // by tracking that failed to attach.
    AdsManagerCallbacks::Interstitial::OnLoadEvent().Invoke(kAd);
    EXPECT_THAT(AdEvents(), ElementsAre(Sent("ad_inters_load", R"("ad_unit_name":"unit-id")")));
}

// The facade listens for the ad events only when the settings' tracking switch is on, and then
// only for the formats that have a network.
TEST_F(AdsManagerTrackingEventTest, TheFacadeListensOnlyWhenTheTrackingSwitchIsOn)
{
    for (const bool tracking : {false, true}) {
        SCOPED_TRACE(tracking);
        // Each pass gets a run and a scene of its own, so that what the facade attaches is decided
        // by this pass's switch.
        Boot();
        SdkSettings settings;
        settings.SDK_AUTO_INIT = false;
        settings.AD_TRACKING_DEFAULT = tracking;
        settings.INTERS_NETWORK = AdNetwork::AppLovin;
        settings.BANNER_NETWORK = AdNetwork::AppLovin;
        const SdkScene scene = SdkScene::Build(settings);
        // Analytics is up before the facade starts, so events are sent as they are raised and can
        // be counted without more frames.
        scene.analytics->Initialize();
        Frames(3);
        // The listeners are attached during this call: the events below are raised straight after
        // it, with no frame in between and no network reporting ready.
        scene.ads->Initialize();
        AdsManagerCallbacks::Interstitial::OnLoadEvent().Invoke(kAd);
        AdsManagerCallbacks::Interstitial::OnDisplayedEvent().Invoke(kAd);
        AdsManagerCallbacks::Banner::OnPaidEvent().Invoke(
            kAd, AdPaid{"", 0.5, "USD", AdNetwork::AppLovin, ""});
        AdsManagerCallbacks::Rewarded::OnDisplayedEvent().Invoke(kAd); // no network for rewarded ads
        // With tracking on, the three are the interstitial's load, its show success and the
        // banner's ad_impression, whose name also begins with ad_. The rewarded event adds
        // nothing.
        EXPECT_EQ(AdEvents().size(), tracking ? 3u : 0u);
        EXPECT_EQ(LastSent("ad_impression").empty(), !tracking);
        EXPECT_EQ(DataSdkManager::UserData::AdInterstitial(), tracking ? 1 : 0);
        EXPECT_EQ(DataSdkManager::UserData::AdReward(), 0);
        EXPECT_EQ(DataSdkManager::UserData::AdTotal(), tracking ? 1 : 0);
    }
}

} // namespace
