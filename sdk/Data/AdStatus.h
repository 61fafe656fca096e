#pragma once
// The load and show state of one ad unit. Showed is never entered.

#include "engine/core/enum_names.h"

#include <cstdint>

namespace Mavik::Data {

enum class AdStatus : int32_t {
    NotLoaded = 0,
    Loading = 1,
    Loaded = 2,
    WaitedToRetryLoad = 3,
    Showing = 4,
    Showed = 5,
};

LANESPLIT_ENUM_NAMES(AdStatus, NotLoaded, Loading, Loaded, WaitedToRetryLoad, Showing, Showed)

} // namespace Mavik::Data
