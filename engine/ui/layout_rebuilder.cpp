/*
 * Decides which layout groups need a new layout and runs the four passes over their subtrees. Two
 * frame hooks call Update, which collects the root groups, sorts them by depth and compares a hash
 * of each subtree with the one stored on the group. On a mismatch ForceRebuildLayoutImmediate
 * runs, and the hash is taken again afterwards. The hash walk enters the same objects as the input
 * passes, so a change to what CalculateInputs or Control reads needs a matching change in
 * Describe.
 */
#include "engine/ui/layout_rebuilder.h"

#include "engine/core/algorithm.h"

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/layout_utility.h"

#include <algorithm>
#include <bit>
#include <memory>

namespace engine {

namespace {

// Tests interface and liveness on the same component, so a disabled element does not count because
// another component is enabled.
template <typename Interface>
bool HasLive(const GameObject* object)
{
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        Component* component = object->GetComponentAtIndex(i);
        if (dynamic_cast<Interface*>(component) != nullptr && LayoutUtility::IsLive(component)) {
            return true;
        }
    }
    return false;
}

// Unlike HasLive, this counts disabled groups too, so the input passes still reach the children
// below one.
bool HasAnyLayoutGroup(const GameObject* object)
{
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        if (dynamic_cast<ILayoutGroup*>(object->GetComponentAtIndex(i)) != nullptr) {
            return true;
        }
    }
    return false;
}

// The input passes recurse through objects with a layout element or any layout group.
bool TakesInputPass(const GameObject* object)
{
    return HasLive<ILayoutElement>(object) || HasAnyLayoutGroup(object);
}

// Children first: their sizes are what their parents' sizes are made of.
void CalculateInputs(RectTransform* rect, int axis)
{
    // Ends the whole branch: elements below an object without an element or group are not
    // calculated from here.
    if (rect == nullptr || !TakesInputPass(rect->gameObject())) {
        return;
    }
    for (int32_t i = 0; i < rect->childCount(); ++i) {
        CalculateInputs(dynamic_cast<RectTransform*>(rect->GetChild(i)), axis);
    }
    GameObject* object = rect->gameObject();
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        Component* component = object->GetComponentAtIndex(i);
        auto* element = dynamic_cast<ILayoutElement*>(component);
        // The walk may have come through a disabled group, but the group itself is not asked to
        // calculate.
        if (element == nullptr || !LayoutUtility::IsLive(component)) {
            continue;
        }
        if (axis == 0) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
}

// Parents first: children are placed within the sizes their parents were given.
void Control(RectTransform* rect, int axis)
{
    // A nested group below an object without a live controller is not reached from here. Its
    // parent has no live group, so it counts as a root and is laid out by itself.
    if (rect == nullptr || !HasLive<ILayoutController>(rect->gameObject())) {
        return;
    }
    GameObject* object = rect->gameObject();
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        Component* component = object->GetComponentAtIndex(i);
        auto* controller = dynamic_cast<ILayoutController*>(component);
        if (controller == nullptr || !LayoutUtility::IsLive(component)) {
            continue;
        }
        // The object's own controllers run before the loop over its children, so a nested group
        // already has its new size when it places its own children.
        if (axis == 0) {
            controller->SetLayoutHorizontal();
        } else {
            controller->SetLayoutVertical();
        }
    }
    for (int32_t i = 0; i < rect->childCount(); ++i) {
        Control(dynamic_cast<RectTransform*>(rect->GetChild(i)), axis);
    }
}

// FNV-1a, folded into a running hash.
class Signature {
public:
    static constexpr uint64_t kStart = 0xcbf29ce484222325ull;

    explicit Signature(uint64_t& hash)
        : hash_(hash)
    {
    }
    // Folds in eight bytes, lowest first. The result depends on the order of the calls, so
    // swapping two siblings changes the hash.
    void Add(uint64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    void Add(bool value) { Add(static_cast<uint64_t>(value)); }
    // Goes through uint32_t to avoid sign extension: -1 adds 0xffffffff, not eight bytes of 0xff.
    void Add(int32_t value) { Add(static_cast<uint64_t>(static_cast<uint32_t>(value))); }
    // Compares by bit pattern, not by value: 0.0 and -0.0 count as a change, while a NaN with
    // unchanged bits does not.
    void Add(float value) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(value))); }
    void Add(Vector2 value)
    {
        Add(value.x);
        Add(value.y);
    }

private:
    // A reference, so the nested Describe calls all continue one running hash.
    uint64_t& hash_;
};

// Counts ancestors: 0 for a scene root, 2 for its grandchild.
int32_t DepthOf(const Transform* transform)
{
    int32_t depth = 0;
    for (const Transform* at = transform->parent(); at != nullptr; at = at->parent()) {
        ++depth;
    }
    return depth;
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot)
{
    if (layoutRoot == nullptr || layoutRoot->destroyed()) {
        return;
    }
    // Widths are settled before any vertical input is calculated, so a height that depends on the
    // width, as with wrapped text, uses the new width.
    CalculateInputs(layoutRoot, 0);
    Control(layoutRoot, 0);
    CalculateInputs(layoutRoot, 1);
    Control(layoutRoot, 1);
}

