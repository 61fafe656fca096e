#pragma once
// Inside the tweening library: the pooled record behind every tween handle, and what the
// shortcuts need to make one. Game code includes tween.h and the shortcut headers instead.

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/vector.h"
#include "engine/tween/tween.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine::tween {
class TweenManager;
}

namespace engine::tween::detail {

// Up to four components of a tweened value, in double so that int tweens stay exact.
struct TweenValue {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;

    friend TweenValue operator+(const TweenValue& a, const TweenValue& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend TweenValue operator-(const TweenValue& a, const TweenValue& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend TweenValue operator*(const TweenValue& a, double s)
    {
        return {a.x * s, a.y * s, a.z * s, a.w * s};
    }
};

inline TweenValue ValueOf(float v)
{
    return {v, 0.0, 0.0, 0.0};
}
inline TweenValue ValueOf(Vector2 v)
{
    return {v.x, v.y, 0.0, 0.0};
}
inline TweenValue ValueOf(Vector3 v)
{
    return {v.x, v.y, v.z, 0.0};
}
inline TweenValue ValueOf(Color c)
{
    return {c.r, c.g, c.b, c.a};
}
inline TweenValue ValueOf(Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}
inline float FloatOf(const TweenValue& v)
{
    return static_cast<float>(v.x);
}
inline Vector2 Vector2Of(const TweenValue& v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y)};
}
inline Vector3 Vector3Of(const TweenValue& v)
{
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
inline Color ColorOf(const TweenValue& v)
{
    return {
        static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), static_cast<float>(v.w)};
}
inline Quaternion QuaternionOf(const TweenValue& v)
{
    return {
        static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z), static_cast<float>(v.w)};
}

// How a record turns progress into values.
enum class Plugin : uint8_t {
    None, // no value: delayed calls
    Value, // start + change * progress, per component
    Int, // the same, rounded to an integer
    Quaternion, // slerp from start to end
    Rotate, // Euler angles by a rotate mode; the property takes quaternions
    Path, // along waypoints
    Jump, // a straight move plus hops
    Punch, // out to a punch and back, oscillating
    Shake, // random offsets that return to the start
    BlendableColor, // adds its change to whatever the colour is
    BlendablePunchRotation, // adds its punch to whatever the rotation is
    Sequence,
};

struct TweenRecord;

// Reads and writes the animated property of a record's subject. `look` (path tweens only) turns
// the subject to face a direction.
struct PropertyAccess {
    TweenValue (*read)(TweenRecord& record) = nullptr;
    void (*write)(TweenRecord& record, const TweenValue& value) = nullptr;
    void (*look)(TweenRecord& record, Vector3 direction) = nullptr;
};

template <typename T>
struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};

using Accessors = std::variant<std::monostate, Accessor<float>, Accessor<int32_t>, Accessor<Vector2>,
    Accessor<Vector3>, Accessor<Color>, Accessor<Quaternion>>;

struct SequenceItem {
    TweenRecord* tween = nullptr; // nullptr for a callback
    std::function<void()> callback;
    Ticks start = 0;
    Ticks length = 0;
};

struct TweenRecord {
    TweenManager* manager = nullptr;
    uint32_t slot = 0;
    uint32_t generation = 1;

    // Life.
    bool live = false; // holds a tween that was not killed
    bool nested = false; // inside a sequence
    bool playing = false;
    bool backwards = false;
    bool complete = false;
    bool ran = false; // advanced since it was made or rewound
    bool startFired = false;
    bool playPending = false; // OnPlay is due at the next step
    bool delayComplete = true;
    bool startupDone = false; // start values captured

    // Settings.
    bool autoKill = true;
    bool independent = false;
    bool relative = false;
    bool isFrom = false;
    bool snapping = false;
    bool closedPath = false;
    bool lookAt = false;
    bool rotationProperty = false; // punch and shake: the property is a rotation
    bool hasSubject = false;
    bool hasTarget = false;
    bool hasId = false;
    bool hasCurve = false;
    Plugin plugin = Plugin::None;
    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    RotateMode rotateMode = RotateMode::Fast;
    PathType pathType = PathType::Linear;
    int32_t loops = 1;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    AnimationCurve curve;

    // Time.
    Ticks duration = 0; // one loop
    Ticks delay = 0;
    Ticks elapsedDelay = 0;
    Ticks elapsed = 0; // played, over all loops
    int64_t createdFrame = 0;
    Ticks createdFixedTime = 0;

    // Values.
    TweenValue start;
    TweenValue end;
    TweenValue change;
    TweenValue applied; // blendables: what they have added so far
    const PropertyAccess* access = nullptr;
    Accessors accessors;
    Ref<Object> subject; // what the tween writes to
    Ref<Object> target; // what it is filed under
    std::string id;
    std::string propertyName; // material properties
    int32_t axis = 0; // single-axis shortcuts
    float lookAhead = 0.01f;
    int32_t resolution = 10;
    int32_t vibrato = 10; // punches and shakes; jumps: the number of jumps
    float power = 0.0f; // jumps: the height
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
    std::vector<Vector3> points; // path waypoints, punch and shake offsets
    std::vector<float> lengths; // path: length from the start at each sample
    int32_t segments = 0;
    float pathLength = 0.0f;

    // Callbacks.
    std::function<void()> delayedCallback;
    std::function<void()> onStart;
    std::function<void()> onPlay;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    uint8_t callbacksSet = 0; // a bit per callback slot set while a callback runs (see CallbackBit)

    // Sequences.
    TweenRecord* parent = nullptr;
    std::vector<SequenceItem> items; // sorted by start, in insertion order at equal starts
    Ticks lastInsert = 0;
    Ticks appliedPosition = -1; // where the children were last put; -1 before the start
};

// The bit of a callback slot in TweenRecord::callbacksSet.
inline uint8_t CallbackBit(std::function<void()> TweenRecord::*slot)
{
    if (slot == &TweenRecord::onStart) {
        return 1;
    }
    if (slot == &TweenRecord::onPlay) {
        return 2;
    }
    if (slot == &TweenRecord::onUpdate) {
        return 4;
    }
    if (slot == &TweenRecord::onStepComplete) {
        return 8;
    }
    if (slot == &TweenRecord::onComplete) {
        return 16;
    }
    if (slot == &TweenRecord::onKill) {
        return 32;
    }
    return 64; // the delayed call's own callback
}

// The record's subject as the type its shortcut made it for.
template <typename T>
T* SubjectOf(TweenRecord& r)
{
    return static_cast<T*>(r.subject.get());
}

// False when the subject or the target the record depends on has been destroyed.
inline bool SubjectsAlive(const TweenRecord& r)
{
    return (!r.hasSubject || r.subject.get() != nullptr) && (!r.hasTarget || r.target.get() != nullptr);
}

// Plugins (tween_plugins.cpp).
// Captures the start values; false when the subject is gone.
bool Startup(TweenRecord& r);
// Puts the property at eased progress `eased` of loop `loopOffset` (non-zero only for
// incremental loops).
void ApplyProgress(TweenRecord& r, float eased, int64_t loopOffset);
// Turns a value tween around (From); false when the plugin cannot.
bool ApplyFrom(TweenRecord& r, bool isRelative);

// A new playing record with the library's defaults, or nullptr without a Runtime.
TweenRecord* NewRecord(Plugin plugin, float duration);
// A new tween of `subject`'s property, filed under `subject`; an empty handle for a null subject.
TweenRecord* NewShortcut(Object* subject, const PropertyAccess& access, Plugin plugin, float duration);
Tween HandleOf(TweenRecord* record);

} // namespace engine::tween::detail
