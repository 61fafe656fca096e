#pragma once
// The tweening library: tweens of values over time, sequences of them, and delayed calls. Frame
// driven on the main thread by the tween manager (tween_manager.h), created on first use.
//
// A tween is reached through a handle (Tween, Sequence): a small value that stays safe to use
// after the tween is gone; every call on a dead handle does nothing and every query reads as for a
// killed tween. Settings and controls chain, with "." or "->":
//
//   tween::DOMove(transform, target, 0.5f)->SetEase(Ease::OutBack)->SetLoops(2, LoopType::Yoyo)
//       ->OnComplete([this] { Done(); });
//
// A tween starts playing at once; its values are captured when it first runs, after its delay.
// Made during a frame, it first moves in the next one (no time has passed for it yet).
// Times are seconds: of scaled game time, or of real time for time-scale independent tweens.
// Callbacks run on the main thread, from the frame's tween update (or from the control call
// that caused them: Complete, Goto, Kill).

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/tween/ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {
class Object;
}

namespace engine::tween {

// How a tween with several loops starts each new one.
enum class LoopType : int32_t {
    Restart = 0, // back to the start value
    Yoyo = 1, // back and forth
    Incremental = 2, // on from the end value, by the same change
};
LANESPLIT_ENUM_NAMES(LoopType, Restart, Yoyo, Incremental)

// Which part of the frame advances a tween.
enum class UpdateType : int32_t {
    Normal = 0, // with the frame's tweens, after Update
    Late = 1, // after LateUpdate
    Fixed = 2, // every fixed step
    Manual = 3, // only through Tweens::ManualUpdate
};
LANESPLIT_ENUM_NAMES(UpdateType, Normal, Late, Fixed, Manual)

// How a rotation tween reaches its end value (given as Euler angles).
enum class RotateMode : int32_t {
    Fast = 0, // each angle the shortest way, never beyond 360 degrees
    FastBeyond360 = 1, // each angle by its full difference (720 turns twice)
    WorldAxisAdd = 2, // the end value is turned onto the rotation about the world (parent) axes
    LocalAxisAdd = 3, // the end value is turned onto the rotation about its own axes
};
LANESPLIT_ENUM_NAMES(RotateMode, Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd)

enum class PathType : int32_t {
    Linear = 0, // straight segments
    CatmullRom = 1, // a smooth curve through every waypoint
    CubicBezier = 2, // waypoints in threes: end point, then its two control points (see DOPath)
};
LANESPLIT_ENUM_NAMES(PathType, Linear, CatmullRom, CubicBezier)

std::string_view ToString(LoopType value);
std::string_view ToString(UpdateType value);
std::string_view ToString(RotateMode value);
std::string_view ToString(PathType value);
bool TryParse(std::string_view name, LoopType& out);
bool TryParse(std::string_view name, UpdateType& out);
bool TryParse(std::string_view name, RotateMode& out);
bool TryParse(std::string_view name, PathType& out);

namespace detail {

struct TweenRecord;

// A weak reference to a pooled tween record, valid while the record holds the same tween.
struct Handle {
    std::weak_ptr<TweenRecord> record;
    uint32_t generation = 0;

    // The record when it still holds this tween, else nullptr.
    TweenRecord* Get() const;
    friend bool operator==(const Handle& a, const Handle& b)
    {
        return a.generation == b.generation && !a.record.owner_before(b.record)
            && !b.record.owner_before(a.record);
    }
};

} // namespace detail

// Settings, controls and queries shared by tweens and sequences; each setting returns the handle,
// so calls chain.
template <typename Self>
class TweenApi {
public:
    // Settings. Changing the delay, loops or ease of a running tween takes effect from then on.
    Self SetAutoKill(bool autoKill = true) const; // killed when complete (the default)
    Self SetId(std::string id) const;
    // The object the tween is filed under (Tweens::Kill(target)); shortcuts file under the object
    // they animate. A tween whose target is destroyed ends quietly.
    Self SetTarget(Object* target) const;
    // -1 loops forever; 0 and 1 play once. Without a type, the default loop type.
    Self SetLoops(int32_t loops) const;
    Self SetLoops(int32_t loops, LoopType loopType) const;
    Self SetEase(Ease ease) const;
    Self SetEase(Ease ease, float overshoot) const;
    Self SetEase(Ease ease, float amplitude, float period) const;
    // Progress 0..1 is read along the curve from time 0 to its last key.
    Self SetEase(const AnimationCurve& curve) const;
    Self SetUpdate(bool isIndependentUpdate) const; // true: real time, regardless of the time scale
    Self SetUpdate(UpdateType updateType, bool isIndependentUpdate = false) const;
    Self SetDelay(float delay) const;
    // The end value counts from the start value. Set before the tween first runs.
    Self SetRelative(bool isRelative = true) const;
    // Turns a value tween around: it runs from the given end value (added to the current one when
    // relative) to the value the property has now, and the property jumps to the start at once.
    Self From(bool isRelative = false) const;
    // Path tweens: closes the path back to its start point.
    Self SetOptions(bool closePath) const;
    // Path tweens: the object faces along the path, towards the point `lookAhead` (a fraction of
    // the path, 0.01 by default) ahead.
    Self SetLookAt(float lookAhead = 0.01f) const;

