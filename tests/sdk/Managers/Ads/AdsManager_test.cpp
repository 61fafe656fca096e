/*
 * Drives the ads facade over three network managers and a simulated mediation SDK in manual mode,
 * where a request stays pending until the test answers it. Build spawns the objects, Started adds
 * consent, finished remote configuration and a live network, and helpers answer or close a unit
 * and run the frames its report needs. Remote values are written into the preferences under the
 * rc_ prefix. Time moves by simulated frames, so waits and budgets are checked by counting them.
 * FreshBoot empties the data folder for cases that must not see earlier values.
 */
#include "sdk/Managers/Ads/AdsManager.h"

#include "sdk/Components/AdBreak.h"
#include "sdk/Components/BannerBackground.h"
#include "sdk/Components/BannerCollapsiable.h"
#include "sdk/Components/SplashLoadingLite.h"

#include "engine/core/application.h"
#include "engine/core/rect.h"
#include "engine/core/screen.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "engine/net/network.h"
#include "platform/ads/mediation_sdk.h"
#include "sdk/Data/AdsManagerCallbacks.h"
#include "sdk/Managers/Ads/Admob/AdmobNetworkManager.h"
#include "sdk/Managers/Ads/IronSource/IronSourceNetworkManager.h"
#include "sdk/Managers/Ads/MAX/MaxNetworkManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/GoogleUmpManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Patterns/SdkStaticStatus.h"
#include "sdk/SO/SdkSettings.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using lanesplit::testing::Spawn;
using Mavik::Data::AdData;
using Mavik::Data::AdNetwork;
using Mavik::Data::AdShowStatus;
using Mavik::Data::AdsManagerCallbacks;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdUnitSize;
using Mavik::Data::AdUnitType;
using platform::ads::MediationSdk;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// The id is derived from the name, so inter becomes inter-id. The helpers that answer and close
// requests rebuild the id by the same rule, so both have to change together.
AdUnitConfig Unit(const std::string& name, AdUnitType type, AdUnitSize size = AdUnitSize::None)
{
    AdUnitConfig config;
    config.Name = name;
    config.AdUnitIdAndroid = name + "-id";
    config.Type = type;
    config.Size = size;
    config.IsPreload = true;
    return config;
}

// Every format routed to the live network, which has one unit of each.
SdkSettings LiveSettings()
{
    SdkSettings settings;
    settings.BANNER_NETWORK = AdNetwork::AppLovin;
    settings.INTERS_NETWORK = AdNetwork::AppLovin;
    settings.REWARD_NETWORK = AdNetwork::AppLovin;
    settings.OPENAD_NETWORK = AdNetwork::AppLovin;
    settings.NATIVE_NETWORK = AdNetwork::AppLovin;
    settings.APPLOVIN_AD_UNIT = {Unit("banner", AdUnitType::Banner, AdUnitSize::Banner),
        Unit("mrec", AdUnitType::Banner, AdUnitSize::MREC), Unit("inter", AdUnitType::Interstitial),
        Unit("reward", AdUnitType::Reward), Unit("open", AdUnitType::OpenAd)};
    return settings;
}

