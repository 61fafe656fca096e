#pragma once
// The native-features module (Main::Native()): screenshots, the store page for a rating (once per
// run) and the stored vibration setting.

#include "framework/Core/Main/GameFrameworkComponent.h"

#include <cstdint>
#include <string_view>

namespace Zarvo {

class NativeManager : public GameFrameworkComponent {
public:
    static constexpr std::string_view kVibrationKey = "Vibration";

    NativeManager() = default;
    NativeManager(const NativeManager&) = default;
    ~NativeManager() override;

    void OnInit() override { }

    // A screenshot of this frame, run on the module (see ScreenShot).
    void CaptureScreenshot();
    void Rating();
    // Reads the stored integer "Vibration" (0 when missing) and returns it; the desktop has no
    // vibration motor, so nothing else happens.
    int32_t Vibrate();
};

} // namespace Zarvo
