/*
 * Checks screenshots, the rating prompt and the vibration setting through Main::Native(), on a
 * root built with just the modules each test names. A screenshot is requested first and served by
 * the next Frame(), so the folder setting and the frame source have to be in place before that
 * frame. Images go into a test folder, and opened pages are read from the list that
 * ApplicationState keeps.
 */
#include "framework/Core/Main/Main.h"
#include "framework/Core/Native/AppRate.h"
#include "framework/Core/Native/NativeManager.h"
#include "framework/Core/Native/ScreenShot.h"

#include "engine/core/application.h"
#include "engine/io/image.h"
#include "engine/io/preferences.h"
#include "engine/render/screen_capture.h"
#include "tests/framework/support/ServiceTest.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

class NativeManagerTest : public testing::ServiceTest {
protected:
    // A 3 x 2 frame, rows from the bottom, with an alpha that a screenshot leaves out.
    static engine::FramePixels Frame3x2()
    {
        // Every pixel differs, so swapped channels, rows or columns would show. Pixel 5, for
        // example, is 200, 195, 35 with alpha 77.
        engine::FramePixels frame{3, 2, {}};
        for (int i = 0; i < 6; ++i) {
            frame.rgba.insert(frame.rgba.end(),
                {static_cast<uint8_t>(40 * i), static_cast<uint8_t>(200 - i), static_cast<uint8_t>(7 * i),
                    77});
        }
        return frame;
    }
};

TEST_F(NativeManagerTest, AScreenshotHoldsTheFrameAsRgbInThePicturesFolder)
{
    const lanesplit::testing::TestFolder folder("pictures");
    const std::filesystem::path pictures = folder / "shots";
    UseSettings(R"({"folders": {"pictures": ")" + pictures.string() + R"("}})");
    testing::MakeRoot({.modules = ModuleType::NativeManager});
    int reads = 0;
    engine::ScreenCapture::SetFrameSource([&reads](engine::FramePixels& pixels, std::string&) {
        ++reads;
        pixels = Frame3x2();
        return true;
    });

    Main::Native()->CaptureScreenshot();
    EXPECT_FALSE(std::filesystem::exists(pictures)); // at the end of the frame, not before
    Frame();
    // One capture reads the frame once.
    EXPECT_EQ(reads, 1);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
        files.push_back(entry.path());
    }
    ASSERT_THAT(files, SizeIs(1));
    const std::string name = files[0].filename().string();
    // Fourteen digits: four for the year and two each for month, day, hour, minute and second.
    EXPECT_THAT(name, ::testing::MatchesRegex("ScreenShotImage_[0-9]{14}\\.png"));
    EXPECT_TRUE(log().Contains("ScreenShot saved at " + files[0].string()));

    const std::string bytes = lanesplit::testing::Slurp(files[0]);
    // Colour type 2 (RGB) in the header.
    ASSERT_GT(bytes.size(), 26u);
    // A PNG starts with 8 signature bytes, then 4 for the chunk length, 4 for its type, 4 for
    // width, 4 for height and 1 for bit depth. That makes 25, so the colour type is at index 25.
    EXPECT_EQ(bytes[25], 2);
    const auto image = engine::io::DecodeImage(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(image.has_value());
    engine::FramePixels expected = Frame3x2();
    // Alpha is every fourth byte, starting at index 3. The file holds none, so decoding yields
    // opaque 255 where the source had 77.
    for (size_t i = 3; i < expected.rgba.size(); i += 4) {
        expected.rgba[i] = 255;
    }
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, expected.rgba);
}

TEST_F(NativeManagerTest, AScreenshotWithoutAFrameOrAFolderWritesNothingAndSaysWhy)
{
    const lanesplit::testing::TestFolder folder("pictures");
    // A regular file stands where a parent folder is needed, so creating "shots" below it has to
    // fail.
    const std::filesystem::path blocked = folder.Write("file", "not a folder");
    UseSettings(R"({"folders": {"pictures": ")" + (blocked / "shots").string() + R"("}})");
    testing::MakeRoot({.modules = ModuleType::NativeManager});
    Main::Native()->CaptureScreenshot();
    Frame();
    EXPECT_TRUE(log().Contains("Cannot create the screenshot folder"));

    std::string error;
    bool served = false;
    // Asks the capture directly, with no frame source set by this test. The callback still comes,
    // with ok false and the reason, and no file is written.
    engine::ScreenCapture::Request((folder / "x.png").string(), [&](bool ok, const std::string& why) {
        served = !ok;
        error = why;
    });
    Frame();
    EXPECT_TRUE(served);
    EXPECT_EQ(error, "no frame to capture");
    EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
}

TEST(ScreenShotTest, TheStampCountsHoursOnTheTwelveHourClock)
{
    EXPECT_EQ(
        ScreenShot::FileName(engine::DateTime(2024, 3, 5, 14, 5, 9)), "ScreenShotImage_20240305020509.png");
    EXPECT_EQ(
        ScreenShot::FileName(engine::DateTime(2024, 3, 5, 2, 5, 9)), "ScreenShotImage_20240305020509.png");
    // Hour 14 is written as 02, and midnight as 12, not 00: 0:30:00 gives 123000.
    EXPECT_EQ(
        ScreenShot::FileName(engine::DateTime(2024, 3, 5, 0, 30, 0)), "ScreenShotImage_20240305123000.png");
}

TEST_F(NativeManagerTest, RatingOpensTheStorePageOncePerRun)
{
    testing::MakeRoot({.modules = ModuleType::GameConfigsManager | ModuleType::NativeManager});
    // The flag is static and outlives a single test, so an earlier test in the same process may
    // have set it. The expected number of opened pages follows from it: 0 if already set,
    // otherwise 1 for the two calls.
    const bool alreadyAsked = AppRate::reviewRequested();
    auto* application = engine::GetOrAddSubsystem<engine::ApplicationState>();
    const size_t before = application->openedUrls.size();
    Main::Native()->Rating();
    Main::Native()->Rating();
    ASSERT_EQ(application->openedUrls.size() - before, alreadyAsked ? 0u : 1u);
    if (!alreadyAsked) {
        EXPECT_THAT(application->openedUrls.back(), HasSubstr("/store/apps/details?id="));
    }
    EXPECT_TRUE(AppRate::reviewRequested());
}

TEST_F(NativeManagerTest, VibrateReadsTheStoredSetting)
{
    testing::MakeRoot({.modules = ModuleType::NativeManager});
    // Nothing has been stored by this test yet, which reads as 0. The value set next is picked up
    // by the same manager without a new root.
    EXPECT_EQ(Main::Native()->Vibrate(), 0);
    engine::Preferences::SetInt("Vibration", 1);
    EXPECT_EQ(Main::Native()->Vibrate(), 1);
}

} // namespace
} // namespace Zarvo
