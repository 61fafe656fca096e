/*
 * Runs the ad break widget over a scripted ad network and steps time by hand to check its cycle:
 * wait an interval, stop the game, count down, show the interstitial, give the game back. Build
 * spawns the settings, managers, widgets and network, and the tests then start the cycle through
 * the widget or the AdsManager facade and advance it with Run. The overlay's visibility, the time
 * scale, the network's recorded calls and the log lines are the evidence. The fixture's switches
 * are read inside Build, so they must be set before it is called.
 */
#include "sdk/Components/AdBreak.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/io/resources.h"
#include "engine/ui/text.h"
#include "sdk/Components/AdBreakObject.h"
#include "sdk/Components/BannerCollapsiable.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/SO/SdkSettings.h"
#include "tests/sdk/Managers/Ads/ScriptedNetworkManager.h"
#include "tests/sdk/download_fixture.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::AdsObjects;
using lanesplit::testing::ScriptedNetworkManager;
using lanesplit::testing::SetReachable;
using lanesplit::testing::Spawn;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitType;

constexpr std::string_view kTemplate = "Sdk/AdBreak";

class AdBreakTest : public lanesplit::testing::SdkTest {
protected:
    // The facade and its widgets over a started scripted network with the interstitial "inter"
    // ready; the ad break's first frame has run.
    void Build(bool withUnit = true, bool loaded = true, float timeShow = 10.0f)
    {
        // Stands in for the overlay's prefab. It is registered under the same key that the
        // settings give as the template below, and the count text is wired by hand because Count()
        // reads it.
        engine::Resources::RegisterPrefab(std::string(kTemplate), [] {
            engine::GameObject* root = engine::GameObject::Create("AdBreakObject");
            root->AddComponent<engine::RectTransform>();
            auto* overlay = root->AddComponent<AdBreakObject>();
            engine::GameObject* text = engine::GameObject::Create("Count");
            text->AddComponent<engine::RectTransform>();
            text->transform()->SetParent(root->transform(), false);
            overlay->_textCount = text->AddComponent<engine::Text>();
            return root;
        });
        SdkSettings settings;
        // Automatic start is off, so the network starts when Build calls Initialize and not
        // before.
        settings.SDK_AUTO_INIT = false;
        settings.AD_DEBUG_LOG_ENABLE = true;
        settings.ADBREAK_ENABLE = enable;
        settings.ADBREAK_AUTO_START = autoStart;
        settings.ADBREAK_TEMPLATE = std::string(kTemplate);
        settings.ADBREAK_AD_INTER_NAME = "inter";
        settings.ADBREAK_TIME_SHOW = timeShow;
        settings.BANNER_COLL_ENABLE = withCollapsible;
        settings.BANNER_COLL_TIME_SHOW = 7.0f;
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
        Spawn<MainThreadExecutor>("MainThreadExecutor");
        Spawn<RemoteConfigManager>(
            "RemoteConfigManager", std::make_shared<const RemoteConfigDefaultSettings>());
        AdsObjects objects = AdsObjects::Spawn();
        adBreak = objects.adBreak;
        collapsible = objects.collapsible;
        AdUnitConfig inter;
        inter.Name = "inter";
        inter.AdUnitIdAndroid = "inter-id";
        inter.Type = AdUnitType::Interstitial;
        // Without the unit the network still starts, but with an empty list, so the name "inter"
        // in the settings matches nothing.
        network = Spawn<ScriptedNetworkManager>("ScriptedNetworkManager",
            withUnit ? std::vector<AdUnitConfig>{inter} : std::vector<AdUnitConfig>{});
        objects.ads->_intersNetwork = network;
        // The banner side is connected only for the tests that need the collapsible banner.
        if (withCollapsible) {
            objects.ads->_bannerNetwork = network;
        }
        SetReachable(true);
        network->Initialize();
        Frames(2);
        if (withUnit && loaded) {
            network->LoadInterstitial("inter");
            Frames(2);
            ASSERT_TRUE(network->IsInterstitialReadyToShow("inter"));
        }
        // Drops the lines of the start-up, so the tests count only what happens after Build.
        log().Clear();
    }

