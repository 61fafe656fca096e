/*
 * On F9, picks an unused numbered name and requests a capture, logging a warning if it fails.
 */
#include "game/ride/Components/TakeScreenshot.h"

#if defined(LANESPLIT_DEV)

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/render/screen_capture.h"

void TakeScreenshot::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::F9)) {
        Capture();
    }
}

std::string TakeScreenshot::Capture()
{
    std::string name;
    // Counting up before the test makes the first candidate screenshot1.png; later captures
    // continue from the last number.
    do {
        ++screenshotCount;
        name = "screenshot" + std::to_string(screenshotCount) + ".png";
    } while (engine::io::FileExists(name));
    const std::string path = (engine::io::DataFolder() / name).string();
    // The callback holds its own copy of the path, so it may run after Capture returns.
    engine::ScreenCapture::Request(path, [path](bool ok, const std::string& error) {
        if (!ok) {
            engine::Debug::LogWarning("Screenshot " + path + " failed: " + error);
        }
    });
    return name;
}

#endif
