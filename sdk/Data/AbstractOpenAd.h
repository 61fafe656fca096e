#pragma once
// An app-open ad unit; a loaded ad stays ready for four hours.

#include "sdk/Data/AdShowStatus.h"
#include "sdk/Data/FullScreenAdUnit.h"

namespace Mavik::Data {

class AbstractOpenAd : public FullScreenAdUnit<AdShowStatus> {
public:
    using FullScreenAdUnit::FullScreenAdUnit;

    float TimeExpiredSec() const override { return 14400.0f; }
};

} // namespace Mavik::Data
