/*
 * Plays animation on objects, either through a controller's state machine with crossfades
 * (Animator) or as single clips (Animation). Both register with one AnimatorSystem when activated,
 * and its frame hook calls Advance on each of them. Animator::Advance moves the state times, looks
 * for a transition, blends the clips through a ClipSampler, calls the event keys and then solves
 * the limbs, in that order, since each step uses the results of the one before. State times are
 * kept in seconds and unwrapped; they are wrapped or clamped only for sampling, because exit times
 * and event keys need to see the loops go by.
 */
#include "engine/anim/animator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The animator step: every active animator and animation, once a frame.
class AnimatorSystem : public Subsystem {
public:
    // A runtime must already be current here, as the hook is registered with it.
    AnimatorSystem()
    {
        hook_ = Runtime::current()->AddFrameHook(FrameOrder::animators, [this] { Step(); });
    }
    ~AnimatorSystem() override
    {
        if (Runtime* runtime = Runtime::current()) {
            runtime->RemoveFrameHook(hook_);
        }
    }

    void Add(Behaviour* behaviour) { members_.push_back(behaviour); }
    void Remove(Behaviour* behaviour)
    {
        // Leaves a null in place of the member instead of erasing it, because a behaviour may be
        // deactivated while Step is walking the list and the indices must hold.
        std::replace(members_.begin(), members_.end(), behaviour, static_cast<Behaviour*>(nullptr));
    }

private:
    void Step()
    {
        const float scaled = Time::deltaTime();
        const float unscaled = Time::unscaledDeltaTime();
        // The count is taken once: a member added during the walk is appended beyond it and first
        // advances on the next frame. The walk goes by index because appending can move the
        // vector's storage.
        const size_t count = members_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* member = members_[i];
            if (member == nullptr) {
                continue;
            }
            // Catching per member lets the rest of the list advance when one of them throws, for
            // instance from a method called by an event key.
            try {
                if (auto* animator = dynamic_cast<Animator*>(member)) {
                    animator->Advance(
                        animator->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
                } else if (auto* animation = dynamic_cast<Animation*>(member)) {
                    animation->Advance(scaled);
                }
            } catch (const std::exception& error) {
                Debug::LogException(error, member);
            }
        }
        // The walk is over, so the nulls left by Remove can go now.
        std::erase(members_, static_cast<Behaviour*>(nullptr));
    }

    std::vector<Behaviour*> members_;
    int hook_ = 0;
};

