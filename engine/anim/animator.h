#pragma once
// The Animator: plays the states of a controller on its object's tree, blends cross-fades,
// follows parameters and transitions, fires event keys and runs an inverse-kinematics pass.
// Animators are updated once a frame, after the tweens (the frame's animator step).

#include "engine/anim/animator_controller.h"
#include "engine/core/behaviour.h"

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode : int32_t {
    Normal = 0,
    AnimatePhysics = 1,
    UnscaledTime = 2,
};

enum class AvatarIKGoal : int32_t {
    LeftFoot = 0,
    RightFoot = 1,
    LeftHand = 2,
    RightHand = 3,
};

struct AnimatorStateInfo {
    int32_t shortNameHash = 0;
    int32_t fullPathHash = 0;
    float normalizedTime = 0.0f; // passes 1 as a looping state loops
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;
    std::string_view name;

    // The state's name, or "Base Layer." + its name.
    bool IsName(std::string_view stateName) const;
};

class ClipSampler;

class Animator : public Behaviour {
public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    // Parameter and state ids: a 32-bit hash of the name.
    static int32_t StringToHash(std::string_view name);

    const std::shared_ptr<RuntimeAnimatorController>& runtimeAnimatorController() const
    {
        return controller_;
    }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);

    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }

    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    // Switches to a state at once; with the default time, a state already playing keeps its time.
    void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = kKeepTime);
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int32_t layer = -1,
        float normalizedTimeOffset = kKeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int32_t layer = -1,
        float fixedTimeOffset = 0.0f);

    void SetFloat(std::string_view name, float value) { SetParameter(StringToHash(name), value, name); }
    void SetFloat(int32_t id, float value) { SetParameter(id, value, {}); }
    void SetInteger(std::string_view name, int32_t value)
    {
        SetParameter(StringToHash(name), static_cast<float>(value), name);
    }
    void SetInteger(int32_t id, int32_t value) { SetParameter(id, static_cast<float>(value), {}); }
    void SetBool(std::string_view name, bool value)
    {
        SetParameter(StringToHash(name), value ? 1.0f : 0.0f, name);
    }
    void SetBool(int32_t id, bool value) { SetParameter(id, value ? 1.0f : 0.0f, {}); }
    void SetTrigger(std::string_view name) { SetParameter(StringToHash(name), 1.0f, name); }
    void SetTrigger(int32_t id) { SetParameter(id, 1.0f, {}); }
    void ResetTrigger(std::string_view name) { SetParameter(StringToHash(name), 0.0f, name); }
    void ResetTrigger(int32_t id) { SetParameter(id, 0.0f, {}); }
    float GetFloat(std::string_view name) const { return GetParameter(StringToHash(name)); }
    int32_t GetInteger(std::string_view name) const
    {
        return static_cast<int32_t>(GetParameter(StringToHash(name)));
    }
    bool GetBool(std::string_view name) const { return GetParameter(StringToHash(name)) != 0.0f; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer = 0) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layer = 0) const;
    bool IsInTransition(int32_t layer = 0) const;
    // The weight of the state being faded to, 0 outside a transition.
    float transitionWeight() const;

    // Inverse kinematics: goals set during OnAnimatorIK, applied by a two-bone solver to the chain
    // given for each limb (upper bone, lower bone, end).
    void SetIKChain(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* end);
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);

    // Advances by the frame's time; called by the animator step.
    void Advance(float deltaTime);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    struct Playing {
        int32_t state = -1;
        float time = 0.0f; // seconds into the state, unwrapped
    };
    struct Parameter {
        int32_t id;
        AnimatorControllerParameterType type;
        float value;
    };
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        Ref<Transform> upper;
        Ref<Transform> lower;
        Ref<Transform> end;
    };

    int32_t FindState(std::string_view name) const;
    float StateLength(int32_t state) const;
    bool StateLoops(int32_t state) const;
    std::shared_ptr<AnimationClip> StateClip(int32_t state) const;
    void SetParameter(int32_t id, float value, std::string_view name);
    float GetParameter(int32_t id) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    void CheckTransitions(float previousTime);
    void StartTransition(int32_t state, float durationSeconds, float offsetSeconds);
    AnimatorStateInfo Info(const Playing& playing) const;
    void SolveIK();

    std::shared_ptr<RuntimeAnimatorController> controller_;
    std::vector<Parameter> parameters_;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    float speed_ = 1.0f;
    Playing current_;
    Playing next_;
    bool inTransition_ = false;
    float transitionElapsed_ = 0.0f;
    float transitionDuration_ = 0.0f;
    std::unique_ptr<ClipSampler> sampler_;
    std::array<IKGoal, 4> ik_{};
};

// The single-clip animation component: plays one of its clips on its object's tree.
class Animation : public Behaviour {
public:
    Animation();
    Animation(const Animation& other);
    ~Animation() override;

    void AddClip(std::shared_ptr<AnimationClip> clip);
    const std::vector<std::shared_ptr<AnimationClip>>& clips() const { return clips_; }
    // The default clip: the first added unless set.
    AnimationClip* clip() const { return defaultClip_.get(); }
    void SetClip(std::shared_ptr<AnimationClip> clip) { defaultClip_ = std::move(clip); }
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool play) { playAutomatically_ = play; }

    bool Play();
    bool Play(std::string_view clipName);
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clipName) const;
    // Seconds into the playing clip.
    float time() const { return time_; }

    void Advance(float deltaTime);
    void Start() override;

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    std::vector<std::shared_ptr<AnimationClip>> clips_;
    std::shared_ptr<AnimationClip> defaultClip_;
    std::shared_ptr<AnimationClip> playing_;
    float time_ = 0.0f;
    bool playAutomatically_ = true;
    std::unique_ptr<ClipSampler> sampler_;
};

} // namespace engine