    // Callbacks, one of each kind; setting one again replaces it.
    Self OnStart(std::function<void()> callback) const; // first run, after the delay
    Self OnPlay(std::function<void()> callback) const; // every time it starts playing, after the delay
    Self OnUpdate(std::function<void()> callback) const; // every time the value changes
    Self OnStepComplete(std::function<void()> callback) const; // at the end of a loop (once an update)
    Self OnComplete(std::function<void()> callback) const; // at the end of the last loop
    Self OnKill(std::function<void()> callback) const; // when killed, however

    // Controls. A tween inside a sequence is controlled by its sequence: these do nothing on it.
    Self Play() const;
    Self Pause() const;
    void TogglePause() const;
    void PlayForward() const;
    // Plays towards the start; reaching it, the tween pauses.
    void PlayBackwards() const;
    // Back to the start value, paused; the delay runs again when included.
    void Rewind(bool includeDelay = true) const;
    // Rewinds and plays; a `changeDelayTo` of 0 or more replaces the delay.
    void Restart(bool includeDelay = true, float changeDelayTo = -1.0f) const;
    // To the end at once, with the complete callbacks (nothing for infinite loops). A sequence's
    // inner callbacks between here and the end run only `withCallbacks`.
    void Complete(bool withCallbacks = false) const;
    // To `to` seconds (loops included, delay skipped), without a sequence's inner callbacks.
    void Goto(float to, bool andPlay = false) const;
    void Kill(bool complete = false) const;

    // Queries.
    bool IsActive() const; // not killed
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    // Seconds: one loop, or every loop (infinity for infinite loops); the delay is not counted.
    float Duration(bool includeLoops = true) const;
    // Seconds played: in the current loop, or in all.
    float Elapsed(bool includeLoops = true) const;
    float Delay() const;
    int32_t Loops() const;
    int32_t CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    const Self* operator->() const { return static_cast<const Self*>(this); }
    friend bool operator==(const TweenApi& a, const TweenApi& b) { return a.handle_ == b.handle_; }

    const detail::Handle& handle() const { return handle_; }

protected:
    TweenApi() = default;
    explicit TweenApi(detail::Handle handle)
        : handle_(std::move(handle))
    {
    }
    Self Me() const { return static_cast<const Self&>(*this); }

    detail::Handle handle_;
};

class Sequence;

// A handle to a tween (or to a sequence, seen as a tween).
class Tween : public TweenApi<Tween> {
public:
    Tween() = default;
    explicit Tween(detail::Handle handle)
        : TweenApi(std::move(handle))
    {
    }
    Tween(const Sequence& sequence);
};

// A timeline of tweens, intervals and callbacks, played as one tween. Build it before it first
// runs (the frame after it is created, or after its delay); a tween added to it (one that has not
// run yet) leaves the frame's update and plays where the sequence puts it, taking the length its
// delay and loops give it when added (infinite loops play once). Its tweens capture their start
// values when the sequence first reaches them. Its ease, Linear by default, shapes the whole
// timeline.
class Sequence : public TweenApi<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(detail::Handle handle)
        : TweenApi(std::move(handle))
    {
    }

