#include "sdk/Managers/GoogleUmpManager.h"

#include "platform/consent/consent.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <thread>

namespace {

using lanesplit::testing::SdkScene;
using platform::consent::ConsentService;
using platform::consent::ConsentStatus;
using platform::consent::DebugGeography;
using platform::consent::FormError;
using ::testing::ElementsAre;

class GoogleUmpManagerTest : public lanesplit::testing::SdkTest {
protected:
    // The SDK's objects with analytics started, so that the consent events are sent as they come.
    SdkScene Build(SdkSettings settings = {})
    {
        settings.SDK_AUTO_INIT = false;
        const SdkScene scene = SdkScene::Build(settings);
        scene.analytics->Initialize();
        Frames(3);
        return scene;
    }
    static ConsentService& ConsentSdk() { return *engine::GetOrAddSubsystem<ConsentService>(); }
    static void Configure(ConsentStatus found, std::optional<FormError> updateError = std::nullopt,
        std::optional<FormError> formError = std::nullopt)
    {
        ConsentService::Config config = ConsentSdk().config();
        config.update.status = found;
        config.update.error = std::move(updateError);
        config.formError = std::move(formError);
        config.formChoice = platform::consent::ConsentChoice::Decline;
        ConsentSdk().SetConfig(config);
    }
    // Asks for an update and gives its answer the frames it needs; true when the callback ran.
    bool Update(const SdkScene& scene)
    {
        bool called = false;
        scene.consent->UpdateConsentStatus([&called, this] {
            called = true;
            calledOnMain_ = std::this_thread::get_id() == main_;
        });
        Frames(2);
        return called;
    }

    bool calledOnMain_ = false;
    std::thread::id main_ = std::this_thread::get_id();
};

TEST_F(GoogleUmpManagerTest, AnUpdateIsReportedWithTheStatusItFound)
{
    const SdkScene scene = Build();
    Configure(ConsentStatus::Required);
    EXPECT_TRUE(Update(scene));
    EXPECT_TRUE(calledOnMain_);
    EXPECT_EQ(LastSent("ump_update"), R"({"call":"LogEvent","name":"ump_update"})");
    EXPECT_EQ(LastSent("ump_update_success"),
        R"({"call":"LogEvent","name":"ump_update_success","parameters":{"status":"Required"}})");
    // Without debug geography the request carries no debug settings and no under-age tag.
    ASSERT_TRUE(ConsentSdk().lastRequest().has_value());
    EXPECT_FALSE(ConsentSdk().lastRequest()->tagForUnderAgeOfConsent);
    EXPECT_FALSE(ConsentSdk().lastRequest()->consentDebugSettings.has_value());
}

TEST_F(GoogleUmpManagerTest, AFailedUpdateStillCallsBackAndIsReportedWithItsMessage)
{
    const SdkScene scene = Build();
    Configure(ConsentStatus::Required, FormError{3, "Network error"});
    EXPECT_TRUE(Update(scene));
    EXPECT_EQ(LastSent("ump_update_failed"),
        R"({"call":"LogEvent","name":"ump_update_failed","parameters":{"status":"Unknown","message":"Network error"}})");
}

TEST_F(GoogleUmpManagerTest, TheDebugGeographyCarriesTheTestDevices)
{
    SdkSettings settings;
    settings.UMP_DEBUG_GEO_ENABLE = true;
    settings.UMP_TEST_DEVICES = {"device-a", "device-b"};
    const SdkScene scene = Build(settings);
    EXPECT_TRUE(Update(scene));
    const auto debug = ConsentSdk().lastRequest()->consentDebugSettings;
    ASSERT_TRUE(debug.has_value());
    EXPECT_EQ(debug->debugGeography, DebugGeography::EEA);
    EXPECT_THAT(debug->testDeviceHashedIds, ElementsAre("device-a", "device-b"));
}

TEST_F(GoogleUmpManagerTest, AYesIsKeptForTheRunWhateverTheConsentSdkSaysLater)
{
    const SdkScene scene = Build();
    EXPECT_FALSE(GoogleUmpManager::CanRequestAds()); // nothing known yet
    Configure(ConsentStatus::NotRequired);
    Update(scene);
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
    // The consent SDK would now say no (required in the debug area): the yes stands.
    ConsentSdk().Update({false, platform::consent::ConsentDebugSettings{DebugGeography::EEA, {}}}, nullptr);
    Drain();
    ASSERT_FALSE(platform::consent::ConsentInformation::CanRequestAds());
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
}

// A consent form that fails is no consent: ads wait for a real answer.
TEST_F(GoogleUmpManagerTest, AFailedFormDoesNotAllowAds)
{
    const SdkScene scene = Build();
    Configure(ConsentStatus::Required, std::nullopt, FormError{4, "Form unavailable"});
    Update(scene);
    ASSERT_FALSE(GoogleUmpManager::CanRequestAds());
    scene.consent->LoadShowConsent();
    Frames(3);
    EXPECT_EQ(LastSent("ump_loadshow"), R"({"call":"LogEvent","name":"ump_loadshow"})");
    EXPECT_EQ(LastSent("ump_loadshow_failed"),
        R"({"call":"LogEvent","name":"ump_loadshow_failed","parameters":{"status":"Required",)"
        R"("message":"Form unavailable"}})");
    EXPECT_FALSE(GoogleUmpManager::CanRequestAds());
    // A later update that finds consent not required allows them.
    Configure(ConsentStatus::NotRequired);
    Update(scene);
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
}

TEST_F(GoogleUmpManagerTest, AnAnsweredFormObtainsConsentAndAllowsAds)
{
    const SdkScene scene = Build();
    Configure(ConsentStatus::Required);
    Update(scene);
    scene.consent->LoadShowConsent();
    Frames(3); // shown, answered by itself (Decline also obtains consent), handled
    EXPECT_EQ(LastSent("ump_loadshow_success"),
        R"({"call":"LogEvent","name":"ump_loadshow_success","parameters":{"status":"Obtained"}})");
    EXPECT_TRUE(GoogleUmpManager::CanRequestAds());
}

TEST_F(GoogleUmpManagerTest, ThePrivacyOptionsFormAnswersItsErrorOrNothing)
{
    const SdkScene scene = Build();
    Update(scene);
    EXPECT_FALSE(scene.consent->IsNeedEnablePrivacyButton());
    std::optional<std::optional<std::string>> answer;
    scene.consent->ShowPrivacyOptionsForm(
        [&answer](std::optional<std::string> error) { answer = std::move(error); });
    Frames(2);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, "Privacy options are not required.");

    ConsentService::Config config = ConsentSdk().config();
    config.update.privacyOptions = platform::consent::PrivacyOptionsRequirementStatus::Required;
    config.formChoice = platform::consent::ConsentChoice::Accept;
    ConsentSdk().SetConfig(config);
    Update(scene);
    EXPECT_TRUE(scene.consent->IsNeedEnablePrivacyButton());
    answer.reset();
    scene.consent->ShowPrivacyOptionsForm(
        [&answer](std::optional<std::string> error) { answer = std::move(error); });
    Frames(3);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::nullopt);
    scene.consent->ShowPrivacyOptionsForm(nullptr); // no callback: nothing to answer
    Frames(3);
}

} // namespace
