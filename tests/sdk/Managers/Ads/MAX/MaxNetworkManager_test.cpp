/*
 * Drives the MAX binding against a simulated mediation SDK in manual mode, where a request stays
 * pending until the test completes it. The fixture puts the settings, the manager objects and the
 * simulated SDK in place, spawns the binding over them, and can carry it through start-up and
 * through single loads. The tests then compare the unit's own state, the SDK's record of views and
 * requests, and the events raised through AdsManagerCallbacks. Reports travel from the SDK's
 * callbacks through the binding to the main thread, so frames have to run between an SDK answer
 * and a check of those events.
 */
#include "sdk/Managers/Ads/MAX/MaxNetworkManager.h"

#include "engine/core/rect.h"
#include "engine/core/screen.h"
#include "engine/net/network.h"
#include "platform/ads/mediation_sdk.h"
#include "sdk/Data/AdUnitTime.h"
#include "sdk/Data/AdsManagerCallbacks.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/Analytics/TiktokManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/SO/SdkSettings.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::Spawn;
using Mavik::Data::AdData;
using Mavik::Data::AdNetwork;
using Mavik::Data::AdPaid;
using Mavik::Data::AdsManagerCallbacks;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdUnitSize;
using Mavik::Data::AdUnitType;
using Mavik::Data::AdViewOptions;
using platform::ads::AdFormat;
using platform::ads::AdViewPosition;
using platform::ads::MediationSdk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The id is derived from the name: Unit("mrec", ...) is asked for as "mrec" in the manager's
// ByName, load and show calls and as "mrec-id" in the SDK. For the Banner type the size picks the
// list: MREC goes to the medium rectangles, while Banner, Adaptive and the default None go to the
// banners.
AdUnitConfig Unit(const std::string& name, AdUnitType type, AdUnitSize size = AdUnitSize::None)
{
    AdUnitConfig config;
    config.Name = name;
    config.AdUnitIdAndroid = name + "-id";
    config.Type = type;
    config.Size = size;
    return config;
}

// The binding's network operations, for the tests that call them one by one.
class OpenMaxNetworkManager : public MaxNetworkManager {
public:
    using MaxNetworkManager::HideNetworkBanner;
    using MaxNetworkManager::LoadNetworkBanner;
    using MaxNetworkManager::ShowNetworkBanner;
};

class MaxNetworkManagerTest : public lanesplit::testing::SdkTest {
protected:
    // The SDK objects and the binding over the simulated SDK in manual mode, online.
    OpenMaxNetworkManager* Build(
        std::vector<AdUnitConfig> units, double density = 1.0, SdkSettings settings = {})
    {
        // The settings are a by-value copy, so the caller's object keeps its own unit list;
        // whatever list came in is replaced by `units`.
        settings.APPLOVIN_AD_UNIT = std::move(units);
        // The manager gets its own const copy, so the settings must be complete by this point;
        // later changes to the local object would not reach it.
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
        Spawn<MainThreadExecutor>("MainThreadExecutor");
        Spawn<AdsManager>("AdsManager");
        engine::GetOrAddSubsystem<engine::net::Network>()->SetSimulatedReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        sdk = engine::GetOrAddSubsystem<MediationSdk>();
        platform::ads::AdsConfig config;
        // Manual mode leaves the start-up and each load pending until CompleteInitialize or
        // Complete is called, which lets a test look at the state in between.
        config.mode = platform::ads::SimulationMode::Manual;
        config.density = density;
        sdk->SetConfig(config);
        // Spawned last, so that the settings, the executor, the reachability and the SDK's
        // configuration are in place when the binding comes up. Its unit lists can be read
        // straight after this, without Initialize.
        return Spawn<OpenMaxNetworkManager>("MaxNetworkManager");
    }
    // Started, with the SDK's configuration from `country`.
    OpenMaxNetworkManager* Started(
        std::vector<AdUnitConfig> units, const std::string& country = "US", const SdkSettings& settings = {})
    {
        // The density is fixed at 1.0 here; a test that needs another one calls Build itself.
        OpenMaxNetworkManager* max = Build(std::move(units), 1.0, settings);
        max->Initialize();
        // Initialize has to come first, since it gives the SDK the start-up that is completed
        // here. The frames after it let the binding take up the answer before its state is read.
        EXPECT_TRUE(sdk->CompleteInitialize(country));
        Frames(2);
        EXPECT_EQ(max->IsInitialized(), true);
        return max;
    }
    // The simulated SDK's answer to a pending request, then the frames the binding's report needs.
    void Answer(const std::string& adUnitId)
    {
        // A fatal assertion leaves only this helper: if the SDK had nothing to complete for the
        // id, the frames are skipped but the calling test goes on.
        ASSERT_TRUE(sdk->Complete(adUnitId));
        Frames(2);
    }
    const platform::ads::AdViewPlacement& Placement(AdFormat format, const std::string& id)
    {
        const platform::ads::AdViewPlacement* placement = sdk->viewPlacement(format, id);
        EXPECT_NE(placement, nullptr) << id;
        // A missing view is recorded as a failure and then replaced by a default placement, so the
        // test can continue without reading through null. The object is static because a reference
        // to it is returned and must outlive the call.
        static const platform::ads::AdViewPlacement none;
        return placement != nullptr ? *placement : none;
    }

