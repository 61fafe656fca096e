/*
 * Checks the band drawn behind a banner: its initial look, and how showing and hiding it go
 * through work that is posted and runs on the next frame. No ad network is spawned, since the band
 * depends only on the settings, the remote banner switch and the calls made here. Most tests
 * therefore compare the state right after a call with the state one frame later.
 */
#include "sdk/Components/BannerBackground.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/io/preferences.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "sdk/Managers/DataSdkManager.h"
#include "sdk/Managers/MainThreadExecutor.h"
#include "sdk/SO/SdkSettings.h"
#include "sdk/Utilities/SdkKeys.h"
#include "tests/sdk/sdk_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using lanesplit::testing::AdsObjects;
using lanesplit::testing::Spawn;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdUnitSize;

class BannerBackgroundTest : public lanesplit::testing::SdkTest {
protected:
    void Build(bool coverEnabled = true)
    {
        SdkSettings settings;
        settings.SDK_AUTO_INIT = false;
        settings.BANNER_COVER_ENABLE = coverEnabled;
        Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
        Spawn<MainThreadExecutor>("MainThreadExecutor");
        cover = AdsObjects::Spawn().cover;
    }
    bool BandShown() const { return cover->_bannerBackground->gameObject()->activeSelf(); }

    BannerBackground* cover = nullptr;
};

TEST_F(BannerBackgroundTest, TheBandStartsHiddenInItsColourOnItsCanvasOrder)
{
    Build();
    // The band begins opaque black and inactive, so the colour is in place before the first show.
    EXPECT_EQ(cover->_canvasUI->sortingOrder(), 499);
    EXPECT_EQ(cover->_bannerBackground->color(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(BandShown());
    EXPECT_FALSE(cover->IsShowing());
}

TEST_F(BannerBackgroundTest, ShowAndHideTakeEffectOnTheNextDrain)
{
    Build();
    // Without a banner's measures the band only shows, keeping its layout.
    cover->_rectBackground->SetSizeDelta({3.0f, 4.0f});
    cover->Show();
    EXPECT_FALSE(BandShown());
    Frame();
    EXPECT_TRUE(BandShown());
    EXPECT_TRUE(cover->IsShowing());
    EXPECT_EQ(cover->_rectBackground->sizeDelta(), engine::Vector2(3.0f, 4.0f));
    cover->Hide();
    // Hide clears the flag at once, while the band itself stays visible until the frame runs the
    // posted work.
    EXPECT_FALSE(cover->IsShowing());
    EXPECT_TRUE(BandShown());
    Frame();
    EXPECT_FALSE(BandShown());

    // A hide that comes before the posted show has run finds nothing shown: the band then shows.
    cover->Show(AdUnitSize::Banner, AdUnitPosition::Bottom);
    cover->Hide();
    Frame();
    EXPECT_TRUE(BandShown());
    EXPECT_TRUE(cover->IsShowing());
}

TEST_F(BannerBackgroundTest, NothingShowsWhileTheBandOrBannersAreSwitchedOff)
{
    Build(false);
    // Both forms of Show must respect the setting, so each is tried before the single frame.
    cover->Show(AdUnitSize::Banner, AdUnitPosition::Bottom);
    cover->Show();
    Frame();
    EXPECT_FALSE(BandShown());
    EXPECT_FALSE(cover->IsShowing());

    // Banners switched off remotely while the band shows: the next show hides it.
    Boot();
    Build();
    cover->Show(AdUnitSize::Banner, AdUnitPosition::Bottom);
    Frame();
    ASSERT_TRUE(BandShown());
    // The widget reads the switch at the next Show, so changing it leaves the visible band alone
    // until then.
    engine::Preferences::SetString(
        SdkKeys::Prefs::ConvertKeyRemote(SdkKeys::RemoteConfig::AdBannerActive), "False");
    cover->Show(AdUnitSize::Banner, AdUnitPosition::Bottom);
    EXPECT_FALSE(cover->IsShowing());
    Frame();
    EXPECT_FALSE(BandShown());
}

} // namespace