    // Null when the switches kept the overlay from being made. The two helpers below dereference
    // it, so they may be called only when it exists.
    AdBreakObject* Overlay() const { return adBreak->overlay(); }
    bool OverlayShown() const { return Overlay()->gameObject()->activeSelf(); }
    std::string Count() const { return std::string(Overlay()->_textCount->text()); }
    // Frames of 0.1 s until `seconds` have passed.
    void Run(double seconds)
    {
        // The small tolerance absorbs rounding. Ten additions of 0.1 give slightly less than 1.0,
        // so without it Run(1.0) would take an eleventh frame. Run(0.0) takes none.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.1) {
            Frame(0.1);
        }
    }

    AdBreak* adBreak = nullptr;
    BannerCollapsiable* collapsible = nullptr;
    ScriptedNetworkManager* network = nullptr;
    // The settings' switches of the widget.
    bool enable = true;
    bool autoStart = false;
    // The collapsible banner switched on, with a start delay of 7 s after a break.
    bool withCollapsible = false;
};

// The countdown overlay is made only when the setting, the remote switch and the interstitial format
// all allow ad breaks; the cycle then starts by itself when the settings ask for it.
TEST_F(AdBreakTest, TheWidgetWakesOnlyWhenEverySwitchAllowsItAndStartsByItselfWhenAsked)
{
    // The last two fields are separate because the overlay can exist while the cycle stands still,
    // as in the row started by the game.
    struct Case {
        const char* name;
        bool enable;
        const char* switchedOff; // remote key set to false
        bool autoStart;
        bool made, running;
    };
    for (const Case& c : std::vector<Case>{{"on, by itself", true, nullptr, true, true, true},
             {"on, started by the game", true, nullptr, false, true, false},
             {"setting off", false, nullptr, true, false, false},
             {"remote switch off", true, "rc_ad_break_active", true, false, false},
             {"interstitials off", true, "rc_ad_inters_active", true, false, false}}) {
        SCOPED_TRACE(c.name);
        Boot();
        if (c.switchedOff != nullptr) {
            // Set before Build, because the remote switch has to be in place when the widget
            // wakes.
            engine::Preferences::SetString(c.switchedOff, "false");
        }
        enable = c.enable;
        autoStart = c.autoStart;
        // The interstitial is left unloaded: whether the overlay is made depends on the switches
        // and not on a ready ad.
        Build(true, false);
        EXPECT_EQ(Overlay() != nullptr, c.made);
        // Nothing has called StartAutoAd yet, so a running cycle here was started by the setting.
        EXPECT_EQ(adBreak->IsRunning(), c.running);
        if (c.made) {
            EXPECT_FALSE(OverlayShown());
        }
        // Without its overlay the widget cannot be started.
        adBreak->StartAutoAd();
        EXPECT_EQ(adBreak->IsRunning(), c.made);
    }
}

TEST_F(AdBreakTest, ABreakStopsTheGameCountsDownOnRealTimeShowsTheInterstitialAndGivesTheGameBack)
{
    Build();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(OverlayShown());
    AdsManager::AdBreakStart();
    EXPECT_TRUE(adBreak->IsRunning());
    EXPECT_TRUE(log().Contains("AdBreak: Start"));
    // With the 10 s interval, 9.9 s must show nothing and 10.1 s must show the overlay. The pair
    // brackets the moment without depending on the exact frame.
    Run(9.9);
    EXPECT_FALSE(OverlayShown());
    Run(0.2);
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(Count(), "3");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    std::vector<std::string> counts{Count()};
    // The 80 frames are 8 s, ample for a countdown from 3, and keep the loop finite if the overlay
    // stays open. The time scale is 0 meanwhile, so the count can move on real time alone.
    for (int i = 0; i < 80 && OverlayShown(); ++i) {
        Frame(0.1);
        // Records a text only when it changes; many frames show the same number, and the list then
        // reads 3, 2, 1, 0.
        if (counts.back() != Count()) {
            counts.push_back(Count());
        }
    }
    EXPECT_THAT(counts, ::testing::ElementsAre("3", "2", "1", "0"));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_THAT(network->calls, ::testing::Contains("ShowNetworkInterstitial inter-id"));
    // One break does not end the cycle; it goes on to wait for the next.
    EXPECT_TRUE(adBreak->IsRunning());
}

