#pragma once
// Settings shared by a UI subtree: an alpha multiplied into everything drawn below, whether the
// subtree's selectables are interactable and whether its graphics block raycasts. Groups nest: the
// values combine with every enabled group above, up to and including the first that ignores its
// parent groups.

#include "engine/core/behaviour.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    ~CanvasGroup() override;

    // Clamped to [0, 1].
    float alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    // What the groups on `transform`'s object and above say for it.
    static float EffectiveAlpha(const Transform* transform);
    static bool AllowsInteraction(const Transform* transform);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // Selectables below follow a change of interactability.
    void NotifySubtree() const;

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
