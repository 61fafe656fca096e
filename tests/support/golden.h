#pragma once
// Golden pictures: a rendered frame compared with tests/golden/<name>.png, one folder for the GL
// tests of every layer. Software rasterisers differ a little between framebuffer paths and
// releases, so a pixel counts as different only when a channel is off by more than
// `channelTolerance`, and the frame matches while at most `maxDifferentFraction` of its pixels
// differ. With LANESPLIT_UPDATE_GOLDEN=1 (tools/update-golden) the frame is written as the new
// golden picture instead. A mismatch leaves the frame as <name>.actual.png in the test's data folder.

#include "engine/render/window.h"

#include <gtest/gtest.h>

#include <string>

namespace lanesplit::testing {

struct GoldenTolerance {
    int channelTolerance = 8;
    double maxDifferentFraction = 0.005;
};

::testing::AssertionResult MatchesGolden(
    const engine::FramePixels& frame, const std::string& name, GoldenTolerance tolerance = {});

// The folder of the golden pictures in the source tree.
std::string GoldenFolder();

} // namespace lanesplit::testing
