#pragma once
// The kit's widgets on a headless Runtime (0.02 s frames): an 800 x 600 screen with an event
// system and an overlay canvas, and a finger to press, move and lift.

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_module.h"
#include "tests/support/headless.h"

namespace lanesplit::testing {

class UiTest : public HeadlessTest {
protected:
    static constexpr engine::Vector2 kCentre{400.0f, 300.0f};

    UiTest()
    {
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(800, 600);
        engine::GameObject* system = engine::GameObject::Create("EventSystem");
        system->AddComponent<engine::EventSystem>();
        system->AddComponent<engine::StandaloneInputModule>();
        canvas_ = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        canvas_->gameObject()->AddComponent<engine::GraphicRaycaster>();
    }

    // A finger goes down (or up) before the next frame, which handles it.
    void Press(engine::Vector2 at = kCentre, int finger = 0)
    {
        runtime().input().BeginTouch(finger, at);
        Frame();
    }
    void Release(int finger = 0)
    {
        runtime().input().EndTouch(finger);
        Frame();
    }

    engine::Canvas* canvas_ = nullptr;
};

} // namespace lanesplit::testing
