#pragma once
// Ad units with no network behind them, for the tests of the unit classes: never ready, and
// counting how often their network ad was dropped.

#include "sdk/Data/AbstractBanner.h"
#include "sdk/Data/AdStatus.h"
#include "sdk/Data/AdUnitConfig.h"

namespace lanesplit::testing {

// A full-screen or native unit.
template <typename Base>
class TestAdUnit final : public Base {
public:
    explicit TestAdUnit(const Mavik::Data::AdUnitConfig& config = {})
        : Base(config)
    {
    }
    bool IsReadyToShow() const override { return false; }
    void DestroyAd() override
    {
        ++destroyed;
        statusAtDrop = this->Status;
    }

    int destroyed = 0;
    // The unit's status when its ad was last dropped.
    Mavik::Data::AdStatus statusAtDrop = Mavik::Data::AdStatus::Showed;
};

class TestBanner final : public Mavik::Data::AbstractBanner {
public:
    explicit TestBanner(const Mavik::Data::AdUnitConfig& config = {})
        : AbstractBanner(config)
    {
    }
    bool IsReadyToShow() const override { return false; }
    void SetAutoRefresh(bool) override { }
    void DestroyAd() override { ++destroyed; }

    int destroyed = 0;
};

} // namespace lanesplit::testing
