#pragma once
// Puts an SDK overlay canvas above the game (OVERLAY_CANVAS_ORDER) and, when it has a scaler,
// matches height (1) on a tablet in portrait or a phone in landscape, width (0) otherwise.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Canvas;
} // namespace engine

class OverlayCanvas : public engine::Behaviour {
public:
    void Start() override;

    // Set in the editor.
    engine::Ref<engine::Canvas> _canvasUI;
};
