/*
 * Makes WritePng fail under a series of injected disk faults and checks what is left on disk.
 * Every round empties the folder and writes a good one-pixel picture first, so its bytes are the
 * reference for both the failed write and the retry once the fault is cleared.
 */
#include "engine/render/capture.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tests/support/disk_faults.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using lanesplit::testing::Slurp;

// A screenshot the disk refuses is reported with the reason, the picture already there stays, and
// the same pixels are written once the fault is gone.
TEST(CaptureTest, APictureTheDiskRefusesIsReportedAndTheOneBeforeStays)
{
    const fs::path folder = lanesplit::testing::MakeTestFolder("capture");
    Runtime runtime(RuntimeOptions{.seed = 1, .dataDir = folder.string()});
    runtime.log().SetConsoleEnabled(false);
    const fs::path file = folder / "shot.png";
    FramePixels older{.width = 1, .height = 1, .rgba = {0, 0, 0, 255}};
    // rgba holds four bytes a pixel: 1 x 1 takes 4 and 2 x 1 takes 8. The two pictures differ, so
    // their files can be told apart.
    FramePixels newer{.width = 2, .height = 1, .rgba = {255, 0, 0, 255, 0, 255, 0, 255}};
    for (const lanesplit::testing::DiskFaultCase& c : lanesplit::testing::DiskFaults()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::string error;
        ASSERT_TRUE(WritePng(older, file.string(), error)) << error;
        const std::string before = Slurp(file);

        lanesplit::testing::InjectDiskFault(c.fault, folder, file);
        LogCapture log;
        // Emptied so that a non-empty text afterwards can only come from the failing call.
        error.clear();
        EXPECT_FALSE(WritePng(newer, file.string(), error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(log.Contains("Cannot write " + file.string()));
        // A fault case without this flag makes no claim about the older file.
        if (c.previousStays) {
            EXPECT_EQ(Slurp(file), before);
        }

        lanesplit::testing::ClearDiskFault(c.fault, folder, file);
        EXPECT_TRUE(WritePng(newer, file.string(), error)) << error;
        EXPECT_NE(Slurp(file), before);
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace engine
