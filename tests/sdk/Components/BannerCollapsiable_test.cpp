/*
 * Checks the cycle that shows a medium rectangle on a panel for a while, hides it, waits and shows
 * it again. Build starts a scripted network with one medium rectangle and one banner, connects it
 * to the ads facade and lets the widget run its first frame, in which the configured ad name has
 * to be resolved. Tests then drive the widget directly or through AdsManager and read the panel,
 * the views' IsShowing flags and the log. Showing the rectangle puts other banner views aside and
 * hiding it brings them back, so several tests watch both.
 */
#include "sdk/Components/BannerCollapsiable.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/io/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/SO/SdkSettings.h"
#include "tests/sdk/Managers/Ads/ScriptedNetworkManager.h"
#include "tests/sdk/download_fixture.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::AdsObjects;
using lanesplit::testing::ScriptedNetworkManager;
using lanesplit::testing::SetReachable;
using lanesplit::testing::Spawn;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdUnitSize;
using Mavik::Data::AdUnitType;

// The id is derived from the name, so "mrec" gets "mrec-id" and the two units cannot be confused.
AdUnitConfig View(const std::string& name, AdUnitSize size, AdUnitPosition position)
{
    AdUnitConfig config;
    config.Name = name;
    config.AdUnitIdAndroid = name + "-id";
    config.Type = AdUnitType::Banner;
    config.Size = size;
    config.Position = position;
    return config;
}

class BannerCollapsiableTest : public lanesplit::testing::SdkTest {
protected:
    // The facade and its widgets over a started scripted banner network with the medium rectangle
    // "mrec" and the banner "banner"; the widget's first frame has run.
    void Build(const std::string& adName = "mrec", AdUnitPosition mrecPosition = AdUnitPosition::Center,
        bool debugLog = true)
    {
        SdkSettings settings;
        settings.SDK_AUTO_INIT = false;
        settings.AD_DEBUG_LOG_ENABLE = debugLog;
        settings.BANNER_COLL_ENABLE = true;
        settings.BANNER_COLL_AD_NAME = adName;
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
        Spawn<MainThreadExecutor>("MainThreadExecutor");
        Spawn<RemoteConfigManager>(
            "RemoteConfigManager", std::make_shared<const RemoteConfigDefaultSettings>());
        SetReachable(true);
        network = Spawn<ScriptedNetworkManager>("ScriptedNetworkManager",
            std::vector<AdUnitConfig>{View("mrec", AdUnitSize::MREC, mrecPosition),
                View("banner", AdUnitSize::Banner, AdUnitPosition::Bottom)});
        // The network is started before the widget exists and connected before the widget's first
        // frame, so its units can be found by name at that point.
        network->Initialize();
        Frames(2);
        AdsObjects objects = AdsObjects::Spawn();
        objects.ads->_bannerNetwork = network;
        widget = objects.collapsible;
        Frame();
    }
    bool PanelShown() const { return widget->_bannerBg->gameObject()->activeSelf(); }
    // Looks at the unit "mrec" whatever name the widget was configured with, which lets the test
    // of bad names see the fallback.
    bool MrecOnScreen() const { return network->GetMRecByName("mrec")->IsShowing; }
    void Run(double seconds)
    {
        // Steps of 0.25 s add up exactly in binary, so Run(1.75) is seven frames.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.25) {
            Frame(0.25);
        }
    }

    BannerCollapsiable* widget = nullptr;
    ScriptedNetworkManager* network = nullptr;
};