class AdsManagerTest : public lanesplit::testing::SdkTest {
protected:
    // The facade over the three network managers, with the simulated SDK in manual mode, online;
    // closing buttons and rewards come at once.
    AdsManager* Build(const SdkSettings& settings = LiveSettings())
    {
        // The settings are copied into a shared const object, so a later change to the caller's
        // struct does not reach the managers of this run.
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
        Spawn<MainThreadExecutor>("MainThreadExecutor");
        Spawn<RemoteConfigManager>(
            "RemoteConfigManager", std::make_shared<const RemoteConfigDefaultSettings>());
        // The simulated device is put online before the ad objects are spawned, so the outcome of
        // a request depends on the test's answers and not on the real connection.
        engine::GetOrAddSubsystem<engine::net::Network>()->SetSimulatedReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        sdk = engine::GetOrAddSubsystem<MediationSdk>();
        platform::ads::AdsConfig config;
        // In manual mode a request waits for the test to complete it, which lets the tests look at
        // pendingRequest between asking and answering.
        config.mode = platform::ads::SimulationMode::Manual;
        for (platform::ads::FormatSettings& format : config.formats) {
            // With both delays at zero a displayed ad can be closed straight away, so Close needs
            // no time to pass first.
            format.closeButtonAfter = 0.0;
            format.countdown = 0.0;
        }
        sdk->SetConfig(config);
        const lanesplit::testing::AdsObjects objects = lanesplit::testing::AdsObjects::Spawn();
        ads = objects.ads;
        admob = objects.admob;
        max = objects.max;
        ironSource = objects.ironSource;
        cover = objects.cover;
        collapsible = objects.collapsible;
        adBreak = objects.adBreak;
        return ads;
    }
    // Built and started: consent given, the live network up, remote configuration over (failed:
    // the cached and default values serve).
    AdsManager* Started(const SdkSettings& settings = LiveSettings())
    {
        Build(settings);
        // Consent and remote configuration are settled before Initialize. Otherwise the start-up
        // would hold the networks back for the consent and then wait up to 5 s for the
        // configuration.
        GoogleUmpManager::SetCanRequestAds(true);
        FinishRemoteConfig();
        ads->Initialize();
        // The live network's start-up is pending once Initialize has run, so this call must come
        // after it. The ten frames then carry the result to the facade.
        EXPECT_TRUE(sdk->CompleteInitialize());
        Frames(10);
        EXPECT_EQ(AdsManager::IsInitialized(), true);
        return ads;
    }
    // Remote configuration's start-up ends without fetched values.
    static void FinishRemoteConfig()
    {
        // Ending the start-up with false means that no fetched value arrives, so reads use the rc_
        // entries written by Remote or else the defaults.
        SdkStaticStatus<RemoteConfigManager, InitializationStatus::Callbacks::Kept>::Get().Finish(false);
    }
    // A new installation: an empty data folder.
    void FreshBoot()
    {
        // The running engine is shut down before its folder is emptied, and Boot comes last, so
        // the new run finds no saved preferences and counts as a first open.
        Shutdown();
        std::filesystem::remove_all(folder());
        std::filesystem::create_directories(folder());
        Boot();
    }
    static void Remote(const std::string& key, const std::string& value)
    {
        // Writes the cached copy of a remote value as text, also for numbers and switches. It can
        // be changed in the middle of a run, and later reads follow it.
        engine::Preferences::SetString("rc_" + key, value);
    }
    // The unit's pending request is answered, then the frames the report needs.
    void Answer(const std::string& unit)
    {
        // The same call completes a load or a show, whichever is pending for the unit. A test
        // therefore uses it once after loading and once more after asking for the show.
        ASSERT_TRUE(sdk->Complete(unit + "-id")) << unit;
        Frames(2);
    }
    void Fail(const std::string& unit)
    {
        ASSERT_TRUE(sdk->Fail(unit + "-id")) << unit;
        Frames(2);
    }
    void Close(const std::string& unit)
    {
        // The ad has to be on screen, so this follows the Answer that completed its show. The two
        // frames bring the final status to the callback.
        ASSERT_TRUE(sdk->Close(unit + "-id")) << unit;
        Frames(2);
    }
    void LoadInterstitial()
    {
        AdsManager::LoadInterstitial("inter");
        Answer("inter");
    }
    void LoadRewarded()
    {
        AdsManager::LoadRewarded("reward");
        Answer("reward");
    }
    // Asks for an interstitial at the placement; the answer when it came at once.
    std::optional<AdShowStatus> AskInterstitial(const std::string& placement)
    {
        // Cleared first, so an empty result after the call means that no status has come yet: the
        // policy let the request through and the network will answer in a later frame.
        lastAnswer.reset();
        AdsManager::ShowInterstitial(
            placement, nullptr, 0.0f, [this](AdShowStatus status) { lastAnswer = status; });
        return lastAnswer;
    }
    std::string CheckList(const std::string& placement)
    {
        // The text names the conditions that failed, so tests can check the reason without asking
        // for a show and without resetting the step counter.
        std::string checkList;
        AdsManager::IsCanShowInterstitial(placement, checkList);
        return checkList;
    }
    // Frames of `dt` until `seconds` of time have passed.
    void Pass(double seconds, double dt = 0.5) { Frames(static_cast<int>(seconds / dt + 0.5), dt); }
    // The part may stand anywhere in a line, and the order of the log is kept. Tests clear the log
    // first where lines from the start-up would mix in.
    std::vector<std::string> Lines(std::string_view part)
    {
        std::vector<std::string> found;
        for (const std::string& line : log().lines()) {
            if (line.find(part) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    // Build sets these pointers to the objects of the current run, so a test that boots again has
    // to build again before it uses them.
    MediationSdk* sdk = nullptr;
    AdsManager* ads = nullptr;
    AdmobNetworkManager* admob = nullptr;
    MaxNetworkManager* max = nullptr;
    IronSourceNetworkManager* ironSource = nullptr;
    BannerBackground* cover = nullptr;
    BannerCollapsiable* collapsible = nullptr;
    AdBreak* adBreak = nullptr;
    std::optional<AdShowStatus> lastAnswer;
    // Holds the status and whether the reward was earned. Being optional, it tells an answer that
    // has not come from a failed one.
    std::optional<std::pair<AdShowStatus, bool>> rewardedAnswer;
};

// --- The interstitial and rewarded show policy. ---

TEST_F(AdsManagerTest, WithoutAnyRemoteValueOnANewInstallationEveryConditionPasses)
{
    Started();
    LoadInterstitial();
    EXPECT_EQ(CheckList("win_ui"), "");
    bool started = false;
    AdsManager::ShowInterstitial(
        "win_ui", [&started] { started = true; }, 0.0f, [this](AdShowStatus status) { lastAnswer = status; });
    // The unit is loaded and the delay is zero, so the start callback has run by the time the
    // request returns, before any frame.
    EXPECT_TRUE(started);
    // The frames let the show request reach the simulated SDK. Answer then completes the display,
    // which raises the full-screen flag's checks below, and the final status is read after Close.
    Frames(2);
    Answer("inter"); // displayed
    EXPECT_TRUE(AdsManager::IsShowingFullAd());
    EXPECT_GT(AdsManager::LastIntersDisplayedTime(), 0.0f);
    Close("inter");
    EXPECT_EQ(lastAnswer, AdShowStatus::ShowOk);
}

TEST_F(AdsManagerTest, EveryFailedConditionIsListedInOrderWithItsValue)
{
    Started();
    // Six conditions are made to fail together, so the test fixes both the order of the list and
    // the value printed for each. The switch belongs to pause_ui, which is why win_ui lacks the
    // Active entry later.
    Remote("ad_inter_active_pause_ui", "false");
    Remote("ad_inters_time_reduce_reward", "100");
    Remote("ad_inters_time_interval", "100");
    Remote("ad_inters_time_play_to_show", "1000");
    Remote("ad_inters_step", "3");
    Remote("ad_inters_player_level_to_show", "5");
    DataSdkManager::UserData::SetPlayerLevel(2);
    // An interstitial on screen and an earned reward at the same moment; 10 s pass.
    const AdData data{"win_ui", "inter-id", AdUnitType::Interstitial, ""};
    // Raising the events directly stamps the display time and the reward time without a show
    // through the network. After 10 s both ages read 10, far below their thresholds of 100.
    AdsManagerCallbacks::Interstitial::OnDisplayedEvent().Invoke(data);
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Invoke(data, AdShowStatus::ShowOk, true);
    Pass(10.0);
    // The play time is the time since the start, so it must be read after the wait, and it is
    // turned into text with the engine's formatter to match the list exactly.
    const std::string now = engine::FloatToString(engine::Time::realtimeSinceStartup());
    EXPECT_EQ(CheckList("pause_ui"),
        "[Active: False] [Reward: 10] [Interval: 10] [TimePlay: " + now
            + "] [Step: 0] [PlayerLevel: 2 <  5] ");
    // The switch is the placement's own.
    EXPECT_EQ(CheckList("win_ui"),
        "[Reward: 10] [Interval: 10] [TimePlay: " + now + "] [Step: 0] [PlayerLevel: 2 <  5] ");
    log().Clear();
    // The refusal is returned inside the call, and its log line repeats the same list of failed
    // conditions.
    EXPECT_EQ(AskInterstitial("pause_ui"), AdShowStatus::NotPassRequire);
    EXPECT_EQ(Lines("Not eligible").size(), 1u);
    EXPECT_THAT(Lines("Not eligible")[0],
        HasSubstr("AdsManager:ShowInterstitial: Not eligible to show interstitial: [Active: False] "));
    // Nothing reached the network.
    EXPECT_EQ(sdk->pendingRequest("inter-id"), platform::ads::PendingRequest::None);
}

TEST_F(AdsManagerTest, ARewardThatWasNotEarnedDoesNotHoldInterstitialsBack)
{
    Started();
    Remote("ad_inters_time_reduce_reward", "100");
    const AdData data{"spin", "reward-id", AdUnitType::Reward, ""};
    // The reward time is stamped when the status is ShowOk and the reward was earned. Each of
    // these two events lacks one half of that.
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Invoke(data, AdShowStatus::ShowOk, false);
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Invoke(data, AdShowStatus::ShowFailed, true);
    EXPECT_EQ(CheckList("win_ui"), "");
    // This is the time that stands for no display yet. It keeps the reward condition passing
    // although a threshold of 100 s is set.
    EXPECT_EQ(AdsManager::LastRewardDisplayedTime(), DataSdkManager::MinRealtimeFromStart);
}

TEST_F(AdsManagerTest, TheStepThresholdPassesOnceTheStepIsRaisedAndTheRequestResetsIt)
{
    Started();
    Remote("ad_inters_step", "3");
    LoadInterstitial();
    EXPECT_EQ(AskInterstitial("win_ui"), AdShowStatus::NotPassRequire);
    EXPECT_EQ(CheckList("win_ui"), "[Step: 0] ");
    // Two steps stay below the threshold of 3 and are listed. One more makes 3, and being equal to
    // the threshold is already enough.
    AdsManager::IncreaseStepInterstitial(2);
    EXPECT_EQ(CheckList("win_ui"), "[Step: 2] ");
    AdsManager::IncreaseStepInterstitial(1);
    EXPECT_EQ(AskInterstitial("win_ui"), std::nullopt); // handed to the network
    // The counter goes back to 0 when the request is handed over, before the ad is displayed or
    // closed, so the next interstitial has to collect its steps again.
    EXPECT_EQ(DataSdkManager::UserData::StepInterstitial(), 0);
    EXPECT_EQ(CheckList("win_ui"), "[Step: 0] ");
    // The step is reset whatever the show's outcome: here no unit is ready.
    Frames(2);
    Answer("inter");
    Close("inter");
    // Four steps satisfy the policy although no unit is loaded. The failure then comes from the
    // network manager in a later frame, and the steps have been spent all the same.
    AdsManager::IncreaseStepInterstitial(4);
    AskInterstitial("win_ui");
    Frames(2);
    EXPECT_EQ(lastAnswer, AdShowStatus::AdNotAvailable);
    EXPECT_EQ(DataSdkManager::UserData::StepInterstitial(), 0);
}

// The play-time threshold on the first launch and on a later one.
TEST_F(AdsManagerTest, TheFirstLaunchWaitsForTheLargerPlayTime)
{
    struct Case {
        bool firstLaunch;
        double seconds;
        bool passes;
    };
    // The first launch is measured against 120 s and a later one against 60 s. So 100 s is refused
    // on a first launch, though it would be enough later, and the other rows lie one second to
    // either side of their threshold.
    for (const Case& c : {Case{true, 100.0, false}, Case{true, 121.0, true}, Case{false, 61.0, true},
             Case{false, 59.0, false}}) {
        SCOPED_TRACE(testing::Message() << c.firstLaunch << " " << c.seconds);
        FreshBoot();
        // An earlier run whose preferences are saved turns the next boot into a later launch;
        // without it the emptied folder makes this a first open.
        if (!c.firstLaunch) {
            Build();
            engine::Preferences::Save();
            Boot();
        }
        Started();
        ASSERT_EQ(DataSdkManager::IsFirstOpen(), c.firstLaunch);
        Remote("ad_inters_time_play_to_show", "60");
        Remote("ad_inters_time_first_open_to_show", "120");
        // Started has already used some time, which is subtracted so that the clock ends near the
        // wanted total. Pass works in half-second frames and rounds to the nearest one.
        Pass(c.seconds - engine::Time::realtimeSinceStartup());
        // Play time is the one condition given remote values here, so a refusal begins with its
        // entry.
        EXPECT_EQ(CheckList("win_ui").starts_with("[TimePlay: "), !c.passes) << CheckList("win_ui");
    }
}

TEST_F(AdsManagerTest, TheStartCallbackRunsOnlyWhenTheUnitIsReadyOrMayBeWaitedFor)
{
    Started();
    int starts = 0;
    const engine::Action<> start = [&starts] { ++starts; };
    // Not ready, no wait: no start, and the manager's not-ready answer.
    AdsManager::ShowInterstitial("win_ui", start, 2.0f, [this](AdShowStatus status) { lastAnswer = status; });
    // The policy passes here, so the status comes from the network manager and needs frames,
    // unlike NotPassRequire, which comes inside the call.
    Frames(2);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(lastAnswer, AdShowStatus::AdNotAvailable);
    // Ready: the start runs at once and the manager shows after the delay (real time).
    LoadInterstitial();
    lastAnswer.reset();
    AdsManager::ShowInterstitial("win_ui", start, 1.0f, [this](AdShowStatus status) { lastAnswer = status; });
    EXPECT_EQ(starts, 1);
    // Eight frames make 0.8 s, still inside the delay of 1 s, so nothing is pending at the SDK.
    // Four more make 1.2 s and the show request is out.
    Frames(8, 0.1);
    EXPECT_EQ(sdk->pendingRequest("inter-id"), platform::ads::PendingRequest::None);
    Frames(4, 0.1);
    EXPECT_EQ(sdk->pendingRequest("inter-id"), platform::ads::PendingRequest::Show);
    Answer("inter");
    Close("inter");
    EXPECT_EQ(lastAnswer, AdShowStatus::ShowOk);
    // Not ready, with a wait: the start runs and the delay is dropped.
    lastAnswer.reset();
    // In this overload 5.0 is the time the unit may take to become ready and 2.0 is the delay
    // before the show. The start callback runs although nothing is loaded, because an ad may still
    // arrive within the wait.
    AdsManager::ShowInterstitial(
        "win_ui", {}, 5.0f, start, 2.0f, [this](AdShowStatus status) { lastAnswer = status; });
    EXPECT_EQ(starts, 2);
}

TEST_F(AdsManagerTest, ARewardedAdThatCannotBeShownIsReplacedByAnInterstitialWhenAsked)
{
    Started();
    std::optional<std::pair<AdShowStatus, bool>>& answer = rewardedAnswer;
    // Stores into the member that answer refers to. Resetting answer before each request keeps an
    // old result from passing as the new one.
    const auto keep = [this](AdShowStatus status, bool earned) { rewardedAnswer = {status, earned}; };

    // No rewarded unit ready, an interstitial ready: it is shown at the rewarded placement, and
    // counts as the reward.
    std::vector<std::string> interPlacements;
    // Records the placement each interstitial is shown under, to prove that the backup takes over
    // the rewarded placement instead of one of its own.
    AdsManagerCallbacks::Interstitial::OnDisplayEvent().Add(
        [&interPlacements](const AdData& ad) { interPlacements.push_back(ad.Placement); });
    LoadInterstitial();
    // The last argument asks for the backup. The four frames cover the rewarded manager's refusal
    // and the hand-over to the interstitial, whose show is then waiting to be answered.
    AdsManager::ShowRewarded("reward_x3", keep, true);
    Frames(4);
    Answer("inter");
    Close("inter");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::make_pair(AdShowStatus::ShowOk, true));
    EXPECT_THAT(interPlacements, ElementsAre("reward_x3"));

    // Neither ready: the interstitial's failure, not earned.
    answer.reset();
    // The interstitial loaded above was used up by the show, so the backup has nothing to offer
    // this time either.
    AdsManager::ShowRewarded("reward_x3", keep, true);
    Frames(4);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::make_pair(AdShowStatus::AdNotAvailable, false));

    // Without the backup: the rewarded manager's own status.
    answer.reset();
    // An interstitial is loaded although the backup is not asked for. That it is still ready
    // afterwards shows that the refused rewarded ad did not touch it.
    LoadInterstitial();
    AdsManager::ShowRewarded("reward_x3", keep, false);
    Frames(4);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::make_pair(AdShowStatus::AdNotAvailable, false));
    EXPECT_TRUE(sdk->IsInterstitialReady("inter-id"));

