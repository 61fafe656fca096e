#pragma once
// Screen measures, read from the current screen size (pixels) and density at every call. One dp is
// one pixel at 160 dots per inch; conversions round halves to the even neighbour.

#include <cstdint>

class SdkScreenUtils {
public:
    // The longer side over the shorter is below 1.65 (false for a screen with a zero side).
    static bool IsTablet();
    // The reported density; 264 when it reports 0 or less (or nothing usable), 1.5 times it when it
    // reports at most 1.
    static float ScreenDpi();
    static int32_t ConvertDpToPixel(float size);
    static int32_t ConvertPixelToDp(float size);
    static bool IsPortrait();
    static bool IsLandscape();
    // The longer side of the screen is below 1350 px.
    static bool IsSmallScreen();
};
