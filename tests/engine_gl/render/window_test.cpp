/*
 * Opens real windows and checks two things: that a cleared offscreen frame can be read back and
 * saved as a PNG, and that an unreachable display gives an error instead of a window. Window::Open
 * reports failure by returning null and filling the error string.
 */
#include "engine/render/capture.h"
#include "engine/render/window.h"
#include "tests/support/headless.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

using lanesplit::testing::ScopedEnvironment;
using WindowTest = lanesplit::testing::HeadlessTest;

TEST_F(WindowTest, AnOffscreenWindowClearsAndCapturesItsPixelsFromTheBottomRow)
{
    WindowOptions options;
    options.offscreen = true;
    options.width = 64;
    options.height = 32;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_TRUE(window->PumpEvents());
    window->Clear(Color(1.0f, 0.0f, 0.0f, 1.0f));
    const FramePixels pixels = window->ReadPixels();
    ASSERT_EQ(pixels.width, 64);
    ASSERT_EQ(pixels.height, 32);
    EXPECT_EQ(pixels.rgba[0], 255);
    EXPECT_EQ(pixels.rgba[1], 0);
    EXPECT_EQ(pixels.rgba[3], 255);

    // The variable must be set, since a path cannot be built from a null pointer.
    const auto path = std::filesystem::path(std::getenv("LANESPLIT_DATA_DIR")) / "shot.png";
    ASSERT_TRUE(WritePng(pixels, path.string(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    window->Present();

    // Pixels with no image in them are refused by the writer.
    FramePixels empty;
    EXPECT_FALSE(WritePng(empty, path.string(), error));
}

TEST_F(WindowTest, AWindowOnADisplayThatCannotBeReachedIsRefusedNotMadeInvisible)
{
    // The other two variables are given as null so that neither offers a way round the bad
    // display.
    ScopedEnvironment environment{
        {"DISPLAY", ":97531"}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}};
    std::string error;
    EXPECT_EQ(Window::Open(WindowOptions{}, error), nullptr);
    EXPECT_EQ(error, "cannot open display :97531");

    // Asked for by name, the offscreen driver is what the caller wants.
    ScopedEnvironment asked{{"SDL_VIDEODRIVER", "offscreen"}};
    WindowOptions small;
    small.width = 32;
    small.height = 32;
    EXPECT_NE(Window::Open(small, error), nullptr) << error;
}

} // namespace
} // namespace engine
