#pragma once
// Receives every pointer event on its object and passes each to the callbacks of the entries of
// its kind, in entry order. Being a handler of every kind, it also takes presses, clicks and drags
// that would otherwise go to its ancestors.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/ui/execute_events.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class EventTriggerType : int32_t {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Event<BaseEventData&> callback;
    };

    EventTrigger() = default;
    EventTrigger(const EventTrigger&) = default;
    ~EventTrigger() override;

    std::vector<Entry>& triggers() { return triggers_; }
    const std::vector<Entry>& triggers() const { return triggers_; }
    // Adds an action to the first entry of the kind, making the entry when there is none.
    void AddListener(EventTriggerType type, Action<BaseEventData&> action);

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    void Send(EventTriggerType type, BaseEventData& eventData) const;

    std::vector<Entry> triggers_;
};

} // namespace engine
