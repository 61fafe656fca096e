/*
 * Keeps the object tree and converts between local and world space. Only local position, rotation
 * and scale are stored; world values are computed by walking up parent_ on each call, and world
 * setters convert back through the parent before storing. A parent owns its children's GameObjects
 * through children_, while a scene owns its root objects through roots_, and parent_ is a plain
 * back pointer. SetParent moves that ownership from one list to another and then sends the change
 * notifications.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <algorithm>
#include <limits>
#include <string>

namespace engine {

namespace {

// Divides per axis and gives 0 where the divisor is 0, so a flattened scale yields no infinities
// or NaN from the division: (6, 4, 5) by (2, 0, 1) is (3, 0, 5).
Vector3 DivideSafe(const Vector3& v, const Vector3& by)
{
    return Vector3(
        by.x != 0.0f ? v.x / by.x : 0.0f, by.y != 0.0f ? v.y / by.y : 0.0f, by.z != 0.0f ? v.z / by.z : 0.0f);
}

} // namespace

// Copies the local pose but not the links: children_ holds unique_ptr, which cannot be copied, and
// the copy does not take the source's place in the tree.
Transform::Transform(const Transform& other)
    : Component(other)
    , localPosition_(other.localPosition_)
    , localRotation_(other.localRotation_)
    , localScale_(other.localScale_)
{
}

// Destroying children_ needs the complete GameObject type, which game_object.h supplies here.
Transform::~Transform() = default;

// Normalizing on every write keeps rounding errors from building up over repeated Rotate calls,
// which all end here.
void Transform::SetLocalRotation(const Quaternion& rotation)
{
    localRotation_ = rotation.normalized();
    hasChanged_ = true;
}

// A transform without a parent is its own root.
Transform* Transform::root() const
{
    const Transform* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return const_cast<Transform*>(at);
}

Transform* Transform::GetChild(int32_t index) const
{
    if (index < 0 || index >= childCount()) {
        Debug::LogError("Transform child out of bounds: " + std::to_string(index), this);
        return nullptr;
    }
    return children_[static_cast<size_t>(index)]->transform();
}

// Searches the owning list from the front, so the cost grows with the number of siblings. It also
// returns 0 when the object is in no list, so 0 alone does not prove membership.
int32_t Transform::GetSiblingIndex() const
{
    if (parent_ != nullptr) {
        const auto& siblings = parent_->children_;
        for (size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i]->transform() == this) {
                return static_cast<int32_t>(i);
            }
        }
        return 0;
    }
    // scene_ is read only for a root; AdoptChild clears it on children, which are reached through
    // their parent instead.
    if (const Scene* scene = gameObject() != nullptr ? gameObject()->scene_ : nullptr) {
        for (size_t i = 0; i < scene->roots_.size(); ++i) {
            if (scene->roots_[i]->transform() == this) {
                return static_cast<int32_t>(i);
            }
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int32_t index)
{
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_ != nullptr) {
        list = &parent_->children_;
    } else if (gameObject() != nullptr && gameObject()->scene_ != nullptr) {
        list = &gameObject()->scene_->roots_;
    }
    if (list == nullptr || list->empty()) {
        return;
    }
    const auto from = static_cast<size_t>(GetSiblingIndex());
    // Out-of-range requests go to the nearest end: in a list of four, -3 becomes 0 and 99 becomes
    // 3.
    const auto to
        = static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(list->size()) - 1));
    if (from == to) {
        return;
    }
    // The pointer is moved out first, because erasing it while it still owned the object would
    // destroy the object. The target index holds after the erase: moving A in A B C D to 2 leaves
    // B C D, then gives B C A D.
    auto moved = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
    // Reordering roots raises no notification, as there is no parent to tell.
    if (parent_ != nullptr) {
        parent_->hasChanged_ = true;
        parent_->OnChildrenChanged();
    }
}

// For a root, the largest int32 is clamped to the last place by SetSiblingIndex.
void Transform::SetAsLastSibling()
{
    SetSiblingIndex(parent_ != nullptr ? parent_->childCount() - 1 : std::numeric_limits<int32_t>::max());
}

// A transform counts as a child of itself, which SetParent uses to refuse self-parenting as well
// as descendants. A null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const
{
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

// Walks down one name per round: "Arm/Hand" looks for Arm among the children, then for Hand under
// it. Only the first child with a matching name is followed, with no return to later ones of the
// same name. An empty path gives this transform, a missing name nullptr.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : at->children_) {
            if (child->name() == part) {
                next = child->transform();
                break;
            }
        }
        at = next;
    }
    return const_cast<Transform*>(at);
}

// Takes ownership of a non-null child and links it back to this transform. An index that is
// negative or at least childCount() appends. Notifying is left to the caller.
void Transform::AdoptChild(std::unique_ptr<GameObject> child, int32_t index)
{
    Transform* childTransform = child->transform();
    childTransform->parent_ = this;
    child->scene_ = nullptr;
    if (index < 0 || index >= childCount()) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    hasChanged_ = true;
}

// Hands ownership to the caller, who must put the object in another list or it is destroyed with
// the returned pointer. Returns null, changing nothing, when the transform is not a direct child.
std::unique_ptr<GameObject> Transform::ReleaseChild(const Transform* child)
{
    auto it = std::find_if(children_.begin(), children_.end(),
        [child](const auto& object) { return object->transform() == child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->transform()->parent_ = nullptr;
    return owned;
}

// Moves the object with its subtree under another parent, or to the scene's roots for null. All
// refusals come before the tree is touched.
void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject* object = gameObject();
    if (object == nullptr || parent == parent_ || object->destroyed()) {
        return;
    }
    // Such a link would make a loop: the subtree would own itself, and walks up parent_ would
    // never end.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Debug::LogError(
            "Cannot make '" + name() + "' a child of its own descendant '" + parent->name() + "'", this);
        return;
    }
    if (parent != nullptr && (parent->gameObject() == nullptr || parent->gameObject()->destroyed())) {
        return;
    }

    // The world pose must be read while the old parent is still linked. The scene is fetched now
    // too, since a released child has neither a parent nor a scene_ to find it by.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = object->scene();

    std::unique_ptr<GameObject> owned;
    Transform* oldParent = parent_;
    if (oldParent != nullptr) {
        owned = oldParent->ReleaseChild(this);
    } else if (scene != nullptr) {
        auto& roots = scene->roots_;
        auto it = std::find_if(
            roots.begin(), roots.end(), [object](const auto& root) { return root.get() == object; });
        if (it != roots.end()) {
            owned = std::move(*it);
            roots.erase(it);
        }
    }
    // Neither list held the object, so nothing has been moved yet.
    if (!owned) {
        return;
    }

    if (parent != nullptr) {
        parent->AdoptChild(std::move(owned));
    } else {
        object->scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }

    // With the new parent linked, the setters work out local values that reproduce the old world
    // pose. A world scale of 6 under a parent scaled by 2 becomes a local scale of 3. Without this
    // flag the local values stay and the object moves in the world.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        localScale_ = parent != nullptr ? DivideSafe(worldScale, parent->lossyScale()) : worldScale;
    }
    hasChanged_ = true;

    // Notifications wait until links and pose are final, so handlers see the finished tree: old
    // parent first, then new parent, then this object.
    if (oldParent != nullptr) {
        oldParent->OnChildrenChanged();
    }
    if (parent != nullptr) {
        parent->OnChildrenChanged();
    }
    OnParentChanged(worldPositionStays);
    object->RefreshActive();
}

void Transform::DetachChildren()
{
    while (!children_.empty()) {
        children_.back()->transform()->SetParent(nullptr, true);
    }
}

Vector3 Transform::position() const
{
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

// Stores the position in the parent's space; an axis on which the parent's scale is 0 comes out as
// 0.
void Transform::SetPosition(const Vector3& position)
{
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    hasChanged_ = true;
}

Quaternion Transform::rotation() const
{
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

// World rotation is parent times local, so the parent's inverse on the left leaves the local part.
void Transform::SetRotation(const Quaternion& rotation)
{
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate under a rotated
// parent with uneven scale.
Vector3 Transform::lossyScale() const
{
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation)
{
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::GetPositionAndRotation(Vector3& position, Quaternion& rotation) const
{
    position = this->position();
    rotation = this->rotation();
}

Matrix4x4 Transform::localToWorldMatrix() const
{
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ != nullptr ? parent_->localToWorldMatrix() * local : local;
}

// Scales, rotates, then moves, and repeats this in each ancestor. With position (10, 0, 0), scale
// 2 and no rotation or parent, (1, 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& point) const
{
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost ancestor first: 12 minus 10 is 2, and 2 divided by
// the scale 2 is 1.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const
{
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(point) : point;
    return DivideSafe(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

// Applies rotation only, so neither scale nor position affects the result.
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const
{
    return Quaternion::Inverse(rotation()) * direction;
}

// Works like TransformPoint without the positions, so scale still changes the length.
Vector3 Transform::TransformVector(const Vector3& vector) const
{
    const Vector3 inParent = localRotation_ * Vector3::Scale(localScale_, vector);
    return parent_ != nullptr ? parent_->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const
{
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformVector(vector) : vector;
    return DivideSafe(Quaternion::Inverse(localRotation_) * inParent, localScale_);
}

void Transform::Translate(const Vector3& translation, Space relativeTo)
{
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo)
{
    // A null transform means the translation is along world axes.
    SetPosition(
        position() + (relativeTo != nullptr ? relativeTo->TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo)
{
    const Quaternion delta = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; on the left, in world space,
    // about the world axes.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo)
{
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle)
{
    const Quaternion delta = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point: at (2, 0, 0), half a turn about y around the origin gives
    // (-2, 0, 0). The same turn is then applied to the rotation, so the object keeps the same side
    // towards the point.
    SetPosition(point + delta * (position() - point));
    SetRotation(delta * rotation());
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp)
{
    LookAt(target.position(), worldUp);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp)
{
    const Vector3 direction = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

} // namespace engine
