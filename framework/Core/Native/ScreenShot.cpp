/*
 * Takes a screenshot in a routine on the given host: it waits for the frame's end, prepares the
 * folder, requests the image and logs the outcome from a callback.
 */
#include "framework/Core/Native/ScreenShot.h"

#include "engine/core/log.h"
#include "engine/net/system_info.h"
#include "engine/render/screen_capture.h"

#include <system_error>

namespace Zarvo {

std::string ScreenShot::FileName(const engine::DateTime& time)
{
    // The hour is on the 12-hour clock, so 14:05:09 ends in "020509".
    return "ScreenShotImage_" + time.ToString("yyyyMMddhhmmss") + ".png";
}

void ScreenShot::CaptureScreenshot(engine::Behaviour* host)
{
    if (host != nullptr) {
        host->StartRoutine(Capture());
    }
}

engine::Routine ScreenShot::Capture()
{
    const std::filesystem::path folder = engine::SystemInfo::picturesFolder();
    co_await engine::EndOfFrame{};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The error_code overload reports failure here instead of throwing, and a folder that already
    // exists is no error.
    if (error) {
        engine::Debug::LogError(
            "Cannot create the screenshot folder " + folder.string() + ": " + error.message());
        co_return;
    }
    const std::filesystem::path path = folder / FileName(engine::DateTime::Now());
    // Served later in this frame, once it has been drawn.
    engine::ScreenCapture::Request(
        path.string(),
        [path](bool ok, const std::string& why) {
            // The path is captured by value because the routine may have ended before this runs.
            if (ok) {
                engine::Debug::Log("ScreenShot saved at " + path.string());
            } else {
                engine::Debug::LogError("ScreenShot not saved at " + path.string() + ": " + why);
            }
        },
        false);
}

} // namespace Zarvo
