/*
 * Drives a network manager through start-up, loads, retries, shows, banner views and the
 * return-to-game ad, and checks what its requesters, the event listeners and the log get to hear.
 * A scripted network answers in place of an ad SDK: tests set its answers by unit id, and it
 * records the calls it gets with their times. Its reports are queued for the main thread and heard
 * when a later frame drains the queue, which is why so many tests run two frames. The fixture
 * writes events and completion callbacks into one list of text lines, so their order can be
 * compared as well as their content.
 */
#include "sdk/Managers/Ads/AbstractNetworkManager.h"

#include "engine/core/application.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "engine/net/network.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "sdk/Components/BannerBackground.h"
#include "sdk/Components/BannerCollapsiable.h"
#include "sdk/Components/InternetCheckerObject.h"
#include "sdk/Components/SplashLoadingLite.h"
#include "sdk/Data/AdsManagerCallbacks.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/InternetChecker.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/SO/SdkSettings.h"
#include "sdk/Utilities/SdkKeys.h"
#include "tests/sdk/Managers/Ads/ScriptedNetworkManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using lanesplit::testing::ScriptedNetworkManager;
using lanesplit::testing::Spawn;
using Mavik::Data::AdData;
using Mavik::Data::AdPaid;
using Mavik::Data::AdShowStatus;
using Mavik::Data::AdsManagerCallbacks;
using Mavik::Data::AdStatus;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdUnitSize;
using Mavik::Data::AdUnitType;
using Mavik::Data::AdViewOptions;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Load = ScriptedNetworkManager::Load;
using Show = ScriptedNetworkManager::Show;

// The id is derived from the name, "inter" giving "inter-id". Network calls are recorded by id and
// log lines by name, so the expected texts follow from the name alone, and a lookup by name cannot
// be mistaken for one by id.
AdUnitConfig UnitConfig(const std::string& name, AdUnitType type)
{
    AdUnitConfig config;
    config.Name = name;
    config.AdUnitIdAndroid = name + "-id";
    config.Type = type;
    return config;
}

AdUnitConfig Inter(const std::string& name = "inter")
{
    return UnitConfig(name, AdUnitType::Interstitial);
}

AdUnitConfig Rewarded(const std::string& name = "reward")
{
    return UnitConfig(name, AdUnitType::Reward);
}

AdUnitConfig OpenAd(const std::string& name = "open")
{
    return UnitConfig(name, AdUnitType::OpenAd);
}

AdUnitConfig Banner(const std::string& name = "banner", AdUnitSize size = AdUnitSize::Banner)
{
    AdUnitConfig config = UnitConfig(name, AdUnitType::Banner);
    config.Size = size;
    config.Position = AdUnitPosition::Bottom;
    return config;
}

// The unit type stays Banner; the size is what makes it an MREC. The manager still keeps such
// units in a list of their own, so GetBannerByName does not find them.
AdUnitConfig Mrec(const std::string& name = "mrec")
{
    AdUnitConfig config = Banner(name, AdUnitSize::MREC);
    config.Position = AdUnitPosition::Center;
    return config;
}

// How a recorded event shows its arguments: the record as "placement/unit id", durations left out.
std::string Text(const AdData& ad)
{
    return ad.Placement + "/" + ad.AdUnitId;
}
// Durations depend on frame times and would spoil the exact text comparisons, so they add nothing.
// The overload must exist all the same: without it a float would convert to bool and be written as
// True or False.
void Append(std::string&, float) { }
void Append(std::string& line, const std::string& text)
{
    line += " " + text;
}
void Append(std::string& line, AdShowStatus status)
{
    line += " " + engine::EnumName(status);
}
void Append(std::string& line, bool earned)
{
    line += earned ? " True" : " False";
}
// Revenue 0.25 in "EUR" adds " 0.25 EUR". The other fields of the report are left out, so a test
// that cares about them has to listen for itself.
void Append(std::string& line, const AdPaid& paid)
{
    line += " " + engine::DoubleToString(paid.Revenue) + " " + paid.CurrencyCode;
}

// Gives each test a scene that is already online and recording. A test that needs other settings
// calls Restart, because the settings are handed over when the scene is built. The recorded lines
// and their times are two vectors that grow together, so an index found in one is valid in the
// other.
class AbstractNetworkManagerTest : public lanesplit::testing::SdkTest {
protected:
    AbstractNetworkManagerTest() { BuildScene(); }

    // The SDK objects a network manager needs, online, with every ad event recorded.
    void BuildScene(const SdkSettings& settings = {})
    {
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
        Spawn<MainThreadExecutor>("MainThreadExecutor");
        ads = Spawn<AdsManager>("AdsManager");
        SetOnline(true);
        // Booting empties the static event lists, so the listeners are added again with each
        // scene. Without this a test would record nothing after a Restart.
        Listen<AdsManagerCallbacks::OpenAd>("OpenAd");
        Listen<AdsManagerCallbacks::Interstitial>("Interstitial");
        Listen<AdsManagerCallbacks::Rewarded>("Rewarded");
        Listen<AdsManagerCallbacks::Banner>("Banner");
    }
    // The band behind banners, on a canvas of its own, held by the facade.
    BannerBackground* AddCover()
    {
        engine::GameObject* root = engine::GameObject::Create("BannerBackground");
        // The object stays inactive while its canvas, image and rectangle are filled in and is
        // switched on at the end, so code that runs on activation does not meet a half-built
        // cover.
        root->SetActive(false);
        auto* cover = root->AddComponent<BannerBackground>();
        cover->_canvasUI = root->AddComponent<engine::Canvas>();
        engine::GameObject* band = engine::GameObject::Create("Band");
        band->AddComponent<engine::RectTransform>();
        band->transform()->SetParent(root->transform(), false);
        cover->_bannerBackground = band->AddComponent<engine::Image>();
        // Relies on the RectTransform added to the band above; with a plain transform the cast
        // would give null.
        cover->_rectBackground = dynamic_cast<engine::RectTransform*>(band->transform());
        root->SetActive(true);
        ads->_bannerBackgroundCover = cover;
        return cover;
    }
    // A new run on the same data folder.
    void Restart(const SdkSettings& settings = {})
    {
        // The order matters: the boot ends the old run, Forget then clears what that run recorded
        // or logged, and the new scene comes last. Network and unit pointers taken before belong
        // to the old run, so callers fetch them again.
        Boot();
        Forget();
        BuildScene(settings);
    }

    static ScriptedNetworkManager* Network(std::vector<AdUnitConfig> units, bool active = true)
    {
        // Creates the manager without starting it. Tests of refused loads, of shows before the
        // start-up and of the start-up itself need this state; the others use Started.
        return Spawn<ScriptedNetworkManager>("ScriptedNetworkManager", std::move(units), active);
    }
    // A network whose start-up has succeeded; what happened so far is forgotten.
    ScriptedNetworkManager* Started(std::vector<AdUnitConfig> units)
    {
        ScriptedNetworkManager* network = Network(std::move(units));
        // Two frames are needed: in the first the network answers and the manager counts as
        // initialized, in the second the completion that was queued runs. Clearing the record
        // after one frame would leave that completion to run inside the test.
        network->Initialize();
        Frames(2);
        EXPECT_EQ(network->IsInitialized(), true);
        Forget();
        return network;
    }
    // Loads the interstitial until it is ready.
    void LoadReady(ScriptedNetworkManager* network, std::string_view name = "inter")
    {
        // Needs a network that fills its loads, which is the scripted default. A failed ASSERT
        // leaves just this helper and not the calling test, so a test goes on after it.
        network->LoadInterstitial(name);
        Frames(2);
        ASSERT_TRUE(network->IsInterstitialReadyToShow(name));
        Forget();
    }
    // The network's own call list is not touched. After LoadReady it still begins with the load,
    // which is why expected call lists start with "LoadNetworkInterstitial inter-id", and why some
    // tests clear the calls themselves.
    void Forget()
    {
        events.clear();
        eventTimes.clear();
        log().Clear();
    }

    static void SetOnline(bool online)
    {
        engine::GetOrAddSubsystem<engine::net::Network>()->SetSimulatedReachability(online
                ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                : engine::NetworkReachability::NotReachable);
    }
    // Remote configuration switches the format off (as a cached remote value).
    static void SwitchOff(std::string_view remoteKey)
    {
        engine::Preferences::SetString(SdkKeys::Prefs::ConvertKeyRemote(remoteKey), "False");
    }
    static void SwitchOn(std::string_view remoteKey)
    {
        // The stored value is removed instead of being set to a true text, so the format falls
        // back to its default, which is on.
        engine::Preferences::DeleteKey(SdkKeys::Prefs::ConvertKeyRemote(remoteKey));
    }

    // The manager's log lines, each after its level.
    std::vector<std::string> Lines()
    {
        // Lines of other SDK objects are left out by the prefix, so a test can compare the whole
        // list. It is rebuilt from the log at each call and therefore holds what was written since
        // the last clear. An entry looks like "Log [SDK]: ScriptedManager: Initializing".
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : log().entries()) {
            if (entry.message.starts_with("[SDK]: Scripted")) {
                lines.push_back(engine::EnumName(entry.type) + " " + entry.message);
            }
        }
        return lines;
    }

    // The requester's answer goes into the same list as the events, which lets a test check
    // whether the requester or the listeners heard first. The callback holds a pointer to the
    // fixture.
    AbstractNetworkManager::ShowDone Done()
    {
        return [this](AdShowStatus status) { Record("done " + engine::EnumName(status)); };
    }
    AbstractNetworkManager::RewardedShowDone RewardedDone()
    {
        // The text has a fixed shape that a later test cuts by position: "done ShowOk True"
        // without its first 5 characters is "ShowOk True", without its first 12 it is "True".
        // Changing the words here means changing those offsets too.
        return [this](AdShowStatus status, bool earned) {
            Record("done " + engine::EnumName(status) + (earned ? " True" : " False"));
        };
    }
    void Record(std::string what)
    {
        events.push_back(std::move(what));
        eventTimes.push_back(engine::Time::realtimeSinceStartup());
    }
    // Real time of the first recorded `what`; -1 when there is none.
    float TimeOf(std::string_view what) const
    {
        // The negative result for a missing line cannot be a real time, so RunUntil uses the sign
        // to tell whether a line was recorded. When a line occurs more than once the earliest time
        // is given.
        for (size_t i = 0; i < events.size(); ++i) {
            if (events[i] == what) {
                return eventTimes[i];
            }
        }
        return -1.0f;
    }
    // Runs frames until `what` is recorded, at most `seconds` of real time.
    void RunUntil(std::string_view what, double seconds, double dt = kFrame)
    {
        // Runs no frame when the line is already recorded, and stops without a failure when the
        // limit is reached, so callers check the outcome themselves. A time measured this way is
        // exact to one frame of `dt`.
        for (double ran = 0.0; ran < seconds && TimeOf(what) < 0.0f; ran += dt) {
            Frame(dt);
        }
    }
    static float Now() { return engine::Time::realtimeSinceStartup(); }

    // What the return-to-game ad needs in `settings`: its overlay's template and the connectivity
    // check with its popup.
    static SdkSettings WithReturnAd(SdkSettings settings = {})
    {
        // With the server check off, the connectivity check follows the reachability that
        // SetOnline simulates, and a test can cut and restore the connection at will.
        settings.SPLASH_LOADING_LITE_TEMPLATE = "Sdk/LoadingLite";
        settings.NETWORK_CHECK_ENABLE = true;
        settings.NETWORK_CHECK_SERVER_ENABLE = false;
        settings.NETWORK_CHECK_NOTIFY_TEMPLATE = "Sdk/NoInternetPopup";
        return settings;
    }
    // After a Restart with those settings: the overlay (a bar and a percent text) and the popup made
    // from their templates, the checker, the network serving open ads and banners, the splash over.
    ScriptedNetworkManager* ReturnAdScene(std::vector<AdUnitConfig> units)
    {
        // The two paths registered here must equal those that WithReturnAd puts into the settings,
        // or the templates are not found.
        engine::Resources::RegisterPrefab("Sdk/LoadingLite", [] {
            engine::GameObject* root = engine::GameObject::Create("LoadingLite");
            auto* overlay = root->AddComponent<SplashLoadingLite>();
            overlay->_progressBar = root->AddComponent<engine::Image>();
            engine::GameObject* percent = engine::GameObject::Create("Percent");
            percent->AddComponent<engine::RectTransform>();
            percent->transform()->SetParent(root->transform(), false);
            overlay->_txtPercent = percent->AddComponent<engine::Text>();
            return root;
        });
        engine::Resources::RegisterPrefab("Sdk/NoInternetPopup", [] {
            engine::GameObject* root = engine::GameObject::Create("NoInternetPopup");
            root->AddComponent<InternetCheckerObject>();
            return root;
        });
        // Comes after both registrations, since the overlay and the popup are made from those
        // templates.
        DataSdkManager::PreloadSdkResources();
        checker = Spawn<InternetChecker>("InternetChecker");
        ScriptedNetworkManager* network = Started(std::move(units));
        // The facade's static calls go to the networks held in these fields, so the same scripted
        // network is entered for open ads and for banners.
        ads->_openAdNetwork = network;
        ads->_bannerNetwork = network;
        AdsManager::SetIsCanShowBackOpenAd(true);
        return network;
    }
    static SplashLoadingLite* Overlay() { return DataSdkManager::IaaSettings::LiteSplashLoading(); }
    // Dereferences the overlay without a check, so it is for tests that went through
    // ReturnAdScene.
    static bool OverlayShown() { return Overlay()->gameObject()->activeSelf(); }
    // The player leaves the app for a frame and comes back.
    void ComeBack()
    {
        // No frame runs after the resume. What a test asserts directly after this call was
        // therefore done by the resume notification itself, not by a later frame.
        engine::Application::NotifyPause(true);
        Frame();
        engine::Application::NotifyPause(false);
    }

    std::vector<std::string> events;
    // Null until ReturnAdScene creates it; tests of other areas have no checker.
    InternetChecker* checker = nullptr;
    std::vector<float> eventTimes;
    AdsManager* ads = nullptr;

