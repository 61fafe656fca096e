#include "sdk/Managers/MavikSDK.h"

#include "engine/io/preferences.h"
#include "platform/consent/consent.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/Ads/MAX/MaxNetworkManager.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/Analytics/FacebookManager.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"
#include "sdk/Managers/Analytics/TiktokManager.h"
#include "sdk/Managers/AppTrackingManager.h"
#include "sdk/Managers/GoogleUmpManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using lanesplit::testing::SdkScene;
using platform::consent::ConsentService;
using platform::consent::ConsentStatus;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Frames of exactly one consent wait step each.
constexpr double kStep = 0.05;

class MavikSDKTest : public lanesplit::testing::SdkTest {
protected:
    // The services' start-up lines, in order.
    std::vector<std::string> Starts() const
    {
        std::vector<std::string> starts;
        for (const std::string& line : const_cast<MavikSDKTest*>(this)->log().lines()) {
            if (line.ends_with(": Initializing")) {
                starts.push_back(line);
            }
        }
        return starts;
    }
    bool Started() const { return !Starts().empty(); }

    static ConsentService& ConsentSdk() { return *engine::GetOrAddSubsystem<ConsentService>(); }
    // The consent SDK's updates wait for CompleteUpdate.
    static void HoldConsentUpdates()
    {
        ConsentService::Config config = ConsentSdk().config();
        config.mode = platform::SimMode::Manual;
        ConsentSdk().SetConfig(config);
    }
    // An update finds consent required; a form shown is answered by `choice` after `delay` seconds.
    static void RequireConsent(
        std::optional<platform::consent::ConsentChoice> choice = std::nullopt, double delay = 0)
    {
        ConsentService::Config config = ConsentSdk().config();
        config.update.status = ConsentStatus::Required;
        config.formChoice = choice;
        config.choiceDelaySeconds = delay;
        ConsentSdk().SetConfig(config);
    }
    // The events the SDK has handed to its analytics back end, sent or still queued.
    static std::vector<std::string> LoggedEvents(const SdkScene& scene)
    {
        std::vector<std::string> names = SentEvents();
        for (const FirebaseManager::QueuedEvent& event : scene.firebase->queuedEvents()) {
            names.push_back(event.EventName);
        }
        return names;
    }
};

// Facebook and TikTok log no start-up line: their outcome is their status. The ads start-up starts
// the live ad network at once when consent needs no wait.
// Until consent allows ads, the ad network is not started.
const std::vector<std::string> kServiceStarts{"[SDK]: AnalyticsManager: Initializing",
    "[SDK]: FirebaseManager: Initializing", "[SDK]: RemoteConfig: Initializing",
    "[SDK]: AdsManager: Initializing"};
const std::vector<std::string> kStartOrder{"[SDK]: AnalyticsManager: Initializing",
    "[SDK]: FirebaseManager: Initializing", "[SDK]: RemoteConfig: Initializing",
    "[SDK]: AdsManager: Initializing", "[SDK]: AppLovinManager: Initializing"};

TEST_F(MavikSDKTest, TheConsentAnswerOfTheNextFrameStartsEveryServiceInOrder)
{
    const SdkScene scene = SdkScene::Build();
    EXPECT_FALSE(Started());
    Frame(kStep);
    // The consent SDK answers on its thread; the answer is handled on the next frame.
    ASSERT_TRUE(ConsentSdk().lastRequest().has_value());
    EXPECT_FALSE(Started());
    Frame(kStep);
    EXPECT_EQ(Starts(), kStartOrder);
    // Tracking is already authorised on this platform: nothing is asked; consent is not required:
    // no form.
    EXPECT_EQ(scene.tracking->authorizationRequests, 0);
    EXPECT_THAT(LoggedEvents(scene), Not(Contains("ump_loadshow")));
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
    EXPECT_EQ(scene.facebook->IsInitialized(), false); // inactive: its start-up fails at once
    EXPECT_EQ(scene.tiktok->IsInitialized(), true);

    // The back ends and the ad network answer on later frames; the routine runs once.
    Frames(10, kStep);
    EXPECT_EQ(AnalyticsManager::IsInitialized(), true);
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), true);
    EXPECT_EQ(AdsManager::IsInitialized(), true);
    EXPECT_EQ(Starts().size(), kStartOrder.size());
}

