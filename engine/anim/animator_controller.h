#pragma once
// Animator controllers built in code: states with clips and speeds, parameters, and transitions
// with conditions, exit times and durations; override controllers that swap clips.

#include "engine/anim/animation_clip.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType : int32_t {
    Float = 1,
    Int = 3,
    Bool = 4,
    Trigger = 9,
};

enum class AnimatorConditionMode : int32_t {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7,
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f; // normalised time of the source state
    float duration = 0.1f; // normalised (of the source state) unless fixed
    bool hasFixedDuration = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
};

struct AnimatorParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultValue = 0.0f;
};

// What an Animator plays: a controller, or an override of one.
class RuntimeAnimatorController : public Object {
public:
    using Object::Object;

    virtual const std::vector<AnimatorState>& states() const = 0;
    virtual const std::vector<AnimatorParameter>& parameters() const = 0;
    virtual const std::vector<AnimatorTransition>& transitions() const = 0;
    virtual const std::string& defaultState() const = 0;
    // The clip to play for a state (an override may replace it).
    virtual std::shared_ptr<AnimationClip> ClipFor(const AnimatorState& state) const { return state.clip; }
    // Whether the layer's behaviours get an inverse-kinematics pass.
    virtual bool ikPass() const = 0;
};

class AnimatorController : public RuntimeAnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller")
        : RuntimeAnimatorController(std::move(name))
    {
    }

    // The first state added is the default one.
    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip, float speed = 1.0f);
    void AddParameter(std::string name, AnimatorControllerParameterType type, float defaultValue = 0.0f);
    AnimatorTransition& AddTransition(AnimatorTransition transition);
    void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
    void SetIkPass(bool on) { ikPass_ = on; }

    const std::vector<AnimatorState>& states() const override { return states_; }
    const std::vector<AnimatorParameter>& parameters() const override { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const override { return transitions_; }
    const std::string& defaultState() const override { return defaultState_; }
    bool ikPass() const override { return ikPass_; }

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    std::string defaultState_;
    bool ikPass_ = false;
};

// A controller whose clips are replaced by name: the states and transitions of the original with
// other clips (a female rider's arms, another bike's pose).
class AnimatorOverrideController : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> original);

    // Plays `replacement` wherever the original plays the clip named `originalClipName`.
    void SetOverride(std::string originalClipName, std::shared_ptr<AnimationClip> replacement);
    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const { return original_; }

    const std::vector<AnimatorState>& states() const override { return original_->states(); }
    const std::vector<AnimatorParameter>& parameters() const override { return original_->parameters(); }
    const std::vector<AnimatorTransition>& transitions() const override { return original_->transitions(); }
    const std::string& defaultState() const override { return original_->defaultState(); }
    std::shared_ptr<AnimationClip> ClipFor(const AnimatorState& state) const override;
    bool ikPass() const override { return original_->ikPass(); }

private:
    std::shared_ptr<RuntimeAnimatorController> original_;
    std::vector<std::pair<std::string, std::shared_ptr<AnimationClip>>> overrides_;
};

} // namespace engine
