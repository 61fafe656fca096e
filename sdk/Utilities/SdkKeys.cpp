/*
 * Joins a fixed prefix to the caller's name; an empty name leaves the bare prefix.
 */
#include "sdk/Utilities/SdkKeys.h"

std::string SdkKeys::Prefs::ConvertKeyUserProp(std::string_view name)
{
    std::string key = "prop_";
    key += name;
    return key;
}

std::string SdkKeys::Prefs::ConvertKeyRemote(std::string_view key)
{
    std::string cacheKey = "rc_";
    cacheKey += key;
    return cacheKey;
}
