#pragma once
// One revenue report of an impression, filled by the network binding.

#include "sdk/Data/AdNetwork.h"

#include <string>

namespace Mavik::Data {

struct AdPaid {
    // The network's precision label of the amount.
    std::string Precision;
    // The amount of one impression.
    double Revenue = 0.0;
    std::string CurrencyCode;
    // The platform that paid.
    AdNetwork AdPlatform = AdNetwork::None;
    std::string CountryCode;

    friend bool operator==(const AdPaid&, const AdPaid&) = default;
};

} // namespace Mavik::Data
