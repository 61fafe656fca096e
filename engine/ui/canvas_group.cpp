/*
 * Works out how canvas groups affect the objects below them. EffectiveAlpha and AllowsInteraction
 * walk up from a transform at each call and combine the groups they meet, with nothing cached.
 * Changes to interaction are also pushed down to the selectables by NotifySubtree, whereas alpha
 * is only read on demand.
 */
#include "engine/ui/canvas_group.h"

#include "engine/ui/selectable.h"

namespace engine {

namespace {

// Visits the enabled groups that apply to `transform`, nearest first; `visit` returns false to stop.
template <typename Visit>
void ForEachGroup(const Transform* transform, Visit visit)
{
    for (const Transform* at = transform; at != nullptr; at = at->parent()) {
        const GameObject* object = at->gameObject();
        for (int32_t i = 0; i < object->componentCount(); ++i) {
            auto* group = dynamic_cast<const CanvasGroup*>(object->GetComponentAtIndex(i));
            if (group == nullptr || !group->isActiveAndEnabled()) {
                continue;
            }
            // The group that ignores its parents still counts itself; the walk ends after it.
            if (!visit(*group) || group->ignoreParentGroups()) {
                return;
            }
        }
    }
}

} // namespace

CanvasGroup::~CanvasGroup() = default;

void CanvasGroup::SetAlpha(float alpha)
{
    alpha_ = Mathf::Clamp01(alpha);
}

void CanvasGroup::SetInteractable(bool interactable)
{
    if (interactable_ != interactable) {
        interactable_ = interactable;
        NotifySubtree();
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    if (ignoreParentGroups_ != ignore) {
        ignoreParentGroups_ = ignore;
        NotifySubtree();
    }
}

void CanvasGroup::OnActivated()
{
    NotifySubtree();
}

void CanvasGroup::OnDeactivated()
{
    NotifySubtree();
}

void CanvasGroup::NotifySubtree() const
{
    // An object inactive in the hierarchy, or a group without one, notifies nobody.
    if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) {
        return;
    }
    for (Selectable* selectable : gameObject()->GetComponentsInChildren<Selectable>()) {
        selectable->OnCanvasGroupChanged();
    }
}

float CanvasGroup::EffectiveAlpha(const Transform* transform)
{
    float alpha = 1.0f;
    ForEachGroup(transform, [&](const CanvasGroup& group) {
        // Alphas multiply: a group at 0.5 inside another at 0.5 gives 0.25.
        alpha *= group.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const Transform* transform)
{
    bool allowed = true;
    ForEachGroup(transform, [&](const CanvasGroup& group) {
        // One group that is not interactable settles the answer and stops the walk; with no groups
        // at all, interaction is allowed.
        allowed = group.interactable();
        return allowed;
    });
    return allowed;
}

} // namespace engine
