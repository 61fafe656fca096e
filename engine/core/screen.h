#pragma once
// The screen: the pixel size of the window's drawable area (or of the headless target), its dpi,
// and the sleep time-out. One per Runtime; the window writes it when it opens and on every resize.

#include "engine/core/rect.h"
#include "engine/core/runtime.h"
#include "engine/core/vector.h"

#include <cstdint>

namespace engine {

enum class ScreenOrientation : int32_t {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};

// The pixel size of the screen (the window's drawable area, or the headless target). One per
// Runtime, created on first use; the window writes it when it opens and on every resize.
class ScreenState : public Subsystem {
public:
    static constexpr int32_t defaultWidth = 1280;
    static constexpr int32_t defaultHeight = 720;
    static constexpr float defaultDpi = 96.0f;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    float dpi() const { return dpi_; }
    // Sizes below 1 pixel are raised to 1.
    void SetSize(int32_t width, int32_t height);
    void SetDpi(float dpi) { dpi_ = dpi; }

    // The current Runtime's size, or the default size without a Runtime.
    static Vector2 Size();

    int32_t sleepTimeout() const { return sleepTimeout_; }
    void SetSleepTimeout(int32_t timeout) { sleepTimeout_ = timeout; }
    // The part of the screen not covered by notches or system bars, in pixels from the
    // bottom-left; the whole screen unless set (a desktop window has no notch).
    Rect safeArea() const;
    void SetSafeArea(const Rect& area) { safeArea_ = area; }
    void ClearSafeArea() { safeArea_.width = -1.0f; }
    // As set; unless set, the shape of the screen: portrait when taller than wide.
    ScreenOrientation orientation() const;
    void SetOrientation(ScreenOrientation orientation) { orientation_ = orientation; }

private:
    int32_t width_ = defaultWidth;
    int32_t height_ = defaultHeight;
    float dpi_ = defaultDpi;
    int32_t sleepTimeout_ = -2;
    Rect safeArea_{0.0f, 0.0f, -1.0f, -1.0f};
    ScreenOrientation orientation_ = ScreenOrientation::AutoRotation;
};

// The game's view of the screen (pixels). Without a Runtime it reads the default size.
struct Screen {
    static constexpr int32_t NeverSleep = -1;
    static constexpr int32_t SystemSetting = -2;

    static int32_t width();
    static int32_t height();
    static float dpi();
    static int32_t sleepTimeout();
    static Rect safeArea();
    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static void SetSleepTimeout(int32_t timeout);
    // The window reports its size here.
    static void SetSize(int32_t width, int32_t height);
};

} // namespace engine
