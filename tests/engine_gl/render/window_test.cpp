#include "engine/render/capture.h"
#include "engine/render/window.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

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

    const auto path = std::filesystem::path(std::getenv("LANESPLIT_DATA_DIR")) / "shot.png";
    ASSERT_TRUE(WritePng(pixels, path.string(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    window->Present();

    FramePixels empty;
    EXPECT_FALSE(WritePng(empty, path.string(), error));
}

// Sets environment variables for the test's length (nullptr: unset) and puts them back after.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
            value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WindowTest, AWindowOnADisplayThatCannotBeReachedIsRefusedNotMadeInvisible)
{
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