    // A rewarded ad shown and earned needs no backup.
    answer.reset();
    LoadRewarded();
    AdsManager::ShowRewarded("reward_x3", keep, true);
    Frames(2);
    Answer("reward");
    Close("reward");
    // The additional frames give a late backup time to appear. The interstitial is still ready
    // after them, so none was started.
    Frames(30);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, std::make_pair(AdShowStatus::ShowOk, true));
    EXPECT_TRUE(sdk->IsInterstitialReady("inter-id"));
    EXPECT_GT(AdsManager::LastRewardDisplayedTime(), 0.0f);
}

TEST_F(AdsManagerTest, TheFullScreenFlagIsClearedHalfASecondAfterEveryShowEnds)
{
    Started();
    const AdData data{"win_ui", "inter-id", AdUnitType::Interstitial, ""};
    using Completed = void (*)(const AdData&);
    // Lambdas without captures convert to plain function pointers, so one table can hold all three
    // formats. The open ad ends with ShowFailed, which shows that a failed show lowers the flag
    // just as a successful one does.
    const std::vector<std::pair<const char*, Completed>> formats{
        {"interstitial",
            [](const AdData& ad) {
                AdsManagerCallbacks::Interstitial::OnDisplayEvent().Invoke(ad);
                AdsManagerCallbacks::Interstitial::OnDisplayCompletedEvent().Invoke(ad, AdShowStatus::ShowOk);
            }},
        {"open ad",
            [](const AdData& ad) {
                AdsManagerCallbacks::OpenAd::OnDisplayEvent().Invoke(ad);
                AdsManagerCallbacks::OpenAd::OnDisplayCompletedEvent().Invoke(ad, AdShowStatus::ShowFailed);
            }},
        {"rewarded", [](const AdData& ad) {
             AdsManagerCallbacks::Rewarded::OnDisplayEvent().Invoke(ad);
             AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Invoke(ad, AdShowStatus::ShowOk, true);
         }}};
    for (const auto& [name, show] : formats) {
        SCOPED_TRACE(name);
        show(data);
        EXPECT_TRUE(AdsManager::IsShowingFullAd());
        // The flag is lowered 0.5 s after the show ends: 24 frames of 0.02 s make 0.48 s and it
        // still stands, two more make 0.52 s and it is down.
        Frames(24, 0.02); // 0.48 s
        EXPECT_TRUE(AdsManager::IsShowingFullAd());
        Frames(2, 0.02);
        EXPECT_FALSE(AdsManager::IsShowingFullAd());
    }

    // A rewarded close sets the flag itself, also after an earlier show's reset cleared it while
    // the rewarded ad ran; it is cleared 0.5 s later.
    AdsManagerCallbacks::Interstitial::OnDisplayCompletedEvent().Invoke(data, AdShowStatus::ShowOk);
    // The rewarded ad starts while the reset from the interstitial is still to come, so after 0.52
    // s the flag goes down under the running ad. The completion that follows must raise it again
    // itself, or the half second after the close would not be covered.
    AdsManagerCallbacks::Rewarded::OnDisplayEvent().Invoke(data);
    Frames(26, 0.02);
    ASSERT_FALSE(AdsManager::IsShowingFullAd());
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Invoke(data, AdShowStatus::ShowFailed, false);
    EXPECT_TRUE(AdsManager::IsShowingFullAd());
    Frames(26, 0.02);
    EXPECT_FALSE(AdsManager::IsShowingFullAd());
}

