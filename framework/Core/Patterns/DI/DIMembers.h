#pragma once
// What the dependency container knows of a class: its marked members, declared next to the class
// in a static function and registered once per Runtime, in a fixed order:
//
//   class Player : public Actor {
//   public:
//       static void DeclareInjection(Zarvo::DIMembers<Player>& members)
//       {
//           members.Base<Actor>(); // Actor's own marked members, but its private ones
//           members.Field("weapon", &Player::weapon, Zarvo::InjectAttribute{});
//           members.Method("Construct", &Player::Construct, Zarvo::InjectAttribute{"main"});
//           members.Property("Audio", &Player::SetAudio, Zarvo::InjectAttribute{});
//           members.Provide("ProvideSword", &Player::ProvideSword, Zarvo::ProvideAttribute{});
//       }
//   private:
//       engine::Ref<Weapon> weapon;          // or Zarvo::ObjectRef<Weapon> for plain objects
//       void Construct(IAudio* audio, Config* config);
//       void SetAudio(IAudio* audio);
//       Sword* ProvideSword();               // or engine::Ref<X>, std::shared_ptr<X>, ObjectRef<X>
//   };
//
//   Zarvo::DIContainer::RegisterClass<Player>();   // at start-up
//
// A member's declared type is X of its field, parameter, setter or result. Members are looked up
// by an object's exact class, so a derived class registers itself and names its bases. Members of
// one kind are visited in the order they were declared, a base's before the class's own.

#include "framework/Core/Patterns/DI/InjectAttribute.h"
#include "framework/Core/Patterns/DI/ProvideAttribute.h"
#include "framework/Core/Patterns/ObjectRef.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Zarvo {

// Private members of a class are not considered on objects of its derived classes.
enum class MemberVisibility : uint8_t {
    Public = 0,
    Private = 1,
};

// A declared type: the class a member names, by identity and by short name.
struct DIType {
    std::type_index type;
    std::string name;

    template <typename X>
    static DIType Of()
    {
        return {std::type_index(typeid(X)), TypeName::Short(typeid(X))};
    }
};

// The marked members of one class. Every function takes the object as a pointer to that class,
// made untyped.
struct DIClassInfo {
    struct Member {
        std::string name;
        std::optional<std::string> key;
        MemberVisibility visibility = MemberVisibility::Public;
    };
    struct Provider : Member {
        std::optional<DIType> type;
        std::function<ObjectRef<void>(void* self)> call;
    };
    struct Field : Member {
        std::optional<DIType> type;
        std::function<void(void* self, const ObjectRef<void>& value)> set;
        std::function<bool(const void* self)> isEmpty;
    };
    struct Method : Member {
        std::vector<DIType> parameters;
        std::function<void(void* self, const std::vector<ObjectRef<void>>& arguments)> call;
    };
    struct Property : Member {
        std::optional<DIType> type;
        std::function<void(void* self, const ObjectRef<void>& value)> set;
    };

    bool HasInjectionPoints() const { return !fields.empty() || !methods.empty() || !properties.empty(); }

    std::vector<Provider> providers;
    std::vector<Field> fields;
    std::vector<Method> methods;
    std::vector<Property> properties;
};

namespace di_detail {

// The field kinds an injection fills: engine::Ref<X> (engine objects) and ObjectRef<X> (any).
template <typename F>
struct FieldKind;
template <typename X>
struct FieldKind<engine::Ref<X>> {
    using Type = X;
    static void Set(engine::Ref<X>& field, const ObjectRef<void>& value)
    {
        field = static_cast<X*>(value.get());
    }
};
template <typename X>
struct FieldKind<ObjectRef<X>> {
    using Type = X;
    static void Set(ObjectRef<X>& field, const ObjectRef<void>& value) { field = value.StaticCast<X>(); }
};

// The results a provider operation may give.
template <typename R>
struct ResultKind;
template <typename X>
struct ResultKind<X*> {
    using Type = X;
    static ObjectRef<void> Untyped(X* result) { return ObjectRef<X>(result); }
};
template <typename X>
struct ResultKind<engine::Ref<X>> {
    using Type = X;
    static ObjectRef<void> Untyped(const engine::Ref<X>& result) { return ObjectRef<X>(result.get()); }
};
template <typename X>
struct ResultKind<std::shared_ptr<X>> {
    using Type = X;
    static ObjectRef<void> Untyped(std::shared_ptr<X> result) { return ObjectRef<X>(std::move(result)); }
};
template <typename X>
struct ResultKind<ObjectRef<X>> {
    using Type = X;
    static ObjectRef<void> Untyped(const ObjectRef<X>& result) { return result; }
};

// Parameters of injected methods and property setters: X*, valid during the call.
template <typename P>
struct ParameterKind;
template <typename X>
struct ParameterKind<X*> {
    using Type = X;
};

} // namespace di_detail

