/*
 * Numbers the ways a show request can end and gives each a name, which the network manager writes
 * to its log through engine::EnumName.
 */
#pragma once
// The outcome of a show request, handed to the requester's callback.

#include "engine/core/enum_names.h"

#include <cstdint>

namespace Mavik::Data {

enum class AdShowStatus : int32_t {
    ShowOk = 0,
    LoadFailed = 1,
    ShowFailed = 2,
    NoInternet = 3,
    AdExpired = 4,
    AdNotAvailable = 5,
    RemoveAd = 6,
    AdUnitNotInit = 7,
    AdUnitNotExists = 8,
    NoMediation = 9,
    AdBusyLoading = 10,
    AdBusyShowing = 11,
    LoadTimeOut = 12,
    SdkNotInit = 13,
    NotPassRequire = 14,
};

// Repeats the enumerators above, so a new outcome has to be entered in both places.
LANESPLIT_ENUM_NAMES(AdShowStatus, ShowOk, LoadFailed, ShowFailed, NoInternet, AdExpired, AdNotAvailable,
    RemoveAd, AdUnitNotInit, AdUnitNotExists, NoMediation, AdBusyLoading, AdBusyShowing, LoadTimeOut,
    SdkNotInit, NotPassRequire)

} // namespace Mavik::Data