// --- Formats without a manager. ---

TEST_F(AdsManagerTest, AFormatWithoutAManagerAnswersAtOnce)
{
    SdkSettings settings = LiveSettings();
    settings.BANNER_NETWORK = AdNetwork::None;
    settings.INTERS_NETWORK = AdNetwork::None;
    // The number 7 has no manager but is not None either. Requests are therefore answered with
    // NoMediation, while the facade still listens to the rewarded events, as the end of this test
    // shows.
    settings.REWARD_NETWORK = static_cast<AdNetwork>(7);
    settings.OPENAD_NETWORK = AdNetwork::None;
    Started(settings);
    log().Clear();
    // The old text shows that the output is replaced and not added to.
    std::string checkList = "old";
    EXPECT_FALSE(AdsManager::IsCanShowInterstitial("win_ui", checkList));
    EXPECT_EQ(checkList, "[NoMediation]");
    // The tested interstitial treats a missing manager as a failed condition and answers
    // NotPassRequire. The immediate interstitial, the open ad and the rewarded ad below answer
    // NoMediation instead.
    EXPECT_EQ(AskInterstitial("win_ui"), AdShowStatus::NotPassRequire);

    std::vector<AdShowStatus> answers;
    AdsManager::ShowInterstitialImmediately(
        "splash_loading", "", [&answers](AdShowStatus s) { answers.push_back(s); });
    AdsManager::ShowOpenAd("back_game", "", [&answers](AdShowStatus s) { answers.push_back(s); });
    AdsManager::ShowOpenAd("back_game", 3.0f, "", [&answers](AdShowStatus s) { answers.push_back(s); });
    std::optional<std::pair<AdShowStatus, bool>> rewarded;
    AdsManager::ShowRewarded(
        "spin",
        [&rewarded](AdShowStatus s, bool e) {
            rewarded = {s, e};
        },
        true);
    // All callbacks have run before their calls returned, as no frame passes before the answers
    // are compared. Asking for the interstitial backup does not change the rewarded answer, since
    // that format has no manager either.
    EXPECT_EQ(answers, std::vector<AdShowStatus>(3, AdShowStatus::NoMediation));
    EXPECT_EQ(rewarded, std::make_pair(AdShowStatus::NoMediation, false));

    EXPECT_EQ(AdsManager::GetInterstitialByName("inter"), nullptr);
    EXPECT_EQ(AdsManager::GetRewardedByName("reward"), nullptr);
    EXPECT_EQ(AdsManager::GetOpenAdByName("open"), nullptr);
    EXPECT_EQ(AdsManager::GetBannerByName("banner"), nullptr);
    EXPECT_EQ(AdsManager::GetMRecByName("mrec"), nullptr);
    EXPECT_EQ(AdsManager::GetBannerSizeInPx(AdUnitSize::Banner), std::make_pair(0.0f, 0.0f));
    // The collapsible banner and the ad break depend on a format that has no manager here, so
    // asking for them leaves both stopped.
    AdsManager::BannerCollapsibleActive(1.0f);
    AdsManager::HideAllMrec();
    EXPECT_FALSE(collapsible->IsRunning());
    AdsManager::AdBreakStart();
    EXPECT_FALSE(adBreak->IsRunning());
    // The cover needs only the facade.
    AdsManager::ShowBannerBg(AdUnitSize::Banner, AdUnitPosition::Top);
    Frame();
    EXPECT_TRUE(cover->IsShowing());
    // Nothing reached the network; the only line is the tested interstitial's debug line.
    EXPECT_EQ(sdk->pendingRequest("inter-id"), platform::ads::PendingRequest::None);
    EXPECT_THAT(log().lines(),
        ElementsAre("[SDK]: AdsManager:ShowInterstitial: Not eligible to show interstitial: [NoMediation]"));

    // The facade listens to no event of a format the settings give no network.
    const AdData inter{"win_ui", "inter-id", AdUnitType::Interstitial, ""};
    // Events of the formats set to None change neither the flag nor the display time, which still
    // reads as if no ad had been displayed.
    AdsManagerCallbacks::Interstitial::OnDisplayEvent().Invoke(inter);
    AdsManagerCallbacks::Interstitial::OnDisplayedEvent().Invoke(inter);
    AdsManagerCallbacks::OpenAd::OnDisplayEvent().Invoke(inter);
    EXPECT_FALSE(AdsManager::IsShowingFullAd());
    EXPECT_EQ(AdsManager::LastIntersDisplayedTime(), DataSdkManager::MinRealtimeFromStart);
    // The rewarded format has a network in the settings (an unknown one): its events are heard.
    AdsManagerCallbacks::Rewarded::OnDisplayEvent().Invoke(inter);
    EXPECT_TRUE(AdsManager::IsShowingFullAd());

    // The refusal's line is a debug line: with the ads debug switch off nothing is logged.
    FreshBoot();
    // The networks stay as they were, so the same refusal is made in the new run and the log
    // switch is the one difference.
    settings.AD_DEBUG_LOG_ENABLE = false;
    Started(settings);
    log().Clear();
    EXPECT_EQ(AskInterstitial("win_ui"), AdShowStatus::NotPassRequire);
    EXPECT_THAT(log().lines(), ::testing::IsEmpty());
}