// After the countdown the game waits for the interstitial's answer, at most 3 s of real time.
TEST_F(AdBreakTest, TheGameRunsAgainOnTheInterstitialsAnswerOrAfterThreeSecondsWithout)
{
    using Show = ScriptedNetworkManager::Show;
    struct Case {
        const char* name;
        Show show;
        double stoppedFor; // real seconds after the "0" of the countdown
    };
    for (const Case& c : std::vector<Case>{{"the show fails", Show{.answer = Show::Answer::Fail}, 0.0},
             {"no answer", Show{.answer = Show::Answer::Hold}, 3.0}}) {
        SCOPED_TRACE(c.name);
        Boot();
        Build();
        // The script is keyed by the ad unit's id, not by the name "inter" that the settings use.
        network->shows["inter-id"] = {c.show};
        adBreak->StartAutoAd();
        Run(10.1);
        ASSERT_TRUE(OverlayShown());
        // Up to 4 s for the countdown from 3 to reach "0", which is the moment stoppedFor is
        // measured from.
        for (int i = 0; i < 40 && Count() != "0"; ++i) {
            Frame(0.1);
        }
        ASSERT_EQ(Count(), "0");
        // For the held answer this runs 2.7 s, still inside the 3 s limit, so the game must be
        // stopped. For the failed show it runs no frame at all.
        Run(c.stoppedFor - 0.3 > 0.0 ? c.stoppedFor - 0.3 : 0.0);
        if (c.stoppedFor > 0.0) {
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            EXPECT_TRUE(OverlayShown());
        }
        // Frames of 0.1 s: each wait of 0.25 s takes three of them.
        Run(c.stoppedFor > 0.0 ? 1.2 : 0.3);
        // The held case has now run 2.7 + 1.2 = 3.9 s since the "0", past the limit and the short
        // waits around it; the failed case 0.3 s, a single such wait.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(OverlayShown());
        EXPECT_TRUE(adBreak->IsRunning());
    }
}

// The collapsible banner makes way for the break and starts again after it with the setting's delay.
TEST_F(AdBreakTest, ABreakStopsTheCollapsibleBannerAndStartsItAgainAfterwards)
{
    withCollapsible = true;
    Build();
    // The long delay keeps the banner's own cycle from showing anything during this test. It
    // counts as running while it waits.
    AdsManager::BannerCollapsibleActive(100.0f);
    ASSERT_TRUE(collapsible->IsRunning());
    adBreak->StartAutoAd();
    Run(10.1);
    ASSERT_TRUE(OverlayShown());
    EXPECT_FALSE(collapsible->IsRunning());
    // Cleared during the break, so the delay line checked at the end must come from the restart.
    log().Clear();
    for (int i = 0; i < 80 && OverlayShown(); ++i) {
        Frame(0.1);
        // Checked on every frame: the banner has to stay stopped while the overlay is up and to be
        // running again by the end of the frame that closes it.
        EXPECT_EQ(collapsible->IsRunning(), !OverlayShown());
    }
    ASSERT_FALSE(OverlayShown());
    EXPECT_TRUE(collapsible->IsRunning());
    EXPECT_TRUE(log().Contains("BannerCollapsible: Delay 7s"));
}

TEST_F(AdBreakTest, StoppingDuringTheCountdownGivesTheGameItsTimeBack)
{
    Build();
    // A scale other than 1 shows whether the break puts back the value it found or merely sets 1.
    engine::Time::SetTimeScale(0.75f);
    adBreak->StartAutoAd();
    // The interval counts scaled time: at 0.75 the 10 s take about 13.3 real seconds, and the
    // extra 0.2 s leaves room for whole frames.
    Run(10.0 / 0.75 + 0.2);
    ASSERT_TRUE(OverlayShown());
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    Frame(1.0);
    AdsManager::AdBreakStop();
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(adBreak->IsRunning());
    EXPECT_EQ(engine::Time::timeScale(), 0.75f);
    EXPECT_TRUE(log().Contains("AdBreak: Stop"));
}

