#pragma once
// A headless Runtime for tests: fixed frame time, seeded random sources, a log capture, console
// output off. The data folder is the test process's own (see test_main.cpp).

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/vector.h"

#include <gtest/gtest.h>

#include <memory>

namespace lanesplit::testing {

class HeadlessTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    HeadlessTest()
        : runtime_(std::make_unique<engine::Runtime>(engine::RuntimeOptions{.seed = 12345}))
    {
        runtime_->log().SetConsoleEnabled(false);
        capture_ = std::make_unique<engine::LogCapture>();
    }
    // The Runtime goes before the test's own members, which its teardown callbacks may still use.
    void TearDown() override
    {
        capture_.reset();
        runtime_.reset();
    }

    engine::Runtime& runtime() { return *runtime_; }
    engine::LogCapture& log() { return *capture_; }
    void Frames(int count, double dt = kFrame) { runtime_->RunFrames(count, dt); }
    void Frame(double dt = kFrame) { runtime_->RunFrame(dt); }
    // Touch 0 pressed at `at` (pixels from the bottom-left corner) for one frame, then lifted for one.
    void Tap(engine::Vector2 at)
    {
        runtime_->input().BeginTouch(0, at);
        Frame();
        runtime_->input().EndTouch(0);
        Frame();
    }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::LogCapture> capture_;
};

} // namespace lanesplit::testing
