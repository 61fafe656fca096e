#pragma once
// Building blocks of the templates the game builds in code: an empty child and a lit primitive
// part, each placed under its parent in the parent's space.

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "engine/graphics/primitives.h"

namespace template_parts {

inline engine::GameObject* Child(const char* name, engine::GameObject* parent, engine::Vector3 position = {})
{
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition(position);
    return child;
}

inline engine::GameObject* Part(engine::PrimitiveType type, const char* name, engine::GameObject* parent,
    engine::Vector3 position, engine::Vector3 scale, engine::Color color)
{
    engine::GameObject* part
        = engine::Primitives::CreatePrimitive(type, name, engine::Primitives::LitMaterial(color, name));
    part->transform()->SetParent(parent->transform(), false);
    part->transform()->SetLocalPosition(position);
    part->transform()->SetLocalScale(scale);
    return part;
}

} // namespace template_parts
