#include "framework/Core/EventManager/EventBusManager.h"

#include "framework/Utility/TypeName.h"

namespace Zarvo {

EventBusManager::~EventBusManager() = default;

std::string EventBusManager::Describe(const std::type_info& type)
{
    return "The subscribers of " + TypeName::Full(type);
}

void EventBusManager::Publish(GameEvent* event)
{
    if (event == nullptr) {
        return;
    }
    const auto found = k_Subscribers.find(std::type_index(typeid(*event)));
    if (found == k_Subscribers.end()) {
        return;
    }
    // Held for the walk: the list lives on whatever its callbacks do.
    const std::shared_ptr<const Subscribers> subscribers = found->second;
    subscribers->Deliver(*event);
}

} // namespace Zarvo