private:
    template <typename Holder>
    void Listen(const std::string& format)
    {
        // Makes a handler that fits any of the events: the ad record comes first, whatever else
        // the event passes is appended in order, and the argument's type picks the Append
        // overload. For the interstitial failure event with an empty placement, a duration and "No
        // fill" the line is "Interstitial.OnLoadedFailedEvent /inter-id No fill". The line's head
        // is copied into the handler, which outlives this call.
        const auto note = [this, format](const char* event) {
            return [this, line = format + "." + event](const AdData& ad, const auto&... rest) {
                std::string text = line + " " + Text(ad);
                (Append(text, rest), ...);
                Record(std::move(text));
            };
        };
        Holder::OnLoadEvent().Add(note("OnLoadEvent"));
        Holder::OnLoadedEvent().Add(note("OnLoadedEvent"));
        Holder::OnLoadedFailedEvent().Add(note("OnLoadedFailedEvent"));
        Holder::OnDisplayEvent().Add(note("OnDisplayEvent"));
        Holder::OnDisplayedEvent().Add(note("OnDisplayedEvent"));
        // Tested at compile time, so one template serves holders with and without this event.
        if constexpr (requires { Holder::OnDisplayFailedEvent(); }) {
            Holder::OnDisplayFailedEvent().Add(note("OnDisplayFailedEvent"));
        }
        Holder::OnDisplayCompletedEvent().Add(note("OnDisplayCompletedEvent"));
        Holder::OnClickedEvent().Add(note("OnClickedEvent"));
        Holder::OnPaidEvent().Add(note("OnPaidEvent"));
        Holder::OnClosedEvent().Add(note("OnClosedEvent"));
    }
};

// --- Start-up. ---

TEST_F(AbstractNetworkManagerTest, StartUpCompletesOnALaterDrainAndAStartedManagerRunsOnlyTheNewCallback)
{
    ScriptedNetworkManager* network = Network({Inter()});
    int first = 0;
    int second = 0;
    network->Initialize([&first] { ++first; });
    // The state has three values: empty until the network has answered, then true or false.
    // Comparing with `true` thus rules out both a failed start and one still running.
    EXPECT_EQ(network->IsInitialized(), std::nullopt);
    Frame(); // the network answers on its thread
    EXPECT_EQ(network->IsInitialized(), true);
    EXPECT_EQ(first, 0);
    Frame();
    EXPECT_EQ(first, 1);
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager: Initializing",
            "Log [SDK]: ScriptedManager: Initialization successed"));

    log().Clear();
    network->Initialize([&second] { ++second; });
    // Even when there is nothing left to start, the callback goes through the queue. A caller can
    // rely on it not running inside Initialize.
    EXPECT_EQ(second, 0);
    Frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // The second Initialize must not reach the network again, though it writes the "Initializing"
    // line before it notices that the manager has been started.
    EXPECT_EQ(network->startups, 1);
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager: Initializing",
            "Warning [SDK]: ScriptedManager: Was previously initialized"));
}

TEST_F(AbstractNetworkManagerTest, AFailedStartUpStartsAgainOnTheNextInitialize)
{
    ScriptedNetworkManager* network = Network({Inter()});
    network->startupOutcome = false;
    int told = 0;
    network->Initialize([&told] { ++told; });
    Frames(2);
    EXPECT_EQ(network->IsInitialized(), false);
    EXPECT_THAT(Lines(), Contains("Log [SDK]: ScriptedManager: Initialization failed"));
    // A failed start-up ends too: its callback runs once, and not again at the next one.
    EXPECT_EQ(told, 1);
    network->startupOutcome = true;
    // Passed without a callback, so `told` could rise only if the manager had kept the first one.
    network->Initialize();
    Frames(2);
    EXPECT_EQ(network->startups, 2);
    EXPECT_EQ(network->IsInitialized(), true);
    EXPECT_EQ(told, 1);
}

TEST_F(AbstractNetworkManagerTest, WithTheDebugSwitchOffOnlyTheLinesMarkedAlwaysAreWritten)
{
    SdkSettings quiet;
    quiet.AD_DEBUG_LOG_ENABLE = false;
    Restart(quiet);
    ScriptedNetworkManager* network = Network({OpenAd(), Inter(), Rewarded(), Banner()});
    // These four loads are refused in the same way because the start-up is still missing, but
    // their log lines do not share one rule: with debug output off, the open ad's warning is
    // written and the other three are not.
    network->LoadOpenAd("open");
    network->LoadInterstitial("inter");
    network->LoadRewarded("reward");
    network->LoadBanner("banner");
    network->LoadInterstitial("nope");
    network->ShowBanner("home", "nope");
    network->Initialize();
    Frames(2);
    network->Initialize();
    SwitchOff(SdkKeys::RemoteConfig::AdIntersActive);
    SwitchOff(SdkKeys::RemoteConfig::AdBannerActive);
    network->LoadInterstitial("inter");
    network->LoadBanner("banner");
    network->DismissBannerMRecs();
    Frames(2);
    // Besides the open ad's refusal, what gets past the switch is the warning about a repeated
    // start and those about loading a format that is switched off. Errors about unknown names and
    // the dismiss line stay quiet.
    EXPECT_THAT(Lines(),
        ElementsAre("Warning [SDK]: ScriptedManager:LoadOpenAd: Unable to load ad 'open'. Reason: AdNetwork "
                    "is not initialized",
            "Warning [SDK]: ScriptedManager: Was previously initialized",
            "Warning [SDK]: ScriptedManager:LoadInterstitial: Remove Ad is actived. Loading ad 'inter' is "
            "not "
            "necessary",
            "Warning [SDK]: ScriptedManager:LoadBanner: Remove Ad is actived. Loading ad 'banner' is not "
            "necessary"));
}

// --- Units. ---

TEST_F(AbstractNetworkManagerTest, UnitsAreFoundByExactNameOrIdAndAnEmptyNameGivesTheFirst)
{
    ScriptedNetworkManager* network = Network({Inter("a"), Inter("b"), Rewarded("r"), OpenAd("o")});
    AbstractNetworkManager::AbstractInterstitial* a = network->GetInterstitialByName("a");
    AbstractNetworkManager::AbstractInterstitial* b = network->GetInterstitialByName("b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->Config.Name, "a");
    // An empty name means the first unit in configuration order. Names and ids are separate keys:
    // "b-id" is no name and "b" is no id, and case counts.
    EXPECT_EQ(network->GetInterstitialByName(""), a);
    EXPECT_EQ(network->GetInterstitialByName("B"), nullptr);
    EXPECT_EQ(network->GetInterstitialByName("b-id"), nullptr);
    EXPECT_EQ(network->GetInterstitialById("b-id"), b);
    EXPECT_EQ(network->GetInterstitialById("b"), nullptr);
    EXPECT_EQ(network->GetRewardedByName("")->Config.Name, "r");
    EXPECT_EQ(network->GetOpenAdById("o-id")->Config.Name, "o");
    EXPECT_EQ(network->GetOpenAdByName("a"), nullptr);
    // Even the empty name gives null when the format has no unit, so a caller must be ready for
    // null whichever name it passes.
    EXPECT_EQ(network->GetBannerByName(""), nullptr);
    EXPECT_EQ(network->GetMRecById("a-id"), nullptr);

    // Building the lists again drops every unit's ad first, format by format.
    network->InitializeAdUnit();
    // The order is that of the formats, not of the configuration: "o" was configured last and is
    // dropped first.
    EXPECT_THAT(
        network->calls, ElementsAre("DestroyAd o-id", "DestroyAd a-id", "DestroyAd b-id", "DestroyAd r-id"));
    EXPECT_NE(network->GetInterstitialById("b-id"), nullptr);

    // An inactive manager ignores its unit configurations, so lookups give null, and yet it
    // reports a successful start. Code waiting for all networks to start is not held up by it.
    ScriptedNetworkManager* inactive = Network({Inter("a"), Rewarded("r")}, false);
    EXPECT_EQ(inactive->GetInterstitialByName(""), nullptr);
    EXPECT_EQ(inactive->GetRewardedByName("r"), nullptr);
    // An inactive manager writes no start-up lines.
    log().Clear();
    inactive->Initialize();
    Frames(2);
    EXPECT_EQ(inactive->IsInitialized(), true);
    EXPECT_THAT(Lines(), IsEmpty());
}

// --- Loads. ---

TEST_F(AbstractNetworkManagerTest, LoadsAreRefusedBeforeTheStartUpAndWhileTheFormatIsSwitchedOff)
{
    ScriptedNetworkManager* network = Network({OpenAd(), Inter(), Rewarded()});
    network->LoadOpenAd("open");
    network->LoadInterstitial("inter");
    network->LoadRewarded("reward");
    EXPECT_THAT(Lines(),
        ElementsAre("Warning [SDK]: ScriptedManager:LoadOpenAd: Unable to load ad 'open'. Reason: AdNetwork "
                    "is not initialized",
            "Warning [SDK]: ScriptedManager:LoadInterstitial: Unable to load ad 'inter'. Reason: AdNetwork "
            "is not "
            "initialized",
            "Warning [SDK]: ScriptedManager:LoadRewarded: Unable to load ad 'reward'. Reason: AdNetwork is "
            "not "
            "initialized"));
    network->Initialize();
    Frames(2);
    Forget();

    // The switches are looked at on each load request, not once at start-up, so the same manager
    // can be switched off here and on again below without a restart.
    SwitchOff(SdkKeys::RemoteConfig::AdOpenadActive);
    SwitchOff(SdkKeys::RemoteConfig::AdIntersActive);
    network->LoadOpenAd("open");
    network->LoadInterstitial("inter");
    network->LoadRewarded("reward"); // rewarded ads have no switch
    EXPECT_THAT(Lines(),
        ElementsAre("Warning [SDK]: ScriptedManager:LoadOpenAd: Remove Ad is actived. Loading ad 'open' is "
                    "not necessary",
            "Warning [SDK]: ScriptedManager:LoadInterstitial: Remove Ad is actived. Loading ad 'inter' is "
            "not "
            "necessary"));
    // A refused load is seen in the log alone. No load event is raised for the two formats that
    // are off, so listeners do not wait for an outcome.
    EXPECT_THAT(events, ElementsAre("Rewarded.OnLoadEvent /reward-id"));
    EXPECT_THAT(network->calls, ElementsAre("LoadNetworkRewarded reward-id"));

    SwitchOn(SdkKeys::RemoteConfig::AdIntersActive);
    network->LoadInterstitial("inter");
    EXPECT_THAT(
        network->calls, ElementsAre("LoadNetworkRewarded reward-id", "LoadNetworkInterstitial inter-id"));
}

TEST_F(AbstractNetworkManagerTest, UnknownNamesAreLoggedAsErrorsWithTheOperationsTag)
{
    ScriptedNetworkManager* network = Started({OpenAd(), Inter(), Rewarded()});
    network->LoadOpenAd("x");
    network->LoadInterstitial("x");
    network->LoadRewarded("x");
    EXPECT_FALSE(network->IsOpenAdReadyToShow("x"));
    EXPECT_FALSE(network->IsInterstitialReadyToShow("x"));
    // The tags are compared as they are written. For an unknown rewarded unit the tag is
    // "LoadReward", whereas the refusal before the start-up uses "LoadRewarded".
    EXPECT_THAT(Lines(),
        ElementsAre("Error [SDK]: ScriptedManager:LoadOpenAd: No ad unit found with the name 'x'",
            "Error [SDK]: ScriptedManager:LoadInterstitial: No ad unit found with the name 'x'",
            "Error [SDK]: ScriptedManager:LoadReward: No ad unit found with the name 'x'",
            "Error [SDK]: ScriptedManager:IsOpenAdReadyToShow: No ad unit found with the name 'x'",
            "Error [SDK]: ScriptedManager:IsInterstitialReadyToShow: No ad unit found with the name 'x'"));
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(AbstractNetworkManagerTest, ALoadThatNeverAnswersIsGivenUpOnlyStrictlyAfterItsTimeOut)
{
    ScriptedNetworkManager* network = Started({Inter()});
    // A silent answer leaves the unit in Loading for good, so nothing but the time-out can free
    // it.
    network->defaultLoad.answer = Load::Answer::Silent;
    Frame(4.0 - Now()); // whole seconds, so the differences below are exact
    network->LoadInterstitial("inter");
    EXPECT_THAT(events, ElementsAre("Interstitial.OnLoadEvent /inter-id"));
    AbstractNetworkManager::AbstractInterstitial* inter = network->GetInterstitialByName("inter");
    EXPECT_EQ(inter->Status, AdStatus::Loading);
    EXPECT_FLOAT_EQ(inter->RequestTime, 4.0f);

    Frame(120.0); // exactly the time-out: still running
    network->LoadInterstitial("inter");
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager:LoadInterstitial: Unable to load ad 'inter'. Reason: Ad "
                    "status is Loading"));
    EXPECT_EQ(events.size(), 1u);

    // Requested at 4.0 s, the load is 120 s old at 124.0, which is not yet more than the limit. At
    // 124.02 it is, so the next request first tells listeners that the old load failed and then
    // starts a new one with its own request time.
    Frame(0.02);
    network->LoadInterstitial("inter");
    EXPECT_THAT(events,
        ElementsAre("Interstitial.OnLoadEvent /inter-id",
            "Interstitial.OnLoadedFailedEvent /inter-id Load ad time out",
            "Interstitial.OnLoadEvent /inter-id"));
    EXPECT_THAT(
        network->calls, ElementsAre("LoadNetworkInterstitial inter-id", "LoadNetworkInterstitial inter-id"));
    EXPECT_FLOAT_EQ(inter->RequestTime, 124.02f);
}

TEST_F(AbstractNetworkManagerTest, OfflineALoadFailsOnTheNextDrainWithNoInternetConnection)
{
    ScriptedNetworkManager* network = Started({Inter()});
    // Its listeners find the load still running.
    std::vector<std::string> seen;
    AdsManagerCallbacks::Interstitial::OnLoadedFailedEvent().Add(
        [&seen, network](const AdData&, float, const std::string&) {
            const AbstractNetworkManager::AbstractInterstitial* unit = network->GetInterstitialByName("");
            seen.push_back(engine::EnumName(unit->Status)
                + (unit->RequestTime != Mavik::Data::AdUnitTime::Unset ? " requested" : " cleared"));
        });
    SetOnline(false);
    // The load event is raised inside the call although the device is offline. The failure is
    // queued, so a caller gets both events in the usual order and not in the middle of its own
    // call.
    network->LoadInterstitial("inter");
    EXPECT_THAT(events, ElementsAre("Interstitial.OnLoadEvent /inter-id"));
    Frame();
    EXPECT_THAT(events,
        ElementsAre("Interstitial.OnLoadEvent /inter-id",
            "Interstitial.OnLoadedFailedEvent /inter-id No internet connection"));
    EXPECT_THAT(seen, ElementsAre("Loading requested"));
    EXPECT_THAT(Lines(),
        ElementsAre(
            "Error [SDK]: ScriptedManager: Interstitial 'inter' failed to load an ad with error: No internet "
            "connection"));
    // The manager looks at the connection itself; an offline load does not reach the network.
    EXPECT_THAT(network->calls, IsEmpty());
    // Without retries the unit is free to load again.
    AbstractNetworkManager::AbstractInterstitial* inter = network->GetInterstitialByName("inter");
    EXPECT_EQ(inter->Status, AdStatus::NotLoaded);
    EXPECT_EQ(inter->LoadedRetryAttempts, 0);
    EXPECT_EQ(inter->RequestTime, Mavik::Data::AdUnitTime::Unset);
}

