#pragma once
// A headless Runtime with a UI scene: an 800 x 600 screen and a root canvas "Canvas" in the active
// scene. With pointers, an object "EventSystem" (EventSystem, StandaloneInputModule) made first and
// a GraphicRaycaster on the canvas, so touches reach the canvas's widgets.

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_module.h"
#include "tests/support/headless.h"

namespace lanesplit::testing {

class UISceneTest : public HeadlessTest {
protected:
    static constexpr int32_t kScreenWidth = 800;
    static constexpr int32_t kScreenHeight = 600;
    enum class Pointers {
        Off,
        On
    };

    explicit UISceneTest(Pointers pointers = Pointers::Off)
    {
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(kScreenWidth, kScreenHeight);
        if (pointers == Pointers::On) {
            engine::GameObject* system = engine::GameObject::Create("EventSystem");
            events_ = system->AddComponent<engine::EventSystem>();
            system->AddComponent<engine::StandaloneInputModule>();
        }
        canvas_ = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        if (pointers == Pointers::On) {
            canvas_->gameObject()->AddComponent<engine::GraphicRaycaster>();
        }
    }

    engine::InputState& input() { return runtime().input(); }

    engine::Canvas* canvas_ = nullptr;
    engine::EventSystem* events_ = nullptr; // with pointers only
};

} // namespace lanesplit::testing
