#pragma once
// Turns input into UI events. Exactly one event system is current: the first enabled one that is
// still enabled. Each frame the UI has it run its input module (see UISystem for when).

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_event_data.h"

#include <cstdint>
#include <vector>

namespace engine {

class BaseInputModule;

class EventSystem : public Behaviour {
public:
    EventSystem() = default;
    EventSystem(const EventSystem&) = default;
    ~EventSystem() override;

    // nullptr when no event system is enabled.
    static EventSystem* current();

    // Pixels a pointer must move from its press before a drag starts.
    int32_t pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int32_t pixels) { pixelDragThreshold_ = pixels; }

    // The first enabled input module on this object.
    BaseInputModule* currentInputModule() const;

    // Every enabled raycaster's hits at eventData.position, front first: overlay canvases before
    // camera ones, then higher camera depth, higher sorting order, later drawn, nearer, and the
    // raycaster's own order.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

    // Whether the pointer (a finger id, or -1 for the mouse) is over a UI object.
    bool IsPointerOverGameObject(int32_t pointerId = -1) const;

    // Runs the input module once; the UI calls it each frame on the current event system.
    void Process();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    int32_t pixelDragThreshold_ = 10;
};

} // namespace engine
