/*
 * Checks what the settings service writes to the preferences when it wakes and what its static
 * accessors return afterwards. The first launch stores a user id, seeds the listed keys and
 * flushes; later launches must find these values and leave them alone. Boot() stands for a new
 * launch, and several tests read the file on disk, because a value in memory does not show that it
 * was saved. With no service the accessors fall back to default settings.
 */
#include "sdk/Managers/DataSdkManager.h"

#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "sdk/Components/SplashLoadingLite.h"
#include "sdk/Utilities/SdkKeys.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Preferences;
using lanesplit::testing::Slurp;
using lanesplit::testing::Spawn;
using lanesplit::testing::Spill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

class DataSdkManagerTest : public lanesplit::testing::SdkTest {
protected:
    // Spawning the object is all it takes: the first launch's work is done by the time this
    // returns.
    DataSdkManager* Wake(const SdkSettings& settings = {})
    {
        return Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
    }
    static SdkSettings WithGenKeys(std::string keys)
    {
        SdkSettings settings;
        settings.PREFS_GEN_KEYS = std::move(keys);
        return settings;
    }
    fs::path prefsFile() const { return folder() / "prefs.json"; }
};

TEST_F(DataSdkManagerTest, TheFirstLaunchStoresAUserIdAndSeedsTheKeysOnceAndFlushes)
{
    // The doubled separator makes an empty piece between seed_b and seed_c, which must not become
    // a key.
    Wake(WithGenKeys("seed_a\r\nseed_b\r\n\r\nseed_c"));
    EXPECT_TRUE(DataSdkManager::IsFirstOpen());
    const std::string userId = DataSdkManager::UserId();
    EXPECT_THAT(userId, MatchesRegex("[0-9A-F]{32}"));
    std::map<std::string, int32_t> seeded;
    for (const char* key : {"seed_a", "seed_b", "seed_c"}) {
        // The fallback -1 lies outside the accepted range of 1 to 9998, so a key that was not
        // seeded fails the next check.
        seeded[key] = Preferences::GetInt(key, -1);
        EXPECT_GE(seeded[key], 1) << key;
        EXPECT_LE(seeded[key], 9998) << key;
    }
    EXPECT_EQ(Preferences::GetInt("app_data_init_done", 0), 1);
    // Flushed: the file on disk holds them.
    const std::string saved = Slurp(prefsFile());
    EXPECT_NE(saved.find(userId), std::string::npos);
    EXPECT_NE(saved.find("\"seed_c\""), std::string::npos);
    EXPECT_NE(saved.find("\"app_data_init_done\""), std::string::npos);

    // The second launch finds everything and writes nothing.
    Boot();
    // The added key shows that seeding happens once for an installation and not once for each key:
    // app_data_init_done is already 1, so the new key is passed over.
    Wake(WithGenKeys("seed_a\r\nseed_b\r\n\r\nseed_c\r\nseed_added_later"));
    EXPECT_FALSE(DataSdkManager::IsFirstOpen());
    EXPECT_EQ(DataSdkManager::UserId(), userId);
    for (const auto& [key, value] : seeded) {
        EXPECT_EQ(Preferences::GetInt(key, -1), value) << key;
    }
    EXPECT_FALSE(Preferences::HasKey("seed_added_later"));
    EXPECT_EQ(Slurp(prefsFile()), saved);
    // Saving the same values again would also pass the comparison above. The missing backup is a
    // further sign that nothing was saved.
    EXPECT_FALSE(fs::exists(folder() / "prefs.json.bak"));
}

TEST_F(DataSdkManagerTest, UserIdsDifferBetweenInstallations)
{
    Wake();
    const std::string first = DataSdkManager::UserId();
    // The app's data cleared: a first open again.
    Shutdown();
    // Removed only after the shutdown, so that the running engine cannot write the old values
    // back, and before Boot(), which starts from what is on disk.
    fs::remove(prefsFile());
    Boot();
    Wake();
    EXPECT_TRUE(DataSdkManager::IsFirstOpen());
    EXPECT_THAT(DataSdkManager::UserId(), MatchesRegex("[0-9A-F]{32}"));
    EXPECT_NE(DataSdkManager::UserId(), first);
}

