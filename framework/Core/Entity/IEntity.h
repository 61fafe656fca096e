#pragma once
// An entity: a numbered owner of entity components (EComponent), reached by their exact class.

#include "framework/Core/Entity/EComponent.h"

#include "engine/core/game_object.h"

#include <concepts>
#include <cstdint>
#include <typeinfo>

namespace Zarvo {

class IEntity {
public:
    virtual ~IEntity() = default;

    virtual int32_t ID() const = 0;

    // A new T on the entity's object, unless it owns a T already (an error line, nullptr).
    template <std::derived_from<EComponent> T>
    T* Add()
    {
        return static_cast<T*>(AddOfClass(
            typeid(T), [](engine::GameObject& object) -> EComponent* { return object.AddComponent<T>(); }));
    }
    // The first owned component whose class is exactly T, or nullptr.
    template <std::derived_from<EComponent> T>
    T* Get() const
    {
        return static_cast<T*>(GetOfClass(typeid(T)));
    }
    // Takes the first owned component of exactly class T out and destroys it.
    template <std::derived_from<EComponent> T>
    void Remove()
    {
        RemoveOfClass(typeid(T));
    }

protected:
    using Make = EComponent* (*)(engine::GameObject& object);

    virtual EComponent* AddOfClass(const std::type_info& type, Make make) = 0;
    virtual EComponent* GetOfClass(const std::type_info& type) const = 0;
    virtual void RemoveOfClass(const std::type_info& type) = 0;
};

} // namespace Zarvo
