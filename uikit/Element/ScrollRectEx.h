#pragma once
// A scroll view that hands a drag it cannot scroll (mostly across its own axis) to the scroll
// views above it, so a horizontal list inside a vertical page, or the reverse, works with one
// finger. The direction is decided when the drag begins; a drag exactly diagonal stays here.

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/scroll_rect.h"

namespace Plintra {

class ScrollRectEx : public engine::ScrollRect {
public:
    ScrollRectEx() = default;
    // A copy is not routing a drag.
    ScrollRectEx(const ScrollRectEx& other);
    ~ScrollRectEx() override;

    // The ancestors' handlers first, then this view's own.
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The drag in progress belongs to the scroll views above.
    bool routeToParent = false;

private:
    // Sends the event to every handler of kind T on the ancestors.
    template <typename T>
    void ToParents(engine::PointerEventData& eventData, void (T::*handler)(engine::PointerEventData&))
    {
        DoForParents<T>([&eventData, handler](T& parent) { (parent.*handler)(eventData); });
    }
    // Calls `action` with every live handler of kind T on each ancestor, parent first.
    template <typename T, typename F>
    void DoForParents(F action)
    {
        for (engine::Transform* at = transform()->parent(); at != nullptr; at = at->parent()) {
            engine::GameObject* object = at->gameObject();
            for (int32_t i = 0; i < object->componentCount(); ++i) {
                if (T* handler = engine::ExecuteEvents::AsHandler<T>(object->GetComponentAtIndex(i))) {
                    action(*handler);
                }
            }
        }
    }
};

} // namespace Plintra