TEST_F(BannerCollapsiableTest, TheCycleShowsTheMrecFiveSecondsEveryThirtyAfterItsDelayUntilStopped)
{
    Build();
    EXPECT_EQ(widget->adMrecName(), "mrec");
    EXPECT_FALSE(PanelShown());
    AdsManager::BannerCollapsibleActive(2.0f);
    EXPECT_TRUE(widget->IsRunning());
    // The checks sit on both sides of each change: with the 2 s delay the panel is hidden at 1.75
    // s, shown at 2.25 s, hidden at 7.25 s after its 5 s, still hidden at 36.75 s, and shown at
    // 37.25 s after the 30 s pause.
    Run(1.75);
    EXPECT_FALSE(PanelShown());
    Run(0.5);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(MrecOnScreen());
    EXPECT_EQ(network->GetMRecByName("mrec")->Placement, "collapsible");
    Run(5.0);
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(MrecOnScreen());
    Run(29.5);
    EXPECT_FALSE(PanelShown());
    Run(0.5);
    EXPECT_TRUE(PanelShown());

    // The close button shortens this showing only.
    widget->_closeButton->onClick().Invoke();
    // The button hides the panel within the click, with no frame in between, and leaves the cycle
    // running.
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(MrecOnScreen());
    EXPECT_TRUE(widget->IsRunning());

    // Hiding every medium rectangle stops the cycle.
    AdsManager::HideAllMrec();
    EXPECT_FALSE(widget->IsRunning());
    // Longer than the 30 s pause, so a cycle that was still alive would have shown the panel
    // again.
    Run(40.0);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(log().Contains("BannerCollapsible: Delay 2s"));
    EXPECT_TRUE(log().Contains("BannerCollapsible: Stop"));
}

// A remote time of 1 s or more replaces the setting's; below, the setting serves.
TEST_F(BannerCollapsiableTest, RemoteTimesFromOneSecondOnReplaceTheSettings)
{
    // The key ending in time_hide sets how long the panel stays up before it hides, and the one
    // ending in time_show how long it waits before it shows again. So 2 shortens the showing from
    // 5 s to 2 s, and 0.5 is too small to replace the 30 s pause.
    engine::Preferences::SetString("rc_ad_banner_coll_time_hide", "2");
    engine::Preferences::SetString("rc_ad_banner_coll_time_show", "0.5");
    Build();
    AdsManager::BannerCollapsibleActive(0.0f);
    // With no delay the first showing happens inside the call, before any frame.
    EXPECT_TRUE(PanelShown());
    Run(1.75);
    EXPECT_TRUE(PanelShown());
    Run(0.5);
    EXPECT_FALSE(PanelShown());
    // Hidden for the setting's 30 s.
    Run(29.5);
    EXPECT_FALSE(PanelShown());
    Run(0.5);
    EXPECT_TRUE(PanelShown());
}

TEST_F(BannerCollapsiableTest, ShowingPutsTheBannerAsideAndHidingGivesItBack)
{
    Build();
    AdsManager::ShowBanner("home", "banner");
    Frames(2);
    ASSERT_TRUE(network->GetBannerByName("banner")->IsShowing);
    // ShowAd and HideAd are called without a cycle, and both views change at once, with no frame
    // needed.
    widget->ShowAd();
    EXPECT_FALSE(network->GetBannerByName("banner")->IsShowing);
    EXPECT_TRUE(MrecOnScreen());
    widget->HideAd();
    EXPECT_TRUE(network->GetBannerByName("banner")->IsShowing);
    EXPECT_FALSE(MrecOnScreen());
}

TEST_F(BannerCollapsiableTest, ThePanelTakesTheHalfOfTheScreenOnTheMrecsSideAndBadUnitsAreLogged)
{
    // The first two vectors are the panel's anchors, and the last is the corner for the close
    // button. For the top positions the panel spans y from 0.5 to 1 and the button sits at its
    // lower right; for the others it spans 0 to 0.5 with the button at the upper right. The button
    // is thus on the edge towards the middle of the screen.
    struct Case {
        AdUnitPosition position;
        engine::Vector2 min, max, close;
    };
    for (const Case& c : std::vector<Case>{{AdUnitPosition::Top, {0.0f, 0.5f}, {1.0f, 1.0f}, {1.0f, 0.0f}},
             {AdUnitPosition::TopRight, {0.0f, 0.5f}, {1.0f, 1.0f}, {1.0f, 0.0f}},
             {AdUnitPosition::Bottom, {0.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 1.0f}},
             {AdUnitPosition::Center, {0.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 1.0f}},
             {AdUnitPosition::Custom, {0.0f, 0.0f}, {1.0f, 0.5f}, {1.0f, 1.0f}}}) {
        SCOPED_TRACE(engine::EnumName(c.position));
        Boot();
        Build("mrec", c.position);
        const auto* panel = dynamic_cast<engine::RectTransform*>(widget->_bannerBg->transform());
        const auto* close = dynamic_cast<engine::RectTransform*>(widget->_closeButton->transform());
        EXPECT_EQ(panel->anchorMin(), c.min);
        EXPECT_EQ(panel->anchorMax(), c.max);
        // Pivot and both anchors share one corner, which keeps the button inside the panel
        // whatever its size.
        EXPECT_EQ(close->pivot(), c.close);
        EXPECT_EQ(close->anchorMin(), c.close);
        EXPECT_EQ(close->anchorMax(), c.close);
    }
    struct Bad {
        std::string name;
        std::string line;
    };
    // The first name exists but belongs to a plain banner, the second does not exist; both are
    // reported in the same words and leave the widget without a name.
    for (const Bad& b : std::vector<Bad>{{"banner", "BannerCollapsiable: banner was not found."},
             {"nope", "BannerCollapsiable: nope was not found."}}) {
        Boot();
        Build(b.name);
        EXPECT_TRUE(log().Contains(b.line)) << b.name;
        EXPECT_EQ(widget->adMrecName(), "");
        // The cycle then shows the manager's first medium rectangle.
        widget->StartAd(0.0f);
        EXPECT_TRUE(MrecOnScreen()) << b.name;
    }
}

