#pragma once
// Which ad an event or a show outcome concerns. A unit builds it from its own fields; before a
// show request reaches a unit, the network manager uses a placement-only record (no unit id, no
// source).

#include "sdk/Data/AdUnitConfig.h"

#include <string>
#include <utility>

namespace Mavik::Data {

struct AdData {
    std::string Placement;
    std::string AdUnitId;
    AdUnitType AdType = AdUnitType::OpenAd;
    std::string AdSourceName;

    static AdData PlacementOnly(std::string placement, AdUnitType type)
    {
        return AdData{std::move(placement), {}, type, {}};
    }

    friend bool operator==(const AdData&, const AdData&) = default;
};

} // namespace Mavik::Data