TEST_F(AdBreakTest, APausedCycleOrAFailingPolicyShowsNoCountdown)
{
    Build();
    adBreak->StartAutoAd();
    AdsManager::AdBreakPause();
    // More than three intervals of 10 s, so a cycle that ignored the pause would have had several
    // turns.
    Run(35.0);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    AdsManager::AdBreakResume();
    // A paused cycle does not even reach the readiness check, which would have logged a line. No
    // frame has run since the resume, so this covers the paused time alone.
    EXPECT_FALSE(log().Contains("AdBreak: [Loaded"));

    // A cycle started again runs unpaused, whatever the last one was left at.
    AdsManager::AdBreakPause();
    AdsManager::AdBreakStop();
    AdsManager::AdBreakStart();
    Run(10.1);
    EXPECT_TRUE(OverlayShown());
    AdsManager::AdBreakStop();

    // The unit not ready: each turn logs why and waits for the next.
    Boot();
    Build(true, false);
    adBreak->StartAutoAd();
    Run(10.1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(log().Count("AdBreak: [Loaded False]"), 1);
    // Reaches 20.1 s in total, one turn after the second interval. A failed turn waits a full
    // interval again instead of retrying at once.
    Run(10.0);
    EXPECT_EQ(log().Count("AdBreak: [Loaded False]"), 2);
}

TEST_F(AdBreakTest, ABreakThePolicyRefusesShowsNoCountdownAndTriesAgainAfterTheNextInterval)
{
    Build();
    // Set after Build, yet it takes effect: the policy is consulted at the turn and not when the
    // widget wakes.
    engine::Preferences::SetString("rc_ad_inter_active_ad_break", "false");
    adBreak->StartAutoAd();
    Run(10.1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(log().Count("AdBreak: [Loaded True] [Active: False] "), 1);
    Run(10.0);
    EXPECT_EQ(log().Count("AdBreak: [Loaded True] [Active: False] "), 2);
    EXPECT_THAT(network->calls, ::testing::Not(::testing::Contains("ShowNetworkInterstitial inter-id")));
}

// The remote interval counts from 1 s on; below, the setting's interval serves, and with that 0
// too the cycle tries on every frame.
TEST_F(AdBreakTest, ARemoteIntervalBelowOneSecondFallsBackToTheSetting)
{
    // With the unit not loaded, each turn leaves exactly one such line and opens no overlay, so
    // counting the lines counts the turns.
    const auto turns = [this] { return log().Count("AdBreak: [Loaded False]"); };
    Build(true, false);
    // 0.5 is under the limit, so the setting's 10 s applies: no turn by 9.9 s, one by 10.1 s.
    engine::Preferences::SetString("rc_ad_break_time_show", "0.5");
    adBreak->StartAutoAd();
    Run(9.9);
    EXPECT_EQ(turns(), 0);
    Run(0.2);
    EXPECT_EQ(turns(), 1);

    Boot();
    Build(true, false);
    // 2 is accepted and replaces the 10 s, so the first turn has come by 2.1 s.
    engine::Preferences::SetString("rc_ad_break_time_show", "2");
    adBreak->StartAutoAd();
    Run(2.1);
    EXPECT_EQ(turns(), 1);

    Boot();
    // The setting's interval is 0 and the remote value is again too small, so no wait remains and
    // five frames give five turns.
    Build(true, false, 0.0f);
    engine::Preferences::SetString("rc_ad_break_time_show", "0.5");
    adBreak->StartAutoAd();
    Frames(5, 0.1);
    EXPECT_EQ(turns(), 5);
}

TEST_F(AdBreakTest, WithoutItsUnitTheCycleEndsAtOnce)
{
    Build(false);
    adBreak->StartAutoAd();
    // No frame runs between the start and these checks, so the cycle gives up inside the call
    // itself.
    EXPECT_TRUE(log().Contains("AdBreak: Stop [Inter True] [AdBreakObject False]"));
    EXPECT_FALSE(adBreak->IsRunning());
}

} // namespace
