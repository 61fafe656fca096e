/*
 * Compares a rendered frame with a stored PNG and reports the result as a gtest assertion. A call
 * takes one of two paths: in update mode it writes the frame and returns; otherwise it checks that
 * the picture exists, decodes and has the frame's size, and only then counts differing pixels.
 */
#include "tests/support/golden.h"

#include "engine/io/image.h"
#include "engine/render/capture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace lanesplit::testing {

std::string GoldenFolder()
{
    // Given by the build, so that the folder is found however the compiler spells source paths.
    return LANESPLIT_GOLDEN_DIR;
}

::testing::AssertionResult MatchesGolden(
    const engine::FramePixels& frame, const std::string& name, GoldenTolerance tolerance)
{
    const std::filesystem::path golden = std::filesystem::path(GoldenFolder()) / (name + ".png");
    std::string error;
    const char* update = std::getenv("LANESPLIT_UPDATE_GOLDEN");
    // Only the exact value "1" switches to writing; "0" or "true" still compares. The null test
    // comes first because std::string cannot be built from a null pointer.
    if (update != nullptr && std::string(update) == "1") {
        if (!engine::WritePng(frame, golden.string(), error)) {
            return ::testing::AssertionFailure() << "cannot write " << golden << ": " << error;
        }
        // The previous picture is in git; the atomic write's backup does not belong beside it.
        std::error_code ignored;
        std::filesystem::remove(golden.string() + ".bak", ignored);
        return ::testing::AssertionSuccess() << "wrote " << golden;
    }
    if (!std::filesystem::is_regular_file(golden)) {
        return ::testing::AssertionFailure()
            << "no golden picture " << golden << " (the file is missing); run tools/update-golden";
    }
    std::ifstream in(golden, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<engine::io::Image> expected = engine::io::DecodeImage(bytes, {}, &error);
    if (!expected) {
        return ::testing::AssertionFailure()
            << "no golden picture " << golden << " (" << error << "); run tools/update-golden";
    }
    // The loop below uses one index for both pixel buffers, so the sizes must agree first: 100x50
    // and 50x100 have equally many pixels but would pair up the wrong ones.
    if (expected->width != frame.width || expected->height != frame.height) {
        return ::testing::AssertionFailure()
            << "golden " << golden << " is " << expected->width << "x" << expected->height << ", the frame "
            << frame.width << "x" << frame.height;
    }
    size_t different = 0;
    int worst = 0;
    const size_t pixels = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
    for (size_t i = 0; i < pixels; ++i) {
        int off = 0;
        // Alpha is left out. A pixel's difference is its largest channel difference: 3, 9 and 0
        // give 9, which counts as different under the default tolerance of 8, while 8 itself does
        // not.
        for (size_t c = 0; c < 3; ++c) {
            off = std::max(off, std::abs(int(frame.rgba[i * 4 + c]) - int(expected->pixels[i * 4 + c])));
        }
        worst = std::max(worst, off);
        different += off > tolerance.channelTolerance ? 1 : 0;
    }
    const double fraction = static_cast<double>(different) / static_cast<double>(pixels);
    // With the defaults, a 200x100 frame has 20000 pixels: 100 different ones make exactly 0.005
    // and pass, 101 fail.
    if (fraction > tolerance.maxDifferentFraction) {
        const char* folder = std::getenv("LANESPLIT_DATA_DIR");
        const std::filesystem::path actual
            = std::filesystem::path(folder != nullptr ? folder : ".") / (name + ".actual.png");
        engine::WritePng(frame, actual.string(), error);
        return ::testing::AssertionFailure()
            << different << " of " << pixels << " pixels (" << fraction * 100.0 << "%) differ from " << golden
            << " by more than " << tolerance.channelTolerance << " (worst " << worst << "); the frame is in "
            << actual;
    }
    return ::testing::AssertionSuccess();
}

} // namespace lanesplit::testing