// The whole start-up against the stand-ins: what reaches the analytics service and the cache.
TEST_F(MavikSDKTest, TheWholeStartUpReachesTheServicesAndCachesTheRemoteValues)
{
    WriteSim("remote_config.json", R"({"values": {"ad_inters_step": 3, "cf_other_games": "[]"}})");
    SdkScene::Build();
    Frames(12, kStep);
    ASSERT_EQ(RemoteConfigManager::IsInitialized(), true);
    const std::vector<std::string> calls = AnalyticsCalls();
    ASSERT_GE(calls.size(), 6u);
    EXPECT_EQ(calls[0], R"({"call":"CheckAndFixDependenciesAsync"})");
    EXPECT_EQ(calls[1], R"({"answer":"CheckAndFixDependenciesAsync","result":"Available"})");
    EXPECT_EQ(calls[2], R"({"call":"SetReportUncaughtExceptionsAsFatal","value":true})");
    EXPECT_THAT(
        calls[3], ::testing::StartsWith(R"({"call":"SetUserProperty","name":"first_open_date","value":")"));
    EXPECT_EQ(calls[5], R"({"call":"SetUserProperty","name":"session_count","value":"1"})");
    // Everything logged before the back end was ready, replayed in order as text.
    EXPECT_THAT(SentEvents(), ElementsAre("app_sesion_start", "ump_update", "ump_update_success"));
    EXPECT_EQ(LastSent("app_sesion_start"),
        R"({"call":"LogEvent","name":"app_sesion_start","parameters":{"status":"network_off","count":"1"}})");
    EXPECT_EQ(LastSent("ump_update_success"),
        R"({"call":"LogEvent","name":"ump_update_success","parameters":{"status":"NotRequired"}})");
    EXPECT_EQ(RemoteConfigManager::GetLong("ad_inters_step"), 3);
    EXPECT_EQ(engine::Preferences::GetString("rc_ad_inters_step"), "3");
    EXPECT_EQ(engine::Preferences::GetString("rc_cf_other_games"), "[]");
}

// The budget is 5 s counted down in float steps of 0.05: exactly 100 waits of one frame each here.
TEST_F(MavikSDKTest, AConsentUpdateThatNeverAnswersHoldsTheServicesForTheWholeBudget)
{
    HoldConsentUpdates();
    const SdkScene scene = SdkScene::Build();
    Frames(100, kStep); // the first frame and 99 waits
    EXPECT_FALSE(Started());
    Frame(kStep); // the 100th wait ends the budget
    EXPECT_EQ(Starts(), kServiceStarts);
    // No answer yet: the consent SDK does not know the consent, so the form is asked for; it has
    // nothing to show, and ads wait for the consent SDK's answer.
    EXPECT_THAT(LoggedEvents(scene), Contains("ump_loadshow"));
    Frame(kStep);
    EXPECT_FALSE(GoogleUmpManager::CanRequestAds());
    ASSERT_TRUE(ConsentSdk().CompleteUpdate({}));
    Frames(2, kStep);
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
}

TEST_F(MavikSDKTest, ALateConsentAnswerEndsTheWaitAtTheNextStep)
{
    HoldConsentUpdates();
    SdkScene::Build();
    Frames(10, kStep);
    ASSERT_TRUE(ConsentSdk().CompleteUpdate({}));
    Drain();
    EXPECT_FALSE(Started());
    Frame(kStep);
    EXPECT_EQ(Starts(), kStartOrder);
}

TEST_F(MavikSDKTest, TrackingNotYetAuthorisedIsRequestedAndWaitedFor)
{
    const SdkScene scene = SdkScene::Build();
    scene.tracking->isRequestAuthorized = false;
    Frame(kStep);
    EXPECT_EQ(scene.tracking->authorizationRequests, 1);
    // The consent update answers, but the tracking request has not: the wait goes on.
    Frames(50, kStep);
    EXPECT_FALSE(Started());
    scene.tracking->isRequestAuthorized = true;
    Frame(kStep);
    EXPECT_EQ(Starts(), kStartOrder);
}

TEST_F(MavikSDKTest, TrackingNotAcceptedAllowsAdsWithoutAConsentForm)
{
    RequireConsent();
    const SdkScene scene = SdkScene::Build();
    scene.tracking->isAttAccepted = false;
    Frames(2, kStep);
    EXPECT_EQ(Starts(), kStartOrder);
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
    EXPECT_THAT(LoggedEvents(scene), Not(Contains("ump_loadshow")));
    EXPECT_EQ(ConsentSdk().form(), nullptr);
}

TEST_F(MavikSDKTest, ConsentRequiredShowsTheFormWithoutWaitingForIt)
{
    RequireConsent(platform::consent::ConsentChoice::Accept, 1.0);
    const SdkScene scene = SdkScene::Build();
    Frames(2, kStep);
    EXPECT_EQ(Starts(), kServiceStarts);
    EXPECT_THAT(LoggedEvents(scene), Contains("ump_loadshow"));
    Frame(kStep);
    EXPECT_NE(ConsentSdk().form(), nullptr);
    EXPECT_FALSE(GoogleUmpManager::CanRequestAds());
    // The user answers: consent is obtained and ads may be requested for the rest of the run.
    Frames(22, kStep);
    EXPECT_EQ(ConsentSdk().form(), nullptr);
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
    EXPECT_EQ(LastSent("ump_loadshow_success"),
        R"({"call":"LogEvent","name":"ump_loadshow_success","parameters":{"status":"Obtained"}})");
}

TEST_F(MavikSDKTest, AutomaticConsentOffSkipsTheUpdateTheWaitAndTheForm)
{
    RequireConsent();
    SdkSettings settings;
    settings.SDK_AUTO_UMP = false;
    const SdkScene scene = SdkScene::Build(settings);
    scene.tracking->isRequestAuthorized = false; // never answers: no wait anyway
    Frame(kStep);
    EXPECT_FALSE(ConsentSdk().lastRequest().has_value());
    EXPECT_EQ(scene.tracking->authorizationRequests, 1); // automatic tracking is a switch of its own
    EXPECT_THAT(LoggedEvents(scene), Not(Contains("ump_loadshow")));
    EXPECT_EQ(Starts(), kStartOrder);
}

TEST_F(MavikSDKTest, AutomaticTrackingOffAsksForNoAuthorisation)
{
    SdkSettings settings;
    settings.SDK_AUTO_ATT = false;
    const SdkScene scene = SdkScene::Build(settings);
    scene.tracking->isRequestAuthorized = false;
    Frame(kStep);
    EXPECT_EQ(scene.tracking->authorizationRequests, 0);
}

TEST_F(MavikSDKTest, AutomaticStartOffWaitsForInitSDK)
{
    SdkSettings settings;
    settings.SDK_AUTO_INIT = false;
    const SdkScene scene = SdkScene::Build(settings);
    Frames(20, kStep);
    EXPECT_FALSE(Started());
    EXPECT_FALSE(ConsentSdk().lastRequest().has_value());
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());

    scene.root->InitSDK();
    EXPECT_TRUE(ConsentSdk().lastRequest().has_value());
    Frame(kStep); // the consent SDK answers
    EXPECT_FALSE(Started());
    Frame(kStep);
    EXPECT_EQ(Starts(), kStartOrder);
}