    // At the end.
    Sequence Append(const Tween& tween) const;
    // At the start of the last thing added.
    Sequence Join(const Tween& tween) const;
    Sequence Insert(float atPosition, const Tween& tween) const;
    Sequence AppendInterval(float interval) const;
    // Moves everything later by `interval`.
    Sequence PrependInterval(float interval) const;
    Sequence AppendCallback(std::function<void()> callback) const;
    Sequence InsertCallback(float atPosition, std::function<void()> callback) const;
};

inline Tween::Tween(const Sequence& sequence)
    : TweenApi(sequence.handle())
{
}

extern template class TweenApi<Tween>;
extern template class TweenApi<Sequence>;

// An empty sequence, playing.
Sequence CreateSequence();

// Calls `callback` once `delay` seconds have passed: of real time when `ignoreTimeScale`, else of
// scaled game time. Filed under no target.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

// A float from `from` to `to`, handed to `onUpdate` at every step.
Tween VirtualFloat(float from, float to, float duration, std::function<void(float)> onUpdate);

namespace detail {

Tween ToFloat(
    std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween ToInt(
    std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t endValue, float duration);
Tween ToVector2(
    std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);
Tween ToVector3(
    std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
Tween ToColor(
    std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
Tween ToQuaternion(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
    Quaternion endValue, float duration);

} // namespace detail

// A tween of any property through a getter and a setter, of float, int32_t, Vector2, Vector3,
// Color or Quaternion (slerped) values; the type is the getter's. Filed under no target unless
// SetTarget names one.
template <typename Getter, typename Setter>
requires std::is_invocable_v<Getter&> Tween To(Getter getter, Setter setter,
    std::type_identity_t<std::decay_t<std::invoke_result_t<Getter&>>> endValue, float duration)
{
    using T = std::decay_t<std::invoke_result_t<Getter&>>;
    if constexpr (std::is_same_v<T, float>) {
        return detail::ToFloat(std::move(getter), std::move(setter), endValue, duration);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return detail::ToInt(std::move(getter), std::move(setter), endValue, duration);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return detail::ToVector2(std::move(getter), std::move(setter), endValue, duration);
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return detail::ToVector3(std::move(getter), std::move(setter), endValue, duration);
    } else if constexpr (std::is_same_v<T, Color>) {
        return detail::ToColor(std::move(getter), std::move(setter), endValue, duration);
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        return detail::ToQuaternion(std::move(getter), std::move(setter), endValue, duration);
    } else {
        static_assert(
            std::is_same_v<T, float>, "To tweens float, int32_t, Vector2, Vector3, Color or Quaternion");
        return {};
    }
}

// The library's settings and the operations on many tweens at once. Everything acts on the
// current Runtime's tweens; without a Runtime, nothing happens.
struct Tweens {
    // Makes sure the tween manager exists. Tweens also create it on first use.
    static void Init();
    // Grows the pool to hold `capacity` tweens without allocating later.
    static void SetTweensCapacity(int32_t capacity);

    // Defaults taken by every new tween. Ease OutQuad (sequences: Linear), auto-kill on, loops
    // Restart, update Normal on scaled time.
    static Ease defaultEaseType();
    static void SetDefaultEaseType(Ease ease);
    static bool defaultAutoKill();
    static void SetDefaultAutoKill(bool autoKill);
    static LoopType defaultLoopType();
    static void SetDefaultLoopType(LoopType loopType);
    static UpdateType defaultUpdateType();
    static bool defaultTimeScaleIndependent();
    static void SetDefaultUpdateType(UpdateType updateType, bool isIndependentUpdate = false);

    // Kill the tweens (not those inside sequences) that match; return how many.
    static int32_t KillAll(bool complete = false);
    static int32_t Kill(const Object* target, bool complete = false);
    static int32_t Kill(std::string_view id, bool complete = false);
    // Whether a live tween (playing, when asked) has that target or id.
    static bool IsTweening(const Object* target, bool alsoCheckIfIsPlaying = false);
    static bool IsTweening(std::string_view id, bool alsoCheckIfIsPlaying = false);
    static int32_t TotalActiveTweens();
    static int32_t TotalPlayingTweens();

    // Advances the tweens of UpdateType::Manual: scaled ones by `deltaTime`, independent ones by
    // `unscaledDeltaTime` (seconds). Does nothing when called from inside a tween's callback.
    static void ManualUpdate(float deltaTime, float unscaledDeltaTime);
};

} // namespace engine::tween
