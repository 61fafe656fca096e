/*
 * Pins down the state an ad unit starts in, what a reset clears and what it keeps, when a loaded
 * ad expires, and which data record a unit gives to listeners. The abstract unit classes are
 * instantiated through a test template that is never ready and notes each dropped ad. One helper
 * moves the fields away from their reset values and another checks them after a reset, so three
 * full-screen formats are held to the same rules and a test spells out just their differences.
 */
#include "sdk/Data/FullScreenAdUnit.h"

#include "sdk/Data/AbstractInterstitial.h"
#include "sdk/Data/AbstractNativeAd.h"
#include "sdk/Data/AbstractOpenAd.h"
#include "sdk/Data/AbstractRewarded.h"
#include "tests/sdk/Data/TestAdUnits.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using Mavik::Data::AdData;
using Mavik::Data::AdShowStatus;
using Mavik::Data::AdStatus;
using Mavik::Data::AdUnitConfig;
using Mavik::Data::AdUnitTime;
using Mavik::Data::AdUnitType;

template <typename Base>
using Unit = lanesplit::testing::TestAdUnit<Base>;

// The two platform ids differ on purpose: a test that expects "android-id" would notice if the
// unit picked the other one.
AdUnitConfig Config(AdUnitType type)
{
    AdUnitConfig config;
    config.Name = "unit";
    config.AdUnitIdAndroid = "android-id";
    config.AdUnitIdiOS = "ios-id";
    config.Type = type;
    return config;
}

class FullScreenAdUnitTest : public lanesplit::testing::SdkTest {
protected:
    // The clock stands at 5 s rather than 0, so an expiry must be the current time plus the
    // lifetime: 5 + 3600 = 3605 and 5 + 14400 = 14405. A unit that stored the bare lifetime would
    // fail.
    FullScreenAdUnitTest() { Frame(5.0); }

    // Every field away from its reset value.
    template <typename U>
    static void Use(U& unit)
    {
        unit.Status = AdStatus::Showing;
        unit.RequestTime = 1.0f;
        unit.ExpiredTime = 2.0f;
        unit.ShowingTime = 3.0f;
        unit.Placement = "win_ui";
        unit.LoadedRetryAttempts = 4;
        unit.CoTryReloadAd = engine::RoutineHandle{7};
        // A generic lambda accepts any argument list, so this line compiles for units whose
        // completion callbacks take different parameters.
        unit.OnAdShowDone = [](auto...) {};
        unit.IsWaitingLoadToShow = true;
        unit.AdSourceName = "source";
    }
    // The reset values; Placement, LoadedRetryAttempts, CoTryReloadAd and IsWaitingLoadToShow are
    // kept.
    template <typename U>
    static void ExpectReset(const U& unit)
    {
        EXPECT_EQ(unit.Status, AdStatus::NotLoaded);
        EXPECT_EQ(unit.RequestTime, AdUnitTime::Unset);
        EXPECT_EQ(unit.ExpiredTime, AdUnitTime::Unset);
        EXPECT_EQ(unit.ShowingTime, AdUnitTime::Unset);
        EXPECT_FALSE(unit.OnAdShowDone);
        EXPECT_EQ(unit.Placement, "win_ui");
        EXPECT_EQ(unit.LoadedRetryAttempts, 4);
        EXPECT_EQ(unit.CoTryReloadAd, engine::RoutineHandle{7});
        EXPECT_TRUE(unit.IsWaitingLoadToShow);
        // The count runs from construction, so this check fits a unit that has been reset exactly
        // once.
        EXPECT_EQ(unit.destroyed, 1);
        // The ad is dropped once the unit is back in its reset state.
        EXPECT_EQ(unit.statusAtDrop, AdStatus::NotLoaded);
    }
};