// The clip's time for a state's unwrapped time.
float ClipTime(const AnimationClip& clip, float time)
{
    // For a looping clip of length 2, time 5 gives 1 and time -0.5 gives 1.5, as fmod keeps the
    // sign and the length is added back. Without looping, time 5 stays at the end, 2. A clip
    // without length is sampled at 0, which also avoids dividing by zero.
    const float length = clip.length();
    if (length <= 0.0f) {
        return 0.0f;
    }
    if (clip.isLooping()) {
        const float wrapped = std::fmod(time, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0f, length);
}

// Turns the two bones so that the end reaches `target` (or as near as the bones allow), bending
// in the plane the limb already bends in.
void SolveTwoBones(Transform& upper, Transform& lower, Transform& end, const Vector3& target)
{
    const Vector3 a = upper.position();
    const Vector3 b = lower.position();
    const Vector3 c = end.position();
    const float upperLength = (b - a).magnitude();
    const float lowerLength = (c - b).magnitude();
    // A bone of almost no length has no usable direction, and the law of cosines below divides by
    // the upper length.
    if (upperLength < 1e-5f || lowerLength < 1e-5f) {
        return;
    }
    const Vector3 toTarget = target - a;
    // Keeps the distance strictly between folded and fully stretched, so the triangle never goes
    // flat. With bones of 3 and 4, a target 10 away is treated as 6.9999 away.
    const float reach = std::clamp(
        toTarget.magnitude(), std::abs(upperLength - lowerLength) + 1e-4f, upperLength + lowerLength - 1e-4f);
    Vector3 bendNormal = Vector3::Cross(b - a, c - b);
    // A straight limb has no bend plane of its own, so one is made from the target line and the up
    // axis, or the right axis when that line is vertical too.
    if (bendNormal.sqrMagnitude() < 1e-10f) {
        bendNormal = Vector3::Cross(toTarget, Vector3::up);
        if (bendNormal.sqrMagnitude() < 1e-10f) {
            bendNormal = Vector3::right;
        }
    }
    bendNormal = bendNormal.normalized();
    // With the target on the upper joint there is no line to it, so the limb's present direction
    // is used.
    const Vector3 direction = toTarget.sqrMagnitude() > 1e-10f ? toTarget.normalized() : (c - a).normalized();
    // Law of cosines: the angle at the upper joint between the target line and the upper bone.
    const float cosine = std::clamp((upperLength * upperLength + reach * reach - lowerLength * lowerLength)
            / (2.0f * upperLength * reach),
        -1.0f, 1.0f);
    // With bones 3 and 4 and a reach of 5, the cosine is (9 + 25 - 16) / 30 = 0.6, an angle of
    // about 53 degrees.
    const float angle = std::acos(cosine) * Mathf::Rad2Deg;
    // Rotating the target direction about the bend normal by -angle keeps the joint on the side it
    // bent to before (the normal points along (b - a) x (c - b)).
    const Vector3 newElbow = a + Quaternion::AngleAxis(-angle, bendNormal) * direction * upperLength;
    // The turn is applied on the left of the present rotation, as a world-space change, so the
    // bone keeps its own twist from the animation.
    upper.SetRotation(Quaternion::FromToRotation(b - a, newElbow - a) * upper.rotation());
    // Read again because turning the upper bone has carried the joints below it along; the
    // positions taken at the top are out of date.
    const Vector3 elbow = lower.position();
    const Vector3 wrist = end.position();
    const Vector3 goal = a + direction * reach;
    lower.SetRotation(Quaternion::FromToRotation(wrist - elbow, goal - elbow) * lower.rotation());
}

} // namespace

// Both "Run" and "Base Layer.Run" match a state named "Run".
bool AnimatorStateInfo::IsName(std::string_view stateName) const
{
    constexpr std::string_view layer = "Base Layer.";
    return stateName == name || (stateName.starts_with(layer) && stateName.substr(layer.size()) == name);
}

Animator::Animator() = default;

// A copy shares the controller and takes over the parameter values, but not the playing state, a
// running fade, the sampler or the IK chains. The sampler in particular is tied to the original's
// object; the copy makes its own in Advance.
Animator::Animator(const Animator& other)
    : Behaviour(other)
    , controller_(other.controller_)
    , parameters_(other.parameters_)
    , updateMode_(other.updateMode_)
    , speed_(other.speed_)
{
}

Animator::~Animator() = default;

// The ids of parameters and the hashes in AnimatorStateInfo all come from here, so they can be
// compared with each other.
int32_t Animator::StringToHash(std::string_view name)
{
    // FNV-1a, 32 bits.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // Going through uint8_t gives the same hash whether char is signed or not. The
        // multiplication is unsigned and wraps at 32 bits, as the hash expects.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int32_t>(hash);
}

// Starts over with the new controller: parameters return to their defaults, and values set earlier
// are lost. The state indices refer to the old controller's list, so the current and next states
// are cleared along with the sampler.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller)
{
    controller_ = std::move(controller);
    parameters_.clear();
    if (controller_) {
        for (const auto& parameter : controller_->parameters()) {
            parameters_.push_back({StringToHash(parameter.name), parameter.type, parameter.defaultValue});
        }
    }
    current_ = {};
    next_ = {};
    inTransition_ = false;
    sampler_.reset();
}

void Animator::OnActivated()
{
    if (AnimatorSystem* system = GetOrAddSubsystem<AnimatorSystem>()) {
        system->Add(this);
    }
}

void Animator::OnDeactivated()
{
    if (AnimatorSystem* system = GetOrAddSubsystem<AnimatorSystem>()) {
        system->Remove(this);
    }
}

