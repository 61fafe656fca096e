#pragma once
// Receivers of the update module's ticks (seconds already scaled by the module's speed), and the
// parameterless sub-receivers of SubUpdateContainer.

#include <type_traits>

namespace Zarvo {

class IUpdate {
public:
    virtual ~IUpdate() = default;
    virtual void Tick(float deltaTime) = 0;
};

class IFixedUpdate {
public:
    virtual ~IFixedUpdate() = default;
    virtual void FixedTick(float fixedDeltaTime) = 0;
};

class ILateUpdate {
public:
    virtual ~ILateUpdate() = default;
    virtual void LateTick(float deltaTime) = 0;
};

class ISubUpdate {
public:
    virtual ~ISubUpdate() = default;
    virtual void Tick() = 0;
};

class ISubFixedUpdate {
public:
    virtual ~ISubFixedUpdate() = default;
    virtual void FixedTick() = 0;
};

class ISubLateUpdate {
public:
    virtual ~ISubLateUpdate() = default;
    virtual void LateTick() = 0;
};

// Casts an object to a receiver interface: nullptr when it implements none.
template <typename I, typename T>
I* AsReceiver(T* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<I, T>) {
        return object;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<I*>(object);
    } else {
        return nullptr;
    }
}

} // namespace Zarvo
