/*
 * Classifies the screen by its sides and converts between pixels and dp. Both conversions take
 * their density from ScreenDpi, so its corrections reach them alike, and both end in RoundToInt,
 * which keeps the cast to an integer in range.
 */
#include "sdk/Utilities/SdkScreenUtils.h"

#include "engine/core/mathf.h"
#include "engine/core/screen.h"
#include "platform/os/os_bridge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kTabletRatio = 1.65f;
constexpr float kFallbackDpi = 264.0f;
constexpr float kDpBase = 160.0f;
constexpr int32_t kSmallScreenLimit = 1350;

// Rounds halves to even; values beyond the int range (or not a number) are held at its ends.
int32_t RoundToInt(float value)
{
    // NaN gives 0 and must be caught first: both range tests below are false for it, and casting
    // it would be undefined.
    if (std::isnan(value)) {
        return 0;
    }
    const float rounded = engine::Mathf::Round(value);
    if (rounded >= 2147483647.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (rounded <= -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(rounded);
}

} // namespace

bool SdkScreenUtils::IsTablet()
{
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const float shorter = std::min(width, height);
    const float longer = std::max(width, height);
    // The zero test comes first to guard the division. 2048 by 1536 gives 1.33, a tablet; 1920 by
    // 1080 gives 1.78, not one.
    return shorter > 0.0f && longer / shorter < kTabletRatio;
}

float SdkScreenUtils::ScreenDpi()
{
    const float reported = platform::os::ScreenDpi();
    // The negated test also catches NaN.
    if (!(reported > 0.0f)) {
        return kFallbackDpi;
    }
    if (reported <= 1.0f) {
        return reported * 1.5f;
    }
    return reported;
}

int32_t SdkScreenUtils::ConvertDpToPixel(float size)
{
    return RoundToInt(ScreenDpi() * size / kDpBase);
}

int32_t SdkScreenUtils::ConvertPixelToDp(float size)
{
    // At the fallback density of 264, 660 px become 400 dp.
    return RoundToInt(size * kDpBase / ScreenDpi());
}

bool SdkScreenUtils::IsPortrait()
{
    // A square screen is neither portrait nor landscape, as both tests are strict.
    return engine::Screen::width() < engine::Screen::height();
}

bool SdkScreenUtils::IsLandscape()
{
    return engine::Screen::height() < engine::Screen::width();
}

bool SdkScreenUtils::IsSmallScreen()
{
    return IsPortrait() ? engine::Screen::height() < kSmallScreenLimit
                        : engine::Screen::width() < kSmallScreenLimit;
}
