#pragma once
// An interstitial ad unit; a loaded ad stays ready for an hour.

#include "sdk/Data/AdShowStatus.h"
#include "sdk/Data/FullScreenAdUnit.h"

namespace Mavik::Data {

class AbstractInterstitial : public FullScreenAdUnit<AdShowStatus> {
public:
    using FullScreenAdUnit::FullScreenAdUnit;

    float TimeExpiredSec() const override { return 3600.0f; }
};

} // namespace Mavik::Data
