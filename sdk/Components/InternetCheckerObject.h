#pragma once
// The no-internet popup's component: one button opens the device's Wi-Fi settings (the popup stays
// open), the other closes the popup. Either may be missing. Both are bound when the popup's copy
// wakes. Closing does not stop the check: a device still offline gets the popup back at the next
// pass.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Button;
} // namespace engine

class InternetCheckerObject : public engine::Behaviour {
public:
    void Awake() override;

    void OpenSettings();
    void OnClose();

    // Set in the editor; may be missing.
    engine::Ref<engine::Button> _openSettings;
    engine::Ref<engine::Button> _closeButton;
};