    // Null until Build runs, so a test goes through Build or Started before using it. Tests that
    // boot a second time also build a second time, which fetches the pointer anew.
    MediationSdk* sdk = nullptr;
};

TEST_F(MaxNetworkManagerTest, UnitsAreBuiltFromTheSettingsIntoTheirFormatsLists)
{
    MaxNetworkManager* max
        = Build({Unit("open", AdUnitType::OpenAd), Unit("banner", AdUnitType::Banner, AdUnitSize::Banner),
            Unit("mrec", AdUnitType::Banner, AdUnitSize::MREC), Unit("inter", AdUnitType::Interstitial),
            Unit("reward", AdUnitType::Reward), Unit("both", AdUnitType::InterstitialReward),
            Unit("native", AdUnitType::Native), Unit("custom", AdUnitType::NativeCustom),
            Unit("adaptive", AdUnitType::Banner, AdUnitSize::Adaptive)});
    EXPECT_EQ(max->NetworkName(), "AppLovin");
    EXPECT_TRUE(max->IsActive());
    EXPECT_NE(max->GetOpenAdById("open-id"), nullptr);
    EXPECT_NE(max->GetMRecById("mrec-id"), nullptr);
    EXPECT_EQ(max->GetBannerById("mrec-id"), nullptr);
    // An empty name gives the banner that comes first in the settings: "banner" stands before
    // "adaptive", and the medium rectangle between them is not counted because it lives in another
    // list.
    EXPECT_EQ(max->GetBannerByName(""), max->GetBannerById("banner-id"));
    EXPECT_NE(max->GetBannerById("adaptive-id"), nullptr);
    EXPECT_NE(max->GetInterstitialById("inter-id"), nullptr);
    EXPECT_NE(max->GetRewardedById("reward-id"), nullptr);
    // The combined interstitial-reward type and the two native types may appear in the settings,
    // but none of these lookups finds a unit for them.
    for (const char* skipped : {"both-id", "native-id", "custom-id"}) {
        EXPECT_EQ(max->GetInterstitialById(skipped), nullptr);
        EXPECT_EQ(max->GetRewardedById(skipped), nullptr);
        EXPECT_EQ(max->GetBannerById(skipped), nullptr);
        EXPECT_EQ(max->GetOpenAdById(skipped), nullptr);
    }
    // Medium rectangles are MaxBanner objects too, only kept in their own list. Building the unit
    // makes no view yet, so the flag stays false until a load.
    EXPECT_FALSE(dynamic_cast<MaxBanner*>(max->GetMRecById("mrec-id"))->IsInitialized);
}

TEST_F(MaxNetworkManagerTest, PositionsMapToTheSdksCodesForBannersAndMediumRectangles)
{
    OpenMaxNetworkManager* max = Build({Unit("banner", AdUnitType::Banner)});
    // Both mappings can be read from one unit, whatever its size, because they follow the current
    // options. That is why a single banner serves for both columns of the table.
    auto* banner = static_cast<MaxBanner*>(max->GetBannerByName("banner"));
    struct Case {
        int32_t position;
        AdViewPosition banner;
        AdViewPosition mrec;
    };
    using P = AdViewPosition;
    // The two columns differ only at 6, 7 and 8: a medium rectangle gets a centred anchor there,
    // while a banner falls back to the bottom centre. Position 9 and the unlisted 42 end at the
    // bottom centre for both.
    for (const Case& c : {Case{0, P::TopCenter, P::TopCenter}, Case{1, P::BottomCenter, P::BottomCenter},
             Case{2, P::TopLeft, P::TopLeft}, Case{3, P::TopRight, P::TopRight},
             Case{4, P::BottomLeft, P::BottomLeft}, Case{5, P::BottomRight, P::BottomRight},
             Case{6, P::BottomCenter, P::Centered}, Case{7, P::BottomCenter, P::CenterLeft},
             Case{8, P::BottomCenter, P::CenterRight}, Case{9, P::BottomCenter, P::BottomCenter},
             Case{42, P::BottomCenter, P::BottomCenter}}) {
        banner->UpdateAdView(AdViewOptions(static_cast<AdUnitPosition>(c.position), 0.0f, 0.0f, false));
        EXPECT_EQ(banner->GetBannerPosition(), c.banner) << c.position;
        EXPECT_EQ(banner->GetAdViewPosition(), c.mrec) << c.position;
    }
}

