#pragma once
// A headless Runtime with an offscreen window and its GL 3.3 context, for tests that draw (the
// screenshot and canvas tests of every layer, in <layer>_gl_tests). Compare frames with
// MatchesGolden (golden.h).

#include "engine/core/color.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/window.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace lanesplit::testing {

class OffscreenTest : public HeadlessTest {
protected:
    explicit OffscreenTest(int width = 160, int height = 120)
        : width_(width)
        , height_(height)
    {
    }

    void SetUp() override { Open(width_, height_); }
    // Opens the window (again, at another size: the renderers start over in the new context).
    void Open(int width, int height)
    {
        window_.reset();
        // Catches use of GL newer than the 3.3 the game asks for.
        ::setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
        engine::WindowOptions options;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        std::string error;
        window_ = engine::Window::Open(options, error);
        ASSERT_NE(window_, nullptr) << error;
        // Whoever opens the window creates the 3D passes, as the game does.
        engine::GetOrAddSubsystem<engine::SceneRenderer>();
    }
    // The Runtime (and the renderers' GPU objects) go while the context is still there.
    void TearDown() override
    {
        HeadlessTest::TearDown();
        window_.reset();
    }

    engine::Window& window() { return *window_; }

    // Runs frames, each on a back buffer cleared to `background`, and returns the last one's pixels.
    engine::FramePixels Draw(int frames = 1, engine::Color background = engine::Color::black)
    {
        engine::FramePixels pixels;
        for (int i = 0; i < frames; ++i) {
            window_->Clear(background);
            Frame();
            pixels = window_->ReadPixels();
            window_->Present();
        }
        return pixels;
    }

    // The pixel at (x, y), counted from the bottom-left corner.
    static engine::Color32 At(const engine::FramePixels& pixels, int x, int y)
    {
        const uint8_t* p = &pixels.rgba[static_cast<size_t>((y * pixels.width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }

private:
    int width_;
    int height_;
    std::unique_ptr<engine::Window> window_;
};

} // namespace lanesplit::testing
