#pragma once
// The service locator module (Main::Service()): at most one service per service type, and
// callbacks that wait for a type and are called with each service registered for it.
//
//   Main::Service()->Register<IAudioService>(audio);                // a component: held weakly
//   Main::Service()->Register<IScores>(std::make_shared<Scores>()); // a plain object: kept alive
//   Main::Service()->Add<IAudioService>(engine::Action<IAudioService*>(this, &Hud::OnAudio));
//   IAudioService* service = Main::Service()->Get<IAudioService>();
//
// T is the type the caller names, not the object's class: one object registered as two types makes
// two entries. A service that is an engine object reads as absent once it is destroyed (Get finds
// nothing, a new one may be registered). A refused registration (the type has a service already)
// is logged and reaches no waiting callback. A callback added while its type has a service is
// called with it at once, then with every later registration. Callbacks run in the order they
// were added; an error one raises stops the later ones and reaches the registering caller, the
// service staying registered. The messages go through Zarvo::Logg, except "double registered",
// which is written straight to the engine's log.

#include "framework/Core/Main/GameFrameworkComponent.h"
#include "framework/Core/Patterns/ObjectRef.h"
#include "framework/Core/Patterns/ServiceLocator/IService.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/action.h"
#include "engine/core/log.h"

#include <algorithm>
#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zarvo {

class ServiceLocatorManager : public GameFrameworkComponent {
public:
    ServiceLocatorManager() = default;
    ServiceLocatorManager(const ServiceLocatorManager&) = delete;
    ~ServiceLocatorManager() override;

    void OnInit() override { }

    // Stores the service for T unless T has one ("Service of type T already registered"), then
    // calls T's waiting callbacks with it.
    template <std::derived_from<IService> T>
    void Register(ObjectRef<T> service)
    {
        if (!service) {
            Logg::LogError("Service of type " + Name<T>()
                + " cannot be registered: no object (a plain object is handed over as a std::shared_ptr)");
            return;
        }
        ObjectRef<void>& slot = k_Services[std::type_index(typeid(T))];
        if (slot.get() != nullptr) {
            Logg::LogError("Service of type " + Name<T>() + " already registered");
            return;
        }
        slot = service;
        if (const CallbacksOf<T>* waiting = Waiting<T>()) {
            // A copy: callbacks may add and remove callbacks of T while they run.
            const engine::Event<T*> callbacks = waiting->callbacks;
            callbacks.Invoke(service.get());
        }
    }

    // Removes T's service when it is `service` itself; otherwise logs "This instance of T is not
    // registered".
    template <std::derived_from<IService> T>
    void Unregister(T* service)
    {
        const auto found = k_Services.find(std::type_index(typeid(T)));
        if (service != nullptr && found != k_Services.end() && found->second.get() == service) {
            k_Services.erase(found);
            return;
        }
        Logg::Log("This instance of " + Name<T>() + " is not registered");
    }

    // T's service; nullptr with "Service of type T not found" when it has none.
    template <std::derived_from<IService> T>
    T* Get()
    {
        T* service = nullptr;
        if (!TryGet(service)) {
            Logg::LogError("Service of type " + Name<T>() + " not found");
        }
        return service;
    }

    // True with T's service, false with nullptr; logs nothing.
    template <std::derived_from<IService> T>
    bool TryGet(T*& result)
    {
        const auto found = k_Services.find(std::type_index(typeid(T)));
        result = found != k_Services.end() ? static_cast<T*>(found->second.get()) : nullptr;
        return result != nullptr;
    }

    // Adds a callback waiting for T; a callback equal to one added before, for any type, logs
    // "double registered" and changes nothing. When T has a service, the new callback is called
    // with it at once.
    template <std::derived_from<IService> T>
    void Add(engine::Action<T*> serviceCallback)
    {
        if (FindRegistered(serviceCallback.Identity()) != k_RegisteredCallbacks.end()) {
            engine::Debug::LogWarning("double registered");
            return;
        }
        std::shared_ptr<CallbacksBase>& list = k_Callbacks[std::type_index(typeid(T))];
        if (!list) {
            list = std::make_shared<CallbacksOf<T>>();
        }
        static_cast<CallbacksOf<T>&>(*list).callbacks.Add(serviceCallback);
        k_RegisteredCallbacks.push_back(serviceCallback.Identity());
        T* service = nullptr;
        if (TryGet(service)) {
            serviceCallback(service);
        }
    }

    // Takes the callback out of T's waiting callbacks and forgets it; one never added is ignored.
    // One added for another type is forgotten too, but stays waiting for that type.
    template <std::derived_from<IService> T>
    void Remove(const engine::Action<T*>& serviceCallback)
    {
        const auto registered = FindRegistered(serviceCallback.Identity());
        if (registered == k_RegisteredCallbacks.end()) {
            return;
        }
        k_RegisteredCallbacks.erase(registered);
        const auto found = k_Callbacks.find(std::type_index(typeid(T)));
        if (found == k_Callbacks.end()) {
            return;
        }
        engine::Event<T*>& callbacks = static_cast<CallbacksOf<T>&>(*found->second).callbacks;
        callbacks.Remove(serviceCallback);
        if (callbacks.empty()) {
            k_Callbacks.erase(found);
        }
    }

private:
    struct CallbacksBase {
        virtual ~CallbacksBase() = default;
    };
    template <typename T>
    struct CallbacksOf final : CallbacksBase {
        engine::Event<T*> callbacks;
    };

    template <typename T>
    static std::string Name()
    {
        return TypeName::Short(typeid(T));
    }

    template <typename T>
    const CallbacksOf<T>* Waiting() const
    {
        const auto found = k_Callbacks.find(std::type_index(typeid(T)));
        return found != k_Callbacks.end() ? static_cast<const CallbacksOf<T>*>(found->second.get()) : nullptr;
    }

    std::vector<engine::ActionIdentity>::iterator FindRegistered(const engine::ActionIdentity& callback)
    {
        return std::find(k_RegisteredCallbacks.begin(), k_RegisteredCallbacks.end(), callback);
    }

    // Each held as its service type, made untyped.
    std::unordered_map<std::type_index, ObjectRef<void>> k_Services;
    // The waiting callbacks of each type, in the order they were added, each once; a type whose
    // list empties is removed.
    std::unordered_map<std::type_index, std::shared_ptr<CallbacksBase>> k_Callbacks;
    // Every added callback, whatever type it waits for: each may be added only once.
    std::vector<engine::ActionIdentity> k_RegisteredCallbacks;
};

} // namespace Zarvo