TEST_F(MaxNetworkManagerTest, ViewsAreCreatedAtTheirAnchorsWithAdaptiveBannersMarked)
{
    AdUnitConfig banner = Unit("banner", AdUnitType::Banner, AdUnitSize::Banner);
    banner.Position = AdUnitPosition::Center;
    AdUnitConfig adaptive = Unit("adaptive", AdUnitType::Banner, AdUnitSize::Adaptive);
    adaptive.Position = AdUnitPosition::Top;
    AdUnitConfig mrec = Unit("mrec", AdUnitType::Banner, AdUnitSize::MREC);
    mrec.Position = AdUnitPosition::Center;
    OpenMaxNetworkManager* max = Started({banner, adaptive, mrec});
    for (const char* name : {"banner", "adaptive"}) {
        max->LoadBanner(name);
    }
    max->LoadMRec("mrec");
    // The banner and the medium rectangle both ask for Center, but only the medium rectangle is
    // centred; the banner drops to the bottom.
    EXPECT_EQ(Placement(AdFormat::Banner, "banner-id").position, AdViewPosition::BottomCenter);
    EXPECT_EQ(Placement(AdFormat::Banner, "adaptive-id").position, AdViewPosition::TopCenter);
    EXPECT_EQ(Placement(AdFormat::MRec, "mrec-id").position, AdViewPosition::Centered);
    EXPECT_FALSE(Placement(AdFormat::MRec, "mrec-id").atOffsets);
    // The adaptive mark is an extra parameter stored per ad unit as the text "True". A plain
    // banner has no such parameter at all, rather than one that says "False", hence the comparison
    // with nullopt.
    EXPECT_EQ(sdk->bannerExtraParameter("adaptive-id", "adaptive_banner"), "True");
    EXPECT_EQ(sdk->bannerExtraParameter("banner-id", "adaptive_banner"), std::nullopt);

    // Ready as soon as the view exists for the current options, before the network fills it; not
    // once the options change, until the view is made again.
    MaxBanner* unit = static_cast<MaxBanner*>(max->GetMRecByName("mrec"));
    EXPECT_TRUE(unit->IsInitialized);
    EXPECT_TRUE(unit->IsReadyToShow());
    EXPECT_FALSE(unit->IsBannerViewShowed);
    // The load is still pending, which proves that the readiness above did not come from a fill.
    EXPECT_EQ(sdk->pendingRequest("mrec-id"), platform::ads::PendingRequest::Load);
    max->UpdateAdViewMRec("mrec", AdViewOptions(AdUnitPosition::TopLeft, 0.0f, 0.0f, false));
    EXPECT_FALSE(unit->IsReadyToShow());
    Answer("mrec-id");
    // The load that ran ends in a new view at the new options.
    EXPECT_EQ(Placement(AdFormat::MRec, "mrec-id").position, AdViewPosition::TopLeft);
    EXPECT_TRUE(unit->IsReadyToShow());
    // Destroying the ad clears both sides, the unit's flag and the SDK's view, so they keep
    // agreeing on whether a view exists.
    unit->DestroyAd();
    EXPECT_FALSE(unit->IsInitialized);
    EXPECT_EQ(sdk->viewPlacement(AdFormat::MRec, "mrec-id"), nullptr);
}

// The base asks for an active unit to hold still: true stops the view's own refresh, false lets it
// refresh again; each on the view of the unit's size.
TEST_F(MaxNetworkManagerTest, AutoRefreshStopsWhenTheUnitIsActiveOnTheViewOfItsSize)
{
    OpenMaxNetworkManager* max = Started({Unit("banner", AdUnitType::Banner, AdUnitSize::Banner),
        Unit("mrec", AdUnitType::Banner, AdUnitSize::MREC)});
    for (const bool mrec : {false, true}) {
        SCOPED_TRACE(mrec ? "medium rectangle" : "banner");
        AbstractNetworkManager::AbstractBanner* unit
            = mrec ? max->GetMRecByName("mrec") : max->GetBannerByName("banner");
        const AdFormat format = mrec ? AdFormat::MRec : AdFormat::Banner;
        const AdFormat other = mrec ? AdFormat::Banner : AdFormat::MRec;
        // The network operation is called directly on the unit, which makes the view without
        // completing a load first.
        max->LoadNetworkBanner(unit);
        unit->SetAutoRefresh(true);
        EXPECT_FALSE(sdk->IsAutoRefreshing(format, unit->Config.AdUnitIdAndroid));
        unit->SetAutoRefresh(false);
        EXPECT_TRUE(sdk->IsAutoRefreshing(format, unit->Config.AdUnitIdAndroid));
        // No view may exist for this id under the other format, which shows that the load chose
        // the format by the unit's size.
        EXPECT_EQ(sdk->viewPlacement(other, unit->Config.AdUnitIdAndroid), nullptr);
    }
}

