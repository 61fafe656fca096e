#pragma once
// The typed publish-and-subscribe module (Main::Event()). A subscriber registers a callback for one
// event class; a publication calls every callback registered for exactly the event's class, in the
// order of subscription, each with the same event object:
//
//   Main::Event()->Subscribe<CurrencyChangedEvent>(engine::Action<CurrencyChangedEvent&>(this,
//   &Coins::OnChanged)); Main::Event()->Publish(CurrencyChangedEvent{...});
//   Main::Event()->Unsubscribe<CurrencyChangedEvent>(engine::Action<CurrencyChangedEvent&>(this,
//   &Coins::OnChanged));
//
// Subscribers of a base class of the event's class are not called. An error a callback raises ends
// the delivery and reaches the publisher. Subscribing or unsubscribing for the class being
// delivered, from inside one of its callbacks, ends the delivery with an
// engine::InvalidOperationException once that callback returns (the change stays made); other
// classes may change meanwhile. Nothing is logged.

#include "framework/Core/EventManager/GameEvent.h"
#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Patterns/CallbackList.h"

#include "engine/core/action.h"

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace Zarvo {

class EventBusManager : public GameFrameworkComponent {
public:
    EventBusManager() = default;
    EventBusManager(const EventBusManager&) = delete;
    ~EventBusManager() override;

    void OnInit() override { }

    // Appends the callback to the subscriptions of T; the same callback twice is called twice.
    template <std::derived_from<GameEvent> T>
    void Subscribe(engine::Action<T&> callback)
    {
        std::shared_ptr<Subscribers>& list = k_Subscribers[std::type_index(typeid(T))];
        if (!list) {
            list = std::make_shared<SubscribersOf<T>>();
        }
        static_cast<SubscribersOf<T>&>(*list).callbacks.Add(std::move(callback));
    }

    // Removes the first subscription of T whose callback equals `callback`; nothing when none.
    template <std::derived_from<GameEvent> T>
    void Unsubscribe(const engine::Action<T&>& callback)
    {
        const auto found = k_Subscribers.find(std::type_index(typeid(T)));
        if (found != k_Subscribers.end()) {
            static_cast<SubscribersOf<T>&>(*found->second).callbacks.RemoveFirst(callback);
        }
    }

    // Delivers the event to the subscribers of its exact class; nothing for a missing event.
    void Publish(GameEvent* event);
    void Publish(GameEvent& event) { Publish(&event); }
    void Publish(GameEvent&& event) { Publish(&event); }

private:
    // The subscriptions of one event class.
    struct Subscribers {
        virtual ~Subscribers() = default;
        virtual void Deliver(GameEvent& event) const = 0;
    };
    template <typename T>
    struct SubscribersOf final : Subscribers {
        void Deliver(GameEvent& event) const override
        {
            callbacks.Walk([&event](const engine::Action<T&>& callback) { callback(static_cast<T&>(event)); },
                [] { return Describe(typeid(T)); });
        }
        CallbackList<engine::Action<T&>> callbacks;
    };

    // "The subscribers of Zarvo.SomeEvent".
    static std::string Describe(const std::type_info& type);

    // Made for a class at its first subscription and kept, empty or not.
    std::unordered_map<std::type_index, std::shared_ptr<Subscribers>> k_Subscribers;
};

} // namespace Zarvo
