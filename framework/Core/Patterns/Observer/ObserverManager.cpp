#include "framework/Core/Patterns/Observer/ObserverManager.h"

namespace Zarvo {

ObserverManager::~ObserverManager() = default;

const std::shared_ptr<ObserverManager::Topic>& ObserverManager::CreateListObserverForTopic(
    std::string_view topicName)
{
    auto found = k_ObserverCallBack.find(topicName);
    if (found == k_ObserverCallBack.end()) {
        found = k_ObserverCallBack.emplace(std::string(topicName), std::make_shared<Topic>()).first;
    }
    return found->second;
}

void ObserverManager::Add(std::string_view topicName, CallBackObserver callbackObserver)
{
    CreateListObserverForTopic(topicName)->AddUnique(std::move(callbackObserver));
}

void ObserverManager::Remove(std::string_view topicName, const CallBackObserver& callbackObserver)
{
    CreateListObserverForTopic(topicName)->RemoveFirst(callbackObserver);
}

void ObserverManager::Notify(std::string_view topicName)
{
    NotifyValue(topicName, engine::Boxed());
}

void ObserverManager::NotifyValue(std::string_view topicName, const engine::Boxed& value)
{
    // Held for the walk, so that RemoveAllListeners from a callback leaves it whole.
    const std::shared_ptr<const Topic> topic = CreateListObserverForTopic(topicName);
    topic->Walk([&value](const CallBackObserver& callback) { callback(value); },
        [topicName] { return "The callbacks of the topic \"" + std::string(topicName) + "\""; });
}

void ObserverManager::RemoveAllListeners()
{
    k_ObserverCallBack.clear();
}

} // namespace Zarvo
