#pragma once
// The process-wide dependency container. Providers (IProvider) publish objects through marked
// provider operations; the container binds each result under the operation's declared type and
// the mark's key. Consumers mark fields, properties and methods; the container fills them from its
// bindings. InstallBindAndInjects() does a whole scene: every active provider behaviour is bound,
// then every behaviour with injection points is injected. Classes declare their marked members
// next to themselves and are registered once per Runtime (see DIMembers.h).
//
// Bindings and the list of injected objects belong to the process and survive scene changes. An
// engine object bound or injected is held weakly: once destroyed it reads as absent (a resolution
// finds nothing, a keyed binding may be made again, re-injection passes it over). A plain object
// given as a std::shared_ptr is kept alive by its binding.
//
// Every line goes through Zarvo::Logg. Missing bindings never stop an injection: each failed point
// is reported and the rest go on. An error raised by a provider operation, an injected method or a
// property setter ends the operation in progress and reaches its caller.

#include "framework/Core/Patterns/DI/DIMembers.h"
#include "framework/Core/Patterns/DI/IProvider.h"
#include "framework/Core/Patterns/ObjectRef.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
class Behaviour;
}

namespace Zarvo {

class DIContainer {
public:
    // Registers C's marked members (C::DeclareInjection) in this Runtime. A component class is also
    // entered in the class registry with the marks of what it declares.
    template <typename C>
    static void RegisterClass()
    {
        engine::Runtime* runtime = engine::Runtime::current();
        if (runtime == nullptr) {
            return;
        }
        DIMembers<C> members;
        C::DeclareInjection(members);
        const DIClassInfo& info = members.info();
        if constexpr (std::derived_from<C, engine::Component>) {
            std::vector<std::string> marks;
            if (info.HasInjectionPoints()) {
                marks.emplace_back(InjectAttribute::kMark);
            }
            if (!info.providers.empty()) {
                marks.emplace_back(ProvideAttribute::kMark);
            }
            runtime->classes().Register<C>(std::move(marks));
        }
        runtime->GetOrAddSubsystem<DIClasses>()->Add(std::type_index(typeid(C)), info);
    }

    // Binds every active provider behaviour of the loaded scenes, then injects every one with
    // injection points, both in instance-id order.
    static void InstallBindAndInjects();

    // Binds the results of every provider operation of the provider.
    static void Bind(IProvider* provider);
    // Binds the instance when it is a provider; otherwise logs why not.
    template <typename T>
    requires(!std::same_as<T, IProvider>) static void Bind(T* instance)
    {
        if (instance == nullptr) {
            Logg::LogError("Instance cannot be null.");
            return;
        }
        IProvider* provider = nullptr;
        if constexpr (std::is_base_of_v<IProvider, T>) {
            provider = instance;
        } else if constexpr (std::is_polymorphic_v<T>) {
            provider = dynamic_cast<IProvider*>(instance);
        }
        if (provider == nullptr) {
            Logg::LogError("Instance does not contain the required component IProvider."
                + TypeName::Full(TypeOf(instance)));
            return;
        }
        Bind(provider);
    }

    // Makes a copy of the template in the scene; its providers are bound by the next scene
    // installation. Logs when the template is missing or its copy carries no provider.
    static void BindFromTemplate(engine::GameObject* templateObject);
    // A copy of the template (nullptr when there is none); binds nothing.
    template <std::derived_from<engine::Object> T>
    static T* BindFromTemplate(T* templateObject)
    {
        if (templateObject == nullptr) {
            Logg::LogError("Template cannot be null.");
            return nullptr;
        }
        T* copy = engine::Object::Instantiate(templateObject);
        if (copy == nullptr) {
            Logg::LogError("Template does not contain the required component IProvider.");
        }
        return copy;
    }

    // Without a key (or with an empty one) removes every binding of T; with one, that binding.
    template <typename T>
    static void UnBind(std::string_view key = {})
    {
        UnBind(DIType::Of<T>(), key);
    }

    // Fills the target's injection points: fields, then methods, then properties.
    template <typename T>
    static void Inject(T* target)
    {
        InjectTarget(TargetOf(target, ObjectRef<T>(target)));
    }
    // The same for a plain object, which the list of injected objects then keeps alive.
    template <typename T>
    static void Inject(const std::shared_ptr<T>& target)
    {
        InjectTarget(TargetOf(target.get(), ObjectRef<T>(target)));
    }

    // Binds the instance, injects it, then injects again every object injected so far (the
    // instance included), each announced with "[Injected]: " + its class.
    template <typename T>
    static void ProvideAndBind(T* instance)
    {
        Bind(instance);
        Inject(instance);
        ReinjectAll();
    }

    // The object bound to T under the key (none or empty: the binding without a key), or nullptr
    // with the "[Resolve]" error.
    template <typename T>
    static T* Resolve(std::string_view key = {})
    {
        return static_cast<T*>(Resolve(std::type_index(typeid(T)), TypeName::Short(typeid(T)), key).get());
    }

    // Reports the marked fields of the scene's behaviours that hold nothing and whose type no
    // provider of the scene provides.
    static void ValidateDependencies();

    // Each bound type with its live bound objects.
    static std::map<std::type_index, std::vector<ObjectRef<void>>> GetRegisteredDependencies();

    // Removes every binding (the list of injected objects stays).
    static void ClearDependencies();
    template <typename T>
    static void ClearDependencies()
    {
        k_Registry.erase(std::type_index(typeid(T)));
    }

private:
    // An object as the member tables take it: the address of its most-derived object and its
    // exact class.
    struct Target {
        ObjectRef<void> ref;
        void* self = nullptr;
        const std::type_info* type = &typeid(void);
    };
    struct Bindings {
        std::string typeName;
        std::unordered_map<std::string, ObjectRef<void>> byKey;
    };

    template <typename T>
    static const std::type_info& TypeOf(T* object)
    {
        if constexpr (std::is_polymorphic_v<T>) {
            return typeid(*object);
        } else {
            return typeid(T);
        }
    }
    template <typename T>
    static Target TargetOf(T* object, ObjectRef<void> ref)
    {
        if (object == nullptr) {
            return {};
        }
        void* self = nullptr;
        if constexpr (std::is_polymorphic_v<T>) {
            self = dynamic_cast<void*>(const_cast<std::remove_const_t<T>*>(object));
        } else {
            self = const_cast<std::remove_const_t<T>*>(object);
        }
        return {std::move(ref), self, &TypeOf(object)};
    }

    static const DIClassInfo* ClassOf(std::type_index type);
    static std::vector<engine::Behaviour*> FindSceneComponents();
    static bool IsInjectable(const engine::Component& component);
    static std::vector<std::type_index> GetProvidedDependencies(
        const std::vector<engine::Behaviour*>& providers);
    static ObjectRef<void> Resolve(std::type_index type, const std::string& typeName, std::string_view key);
    static void UnBind(const DIType& type, std::string_view key);
    static void InjectTarget(const Target& target);
    static void ReinjectAll();

    // The bindings: type, then key ("" for none).
    inline static std::unordered_map<std::type_index, Bindings> k_Registry;
    // Every object injected so far, once each, in the order of its first injection.
    inline static std::vector<Target> _injectedObjects;
};

} // namespace Zarvo