TEST_F(AbstractNetworkManagerTest, ALoadEndsOnTheNextDrainWithTheUnitLoadedUntilItsExpiry)
{
    ScriptedNetworkManager* network = Started({Inter(), OpenAd()});
    // The network claims 2.5 s, but the duration that listeners get is measured by the manager
    // from the request to the drain that handles the answer, two frames later, which is 0.04 s.
    network->defaultLoad.latencyMs = 2500;
    float duration = -1.0f;
    // Its listeners find the unit loaded, with its expiry, and the request time not yet cleared.
    std::vector<std::string> seen;
    AdsManagerCallbacks::Interstitial::OnLoadedEvent().Add(
        [&duration, &seen, network](const AdData&, float seconds) {
            duration = seconds;
            const AbstractNetworkManager::AbstractInterstitial* unit = network->GetInterstitialByName("");
            seen.push_back(engine::EnumName(unit->Status)
                + (unit->RequestTime != Mavik::Data::AdUnitTime::Unset ? " requested" : " cleared")
                + (unit->ExpiredTime != Mavik::Data::AdUnitTime::Unset ? " expires" : " no expiry"));
        });
    network->LoadInterstitial("inter");
    const float requested = Now();
    Frame(); // the network fills on its thread
    // The answer has been given by now, on the network's thread, but it is still queued: the
    // second frame drains it.
    EXPECT_EQ(events.size(), 1u);
    Frame();
    EXPECT_THAT(
        events, ElementsAre("Interstitial.OnLoadEvent /inter-id", "Interstitial.OnLoadedEvent /inter-id"));
    EXPECT_THAT(Lines(), ElementsAre("Log [SDK]: ScriptedManager: Interstitial 'inter' loaded"));
    AbstractNetworkManager::AbstractInterstitial* inter = network->GetInterstitialByName("inter");
    EXPECT_EQ(inter->Status, AdStatus::Loaded);
    EXPECT_NEAR(duration, Now() - requested, 1e-4f);
    EXPECT_THAT(seen, ElementsAre("Loaded requested expires"));
    // The lifetime of 3600 s counts from the drain in which the load ended, not from the request.
    // An open ad gets 14400 s.
    EXPECT_FLOAT_EQ(inter->ExpiredTime, Now() + 3600.0f);
    EXPECT_EQ(inter->RequestTime, Mavik::Data::AdUnitTime::Unset);

    network->LoadOpenAd("open");
    Frames(2);
    EXPECT_FLOAT_EQ(network->GetOpenAdByName("open")->ExpiredTime, Now() + 14400.0f);
    EXPECT_THAT(Lines(), Contains("Log [SDK]: ScriptedManager: OpenAd 'open' loaded an ad"));

    // A ready unit is not loaded again.
    Forget();
    network->LoadInterstitial("inter");
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(Lines(),
        ElementsAre(
            "Log [SDK]: ScriptedManager:LoadInterstitial: No need to load ad 'inter'. Reason: Ad has already "
            "been loaded previously"));
}

TEST_F(AbstractNetworkManagerTest, AnAdThatExpiredWhileLoadedIsLoadedAgain)
{
    ScriptedNetworkManager* network = Started({Inter()});
    LoadReady(network);
    AbstractNetworkManager::AbstractInterstitial* inter = network->GetInterstitialByName("inter");
    // Expiry is judged from the clock whenever readiness is asked for. Nothing watches the ad in
    // the meantime, so its status still says Loaded although it can no longer be shown.
    Frame(3600.0);
    EXPECT_FALSE(inter->IsReadyToShow());
    EXPECT_EQ(inter->Status, AdStatus::Loaded);

    network->LoadInterstitial("inter");
    EXPECT_THAT(Lines(),
        ElementsAre(
            "Log [SDK]: ScriptedManager:LoadInterstitial: Ad 'inter' is no longer ready. Loading a new ad"));
    EXPECT_THAT(events, ElementsAre("Interstitial.OnLoadEvent /inter-id"));
    // The expired ad is dropped before the new one is requested, so the unit does not hold two ads
    // at a time.
    EXPECT_THAT(network->calls,
        ElementsAre(
            "LoadNetworkInterstitial inter-id", "DestroyAd inter-id", "LoadNetworkInterstitial inter-id"));
    Frames(2);
    EXPECT_TRUE(network->IsInterstitialReadyToShow("inter"));
}

// --- Retries. ---

TEST_F(AbstractNetworkManagerTest, TheRetryDelayDoublesUpToItsCap)
{
    struct Case {
        int32_t attempt, cap;
        float seconds;
    };
    // The delay in seconds is 2 to the power of the smaller of attempt and cap. Attempt 2 with cap
    // 3 gives 4, attempts 4 and 9 with cap 3 stay at 8, and a cap of 0 leaves 1 second. Powers of
    // two are exact in a float, so they can be compared without a tolerance.
    for (const Case& c : std::vector<Case>{{1, 3, 2.0f}, {2, 3, 4.0f}, {3, 3, 8.0f}, {4, 3, 8.0f},
             {9, 3, 8.0f}, {1, 0, 1.0f}, {5, 0, 1.0f}, {3, 2, 4.0f}}) {
        EXPECT_EQ(AbstractNetworkManager::GetReloadTimeInterval(c.attempt, c.cap), c.seconds)
            << c.attempt << " of " << c.cap;
    }
}

TEST_F(AbstractNetworkManagerTest, FailedLoadsAreRetriedAfterGrowingDelaysOfGameTimeThatStopWhilePaused)
{
    AdUnitConfig config = Inter();
    config.IsReloadIfFail = true;
    config.MaxRetryAttempts = 3;
    ScriptedNetworkManager* network = Started({config});
    network->defaultLoad.answer = Load::Answer::Fail;
    network->LoadInterstitial("inter");
    // Counted from the first load, the further ones come after about 2, 6, 14 and 22 s, each
    // delayed by a frame or so more than the last. That makes five calls in 24 s; the sixth is due
    // at about 30 s.
    Frames(1200); // 24 s
    // Each failure reaches the manager one frame after the load; its retry waits from there.
    ASSERT_EQ(network->calls.size(), 5u);
    const std::vector<float>& at = network->callGameTimes;
    EXPECT_NEAR(at[1] - at[0], 2.0f + 0.02f, 0.021f);
    EXPECT_NEAR(at[2] - at[1], 4.0f + 0.02f, 0.021f);
    EXPECT_NEAR(at[3] - at[2], 8.0f + 0.02f, 0.021f);
    EXPECT_NEAR(at[4] - at[3], 8.0f + 0.02f, 0.021f);
    AbstractNetworkManager::AbstractInterstitial* inter = network->GetInterstitialByName("inter");
    EXPECT_EQ(inter->Status, AdStatus::WaitedToRetryLoad);
    // The count goes on past the configured maximum of 3. The maximum limits how long the delay
    // grows, not how many retries there are.
    EXPECT_EQ(inter->LoadedRetryAttempts, 5);
    EXPECT_THAT(Lines(),
        Contains("Log [SDK]: ScriptedManager:TryReloadInterstitial: Start waiting retry load 'inter'"));
    EXPECT_THAT(
        Lines(), Contains("Log [SDK]: ScriptedManager:TryReloadInterstitial: Start retry load 'inter'"));

    // Paused, the pending retry waits for the game to go on.
    engine::Time::SetTimeScale(1e-7f);
    // At this time scale 20 s of real time are 2 millionths of a second of game time, so the 8 s
    // delay does not get any shorter.
    Frames(1000); // 20 s of real time
    EXPECT_EQ(network->calls.size(), 5u);
    engine::Time::SetTimeScale(1.0f);
    // Ten seconds of game time are enough for what is left of the pending 8 s wait, and too few
    // for the wait that follows it.
    Frames(500);
    EXPECT_EQ(network->calls.size(), 6u);
}

TEST_F(AbstractNetworkManagerTest, ALoadRequestWhileARetryIsPendingLoadsAtOnceAndCancelsTheRetry)
{
    AdUnitConfig config = Inter();
    config.IsReloadIfFail = true;
    config.MaxRetryAttempts = 3;
    AdUnitConfig other = config;
    other.Name = "other";
    other.AdUnitIdAndroid = "other-id";
    ScriptedNetworkManager* network = Started({config, other});
    // A unit's own answers are used up one per load, and after them the default applies. Here the
    // first load of each unit fails, which starts a retry, and later ones stay silent, so that no
    // further failure can add calls.
    network->loads["inter-id"] = {Load{.answer = Load::Answer::Fail}};
    network->loads["other-id"] = {Load{.answer = Load::Answer::Fail}};
    network->defaultLoad.answer = Load::Answer::Silent;
    network->LoadInterstitial("inter");
    network->LoadInterstitial("other");
    Frames(10);
    AbstractNetworkManager::AbstractInterstitial* inter = network->GetInterstitialByName("inter");
    ASSERT_EQ(inter->Status, AdStatus::WaitedToRetryLoad);
    ASSERT_TRUE(inter->CoTryReloadAd);
    network->LoadInterstitial("inter");
    EXPECT_FALSE(inter->CoTryReloadAd);
    // Two first loads and the one just requested, made at once without waiting for the 2 s delay.
    EXPECT_EQ(network->calls.size(), 3u);

    // The retry is cancelled before the switch is looked at: a load refused because the format is
    // off still ends it.
    AbstractNetworkManager::AbstractInterstitial* refused = network->GetInterstitialByName("other");
    ASSERT_TRUE(refused->CoTryReloadAd);
    SwitchOff(SdkKeys::RemoteConfig::AdIntersActive);
    network->LoadInterstitial("other");
    EXPECT_FALSE(refused->CoTryReloadAd);
    // The refused request takes away the retry but leaves the status as it was. The cleared
    // routine handle shows that nothing is pending any more, the status does not.
    EXPECT_EQ(refused->Status, AdStatus::WaitedToRetryLoad);
    // Ten seconds are far beyond the 2 s delay of a first retry, so a retry that had survived
    // would show up as a fourth call.
    Frames(500);
    EXPECT_EQ(network->calls.size(), 3u);
}

// --- Preloading. ---

TEST_F(AbstractNetworkManagerTest, PreloadLoadsMarkedUnitsOneAtATimeAndWaitsOutOneThatNeverFills)
{
    // The unit that never fills comes first, so the one behind it is reached only if the routine
    // gives up waiting.
    AdUnitConfig silent = Inter("silent");
    silent.IsPreload = true;
    AdUnitConfig skipped = Inter("skipped");
    AdUnitConfig filled = Inter("filled");
    filled.IsPreload = true;
    ScriptedNetworkManager* network = Started({silent, skipped, filled});
    network->loads["silent-id"] = {Load{.answer = Load::Answer::Silent}};
    const engine::RoutineHandle preload = network->StartRoutine(network->PreloadInterstitial());
    EXPECT_THAT(
        Lines(), ElementsAre("Log [SDK]: ScriptedManager:PreloadInterstitial: Start preload Interstitial"));
    Frames(400);
    EXPECT_THAT(network->calls,
        ElementsAre("LoadNetworkInterstitial silent-id", "LoadNetworkInterstitial filled-id"));
    // The budget of 5 s goes down by 0.1 s steps and is tested above 0: 51 steps.
    EXPECT_NEAR(network->callGameTimes[1] - network->callGameTimes[0], 5.1f, 0.001f);
    // The routine must have ended by itself within these 8 s: 5.1 s go to the silent unit, and the
    // filled one is ready a few frames after its request. The unit without the preload mark costs
    // no time, as it is passed over.
    EXPECT_FALSE(network->IsRoutineRunning(preload));
    EXPECT_TRUE(network->IsInterstitialReadyToShow("filled"));
}

// --- Show requests. ---

