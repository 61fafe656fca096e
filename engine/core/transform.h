#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.

#include "engine/core/component.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class Space : int32_t {
    World = 0,
    Self = 1,
};

class Transform : public Component {
public:
    Transform() = default;
    // Copies the local pose; the hierarchy is rebuilt by whoever copies the tree.
    Transform(const Transform& other);
    ~Transform() override;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int32_t childCount() const { return static_cast<int32_t>(children_.size()); }
    // nullptr (with an error line) when the index is out of range.
    Transform* GetChild(int32_t index) const;
    int32_t GetSiblingIndex() const;
    void SetSiblingIndex(int32_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // A child by name, or a path of names joined with "/" ("Panel/Button/Label"); nullptr when
    // nothing matches. Searches inactive children too.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Local pose.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position)
    {
        localPosition_ = position;
        hasChanged_ = true;
    }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale)
    {
        localScale_ = scale;
        hasChanged_ = true;
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& angles) { SetLocalRotation(Quaternion::Euler(angles)); }

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& angles) { SetRotation(Quaternion::Euler(angles)); }
    // The world scale, exact when no ancestor is both rotated and scaled unevenly.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    void GetPositionAndRotation(Vector3& position, Quaternion& rotation) const;

    Vector3 forward() const { return rotation() * Vector3::forward; }
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }
    Vector3 right() const { return rotation() * Vector3::right; }
    void SetRight(const Vector3& direction)
    {
        SetRotation(Quaternion::FromToRotation(Vector3::right, direction));
    }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetUp(const Vector3& direction) { SetRotation(Quaternion::FromToRotation(Vector3::up, direction)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    // Points are moved, rotated and scaled; directions only rotated; vectors rotated and scaled.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(const Vector3& translation, const Transform* relativeTo);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);

    // Set when the pose or the hierarchy changes; whoever reads it (renderer, layout) clears it.
    bool hasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed) { hasChanged_ = changed; }

protected:
    // Called after the parent changed (this transform; `worldPositionStays` as SetParent was
    // given it) or a child was added or removed.
    virtual void OnParentChanged(bool /*worldPositionStays*/) { }
    virtual void OnChildrenChanged() { }

private:
    friend class GameObject;
    friend class Runtime;
    friend class Object;

    // Takes ownership of a child object and puts it at `index` (the end when out of range).
    void AdoptChild(std::unique_ptr<GameObject> child, int32_t index = -1);
    std::unique_ptr<GameObject> ReleaseChild(const Transform* child);

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    bool hasChanged_ = true;
};

} // namespace engine
