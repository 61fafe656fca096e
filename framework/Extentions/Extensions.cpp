/*
 * Creates an empty named object under a parent, or hands back the direct child that already has
 * the name, so repeated calls do not pile up duplicates.
 */
#include "framework/Extentions/Extensions.h"

#include "engine/core/log.h"

namespace Zarvo {

engine::GameObject* Extensions::CreateGO(const engine::GameObject* object, engine::Transform* parent)
{
    if (parent == nullptr || !engine::IsAlive(parent)) {
        engine::Debug::LogError("Parent is null");
        return nullptr;
    }
    const std::string& name = object->name();
    for (int32_t i = 0; i < parent->childCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        // Only direct children are compared; a deeper descendant of the same name does not prevent
        // creation.
        if (child->name() == name) {
            engine::Debug::LogError(
                "GameObject with name " + name + " already exists in parent " + parent->name());
            return child;
        }
    }
    engine::GameObject* created = engine::GameObject::Create(name);
    created->transform()->SetParent(parent, true);
    return created;
}

} // namespace Zarvo
