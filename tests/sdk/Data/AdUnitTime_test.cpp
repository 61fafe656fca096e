/*
 * Checks the load time-out and the loaded duration of five kinds of ad unit with one set of tests.
 * Each unit is wrapped in a Kind, whose functions set its state and call its methods, so the tests
 * can loop over unrelated types. Request times are floats of real time, which is why the clock is
 * moved to whole seconds before exact comparisons.
 */
#include "sdk/Data/AdUnitTime.h"

#include "engine/core/time.h"
#include "sdk/Data/AbstractBanner.h"
#include "sdk/Data/AbstractInterstitial.h"
#include "sdk/Data/AbstractNativeAd.h"
#include "sdk/Data/AbstractOpenAd.h"
#include "sdk/Data/AbstractRewarded.h"
#include "tests/sdk/Data/TestAdUnits.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Mavik::Data::AdStatus;
using Mavik::Data::AdUnitTime;

using lanesplit::testing::TestBanner;
template <typename Base>
using Unit = lanesplit::testing::TestAdUnit<Base>;

class AdUnitTimeTest : public lanesplit::testing::SdkTest {
protected:
    AdUnitTimeTest() { ToWholeSecond(); }
    static float Now() { return AdUnitTime::Now(); }
    // On to the next whole second of real time, so that the differences below are exact.
    void ToWholeSecond()
    {
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        // From 12.25 this advances 0.75 s to 13. A clock already on a whole second moves on by a
        // full one.
        Frame(std::floor(now) + 1.0 - now);
    }
};

// One kind of unit seen through the three members every unit has.
struct Kind {
    const char* name;
    float timeOut;
    std::function<void(AdStatus status, float requestTime)> set;
    std::function<bool()> update;
    std::function<AdStatus()> status;
    std::function<float(float)> loadedDuration;
};

// The load state: LoadStatus of a banner, Status of the others.
template <typename T>
AdStatus& StatusOf(T& unit)
{
    if constexpr (std::is_base_of_v<Mavik::Data::AbstractBanner, T>) {
        return unit.LoadStatus;
    } else {
        return unit.Status;
    }
}

template <typename T>
Kind KindOf(const char* name, float timeOut, std::shared_ptr<T> unit)
{
    return Kind{name, timeOut,
        [unit](AdStatus status, float requestTime) {
            StatusOf(*unit) = status;
            unit->RequestTime = requestTime;
        },
        [unit] { return unit->UpdateStatusLoading(); }, [unit] { return StatusOf(*unit); },
        [unit](float network) { return unit->GetLoadedDuration(network); }};
}

// Builds new units on each call, so the tests share no state.
std::vector<Kind> Kinds()
{
    return {
        KindOf("banner", 60.0f, std::make_shared<TestBanner>()),
        KindOf("interstitial", 120.0f, std::make_shared<Unit<Mavik::Data::AbstractInterstitial>>()),
        KindOf("open ad", 120.0f, std::make_shared<Unit<Mavik::Data::AbstractOpenAd>>()),
        KindOf("rewarded", 120.0f, std::make_shared<Unit<Mavik::Data::AbstractRewarded>>()),
        KindOf("native", 120.0f, std::make_shared<Unit<Mavik::Data::AbstractNativeAd>>()),
    };
}

TEST_F(AdUnitTimeTest, ALoadTimesOutOnlyStrictlyAfterTheUnitsTimeOut)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        const float requested = Now();
        kind.set(AdStatus::Loading, requested);
        // Exactly the time-out, 60 s for the banner, is still in time; the extra 0.02 s below
        // makes it late.
        Frame(kind.timeOut);
        EXPECT_FALSE(kind.update());
        EXPECT_EQ(kind.status(), AdStatus::Loading);
        Frame(0.02);
        EXPECT_TRUE(kind.update());
        EXPECT_EQ(kind.status(), AdStatus::NotLoaded);
        // Only a running load times out.
        kind.set(AdStatus::WaitedToRetryLoad, requested);
        EXPECT_FALSE(kind.update());
        EXPECT_EQ(kind.status(), AdStatus::WaitedToRetryLoad);
        // The 0.02 s above left the clock off a whole second, which the next kind needs for its
        // exact difference.
        ToWholeSecond();
    }
}

TEST_F(AdUnitTimeTest, TheLoadedDurationIsTheTimeSinceTheRequestOrElseTheNetworks)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        kind.set(AdStatus::Loading, AdUnitTime::Unset);
        EXPECT_EQ(kind.loadedDuration(2.5f), 2.5f);
        kind.set(AdStatus::Loading, Now());
        EXPECT_EQ(kind.loadedDuration(2.5f), 2.5f); // no time has passed
        Frame(3.0);
        EXPECT_EQ(kind.loadedDuration(2.5f), 3.0f);
        // A request time in the future would give -1 s, so the network's figure is used, as it is
        // for zero.
        kind.set(AdStatus::Loading, Now() + 1.0f);
        EXPECT_EQ(kind.loadedDuration(2.5f), 2.5f);
    }
}

} // namespace
