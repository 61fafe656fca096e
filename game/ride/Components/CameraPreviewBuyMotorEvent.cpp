#include "game/ride/Components/CameraPreviewBuyMotorEvent.h"

#include "game/ride/Screens/GameScreens.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void CameraPreviewBuyMotorEvent::DeActiveEvent()
{
    if (OnPreviewBuyMotorComplete) {
        OnPreviewBuyMotorComplete();
    }
    if (IMenuMainUI* menu = GameScreens::Get<IMenuMainUI>()) {
        // The screen is a view on its own object: its first child is the panel the preview hid.
        if (auto* view = dynamic_cast<engine::Component*>(menu)) {
            engine::Transform* screen = view->transform();
            if (screen->childCount() > 0) {
                screen->GetChild(0)->gameObject()->SetActive(true);
            }
        }
        menu->PlayAnim(false);
    }
    gameObject()->SetActive(false);
}
