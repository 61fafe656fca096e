#include "sdk/Managers/MavikSDK.h"

#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/Analytics/FacebookManager.h"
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
using ::testing::ElementsAre;
using ::testing::IsEmpty;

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
};

const std::vector<std::string> kStartOrder{"[SDK]: AnalyticsManager: Initializing",
    "[SDK]: RemoteConfigManager: Initializing", "[SDK]: AdsManager: Initializing",
    "[SDK]: FacebookManager: Initializing", "[SDK]: TiktokManager: Initializing"};

TEST_F(MavikSDKTest, ConsentAnsweredAtOnceStartsEveryServiceInOrderOnTheFirstFrame)
{
    const SdkScene scene = SdkScene::Build();
    EXPECT_FALSE(Started());
    Frame(kStep);
    EXPECT_EQ(Starts(), kStartOrder);
    EXPECT_EQ(scene.consent->updateRequests, 1);
    // Tracking is already authorised on this platform: nothing is asked; consent allows ads: no form.
    EXPECT_EQ(scene.tracking->authorizationRequests, 0);
    EXPECT_EQ(scene.consent->formRequests, 0);
    EXPECT_EQ(AnalyticsManager::IsInitialized(), true);
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), true);
    EXPECT_EQ(AdsManager::IsInitialized(), true);
    EXPECT_EQ(scene.facebook->IsInitialized(), false); // inactive: its start-up fails at once
    EXPECT_EQ(scene.tiktok->IsInitialized(), true);

    // The routine runs once: later frames start nothing again.
    Frames(10, kStep);
    EXPECT_EQ(Starts().size(), kStartOrder.size());
}

// The budget is 5 s counted down in float steps of 0.05: exactly 100 waits of one frame each here.
TEST_F(MavikSDKTest, AConsentUpdateThatNeverAnswersHoldsTheServicesForTheWholeBudget)
{
    const SdkScene scene = SdkScene::Build();
    scene.consent->answersUpdateAtOnce = false;
    Frames(100, kStep); // the first frame and 99 waits
    EXPECT_FALSE(Started());
    Frame(kStep); // the 100th wait ends the budget
    EXPECT_EQ(Starts(), kStartOrder);
    // No answer yet: the consent service's current answer (ads allowed) decides: no form.
    EXPECT_EQ(scene.consent->formRequests, 0);
}

TEST_F(MavikSDKTest, ALateConsentAnswerEndsTheWaitAtTheNextStep)
{
    const SdkScene scene = SdkScene::Build();
    scene.consent->answersUpdateAtOnce = false;
    Frames(10, kStep);
    ASSERT_TRUE(scene.consent->AnswerUpdate());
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
    // The consent update answered, but the tracking request has not: the wait goes on.
    Frames(50, kStep);
    EXPECT_FALSE(Started());
    scene.tracking->isRequestAuthorized = true;
    Frame(kStep);
    EXPECT_EQ(Starts(), kStartOrder);
}

TEST_F(MavikSDKTest, TrackingNotAcceptedAllowsAdsWithoutAConsentForm)
{
    const SdkScene scene = SdkScene::Build();
    scene.tracking->isAttAccepted = false;
    scene.consent->consentCanRequestAds = false;
    Frame(kStep);
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
    EXPECT_EQ(scene.consent->formRequests, 0);
    EXPECT_EQ(Starts(), kStartOrder);
}

TEST_F(MavikSDKTest, ConsentThatDoesNotAllowAdsShowsTheFormWithoutWaitingForIt)
{
    const SdkScene scene = SdkScene::Build();
    scene.consent->consentCanRequestAds = false;
    EXPECT_FALSE(GoogleUmpManager::CanRequestAds());
    Frame(kStep);
    EXPECT_EQ(scene.consent->formRequests, 1);
    EXPECT_EQ(Starts(), kStartOrder);
    // The form step has ended: ads may be requested for the rest of the run.
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
}

TEST_F(MavikSDKTest, AutomaticConsentOffSkipsTheUpdateTheWaitAndTheForm)
{
    SdkSettings settings;
    settings.SDK_AUTO_UMP = false;
    const SdkScene scene = SdkScene::Build(settings);
    scene.tracking->isRequestAuthorized = false; // never answers: no wait anyway
    scene.consent->consentCanRequestAds = false;
    Frame(kStep);
    EXPECT_EQ(scene.consent->updateRequests, 0);
    EXPECT_EQ(scene.tracking->authorizationRequests, 1); // automatic tracking is a switch of its own
    EXPECT_EQ(scene.consent->formRequests, 0);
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
    EXPECT_EQ(scene.consent->updateRequests, 0);
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());

    scene.root->InitSDK();
    EXPECT_EQ(scene.consent->updateRequests, 1);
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
    EXPECT_EQ(Starts(),
        (std::vector<std::string>{"[SDK]: AnalyticsManager: Initializing",
            "[SDK]: RemoteConfigManager: Initializing", "[SDK]: AdsManager: Initializing",
            "[SDK]: TiktokManager: Initializing"}));
}

TEST_F(MavikSDKTest, ASecondRunOfTheRoutineStartsOnlyTheServicesThatDidNotSucceed)
{
    const SdkScene scene = SdkScene::Build();
    scene.ads->standIn.outcome = false;
    Frame(kStep);
    EXPECT_EQ(AdsManager::IsInitialized(), false);
    log().Clear();

    scene.ads->standIn.outcome = true;
    scene.root->InitSDK();
    EXPECT_THAT(
        Starts(), ElementsAre("[SDK]: AdsManager: Initializing", "[SDK]: FacebookManager: Initializing"));
    EXPECT_EQ(AdsManager::IsInitialized(), true);
    EXPECT_EQ(scene.ads->standIn.startupRequests, 2);
    EXPECT_EQ(scene.analytics->standIn.startupRequests, 1);
}

TEST_F(MavikSDKTest, AnotherRunStartsWithNoServiceStarted)
{
    SdkScene::Build();
    Frame(kStep);
    ASSERT_EQ(AdsManager::IsInitialized(), true);
    Boot();
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    EXPECT_FALSE(AnalyticsManager::IsInitialized().has_value());
    EXPECT_FALSE(RemoteConfigManager::IsInitialized().has_value());
    EXPECT_EQ(MavikSDK::Instance(), nullptr);
    EXPECT_THAT(log().lines(), IsEmpty());
}

} // namespace
