/*
 * Presses F9 with a small artificial frame in place and checks that the picture goes to the first
 * unused screenshot number in the data folder, then captures without a frame and expects only a
 * log entry.
 */
#include "game/ride/Components/TakeScreenshot.h"

#if defined(LANESPLIT_DEV)

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/io/data_folder.h"
#include "engine/render/screen_capture.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using lanesplit::testing::RideTest;

class TakeScreenshotTest : public RideTest {
protected:
    static std::filesystem::path At(const std::string& name) { return engine::io::DataFolder() / name; }
    static void Touch(const std::string& name) { std::ofstream(At(name)) << "taken"; }
    // A 2 × 2 frame for the capture to write.
    static void FrameSource()
    {
        engine::ScreenCapture::SetFrameSource([](engine::FramePixels& pixels, std::string&) {
            pixels.width = pixels.height = 2;
            // 2 × 2 pixels with 4 bytes each make the 16 bytes; the size has to match the width
            // and height set above.
            pixels.rgba.assign(16, 200);
            return true;
        });
    }
    // Press and release each get a frame of their own, so the key is seen going down once per call
    // and a second call counts as a new press.
    void PressF9()
    {
        runtime().input().PressKey(engine::KeyCode::F9);
        Frame();
        runtime().input().ReleaseKey(engine::KeyCode::F9);
        Frame();
    }
};

TEST_F(TakeScreenshotTest, F9WritesTheFrameToTheNextFreeNumberedFileInTheDataFolder)
{
    FrameSource();
    // Numbers 1 and 2 are taken, so the first capture has to choose 3 and the next one 4.
    Touch("screenshot1.png");
    Touch("screenshot2.png");
    TakeScreenshot* shooter = engine::GameObject::Create("Shooter")->AddComponent<TakeScreenshot>();
    Frame();
    EXPECT_FALSE(std::filesystem::exists(At("screenshot3.png"))) << "nothing before the key";
    PressF9();
    EXPECT_EQ(shooter->screenshotCount, 3);
    ASSERT_TRUE(std::filesystem::exists(At("screenshot3.png")));
    std::ifstream written(At("screenshot3.png"), std::ios::binary);
    std::string magic(4, '\0');
    written.read(magic.data(), 4);
    // A PNG file starts with the byte 0x89 and the letters PNG, so four bytes are enough to tell a
    // real image from the text that Touch writes.
    EXPECT_EQ(magic, "\x89PNG");
    std::ifstream kept(At("screenshot1.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "taken") << "an existing file is kept";

    PressF9();
    EXPECT_TRUE(std::filesystem::exists(At("screenshot4.png")));
}

TEST_F(TakeScreenshotTest, ACaptureWithoutAFrameIsLoggedAndWritesNothing)
{
    TakeScreenshot* shooter = engine::GameObject::Create("Shooter")->AddComponent<TakeScreenshot>();
    // Capture returns the chosen name at once, even though no file follows; the failure shows up
    // in the log after the next frame.
    EXPECT_EQ(shooter->Capture(), "screenshot1.png");
    Frame();
    EXPECT_FALSE(std::filesystem::exists(At("screenshot1.png")));
    EXPECT_TRUE(log().Contains("no frame to capture"));
}

} // namespace

#endif
