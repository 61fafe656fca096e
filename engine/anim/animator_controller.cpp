/*
 * Stores the states, parameters and transitions of a controller in the order they are added, and
 * lets an override controller pass all of that through from another controller while swapping
 * clips by clip name.
 */
#include "engine/anim/animator_controller.h"

namespace engine {

AnimatorState& AnimatorController::AddState(
    std::string name, std::shared_ptr<AnimationClip> clip, float speed)
{
    // Must run before the name is moved into the list below.
    if (defaultState_.empty()) {
        defaultState_ = name;
    }
    states_.push_back({std::move(name), std::move(clip), speed});
    // The reference points into a vector, so the next AddState may invalidate it.
    return states_.back();
}

void AnimatorController::AddParameter(
    std::string name, AnimatorControllerParameterType type, float defaultValue)
{
    parameters_.push_back({std::move(name), type, defaultValue});
}

AnimatorTransition& AnimatorController::AddTransition(AnimatorTransition transition)
{
    transitions_.push_back(std::move(transition));
    return transitions_.back();
}

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> original)
    : RuntimeAnimatorController(original ? original->name() + " (Override)" : std::string("Override"))
    , original_(std::move(original))
{
}

void AnimatorOverrideController::SetOverride(
    std::string originalClipName, std::shared_ptr<AnimationClip> replacement)
{
    // One entry per clip name: setting a name again replaces its clip, and a null replacement
    // brings the original clip back.
    for (auto& [name, clip] : overrides_) {
        if (name == originalClipName) {
            clip = std::move(replacement);
            return;
        }
    }
    overrides_.emplace_back(std::move(originalClipName), std::move(replacement));
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::ClipFor(const AnimatorState& state) const
{
    // Asking the original first lets overrides stack: an outer one matches the clip name that the
    // inner one returns.
    std::shared_ptr<AnimationClip> clip = original_->ClipFor(state);
    if (clip) {
        for (const auto& [name, replacement] : overrides_) {
            if (name == clip->name() && replacement) {
                return replacement;
            }
        }
    }
    return clip;
}

} // namespace engine