template <typename C>
class DIMembers {
public:
    // The marked members B declares (B::DeclareInjection), but its private ones.
    template <typename B>
    requires std::is_base_of_v<B, C> &&(!std::is_same_v<B, C>)void Base()
    {
        DIMembers<B> base;
        B::DeclareInjection(base);
        const DIClassInfo& from = base.info();
        const auto self = [](void* object) -> void* { return static_cast<B*>(static_cast<C*>(object)); };
        for (DIClassInfo::Provider provider : from.providers) {
            if (provider.visibility == MemberVisibility::Public) {
                provider.call
                    = [call = std::move(provider.call), self](void* object) { return call(self(object)); };
                info_.providers.push_back(std::move(provider));
            }
        }
        for (DIClassInfo::Field field : from.fields) {
            if (field.visibility == MemberVisibility::Public) {
                field.set = [set = std::move(field.set), self](
                                void* object, const ObjectRef<void>& value) { set(self(object), value); };
                field.isEmpty = [isEmpty = std::move(field.isEmpty), self](
                                    const void* object) { return isEmpty(self(const_cast<void*>(object))); };
                info_.fields.push_back(std::move(field));
            }
        }
        for (DIClassInfo::Method method : from.methods) {
            if (method.visibility == MemberVisibility::Public) {
                method.call
                    = [call = std::move(method.call), self](void* object,
                          const std::vector<ObjectRef<void>>& arguments) { call(self(object), arguments); };
                info_.methods.push_back(std::move(method));
            }
        }
        for (DIClassInfo::Property property : from.properties) {
            if (property.visibility == MemberVisibility::Public) {
                property.set = [set = std::move(property.set), self](
                                   void* object, const ObjectRef<void>& value) { set(self(object), value); };
                info_.properties.push_back(std::move(property));
            }
        }
    }

    template <typename F>
    void Field(std::string name, F C::*field, InjectAttribute mark,
        MemberVisibility visibility = MemberVisibility::Public)
    {
        using Kind = di_detail::FieldKind<F>;
        DIClassInfo::Field entry;
        Fill(entry, std::move(name), mark.Key, visibility);
        entry.type = DIType::Of<typename Kind::Type>();
        entry.set = [field](void* object, const ObjectRef<void>& value) {
            Kind::Set(static_cast<C*>(object)->*field, value);
        };
        entry.isEmpty = [field](const void* object) { return !(static_cast<const C*>(object)->*field); };
        info_.fields.push_back(std::move(entry));
    }

    template <typename... P>
    void Method(std::string name, void (C::*method)(P...), InjectAttribute mark,
        MemberVisibility visibility = MemberVisibility::Public)
    {
        DIClassInfo::Method entry;
        Fill(entry, std::move(name), mark.Key, visibility);
        entry.parameters = {DIType::Of<typename di_detail::ParameterKind<P>::Type>()...};
        entry.call = [method](void* object, const std::vector<ObjectRef<void>>& arguments) {
            Call(static_cast<C*>(object), method, arguments, std::index_sequence_for<P...>{});
        };
        info_.methods.push_back(std::move(entry));
    }

    template <typename V>
    void Property(std::string name, void (C::*setter)(V), InjectAttribute mark,
        MemberVisibility visibility = MemberVisibility::Public)
    {
        using X = typename di_detail::ParameterKind<V>::Type;
        DIClassInfo::Property entry;
        Fill(entry, std::move(name), mark.Key, visibility);
        entry.type = DIType::Of<X>();
        entry.set = [setter](void* object, const ObjectRef<void>& value) {
            (static_cast<C*>(object)->*setter)(static_cast<X*>(value.get()));
        };
        info_.properties.push_back(std::move(entry));
    }

    template <typename R>
    void Provide(std::string name, R (C::*operation)(), ProvideAttribute mark,
        MemberVisibility visibility = MemberVisibility::Public)
    {
        using Kind = di_detail::ResultKind<R>;
        DIClassInfo::Provider entry;
        Fill(entry, std::move(name), mark.Key, visibility);
        entry.type = DIType::Of<typename Kind::Type>();
        entry.call
            = [operation](void* object) { return Kind::Untyped((static_cast<C*>(object)->*operation)()); };
        info_.providers.push_back(std::move(entry));
    }

    const DIClassInfo& info() const { return info_; }

private:
    static void Fill(DIClassInfo::Member& member, std::string name, const std::optional<std::string>& key,
        MemberVisibility visibility)
    {
        member.name = std::move(name);
        member.key = key;
        member.visibility = visibility;
    }

    template <typename... P, size_t... I>
    static void Call(C* object, void (C::*method)(P...), const std::vector<ObjectRef<void>>& arguments,
        std::index_sequence<I...>)
    {
        (object->*method)(static_cast<P>(arguments[I].get())...);
    }

    DIClassInfo info_;
};

// The classes the container knows in this Runtime, by exact class.
class DIClasses : public engine::Subsystem {
public:
    // The registered members of the class, nullptr when it was not registered.
    const DIClassInfo* Find(std::type_index type) const
    {
        const auto found = classes_.find(type);
        return found != classes_.end() ? &found->second : nullptr;
    }
    // Registering a class again keeps the first declaration.
    void Add(std::type_index type, DIClassInfo info) { classes_.try_emplace(type, std::move(info)); }

private:
    std::unordered_map<std::type_index, DIClassInfo> classes_;
};

} // namespace Zarvo