TEST_F(MaxNetworkManagerTest, AMediumRectangleWithOffsetsIsPlacedInPointsFromTheSafeAreaUnlessOptimised)
{
    AdUnitConfig optimised = Unit("optimised", AdUnitType::Banner, AdUnitSize::MREC);
    optimised.X = 10.0f;
    optimised.Y = 20.0f;
    // Copied after the offsets are set, so both units carry 10 and 20 and differ only in name, id
    // and the optimise flag.
    AdUnitConfig exact = optimised;
    exact.Name = "exact";
    exact.AdUnitIdAndroid = "exact-id";
    exact.IsAutoOptimizePos = false;
    // Build is used instead of Started because the density must be 2.0; LoadNetworkBanner is
    // called directly and places views without a start-up.
    OpenMaxNetworkManager* max = Build({optimised, exact}, 2.0);
    // 1280 by 720 is a small screen; a notch takes 40 px off the top and 30 px off the left.
    ASSERT_EQ(engine::Screen::width(), 1280);
    // The rectangle's y counts from the bottom of the screen: it starts at 0 and is 680 high on a
    // 720 px screen, so the missing 40 px lie at the top. Its x starts at 30, which leaves out the
    // left edge.
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetSafeArea(engine::Rect(30.0f, 0.0f, 1250.0f, 680.0f));
    for (const char* name : {"optimised", "exact"}) {
        max->LoadNetworkBanner(max->GetMRecByName(name));
    }
    // With auto-optimisation on, a small screen drops the offsets and uses an anchor instead. The
    // unit sets no position of its own, and the anchor comes out as TopCenter.
    EXPECT_FALSE(Placement(AdFormat::MRec, "optimised-id").atOffsets);
    EXPECT_EQ(Placement(AdFormat::MRec, "optimised-id").position, AdViewPosition::TopCenter);
    const platform::ads::AdViewPlacement& placed = Placement(AdFormat::MRec, "exact-id");
    ASSERT_TRUE(placed.atOffsets);
    const engine::Vector2 corner = max->GetMRecByName("exact")->GetMRecCustomPosition();
    // The safe area's inset is taken off in pixels before the division by the density, in that
    // order. For example, a corner at x = 130 px gives (130 - 30) / 2 = 50 points; dividing first
    // would give 35.
    EXPECT_FLOAT_EQ(placed.offsets.x, (corner.x - 30.0f) / 2.0f);
    EXPECT_FLOAT_EQ(placed.offsets.y, (corner.y - 40.0f) / 2.0f);

    // On a large screen the optimised one keeps its offsets too.
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(2400, 1080);
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetSafeArea(engine::Rect(0.0f, 0.0f, 2400.0f, 1080.0f));
    // Loading again places the view anew for the current screen, so the unit that was anchored
    // before now gets offsets. The density is still 2.0.
    max->LoadNetworkBanner(max->GetMRecByName("optimised"));
    const platform::ads::AdViewPlacement& large = Placement(AdFormat::MRec, "optimised-id");
    ASSERT_TRUE(large.atOffsets);
    const engine::Vector2 largeCorner = max->GetMRecByName("optimised")->GetMRecCustomPosition();
    // The safe area now covers the whole screen, so there is no inset to take off and only the
    // division by the density remains.
    EXPECT_FLOAT_EQ(large.offsets.x, largeCorner.x / 2.0f);
    EXPECT_FLOAT_EQ(large.offsets.y, largeCorner.y / 2.0f);

    // An SDK that reports no density: the screen's, 320 dpi over 160.
    Boot();
    // After the second boot, Build replaces both `max` and the fixture's SDK pointer. The exact
    // unit is used because it keeps its offsets on a small screen as well.
    max = Build({exact}, 0.0);
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetDpi(320.0f);
    // A safe area as large as the screen removes the insets, so the expected offsets depend on the
    // density alone.
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetSafeArea(engine::Rect(0.0f, 0.0f,
        static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())));
    max->LoadNetworkBanner(max->GetMRecByName("exact"));
    const platform::ads::AdViewPlacement& fallback = Placement(AdFormat::MRec, "exact-id");
    ASSERT_TRUE(fallback.atOffsets);
    const engine::Vector2 fallbackCorner = max->GetMRecByName("exact")->GetMRecCustomPosition();
    // The divisor 2 is now 320 / 160 from the screen, since the configured density of 0.0 cannot
    // be divided by. A corner at 100 px gives 50 points.
    EXPECT_FLOAT_EQ(fallback.offsets.x, fallbackCorner.x / 2.0f);
    EXPECT_FLOAT_EQ(fallback.offsets.y, fallbackCorner.y / 2.0f);
}