TEST_F(FullScreenAdUnitTest, ANewUnitIsInTheResetStateWithNothingToDrop)
{
    Unit<Mavik::Data::AbstractRewarded> unit(Config(AdUnitType::Reward));
    EXPECT_EQ(unit.Config.AdUnitId(), "android-id");
    EXPECT_EQ(unit.Status, AdStatus::NotLoaded);
    EXPECT_EQ(unit.RequestTime, AdUnitTime::Unset);
    EXPECT_EQ(unit.ExpiredTime, AdUnitTime::Unset);
    EXPECT_EQ(unit.ShowingTime, AdUnitTime::Unset);
    EXPECT_EQ(unit.Placement, "");
    EXPECT_EQ(unit.LoadedRetryAttempts, 0);
    EXPECT_FALSE(unit.CoTryReloadAd);
    EXPECT_FALSE(unit.OnAdShowDone);
    EXPECT_FALSE(unit.IsWaitingLoadToShow);
    EXPECT_FALSE(unit.IsCanClaimReward);
    EXPECT_EQ(unit.AdSourceName, "");
    EXPECT_EQ(unit.destroyed, 0);
}

TEST_F(FullScreenAdUnitTest, ResetKeepsTheSourceExceptOfARewardedUnitWhichAlsoLosesItsReward)
{
    Unit<Mavik::Data::AbstractInterstitial> inter(Config(AdUnitType::Interstitial));
    Use(inter);
    inter.Reset();
    ExpectReset(inter);
    EXPECT_EQ(inter.AdSourceName, "source");

    Unit<Mavik::Data::AbstractOpenAd> open(Config(AdUnitType::OpenAd));
    Use(open);
    open.Reset();
    ExpectReset(open);
    EXPECT_EQ(open.AdSourceName, "source");

    Unit<Mavik::Data::AbstractRewarded> reward(Config(AdUnitType::Reward));
    Use(reward);
    // The shared helper does not touch the reward flag. It is raised here, since it starts out
    // false and the check after the reset would otherwise prove nothing.
    reward.IsCanClaimReward = true;
    reward.Reset();
    ExpectReset(reward);
    EXPECT_FALSE(reward.IsCanClaimReward);
    EXPECT_EQ(reward.AdSourceName, "");
}

TEST_F(FullScreenAdUnitTest, ALoadedAdExpiresAfterItsFormatsTime)
{
    Unit<Mavik::Data::AbstractInterstitial> inter(Config(AdUnitType::Interstitial));
    Unit<Mavik::Data::AbstractOpenAd> open(Config(AdUnitType::OpenAd));
    Unit<Mavik::Data::AbstractRewarded> reward(Config(AdUnitType::Reward));
    // Called without any load, so the expiry depends on nothing but the clock and the format's
    // lifetime.
    inter.SetExpiredTime();
    open.SetExpiredTime();
    reward.SetExpiredTime();
    EXPECT_EQ(inter.ExpiredTime, 3605.0f);
    EXPECT_EQ(open.ExpiredTime, 14405.0f);
    EXPECT_EQ(reward.ExpiredTime, 3605.0f);
    EXPECT_EQ(inter.TimeOutLoadSec(), 120.0f);
}

TEST_F(FullScreenAdUnitTest, TheAdDataNamesTheUnitAndANativeUnitNeverNamesASource)
{
    Unit<Mavik::Data::AbstractRewarded> reward(Config(AdUnitType::Reward));
    reward.Placement = "spin";
    reward.AdSourceName = "network";
    EXPECT_EQ(reward.AdData(), (AdData{"spin", "android-id", AdUnitType::Reward, "network"}));

    Unit<Mavik::Data::AbstractNativeAd> native(Config(AdUnitType::Native));
    native.Placement = "home";
    native.AdSourceName = "network";
    EXPECT_EQ(native.AdData(), (AdData{"home", "android-id", AdUnitType::Native, ""}));
    native.Status = AdStatus::Loading;
    native.RequestTime = 1.0f;
    // The unit has no full set of changed fields here, so the result is checked by hand: status
    // and request time go back, the placement stays.
    native.Reset();
    EXPECT_EQ(native.statusAtDrop, AdStatus::NotLoaded);
    EXPECT_EQ(native.Status, AdStatus::NotLoaded);
    EXPECT_EQ(native.RequestTime, AdUnitTime::Unset);
    EXPECT_EQ(native.Placement, "home");
    EXPECT_EQ(native.destroyed, 1);
}

} // namespace
