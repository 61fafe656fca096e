#pragma once
// Event handler interfaces, and sending an event to the handlers on an object or to the nearest
// object, from a given one up through its ancestors, that has a handler.
//
// A handler is a component that implements the interface; a behaviour must be enabled on an active
// object. Every handler on the target object gets the event, in component order. An exception
// from a handler is logged and the others still run.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/pointer_event_data.h"

#include <exception>

namespace engine {

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Sent at the press to the object that would be dragged, before any drag starts.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

struct ExecuteEvents {
    template <typename Handler>
    using Function = void (Handler::*)(PointerEventData&);

    // True when the component is a live handler of the kind.
    template <typename Handler>
    static Handler* AsHandler(Component* component)
    {
        if (component == nullptr || component->destroyed()) {
            return nullptr;
        }
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component);
            behaviour != nullptr && !behaviour->isActiveAndEnabled()) {
            return nullptr;
        }
        return dynamic_cast<Handler*>(component);
    }

    template <typename Handler>
    static bool CanHandleEvent(const GameObject* target)
    {
        if (target == nullptr || target->destroyed()) {
            return false;
        }
        for (int32_t i = 0; i < target->componentCount(); ++i) {
            if (AsHandler<Handler>(target->GetComponentAtIndex(i)) != nullptr) {
                return true;
            }
        }
        return false;
    }

    // Sends the event to every handler on the object; false when it has none.
    template <typename Handler>
    static bool Execute(GameObject* target, PointerEventData& eventData, Function<Handler> function)
    {
        if (target == nullptr || target->destroyed()) {
            return false;
        }
        bool handled = false;
        // Handlers may add or remove components: the count is read again each time round.
        for (int32_t i = 0; i < target->componentCount(); ++i) {
            Component* component = target->GetComponentAtIndex(i);
            Handler* handler = AsHandler<Handler>(component);
            if (handler == nullptr) {
                continue;
            }
            handled = true;
            try {
                (handler->*function)(eventData);
            } catch (const std::exception& error) {
                Debug::LogException(error, component);
            }
            if (target->destroyed()) {
                break;
            }
        }
        return handled;
    }

    // The object itself or its nearest ancestor with a handler of the kind.
    template <typename Handler>
    static GameObject* GetEventHandler(GameObject* start)
    {
        for (Transform* at = start != nullptr ? start->transform() : nullptr; at != nullptr;
             at = at->parent()) {
            if (CanHandleEvent<Handler>(at->gameObject())) {
                return at->gameObject();
            }
        }
        return nullptr;
    }

    // Sends the event to the nearest handler from `start` up; returns the object that got it.
    template <typename Handler>
    static GameObject* ExecuteHierarchy(
        GameObject* start, PointerEventData& eventData, Function<Handler> function)
    {
        GameObject* target = GetEventHandler<Handler>(start);
        if (target != nullptr) {
            Execute<Handler>(target, eventData, function);
        }
        return target;
    }
};

} // namespace engine