TEST_F(AbstractNetworkManagerTest, ShowRequestsThatCannotShowFinishWithTheirStatusOnALaterFrame)
{
    enum class Format {
        OpenAd,
        Interstitial,
        Rewarded
    };
    // One request that cannot show an ad. `expected` is the complete list of recorded lines in
    // order: the display event, the requester's answer, the completion event. `line` is the log
    // line without its common head.
    struct Case {
        const char* what;
        Format format;
        bool started = true;
        bool online = true;
        const char* switchedOff = nullptr;
        const char* adName = nullptr; // the format's unit when none
        std::vector<std::string> expected;
        const char* line;
    };
    // The completion record shows how far the request got: while the start-up or the switch stops
    // it, or the name is unknown, the unit id is empty ("splash/"), and later it is filled in
    // ("splash/inter-id"). Offline, an open ad answers AdNotAvailable where the other two formats
    // answer NoInternet.
    const std::vector<Case> cases{
        {"not started", Format::OpenAd, false, true, nullptr, nullptr,
            {"OpenAd.OnDisplayEvent splash/", "done SdkNotInit",
                "OpenAd.OnDisplayCompletedEvent splash/ SdkNotInit"},
            "ShowOpenAd: Ad 'open' show execution completed. Status: SdkNotInit"},
        {"not started", Format::Interstitial, false, true, nullptr, nullptr,
            {"Interstitial.OnDisplayEvent splash/", "done SdkNotInit",
                "Interstitial.OnDisplayCompletedEvent splash/ SdkNotInit"},
            "ShowInterstitial: Ad 'inter' show execution completed. Status: SdkNotInit"},
        {"not started", Format::Rewarded, false, true, nullptr, nullptr,
            {"Rewarded.OnDisplayEvent splash/", "done SdkNotInit False",
                "Rewarded.OnDisplayCompletedEvent splash/ SdkNotInit False"},
            "ShowRewarded: Ad 'reward' show execution completed. Status: SdkNotInit"},
        {"switched off", Format::OpenAd, true, true, SdkKeys::RemoteConfig::AdOpenadActive.data(), nullptr,
            {"OpenAd.OnDisplayEvent splash/", "done RemoveAd",
                "OpenAd.OnDisplayCompletedEvent splash/ RemoveAd"},
            "ShowOpenAd: Ad 'open' show execution completed. Status: RemoveAd"},
        {"switched off", Format::Interstitial, true, true, SdkKeys::RemoteConfig::AdIntersActive.data(),
            nullptr,
            {"Interstitial.OnDisplayEvent splash/", "done RemoveAd",
                "Interstitial.OnDisplayCompletedEvent splash/ RemoveAd"},
            "ShowInterstitial: Ad 'inter' show execution completed. Status: RemoveAd"},
        {"no such unit", Format::Interstitial, true, true, nullptr, "nope",
            {"Interstitial.OnDisplayEvent splash/", "done AdUnitNotExists",
                "Interstitial.OnDisplayCompletedEvent splash/ AdUnitNotExists"},
            "ShowInterstitial: Ad 'nope' show execution completed. Status: AdUnitNotExists"},
        {"no such unit", Format::Rewarded, true, true, nullptr, "nope",
            {"Rewarded.OnDisplayEvent splash/", "done AdUnitNotExists False",
                "Rewarded.OnDisplayCompletedEvent splash/ AdUnitNotExists False"},
            "ShowRewarded: Ad 'nope' show execution completed. Status: AdUnitNotExists"},
        {"not ready, online", Format::Interstitial, true, true, nullptr, nullptr,
            {"Interstitial.OnDisplayEvent splash/", "done AdNotAvailable",
                "Interstitial.OnDisplayCompletedEvent splash/inter-id AdNotAvailable"},
            "ShowInterstitial: Ad 'inter' show execution completed. Status: AdNotAvailable"},
        {"not ready, offline", Format::OpenAd, true, false, nullptr, nullptr,
            {"OpenAd.OnDisplayEvent splash/", "done AdNotAvailable",
                "OpenAd.OnDisplayCompletedEvent splash/open-id AdNotAvailable"},
            "ShowOpenAd: Ad 'open' show execution completed. Status: AdNotAvailable"},
        {"not ready, offline", Format::Interstitial, true, false, nullptr, nullptr,
            {"Interstitial.OnDisplayEvent splash/", "done NoInternet",
                "Interstitial.OnDisplayCompletedEvent splash/inter-id NoInternet"},
            "ShowInterstitial: Ad 'inter' show execution completed. Status: NoInternet"},
        {"not ready, offline", Format::Rewarded, true, false, nullptr, nullptr,
            {"Rewarded.OnDisplayEvent splash/", "done NoInternet False",
                "Rewarded.OnDisplayCompletedEvent splash/reward-id NoInternet False"},
            "ShowRewarded: Ad 'reward' show execution completed. Status: NoInternet"},
        // Rewarded ads cannot be switched off.
        {"switched off", Format::Rewarded, true, true, SdkKeys::RemoteConfig::AdIntersActive.data(), nullptr,
            {"Rewarded.OnDisplayEvent splash/", "done AdNotAvailable False",
                "Rewarded.OnDisplayCompletedEvent splash/reward-id AdNotAvailable False"},
            "ShowRewarded: Ad 'reward' show execution completed. Status: AdNotAvailable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Restart();
        ScriptedNetworkManager* network
            = c.started ? Started({OpenAd(), Inter(), Rewarded()}) : Network({OpenAd(), Inter(), Rewarded()});
        // Connection and switch are changed after the start-up, so a started case fails for its
        // own reason and not because the network could not start.
        SetOnline(c.online);
        if (c.switchedOff != nullptr) {
            SwitchOff(c.switchedOff);
        }
        switch (c.format) {
        case Format::OpenAd:
            network->ShowOpenAd("splash", c.adName != nullptr ? c.adName : "open", 0.0f, Done());
            break;
        case Format::Interstitial:
            // The first number is how long the request may wait for a load, the second how long
            // the show is put off. Both are 0 here, so the request is decided on the unit's
            // present state.
            network->ShowInterstitial("splash", c.adName != nullptr ? c.adName : "inter", 0.0f, 0.0f, Done());
            break;
        case Format::Rewarded:
            network->ShowRewarded("splash", c.adName != nullptr ? c.adName : "reward", 0.0f, RewardedDone());
            break;
        }
        EXPECT_THAT(events, IsEmpty()) << "nothing happens inside the call";
        Frame();
        EXPECT_EQ(events, c.expected);
        EXPECT_THAT(Lines(), Contains("Log [SDK]: ScriptedManager:" + std::string(c.line)));
        EXPECT_THAT(network->calls, Not(Contains(::testing::StartsWith("Show"))));
    }
}

TEST_F(AbstractNetworkManagerTest, TheShowFinishedLineComesBeforeTheOpenAdsOutcomeAndAfterTheOthers)
{
    // Left unstarted, so all three requests end with SdkNotInit in the same frame and the order of
    // log line and callbacks can be compared between the formats.
    ScriptedNetworkManager* network = Network({OpenAd(), Inter(), Rewarded()});
    // How many of the manager's lines were written when the requester and the listeners heard.
    std::vector<std::string> heard;
    const auto note = [this, &heard](const std::string& who) {
        heard.push_back(who + " " + std::to_string(Lines().size()));
    };
    AdsManagerCallbacks::OpenAd::OnDisplayCompletedEvent().Add(
        [&note](const AdData&, AdShowStatus) { note("OpenAd.event"); });
    AdsManagerCallbacks::Interstitial::OnDisplayCompletedEvent().Add(
        [&note](const AdData&, AdShowStatus) { note("Interstitial.event"); });
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Add(
        [&note](const AdData&, AdShowStatus, bool) { note("Rewarded.event"); });
    network->ShowOpenAd("splash", "open", 0.0f, [&note](AdShowStatus) { note("OpenAd.done"); });
    network->ShowInterstitial(
        "win_ui", "inter", 0.0f, 0.0f, [&note](AdShowStatus) { note("Interstitial.done"); });
    network->ShowRewarded("spin", "reward", 0.0f, [&note](AdShowStatus, bool) { note("Rewarded.done"); });
    Frame();
    // The number is how many lines were in the log at that moment. The open ad's listeners count
    // 1, their own line included. The interstitial's still count 1, so its line, the second, comes
    // after them, and the rewarded ones count 2, with the third line still to come.
    EXPECT_THAT(heard,
        ElementsAre("OpenAd.done 1", "OpenAd.event 1", "Interstitial.done 1", "Interstitial.event 1",
            "Rewarded.done 2", "Rewarded.event 2"));
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager:ShowOpenAd: Ad 'open' show execution completed. Status: "
                    "SdkNotInit",
            "Log [SDK]: ScriptedManager:ShowInterstitial: Ad 'inter' show execution completed. Status: "
            "SdkNotInit",
            "Log [SDK]: ScriptedManager:ShowRewarded: Ad 'reward' show execution completed. Status: "
            "SdkNotInit"));
}

TEST_F(AbstractNetworkManagerTest, AShownAdFinishesItsRequestWhenClosedAndReloadsWhenConfigured)
{
    AdUnitConfig inter = Inter();
    // Set for the interstitial alone. The open ad below lacks it, so its recorded events end with
    // the completion.
    inter.IsReloadAfterShow = true;
    ScriptedNetworkManager* network = Started({OpenAd(), inter});
    // Interstitial listeners find the unit reset; open-ad listeners find it still showing.
    std::vector<AdStatus> seen;
    AdsManagerCallbacks::Interstitial::OnDisplayCompletedEvent().Add(
        [&seen, network](
            const AdData&, AdShowStatus) { seen.push_back(network->GetInterstitialByName("")->Status); });
    AdsManagerCallbacks::OpenAd::OnDisplayCompletedEvent().Add([&seen, network](const AdData&, AdShowStatus) {
        seen.push_back(network->GetOpenAdByName("")->Status);
    });

    LoadReady(network);
    // Changed after the first load has filled. The reload then stays in Loading and adds no
    // further events to the ones compared below.
    network->defaultLoad.answer = Load::Answer::Silent; // the reload after the show
    network->ShowInterstitial("win_ui", "", 0.0f, 0.0f, Done());
    EXPECT_THAT(events, IsEmpty());
    // This frame carries out the request and the ad is on screen. What the network reports about
    // it is still queued, so the unit can be looked at while it is showing.
    Frame();
    EXPECT_EQ(network->GetInterstitialByName("inter")->Status, AdStatus::Showing);
    EXPECT_EQ(network->GetInterstitialByName("inter")->Placement, "win_ui");
    EXPECT_FLOAT_EQ(network->GetInterstitialByName("inter")->ShowingTime, Now());
    EXPECT_TRUE(network->GetInterstitialByName("inter")->OnAdShowDone);
    Frame();
    // The close is told first, then the requester, then the completion listeners, and the reload
    // comes last. Its load event still carries "win_ui" because a reset keeps the placement.
    EXPECT_THAT(events,
        ElementsAre("Interstitial.OnDisplayEvent win_ui/", "Interstitial.OnDisplayedEvent win_ui/inter-id",
            "Interstitial.OnClosedEvent win_ui/inter-id", "done ShowOk",
            "Interstitial.OnDisplayCompletedEvent win_ui/inter-id ShowOk",
            "Interstitial.OnLoadEvent win_ui/inter-id"));
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager: Interstitial 'inter' full screen content opened",
            "Log [SDK]: ScriptedManager: Interstitial 'inter' full screen content closed"));
    // The shown ad is dropped before the reload asks for a new one.
    EXPECT_THAT(network->calls,
        ElementsAre("LoadNetworkInterstitial inter-id", "ShowNetworkInterstitial inter-id",
            "DestroyAd inter-id", "LoadNetworkInterstitial inter-id"));

    Forget();
    network->defaultLoad.answer = Load::Answer::Fill;
    network->LoadOpenAd("open");
    Frames(2);
    network->ShowOpenAd("return_game", "", 0.0f, Done());
    Frames(2);
    EXPECT_THAT(events,
        ElementsAre("OpenAd.OnLoadEvent /open-id", "OpenAd.OnLoadedEvent /open-id",
            "OpenAd.OnDisplayEvent return_game/", "OpenAd.OnDisplayedEvent return_game/open-id",
            "OpenAd.OnClosedEvent return_game/open-id", "done ShowOk",
            "OpenAd.OnDisplayCompletedEvent return_game/open-id ShowOk"));
    // The first entry comes from the interstitial, the second from the open ad. `seen` is a local
    // list that Forget does not clear.
    EXPECT_THAT(seen, ElementsAre(AdStatus::NotLoaded, AdStatus::Showing));
    EXPECT_EQ(network->GetOpenAdByName("open")->Status, AdStatus::NotLoaded);
    EXPECT_EQ(network->GetOpenAdByName("open")->ShowingTime, Mavik::Data::AdUnitTime::Unset);
    EXPECT_FALSE(network->GetOpenAdByName("open")->OnAdShowDone);
}

TEST_F(AbstractNetworkManagerTest, AShowTheNetworkCannotMakeFinishesWithShowFailed)
{
    ScriptedNetworkManager* network = Started({Inter()});
    LoadReady(network);
    // Set after the ad was loaded, so the request passes the manager's own checks and fails only
    // when the network is asked to show.
    network->defaultShow.answer = Show::Answer::Fail;
    network->ShowInterstitial("pause_ui", "inter", 0.0f, 0.0f, Done());
    Frames(2);
    EXPECT_THAT(events,
        ElementsAre("Interstitial.OnDisplayEvent pause_ui/",
            "Interstitial.OnDisplayFailedEvent pause_ui/inter-id Ad not ready", "done ShowFailed",
            "Interstitial.OnDisplayCompletedEvent pause_ui/inter-id ShowFailed"));
    EXPECT_THAT(Lines(),
        ElementsAre(
            "Warning [SDK]: ScriptedManager: Interstitial 'inter' failed to open full screen content with "
            "error: Ad not ready"));
    // A failed show uses up the unit as a completed one does: it is back in NotLoaded and has to
    // be loaded before the next attempt.
    EXPECT_EQ(network->GetInterstitialByName("inter")->Status, AdStatus::NotLoaded);
}

TEST_F(AbstractNetworkManagerTest, ADelayedInterstitialShowWaitsInRealTimeAndASecondRequestMeanwhileIsBusy)
{
    ScriptedNetworkManager* network = Started({Inter()});
    LoadReady(network);
    // The ad stays on screen until CloseAd is called, which keeps the first request open while its
    // times are checked.
    network->defaultShow.answer = Show::Answer::Hold;
    network->ShowInterstitial("win_ui", "inter", 0.0f, 0.5f, Done());
    Frame();
    const float requested = Now();
    // The status does not change during the delay. A second request therefore cannot be turned
    // away by the status Showing; the manager has to know that a delayed show is pending.
    EXPECT_EQ(network->GetInterstitialByName("inter")->Status, AdStatus::Loaded);
    network->ShowInterstitial("lose_ui", "inter", 0.0f, 0.5f, Done());
    Frame();
    // The display event names the placement asked for, "lose_ui". The busy answer belongs to that
    // second request, but the completion record is built from the unit, which still holds the
    // placement of the first, "win_ui".
    EXPECT_THAT(events,
        ElementsAre("Interstitial.OnDisplayEvent win_ui/", "Interstitial.OnDisplayEvent lose_ui/",
            "done AdBusyShowing", "Interstitial.OnDisplayCompletedEvent win_ui/inter-id AdBusyShowing"));
    RunUntil("Interstitial.OnDisplayedEvent win_ui/inter-id", 2.0);
    EXPECT_THAT(
        network->calls, ElementsAre("LoadNetworkInterstitial inter-id", "ShowNetworkInterstitial inter-id"));
    EXPECT_NEAR(network->callRealTimes[1] - requested, 0.5f, 0.021f);

    // With no delay the ad is shown as the request is carried out.
    network->CloseAd("inter-id");
    Frames(2);
    LoadReady(network);
    network->ShowInterstitial("win_ui", "inter", 0.0f, 0.0f, Done());
    Frame();
    EXPECT_EQ(network->calls.back(), "ShowNetworkInterstitial inter-id");
}

TEST_F(AbstractNetworkManagerTest, AShowThatWaitsForItsLoadPollsUntilTheAdIsReady)
{
    ScriptedNetworkManager* network = Started({Rewarded()});
    network->defaultLoad.after = 2.5;
    // Nothing has been loaded yet: with a wait above 0 the show request starts the load itself and
    // keeps the placement for when the ad arrives.
    network->ShowRewarded("spin", "reward", 3.0f, RewardedDone());
    Frame();
    const float requested = Now();
    EXPECT_THAT(network->calls, ElementsAre("LoadNetworkRewarded reward-id"));
    network->ShowRewarded("reward_x3", "reward", 3.0f, RewardedDone());
    Frame();
    // As with a delayed show, the second request is answered at once with AdBusyShowing, and the
    // completion record carries the first request's placement. The first request goes on waiting
    // undisturbed.
    EXPECT_THAT(events,
        ElementsAre("Rewarded.OnDisplayEvent spin/", "Rewarded.OnLoadEvent spin/reward-id",
            "Rewarded.OnDisplayEvent reward_x3/", "done AdBusyShowing False",
            "Rewarded.OnDisplayCompletedEvent spin/reward-id AdBusyShowing False"));
    RunUntil("done ShowOk True", 5.0);
    EXPECT_THAT(network->calls,
        ElementsAre("LoadNetworkRewarded reward-id", "ShowNetworkRewarded reward-id", "DestroyAd reward-id"));
    // Ready just after 2.5 s; seen at the next poll, 1.5 s plus a whole number of 0.2 s steps.
    EXPECT_NEAR(network->callRealTimes[1] - requested, 2.7f, 0.03f);
    EXPECT_FALSE(network->GetRewardedByName("reward")->IsWaitingLoadToShow);
}