// --- The facade: routing, start-up, preload, banner measures. ---

TEST_F(AdsManagerTest, EachNetworkMapsToItsManager)
{
    Build();
    // The numbers 4 and -1 come from casts and match none of the known networks. They must give
    // null as None does, so that a bad setting does not pick some manager by accident.
    const std::vector<std::pair<AdNetwork, AbstractNetworkManager*>> table{{AdNetwork::None, nullptr},
        {AdNetwork::Admob, admob}, {AdNetwork::IronSource, ironSource}, {AdNetwork::AppLovin, max},
        {static_cast<AdNetwork>(4), nullptr}, {static_cast<AdNetwork>(-1), nullptr}};
    for (const auto& [network, manager] : table) {
        EXPECT_EQ(ads->GetNetworkManager(network), manager) << static_cast<int>(network);
    }
    EXPECT_EQ(ads->_bannerNetwork.get(), max);
    EXPECT_EQ(ads->_nativeNetwork.get(), max);
    EXPECT_EQ(AdsManager::GetInterstitialByName("inter"), max->GetInterstitialByName("inter"));
    EXPECT_EQ(AdsManager::GetMRecByName(""), max->GetMRecByName("mrec"));
}

TEST_F(AdsManagerTest, RequestsReachTheFormatsManager)
{
    Started();
    // Both units have the type Banner and are told apart by their size. Each ends up as a view of
    // its own in the simulated SDK.
    AdsManager::ShowMRec("home", "mrec");
    AdsManager::ShowBanner("home", "banner");
    Frames(2);
    EXPECT_NE(sdk->view(platform::ads::AdFormat::MRec, "mrec-id"), nullptr);
    EXPECT_NE(sdk->view(platform::ads::AdFormat::Banner, "banner-id"), nullptr);
    AdsManager::LoadRewarded("reward");
    // A load request reaches the SDK inside the call, so its pending state can be read without
    // running a frame.
    EXPECT_EQ(sdk->pendingRequest("reward-id"), platform::ads::PendingRequest::Load);
    AdsManager::LoadOpenAd("open");
    EXPECT_EQ(sdk->pendingRequest("open-id"), platform::ads::PendingRequest::Load);

    AdsManager::AdBreakPause();
    EXPECT_TRUE(adBreak->IsPaused);
    AdsManager::AdBreakResume();
    EXPECT_FALSE(adBreak->IsPaused);
}

TEST_F(AdsManagerTest, TheStartUpWaitsForTheNetworksAndRemoteConfigurationThenReports)
{
    Build();
    GoogleUmpManager::SetCanRequestAds(true);
    bool completed = false;
    ads->Initialize([&completed] { completed = true; });
    EXPECT_TRUE(log().Contains("[SDK]: AdsManager: Initializing"));
    // Both inactive networks fail at once; the live one answers later.
    EXPECT_EQ(admob->IsInitialized(), false);
    EXPECT_EQ(ironSource->IsInitialized(), false);
    // The live network stays silent for 2 s. An empty optional means that the start-up is still
    // running, whereas false would mean that it has ended in failure.
    Pass(2.0, 0.1);
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    ASSERT_TRUE(sdk->CompleteInitialize());
    Pass(1.0, 0.1);
    EXPECT_EQ(max->IsInitialized(), true);
    // Remote configuration has not answered: waited for 5 s at most.
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    // The networks have all reported by now, so remote configuration is the last thing waited for
    // and the result follows within two frames.
    FinishRemoteConfig();
    Frames(2, 0.1);
    EXPECT_EQ(AdsManager::IsInitialized(), true);
    EXPECT_TRUE(completed);
    // The words are the results of the three networks. One success among them is enough for the
    // whole start-up to count as successful; the live network stands in the middle.
    EXPECT_EQ(Lines("AdsManager: Initialized"),
        std::vector<std::string>{"[SDK]: AdsManager: Initialized - False True False"});

    // Started: a later Initialize completes at once and starts nothing.
    log().Clear();
    bool again = false;
    // The result is already true, so the callback runs inside this call and no log line of a new
    // start-up appears.
    ads->Initialize([&again] { again = true; });
    EXPECT_TRUE(again);
    EXPECT_TRUE(Lines("AdsManager").empty());
}

TEST_F(AdsManagerTest, NetworksThatAllFailMakeAFailedStartUp)
{
    Build();
    GoogleUmpManager::SetCanRequestAds(true);
    FinishRemoteConfig();
    ads->Initialize();
    // Reports the failure straight to the live manager. The other two fail by themselves, so no
    // network is left that could make the start-up succeed.
    max->OnInitializeCompleted(false);
    Frames(3, 0.1);
    EXPECT_EQ(AdsManager::IsInitialized(), false);
    EXPECT_TRUE(log().Contains("[SDK]: AdsManager: Initialized - False False False"));

    // After a failed start-up a new Initialize runs the start-up again.
    log().Clear();
    bool again = false;
    // A false result does not block another attempt, while a true one makes Initialize return at
    // once. The two log lines below show that the whole routine ran again.
    ads->Initialize([&again] { again = true; });
    Frames(3, 0.1);
    EXPECT_TRUE(again);
    EXPECT_EQ(Lines("AdsManager: Initializ"),
        (std::vector<std::string>{
            "[SDK]: AdsManager: Initializing", "[SDK]: AdsManager: Initialized - False False False"}));
}