// The cycle's lines wait for the ads debug switch; a bad unit is reported whatever it says.
TEST_F(BannerCollapsiableTest, WithoutTheDebugSwitchOnlyTheErrorLineIsLogged)
{
    Build("nope", AdUnitPosition::Center, false);
    widget->StartAd(1.0f);
    // Enough for the 1 s delay and the 5 s showing, so the cycle has waited, shown and hidden
    // before it is stopped, and each step had its chance to log.
    Run(7.0);
    widget->StopAd();
    std::vector<std::string> lines;
    for (const std::string& line : log().lines()) {
        // The shortened text matches both spellings used in the log, "BannerCollapsible" for the
        // cycle and "BannerCollapsiable" for the error.
        if (line.find("BannerCollaps") != std::string::npos) {
            lines.push_back(line);
        }
    }
    EXPECT_THAT(lines, ::testing::ElementsAre("[SDK]: BannerCollapsiable: nope was not found."));
    EXPECT_EQ(log().lines(engine::LogType::Error).size(), 1u);
}

TEST_F(BannerCollapsiableTest, ThePanelAndItsIconsTakeTheSettingsColours)
{
    Build();
    const engine::Color grey{0.2301886f, 0.2301886f, 0.2301886f, 1.0f};
    EXPECT_EQ(widget->_bannerBg->color(), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_EQ(widget->_closeImage->color(), grey);
    EXPECT_EQ(widget->_adIconImage->color(), grey);
}

// A cycle that never ran has nothing to give back: stopping it leaves views put aside by others
// (a full-screen ad, the connectivity popup) where they are.
TEST_F(BannerCollapsiableTest, StoppingACycleThatNeverRanGivesNoViewBack)
{
    Build();
    AdsManager::ShowBanner("home", "banner");
    Frames(2);
    // Puts the banner aside on behalf of someone else, before the widget has shown anything.
    AdsManager::DismissBannerMRecs();
    ASSERT_FALSE(network->GetBannerByName("banner")->IsShowing);
    log().Clear();
    widget->StopAd();
    EXPECT_FALSE(network->GetBannerByName("banner")->IsShowing);
    // The stop itself is logged even without a running cycle; the missing HideAd line shows that
    // the step which restores the views was skipped.
    EXPECT_TRUE(log().Contains("BannerCollapsible: Stop"));
    EXPECT_FALSE(log().Contains("BannerCollapsible: HideAd"));

    // Once it ran, stopping hides its medium rectangle and gives the views back.
    AdsManager::RestoreBannerMRecs();
    // A zero delay shows the rectangle at once, which puts the banner aside again, this time by
    // the widget, so the following stop has to bring it back.
    AdsManager::BannerCollapsibleActive(0.0f);
    ASSERT_TRUE(MrecOnScreen());
    log().Clear();
    widget->StopAd();
    EXPECT_FALSE(MrecOnScreen());
    EXPECT_TRUE(network->GetBannerByName("banner")->IsShowing);
    EXPECT_TRUE(log().Contains("BannerCollapsible: HideAd"));
    EXPECT_FALSE(widget->IsRunning());
}

} // namespace