TEST_F(AbstractNetworkManagerTest, AWaitThatRunsOutOrWhoseLoadEndsWithoutAnAdFinishesWithLoadTimeOut)
{
    struct Case {
        const char* what;
        Load load;
        float wait;
        float answeredAfter;
    };
    for (const Case& c : std::vector<Case>{
             // 1.5 s, then polls at 0.2 s while the remaining time is 0 or above: 1.0 lasts 6 polls.
             {"no answer", Load{.answer = Load::Answer::Silent}, 1.0f, 1.5f + 6 * 0.2f},
             // The load has ended by the end of the first wait.
             {"failed", Load{.answer = Load::Answer::Fail, .after = 0.5}, 3.0f, 1.5f},
         }) {
        SCOPED_TRACE(c.what);
        Restart();
        ScriptedNetworkManager* network = Started({Inter()});
        // An interstitial's wait is still on while its outcome is told.
        std::vector<bool> waiting;
        AdsManagerCallbacks::Interstitial::OnDisplayCompletedEvent().Add(
            [&waiting, network](const AdData&, AdShowStatus) {
                waiting.push_back(network->GetInterstitialByName("")->IsWaitingLoadToShow);
            });
        network->defaultLoad = c.load;
        network->ShowInterstitial("mission_fail", "inter", c.wait, 0.0f, Done());
        Frame();
        const float requested = Now();
        RunUntil("done LoadTimeOut", 10.0);
        // The silent load takes 1.5 + 6 * 0.2 = 2.7 s, the polls being made with 1.0, 0.8, 0.6,
        // 0.4, 0.2 and 0 s left. The failed load is noticed at 1.5 s although 3 s were allowed, as
        // no ad can come any more.
        EXPECT_NEAR(TimeOf("done LoadTimeOut") - requested, c.answeredAfter, 0.03f);
        EXPECT_EQ(events.back(), "Interstitial.OnDisplayCompletedEvent mission_fail/inter-id LoadTimeOut");
        // One entry also means that the completion was told exactly once.
        EXPECT_THAT(waiting, ElementsAre(true));
        EXPECT_FALSE(network->GetInterstitialByName("inter")->IsWaitingLoadToShow);
    }
}

TEST_F(AbstractNetworkManagerTest, AWaitForALoadEndsWhileTheGameIsPausedButFollowsGameTimeOtherwise)
{
    struct Case {
        float timeScale;
        float answeredAfter; // seconds of real time
    };
    // The first wait of 1.5 s runs on game time, so at half speed it takes 3 s, but with the game
    // paused, or as good as paused, it takes 1.5 s of real time. The single poll of 0.2 s is not
    // stretched in any of the cases. A wait that followed game time alone would hang while the
    // game is stopped.
    for (const Case& c : std::vector<Case>{{1e-7f, 1.5f + 0.2f}, {0.0f, 1.5f + 0.2f}, {0.5f, 3.0f + 0.2f}}) {
        SCOPED_TRACE(c.timeScale);
        Restart();
        ScriptedNetworkManager* network = Started({Rewarded()});
        // A rewarded wait is over before its outcome is told.
        std::vector<bool> waiting;
        AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Add(
            [&waiting, network](const AdData&, AdShowStatus, bool) {
                waiting.push_back(network->GetRewardedByName("")->IsWaitingLoadToShow);
            });
        network->defaultLoad.answer = Load::Answer::Silent;
        engine::Time::SetTimeScale(c.timeScale);
        // The budget of 0.1 s lasts for one poll: 0.1 is not below 0, and after taking off 0.2 it
        // is.
        network->ShowRewarded("lose_revive", "reward", 0.1f, RewardedDone());
        Frame();
        const float requested = Now();
        RunUntil("done LoadTimeOut False", 10.0);
        EXPECT_NEAR(TimeOf("done LoadTimeOut False") - requested, c.answeredAfter, 0.03f);
        // The opposite of the interstitial, whose flag is still set while its completion listeners
        // run.
        EXPECT_THAT(waiting, ElementsAre(false));
    }
}

TEST_F(AbstractNetworkManagerTest, ARewardedCloseWaitsUpToHalfASecondOfRealTimeForTheReward)
{
    struct Case {
        const char* what;
        std::optional<double> rewardAfterClose;
        bool rewardBeforeClose;
        const char* done;
        float answeredAfter;
    };
    for (const Case& c : std::vector<Case>{
             // The wait starts on the frame after the close arrived: 10 polls of 0.05 s.
             {"never rewarded", std::nullopt, false, "done ShowOk False", 0.01f + 0.5f},
             // Granted 0.2 s after the close; seen at the next poll.
             {"rewarded after the close", 0.2, false, "done ShowOk True", 0.19f + 0.05f},
             {"rewarded before the close", std::nullopt, true, "done ShowOk True", 0.01f},
         }) {
        SCOPED_TRACE(c.what);
        Restart();
        ScriptedNetworkManager* network = Started({Rewarded()});
        // The completion's listeners hear the same answer and find the unit not yet reset.
        std::vector<std::string> seen;
        AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Add(
            [&seen, network](const AdData&, AdShowStatus, bool earned) {
                const AbstractNetworkManager::AbstractRewarded* unit = network->GetRewardedByName("");
                seen.push_back(engine::EnumName(unit->Status) + (earned ? " True" : " False")
                    + (unit->IsCanClaimReward == earned ? " same" : " differs"));
            });
        // The script must not grant a reward by itself, since each case decides when, or whether,
        // it comes.
        network->defaultShow = Show{.answer = Show::Answer::Hold, .rewardAfter = std::nullopt};
        network->LoadRewarded("reward");
        Frames(2);
        network->ShowRewarded("reward_x2_daily", "reward", 0.0f, RewardedDone());
        Frames(2);
        ASSERT_EQ(events.back(), "Rewarded.OnDisplayedEvent reward_x2_daily/reward-id");
        if (c.rewardBeforeClose) {
            network->GrantReward("reward-id");
            Frame();
        }
        network->CloseAd("reward-id");
        Frame(); // the close reaches the manager on the next frame
        const float closed = Now();
        // Short frames, so that the polls of 0.05 s are not drawn out by the frame time.
        constexpr double kShortFrame = 0.01;
        if (c.rewardAfterClose) {
            // This single long frame is also the one on which the wait starts. The reward is
            // granted at its end, 0.19 s after the close, and the first poll follows 0.05 s later,
            // at 0.24 s.
            Frame(*c.rewardAfterClose - kShortFrame);
            network->GrantReward("reward-id");
        }
        RunUntil(c.done, 2.0, kShortFrame);
        EXPECT_NEAR(TimeOf(c.done) - closed, c.answeredAfter, 0.001f);
        // The close is told when the wait ends, not when the network reported it.
        EXPECT_EQ(TimeOf("Rewarded.OnClosedEvent reward_x2_daily/reward-id"), TimeOf(c.done));
        // Cutting 5 characters takes "done " off the expected answer, cutting 12 takes "done
        // ShowOk " off and leaves True or False. Requester, event and unit flag are thus held to
        // the same outcome.
        EXPECT_EQ(events.back(),
            "Rewarded.OnDisplayCompletedEvent reward_x2_daily/reward-id " + std::string(c.done).substr(5));
        EXPECT_THAT(seen, ElementsAre("Showing " + std::string(c.done).substr(12) + " same"));
        AbstractNetworkManager::AbstractRewarded* reward = network->GetRewardedByName("reward");
        // The flag outlives the completion listeners and is cleared by the reset after them. Were
        // it kept, the next show of the unit would look rewarded from the start.
        EXPECT_FALSE(reward->IsCanClaimReward);
        EXPECT_EQ(reward->Status, AdStatus::NotLoaded);
    }
}

// --- Other reports. ---

TEST_F(AbstractNetworkManagerTest, EachFullScreenFormatLogsItsReportsWithItsOwnHeadAndTails)
{
    struct Case {
        const char* what;
        // Starts the format's preload and gives every report of the network for its unit once.
        std::function<void(ScriptedNetworkManager&)> report;
        std::vector<std::string> expected;
    };
    AdPaid paid;
    paid.Revenue = 0.25;
    paid.CurrencyCode = "EUR";
    // The reports are called directly on the manager and in an order no real ad would produce,
    // because the point is the text of each line. The wording differs by format: an open ad
    // "loaded an ad" and its "content opened", the other two "loaded" and had "full screen content
    // opened", and the open ad's load error has a space before the colon.
    const std::vector<Case> cases{
        {"open ad",
            [&paid](ScriptedNetworkManager& network) {
                AbstractNetworkManager::AbstractOpenAd* ad = network.GetOpenAdByName("");
                network.StartRoutine(network.PreloadOpenAd());
                network.OnOpenAdLoadFailed(ad, 5, "No fill");
                network.OnOpenAdLoaded(ad, 5);
                network.OnOpenAdImpressionRecorded(ad);
                network.OnOpenAdClicked(ad);
                network.OnOpenAdOpened(ad);
                network.OnOpenAdPaid(ad, paid);
                network.OnOpenAdClosed(ad);
                network.OnOpenAdShowFailed(ad, "Expired");
            },
            {"Log [SDK]: ScriptedManager:PreloadOpenAd: Start preload",
                "Error [SDK]: ScriptedManager: OpenAd 'open' failed to load an ad with error : No fill",
                "Log [SDK]: ScriptedManager: OpenAd 'open' loaded an ad",
                "Log [SDK]: ScriptedManager: OpenAd 'open' recorded an impression",
                "Log [SDK]: ScriptedManager: OpenAd 'open' was clicked",
                "Log [SDK]: ScriptedManager: OpenAd 'open' content opened",
                "Log [SDK]: ScriptedManager: OpenAd 'open' paid 0.25 EUR",
                "Log [SDK]: ScriptedManager: OpenAd 'open' content closed",
                "Warning [SDK]: ScriptedManager: OpenAd 'open' failed to open full screen content with "
                "error: "
                "Expired"}},
        {"interstitial",
            [&paid](ScriptedNetworkManager& network) {
                AbstractNetworkManager::AbstractInterstitial* ad = network.GetInterstitialByName("");
                network.StartRoutine(network.PreloadInterstitial());
                network.OnInterstitialLoadFailed(ad, 5, "No fill");
                network.OnInterstitialLoaded(ad, 5);
                network.OnInterstitialImpressionRecorded(ad);
                network.OnInterstitialClicked(ad);
                network.OnInterstitialOpened(ad);
                network.OnInterstitialPaid(ad, paid);
                network.OnInterstitialClosed(ad);
                network.OnInterstitialShowFailed(ad, "Expired");
            },
            {"Log [SDK]: ScriptedManager:PreloadInterstitial: Start preload Interstitial",
                "Error [SDK]: ScriptedManager: Interstitial 'inter' failed to load an ad with error: No fill",
                "Log [SDK]: ScriptedManager: Interstitial 'inter' loaded",
                "Log [SDK]: ScriptedManager: Interstitial 'inter' recorded an impression",
                "Log [SDK]: ScriptedManager: Interstitial 'inter' was clicked",
                "Log [SDK]: ScriptedManager: Interstitial 'inter' full screen content opened",
                "Log [SDK]: ScriptedManager: Interstitial 'inter' paid 0.25 EUR",
                "Log [SDK]: ScriptedManager: Interstitial 'inter' full screen content closed",
                "Warning [SDK]: ScriptedManager: Interstitial 'inter' failed to open full screen content "
                "with "
                "error: Expired"}},
        {"rewarded",
            [&paid](ScriptedNetworkManager& network) {
                AbstractNetworkManager::AbstractRewarded* ad = network.GetRewardedByName("");
                network.StartRoutine(network.PreloadRewarded());
                network.OnRewardedLoadFailed(ad, 5, "No fill");
                network.OnRewardedLoaded(ad, 5);
                network.OnRewardedImpressionRecorded(ad);
                network.OnRewardedClicked(ad);
                network.OnRewardedOpened(ad);
                network.OnRewardedPaid(ad, paid);
                network.OnRewardedClosed(ad);
                network.OnRewardedShowFailed(ad, "Expired");
            },
            {"Log [SDK]: ScriptedManager:PreloadRewarded: Start preload Rewarded",
                "Error [SDK]: ScriptedManager: Rewarded 'reward' failed to load an ad with error: No fill",
                "Log [SDK]: ScriptedManager: Rewarded 'reward' loaded",
                "Log [SDK]: ScriptedManager: Rewarded 'reward' recorded an impression",
                "Log [SDK]: ScriptedManager: Rewarded 'reward' was clicked",
                "Log [SDK]: ScriptedManager: Rewarded 'reward' full screen content opened",
                "Log [SDK]: ScriptedManager: Rewarded 'reward' paid 0.25 EUR",
                "Log [SDK]: ScriptedManager: Rewarded 'reward' full screen content closed",
                "Warning [SDK]: ScriptedManager: Rewarded 'reward' failed to open full screen content with "
                "error: Expired"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        ScriptedNetworkManager* network = Started({OpenAd(), Inter(), Rewarded()});
        c.report(*network);
        // Compared before any frame has run, so the lines are written inside the report calls and
        // do not wait for the queue, unlike the events.
        EXPECT_EQ(Lines(), c.expected);
        // Forty frames are 0.8 s, longer than the half second that a rewarded close may wait for
        // its reward.
        Frames(40); // what the reports posted runs out
    }
}

TEST_F(AbstractNetworkManagerTest, RevenueAndClicksReachTheirEventsOnTheNextDrainAndImpressionsAreOnlyLogged)
{
    ScriptedNetworkManager* network = Started({Inter()});
    LoadReady(network);
    AbstractNetworkManager::AbstractInterstitial* inter = network->GetInterstitialByName("inter");
    AdPaid paid{.Precision = "exact",
        .Revenue = 0.0015,
        .CurrencyCode = "USD",
        .AdPlatform = Mavik::Data::AdNetwork::AppLovin,
        .CountryCode = "VN"};
    std::vector<AdPaid> received;
    AdsManagerCallbacks::Interstitial::OnPaidEvent().Add(
        [&received](const AdData&, const AdPaid& report) { received.push_back(report); });
    // Three reports, but two events: an impression has no event of its own and is visible in the
    // log only. The other two are heard in the order they were reported.
    network->OnInterstitialImpressionRecorded(inter);
    network->OnInterstitialPaid(inter, paid);
    network->OnInterstitialClicked(inter);
    paid.Revenue = 9.0; // the report was copied
    EXPECT_THAT(events, IsEmpty());
    Frame();
    EXPECT_THAT(events,
        ElementsAre(
            "Interstitial.OnPaidEvent /inter-id 0.0015 USD", "Interstitial.OnClickedEvent /inter-id"));
    ASSERT_EQ(received.size(), 1u);
    // The recorded text shows just amount and currency, so a field outside it is checked to prove
    // that the whole report arrives.
    EXPECT_EQ(received[0].CountryCode, "VN");
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager: Interstitial 'inter' recorded an impression",
            "Log [SDK]: ScriptedManager: Interstitial 'inter' paid 0.0015 USD",
            "Log [SDK]: ScriptedManager: Interstitial 'inter' was clicked"));
}