TEST_F(DataSdkManagerTest, GenKeysAreSplitAtCarriageReturnLineFeedOnly)
{
    // Only the pair of carriage return and line feed separates keys. Empty pieces are dropped, but
    // blanks and a lone carriage return stay part of the key: " a " and "b\r" come back as they
    // were.
    EXPECT_THAT(DataSdkManager::SplitPrefsGenKeys("a\r\nb"), ElementsAre("a", "b"));
    EXPECT_THAT(DataSdkManager::SplitPrefsGenKeys("\r\n\r\na\r\n"), ElementsAre("a"));
    EXPECT_THAT(DataSdkManager::SplitPrefsGenKeys(" a \r\nb\r"), ElementsAre(" a ", "b\r"));
    EXPECT_THAT(DataSdkManager::SplitPrefsGenKeys("a\nb\nc"), ElementsAre("a\nb\nc"));
    EXPECT_THAT(DataSdkManager::SplitPrefsGenKeys("\r\n"), IsEmpty());

    // Bare line feeds: the whole text is one key.
    Wake(WithGenKeys("one\ntwo"));
    EXPECT_TRUE(Preferences::HasKey("one\ntwo"));
    EXPECT_FALSE(Preferences::HasKey("one"));
}

TEST_F(DataSdkManagerTest, NoGenKeysStoresOnlyTheUserIdAndStillFlushes)
{
    Wake();
    EXPECT_TRUE(Preferences::HasKey("app_user_id"));
    // With no keys listed the seeding is not marked as done. That is what lets the later launch
    // below still seed its key.
    EXPECT_FALSE(Preferences::HasKey("app_data_init_done"));
    EXPECT_NE(Slurp(prefsFile()).find("\"app_user_id\""), std::string::npos);

    // Keys first listed on a later launch, before anything was seeded: seeded then, and flushed
    // although the user id was already there.
    Boot();
    Wake(WithGenKeys("seed_late"));
    EXPECT_FALSE(DataSdkManager::IsFirstOpen());
    EXPECT_EQ(Preferences::GetInt("app_data_init_done", 0), 1);
    const std::string saved = Slurp(prefsFile());
    EXPECT_NE(saved.find("\"seed_late\""), std::string::npos);
    EXPECT_NE(saved.find("\"app_data_init_done\""), std::string::npos);
}

// A damaged preferences file is kept aside as it was found; the first-open values go to a new one.
TEST_F(DataSdkManagerTest, ADamagedPreferencesFileIsKeptAsideNotOverwritten)
{
    // The engine is shut down before the file is replaced, so the next Boot() is what meets the
    // damaged text.
    Shutdown();
    // JSON that breaks off in the middle of a value, as a write that was cut short would leave it.
    Spill(prefsFile(), "{\"app_user_id\": {\"string\": ");
    Boot();
    Wake(WithGenKeys("seed"));
    EXPECT_TRUE(DataSdkManager::IsFirstOpen());
    EXPECT_EQ(Slurp(folder() / "prefs.json.damaged"), "{\"app_user_id\": {\"string\": ");
    // The new file must hold the new user id, or the next launch would count as a first open
    // again.
    EXPECT_NE(Slurp(prefsFile()).find(DataSdkManager::UserId()), std::string::npos);
}

TEST_F(DataSdkManagerTest, SessionTimeOutBelowTenSecondsCountsAsHalfAnHour)
{
    // The limit itself is tried from both sides: 9 becomes 1800 and 10 stays 10. Zero and negative
    // values fall under the same rule, and larger ones such as 3600 are kept.
    for (const auto& [stored, expected] :
        std::vector<std::pair<int32_t, int32_t>>{{0, 1800}, {9, 1800}, {10, 10}, {-5, 1800}, {3600, 3600}}) {
        SdkSettings settings;
        settings.SESSION_TIME_OUT = stored;
        auto* manager = Wake(settings);
        EXPECT_EQ(DataSdkManager::Analytics::SessionTimeOut(), expected) << stored;
        // Every case needs a service with its own settings, so the old object is destroyed and the
        // engine booted again before the next Wake.
        engine::Object::DestroyImmediate(manager->gameObject());
        Boot();
    }
}

