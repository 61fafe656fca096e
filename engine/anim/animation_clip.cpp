/*
 * Resolves the property names of animation curves to objects and table entries, samples the curves
 * with weights and writes the blended values to the object tree. The blending is a round of calls:
 * Begin, then Accumulate for one or more clips, then Apply. The sums and weights of a round live
 * in slots_, which the clips share, so that two clips moving the same property meet in one slot.
 * Accumulate binds a clip the first time it is used and keeps slot indices for it, so slots_ may
 * grow but must not be reordered. FireEvents stands apart from the blending and needs just a clip
 * and a span of time.
 */
#include "engine/anim/animation_clip.h"

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// A property an animation can write: up to four float components read and written together.
struct Property {
    std::string_view name;
    // From 1 to 4. FindProperty refuses a component at or above this number, and Apply neither
    // blends nor tests those.
    int components;
    // Where the object lacks the part a property belongs to, the reader returns a neutral value
    // and the writer does nothing.
    Vector4 (*read)(GameObject*);
    void (*write)(GameObject*, const Vector4&);
};

Vector4 ReadLocalPosition(GameObject* o)
{
    const Vector3 v = o->transform()->localPosition();
    return Vector4(v.x, v.y, v.z, 0.0f);
}

void WriteLocalPosition(GameObject* o, const Vector4& v)
{
    o->transform()->SetLocalPosition(Vector3(v.x, v.y, v.z));
}

Vector4 ReadLocalEuler(GameObject* o)
{
    const Vector3 v = o->transform()->localEulerAngles();
    return Vector4(v.x, v.y, v.z, 0.0f);
}

void WriteLocalEuler(GameObject* o, const Vector4& v)
{
    o->transform()->SetLocalEulerAngles(Vector3(v.x, v.y, v.z));
}

Vector4 ReadLocalScale(GameObject* o)
{
    const Vector3 v = o->transform()->localScale();
    return Vector4(v.x, v.y, v.z, 0.0f);
}

void WriteLocalScale(GameObject* o, const Vector4& v)
{
    o->transform()->SetLocalScale(Vector3(v.x, v.y, v.z));
}

Vector4 ReadActive(GameObject* o)
{
    return Vector4(o->activeSelf() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
}

void WriteActive(GameObject* o, const Vector4& v)
{
    // The flag is blended as a number like any other property, so it needs a threshold: a key of 1
    // at weight 0.5 on an inactive object gives 0.5, which still leaves it off.
    o->SetActive(v.x > 0.5f);
}

Vector4 ReadAnchoredPosition(GameObject* o)
{
    const auto* rect = dynamic_cast<RectTransform*>(o->transform());
    const Vector2 v = rect != nullptr ? rect->anchoredPosition() : Vector2::zero;
    return Vector4(v.x, v.y, 0.0f, 0.0f);
}

void WriteAnchoredPosition(GameObject* o, const Vector4& v)
{
    if (auto* rect = dynamic_cast<RectTransform*>(o->transform())) {
        rect->SetAnchoredPosition(Vector2(v.x, v.y));
    }
}

Vector4 ReadSizeDelta(GameObject* o)
{
    const auto* rect = dynamic_cast<RectTransform*>(o->transform());
    const Vector2 v = rect != nullptr ? rect->sizeDelta() : Vector2::zero;
    return Vector4(v.x, v.y, 0.0f, 0.0f);
}

void WriteSizeDelta(GameObject* o, const Vector4& v)
{
    if (auto* rect = dynamic_cast<RectTransform*>(o->transform())) {
        rect->SetSizeDelta(Vector2(v.x, v.y));
    }
}

Vector4 ReadColor(GameObject* o)
{
    const Graphic* graphic = o->GetComponent<Graphic>();
    const Color c = graphic != nullptr ? graphic->color() : Color::white;
    return Vector4(c.r, c.g, c.b, c.a);
}

void WriteColor(GameObject* o, const Vector4& v)
{
    if (Graphic* graphic = o->GetComponent<Graphic>()) {
        graphic->SetColor(Color(v.x, v.y, v.z, v.w));
    }
}

Vector4 ReadAlpha(GameObject* o)
{
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    return Vector4(group != nullptr ? group->alpha() : 1.0f, 0.0f, 0.0f, 0.0f);
}

void WriteAlpha(GameObject* o, const Vector4& v)
{
    if (CanvasGroup* group = o->GetComponent<CanvasGroup>()) {
        group->SetAlpha(v.x);
    }
}

// A Slot keeps an index into this table, and Apply uses it to find the reader and writer again. An
// entry's component count must match what its two functions use.
constexpr Property kProperties[] = {
    {"localPosition", 3, ReadLocalPosition, WriteLocalPosition},
    {"localEulerAngles", 3, ReadLocalEuler, WriteLocalEuler},
    {"localScale", 3, ReadLocalScale, WriteLocalScale},
    {"active", 1, ReadActive, WriteActive},
    {"anchoredPosition", 2, ReadAnchoredPosition, WriteAnchoredPosition},
    {"sizeDelta", 2, ReadSizeDelta, WriteSizeDelta},
    {"color", 4, ReadColor, WriteColor},
    {"alpha", 1, ReadAlpha, WriteAlpha},
};

// "localPosition.x" → (property index, component); (-1, -1) when unknown.
std::pair<int, int> FindProperty(std::string_view name)
{
    std::string_view base = name;
    // A name without a dot means the first component, which is how "active" and "alpha" are
    // written.
    int component = 0;
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        base = name.substr(0, dot);
        const std::string_view axis = name.substr(dot + 1);
        if (axis == "x" || axis == "r") {
            component = 0;
        } else if (axis == "y" || axis == "g") {
            component = 1;
        } else if (axis == "z" || axis == "b") {
            component = 2;
        } else if (axis == "w" || axis == "a") {
            component = 3;
        } else {
            return {-1, -1};
        }
    }
    for (int i = 0; i < static_cast<int>(std::size(kProperties)); ++i) {
        // The count rules out axes the property does not have: "sizeDelta.y" gives (5, 1), while
        // "sizeDelta.z" asks for component 2 of 2 and ends as unknown.
        if (kProperties[i].name == base && component < kProperties[i].components) {
            return {i, component};
        }
    }
    return {-1, -1};
}

} // namespace