TEST_F(AbstractNetworkManagerTest, ReportsAndRequestsLeftWhenTheManagerGoesAreDropped)
{
    ScriptedNetworkManager* network = Started({Inter(), Rewarded()});
    AbstractNetworkManager::AbstractInterstitial* inter = network->GetInterstitialByName("inter");
    // Four kinds of work are left in the queue: a load report, a click, a show request and a
    // start-up callback. They refer to a manager that is destroyed before the queue is drained.
    network->OnInterstitialLoaded(inter, 10);
    network->OnRewardedClicked(network->GetRewardedByName("reward"));
    network->ShowInterstitial("win_ui", "inter", 0.0f, 0.0f, Done());
    network->Initialize();
    engine::Object::DestroyImmediate(network->gameObject());
    // Draining now must neither touch the destroyed manager nor answer anyone. The show request's
    // own callback is dropped too, so a requester cannot count on an answer once the manager is
    // gone.
    Frames(2);
    EXPECT_THAT(events, IsEmpty());
}

TEST_F(AbstractNetworkManagerTest, ReportsFromAnotherThreadReachTheMainThreadWhileFramesRun)
{
    ScriptedNetworkManager* network = Started({Rewarded()});
    network->defaultShow = Show{.answer = Show::Answer::Hold, .rewardAfter = std::nullopt};
    network->LoadRewarded("reward");
    Frames(2);
    network->ShowRewarded("spin", "reward", 0.0f, RewardedDone());
    Frames(2);
    AbstractNetworkManager::AbstractRewarded* reward = network->GetRewardedByName("reward");
    const std::thread::id mainThread = std::this_thread::get_id();
    int clicks = 0;
    // The counter needs no lock because the handler runs on the main thread, which the check
    // inside it confirms.
    AdsManagerCallbacks::Rewarded::OnClickedEvent().Add([&clicks, mainThread](const AdData&) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        ++clicks;
    });
    constexpr int kReports = 200;
    std::atomic<bool> done{false};
    AdPaid paid;
    paid.Revenue = 0.01;
    paid.CurrencyCode = "USD";
    // The reward comes after the close, while the manager polls for it on the main thread.
    std::thread sdk([network, reward, &paid, &done] {
        for (int i = 0; i < kReports; ++i) {
            network->OnRewardedClicked(reward);
            network->OnRewardedPaid(reward, paid);
        }
        network->OnRewardedClosed(reward);
        reward->IsCanClaimReward = true;
        done = true;
    });
    // Short frames: the half second the manager waits for the reward outlasts the thread by far.
    while (!done) {
        // At this length the half second that the manager waits for the reward is 5000 frames.
        Frame(0.0001);
    }
    sdk.join();
    RunUntil("done ShowOk True", 1.0);
    // None of the 200 clicks may be lost or counted twice while one thread queues and the other
    // drains.
    EXPECT_EQ(clicks, kReports);
    // A time of -1 means the line was not recorded: the request was not answered as unrewarded
    // before the late reward was seen.
    EXPECT_EQ(TimeOf("done ShowOk False"), -1.0f);
}

// --- Banners and MRECs. ---

using AbstractBanner = AbstractNetworkManager::AbstractBanner;

// The names of the units whose view the network has on screen, banners first.
std::vector<std::string> OnScreen(
    const ScriptedNetworkManager& network, const std::vector<std::string>& names)
{
    std::vector<std::string> shown;
    for (const std::string& name : names) {
        // Banners and MRECs are in separate lists, so a name missing in the first is looked up in
        // the second. Unknown names are left out, and the result keeps the order of `names`.
        const AbstractBanner* ad = network.GetBannerByName(name);
        if (ad == nullptr) {
            ad = network.GetMRecByName(name);
        }
        // IsShowing would not do here: it turns true with the show request, while the view may
        // still be loading.
        if (ad != nullptr && ad->IsBannerViewShowed) {
            shown.push_back(name);
        }
    }
    return shown;
}

TEST_F(AbstractNetworkManagerTest, AViewShownBeforeItIsReadyGoesOnScreenWhenItsLoadEnds)
{
    ScriptedNetworkManager* network = Started({Mrec()});
    AbstractBanner* mrec = network->GetMRecByName("mrec");
    // A view's listeners hear of the load before the unit takes it in: still loading, its request
    // time kept, the view not yet put on screen.
    std::vector<std::string> seen;
    AdsManagerCallbacks::Banner::OnLoadedEvent().Add([&seen, mrec, network](const AdData&, float) {
        seen.push_back(engine::EnumName(mrec->LoadStatus)
            + (mrec->RequestTime != Mavik::Data::AdUnitTime::Unset ? " requested " : " cleared ")
            + std::to_string(network->calls.size()));
    });
    // Views are handled inside the call, unlike full-screen shows, which wait for a later frame.
    // The events can therefore be checked without running one.
    network->ShowMRec("settings", "mrec");
    // No outcome yet: only the load's event.
    EXPECT_THAT(
        events, ElementsAre("Banner.OnDisplayEvent settings/", "Banner.OnLoadEvent settings/mrec-id"));
    EXPECT_THAT(network->calls, ElementsAre("LoadNetworkBanner mrec-id"));
    EXPECT_TRUE(mrec->IsShowing);
    EXPECT_EQ(mrec->LoadStatus, AdStatus::Loading);
    Frames(2);
    EXPECT_THAT(events,
        ElementsAre("Banner.OnDisplayEvent settings/", "Banner.OnLoadEvent settings/mrec-id",
            "Banner.OnLoadedEvent settings/mrec-id"));
    EXPECT_THAT(network->calls, ElementsAre("LoadNetworkBanner mrec-id", "ShowNetworkBanner mrec-id"));
    // The count of 1 is the load call alone, so the listeners heard before the network was told to
    // put the view on screen.
    EXPECT_THAT(seen, ElementsAre("Loading requested 1"));
    EXPECT_EQ(mrec->LoadStatus, AdStatus::Loaded);
    EXPECT_EQ(mrec->RequestTime, Mavik::Data::AdUnitTime::Unset);
    EXPECT_THAT(Lines(), ElementsAre("Log [SDK]: ScriptedManager: Banner 'mrec' loaded an ad"));

    // Ready: shown at once, with its outcome.
    Forget();
    // Forget clears events and log but not the network's calls, so they are cleared separately.
    network->calls.clear();
    network->ShowMRec("winui", "mrec");
    EXPECT_THAT(events,
        ElementsAre("Banner.OnDisplayEvent winui/", "Banner.OnDisplayCompletedEvent winui/mrec-id ShowOk"));
    EXPECT_THAT(network->calls, ElementsAre("ShowNetworkBanner mrec-id"));
    EXPECT_EQ(mrec->Placement, "winui");
    EXPECT_THAT(Lines(),
        ElementsAre(
            "Log [SDK]: ScriptedManager:ShowBannerMRec: Ad 'mrec' show execution completed. Status: ShowOk"));
}

TEST_F(AbstractNetworkManagerTest, AViewHiddenWhileItLoadsOrPreloadedStaysOffScreenWhenTheLoadEnds)
{
    ScriptedNetworkManager* network = Started({Mrec()});
    network->ShowMRec("settings", "mrec");
    // The hide withdraws the wish to be on screen but does not stop the load. The network gets one
    // hide from this call and a second when the load ends, because a view that has just been made
    // is put into the wanted state, here hidden.
    network->HideMRec("mrec");
    Frames(2);
    EXPECT_THAT(network->calls,
        ElementsAre("LoadNetworkBanner mrec-id", "HideNetworkBanner mrec-id", "HideNetworkBanner mrec-id"));
    EXPECT_FALSE(network->GetMRecByName("mrec")->IsShowing);
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager:HideBannerMRec: Ad 'mrec' hide",
            "Log [SDK]: ScriptedManager: Banner 'mrec' loaded an ad"));
    EXPECT_THAT(OnScreen(*network, {"mrec"}), IsEmpty());
}

TEST_F(AbstractNetworkManagerTest, AViewLoadsAgainWhenLoadedAndIsGivenUpStrictlyAfterSixtySeconds)
{
    ScriptedNetworkManager* network = Started({Banner()});
    AbstractBanner* banner = network->GetBannerByName("banner");
    network->LoadBanner("banner");
    Frames(2);
    ASSERT_EQ(banner->LoadStatus, AdStatus::Loaded);
    // An interstitial that is ready refuses this with "No need to load". A banner or MREC has no
    // such guard and asks the network again.
    network->LoadBanner("banner");
    EXPECT_THAT(events,
        ElementsAre("Banner.OnLoadEvent /banner-id", "Banner.OnLoadedEvent /banner-id",
            "Banner.OnLoadEvent /banner-id"));
    // Not wanted on screen: the loaded view was kept off it.
    EXPECT_THAT(network->calls,
        ElementsAre(
            "LoadNetworkBanner banner-id", "HideNetworkBanner banner-id", "LoadNetworkBanner banner-id"));
    // Lets the second load finish. Otherwise the request below would find the view still loading
    // and be refused.
    Frames(2);

    Forget();
    network->defaultLoad.answer = Load::Answer::Silent;
    Frame(4.0 - Now()); // whole seconds, so the differences below are exact
    network->LoadBanner("banner");
    Frame(60.0); // exactly the time-out: still running
    network->LoadBanner("banner");
    EXPECT_THAT(events, ElementsAre("Banner.OnLoadEvent /banner-id"));
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager:LoadBanner: Unable to load ad 'banner'. Reason: Ad status "
                    "is Loading"));
    // The request was made at 4.0 s, so the load is exactly 60 s old at 64.0 and past the limit at
    // 64.02. Views have half the time that the interstitial above is given.
    Frame(0.02);
    network->LoadBanner("banner");
    EXPECT_THAT(events,
        ElementsAre("Banner.OnLoadEvent /banner-id", "Banner.OnLoadedFailedEvent /banner-id Load ad time out",
            "Banner.OnLoadEvent /banner-id"));
    EXPECT_FLOAT_EQ(banner->RequestTime, 64.02f);
}

TEST_F(AbstractNetworkManagerTest, AFailedViewLoadIsRetriedAndOfflineLoadsFailWithNoInternetConnection)
{
    AdUnitConfig config = Banner();
    config.IsReloadIfFail = true;
    config.MaxRetryAttempts = 1;
    ScriptedNetworkManager* network = Started({config});
    AbstractBanner* banner = network->GetBannerByName("banner");
    network->defaultLoad.answer = Load::Answer::Fail;
    network->LoadBanner("banner");
    Frames(2);
    EXPECT_EQ(banner->LoadStatus, AdStatus::WaitedToRetryLoad);
    EXPECT_EQ(banner->LoadedRetryAttempts, 1);
    RunUntil("Banner.OnLoadedFailedEvent /banner-id No fill", 1.0);
    const float failed = TimeOf("Banner.OnLoadedFailedEvent /banner-id No fill");
    // 110 frames are 2.2 s. With a maximum of 1 the delay is 2 s, so one retry fits in, fails as
    // well and starts another wait of 2 s. Hence two calls and not three.
    Frames(110);
    ASSERT_EQ(network->calls.size(), 2u);
    // A game time is compared with a real time, which works because both clocks run together while
    // the time scale is 1.
    EXPECT_NEAR(network->callGameTimes[1] - failed, 2.0f, 0.021f);
    EXPECT_THAT(Lines(),
        ElementsAre("Error [SDK]: ScriptedManager: Banner 'banner' failed to load an ad with error : No fill",
            "Log [SDK]: ScriptedManager:TryReloadBanner: Start waiting retry load 'banner'",
            "Log [SDK]: ScriptedManager:TryReloadBanner: Start retry load 'banner'",
            "Error [SDK]: ScriptedManager: Banner 'banner' failed to load an ad with error : No fill",
            "Log [SDK]: ScriptedManager:TryReloadBanner: Start waiting retry load 'banner'"));

    // Offline the load fails without asking the network; a load request cancels the waiting retry.
    Forget();
    network->calls.clear();
    SetOnline(false);
    network->LoadBanner("banner");
    Frame();
    EXPECT_THAT(events,
        ElementsAre(
            "Banner.OnLoadEvent /banner-id", "Banner.OnLoadedFailedEvent /banner-id No internet connection"));
    EXPECT_THAT(network->calls, IsEmpty());

    // Without retries a failed view is free to load again at once.
    Restart();
    network = Started({Mrec()});
    AbstractBanner* mrec = network->GetMRecByName("mrec");
    network->defaultLoad.answer = Load::Answer::Fail;
    network->LoadMRec("mrec");
    Frames(2);
    EXPECT_EQ(mrec->LoadStatus, AdStatus::NotLoaded);
    EXPECT_EQ(mrec->LoadedRetryAttempts, 0);
    EXPECT_EQ(mrec->RequestTime, Mavik::Data::AdUnitTime::Unset);
    EXPECT_FALSE(mrec->CoTryReloadAd);
    network->defaultLoad.answer = Load::Answer::Fill;
    network->LoadMRec("mrec");
    EXPECT_THAT(network->calls, ElementsAre("LoadNetworkBanner mrec-id", "LoadNetworkBanner mrec-id"));
}