LayoutSystem::LayoutSystem()
{
    // Just before the UI's own hooks (FrameOrder::uiEvents and uiGraphics); the canvases are fitted
    // first so that roots stretched over them see this frame's size.
    Runtime* runtime = Runtime::current();
    // Captures this, so both hooks have to be removed before the system is gone; the destructor
    // does that.
    auto pass = [this] {
        if (UISystem* ui = FindSubsystem<UISystem>()) {
            ui->UpdateLayout();
        }
        Update();
    };
    eventsHook_ = runtime->AddFrameHook(FrameOrder::layoutForEvents, pass);
    renderHook_ = runtime->AddFrameHook(FrameOrder::layout, pass);
}

LayoutSystem::~LayoutSystem()
{
    // The runtime may already be gone at this point, and then there are no hooks left to remove.
    if (Runtime* runtime = Runtime::current()) {
        runtime->RemoveFrameHook(eventsHook_);
        runtime->RemoveFrameHook(renderHook_);
    }
}

bool LayoutSystem::HasLayoutGroup(const GameObject* object)
{
    return object != nullptr && HasLive<ILayoutGroup>(object);
}

// What the layout of an object reads: its size and groups, and for each child whether and in which
// order it is laid out and with which sizes. The walk follows the input passes.
void LayoutSystem::Describe(uint64_t& hash, const RectTransform* rect)
{
    const GameObject* object = rect->gameObject();
    // Adds nothing for such an object; its own size and layout sizes were already added by its
    // parent's loop.
    if (!TakesInputPass(object)) {
        return;
    }
    Signature signature(hash);
    signature.Add(rect->GetInstanceID());
    signature.Add(rect->rect().size());
    for (int32_t i = 0; i < object->componentCount(); ++i) {
        Component* component = object->GetComponentAtIndex(i);
        if (const auto* group = dynamic_cast<const LayoutGroup*>(component)) {
            // Liveness is hashed beside the version because enabling or disabling a group does not
            // go through SetProperty.
            signature.Add(LayoutUtility::IsLive(component));
            signature.Add(static_cast<uint64_t>(group->version_));
        }
    }
    for (int32_t i = 0; i < rect->childCount(); ++i) {
        const auto* child = dynamic_cast<const RectTransform*>(rect->GetChild(i));
        if (child == nullptr) {
            continue;
        }
        const GameObject* childObject = child->gameObject();
        // Added in sibling order and before the active check, so adding, removing, reordering or
        // hiding a child each changes the hash.
        signature.Add(child->GetInstanceID());
        signature.Add(childObject->activeInHierarchy());
        for (int32_t c = 0; c < childObject->componentCount(); ++c) {
            if (const auto* ignorer
                = dynamic_cast<const ILayoutIgnorer*>(childObject->GetComponentAtIndex(c))) {
                signature.Add(ignorer->ignoreLayout());
            }
        }
        signature.Add(child->sizeDelta());
        signature.Add(child->rect().size());
        signature.Add(child->pivot());
        for (int axis = 0; axis < 2; ++axis) {
            // For a nested group these are the totals stored by its last input pass. A change
            // further down that has not reached them yet is caught by the recursion below.
            signature.Add(LayoutUtility::GetMinSize(child, axis));
            signature.Add(LayoutUtility::GetPreferredSize(child, axis));
            signature.Add(LayoutUtility::GetFlexibleSize(child, axis));
        }
        Describe(hash, child);
    }
}

uint64_t LayoutSystem::SignatureOf(const RectTransform* root)
{
    uint64_t hash = Signature::kStart;
    Describe(hash, root);
    return hash;
}

void LayoutSystem::Update()
{
    roots_.clear();
    for (size_t i = 0; i < groups_.size(); ++i) {
        LayoutGroup* group = groups_[i];
        if (group == nullptr || !group->isActiveAndEnabled() || !group->isRootLayoutGroup()) {
            continue;
        }
        // The depth is stored for the sort, which compares nothing else; roots of equal depth keep
        // their order from groups_.
        roots_.emplace_back(DepthOf(group->transform()), group);
    }
    groups_.Compact();
    // Outer roots first: their layout may resize the inner ones.
    StableSortInPlace(
        roots_.begin(), roots_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [depth, group] : roots_) {
        RectTransform* rect = group->rectTransform();
        // Checked again because laying out an earlier root may have disabled or destroyed this
        // group since it was collected.
        if (rect == nullptr || group->destroyed() || !group->isActiveAndEnabled()) {
            continue;
        }
        // laidOut_ covers a group that has no signature to compare with yet.
        if (group->laidOut_ && SignatureOf(rect) == group->signature_) {
            continue;
        }
        LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        // Taken after the layout, because the passes change child sizes that are part of the hash.
        // A signature from before would differ at the next update and cause another layout for
        // nothing.
        group->signature_ = SignatureOf(rect);
        group->laidOut_ = true;
    }
    // Leaves no raw group pointers behind between updates.
    roots_.clear();
}

} // namespace engine
