#pragma once
// Animation clips: curves that key properties of an object tree over time, and event keys.
//
// A binding names an object by its path below the animated object ("" for the object itself,
// "Body/Arm" below it) and a property: "localPosition.x", "localEulerAngles.y", "localScale.z",
// "anchoredPosition.x", "sizeDelta.y", "color.a" (of a Graphic), "alpha" (of a CanvasGroup) or
// "active" (the object's active flag: on above 0.5).

#include "engine/core/animation_curve.h"
#include "engine/core/object.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationEvent {
    float time = 0.0f;
    // The name of a method registered on a behaviour of the animated object
    // (Behaviour::RegisterMethod).
    std::string functionName;
};

struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

class AnimationClip : public Object {
public:
    explicit AnimationClip(std::string name = "New Animation")
        : Object(std::move(name))
    {
    }

    // The clip's length: the last key or event time, unless set.
    float length() const;
    void SetLength(float length) { length_ = length; }
    float frameRate() const { return frameRate_; }
    void SetFrameRate(float rate) { frameRate_ = rate; }
    bool isLooping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }

    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    void AddEvent(AnimationEvent event);
    const std::vector<CurveBinding>& bindings() const { return bindings_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    std::vector<CurveBinding> bindings_;
    std::vector<AnimationEvent> events_;
    float length_ = -1.0f;
    float frameRate_ = 60.0f;
    bool looping_ = false;
};

class GameObject;
class Behaviour;

// Samples clips onto an object tree with weights and writes the blended values. Bindings are
// resolved once per clip; sampling and writing do not allocate afterwards.
class ClipSampler {
public:
    explicit ClipSampler(GameObject* root);

    void Begin();
    void Accumulate(const AnimationClip& clip, float time, float weight);
    void Apply();
    // Calls the event keys of `clip` passed when its time went from `from` to `to` (clip time,
    // unwrapped: loops are counted), once each per pass.
    void FireEvents(const AnimationClip& clip, float from, float to);

private:
    struct Slot {
        Ref<GameObject> target;
        int property = -1; // index in the property table
        float sum[4] = {};
        float weight[4] = {};
    };
    struct ClipBindings {
        const AnimationClip* clip;
        std::vector<std::pair<int, int>> slots; // (slot, component) per binding; slot -1 unresolved
    };

    const ClipBindings& Bind(const AnimationClip& clip);
    void CallEvent(const AnimationEvent& event);

    Ref<GameObject> root_;
    std::vector<Slot> slots_;
    std::vector<ClipBindings> clips_;
};

} // namespace engine