TEST_F(DataSdkManagerTest, AccessorsReadTheRegisteredSettingsAndFallBackToTheDefaults)
{
    // No service yet: the defaults of the record.
    EXPECT_TRUE(DataSdkManager::IsSdkAutoInit());
    EXPECT_EQ(DataSdkManager::IaaSettings::OverlayCanvasOrder(), 500);
    EXPECT_EQ(DataSdkManager::IaaSettings::BannerCollAdIcColor(),
        engine::Color(0.2301886f, 0.2301886f, 0.2301886f, 1.0f));
    // Without a service nothing has looked at the preferences yet, so this answers false even on a
    // new installation.
    EXPECT_FALSE(DataSdkManager::IsFirstOpen());
    EXPECT_THAT(DataSdkManager::Admob::AdUnits(), IsEmpty());

    SdkSettings settings;
    settings.SDK_AUTO_INIT = false;
    settings.BANNER_NETWORK = Mavik::Data::AdNetwork::AppLovin;
    settings.UMP_TEST_DEVICES = {"device-1", "device-2"};
    settings.APP_ID_IOS = "id123";
    settings.NETWORK_CHECK_INTERVAL_REMOTE = 30.0f;
    settings.INTERS_SHOW_EDITOR_STATUS = Mavik::Data::AdShowStatus::NoInternet;
    // Goes into the AppLovin list alone. The AdMob list is checked to be still empty at the end,
    // which shows that the two are kept apart.
    Mavik::Data::AdUnitConfig unit;
    unit.Name = "inter_main";
    unit.AdUnitIdAndroid = "abc";
    unit.Type = Mavik::Data::AdUnitType::Interstitial;
    settings.APPLOVIN_AD_UNIT = {unit};
    Wake(settings);
    EXPECT_FALSE(DataSdkManager::IsSdkAutoInit());
    EXPECT_EQ(DataSdkManager::IaaSettings::BannerNetwork(), Mavik::Data::AdNetwork::AppLovin);
    EXPECT_EQ(
        DataSdkManager::IaaSettings::EditorIntersShowStatusDefault(), Mavik::Data::AdShowStatus::NoInternet);
    EXPECT_EQ(DataSdkManager::NetworkChecker::INTERVAL_REMOTE(), 30.0f);
    EXPECT_EQ(DataSdkManager::AppIdiOS(), "id123");
    // The same setting, APP_ID_IOS, feeds both this accessor and the one above.
    EXPECT_EQ(DataSdkManager::Appsflyer::AppId(), "id123");
    std::vector<std::string> devices = DataSdkManager::UmpSettings::TestDevices();
    devices.push_back("changed by the caller");
    EXPECT_THAT(DataSdkManager::UmpSettings::TestDevices(), ElementsAre("device-1", "device-2"));
    // Asserted because the next line reads element 0.
    ASSERT_EQ(DataSdkManager::Applovin::AdUnits().size(), 1u);
    EXPECT_EQ(DataSdkManager::Applovin::AdUnits()[0].AdUnitId(), "abc");
    EXPECT_THAT(DataSdkManager::Admob::AdUnits(), IsEmpty());
}

TEST_F(DataSdkManagerTest, WithoutSettingsTheServiceSaysSoAndUsesTheDefaults)
{
    // No settings are passed here, unlike in Wake. The service still does its first-launch work,
    // so IsFirstOpen is true below.
    Spawn<DataSdkManager>("DataSdkManager");
    EXPECT_TRUE(log().Contains("[SDK]: DataSdkManager: no SdkSettings set; using the defaults"));
    EXPECT_TRUE(DataSdkManager::IsSdkAutoUmp());
    EXPECT_TRUE(DataSdkManager::IsFirstOpen());
}

TEST_F(DataSdkManagerTest, UserDataReadsAndWritesItsKeysWithoutFlushing)
{
    Wake();
    // The file as the first launch flushed it, kept for the comparison at the end of the test.
    const std::string saved = Slurp(prefsFile());
    EXPECT_EQ(DataSdkManager::UserData::StepInterstitial(), 0);
    EXPECT_FALSE(DataSdkManager::UserData::IsAgeConsentSubmited());

    DataSdkManager::UserData::SetStepInterstitial(3);
    DataSdkManager::UserData::SetPlayerLevel(7);
    DataSdkManager::UserData::SetIsAgeConsentSubmited(true);
    DataSdkManager::UserData::SetSessionCount(4);
    DataSdkManager::UserData::SetAdInterstitial(5);
    DataSdkManager::UserData::SetAdReward(6);
    DataSdkManager::UserData::SetAdTotal(11);
    // Read straight from the preferences, so that a changed key name fails here. Existing
    // installations would lose their stored values under a new name.
    EXPECT_EQ(Preferences::GetInt("interstitial_step"), 3);
    EXPECT_EQ(Preferences::GetInt("app_player_level"), 7);
    EXPECT_EQ(Preferences::GetInt("app_age_consent_submited"), 1);
    EXPECT_EQ(Preferences::GetInt("prop_session_count"), 4);
    EXPECT_EQ(Preferences::GetInt("prop_ad_interstitial"), 5);
    EXPECT_EQ(Preferences::GetInt("prop_ad_reward"), 6);
    EXPECT_EQ(Preferences::GetInt("prop_ad_total"), 11);
    EXPECT_EQ(DataSdkManager::UserData::AdTotal(), 11);
    EXPECT_TRUE(DataSdkManager::UserData::IsAgeConsentSubmited());
    DataSdkManager::UserData::SetIsAgeConsentSubmited(false);
    EXPECT_EQ(Preferences::GetInt("app_age_consent_submited", -1), 0);
    // Only a stored 1 counts as consent. A 2 reads as false, where a simple test for non-zero
    // would have taken it as true.
    Preferences::SetInt("app_age_consent_submited", 2);
    EXPECT_FALSE(DataSdkManager::UserData::IsAgeConsentSubmited());
    // None of the setters has touched the file. Code that needs the values to survive has to call
    // Preferences::Save itself.
    EXPECT_EQ(Slurp(prefsFile()), saved);
}