// Returns the index of the first state with this name, or -1 if there is none or no controller is
// set. The layer prefix is optional, as in IsName.
int32_t Animator::FindState(std::string_view name) const
{
    if (!controller_) {
        return -1;
    }
    constexpr std::string_view layer = "Base Layer.";
    if (name.starts_with(layer)) {
        name.remove_prefix(layer.size());
    }
    const auto& states = controller_->states();
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Null when there is no state or the controller has no clip for it; StateLength then reports 0 and
// StateLoops false. The index is checked only for being negative, so it must come from FindState
// on the present controller.
std::shared_ptr<AnimationClip> Animator::StateClip(int32_t state) const
{
    if (!controller_ || state < 0) {
        return nullptr;
    }
    return controller_->ClipFor(controller_->states()[static_cast<size_t>(state)]);
}

float Animator::StateLength(int32_t state) const
{
    const auto clip = StateClip(state);
    return clip ? clip->length() : 0.0f;
}

bool Animator::StateLoops(int32_t state) const
{
    const auto clip = StateClip(state);
    return clip && clip->isLooping();
}

// Values of every type are stored as floats. An Int is truncated towards zero, so 2.9 becomes 2
// and -2.9 becomes -2, which lets the exact comparisons in ConditionsHold work. The name serves
// only the warning.
void Animator::SetParameter(int32_t id, float value, std::string_view name)
{
    for (auto& parameter : parameters_) {
        if (parameter.id == id) {
            parameter.value
                = parameter.type == AnimatorControllerParameterType::Int ? std::trunc(value) : value;
            return;
        }
    }
    Debug::LogWarning(
        "Parameter '" + (name.empty() ? std::to_string(id) : std::string(name)) + "' does not exist.", this);
}

// An unknown id reads as 0 without a warning.
float Animator::GetParameter(int32_t id) const
{
    for (const auto& parameter : parameters_) {
        if (parameter.id == id) {
            return parameter.value;
        }
    }
    return 0.0f;
}

// All conditions must hold, and an empty list holds. A condition on a missing parameter sees 0, so
// IfNot passes and If fails.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const auto& condition : transition.conditions) {
        const float value = GetParameter(StringToHash(condition.parameter));
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value != 0.0f;
            break;
        case AnimatorConditionMode::IfNot:
            holds = value == 0.0f;
            break;
        case AnimatorConditionMode::Greater:
            holds = value > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = value < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            holds = value == condition.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            holds = value != condition.threshold;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Runs only once a transition is actually taken. A trigger therefore stays set while it waits, for
// example for an exit time, and is used up by the transition that reads it; Bool parameters keep
// their value.
void Animator::ConsumeTriggers(const AnimatorTransition& transition)
{
    for (const auto& condition : transition.conditions) {
        const int32_t id = StringToHash(condition.parameter);
        for (auto& parameter : parameters_) {
            if (parameter.id == id && parameter.type == AnimatorControllerParameterType::Trigger) {
                parameter.value = 0.0f;
            }
        }
    }
}

// Called while another fade is running, this replaces the fade's target and keeps current_ as the
// source.
void Animator::StartTransition(int32_t state, float durationSeconds, float offsetSeconds)
{
    next_ = {state, offsetSeconds};
    transitionElapsed_ = 0.0f;
    transitionDuration_ = std::max(durationSeconds, 0.0f);
    inTransition_ = true;
    // Without a duration there is nothing to blend, so the switch is made at once and
    // transitionWeight has no zero to divide by.
    if (transitionDuration_ <= 0.0f) {
        current_ = next_;
        inTransition_ = false;
    }
}

// Takes at most one transition, the first that qualifies in the controller's order. `previousTime`
// is the current state's time before this frame's step, needed to see an exit time being crossed.
// The current state must be valid, which Advance ensures.
void Animator::CheckTransitions(float previousTime)
{
    // A running fade is not interrupted by conditions; Play and the CrossFade calls still can do
    // so.
    if (inTransition_ || !controller_) {
        return;
    }
    const auto& states = controller_->states();
    const std::string& currentName = states[static_cast<size_t>(current_.state)].name;
    const float length = StateLength(current_.state);
    // Transitions from any state are considered first, then those from the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& transition : controller_->transitions()) {
            const bool fromAny = transition.from.empty();
            // The first pass lets through only transitions with an empty `from`, the second only
            // those naming the current state.
            if ((pass == 0) != fromAny || (!fromAny && transition.from != currentName)) {
                continue;
            }
            const int32_t target = FindState(transition.to);
            // A transition from any state into the one already playing is passed over; otherwise
            // it would restart that state for as long as its conditions held.
            if (target < 0 || (fromAny && target == current_.state)) {
                continue;
            }
            // With neither an exit time nor a condition there is nothing to set the transition
            // off.
            if (!transition.hasExitTime && transition.conditions.empty()) {
                continue;
            }
            // A state without length has no normalized time, so its exit time counts as reached.
            if (transition.hasExitTime && length > 0.0f) {
                const float before = previousTime / length;
                const float now = current_.time / length;
                // A looping state passes its exit time once per loop. With exit time 0.75, going
                // from 0.7 to 0.8 takes the floor from -1 to 0, and going from 1.7 to 1.8 from 0
                // to 1; from 0.8 to 0.9 both are 0 and nothing is reached. A state that does not
                // loop stays past its exit time, so conditions may come true later.
                const bool reached = StateLoops(current_.state)
                    ? std::floor(before - transition.exitTime) < std::floor(now - transition.exitTime)
                    : now >= transition.exitTime;
                if (!reached) {
                    continue;
                }
            }
            if (!ConditionsHold(transition)) {
                continue;
            }
            ConsumeTriggers(transition);
            // A relative duration is a fraction of the state being left: 0.25 of a 2 second clip
            // fades for 0.5 seconds.
            const float duration
                = transition.hasFixedDuration ? transition.duration : transition.duration * length;
            StartTransition(target, duration, 0.0f);
            return;
        }
    }
}