TEST_F(AbstractNetworkManagerTest, NewViewOptionsTakeEffectWhenTheViewIsNextMade)
{
    ScriptedNetworkManager* network = Started({Mrec()});
    AbstractBanner* mrec = network->GetMRecByName("mrec");
    const AdViewOptions moved(AdUnitPosition::Custom, 10.0f, 20.0f, false);
    network->ShowMRec("settings", "mrec");
    // The view is still loading. New options do not interrupt that load; they mark the view as
    // outdated, which makes it unready.
    network->UpdateAdViewMRec("mrec", moved);
    EXPECT_TRUE(mrec->IsNewAdViewRequired);
    EXPECT_FALSE(mrec->IsReadyToShow());
    Frames(2);
    // The running load ends, and a second one makes the view with the new options.
    EXPECT_THAT(events,
        ElementsAre("Banner.OnDisplayEvent settings/", "Banner.OnLoadEvent settings/mrec-id",
            "Banner.OnLoadedEvent settings/mrec-id", "Banner.OnLoadEvent settings/mrec-id"));
    EXPECT_THAT(network->calls, ElementsAre("LoadNetworkBanner mrec-id", "LoadNetworkBanner mrec-id"));
    EXPECT_EQ(mrec->CurrentAdViewOptions, moved);
    // A view counts as ready once it has been made with the current options, even though this
    // second load has not ended. It goes on screen two frames later, when the load does end.
    EXPECT_TRUE(mrec->IsReadyToShow());
    Frames(2);
    EXPECT_EQ(network->calls.back(), "ShowNetworkBanner mrec-id");

    // The same options again change nothing; the configured ones back make the shown view unready,
    // so the next show makes it again.
    network->UpdateAdViewMRec("mrec", moved);
    EXPECT_TRUE(mrec->IsReadyToShow());
    network->ResetAdViewMRec("mrec");
    EXPECT_EQ(mrec->CurrentAdViewOptions, mrec->AdViewOptionsDefault());
    EXPECT_FALSE(mrec->IsReadyToShow());
    network->calls.clear();
    Forget();
    // The view is on screen with outdated options, so the show does not simply succeed: it loads
    // first, and there is no completion event yet.
    network->ShowMRec("winui", "mrec");
    EXPECT_THAT(network->calls, ElementsAre("LoadNetworkBanner mrec-id"));
    EXPECT_THAT(events, ElementsAre("Banner.OnDisplayEvent winui/", "Banner.OnLoadEvent winui/mrec-id"));
}

TEST_F(AbstractNetworkManagerTest, ADismissHidesTheViewsOnScreenAndItsRestoreShowsThemWithoutDisplayEvents)
{
    ScriptedNetworkManager* network = Started({Banner(), Mrec(), Mrec("idle")});
    network->ShowBanner("home", "banner");
    network->ShowMRec("settings", "mrec");
    Frames(2);
    ASSERT_THAT(OnScreen(*network, {"banner", "mrec"}), ElementsAre("banner", "mrec"));
    Forget();
    network->calls.clear();

    network->DismissBannerMRecs();
    // The idle MREC is missing here: a dismiss takes the views that are on screen and leaves the
    // others alone.
    EXPECT_THAT(network->calls, ElementsAre("HideNetworkBanner banner-id", "HideNetworkBanner mrec-id"));
    EXPECT_FALSE(network->GetBannerByName("banner")->IsShowing);
    network->RestoreBannerMRecs();
    EXPECT_THAT(network->calls,
        ElementsAre("HideNetworkBanner banner-id", "HideNetworkBanner mrec-id", "ShowNetworkBanner banner-id",
            "ShowNetworkBanner mrec-id"));
    // Neither direction raises a display event. To listeners the views were displayed once, and
    // putting them aside for a while is not a new display.
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(network->GetBannerByName("banner")->Placement, "home");
    EXPECT_EQ(network->GetMRecByName("mrec")->Placement, "settings");
    EXPECT_TRUE(network->GetMRecByName("mrec")->IsShowing);
    // The hide lines have an empty name while the restore lines name their unit. Both are compared
    // as they are written.
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager:DismissBannerMRecs: Dissmiss all Banner and MRec ads",
            "Log [SDK]: ScriptedManager:HideBannerMRec: Ad '' hide",
            "Log [SDK]: ScriptedManager:HideBannerMRec: Ad '' hide",
            "Log [SDK]: ScriptedManager:RestoreBannerMRecs: Restore all Banner and MRec ads",
            "Log [SDK]: ScriptedManager:ShowBannerMRec: Ad 'banner' show execution completed. Status: ShowOk",
            "Log [SDK]: ScriptedManager:ShowBannerMRec: Ad 'mrec' show execution completed. Status: ShowOk"));

    // Hiding all of one kind leaves the other; with nothing on screen a dismiss keeps nothing and
    // its restore only logs.
    network->calls.clear();
    network->HideAllBanner();
    EXPECT_THAT(network->calls, ElementsAre("HideNetworkBanner banner-id"));
    network->HideAllMrec();
    // Hiding a whole kind goes through each unit of it, on screen or not, so the idle MREC gets a
    // hide as well.
    EXPECT_THAT(network->calls,
        ElementsAre("HideNetworkBanner banner-id", "HideNetworkBanner mrec-id", "HideNetworkBanner idle-id"));
    network->calls.clear();
    log().Clear();
    network->DismissBannerMRecs();
    network->RestoreBannerMRecs();
    EXPECT_THAT(network->calls, IsEmpty());
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager:DismissBannerMRecs: Dissmiss all Banner and MRec ads",
            "Log [SDK]: ScriptedManager:RestoreBannerMRecs: Restore all Banner and MRec ads"));
    EXPECT_THAT(events, IsEmpty());

    // A restored view that is no longer ready is loaded as for any show, and goes on screen when
    // its load ends.
    AbstractBanner* mrec = network->GetMRecByName("mrec");
    network->ShowMRec("settings", "mrec");
    network->DismissBannerMRecs();
    // Changed between dismiss and restore, so the view remembered by the dismiss is outdated when
    // its turn comes.
    network->UpdateAdViewMRec("mrec", AdViewOptions(AdUnitPosition::TopLeft, 0.0f, 0.0f, false));
    Forget();
    network->calls.clear();
    network->RestoreBannerMRecs();
    EXPECT_TRUE(mrec->IsShowing);
    EXPECT_THAT(network->calls, ElementsAre("LoadNetworkBanner mrec-id"));
    // The load event is raised as for any load, but there is still no display event.
    EXPECT_THAT(events, ElementsAre("Banner.OnLoadEvent settings/mrec-id"));
    Frames(2);
    EXPECT_EQ(network->calls.back(), "ShowNetworkBanner mrec-id");

    // With banners switched off meanwhile, a restore shows nothing and tells no one.
    network->DismissBannerMRecs();
    SwitchOff(SdkKeys::RemoteConfig::AdBannerActive);
    Forget();
    network->calls.clear();
    // The switch is looked at when the views are restored, not when they were dismissed. The log
    // line with RemoveAd is the sole trace of the attempt.
    network->RestoreBannerMRecs();
    EXPECT_FALSE(mrec->IsShowing);
    EXPECT_THAT(network->calls, IsEmpty());
    EXPECT_THAT(events, IsEmpty());
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager:RestoreBannerMRecs: Restore all Banner and MRec ads",
            "Log [SDK]: ScriptedManager:ShowBannerMRec: Ad 'mrec' show execution completed. Status: "
            "RemoveAd"));
}

TEST_F(AbstractNetworkManagerTest, TheThreeDismissSetsAreIndependentAndADismissReplacesItsSet)
{
    ScriptedNetworkManager* network = Started({Banner(), Mrec()});
    const std::vector<std::string> views{"banner", "mrec"};
    network->ShowBanner("home", "banner");
    network->ShowMRec("settings", "mrec");
    Frames(2);

    // Taken by the open-ad set, so the general set finds nothing; the open-ad restore brings them
    // back although the general set is still dismissed, and the general restore then has nothing.
    network->DismissOpenBannerMRecs();
    network->DismissBannerMRecs();
    // Only the open-ad dismiss found views to take. The general one came second, found the screen
    // empty and keeps an empty set, so its restore below makes no network call.
    EXPECT_THAT(OnScreen(*network, views), IsEmpty());
    network->RestoreOpenBannerMRecs();
    EXPECT_THAT(OnScreen(*network, views), ElementsAre("banner", "mrec"));
    network->calls.clear();
    network->RestoreBannerMRecs();
    EXPECT_THAT(network->calls, IsEmpty());

    // A second dismiss of a set before its restore keeps only what is on screen then.
    network->DismissInternetBannerMRecs();
    network->ShowMRec("settings", "mrec");
    network->DismissInternetBannerMRecs();
    network->RestoreInternetBannerMRecs();
    // The first dismiss had taken both views. After the MREC alone was shown again, the second
    // dismiss took just that one and forgot the earlier set, so the banner is not brought back.
    EXPECT_THAT(OnScreen(*network, views), ElementsAre("mrec"));
    EXPECT_THAT(Lines(),
        AllOf(Contains("Log [SDK]: ScriptedManager:DismissOpenBannerMRecs: Dissmiss all Banner and MRec ads"),
            Contains("Log [SDK]: ScriptedManager:RestoreOpenBannerMRecs: Restore all Banner and MRec ads"),
            Contains(
                "Log [SDK]: ScriptedManager:DismissInternetBannerMRecs: Dissmiss all Banner and MRec ads"),
            Contains(
                "Log [SDK]: ScriptedManager:RestoreInternetBannerMRecs: Restore all Banner and MRec ads")));
}

// The return-to-game open ad puts the views aside while it is on screen; the collapsible banner
// widget shows its MREC in place of whatever is on screen and gives it back when it hides; the
// connectivity check puts them aside while there is no connection.
TEST_F(AbstractNetworkManagerTest, TheCollapsibleBannerTheReturnAdAndTheConnectivityCheckShareTheViews)
{
    Restart(WithReturnAd());
    ScriptedNetworkManager* network = ReturnAdScene({Banner(), Mrec("collapsible"), OpenAd()});
    // Held on screen so that the test can show and hide other views while the ad is up.
    network->shows["open-id"] = {Show{.answer = Show::Answer::Hold}};
    const std::vector<std::string> views{"banner", "collapsible"};
    engine::GameObject* collapsibleObject = engine::GameObject::Create("BannerCollapsiable");
    // As with the banner cover, the widget is completed while inactive and switched on afterwards.
    collapsibleObject->SetActive(false);
    auto* collapsible = collapsibleObject->AddComponent<BannerCollapsiable>();
    collapsible->_bannerBg = collapsibleObject->AddComponent<engine::Image>();
    collapsibleObject->SetActive(true);
    // Loaded in advance, so the widget's show can take effect inside its call and be checked
    // without running a frame.
    network->LoadMRec("collapsible");
    AdsManager::ShowBanner("home", "banner");
    Frames(2);
    ASSERT_THAT(OnScreen(*network, views), ElementsAre("banner"));

    // The collapsible MREC takes the banner's place, loses its connection and gets it back, then
    // gives the place back.
    collapsible->ShowAd();
    EXPECT_THAT(OnScreen(*network, views), ElementsAre("collapsible"));
    SetOnline(false);
    // The check puts the views aside within this call. Noticing that the connection is back takes
    // some frames, which the ten below allow for.
    InternetChecker::StartCheck(0.0f);
    EXPECT_THAT(OnScreen(*network, views), IsEmpty());
    SetOnline(true);
    Frames(10);
    EXPECT_THAT(OnScreen(*network, views), ElementsAre("collapsible"));
    InternetChecker::StopCheck();
    collapsible->HideAd();
    EXPECT_THAT(OnScreen(*network, views), ElementsAre("banner"));

    // The return ad puts the banner aside; the collapsible MREC shown meanwhile finds nothing to
    // put aside, and its hide gives nothing back: the return ad's close does.
    ComeBack();
    // The banner is gone as soon as the player is back, before the ad has been loaded, let alone
    // displayed.
    EXPECT_THAT(OnScreen(*network, views), IsEmpty());
    RunUntil("OpenAd.OnDisplayedEvent return_game/open-id", 2.0);
    collapsible->ShowAd();
    EXPECT_THAT(OnScreen(*network, views), ElementsAre("collapsible"));
    network->CloseAd("open-id");
    Frames(5);
    ASSERT_FALSE(AdsManager::IsReturnOpenAdShowing());
    // The return ad remembered the banner and gives it back on its close. The MREC was shown after
    // that and is not touched by it, so for a moment both are on screen.
    EXPECT_THAT(OnScreen(*network, views), ElementsAre("banner", "collapsible"));
    collapsible->HideAd();
    EXPECT_THAT(OnScreen(*network, views), ElementsAre("banner"));
    EXPECT_EQ(network->GetMRecByName("collapsible")->Placement, "collapsible");
    EXPECT_EQ(network->GetBannerByName("banner")->Placement, "home");
}