TEST_F(AdsManagerTest, ANetworkThatNeverReportsIsWaitedForTenSecondsAndPreloadStillRuns)
{
    SdkSettings settings = LiveSettings();
    settings.AD_AUTO_PRELOAD_ENABLE = true;
    Build(settings);
    GoogleUmpManager::SetCanRequestAds(true);
    ads->Initialize();
    // The clock stands at 9.8 s here, short of the 10 s for the networks. The next step brings it
    // to 14.6 s, inside the 5 s added for remote configuration, and the last one to 15.2 s, past
    // both.
    Pass(9.8, 0.1);
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    // Remote configuration has not answered either: its own 5 s follow the networks' 10 s.
    Pass(4.8, 0.1);
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    Pass(0.6, 0.1);
    EXPECT_EQ(AdsManager::IsInitialized(), false);
    // The live network has no result at all, so its place between the two False words stays empty
    // and the line has two spaces there.
    EXPECT_TRUE(log().Contains("[SDK]: AdsManager: Initialized - False  False"));
    // The automatic preload started: the splash ad first, then the formats.
    EXPECT_THAT(Lines("Unable to load ad 'open'. Reason: AdNetwork is not initialized"), SizeIs(1));
    // The banner preload starts once, although the start-up failed and the splash ad was refused.
    // Neither of the two stops the formats that follow.
    EXPECT_THAT(Lines("PreloadBanner: Start preload Banner and MRec"), SizeIs(1));
}

TEST_F(AdsManagerTest, WithoutConsentNoNetworkStartsUntilItIsGiven)
{
    Build();
    FinishRemoteConfig();
    bool completed = false;
    ads->Initialize([&completed] { completed = true; });
    // The budget is 10 s: at 9.9 s there is no result, and the 0.2 s that follow bring the clock
    // to 10.1 s. Remote configuration is already finished, so no further wait is added.
    Pass(9.9, 0.1);
    EXPECT_FALSE(AdsManager::IsInitialized().has_value());
    Pass(0.2, 0.1);
    // The budget is over: the start-up reports a failure, and no network was started.
    EXPECT_EQ(AdsManager::IsInitialized(), false);
    EXPECT_TRUE(completed);
    // An empty result, unlike false, shows that the managers were not even told to start.
    EXPECT_FALSE(admob->IsInitialized().has_value());
    EXPECT_FALSE(max->IsInitialized().has_value());
    EXPECT_FALSE(sdk->initialized());
    // Well past the budget the live network is still untouched: running out of time ends the wait
    // for a report, but it does not replace the consent.
    Pass(20.0);
    EXPECT_FALSE(max->IsInitialized().has_value());

    // A second Initialize meanwhile starts no second routine.
    log().Clear();
    bool second = false;
    // The first routine is still waiting for the consent, so this call joins it. Its callback runs
    // when the start-up reports again at the end of the test.
    ads->Initialize([&second] { second = true; });
    EXPECT_TRUE(Lines("Initializing").empty());

    // Consent arrives: the networks start and the start-up reports again.
    GoogleUmpManager::SetCanRequestAds(true);
    // These frames let the waiting routine see the consent and start the live network. Completing
    // the SDK's start-up before that would find nothing pending.
    Frames(2, 0.1);
    ASSERT_TRUE(sdk->CompleteInitialize());
    Frames(3, 0.1);
    // The earlier false is replaced by true, so code that read the result after the budget ran out
    // has to expect it to change.
    EXPECT_EQ(AdsManager::IsInitialized(), true);
    EXPECT_TRUE(second);
}

TEST_F(AdsManagerTest, AutomaticConsentOffStartsTheNetworksAtOnce)
{
    SdkSettings settings = LiveSettings();
    // No consent is given in this test. The inactive network's immediate failure and the live
    // one's log line show that Initialize did not wait for it.
    settings.SDK_AUTO_UMP = false;
    Build(settings);
    ads->Initialize();
    EXPECT_EQ(admob->IsInitialized(), false);
    EXPECT_TRUE(log().Contains("[SDK]: AppLovinManager: Initializing"));
}

TEST_F(AdsManagerTest, OnlyTheFirstPreloadOfTheRunPreloads)
{
    int bannerLoads = 0;
    // Attached before the start-up, so that a load made too early would be counted and break the
    // zero expected below.
    AdsManagerCallbacks::Banner::OnLoadEvent().Add([&bannerLoads](const AdData&) { ++bannerLoads; });
    // Automatic preload off: nothing is preloaded until the game asks.
    Started();
    Pass(2.0);
    EXPECT_EQ(bannerLoads, 0);
    AdsManager::PreloadAdsManually();
    AdsManager::PreloadAdsManually();
    Frames(2);
    EXPECT_EQ(bannerLoads, 2); // the banner's and the medium rectangle's views
}

// The format preload runs banners, interstitials, rewarded ads and open ads in that order, one
// after the other; a format switched off when its turn comes is left out (rewarded ads have no switch).
TEST_F(AdsManagerTest, TheFormatPreloadRunsInOrderAndLeavesOutTheFormatsSwitchedOffWhenTheirTurnComes)
{
    // off lists the switches set before the start-up, offAfterStart is one switched off once the
    // preload is running, or null, and preloads gives the formats expected to start, in order.
    struct Case {
        const char* name;
        std::vector<const char*> off;
        const char* offAfterStart;
        std::vector<std::string> preloads;
    };
    const std::vector<Case> cases{
        {"all on, open ads off meanwhile", {}, "ad_openad_active",
            {"PreloadBanner", "PreloadInterstitial", "PreloadRewarded"}},
        {"banners off", {"ad_banner_active"}, nullptr,
            {"PreloadInterstitial", "PreloadRewarded", "PreloadOpenAd"}},
        {"interstitials off", {"ad_inters_active"}, nullptr,
            {"PreloadBanner", "PreloadRewarded", "PreloadOpenAd"}},
        {"all off", {"ad_banner_active", "ad_inters_active", "ad_openad_active"}, nullptr,
            {"PreloadRewarded"}},
    };
    const std::vector<std::string> tags{
        "PreloadBanner", "PreloadInterstitial", "PreloadRewarded", "PreloadOpenAd"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshBoot();
        for (const char* key : c.off) {
            Remote(key, "False");
        }
        Started();
        log().Clear();
        AdsManager::PreloadAdsManually();
        // One frame gets the preload going while open ads are still on. Their switch goes off
        // after it, so their absence shows that the switch is read when the turn comes and not at
        // the beginning.
        Frame();
        if (c.offAfterStart != nullptr) {
            Remote(c.offAfterStart, "False");
        }
        // Nothing answers: every unit waits out its budget (frames a little longer than a wait).
        Frames(300, 0.21);
        // By now 300 frames of 0.21 s, or 63 s, have passed, so the unanswered units of one format
        // have given way to the next.
        std::vector<std::string> preloads;
        for (const std::string& line : Lines(": Start preload")) {
            for (const std::string& tag : tags) {
                // The colons on both sides tie the match to the complete tag in the log line.
                // Walking the lines in log order makes the result show the order of the formats
                // too.
                if (line.find(":" + tag + ": ") != std::string::npos) {
                    preloads.push_back(tag);
                }
            }
        }
        EXPECT_EQ(preloads, c.preloads);
    }
}

TEST_F(AdsManagerTest, TheAutomaticPreloadStartsAtTheEndOfTheStartUpAndTheManualOneThenDoesNothing)
{
    int bannerLoads = 0;
    AdsManagerCallbacks::Banner::OnLoadEvent().Add([&bannerLoads](const AdData&) { ++bannerLoads; });
    SdkSettings settings = LiveSettings();
    settings.AD_AUTO_PRELOAD_ENABLE = true;
    Started(settings);
    // The views were loaded during the frames that Started runs, without any request from the
    // test.
    EXPECT_EQ(bannerLoads, 2);
    AdsManager::PreloadAdsManually();
    Frames(2);
    EXPECT_EQ(bannerLoads, 2); // the banner's and the medium rectangle's views
}