TEST_F(MaxNetworkManagerTest, AViewIsShownOnceUntilItIsHiddenAndFollowsTheShowRequestWhenFilled)
{
    // A medium rectangle's calls go to the SDK's medium-rectangle view, a banner's to its banner view.
    for (const bool mrec : {false, true}) {
        SCOPED_TRACE(mrec ? "medium rectangle" : "banner");
        // Each pass boots anew, so views and flags left by the banner pass cannot be mistaken for
        // results of the medium-rectangle pass.
        Boot();
        const std::string id = mrec ? "mrec-id" : "banner-id";
        const AdFormat format = mrec ? AdFormat::MRec : AdFormat::Banner;
        OpenMaxNetworkManager* max = Started({Unit("banner", AdUnitType::Banner, AdUnitSize::Banner),
            Unit("mrec", AdUnitType::Banner, AdUnitSize::MREC)});
        AbstractNetworkManager::AbstractBanner* banner
            = mrec ? max->GetMRecByName("mrec") : max->GetBannerByName("banner");
        if (mrec) {
            max->ShowMRec("home", "mrec");
        } else {
            max->ShowBanner("home", "banner");
        }
        // Showing a unit that was never loaded makes its view and starts a load. The view exists
        // at once but stays hidden until the load is answered; the earlier show request then puts
        // it on screen.
        platform::ads::SimulatedAdView* view = sdk->view(format, id);
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->shown());
        Answer(id);
        EXPECT_TRUE(view->shown());
        EXPECT_TRUE(view->filled());
        EXPECT_TRUE(banner->IsBannerViewShowed);

        // A second show while the flag says shown asks nothing of the SDK.
        if (mrec) {
            // Hides the view on the SDK's side only, so the unit's flag still says shown while the
            // view is off. This mismatch makes a skipped call visible in the next check.
            sdk->HideMRec(id);
        } else {
            sdk->HideBanner(id);
        }
        // The flag stops this call: had it reached the SDK, the view would be on screen again.
        max->ShowNetworkBanner(banner);
        EXPECT_FALSE(view->shown());
        // Hiding through the binding clears the flag, and only that lets the following show reach
        // the SDK.
        max->HideNetworkBanner(banner);
        EXPECT_FALSE(banner->IsBannerViewShowed);
        max->ShowNetworkBanner(banner);
        EXPECT_TRUE(view->shown());
        if (mrec) {
            max->HideMRec("mrec");
        } else {
            max->HideBanner("banner");
        }
        EXPECT_FALSE(view->shown());
        // The other format's view was never made.
        EXPECT_EQ(sdk->view(mrec ? AdFormat::Banner : AdFormat::MRec, id), nullptr);
    }
}

TEST_F(MaxNetworkManagerTest, FullScreenUnitsAreReadyWhileTheSdkHoldsAnAdThatHasNotExpired)
{
    OpenMaxNetworkManager* max = Started({Unit("inter", AdUnitType::Interstitial),
        Unit("reward", AdUnitType::Reward), Unit("open", AdUnitType::OpenAd)});
    max->LoadInterstitial("inter");
    max->LoadRewarded("reward");
    max->LoadOpenAd("open");
    // The load has been requested but not answered, so the SDK holds no ad yet.
    EXPECT_FALSE(max->IsInterstitialReadyToShow("inter"));
    for (const char* id : {"inter-id", "reward-id", "open-id"}) {
        ASSERT_TRUE(sdk->Complete(id));
    }
    // The three answers are given first and share these frames, after which each unit must have
    // received its own.
    Frames(2);
    EXPECT_TRUE(max->IsInterstitialReadyToShow("inter"));
    EXPECT_TRUE(max->IsOpenAdReadyToShow("open"));
    EXPECT_TRUE(max->GetRewardedByName("reward")->IsReadyToShow());
    EXPECT_EQ(max->GetInterstitialByName("inter")->AdSourceName, "Simulated network");
    // Real time reaches the expiry: no longer ready, although the SDK still holds the ad.
    for (auto* unit : std::initializer_list<Mavik::Data::FullScreenAdUnit<Mavik::Data::AdShowStatus>*>{
             max->GetInterstitialByName("inter"), max->GetOpenAdByName("open")}) {
        // An expiry set to the present is enough to end readiness, so the test does not have to
        // wait for one to pass.
        unit->ExpiredTime = Mavik::Data::AdUnitTime::Now();
        EXPECT_FALSE(unit->IsReadyToShow());
    }
    max->GetRewardedByName("reward")->ExpiredTime = Mavik::Data::AdUnitTime::Now();
    EXPECT_FALSE(max->GetRewardedByName("reward")->IsReadyToShow());
    // Expiry is the unit's own check on top of the SDK's: the SDK goes on calling this ad ready
    // while the unit refuses it.
    EXPECT_TRUE(sdk->IsInterstitialReady("inter-id"));
}

