/*
 * Sends each pointer callback through Send, which runs the entries of the matching kind. The
 * handlers only name the kind and pass the pointer data on as BaseEventData, so a listener that
 * needs pointer details must cast it back.
 */
#include "engine/ui/event_trigger.h"

namespace engine {

EventTrigger::~EventTrigger() = default;

void EventTrigger::AddListener(EventTriggerType type, Action<BaseEventData&> action)
{
    // The list can hold several entries of one kind, put there through triggers(). Only the first
    // gets the action, though Send runs them all.
    for (Entry& entry : triggers_) {
        if (entry.eventID == type) {
            entry.callback.Add(std::move(action));
            return;
        }
    }
    Entry& entry = triggers_.emplace_back();
    entry.eventID = type;
    entry.callback.Add(std::move(action));
}

void EventTrigger::Send(EventTriggerType type, BaseEventData& eventData) const
{
    // By index: a callback may add entries.
    for (size_t i = 0; i < triggers_.size(); ++i) {
        if (triggers_[i].eventID == type) {
            // Invokes a copy, because a callback that adds an entry can make the vector reallocate
            // and destroy the event being run.
            const Event<BaseEventData&> callback = triggers_[i].callback;
            callback.Invoke(eventData);
        }
    }
}

void EventTrigger::OnPointerEnter(PointerEventData& eventData)
{
    Send(EventTriggerType::PointerEnter, eventData);
}

void EventTrigger::OnPointerExit(PointerEventData& eventData)
{
    Send(EventTriggerType::PointerExit, eventData);
}

void EventTrigger::OnPointerDown(PointerEventData& eventData)
{
    Send(EventTriggerType::PointerDown, eventData);
}

void EventTrigger::OnPointerUp(PointerEventData& eventData)
{
    Send(EventTriggerType::PointerUp, eventData);
}

void EventTrigger::OnPointerClick(PointerEventData& eventData)
{
    Send(EventTriggerType::PointerClick, eventData);
}

void EventTrigger::OnInitializePotentialDrag(PointerEventData& eventData)
{
    Send(EventTriggerType::InitializePotentialDrag, eventData);
}

void EventTrigger::OnBeginDrag(PointerEventData& eventData)
{
    Send(EventTriggerType::BeginDrag, eventData);
}

void EventTrigger::OnDrag(PointerEventData& eventData)
{
    Send(EventTriggerType::Drag, eventData);
}

void EventTrigger::OnEndDrag(PointerEventData& eventData)
{
    Send(EventTriggerType::EndDrag, eventData);
}

} // namespace engine