TEST_F(AbstractNetworkManagerTest, ABannerButNotAnMrecShowsAndHidesTheBandBehindItUnlessBannersAreOff)
{
    AdUnitConfig adaptive = Banner("banner", AdUnitSize::Adaptive);
    adaptive.Position = AdUnitPosition::Top;
    ScriptedNetworkManager* network = Started({adaptive, Mrec()});
    BannerBackground* cover = AddCover();
    engine::GameObject* band = cover->_bannerBackground->gameObject();
    network->ShowBanner("home", "banner");
    // The band is switched on the main thread's next drain, hence the frame before each look at
    // it.
    Frame();
    EXPECT_TRUE(cover->IsShowing());
    EXPECT_TRUE(band->activeSelf());
    // At the top edge: pivot on the band's top-left corner, placed at the screen's top-left.
    EXPECT_EQ(cover->_rectBackground->pivot(), engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(cover->_rectBackground->position().y, static_cast<float>(engine::Screen::height()));
    EXPECT_EQ(cover->_rectBackground->sizeDelta().x, static_cast<float>(engine::Screen::width()));
    network->HideBanner("banner");
    Frame();
    EXPECT_FALSE(cover->IsShowing());
    EXPECT_FALSE(band->activeSelf());
    // An MREC is shown, hidden and dismissed without the band appearing: it belongs to banners
    // alone.
    network->ShowMRec("settings", "mrec");
    network->HideMRec("mrec");
    network->DismissBannerMRecs();
    Frame();
    EXPECT_FALSE(band->activeSelf());

    // Switched off: the show answers RemoveAd and nothing is shown or loaded.
    Frames(2);
    SwitchOff(SdkKeys::RemoteConfig::AdBannerActive);
    Forget();
    network->calls.clear();
    network->ShowBanner("home", "banner");
    network->LoadMRec("mrec");
    // Here the completion record names the unit although banners are off, unlike the
    // interstitial's RemoveAd answer, which has no id.
    EXPECT_THAT(events,
        ElementsAre("Banner.OnDisplayEvent home/", "Banner.OnDisplayCompletedEvent home/banner-id RemoveAd"));
    Frame();
    EXPECT_FALSE(band->activeSelf());
    EXPECT_FALSE(network->GetBannerByName("banner")->IsShowing);
    EXPECT_THAT(network->calls, IsEmpty());
    EXPECT_THAT(Lines(),
        ElementsAre(
            "Log [SDK]: ScriptedManager:ShowBannerMRec: Ad 'banner' show execution completed. Status: "
            "RemoveAd",
            "Warning [SDK]: ScriptedManager:LoadBanner: Remove Ad is actived. Loading ad 'mrec' is not "
            "necessary"));
}

TEST_F(AbstractNetworkManagerTest, TheBandCoversTheUnsafeEdgeOnItsSideAndKeepsItsLayoutForTheSameBanner)
{
    ScriptedNetworkManager* network = Started({Banner()});
    ads->_bannerNetwork = network;
    BannerBackground* cover = AddCover();
    engine::RectTransform* rect = cover->_rectBackground.get();
    auto* screen = engine::GetOrAddSubsystem<engine::ScreenState>();
    // At 160 dpi one density-independent unit is one pixel, so the heights below can be checked in
    // plain pixels.
    screen->SetDpi(160.0f);
    engine::Screen::SetSize(800, 1000);
    screen->SetSafeArea(engine::Rect(0, 48, 800, 922)); // 30 px unsafe at the top, 48 at the bottom
    AdsManager::ShowBannerBg(AdUnitSize::Banner, AdUnitPosition::Top);
    EXPECT_FALSE(cover->IsShowing()); // on the next drain
    Frame();
    EXPECT_TRUE(cover->IsShowing());
    // The height is 50 px of banner plus the unsafe 30 px above the safe area, as 1000 - (48 +
    // 922) = 30. At the bottom edge it is 50 + 48 = 98.
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(800.0f, 80.0f));
    EXPECT_EQ(rect->pivot(), engine::Vector2(0.0f, 1.0f));
    EXPECT_EQ(rect->position(), engine::Vector3(0.0f, 1000.0f, 0.0f));

    // The same banner again: its layout is kept as it is.
    rect->SetSizeDelta({1.0f, 1.0f});
    AdsManager::ShowBannerBg(AdUnitSize::Banner, AdUnitPosition::Top);
    Frame();
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(1.0f, 1.0f));

    // Any position after the top ones sits on the bottom edge, over the band below the safe area.
    AdsManager::ShowBannerBg(AdUnitSize::Banner, AdUnitPosition::Center);
    Frame();
    EXPECT_EQ(rect->sizeDelta(), engine::Vector2(800.0f, 98.0f));
    EXPECT_EQ(rect->pivot(), engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->position(), engine::Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(AbstractNetworkManagerTest, ViewsAreFoundInTheirOwnListAndUnknownNamesAreLoggedWithTheirTags)
{
    ScriptedNetworkManager* network = Started({Banner(), Mrec()});
    EXPECT_EQ(network->GetMRecById("mrec-id"), network->GetMRecByName(""));
    EXPECT_EQ(network->GetBannerById("mrec-id"), nullptr);
    EXPECT_EQ(network->GetMRecByName("banner"), nullptr);
    // The name exists, but in the banner list. An MREC call does not fall back to that list and
    // treats it as unknown.
    network->ShowMRec("settings", "banner");
    network->LoadBanner("nope");
    network->LoadMRec("nope");
    network->HideBanner("nope");
    network->UpdateAdViewMRec("nope", AdViewOptions());
    network->ResetAdViewBanner("nope");
    EXPECT_THAT(events,
        ElementsAre(
            "Banner.OnDisplayEvent settings/", "Banner.OnDisplayCompletedEvent settings/ AdUnitNotExists"));
    // Several tags are shared: both kinds of view log a load as "LoadBanner" and a show as
    // "ShowBannerMRec", and updating the options logs as "ResetAdViewBanner". Of these calls only
    // the show has events; the others fail in the log alone.
    EXPECT_THAT(Lines(),
        ElementsAre("Error [SDK]: ScriptedManager:ShowBannerMRec: No ad unit found with the name 'banner'",
            "Log [SDK]: ScriptedManager:ShowBannerMRec: Ad 'banner' show execution completed. Status: "
            "AdUnitNotExists",
            "Error [SDK]: ScriptedManager:LoadBanner: No ad unit found with the name 'nope'",
            "Error [SDK]: ScriptedManager:LoadBanner: No ad unit found with the name 'nope'",
            "Error [SDK]: ScriptedManager:HideBannerMRec: No ad unit found with the name 'nope'",
            "Error [SDK]: ScriptedManager:ResetAdViewBanner: No ad unit found with the name 'nope'",
            "Error [SDK]: ScriptedManager:ResetAdViewBanner: No ad unit found with the name 'nope'"));
    EXPECT_THAT(network->calls, IsEmpty());
}

TEST_F(AbstractNetworkManagerTest, AViewShownBeforeTheStartUpEndsIsLoadedOnceTheStartUpSucceeds)
{
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        Restart();
        // Started cannot be used here, as the view must be shown before the start-up begins.
        ScriptedNetworkManager* network = Network({Mrec(), Banner()});
        network->startupOutcome = succeeds;
        // The load is refused, but the wish to see the view is kept, and that is what the end of
        // the start-up acts on. The banner, which nobody asked for, stays unloaded.
        network->ShowMRec("splash_ad", "mrec");
        EXPECT_THAT(events, ElementsAre("Banner.OnDisplayEvent splash_ad/"));
        EXPECT_THAT(Lines(),
            ElementsAre("Warning [SDK]: ScriptedManager:LoadBanner: Unable to load ad 'mrec'. Reason: "
                        "AdNetwork is not initialized"));
        network->Initialize();
        // The four frames cover the network's answer and the completion queued by it, then the
        // load started there and its report.
        Frames(4);
        if (succeeds) {
            EXPECT_THAT(
                network->calls, ElementsAre("LoadNetworkBanner mrec-id", "ShowNetworkBanner mrec-id"));
            EXPECT_THAT(events,
                ElementsAre("Banner.OnDisplayEvent splash_ad/", "Banner.OnLoadEvent splash_ad/mrec-id",
                    "Banner.OnLoadedEvent splash_ad/mrec-id"));
        } else {
            EXPECT_THAT(network->calls, IsEmpty());
        }
    }
}

TEST_F(AbstractNetworkManagerTest, PreloadTakesTheMrecsFirstOneAtATimeAndLeavesTheViewsOffScreen)
{
    AdUnitConfig banner = Banner("b1");
    banner.IsPreload = true;
    AdUnitConfig mrec = Mrec("m1");
    mrec.IsPreload = true;
    // The banner is configured first and the MREC still goes first, so the order comes from the
    // routine. "b2" and "m2" lack the preload mark and are not requested.
    ScriptedNetworkManager* network = Started({banner, Banner("b2"), mrec, Mrec("m2")});
    network->StartRoutine(network->PreloadBannerMRecs());
    // Each view is ready once made, so nothing holds the routine.
    EXPECT_THAT(network->calls, ElementsAre("LoadNetworkBanner m1-id", "LoadNetworkBanner b1-id"));
    Frames(2);
    EXPECT_THAT(network->calls,
        ElementsAre("LoadNetworkBanner m1-id", "LoadNetworkBanner b1-id", "HideNetworkBanner m1-id",
            "HideNetworkBanner b1-id"));
    EXPECT_THAT(Lines(), Contains("Log [SDK]: ScriptedManager:PreloadBanner: Start preload Banner and MRec"));

    // A unit that does not become ready holds the routine for its budget: 26 steps of 0.2 s.
    Restart();
    network = Started({banner, mrec});
    // Offline the load ends before the network is asked, so no view is made and the unit cannot
    // become ready. This is what makes the routine wait, where above it went straight on.
    SetOnline(false);
    network->StartRoutine(network->PreloadBannerMRecs());
    RunUntil("Banner.OnLoadEvent /b1-id", 7.0);
    EXPECT_NEAR(TimeOf("Banner.OnLoadEvent /b1-id") - TimeOf("Banner.OnLoadEvent /m1-id"), 5.2f, 0.001f);
}

TEST_F(AbstractNetworkManagerTest, ViewReportsFromTheNetworksThreadReachTheBannerEvents)
{
    ScriptedNetworkManager* network = Started({Mrec()});
    network->LoadMRec("mrec");
    Frames(2);
    Forget();
    AbstractBanner* mrec = network->GetMRecByName("mrec");
    AdPaid paid;
    paid.Revenue = 0.0015;
    paid.CurrencyCode = "USD";
    // The report is captured by value, so the work on the other thread does not depend on this
    // test's local variable.
    ScriptedNetworkManager::OnNetworkThread([network, mrec, paid] {
        network->OnBannerImpressionRecorded(mrec);
        network->OnBannerClicked(mrec);
        network->OnBannerOpened(mrec);
        network->OnBannerClosed(mrec);
        network->OnBannerPaid(mrec, paid);
    });
    Frames(2);
    // An opened view is told as a displayed one, and the impression has no event. The rest arrive
    // in the order they were reported.
    EXPECT_THAT(events,
        ElementsAre("Banner.OnClickedEvent /mrec-id", "Banner.OnDisplayedEvent /mrec-id",
            "Banner.OnClosedEvent /mrec-id", "Banner.OnPaidEvent /mrec-id 0.0015 USD"));
    EXPECT_THAT(Lines(),
        ElementsAre("Log [SDK]: ScriptedManager: Banner 'mrec' recorded an impression",
            "Log [SDK]: ScriptedManager: Banner 'mrec' was clicked",
            "Log [SDK]: ScriptedManager: Banner 'mrec' content opened",
            "Log [SDK]: ScriptedManager: Banner 'mrec' content closed",
            "Log [SDK]: ScriptedManager: Banner 'mrec' paid 0.0015 USD"));
}

// --- The return-to-game open ad. ---

TEST_F(AbstractNetworkManagerTest, TheReturnAdStopsTheGameAndKeepsItsOverlayUntilTheAdvertCloses)
{
    Restart(WithReturnAd());
    ScriptedNetworkManager* network = ReturnAdScene({OpenAd(), Banner()});
    // One second of loading leaves time to look at the overlay before the ad is on screen.
    network->loads["open-id"] = {Load{.after = 1.0}};
    network->shows["open-id"] = {Show{.answer = Show::Answer::Hold}};
    network->ShowBanner("home", "banner");
    Frames(2);
    ASSERT_THAT(OnScreen(*network, {"banner"}), ElementsAre("banner"));
    InternetChecker::StartCheck(0.0f);
    ASSERT_TRUE(checker->IsChecking());
    // Neither 0 nor 1, so the end of the test can tell whether the former speed was put back or
    // just a default.
    engine::Time::SetTimeScale(0.8f);
    Forget();

    ComeBack();
    const float back = Now();
    // From here on no frame has run since the resume: the flag, the overlay, the stopped game, the
    // paused connectivity check, the hidden banner and the load request all follow from coming
    // back itself.
    EXPECT_TRUE(AdsManager::IsReturnOpenAdShowing());
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(checker->IsChecking());
    EXPECT_THAT(OnScreen(*network, {"banner"}), IsEmpty());
    EXPECT_THAT(network->calls, Contains("LoadNetworkOpenAd open-id"));

    // The overlay's percent follows the 10 s load budget on real time, with the game stopped.
    Frames(25, 0.034); // one step of the overlay's routine a frame: 25 of 0.033 s
    EXPECT_EQ(Overlay()->_txtPercent->text(), "8%");

    // Loaded after 1 s, shown at "return_game" under the unit's name.
    RunUntil("OpenAd.OnDisplayedEvent return_game/open-id", 2.0);
    EXPECT_NEAR(TimeOf("OpenAd.OnDisplayedEvent return_game/open-id") - back, 1.0f, 0.2f);
    EXPECT_THAT(network->calls, Contains("ShowNetworkOpenAd open-id"));

    // On screen past the 3 s show budget: the overlay stays and the game stays stopped; coming back
    // again meanwhile starts no second routine.
    Frames(250);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(AdsManager::IsReturnOpenAdShowing());
    ComeBack();
    Frames(2);
    // A second routine would have asked for another load, and would also have remembered the
    // stopped game as the speed to return to.
    EXPECT_EQ(std::count(network->calls.begin(), network->calls.end(), "LoadNetworkOpenAd open-id"), 1);

    // Closed: everything comes back.
    network->CloseAd("open-id");
    Frames(5);
    EXPECT_FALSE(AdsManager::IsReturnOpenAdShowing());
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Overlay()->_progressBar->fillAmount(), 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.8f);
    EXPECT_TRUE(checker->IsChecking());
    EXPECT_THAT(OnScreen(*network, {"banner"}), ElementsAre("banner"));
    EXPECT_THAT(events, Contains("OpenAd.OnDisplayCompletedEvent return_game/open-id ShowOk"));
}

TEST_F(AbstractNetworkManagerTest, TheReturnAdLiftsItsOverlayWhenThereIsNoUnitNoAdInTenSecondsOrAFailedShow)
{
    // `upAfter` of -1 leaves out the look in between, and `hiddenBy` of 0 means that the overlay
    // must be gone without a single frame. `shown` tells whether the network was asked to show,
    // not whether it managed to.
    struct Case {
        const char* name;
        bool unit;
        Load load;
        Show show;
        // Frames of 0.051 s (one 0.05 s wait each) until the overlay is still up, and hidden.
        int upAfter, hiddenBy;
        bool shown;
    };
    const std::vector<Case> cases{
        {"no open-ad unit", false, {}, {}, -1, 0, false},
        {"never loads", true, {.answer = Load::Answer::Silent}, {}, 198, 202, false},
        {"the show fails", true, {}, {.answer = Show::Answer::Fail}, -1, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(WithReturnAd());
        std::vector<AdUnitConfig> units{Banner()};
        if (c.unit) {
            units.push_back(OpenAd());
        }
        ScriptedNetworkManager* network = ReturnAdScene(units);
        network->loads["open-id"] = {c.load};
        network->shows["open-id"] = {c.show};
        // The speed to go back to is 0 here. Restoring a fixed speed of 1 at the end would set a
        // paused game running.
        engine::Time::SetTimeScale(0.0f); // a paused game stays paused
        ComeBack();
        if (c.upAfter >= 0) {
            Frames(c.upAfter, 0.051);
            EXPECT_TRUE(OverlayShown());
            EXPECT_TRUE(AdsManager::IsReturnOpenAdShowing());
        }
        // `hiddenBy` counts from the return to the game, so the frames already run are taken off:
        // 202 - 198 leaves 4. The -1 of the other cases is raised to 0 so that it does not add a
        // frame.
        Frames(c.hiddenBy - std::max(c.upAfter, 0), 0.051);
        EXPECT_FALSE(OverlayShown());
        EXPECT_FALSE(AdsManager::IsReturnOpenAdShowing());
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(checker->IsChecking());
        // The failing show is counted as well, since the call is recorded when the network is
        // asked. In the other two cases there was no ad to ask for.
        EXPECT_EQ(std::count(network->calls.begin(), network->calls.end(), "ShowNetworkOpenAd open-id") > 0,
            c.shown);
    }
}

} // namespace
