/*
 * Gathers the children a layout group works on and turns padding and alignment into child anchors
 * and positions. The horizontal input pass fills rectChildren_, which the later passes read, so it
 * has to run first. Totals a subclass stores with SetLayoutInputForAxis come back through the size
 * getters that a parent group reads. Activation registers the group with the LayoutSystem, which
 * then decides when it is laid out, and deactivation takes it off again.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"

namespace engine {

namespace {

bool IgnoresLayout(const GameObject* object)
{
    // Left out only when every ignorer on the object asks for it.
    bool anyIgnorer = false;
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(object->GetComponentAtIndex(i));
        if (ignorer == nullptr) {
            continue;
        }
        if (!ignorer->ignoreLayout()) {
            return false;
        }
        anyIgnorer = true;
    }
    // Still false when the object has no ignorer at all, so a plain child takes part.
    return anyIgnorer;
}

} // namespace

// The registration state (version_, signature_, laidOut_) also starts from its defaults, so a copy
// is not taken for already laid out.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Behaviour(other)
    , ILayoutElement(other)
    , ILayoutGroup(other)
    , padding_(other.padding_)
    , childAlignment_(other.childAlignment_)
{
}

LayoutGroup::~LayoutGroup() = default;

RectTransform* LayoutGroup::rectTransform() const
{
    return dynamic_cast<RectTransform*>(transform());
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Cleared before the early return, so a group without a transform keeps no children from an
    // earlier pass.
    rectChildren_.clear();
    const Transform* own = transform();
    if (own == nullptr) {
        return;
    }
    for (int32_t i = 0; i < own->childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(own->GetChild(i));
        if (child == nullptr || !child->gameObject()->activeInHierarchy()
            || IgnoresLayout(child->gameObject())) {
            continue;
        }
        rectChildren_.emplace_back(child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    totalMinSize_[axis] = totalMin;
    totalPreferredSize_[axis] = totalPreferred;
    totalFlexibleSize_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    const auto anchor = static_cast<int32_t>(childAlignment_);
    // The anchor value is read as a cell of a 3 by 3 grid counted row by row: 5 gives column 2 and
    // row 1, so 1.0 along x and 0.5 along y.
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const RectTransform* rect = rectTransform();
    const float available = rect != nullptr ? rect->rect().size()[axis] : 0.0f;
    // Example: width 200, left 10, right 20 and content 100 leave 70, so centred content starts at
    // 10 + 35 = 45. Content that is too large makes this negative, and the overflow is shared out
    // by the same fraction.
    const float surplus = available - (requiredSpaceWithoutPadding + padding);
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const
{
    if (rect == nullptr) {
        return;
    }
    // With both anchors on one point, sizeDelta is the child's size itself, which the sum below
    // relies on.
    rect->SetAnchorMin(Vector2::up);
    rect->SetAnchorMax(Vector2::up);
    const float size = rect->sizeDelta()[axis];
    Vector2 position = rect->anchoredPosition();
    // The pivot is what gets positioned, and y grows upwards. For pos 10, size 40 and pivot 0.25,
    // x becomes 10 + 10 = 20 and y becomes -10 - 30 = -40.
    position[axis]
        = axis == 0 ? pos + size * rect->pivot()[axis] : -pos - size * (1.0f - rect->pivot()[axis]);
    rect->SetAnchoredPosition(position);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const
{
    if (rect == nullptr) {
        return;
    }
    rect->SetAnchorMin(Vector2::up);
    rect->SetAnchorMax(Vector2::up);
    Vector2 sizeDelta = rect->sizeDelta();
    // The other axis keeps its size, since it has a pass of its own.
    sizeDelta[axis] = size;
    rect->SetSizeDelta(sizeDelta);
    Vector2 position = rect->anchoredPosition();
    position[axis]
        = axis == 0 ? pos + size * rect->pivot()[axis] : -pos - size * (1.0f - rect->pivot()[axis]);
    rect->SetAnchoredPosition(position);
}

bool LayoutGroup::isRootLayoutGroup() const
{
    const Transform* parent = transform() != nullptr ? transform()->parent() : nullptr;
    return parent == nullptr || !LayoutSystem::HasLayoutGroup(parent->gameObject());
}

void LayoutGroup::OnActivated()
{
    Behaviour::OnActivated();
    if (LayoutSystem* system = GetOrAddSubsystem<LayoutSystem>()) {
        system->Add(this);
    }
    // Forces a layout at the next update even if the signature still matches the one from before
    // deactivation.
    laidOut_ = false;
}

void LayoutGroup::OnDeactivated()
{
    // Looked up without creating, so a group going away does not bring a new layout system into
    // being.
    if (LayoutSystem* system = FindSubsystem<LayoutSystem>()) {
        system->Remove(this);
    }
    Behaviour::OnDeactivated();
}

} // namespace engine
