/*
 * Maps the ad formats to their fixed names and tells view formats from the rest.
 */
#include "platform/ads/ad_types.h"

#include <array>

namespace platform::ads {
namespace {

struct FormatNames {
    std::string_view label;
    std::string_view key;
};

// The enum value is the row index, so rows must keep AdFormat's order.
constexpr std::array<FormatNames, kAdFormatCount> kNames{{
    {"BANNER", "banner"},
    {"MREC", "mrec"},
    {"INTERSTITIAL", "interstitial"},
    {"REWARDED", "rewarded"},
    {"APP_OPEN", "app_open"},
}};

} // namespace

std::string_view ToString(AdFormat format)
{
    // A negative value becomes a huge index, so one comparison catches both ends.
    const auto index = static_cast<size_t>(format);
    return index < kNames.size() ? kNames[index].label : std::string_view{};
}

std::string_view ConfigKey(AdFormat format)
{
    const auto index = static_cast<size_t>(format);
    return index < kNames.size() ? kNames[index].key : std::string_view{};
}

bool IsViewFormat(AdFormat format)
{
    return format == AdFormat::Banner || format == AdFormat::MRec;
}

} // namespace platform::ads
