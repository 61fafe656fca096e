#include "framework/Core/UI/UIBaseItem.h"

#include "engine/core/game_object.h"

namespace Zarvo {

void UIBaseItem::Bind(engine::GameObject* object)
{
    Holder = object != nullptr ? object->GetComponent<BaseReferenceHolder>() : nullptr;
}

void UIBaseItem::Bind(engine::Component* component)
{
    Bind(component != nullptr ? component->gameObject() : nullptr);
}

void UIBaseItem::Bind(engine::Transform* transform)
{
    Bind(static_cast<engine::Component*>(transform));
}

engine::GameObject* UIBaseItem::HolderObject() const
{
    const BaseReferenceHolder* holder = Holder.get();
    return holder != nullptr ? holder->gameObject() : nullptr;
}

} // namespace Zarvo
