#pragma once
// The SDK's overlays that stop the game (the loading overlay of the return-to-game advert, the ad
// break and the no-internet popup) stop it through here, so that one of them closing does not start
// the game again under another that is still up. The first holder over a running game saves its
// time scale and sets it to 0; the scale is set back when the last holder lets go, and only when it
// is still 0 then: a scale the game set meanwhile is left as it is. Opening over a game already at
// scale 0 saves nothing, and the last release then leaves the scale alone.
//
// The state is per Runtime (a subsystem), so each test and each launch starts with no holder.

#include <cstdint>

enum class SdkTimeScaleHolder : uint8_t {
    LoadingOverlay = 0,
    AdBreak = 1,
    NoInternetPopup = 2,
};

class SdkTimeScale {
public:
    // `holder` stops the game's time. Returns the scale this hold saved (the scale in force when it
    // was above 0), -1 when it saved none. Holding twice is one hold.
    static float Hold(SdkTimeScaleHolder holder);
    // `holder` lets go; nothing happens when it holds nothing.
    static void Release(SdkTimeScaleHolder holder);
    static bool IsHeld(SdkTimeScaleHolder holder);
};