float AnimationClip::length() const
{
    // A negative length_ means that none was set, so a length set to 0 is kept as 0.
    if (length_ >= 0.0f) {
        return length_;
    }
    float last = 0.0f;
    for (const auto& binding : bindings_) {
        // An empty curve has no last key to index. For the others the last key is taken to be the
        // latest one.
        if (binding.curve.length() > 0) {
            last = std::max(last, binding.curve[binding.curve.length() - 1].time);
        }
    }
    for (const auto& event : events_) {
        last = std::max(last, event.time);
    }
    return last;
}

// A path and property pair has at most one curve: a second call with the same two strings replaces
// the first curve in place, so the binding keeps its index.
void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve)
{
    for (auto& binding : bindings_) {
        if (binding.path == path && binding.property == property) {
            binding.curve = std::move(curve);
            return;
        }
    }
    bindings_.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent event)
{
    // Keeps the events sorted by time, which lets FireEvents call them in order. The upper bound
    // puts a new event after those with an equal time, so ties stay in the order they were added.
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
        [](float time, const AnimationEvent& existing) { return time < existing.time; });
    events_.insert(at, std::move(event));
}

ClipSampler::ClipSampler(GameObject* root)
    : root_(root)
{
}

// Returns the slots of a clip, resolving them on the first request. The result is kept by the
// clip's address and not refreshed, so a path that finds no object now stays unresolved in this
// sampler. The reference points into clips_ and lasts until another clip is bound.
const ClipSampler::ClipBindings& ClipSampler::Bind(const AnimationClip& clip)
{
    for (const auto& entry : clips_) {
        if (entry.clip == &clip) {
            return entry;
        }
    }
    ClipBindings entry{&clip, {}};
    GameObject* root = root_.get();
    for (const auto& binding : clip.bindings()) {
        const auto [property, component] = FindProperty(binding.property);
        GameObject* target = nullptr;
        if (root != nullptr) {
            // An empty path is the root itself; other paths are searched below it.
            Transform* transform
                = binding.path.empty() ? root->transform() : root->transform()->Find(binding.path);
            target = transform != nullptr ? transform->gameObject() : nullptr;
        }
        if (property < 0 || target == nullptr) {
            // A placeholder keeps the slots parallel to the clip's bindings, since Accumulate
            // pairs the two by index.
            entry.slots.emplace_back(-1, 0);
            continue;
        }
        int slot = -1;
        for (size_t i = 0; i < slots_.size(); ++i) {
            // The components of one property share a slot: "localPosition.x" and "localPosition.y"
            // of the same object become components 0 and 1 of it. Apply can then read and write
            // the whole vector once.
            if (slots_[i].target.get() == target && slots_[i].property == property) {
                slot = static_cast<int>(i);
            }
        }
        if (slot < 0) {
            slot = static_cast<int>(slots_.size());
            slots_.push_back(Slot{target, property, {}, {}});
        }
        entry.slots.emplace_back(slot, component);
    }
    clips_.push_back(std::move(entry));
    return clips_.back();
}

