#pragma once
// Buttons on the kit's test canvas: a button is a 100 x 100 image, at the screen's centre unless
// placed, pressed and released by a finger through the event system. Its events are counted.

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "tests/uikit/ui_fixture.h"
#include "uikit/Buttons/BaseButton.h"

#include <string>

namespace lanesplit::testing {

class ButtonTest : public UiTest {
protected:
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

    int downs = 0;
    int ups = 0;
    int sounds = 0;
};

} // namespace lanesplit::testing
