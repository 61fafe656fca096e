/*
 * Forwards screenshots and ratings to static helpers, lending itself as host for the screenshot
 * routine, and reads the vibration setting from the engine's preferences.
 */
#include "framework/Core/Native/NativeManager.h"

#include "framework/Core/Native/AppRate.h"
#include "framework/Core/Native/ScreenShot.h"

#include "engine/io/preferences.h"

namespace Zarvo {

NativeManager::~NativeManager() = default;

void NativeManager::CaptureScreenshot()
{
    ScreenShot::CaptureScreenshot(this);
}

void NativeManager::Rating()
{
    AppRate::Rate();
}

int32_t NativeManager::Vibrate()
{
    return engine::Preferences::GetInt(kVibrationKey, 0);
}

} // namespace Zarvo