TEST_F(MaxNetworkManagerTest, RevenueRecordsCarryUsdTheNetworkAndTheConfiguredCountry)
{
    SdkSettings settings;
    settings.TIKTOK_DEBUG_LOG_ENABLE = true;
    OpenMaxNetworkManager* max
        = Started({Unit("mrec", AdUnitType::Banner, AdUnitSize::MREC),
                      Unit("inter", AdUnitType::Interstitial), Unit("open", AdUnitType::OpenAd)},
            "DE", settings);
    // Initialised before the first impression, so that the medium rectangle's revenue is already
    // followed by an attribution line.
    Spawn<TiktokManager>("TiktokManager")->Initialize();
    std::vector<std::pair<AdData, AdPaid>> paid;
    const auto keep = [&paid](const AdData& ad, const AdPaid& record) { paid.emplace_back(ad, record); };
    // Medium-rectangle revenue arrives through the Banner event. One handler serves the three
    // events, so `paid` keeps the order of arrival: medium rectangle, interstitial, open ad.
    AdsManagerCallbacks::Banner::OnPaidEvent().Add(keep);
    AdsManagerCallbacks::Interstitial::OnPaidEvent().Add(keep);
    AdsManagerCallbacks::OpenAd::OnPaidEvent().Add(keep);
    max->ShowMRec("settings", "mrec");
    Answer("mrec-id"); // filled and on screen: one impression
    Frames(2);
    platform::ads::AdInfo info;
    info.adUnitIdentifier = "inter-id";
    info.adFormat = "INTERSTITIAL";
    info.networkName = "Other network";
    info.revenue = 0.004;
    info.revenuePrecision = "exact";
    // A medium rectangle's revenue is followed by its attribution line too.
    const auto isAttribution = [](const std::string& line, const std::string& unitId) {
        return line.find("TiktokManager: LogAdRevenue: ad_revenue {\"device_ad_mediation_platform\": ")
            != std::string::npos
            && line.find("\"ad_unit_id\": \"" + unitId + "\"") != std::string::npos;
    };
    const std::vector<std::string> before = log().lines();
    EXPECT_EQ(std::count_if(before.begin(), before.end(),
                  [&](const std::string& line) { return isAttribution(line, "mrec-id"); }),
        1);
    // Emptied so that the final check sees only lines caused by the reports invoked below.
    log().Clear();
    sdk->callbacks().interstitial.onAdRevenuePaid.Invoke("inter-id", info);
    // Dropped although `info` still names "inter-id": the unit is looked up by the callback's
    // first argument, not by the identifier inside the record. That leaves three paid records in
    // total.
    sdk->callbacks().interstitial.onAdRevenuePaid.Invoke("nobody-id", info);
    // The same record is reused with its network name emptied, to show what a report without a
    // source does to the open ad.
    info.networkName.clear();
    sdk->callbacks().appOpen.onAdRevenuePaid.Invoke("open-id", info);
    Frames(2);
    ASSERT_EQ(paid.size(), 3u);
    // The expected revenue and precision are read from the SDK's configuration, so they follow it
    // if its values change.
    const platform::ads::FormatSettings& mrec = sdk->config().format(AdFormat::MRec);
    // "settings" is the placement given to ShowMRec; the source name comes from the simulated
    // fill.
    EXPECT_EQ(paid[0].first, (AdData{"settings", "mrec-id", AdUnitType::Banner, "Simulated network"}));
    EXPECT_EQ(
        paid[0].second, (AdPaid{mrec.revenuePrecision, mrec.revenue, "USD", AdNetwork::AppLovin, "DE"}));
    // The network named with the revenue becomes the unit's source, for this report already.
    EXPECT_EQ(paid[1].first.AdSourceName, "Other network");
    EXPECT_EQ(paid[1].second, (AdPaid{"exact", 0.004, "USD", AdNetwork::AppLovin, "DE"}));
    EXPECT_EQ(max->GetInterstitialByName("inter")->AdSourceName, "Other network");
    // Without a network name the source stays as it was.
    EXPECT_EQ(paid[2].first.AdSourceName, "");
    EXPECT_EQ(paid[2].second.CurrencyCode, "USD");
    // The attribution line follows every revenue but the open ad's.
    std::vector<std::string> attribution;
    for (const std::string& line : log().lines()) {
        if (line.find("TiktokManager: LogAdRevenue") != std::string::npos) {
            attribution.push_back(line);
        }
    }
    // Exactly one line may remain, the interstitial's: neither the unknown id nor the open ad adds
    // one.
    EXPECT_THAT(attribution,
        ElementsAre(
            R"([SDK]: TiktokManager: LogAdRevenue: ad_revenue {"device_ad_mediation_platform": )"
            R"("applovin_max_sdk", "revenue": 0.004, "country_code": "DE", "network_name": "Other network", )"
            R"("ad_format": "INTERSTITIAL", "ad_unit_id": "inter-id", "placement": "", )"
            R"("network_placement": ""})"));
}

