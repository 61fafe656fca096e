#pragma once
// An item of a list or grid: reaches the objects of its template through the reference holder it
// was bound to. `Index` is free for the item's owner.

#include "framework/Core/UI/BaseReferenceHolder.h"

#include "engine/core/behaviour.h"

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Zarvo {

class UIBaseItem : public engine::Behaviour {
public:
    template <typename T>
    T* GetRef(std::string_view name, bool isTry = false)
    {
        return IReferenceHolder::GetRefFrom<T>(Holder.get(), name, isTry);
    }
    // Holder becomes the object's BaseReferenceHolder (none when it has none).
    void Bind(engine::GameObject* object);
    void Bind(engine::Component* component);
    void Bind(engine::Transform* transform);
    // The holder's scene object, nullptr without a holder.
    engine::GameObject* HolderObject() const;

    engine::Ref<BaseReferenceHolder> Holder;
    int32_t Index = 0;
};

} // namespace Zarvo