// Switches without a fade and drops one that is running. A finite time is a fraction of the
// state's length, so 0.5 starts a 2 second clip at 1 second. A time that is not finite means none
// was given: the state already playing carries on where it is, and another starts at 0.
void Animator::Play(std::string_view stateName, int32_t /*layer*/, float normalizedTime)
{
    const int32_t state = FindState(stateName);
    if (state < 0) {
        Debug::LogWarning("Animator.Play: State could not be found: " + std::string(stateName), this);
        return;
    }
    const bool same = state == current_.state;
    inTransition_ = false;
    current_.state = state;
    if (std::isfinite(normalizedTime)) {
        current_.time = normalizedTime * StateLength(state);
    } else if (!same) {
        current_.time = 0.0f;
    }
}

// Duration is a fraction of the current state's length, the offset one of the new state's length.
// If the current state has no length the duration comes out as 0 and the switch is immediate.
void Animator::CrossFade(
    std::string_view stateName, float normalizedTransitionDuration, int32_t layer, float normalizedTimeOffset)
{
    const int32_t state = FindState(stateName);
    if (state < 0) {
        Debug::LogWarning("Animator.CrossFade: State could not be found: " + std::string(stateName), this);
        return;
    }
    // Before the first state has been entered there is nothing to fade from, so the state is
    // simply played.
    if (current_.state < 0) {
        Play(stateName, layer, std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0f);
        return;
    }
    const float offset
        = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset * StateLength(state) : 0.0f;
    StartTransition(state, normalizedTransitionDuration * StateLength(current_.state), offset);
}

// Like CrossFade, but with the duration and the offset in seconds.
void Animator::CrossFadeInFixedTime(
    std::string_view stateName, float fixedTransitionDuration, int32_t layer, float fixedTimeOffset)
{
    const int32_t state = FindState(stateName);
    if (state < 0) {
        Debug::LogWarning(
            "Animator.CrossFadeInFixedTime: State could not be found: " + std::string(stateName), this);
        return;
    }
    if (current_.state < 0) {
        Play(stateName, layer, 0.0f);
        // Play takes its time as a fraction, so the offset in seconds is stored afterwards.
        current_.time = fixedTimeOffset;
        return;
    }
    StartTransition(state, fixedTransitionDuration, fixedTimeOffset);
}