TEST_F(MavikSDKTest, AMissingServiceReferenceIsReportedAndTheOthersStillStart)
{
    const SdkScene scene = SdkScene::Build();
    scene.root->_facebookManager = nullptr;
    scene.root->_googleUmpManager = nullptr;
    Frames(101, kStep); // no consent service: nothing answers, the whole budget goes
    EXPECT_TRUE(log().Contains("[SDK]: MavikSDK: _facebookManager is not set"));
    EXPECT_TRUE(log().Contains("[SDK]: MavikSDK: _googleUmpManager is not set"));
    EXPECT_EQ(Starts(), kServiceStarts);
    EXPECT_FALSE(scene.facebook->IsInitialized().has_value());
    EXPECT_EQ(scene.tiktok->IsInitialized(), true);
}

TEST_F(MavikSDKTest, ASecondRunOfTheRoutineStartsOnlyTheServicesThatDidNotSucceed)
{
    const SdkScene scene = SdkScene::Build();
    // Without the live network, every network's start-up fails: so does the ads start-up.
    scene.ads->_maxManager = nullptr;
    Frames(10, kStep);
    ASSERT_EQ(AdsManager::IsInitialized(), false);
    ASSERT_EQ(RemoteConfigManager::IsInitialized(), true);
    log().Clear();

    scene.ads->_maxManager = scene.max;
    scene.root->InitSDK();
    Frames(10, kStep);
    // Analytics and TikTok had started, remote configuration starts once per run; Facebook's
    // start-up fails again at once.
    EXPECT_THAT(
        Starts(), ElementsAre("[SDK]: AdsManager: Initializing", "[SDK]: AppLovinManager: Initializing"));
    EXPECT_TRUE(log().Contains("[SDK]: TiktokManager: Tiktok was previously initialized"));
    EXPECT_EQ(AdsManager::IsInitialized(), true);
    EXPECT_TRUE(log().Contains("[SDK]: AdsManager: Initialized - False True False"));
    EXPECT_EQ(scene.facebook->IsInitialized(), false);
}

TEST_F(MavikSDKTest, AnotherRunStartsWithNoServiceStarted)
{
    SdkScene::Build();
    Frames(10, kStep);
    ASSERT_EQ(AdsManager::IsInitialized(), true);
    ASSERT_EQ(RemoteConfigManager::IsInitialized(), true);
    Boot();
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    EXPECT_FALSE(AnalyticsManager::IsInitialized().has_value());
    EXPECT_FALSE(RemoteConfigManager::IsInitialized().has_value());
    EXPECT_FALSE(GoogleUmpManager::CanRequestAds()); // the consent SDK knows nothing yet this run
    EXPECT_EQ(MavikSDK::Instance(), nullptr);
    EXPECT_THAT(log().lines(), IsEmpty());
}

} // namespace
