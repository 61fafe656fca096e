#pragma once
// An offscreen window for framework tests that draw: the framework's log switch on and its module
// registry empty at the start of each test, as in FrameworkTest, and the canvas pass on.

#include "framework/Core/Main/Main.h"
#include "framework/Development/Debug/Logg.h"
#include "tests/support/offscreen.h"

#include "engine/render/canvas_renderer.h"

namespace Zarvo::testing {

class FrameworkGlTest : public lanesplit::testing::OffscreenTest {
protected:
    FrameworkGlTest(int width, int height)
        : OffscreenTest(width, height)
    {
        Logg::SetLogEnabled(true);
        Main::SGameFrameworkComponents().Clear();
    }

    void SetUp() override
    {
        OffscreenTest::SetUp();
        engine::GetOrAddSubsystem<engine::CanvasRenderer>();
    }
};

} // namespace Zarvo::testing