TEST_F(MaxNetworkManagerTest, TheSourceNameIsWrittenOnTheMainThreadWhenTheSdkAnswersFromItsOwn)
{
    OpenMaxNetworkManager* max
        = Started({Unit("inter", AdUnitType::Interstitial), Unit("reward", AdUnitType::Reward)});
    // Switched on only after the start-up, so just the load's answer comes from the SDK's own
    // thread.
    sdk->SetCallbacksOnCallbackThread(true);
    std::vector<std::string> loaded;
    AdsManagerCallbacks::Interstitial::OnLoadedEvent().Add(
        [&loaded](const AdData& ad, float) { loaded.push_back(ad.AdSourceName); });
    max->LoadInterstitial("inter");
    ASSERT_TRUE(sdk->Complete("inter-id"));
    // The SDK has answered on its thread; the main thread has not yet run what the answer posted.
    Drain();
    // The name is still empty because its write waits with the loaded event for the main thread.
    // One frame then delivers both.
    EXPECT_EQ(max->GetInterstitialByName("inter")->AdSourceName, "");
    EXPECT_THAT(loaded, IsEmpty());
    Frame();
    EXPECT_THAT(loaded, ElementsAre("Simulated network"));
    EXPECT_TRUE(max->IsInterstitialReadyToShow("inter"));

    // The reward report only sets the unit's flag, from whichever thread it comes.
    AbstractNetworkManager::AbstractRewarded* reward = max->GetRewardedByName("reward");
    // Invoked directly, with no frame before the check, so the flag has to be set inside the
    // callback; a posted write would not have run yet.
    sdk->callbacks().rewarded.onAdReceivedReward.Invoke("reward-id", {"coins", 1}, {});
    EXPECT_TRUE(reward->IsCanClaimReward);
}

TEST_F(MaxNetworkManagerTest, TheStartUpWaitsForTheSdkAndCompletesOnceHoweverOftenItIsAsked)
{
    OpenMaxNetworkManager* max = Build({Unit("inter", AdUnitType::Interstitial)});
    int completions = 0;
    max->Initialize([&completions] { ++completions; });
    // A second request while the first is pending must neither finish the start-up nor lose the
    // first callback.
    max->Initialize();
    Frames(3);
    // An empty optional means the SDK has not answered yet, as distinct from false for a failed
    // start-up.
    EXPECT_EQ(max->IsInitialized(), std::nullopt);
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(sdk->CompleteInitialize());
    Frames(2);
    EXPECT_EQ(max->IsInitialized(), true);
    EXPECT_EQ(completions, 1);
    // Asked again: the base completes at once, the SDK is not started again.
    max->Initialize([&completions] { ++completions; });
    Frames(2);
    // The count goes from 1 to 2: only the new callback runs, and the first one is not called
    // again.
    EXPECT_EQ(completions, 2);
    EXPECT_GT(max->GetAdaptiveBannerHeight(320), 0.0f);
    EXPECT_EQ(max->GetAdaptiveBannerHeight(320), sdk->GetAdaptiveBannerHeight(320.0f));
}

// A view's expansion and collapse stand for its opening and closing; each callback is looked up in
// its own format's list, so an id of the other list, or of no unit, is ignored.
TEST_F(MaxNetworkManagerTest, ViewCallbacksReachTheBaseForTheUnitOfTheirOwnList)
{
    Started({Unit("banner", AdUnitType::Banner, AdUnitSize::Banner),
        Unit("mrec", AdUnitType::Banner, AdUnitSize::MREC)});
    std::vector<std::string> events;
    // The returned lambda copies the label's pointer, which stays valid because the labels are
    // string literals. The event list is captured by reference, so handlers write into the test's
    // own vector.
    const auto note = [&events](const char* what) {
        return [&events, what](const AdData& ad) { events.push_back(std::string(what) + " " + ad.AdUnitId); };
    };
    // Both formats report through the Banner events, so the id in each note is what tells a banner
    // from a medium rectangle.
    AdsManagerCallbacks::Banner::OnDisplayedEvent().Add(note("opened"));
    AdsManagerCallbacks::Banner::OnClosedEvent().Add(note("closed"));
    AdsManagerCallbacks::Banner::OnClickedEvent().Add(note("clicked"));
    platform::ads::AdCallbacks& callbacks = sdk->callbacks();
    callbacks.mrec.onAdExpanded.Invoke("mrec-id", {});
    callbacks.mrec.onAdClicked.Invoke("mrec-id", {});
    callbacks.mrec.onAdCollapsed.Invoke("mrec-id", {});
    callbacks.banner.onAdExpanded.Invoke("banner-id", {});
    callbacks.banner.onAdExpanded.Invoke("mrec-id", {}); // not in the banner list
    callbacks.mrec.onAdClicked.Invoke("banner-id", {}); // not in the medium-rectangle list
    callbacks.mrec.onAdCollapsed.Invoke("nobody-id", {});
    Frames(2);
    // Seven callbacks are invoked and four notes remain: the last three name an id that their own
    // format's list does not hold.
    EXPECT_THAT(
        events, ElementsAre("opened mrec-id", "clicked mrec-id", "closed mrec-id", "opened banner-id"));
}

