#pragma once
// An entity on a scene object: its number, set by the entity module, its shown state and the
// components added through it.

#include "framework/Core/Entity/EComponent.h"
#include "framework/Core/Entity/IEntity.h"

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <cstdint>
#include <vector>

namespace Zarvo {

class Entity : public engine::Behaviour, public IEntity {
public:
    Entity() = default;
    Entity(const Entity&) = default;
    ~Entity() override;

    // 0 until the entity module sets it.
    int32_t ID() const override { return id_; }
    void SetID(int32_t id) { id_ = id; }
    // Set by Show and Hide; false until then.
    bool IsActive() const { return isActive_; }

    // Activates the entity's object.
    virtual void Show();
    // Deactivates it.
    virtual void Hide();
    // Makes the object a child of `parent`, keeping its world placement.
    void SetParent(engine::Transform* parent);
    // Moves the object to the top of its scene, keeping its world placement.
    void SetParentNull();

    // The components added through the entity.
    std::vector<engine::Ref<EComponent>> components;

protected:
    EComponent* AddOfClass(const std::type_info& type, Make make) override;
    EComponent* GetOfClass(const std::type_info& type) const override;
    void RemoveOfClass(const std::type_info& type) override;

private:
    int32_t id_ = 0;
    bool isActive_ = false;
};

} // namespace Zarvo