// Stays at its defaults when no state is playing. The normalized time counts loops: 5 seconds into
// a 2 second clip gives 2.5.
AnimatorStateInfo Animator::Info(const Playing& playing) const
{
    AnimatorStateInfo info;
    if (!controller_ || playing.state < 0) {
        return info;
    }
    const AnimatorState& state = controller_->states()[static_cast<size_t>(playing.state)];
    info.name = state.name;
    info.shortNameHash = StringToHash(state.name);
    info.fullPathHash = StringToHash("Base Layer." + state.name);
    info.length = StateLength(playing.state);
    info.normalizedTime = info.length > 0.0f ? playing.time / info.length : 0.0f;
    info.speed = state.speed;
    info.loop = StateLoops(playing.state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t /*layer*/) const
{
    return Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t /*layer*/) const
{
    return inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int32_t /*layer*/) const
{
    return inTransition_;
}

// The share of the next state in the blend, from 0 to 1; the current state gets the rest. It is 0
// outside a fade.
float Animator::transitionWeight() const
{
    if (!inTransition_ || transitionDuration_ <= 0.0f) {
        return 0.0f;
    }
    return std::clamp(transitionElapsed_ / transitionDuration_, 0.0f, 1.0f);
}

// One frame of the state machine. Times go forward by deltaTime * speed_ and each state's own
// speed, while the fade follows speed_ alone, so an animator at speed 0 also holds its fade.
void Animator::Advance(float deltaTime)
{
    if (!controller_ || controller_->states().empty()) {
        return;
    }
    // Made on first use and kept, since it holds the resolved bindings.
    // SetRuntimeAnimatorController drops it.
    if (!sampler_) {
        sampler_ = std::make_unique<ClipSampler>(gameObject());
    }
    if (current_.state < 0) {
        // Enters the default state, or the first one when the controller's default name is not
        // found. The states are known not to be empty at this point.
        current_ = {std::max(FindState(controller_->defaultState()), 0), 0.0f};
    }
    const auto& states = controller_->states();
    const float dt = deltaTime * speed_;

    // The time before the step is kept for both the exit time check and the event keys.
    const float previous = current_.time;
    current_.time += dt * states[static_cast<size_t>(current_.state)].speed;
    float previousNext = next_.time;
    if (inTransition_) {
        next_.time += dt * states[static_cast<size_t>(next_.state)].speed;
        transitionElapsed_ += dt;
    }
    // Comes after the step and before sampling, so a transition found now is already reflected in
    // this frame's pose.
    CheckTransitions(previous);
    // For a transition started just now, previousNext still holds the time of an earlier next
    // state. A start by CrossFade with an offset was in place before the step and has the right
    // value.
    if (inTransition_ && next_.time == 0.0f) {
        previousNext = 0.0f; // the transition started this frame
    }

    const float fade = transitionWeight();
    sampler_->Begin();
    // Fetched after the transition check, which may have changed the current state. The shared
    // pointers hold the clips until the end of the frame's work.
    const auto currentClip = StateClip(current_.state);
    const auto nextClip = inTransition_ ? StateClip(next_.state) : nullptr;
    if (currentClip) {
        sampler_->Accumulate(*currentClip, ClipTime(*currentClip, current_.time), 1.0f - fade);
    }
    if (nextClip) {
        sampler_->Accumulate(*nextClip, ClipTime(*nextClip, next_.time), fade);
    }
    sampler_->Apply();
    // Keys are called after Apply, so the methods see this frame's pose. During a fade both clips
    // call their keys, whatever their weights.
    if (currentClip) {
        sampler_->FireEvents(*currentClip, previous, current_.time);
    }
    if (nextClip) {
        sampler_->FireEvents(*nextClip, previousNext, next_.time);
    }

    // Completed only after sampling and events, so the last frame of the fade is the new state
    // alone at weight 1. Its time moves over with it, and the next frame's keys continue from
    // there.
    if (inTransition_
        && transitionElapsed_ + 1e-5f >= transitionDuration_) { // float steps may fall just short
        current_ = next_;
        inTransition_ = false;
    }

    // The limbs are solved on top of the pose just written; done earlier, Apply would overwrite
    // them. The behaviours are called first so that they can set this frame's goals and weights.
    if (controller_->ikPass()) {
        for (Behaviour* behaviour : gameObject()->GetComponents<Behaviour>()) {
            if (behaviour->isActiveAndEnabled()) {
                behaviour->OnAnimatorIK(0);
            }
        }
        SolveIK();
    }
}

// The three transforms should form a chain, since the solver counts on each joint moving with the
// one above. A null in any place switches the goal off.
void Animator::SetIKChain(AvatarIKGoal goal, Transform* upper, Transform* lower, Transform* end)
{
    IKGoal& entry = ik_[static_cast<size_t>(goal)];
    entry.upper = upper;
    entry.lower = lower;
    entry.end = end;
}

// In the same space as Transform::position(), against which SolveIK blends it.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position)
{
    ik_[static_cast<size_t>(goal)].position = position;
}

void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation)
{
    ik_[static_cast<size_t>(goal)].rotation = rotation;
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight)
{
    // Clamped so that SolveIK blends between the animated pose and the goal without overshooting.
    // The weight stays in force until it is set again.
    ik_[static_cast<size_t>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight)
{
    ik_[static_cast<size_t>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SolveIK()
{
    for (IKGoal& goal : ik_) {
        Transform* upper = goal.upper.get();
        Transform* lower = goal.lower.get();
        Transform* end = goal.end.get();
        if (upper == nullptr || lower == nullptr || end == nullptr) {
            continue;
        }
        if (goal.positionWeight > 0.0f) {
            // The weight moves the target, not the bones: at 0.5 the limb is solved for a point
            // halfway between the animated end and the goal.
            const Vector3 target = Vector3::Lerp(end->position(), goal.position, goal.positionWeight);
            SolveTwoBones(*upper, *lower, *end, target);
        }
        // Comes after the position because turning the bones also turns the end; the rotation then
        // settles the end alone.
        if (goal.rotationWeight > 0.0f) {
            end->SetRotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
        }
    }
}

Animation::Animation() = default;

// A copy shares the clips but starts with nothing playing and without a sampler.
Animation::Animation(const Animation& other)
    : Behaviour(other)
    , clips_(other.clips_)
    , defaultClip_(other.defaultClip_)
    , playAutomatically_(other.playAutomatically_)
{
}

Animation::~Animation() = default;

// The first clip added becomes the default that Play() uses. A null clip is ignored.
void Animation::AddClip(std::shared_ptr<AnimationClip> clip)
{
    if (!clip) {
        return;
    }
    if (!defaultClip_) {
        defaultClip_ = clip;
    }
    clips_.push_back(std::move(clip));
}

// Starts the default clip from the beginning, even if it is already playing.
bool Animation::Play()
{
    if (!defaultClip_) {
        return false;
    }
    playing_ = defaultClip_;
    time_ = 0.0f;
    return true;
}

// Plays the first clip with this name. If none matches, whatever is playing goes on undisturbed.
bool Animation::Play(std::string_view clipName)
{
    for (const auto& clip : clips_) {
        if (clip->name() == clipName) {
            playing_ = clip;
            time_ = 0.0f;
            return true;
        }
    }
    Debug::LogWarning("The animation state " + std::string(clipName)
            + " could not be played because it couldn't be "
              "found!",
        this);
    return false;
}

// The object keeps the pose it has; nothing is reset or written.
void Animation::Stop()
{
    playing_.reset();
    time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view clipName) const
{
    return playing_ && playing_->name() == clipName;
}

void Animation::OnActivated()
{
    if (AnimatorSystem* system = GetOrAddSubsystem<AnimatorSystem>()) {
        system->Add(this);
    }
}

void Animation::Start()
{
    // A clip started by other code before Start runs is not replaced by the default one.
    if (playAutomatically_ && !playing_) {
        Play();
    }
}

void Animation::OnDeactivated()
{
    if (AnimatorSystem* system = GetOrAddSubsystem<AnimatorSystem>()) {
        system->Remove(this);
    }
}

// Plays one clip at full weight, so keyed values are set outright instead of blended.
void Animation::Advance(float deltaTime)
{
    if (!playing_) {
        return;
    }
    if (!sampler_) {
        sampler_ = std::make_unique<ClipSampler>(gameObject());
    }
    const float previous = time_;
    time_ += deltaTime;
    sampler_->Begin();
    // When a step overshoots the end of a clip that does not loop, ClipTime holds it there: with
    // length 1, time 1.02 is sampled at 1, so the last pose is written exactly.
    sampler_->Accumulate(*playing_, ClipTime(*playing_, time_), 1.0f);
    sampler_->Apply();
    sampler_->FireEvents(*playing_, previous, time_);
    if (!playing_->isLooping() && time_ >= playing_->length()) {
        playing_.reset(); // a clip played once ends on its last frame
    }
}

} // namespace engine