TEST_F(AdsManagerTest, BannerSizesFollowTheDensityAndAreCutToAShareOfTheScreen)
{
    Started();
    // At 160 dpi one density-independent pixel is one screen pixel, so the table can list the
    // nominal sizes as they are.
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetDpi(160.0f);
    engine::Screen::SetSize(800, 1000);
    using Size = std::pair<float, float>;
    // On a screen of 800 by 1000, None takes the full width and 150 px, and Adaptive the full
    // width and 90 px. The unknown size 9 is measured like the standard banner.
    const std::vector<std::pair<AdUnitSize, Size>> table{{AdUnitSize::Leaderboard, {728, 90}},
        {AdUnitSize::None, {800, 150}}, {AdUnitSize::MREC, {300, 250}}, {AdUnitSize::Banner, {320, 50}},
        {AdUnitSize::IABBanner, {468, 60}}, {AdUnitSize::Adaptive, {800, 90}},
        {static_cast<AdUnitSize>(9), {320, 50}}};
    for (const auto& [size, expected] : table) {
        EXPECT_EQ(AdsManager::GetBannerSizeInPx(size), expected) << static_cast<int>(size);
    }
    // The lower screen brings out the cut: the leaderboard's 90 px are limited to 75, which is 15
    // percent of 500. The medium rectangle keeps its 250 px, as that share does not apply to it.
    engine::Screen::SetSize(800, 500);
    EXPECT_EQ(AdsManager::GetBannerSizeInPx(AdUnitSize::MREC), Size(300, 250));
    EXPECT_EQ(AdsManager::GetBannerSizeInPx(AdUnitSize::Leaderboard), Size(728, 75));
    // Twice the density: twice the pixels.
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetDpi(320.0f);
    engine::Screen::SetSize(800, 1000);
    // Going from 160 to 320 dpi doubles 320 by 50 to 640 by 100, and 100 is still below the 150 px
    // allowed on a height of 1000.
    EXPECT_EQ(AdsManager::GetBannerSizeInPx(AdUnitSize::Banner), Size(640, 100));

    // Heights add the band outside the safe area on the banner's side.
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetDpi(160.0f);
    engine::GetOrAddSubsystem<engine::ScreenState>()->SetSafeArea(engine::Rect(0, 48, 800, 922));
    // The safe area begins at 48 and is 922 high, which leaves 1000 - 48 - 922 = 30 px above it. A
    // bottom banner is 50 + 48 = 98 px and a top one 50 + 30 = 80. Corner positions use the band
    // of their edge, and passing true leaves the band out.
    EXPECT_EQ(AdsManager::GetBannerHeightInPx(AdUnitSize::Banner, AdUnitPosition::Bottom, false), 98.0f);
    EXPECT_EQ(AdsManager::GetBannerHeightInPx(AdUnitSize::Banner, AdUnitPosition::BottomLeft, false), 98.0f);
    EXPECT_EQ(AdsManager::GetBannerHeightInPx(AdUnitSize::Banner, AdUnitPosition::Top, false), 80.0f);
    EXPECT_EQ(AdsManager::GetBannerHeightInPx(AdUnitSize::Banner, AdUnitPosition::TopRight, false), 80.0f);
    EXPECT_EQ(AdsManager::GetBannerHeightInPx(AdUnitSize::Banner, AdUnitPosition::Top, true), 50.0f);
}

TEST_F(AdsManagerTest, TheBackOpenAdSwitchStartsOffInEveryRun)
{
    Build();
    EXPECT_FALSE(AdsManager::IsCanShowBackOpenAd());
    AdsManager::SetIsCanShowBackOpenAd(true);
    EXPECT_TRUE(AdsManager::IsCanShowBackOpenAd());
    // The switch was on just before, so finding it off shows that a new run does not take it over
    // from the last.
    Boot();
    EXPECT_FALSE(AdsManager::IsCanShowBackOpenAd());
}

// --- The splash ad. ---

TEST_F(AdsManagerTest, TheSplashAdRuleFollowsTheSessionTheTypeAndTheFormatSwitches)
{
    SdkSettings settings = LiveSettings();
    settings.SPLASH_OPENAD_NAME = "open";
    settings.SPLASH_INTERS_NAME = "inter";
    Build(settings);
    // A null text means that the remote key is absent and the default applies. due is the expected
    // return value, and adType and adName are the two expected outputs.
    struct Case {
        const char* name;
        int32_t session;
        const char* fromSession;
        const char* type;
        const char* intersActive;
        const char* openAdActive;
        bool due;
        AdUnitType adType;
        const char* adName;
    };
    // The session count has to reach the configured one: with 3, sessions 1 and 2 are refused and
    // 3 passes. Type 0 picks the open ad, while 1 and -7 pick the interstitial. A switched-off
    // format refuses its own ad, and the other format does not step in.
    const std::vector<Case> cases{
        {"no remote value", 0, nullptr, nullptr, nullptr, nullptr, true, AdUnitType::OpenAd, "open"},
        {"first session of 3", 1, "3", nullptr, nullptr, nullptr, false, AdUnitType::OpenAd, ""},
        {"second session of 3", 2, "3", nullptr, nullptr, nullptr, false, AdUnitType::OpenAd, ""},
        {"third session of 3", 3, "3", nullptr, nullptr, nullptr, true, AdUnitType::OpenAd, "open"},
        {"later session", 9, "3", "0", nullptr, nullptr, true, AdUnitType::OpenAd, "open"},
        {"interstitial", 3, "3", "1", nullptr, nullptr, true, AdUnitType::Interstitial, "inter"},
        {"any other type", 0, nullptr, "-7", nullptr, nullptr, true, AdUnitType::Interstitial, "inter"},
        // Taken as a 32-bit integer: 2^32 is 0 there.
        {"type 2^32", 0, nullptr, "4294967296", nullptr, nullptr, true, AdUnitType::OpenAd, "open"},
        {"interstitials off: no fall-back", 0, nullptr, "1", "False", nullptr, false, AdUnitType::OpenAd, ""},
        {"open ads off", 0, nullptr, "0", nullptr, "False", false, AdUnitType::OpenAd, ""},
        {"open ads off, interstitial", 0, nullptr, "1", nullptr, "False", true, AdUnitType::Interstitial,
            "inter"},
    };
    // The cases share one run, so a null has to delete the key; otherwise the value of an earlier
    // case would stay and decide this one.
    const auto set = [](std::string_view key, const char* value) {
        if (value != nullptr) {
            Remote(std::string(key), value);
        } else {
            engine::Preferences::DeleteKey("rc_" + std::string(key));
        }
    };
    for (const Case& c : cases) {
        DataSdkManager::UserData::SetSessionCount(c.session);
        set(AdsManager::kKeySplashShowFromSession, c.fromSession);
        set(AdsManager::kKeySplashType, c.type);
        set("ad_inters_active", c.intersActive);
        set("ad_openad_active", c.openAdActive);
        // Both outputs start with values that no case expects, so the checks below also prove that
        // they are written when no splash ad is due.
        AdUnitType adType = AdUnitType::Banner;
        std::string adName = "stale";
        EXPECT_EQ(AdsManager::IsShowSplashAd(adType, adName), c.due) << c.name;
        EXPECT_EQ(adType, c.adType) << c.name;
        EXPECT_EQ(adName, c.adName) << c.name;
    }
}