// Clears the sums but keeps the slots, so the bindings survive from frame to frame. Without it the
// last frame's samples would be mixed into this one.
void ClipSampler::Begin()
{
    for (auto& slot : slots_) {
        std::fill(std::begin(slot.sum), std::end(slot.sum), 0.0f);
        std::fill(std::begin(slot.weight), std::end(slot.weight), 0.0f);
    }
}

// Adds each curve's value times the weight, and the weight itself, per component; Apply divides
// the two. The time must already be wrapped or clamped to the clip by the caller.
void ClipSampler::Accumulate(const AnimationClip& clip, float time, float weight)
{
    // A clip without weight is left out before Bind, so it is not resolved until it first counts.
    if (weight <= 0.0f) {
        return;
    }
    const ClipBindings& bound = Bind(clip);
    const auto& bindings = clip.bindings();
    // Curves added to the clip after it was bound have no slot, and the second bound stops before
    // them.
    for (size_t i = 0; i < bindings.size() && i < bound.slots.size(); ++i) {
        const auto [slot, component] = bound.slots[i];
        if (slot < 0) {
            continue;
        }
        Slot& target = slots_[static_cast<size_t>(slot)];
        target.sum[component] += bindings[i].curve.Evaluate(time) * weight;
        target.weight[component] += weight;
    }
}

// Divides each sum by its weight and writes the result. Values 10 at weight 0.3 and 20 at 0.7 sum
// to 17 over a weight of 1, giving 17. A lone value 8 at weight 0.25 over a current 4 gives 4 + (8
// - 4) * 0.25 = 5.
void ClipSampler::Apply()
{
    for (auto& slot : slots_) {
        GameObject* target = slot.target.get();
        if (target == nullptr) {
            continue;
        }
        const Property& property = kProperties[slot.property];
        bool any = false;
        for (int c = 0; c < property.components; ++c) {
            any |= slot.weight[c] > 0.0f;
        }
        // A slot belonging to a clip that is bound but took no part in this round is not written,
        // so other code can move that property meanwhile.
        if (!any) {
            continue;
        }
        // Starts from the object's present value so that components without a curve are written
        // back as they were.
        Vector4 value = property.read(target);
        for (int c = 0; c < property.components; ++c) {
            if (slot.weight[c] > 0.0f) {
                // Weights below one blend towards the current value, as a fading-in clip does.
                const float sampled = slot.sum[c] / slot.weight[c];
                const float w = std::min(slot.weight[c], 1.0f);
                value[c] = value[c] + (sampled - value[c]) * w;
            }
        }
        property.write(target, value);
    }
}

// The span leaves out `from` and includes `to`, so a key exactly on the border of two frames is
// not called twice. In a looping clip of length 2 with a key at 0.5, going from 1.8 to 4.6 covers
// passes 0 to 2 with the key at 0.5, 2.5 and 4.5, and the last two are called.
void ClipSampler::FireEvents(const AnimationClip& clip, float from, float to)
{
    const auto& events = clip.events();
    // Time standing still or running backwards calls nothing.
    if (events.empty() || to <= from) {
        return;
    }
    const float length = clip.length();
    if (!clip.isLooping() || length <= 0.0f) {
        for (const auto& event : events) {
            if (event.time > from && event.time <= to) {
                CallEvent(event);
            }
        }
        return;
    }
    // Looping: every pass of the clip between `from` and `to` fires its keys once.
    const float firstPass = std::floor(from / length);
    const float lastPass = std::floor(to / length);
    for (float pass = firstPass; pass <= lastPass; pass += 1.0f) {
        for (const auto& event : events) {
            const float at = pass * length + event.time;
            if (at > from && at <= to) {
                CallEvent(event);
            }
        }
    }
}

// Calls the method on each behaviour of the root that has it, not just the first, and logs an
// error if there was none. A root that is gone is passed over silently.
void ClipSampler::CallEvent(const AnimationEvent& event)
{
    GameObject* root = root_.get();
    if (root == nullptr) {
        return;
    }
    bool received = false;
    for (Behaviour* behaviour : root->GetComponents<Behaviour>()) {
        if (behaviour->HasMethod(event.functionName)) {
            received = true;
            behaviour->CallMethod(event.functionName);
        }
    }
    if (!received) {
        Debug::LogError("AnimationEvent '" + event.functionName + "' has no receiver!", root);
    }
}

} // namespace engine
