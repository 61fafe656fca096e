#pragma once
// A rewarded ad unit; a loaded ad stays ready for an hour. The requester's callback also learns
// whether the reward was earned.
//
// IsCanClaimReward is the one field written off the main thread: the binding sets it from the
// network's reward report, on whatever thread that comes; the network manager only reads it.
// Reset() clears it and also empties AdSourceName.

#include "sdk/Data/AdShowStatus.h"
#include "sdk/Data/FullScreenAdUnit.h"

#include <atomic>

namespace Mavik::Data {

class AbstractRewarded : public FullScreenAdUnit<AdShowStatus, bool> {
public:
    using FullScreenAdUnit::FullScreenAdUnit;

    float TimeExpiredSec() const override { return 3600.0f; }

    // The network granted the reward for the running show.
    std::atomic<bool> IsCanClaimReward{false};

protected:
    void ResetValues() override
    {
        FullScreenAdUnit::ResetValues();
        IsCanClaimReward = false;
        AdSourceName.clear();
    }
};

} // namespace Mavik::Data
