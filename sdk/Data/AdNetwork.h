#pragma once
// The advertising networks the SDK can route an ad format to.

#include "engine/core/enum_names.h"

#include <cstdint>

namespace Mavik::Data {

enum class AdNetwork : int32_t {
    None = 0,
    Admob = 1,
    IronSource = 2,
    AppLovin = 3,
};

LANESPLIT_ENUM_NAMES(AdNetwork, None, Admob, IronSource, AppLovin)

} // namespace Mavik::Data
