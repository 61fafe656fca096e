#pragma once
// Screenshots: the whole screen at the end of the current frame, as a 24-bit RGB PNG named
// "ScreenShotImage_" + the local time "yyyyMMddhhmmss" (12-hour clock, no AM/PM) + ".png" in the
// pictures folder (the setting "folders.pictures"). A second one within the same second
// overwrites the first. The engine's log says where it went, or why it was not written.

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/io/date_time.h"

#include <filesystem>
#include <string>

namespace Zarvo {

class ScreenShot {
public:
    // Starts the screenshot routine on `host`.
    static void CaptureScreenshot(engine::Behaviour* host);

    // "ScreenShotImage_yyyyMMddhhmmss.png" of that time.
    static std::string FileName(const engine::DateTime& time);

private:
    static engine::Routine Capture();
};

} // namespace Zarvo
