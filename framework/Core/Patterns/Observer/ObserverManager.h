#pragma once
// The untyped notification module (Main::Observer()): callbacks are added to named topics, and a
// notification of a topic calls each of its callbacks once, with one optional boxed value:
//
//   Main::Observer()->Add(KeyObserver::KEY_UPDATE_LANGUAGE, ObserverManager::CallBackObserver(this,
//   &Label::Refresh)); Main::Observer()->Notify(KeyObserver::KEY_UPDATE_LANGUAGE);
//   Main::Observer()->Notify("score", 5);   // each callback gets its own copy of the value
//
// A topic holds each callback once (callbacks naming the same receiver and operation are equal);
// they are called in the order they were added. Topics are compared exactly and, once made, stay.
// An error a callback raises ends the notification and reaches the notifier. Adding to or removing
// from the topic being notified, from inside one of its callbacks, ends the notification with an
// engine::InvalidOperationException once that callback returns (the change stays made). Nothing is
// logged.

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Patterns/CallbackList.h"

#include "engine/core/action.h"
#include "engine/core/boxed.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Zarvo {

class ObserverManager : public GameFrameworkComponent {
public:
    // Takes the notified value (empty for a notification without one).
    using CallBackObserver = engine::Action<engine::Boxed>;
    using Topic = CallbackList<CallBackObserver>;

    ObserverManager() = default;
    ObserverManager(const ObserverManager&) = delete;
    ~ObserverManager() override;

    void OnInit() override { }

    // Adds the callback to the topic unless an equal one is there.
    void Add(std::string_view topicName, CallBackObserver callbackObserver);
    // Removes the equal callback from the topic when it is there.
    void Remove(std::string_view topicName, const CallBackObserver& callbackObserver);
    // Calls every callback of the topic with no value.
    void Notify(std::string_view topicName);
    // Calls every callback of the topic with the value (see engine::Boxed for what it holds).
    template <typename T>
    void Notify(std::string_view topicName, const T& Data)
    {
        NotifyValue(topicName, engine::Boxed(Data));
    }
    // Removes every topic with its callbacks.
    void RemoveAllListeners();

    // The callbacks of each topic; adding to, removing from or notifying a topic makes it.
    std::map<std::string, std::shared_ptr<Topic>, std::less<>> k_ObserverCallBack;

private:
    const std::shared_ptr<Topic>& CreateListObserverForTopic(std::string_view topicName);
    void NotifyValue(std::string_view topicName, const engine::Boxed& value);
};

} // namespace Zarvo
