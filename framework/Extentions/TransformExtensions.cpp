/*
 * Small operations on one transform or its children: parenting, sibling order, single coordinates,
 * reset, nearest search and bulk destruction or deactivation. Work goes straight to the engine
 * objects and no state is kept between calls. Apart from the parent passed to SetParent, the
 * transforms and objects handed in are generally dereferenced without a null test.
 */
#include "framework/Extentions/TransformExtensions.h"

#include "engine/core/object.h"
#include "engine/core/quaternion.h"

#include <limits>

namespace Zarvo {

void TransformExtensions::SetParent(engine::Transform* transform, engine::Transform* parent)
{
    if (transform->parent() != parent) {
        transform->SetParent(parent, true);
    }
}

void TransformExtensions::SetPosRect(engine::Transform* rectTransform, const engine::Vector3& pos)
{
    if (auto* rect = dynamic_cast<engine::RectTransform*>(rectTransform)) {
        // The z of pos is dropped, since an anchored position has two coordinates.
        rect->SetAnchoredPosition(engine::Vector2(pos.x, pos.y));
    }
}

engine::RectTransform* TransformExtensions::GetRectTransform(engine::Transform* transform)
{
    return dynamic_cast<engine::RectTransform*>(transform);
}

void TransformExtensions::SetTopSibling(engine::Transform* transform)
{
    if (const engine::Transform* parent = transform->parent()) {
        // The last valid index is one less than the count: with 4 children it is 3. A root
        // transform has no parent to count from, so the engine call handles it.
        transform->SetSiblingIndex(parent->childCount() - 1);
    } else {
        transform->SetAsLastSibling();
    }
}

void TransformExtensions::SetBottomSibling(engine::Transform* transform)
{
    transform->SetSiblingIndex(0);
}

void TransformExtensions::SetSiblingIndex(engine::Transform* transform, int32_t index)
{
    transform->SetSiblingIndex(index);
}

void TransformExtensions::SetX(engine::Transform* transform, float value)
{
    // The whole position is read and written back, so y and z keep their world values. Under a
    // rotated parent, more than one local coordinate may change.
    engine::Vector3 position = transform->position();
    position.x = value;
    transform->SetPosition(position);
}

void TransformExtensions::SetY(engine::Transform* transform, float value)
{
    engine::Vector3 position = transform->position();
    position.y = value;
    transform->SetPosition(position);
}

void TransformExtensions::SetZ(engine::Transform* transform, float value)
{
    engine::Vector3 position = transform->position();
    position.z = value;
    transform->SetPosition(position);
}

void TransformExtensions::Reset(engine::Transform* transform, engine::Space space)
{
    if (space == engine::Space::World) {
        transform->SetPosition(engine::Vector3::zero);
        transform->SetRotation(engine::Quaternion::identity);
    } else {
        transform->SetLocalPosition(engine::Vector3::zero);
        transform->SetLocalRotation(engine::Quaternion::identity);
    }
    // Scale is set locally in both modes, so even after a world reset a scaled parent still
    // affects the final size.
    transform->SetLocalScale(engine::Vector3::one);
}

engine::Transform* TransformExtensions::GetClosest(
    const engine::Vector3& position, std::span<engine::Transform* const> otherPositions)
{
    engine::Transform* closest = nullptr;
    // Starting at infinity lets the first finite distance win, and the strict comparison below
    // keeps the earlier of two equal candidates. Distances 4, 2, 2 select the second entry.
    float best = std::numeric_limits<float>::infinity();
    for (engine::Transform* candidate : otherPositions) {
        const float distance = engine::Vector3::Distance(position, candidate->position());
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    return closest;
}

void TransformExtensions::DestroyAllChildren(engine::Transform* transform)
{
    // Counting down keeps the remaining indices valid whether or not a destroyed child leaves the
    // list at once. Counting up could skip children if it did.
    for (int32_t i = transform->childCount() - 1; i >= 0; --i) {
        engine::Object::Destroy(transform->GetChild(i)->gameObject());
    }
}

void TransformExtensions::DestroyAllChildren(engine::GameObject* object)
{
    DestroyAllChildren(object->transform());
}

void TransformExtensions::DeActiveAllObjects(std::span<engine::GameObject* const> objects)
{
    // Entries must not be null; an empty span does nothing.
    for (engine::GameObject* object : objects) {
        object->SetActive(false);
    }
}

} // namespace Zarvo
