/*
 * Checks where a banner places a medium rectangle on the screen and when it asks for a new ad
 * view. UpdateAdView hands the banner its position, offsets and collapsible flag;
 * GetMRecCustomPosition then turns the latest of these into pixels, using the size, density and
 * safe area held by the shared screen state. The same call compares the new options with the
 * current ones to set IsNewAdViewRequired.
 */
#include "sdk/Data/AbstractBanner.h"

#include "engine/core/rect.h"
#include "engine/core/screen.h"
#include "tests/sdk/Data/TestAdUnits.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

using lanesplit::testing::TestBanner;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitPosition;
using Mavik::Data::AdViewOptions;

// A medium rectangle measures 300 x 250 points. Notch support is the one setting the placement
// tests vary.
AdUnitConfig MRec(bool supportNotch = false)
{
    AdUnitConfig config;
    config.Name = "settings";
    config.AdUnitIdAndroid = "mrec-id";
    config.Type = Mavik::Data::AdUnitType::Banner;
    config.Size = Mavik::Data::AdUnitSize::MREC;
    config.IsSupportNotch = supportNotch;
    return config;
}

class AbstractBannerTest : public lanesplit::testing::SdkTest {
protected:
    // A 1080 x 1920 portrait screen at 480 dpi: a medium rectangle is 900 x 750 pixels, a point
    // three pixels.
    AbstractBannerTest()
    {
        // The scale is 480 / 160 = 3, and the expected positions below all depend on it and on
        // this size.
        screen().SetSize(1080, 1920);
        screen().SetDpi(480.0f);
    }
    static engine::ScreenState& screen() { return *engine::GetOrAddSubsystem<engine::ScreenState>(); }
};

TEST_F(AbstractBannerTest, AMediumRectangleIsPlacedAtItsAnchorPlusItsOffsets)
{
    struct Case {
        AdUnitPosition position;
        float x, y; // with no offsets
    };
    // Positions are the rectangle's top left corner, with y counted down from the top. The free
    // space is 1080 - 900 = 180 across and 1920 - 750 = 1170 down; centring takes half of each, 90
    // and 585.
    const std::vector<Case> cases{
        {AdUnitPosition::Top, 90, 0},
        {AdUnitPosition::Bottom, 90, 1170},
        {AdUnitPosition::TopLeft, 0, 0},
        {AdUnitPosition::TopRight, 180, 0},
        {AdUnitPosition::BottomLeft, 0, 1170},
        {AdUnitPosition::BottomRight, 180, 1170},
        {AdUnitPosition::Center, 90, 585},
        {AdUnitPosition::LeftCenter, 0, 585},
        {AdUnitPosition::RightCenter, 180, 585},
        // Custom, and any value beyond the table, is the offset alone.
        {AdUnitPosition::Custom, 0, 0},
        {static_cast<AdUnitPosition>(42), 0, 0},
    };
    TestBanner banner(MRec());
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.position));
        banner.UpdateAdView(AdViewOptions(c.position, 0.0f, 0.0f, false));
        EXPECT_EQ(banner.GetMRecCustomPosition(), engine::Vector2(c.x, c.y));
        // Offsets of (10, 20) points are (30, 60) pixels.
        banner.UpdateAdView(AdViewOptions(c.position, 10.0f, 20.0f, false));
        EXPECT_EQ(banner.GetMRecCustomPosition(), engine::Vector2(c.x + 30, c.y + 60));
    }
}

TEST_F(AbstractBannerTest, WithNotchSupportTheRectangleIsKeptInsideTheSafeArea)
{
    struct Case {
        const char* what;
        engine::Rect safeArea; // pixels, y from the bottom edge
        AdUnitPosition position;
        engine::Vector2 expected;
    };
    // The safe area counts y from the bottom while the result counts from the top, so it has to be
    // flipped. For {40, 100, 1000, 1700} the top edge lies at 1920 - 1800 = 120 and the bottom
    // edge at 1920 - 100 = 1820. The largest corner that still fits is therefore x = 1040 - 900 =
    // 140 and y = 1820 - 750 = 1070.
    const std::vector<Case> cases{
        {"the whole screen", {0, 0, 1080, 1920}, AdUnitPosition::BottomRight, {180, 1170}},
        {"insets on every side, top left", {40, 100, 1000, 1700}, AdUnitPosition::TopLeft, {40, 120}},
        {"insets on every side, bottom right", {40, 100, 1000, 1700}, AdUnitPosition::BottomRight,
            {140, 1070}},
        // The right and bottom rules come last: flush with the right edge of the safe area.
        {"narrower than the rectangle", {100, 0, 800, 1920}, AdUnitPosition::TopLeft, {0, 0}},
        {"lower than the rectangle", {0, 500, 1080, 600}, AdUnitPosition::Top, {90, 1420 - 750}},
    };
    TestBanner notched(MRec(true));
    TestBanner plain(MRec(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen().SetSafeArea(c.safeArea);
        notched.UpdateAdView(AdViewOptions(c.position, 0.0f, 0.0f, false));
        EXPECT_EQ(notched.GetMRecCustomPosition(), c.expected);
        // Without notch support the safe area is not looked at.
        plain.UpdateAdView(AdViewOptions(AdUnitPosition::TopLeft, 0.0f, 0.0f, false));
        EXPECT_EQ(plain.GetMRecCustomPosition(), engine::Vector2(0, 0));
    }
}

TEST_F(AbstractBannerTest, NewViewOptionsRequireANewViewAndTheCurrentOnesDoNot)
{
    AdUnitConfig config = MRec();
    config.Position = AdUnitPosition::BottomLeft;
    config.X = 5.0f;
    config.Y = 6.0f;
    config.IsCollapsible = true;
    TestBanner banner(config);
    const AdViewOptions configured(AdUnitPosition::BottomLeft, 5.0f, 6.0f, true);
    // The defaults are taken from the config's position, offsets and collapsible flag, and a new
    // banner starts with them as its current options.
    EXPECT_TRUE(banner.AdViewOptionsDefault().Equals(configured));
    EXPECT_TRUE(banner.CurrentAdViewOptions.Equals(configured));
    EXPECT_TRUE(banner.IsNewAdViewRequired);
    EXPECT_TRUE(banner.IsBannerViewShowed);
    EXPECT_FALSE(banner.IsShowing);

    // A difference of 0.0001 in one offset is enough to make the options unequal.
    const AdViewOptions moved(AdUnitPosition::BottomLeft, 5.0f, 6.0001f, true);
    EXPECT_FALSE(moved.Equals(configured));
    banner.UpdateAdView(moved);
    EXPECT_TRUE(banner.IsNewAdViewRequired);
    EXPECT_TRUE(banner.CurrentAdViewOptions.Equals(moved));
    // Repeating the current options clears the flag, which has been true since construction.
    banner.UpdateAdView(moved);
    EXPECT_FALSE(banner.IsNewAdViewRequired);
    EXPECT_TRUE(banner.CurrentAdViewOptions.Equals(moved));
    // Only the collapsible flag differs: a new view all the same.
    banner.UpdateAdView(AdViewOptions(AdUnitPosition::BottomLeft, 5.0f, 6.0001f, false));
    EXPECT_TRUE(banner.IsNewAdViewRequired);
    // A reset asks for a new view and also returns to the configured options, dropping those
    // passed to UpdateAdView.
    banner.ResetAdView();
    EXPECT_TRUE(banner.IsNewAdViewRequired);
    EXPECT_TRUE(banner.CurrentAdViewOptions.Equals(configured));
}

} // namespace
