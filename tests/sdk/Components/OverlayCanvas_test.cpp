/*
 * Checks that the overlay's canvas takes its sorting order from the SDK settings and that its
 * scaler's match follows both screen shape and orientation. The settings service is spawned first;
 * each row then sets a screen size, builds an overlay and reads it after one frame.
 */
#include "sdk/Components/OverlayCanvas.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "sdk/Managers/DataSdkManager.h"
#include "tests/sdk/sdk_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using lanesplit::testing::Spawn;

class OverlayCanvasTest : public lanesplit::testing::SdkTest { };

TEST_F(OverlayCanvasTest, TheOverlayDrawsAboveTheGameAndMatchesBySideAndShape)
{
    SdkSettings settings;
    settings.OVERLAY_CANVAS_ORDER = 612;
    Spawn<DataSdkManager>("DataSdkManager", std::make_shared<const SdkSettings>(settings));
    struct Case {
        const char* name;
        int32_t width, height;
        float match;
    };
    // The long side is about 2.2 times the short one on the phones and 1.33 times on the tablets;
    // turning either device swaps 0 and 1.
    for (const Case& c :
        std::vector<Case>{{"phone portrait", 1080, 2400, 0.0f}, {"phone landscape", 2400, 1080, 1.0f},
            {"tablet portrait", 1536, 2048, 1.0f}, {"tablet landscape", 2048, 1536, 0.0f}}) {
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(c.width, c.height);
        engine::GameObject* object = engine::GameObject::Create("Overlay");
        auto* canvas = object->AddComponent<engine::Canvas>();
        auto* scaler = object->AddComponent<engine::CanvasScaler>();
        // No row expects 0.5, so a match left unwritten fails.
        scaler->SetMatchWidthOrHeight(0.5f);
        object->AddComponent<OverlayCanvas>()->_canvasUI = canvas;
        Frame();
        EXPECT_EQ(canvas->sortingOrder(), 612) << c.name;
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match) << c.name;
    }
}

} // namespace