TEST_F(DataSdkManagerTest, FormatsAreSwitchedOffByTheirRemoteValues)
{
    Wake();
    // Nothing is stored under the remote keys yet, and a format without a value counts as active.
    // The accessors ask the opposite question, so "false" for active gives true for removed.
    EXPECT_FALSE(DataSdkManager::IsRemoveInters());
    EXPECT_FALSE(DataSdkManager::IsRemoveBanner());
    // The value cached by an earlier launch's remote configuration, asked at every call.
    Preferences::SetString(SdkKeys::Prefs::ConvertKeyRemote("ad_banner_active"), "false");
    EXPECT_TRUE(DataSdkManager::IsRemoveBanner());
    EXPECT_FALSE(DataSdkManager::IsRemoveInters());
    EXPECT_FALSE(DataSdkManager::IsRemoveOpenAd());
    EXPECT_FALSE(DataSdkManager::IsRemoveNative());
    // "0" and "Off" are read as false just like "false", and "TRUE" further down shows that
    // capital letters do not matter.
    Preferences::SetString("rc_ad_inters_active", "0");
    Preferences::SetString("rc_ad_openad_active", "Off");
    Preferences::SetString("rc_ad_native_active", "maybe"); // not a boolean: the default (active)
    EXPECT_TRUE(DataSdkManager::IsRemoveInters());
    EXPECT_TRUE(DataSdkManager::IsRemoveOpenAd());
    EXPECT_FALSE(DataSdkManager::IsRemoveNative());
    // Overwrites the value stored through ConvertKeyRemote above: for "ad_banner_active" that
    // function gives this same key, with rc_ in front.
    Preferences::SetString("rc_ad_banner_active", "TRUE");
    EXPECT_FALSE(DataSdkManager::IsRemoveBanner());
}

TEST_F(DataSdkManagerTest, PreloadMakesTheOverlayFromItsTemplateUnderTheService)
{
    engine::Resources::RegisterPrefab(
        "Sdk/LoadingLite", [] { return engine::GameObject::Create<SplashLoadingLite>("LoadingLite"); });
    // A template that loads without trouble but carries no SplashLoadingLite.
    engine::Resources::RegisterPrefab(
        "Sdk/NoOverlay", [] { return engine::GameObject::Create("NoOverlay"); });
    const auto withTemplate = [](std::string name) {
        SdkSettings settings;
        settings.SPLASH_LOADING_LITE_TEMPLATE = std::move(name);
        return settings;
    };
    // Three ways to end up without an overlay: no name, a name nobody registered, and a template
    // without the component. Each must give null and leave no child behind, so the object made
    // from the last one may not stay under the service.
    for (const char* name : {"", "Sdk/Missing", "Sdk/NoOverlay"}) {
        auto* manager = Wake(withTemplate(name));
        DataSdkManager::PreloadSdkResources();
        EXPECT_EQ(DataSdkManager::IaaSettings::LiteSplashLoading(), nullptr) << name;
        EXPECT_EQ(manager->transform()->childCount(), 0) << name;
        // Removes this case's service before the next Wake brings one with another template name.
        engine::Object::DestroyImmediate(manager->gameObject());
    }
    // Doing without an overlay is an accepted setup, so none of the three cases may write a
    // warning or an error.
    EXPECT_THAT(log().lines(engine::LogType::Error), IsEmpty());
    EXPECT_THAT(log().lines(engine::LogType::Warning), IsEmpty());

    auto* manager = Wake(withTemplate("Sdk/LoadingLite"));
    DataSdkManager::PreloadSdkResources();
    SplashLoadingLite* overlay = DataSdkManager::IaaSettings::LiteSplashLoading();
    ASSERT_NE(overlay, nullptr);
    // As a child of the service's object, the overlay is destroyed together with it.
    EXPECT_EQ(overlay->transform()->parent(), manager->transform());
    // The overlay has to be an instance of its own; showing or changing the template itself would
    // affect whatever is made from it later.
    EXPECT_FALSE(overlay->gameObject()->isTemplate());
    // Made hidden: it shows only while the return-to-game ad waits.
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

} // namespace
