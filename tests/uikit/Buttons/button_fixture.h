#pragma once
// Buttons on a headless Runtime (0.02 s frames): an 800 x 600 screen with an event system and an
// overlay canvas; a button is a 100 x 100 image, at the screen's centre unless placed, pressed and
// released by a finger through the event system. Its events are counted.

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_module.h"
#include "tests/support/headless.h"
#include "uikit/Buttons/BaseButton.h"

#include <string>

namespace lanesplit::testing {

class ButtonTest : public HeadlessTest {
protected:
    static constexpr engine::Vector2 kCentre{400.0f, 300.0f};

    ButtonTest()
    {
        engine::GetOrAddSubsystem<engine::ScreenState>()->SetSize(800, 600);
        engine::GameObject* system = engine::GameObject::Create("EventSystem");
        system->AddComponent<engine::EventSystem>();
        system->AddComponent<engine::StandaloneInputModule>();
        canvas_ = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        canvas_->gameObject()->AddComponent<engine::GraphicRaycaster>();
    }

    // A 100 x 100 image on the canvas, centred on the screen.
    engine::GameObject* MakeImage(const std::string& name = "Button")
    {
        auto* image = engine::GameObject::Create(name)->AddComponent<engine::Image>();
        image->transform()->SetParent(canvas_->transform(), false);
        image->rectTransform()->SetSizeDelta({100.0f, 100.0f});
        return image->gameObject();
    }

    // Counts the button's three events.
    void Count(Plintra::BaseButton* button)
    {
        button->OnPointerDownEvent.Add([this] { ++downs; });
        button->OnPointerUpEvent.Add([this] { ++ups; });
        button->OnSoundPlayEvent.Add([this] { ++sounds; });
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
    int downs = 0;
    int ups = 0;
    int sounds = 0;
};

} // namespace lanesplit::testing