TEST_F(AdsManagerTest, TheAutomaticPreloadLoadsTheSplashAdFirstForAtMostItsBudget)
{
    int bannerLoads = 0;
    std::vector<std::string> loads;
    // A fresh run each time: the first preload of a run is the only one.
    const auto run = [&](const SdkSettings& settings, const char* budget) {
        // The listeners are added after the boot, in the run they are to count, and before
        // Started, because the automatic preload begins within its start-up.
        FreshBoot();
        bannerLoads = 0;
        loads.clear();
        AdsManagerCallbacks::Banner::OnLoadEvent().Add([&bannerLoads](const AdData&) { ++bannerLoads; });
        AdsManagerCallbacks::Interstitial::OnLoadEvent().Add(
            [&loads](const AdData& ad) { loads.push_back("inter " + ad.AdUnitId); });
        // Type 1 makes the interstitial the splash ad, so its load is the one recorded in loads.
        Remote(std::string(AdsManager::kKeySplashType), "1");
        if (budget != nullptr) {
            Remote(std::string(AdsManager::kKeySplashLoadTimeOut), budget);
        }
        Started(settings);
    };
    SdkSettings settings = LiveSettings();
    settings.AD_AUTO_PRELOAD_ENABLE = true;
    settings.SPLASH_INTERS_NAME = "inter";
    // The setting allows 1 s. The second run overrides it with a remote value of 2 s, which is how
    // the test tells the two sources apart.
    settings.SPLASH_AD_LOAD_TIMEOUT = 1.0f;

    // The interstitial loads first; the other formats wait until it is ready.
    run(settings, nullptr);
    EXPECT_THAT(loads, ::testing::ElementsAre("inter inter-id"));
    // The banners are still held back although the start-up is over. The answer to the
    // interstitial releases them in the frames that follow, before any budget has to run out.
    EXPECT_EQ(bannerLoads, 0);
    Answer("inter");
    Frames(3);
    EXPECT_EQ(bannerLoads, 2);

    // Never ready: the other formats wait the budget (game time; the remote value over the
    // setting) and then load.
    run(settings, "2");
    EXPECT_THAT(loads, ::testing::ElementsAre("inter inter-id"));
    // Frames a little longer than a wait: one wait of 0.05 s a frame, 40 in all.
    Frames(30, 0.051);
    // Thirty frames of 0.051 s make 1.53 s, more than the setting's 1 s, yet just 30 of the 40
    // waits are over, so the remote 2 s decides. Twelve more frames bring the count to 42 and the
    // banners load.
    EXPECT_EQ(bannerLoads, 0);
    Frames(12, 0.051);
    EXPECT_EQ(bannerLoads, 2);

    // A name that no unit carries: the splash-ad preload ends at once.
    settings.SPLASH_INTERS_NAME = "nope";
    run(settings, nullptr);
    // Both views are loaded when Started returns, with no answer to an interstitial and no
    // additional frames: an unknown name costs no waiting time.
    EXPECT_EQ(bannerLoads, 2);
}

// --- The return-to-game open ad: when it is due. ---

TEST_F(AdsManagerTest, TheReturnAdIsDueAfterTheIntervalAwayOnceTheSplashEndedAndNotAfterOwnAds)
{
    // away is the length of the pause in seconds. Each refused row differs from the one that is
    // due in a single field, so a failure points to one requirement.
    struct Case {
        const char* name;
        double away;
        bool splashOver;
        bool openAdsOff;
        bool ownFullScreenAd;
        const char* overlayTemplate;
        bool due;
    };
    const std::vector<Case> cases{
        {"20 s of 30", 20.0, true, false, false, "Sdk/LoadingLite", false},
        {"40 s of 30", 40.0, true, false, false, "Sdk/LoadingLite", true},
        {"during the splash", 40.0, false, false, false, "Sdk/LoadingLite", false},
        {"open ads off", 40.0, true, true, false, "Sdk/LoadingLite", false},
        {"back from an own ad", 40.0, true, false, true, "Sdk/LoadingLite", false},
        {"no overlay", 40.0, true, false, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshBoot();
        // Registered again in each new run, before the resources are preloaded. The component on
        // the root object is what the overlay check at the end looks for.
        engine::Resources::RegisterPrefab("Sdk/LoadingLite", [] {
            engine::GameObject* root = engine::GameObject::Create("LoadingLite");
            root->AddComponent<SplashLoadingLite>();
            return root;
        });
        SdkSettings settings = LiveSettings();
        settings.SPLASH_LOADING_LITE_TEMPLATE = c.overlayTemplate;
        settings.AD_DEBUG_LOG_ENABLE = true;
        Remote(std::string(AdsManager::kKeyOpenAdTimeIntervalShow), "30");
        if (c.openAdsOff) {
            Remote("ad_openad_active", "False");
        }
        Started(settings);
        // Prepares the overlay from the template named in the settings. It has to happen before
        // the pause, since a return without an overlay is not due for an ad.
        DataSdkManager::PreloadSdkResources();
        AdsManager::SetIsCanShowBackOpenAd(c.splashOver);
        if (c.ownFullScreenAd) {
            // The display event is raised without a completion, as when the player leaves the game
            // while an interstitial is still up.
            AdsManagerCallbacks::Interstitial::OnDisplayEvent().Invoke(
                {"win_ui", "inter-id", AdUnitType::Interstitial, ""});
        }
        log().Clear();
        // The time away is measured from here to the resume notice. With the interval set to 30 s,
        // a pause of 20 s is too short and one of 40 s is long enough.
        engine::Application::NotifyPause(true);
        Pass(c.away);
        engine::Application::NotifyPause(false);
        EXPECT_EQ(AdsManager::IsReturnOpenAdShowing(), c.due);
        // In the row with an own ad the flag was raised before the pause. It is down again after
        // the resume, although no completion event came.
        EXPECT_FALSE(AdsManager::IsShowingFullAd());
        // A due ad is requested during the resume call, with no frame in between, and is still
        // loading at this point. When it is not due, no load may have been started.
        EXPECT_EQ(sdk->pendingRequest("open-id") == platform::ads::PendingRequest::Load, c.due);
        SplashLoadingLite* overlay = DataSdkManager::IaaSettings::LiteSplashLoading();
        // The overlay can exist without being shown, so its active state is checked as well as the
        // pointer, and the null test comes first.
        EXPECT_EQ(overlay != nullptr && overlay->gameObject()->activeSelf(), c.due);
        EXPECT_EQ(Lines("Game "), (std::vector<std::string>{"[SDK]: Game Pause", "[SDK]: Game Resume"}));
    }
}

} // namespace
