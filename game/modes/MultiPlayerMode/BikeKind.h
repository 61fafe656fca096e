#pragma once
// The bike kinds of the versus race's bots.

#include "engine/core/enum_names.h"

#include <cstdint>

enum class eBike : int32_t {
    Scooter = 0,
    Roadster = 1,
    Trail = 2,
    Tourer = 7,
    Hyper = 12,
};
LANESPLIT_ENUM_NAMES(eBike, Scooter, Roadster, Trail, Tourer, Hyper)