// Each full-screen format's SDK reports reach the base's handler of their own kind, with the
// network's latency in seconds and its message text, for the unit of their own format's list only.
// `settle` runs before the ad is hidden.
template <typename Events>
void FullScreenReports(platform::ads::FullScreenAdCallbacks& callbacks, const std::string& id,
    std::vector<std::string>& events, const std::function<void()>& settle)
{
    // std::to_string prints six decimals, so a latency of 2500 ms arrives as 2.5 seconds and reads
    // "2.500000".
    Events::OnLoadedEvent().Add([&events](const AdData& ad, float seconds) {
        events.push_back("loaded " + ad.AdUnitId + " " + std::to_string(seconds) + " " + ad.AdSourceName);
    });
    Events::OnLoadedFailedEvent().Add([&events](const AdData& ad, float seconds, const std::string& error) {
        events.push_back("load failed " + ad.AdUnitId + " " + std::to_string(seconds) + " " + error);
    });
    Events::OnDisplayedEvent().Add(
        [&events](const AdData& ad) { events.push_back("opened " + ad.AdUnitId); });
    Events::OnDisplayFailedEvent().Add([&events](const AdData& ad, const std::string& error) {
        events.push_back("show failed " + ad.AdUnitId + " " + error);
    });
    Events::OnClickedEvent().Add([&events](const AdData& ad) { events.push_back("clicked " + ad.AdUnitId); });
    Events::OnClosedEvent().Add([&events](const AdData& ad) { events.push_back("closed " + ad.AdUnitId); });
    platform::ads::AdInfo info;
    info.networkName = "Net A";
    info.latencyMillis = 2500;
    // The unknown id goes first and must leave no trace, so the whole list consists of the six
    // reports for the real id.
    for (const std::string& target : {std::string("nobody-id"), id}) {
        callbacks.onAdLoaded.Invoke(target, info);
        callbacks.onAdLoadFailed.Invoke(target, {"no fill", 1500});
        callbacks.onAdDisplayed.Invoke(target, {});
        callbacks.onAdClicked.Invoke(target, {});
        callbacks.onAdDisplayFailed.Invoke(target, {"cannot show", 0}, {});
        // Runs in the round for the unknown id as well. For the rewarded format the real unit's
        // reward is therefore reported twice, the first time before any of its other reports, and
        // neither adds an event.
        settle();
        callbacks.onAdHidden.Invoke(target, {});
    }
}

TEST_F(MaxNetworkManagerTest, FullScreenReportsReachTheBaseHandlerOfTheirKind)
{
    OpenMaxNetworkManager* max = Started({Unit("inter", AdUnitType::Interstitial),
        Unit("reward", AdUnitType::Reward), Unit("open", AdUnitType::OpenAd)});
    platform::ads::AdCallbacks& callbacks = sdk->callbacks();
    // One expected list serves the three formats, which holds them to the same events in the same
    // order. The load failure's 1500 ms becomes "1.500000".
    const auto expected = [](const std::string& id) {
        return std::vector<std::string>{"loaded " + id + " 2.500000 Net A",
            "load failed " + id + " 1.500000 no fill", "opened " + id, "clicked " + id,
            "show failed " + id + " cannot show", "closed " + id};
    };
    const auto settle = [this] { Frames(2); };
    // A separate list per format, so a report delivered to another format's handlers would show up
    // as an extra entry there.
    std::vector<std::string> inter, open, reward;
    FullScreenReports<AdsManagerCallbacks::Interstitial>(callbacks.interstitial, "inter-id", inter, settle);
    FullScreenReports<AdsManagerCallbacks::OpenAd>(callbacks.appOpen, "open-id", open, settle);
    // A rewarded ad closes once its reward is known: the reward report comes just before.
    FullScreenReports<AdsManagerCallbacks::Rewarded>(callbacks.rewarded, "reward-id", reward, [&] {
        // The earlier reports are run out first, so the reward is known immediately before the
        // hidden report that follows this function.
        settle();
        callbacks.rewarded.onAdReceivedReward.Invoke("reward-id", {"coins", 5}, {});
    });
    // The closing report is invoked after the last settle, so it needs these frames to arrive.
    Frames(3);
    EXPECT_EQ(inter, expected("inter-id"));
    EXPECT_EQ(open, expected("open-id"));
    EXPECT_EQ(reward, expected("reward-id"));
    EXPECT_EQ(max->GetOpenAdByName("open")->AdSourceName, "Net A");
}

} // namespace
