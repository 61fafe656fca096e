/*
 * Implements the tween handles: creating records, changing their settings, passing playback
 * commands to the manager and building sequences. A handle does not own its tween; it looks the
 * record up on each call, and a handle whose tween is gone makes the call do nothing or return a
 * neutral value. Settings are mostly written straight into the record, while steps that affect
 * playback go through the record's manager. Some settings and the sequence contents can change
 * only before the tween has started, so they belong right after creation. Times arrive as float
 * seconds and are kept as whole ticks, with unusable input turned into zero.
 */
#include "engine/tween/tween.h"

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace engine::tween {

using detail::Plugin;
using detail::TweenRecord;

// ---------------------------------------------------------------------------------------------
// Names.

namespace {

// Writes `out` only when the name is known, so the caller can preset a default and ignore the
// result. The TryParse overloads all rely on this.
template <NamedEnum E>
bool Parse(std::string_view name, E& out)
{
    const std::optional<E> value = EnumFromName<E>(name);
    if (value) {
        out = *value;
    }
    return value.has_value();
}

} // namespace

std::string_view ToString(LoopType value)
{
    return EnumNameOrEmpty(value);
}
std::string_view ToString(UpdateType value)
{
    return EnumNameOrEmpty(value);
}
std::string_view ToString(RotateMode value)
{
    return EnumNameOrEmpty(value);
}
std::string_view ToString(PathType value)
{
    return EnumNameOrEmpty(value);
}
bool TryParse(std::string_view name, LoopType& out)
{
    return Parse(name, out);
}
bool TryParse(std::string_view name, UpdateType& out)
{
    return Parse(name, out);
}
bool TryParse(std::string_view name, RotateMode& out)
{
    return Parse(name, out);
}
bool TryParse(std::string_view name, PathType& out)
{
    return Parse(name, out);
}

// ---------------------------------------------------------------------------------------------
// Records.

namespace detail {

// Three things can make a handle stale: the record was freed, it carries another generation, or it
// is no longer live. The generation matters when a record is used again: a handle made for
// generation 4 must not reach the tween that holds the same record as generation 5. Callers must
// test for null every time.
TweenRecord* Handle::Get() const
{
    const std::shared_ptr<TweenRecord> locked = record.lock();
    if (!locked || locked->generation != generation || !locked->live) {
        return nullptr;
    }
    // The manager owns the record; the pointer is good for the caller's statement.
    return locked.get();
}

TweenRecord* NewRecord(Plugin plugin, float duration)
{
    // Without a manager there is no tween; the null travels up and ends as an empty handle at the
    // public functions.
    TweenManager* manager = GetOrAddSubsystem<TweenManager>();
    if (manager == nullptr) {
        return nullptr;
    }
    // NaN, infinity, zero and negative durations all become 0 ticks. The finite test is needed for
    // infinity, which would pass the comparison with zero and has no tick count.
    const Ticks ticks = std::isfinite(duration) && duration > 0.0f ? SecondsToTicks(duration) : 0;
    return manager->Acquire(plugin, ticks);
}

// Common start of the tweens on an engine object. It refuses a null or destroyed object before
// taking a record, then ties the record to it. Only the address of `access` is stored, so a
// temporary must not be passed.
TweenRecord* NewShortcut(Object* subject, const PropertyAccess& access, Plugin plugin, float duration)
{
    if (subject == nullptr || !IsAlive(subject)) {
        return nullptr;
    }
    TweenRecord* r = NewRecord(plugin, duration);
    if (r == nullptr) {
        return nullptr;
    }
    r->access = &access;
    // Subject and target begin as the same object but are separate: the accessors work on the
    // subject, while SetTarget later replaces only the target.
    r->subject = subject;
    r->hasSubject = true;
    r->target = subject;
    r->hasTarget = true;
    return r;
}

Tween HandleOf(TweenRecord* record)
{
    return record != nullptr ? record->manager->HandleOf(record) : Tween();
}

namespace {

// std::get throws if the record holds accessors of another type. ToCustom prevents that by setting
// the accessors and kCustom with the same T.
template <typename T>
Accessor<T>& AccessorOf(TweenRecord& r)
{
    return std::get<Accessor<T>>(r.accessors);
}

template <typename T>
TweenValue ReadCustom(TweenRecord& r)
{
    auto& accessor = AccessorOf<T>(r);
    if constexpr (std::is_same_v<T, int32_t>) {
        // A double holds every int32_t exactly. Going through a float would turn 16777217 into
        // 16777216.
        return {static_cast<double>(accessor.get()), 0.0, 0.0, 0.0};
    } else {
        return ValueOf(accessor.get());
    }
}

template <typename T>
void WriteCustom(TweenRecord& r, const TweenValue& value)
{
    auto& accessor = AccessorOf<T>(r);
    if constexpr (std::is_same_v<T, float>) {
        accessor.set(FloatOf(value));
    } else if constexpr (std::is_same_v<T, int32_t>) {
        // Clamped before the cast, because converting a double outside the int range is undefined
        // behaviour and an overshooting ease can carry a value past its end. 2147483650.0 is
        // written as 2147483647. The cast itself drops the fraction, so 2.9 would be written as 2.
        accessor.set(
            static_cast<int32_t>(std::clamp(value.x, static_cast<double>(std::numeric_limits<int32_t>::min()),
                static_cast<double>(std::numeric_limits<int32_t>::max()))));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        accessor.set(Vector2Of(value));
    } else if constexpr (std::is_same_v<T, Vector3>) {
        accessor.set(Vector3Of(value));
    } else if constexpr (std::is_same_v<T, Color>) {
        accessor.set(ColorOf(value));
    } else {
        // Quaternion is what remains after the types above. A newly supported type needs its own
        // branch, or it lands here.
        accessor.set(QuaternionOf(value));
    }
}

// One constant per value type, with static storage, so records can keep its address. It has no
// function for facing a direction, as a getter and setter name no object to turn.
template <typename T>
constexpr PropertyAccess kCustom{&ReadCustom<T>, &WriteCustom<T>, nullptr};

template <typename T>
Tween ToCustom(Plugin plugin, std::function<T()> getter, std::function<void(T)> setter, const TweenValue& end,
    float duration)
{
    // Calling an empty std::function throws, so both are checked now and not in the middle of an
    // update. The check comes before a record is taken, so a refused call leaves nothing half
    // filled. The getter is not called here.
    if (!getter || !setter) {
        Debug::LogWarning("Tween: To needs a getter and a setter");
        return {};
    }
    TweenRecord* r = NewRecord(plugin, duration);
    if (r == nullptr) {
        return {};
    }
    r->accessors = Accessor<T>{std::move(getter), std::move(setter)};
    r->access = &kCustom<T>;
    r->end = end;
    return HandleOf(r);
}

} // namespace

Tween ToFloat(
    std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration)
{
    return ToCustom<float>(Plugin::Value, std::move(getter), std::move(setter), ValueOf(endValue), duration);
}

// Uses a plugin of its own and stores the end value as a double without passing through float, for
// the same exactness as ReadCustom.
Tween ToInt(
    std::function<int32_t()> getter, std::function<void(int32_t)> setter, int32_t endValue, float duration)
{
    return ToCustom<int32_t>(Plugin::Int, std::move(getter), std::move(setter),
        {static_cast<double>(endValue), 0.0, 0.0, 0.0}, duration);
}

Tween ToVector2(
    std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration)
{
    return ToCustom<Vector2>(
        Plugin::Value, std::move(getter), std::move(setter), ValueOf(endValue), duration);
}

Tween ToVector3(
    std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration)
{
    return ToCustom<Vector3>(
        Plugin::Value, std::move(getter), std::move(setter), ValueOf(endValue), duration);
}

Tween ToColor(
    std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration)
{
    return ToCustom<Color>(Plugin::Value, std::move(getter), std::move(setter), ValueOf(endValue), duration);
}

// Has its own plugin because the four numbers of a quaternion form one rotation and are not
// independent values.
Tween ToQuaternion(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
    Quaternion endValue, float duration)
{
    return ToCustom<Quaternion>(
        Plugin::Quaternion, std::move(getter), std::move(setter), ValueOf(endValue), duration);
}

} // namespace detail

Sequence CreateSequence()
{
    // Starts with no length; the duration grows as tweens, intervals and callbacks are added.
    TweenRecord* r = detail::NewRecord(Plugin::Sequence, 0.0f);
    return r != nullptr ? Sequence(detail::HandleOf(r).handle()) : Sequence();
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale)
{
    // The wait is the duration of a record that animates nothing, not its delay: DelayedCall(2,
    // ...) reports 2 from Duration() and leaves the delay for SetDelay. The callback has a slot of
    // its own, so a later OnComplete does not replace it.
    TweenRecord* r = detail::NewRecord(Plugin::None, delay);
    if (r == nullptr) {
        return {};
    }
    r->delayedCallback = std::move(callback);
    r->independent = ignoreTimeScale;
    return detail::HandleOf(r);
}

Tween VirtualFloat(float from, float to, float duration, std::function<void(float)> onUpdate)
{
    if (!onUpdate) {
        // ToCustom refuses an empty setter, so a function that does nothing stands in and the
        // tween still runs its time. The getter returns `from` on every call, which fixes the
        // start value.
        onUpdate = [](float) {};
    }
    return detail::ToFloat([from] { return from; }, std::move(onUpdate), to, duration);
}

// ---------------------------------------------------------------------------------------------
// Handles.

namespace {

// The same rule as in NewRecord, for delays and sequence positions: anything not finite and
// positive gives 0, so -1 means at once.
Ticks TicksOf(float seconds)
{
    return std::isfinite(seconds) && seconds > 0.0f ? SecondsToTicks(seconds) : 0;
}

// Runs `change` on the handle's record when it still holds the tween; returns the handle.
template <typename Self, typename F>
Self Change(const Self& self, F&& change)
{
    // `change` runs here or not at all, before Change returns. That is why the callers' lambdas
    // may capture parameters by reference and move out of them. With a stale handle the setting is
    // dropped and the chain of calls carries on.
    if (TweenRecord* r = self.handle().Get()) {
        change(*r);
    }
    return self;
}

// `slot` says which callback member to fill. Its bit in callbacksSet is raised in the same step,
// so the two must stay together; a callback assigned elsewhere would lack its mark. Setting a slot
// again replaces the earlier callback.
template <typename Self>
Self SetCallback(const Self& self, std::function<void()> TweenRecord::*slot, std::function<void()> callback)
{
    return Change(self, [&](TweenRecord& r) {
        r.*slot = std::move(callback);
        r.callbacksSet = static_cast<uint8_t>(r.callbacksSet | detail::CallbackBit(slot));
    });
}

} // namespace

template <typename Self>
Self TweenApi<Self>::SetAutoKill(bool autoKill) const
{
    return Change(Me(), [&](TweenRecord& r) { r.autoKill = autoKill; });
}

template <typename Self>
Self TweenApi<Self>::SetId(std::string id) const
{
    return Change(Me(), [&](TweenRecord& r) {
        r.id = std::move(id);
        // The flag separates a tween that was given an id from one that never had any, without
        // judging by the text.
        r.hasId = true;
    });
}

// Changes what the tween is filed under, not what it animates: the subject stays as it was. Null
// removes the target.
template <typename Self>
Self TweenApi<Self>::SetTarget(Object* target) const
{
    return Change(Me(), [&](TweenRecord& r) {
        r.target = target;
        r.hasTarget = target != nullptr;
    });
}

template <typename Self>
Self TweenApi<Self>::SetLoops(int32_t loops) const
{
    // The default loop type lives in the manager, which is reached through the record, so a stale
    // handle has to return first.
    const TweenRecord* r = handle_.Get();
    return r != nullptr ? SetLoops(loops, r->manager->defaults().loopType) : Me();
}

template <typename Self>
Self TweenApi<Self>::SetLoops(int32_t loops, LoopType loopType) const
{
    return Change(Me(), [&](TweenRecord& r) {
        if (loops < 0 && r.nested) {
            loops = 1; // a sequence plays its tweens once
        }
        // Any negative count is stored as -1, meaning endless, and 0 is raised to 1. So -5 becomes
        // -1 and 0 becomes 1; Duration and CompletedLoops rely on there being no other negative or
        // zero counts.
        r.loops = loops < 0 ? -1 : std::max(loops, 1);
        r.loopType = loopType;
    });
}

template <typename Self>
Self TweenApi<Self>::SetEase(Ease ease) const
{
    return SetEase(ease, kDefaultOvershoot, 0.0f);
}

// Overshoot and amplitude share one field, so this overload passes its value on as the amplitude,
// with a period of 0.
template <typename Self>
Self TweenApi<Self>::SetEase(Ease ease, float overshoot) const
{
    return SetEase(ease, overshoot, 0.0f);
}

template <typename Self>
Self TweenApi<Self>::SetEase(Ease ease, float amplitude, float period) const
{
    return Change(Me(), [&](TweenRecord& r) {
        r.ease = ease == Ease::Unset ? r.manager->defaults().ease : ease;
        r.overshoot = amplitude;
        r.period = period;
        // A curve set earlier is dropped, since the last SetEase should decide. Clearing the flag
        // alone would leave the old curve's data in the record.
        if (r.hasCurve) {
            r.hasCurve = false;
            r.curve = AnimationCurve();
        }
    });
}

template <typename Self>
Self TweenApi<Self>::SetEase(const AnimationCurve& curve) const
{
    // Leaves the named ease in place and raises hasCurve beside it; a later SetEase with a named
    // ease lowers the flag again.
    return Change(Me(), [&](TweenRecord& r) {
        r.curve = curve;
        r.hasCurve = true;
    });
}

template <typename Self>
Self TweenApi<Self>::SetUpdate(bool isIndependentUpdate) const
{
    return Change(Me(), [&](TweenRecord& r) { r.independent = isIndependentUpdate; });
}

template <typename Self>
Self TweenApi<Self>::SetUpdate(UpdateType updateType, bool isIndependentUpdate) const
{
    return Change(Me(), [&](TweenRecord& r) {
        r.updateType = updateType;
        r.independent = isIndependentUpdate;
    });
}

template <typename Self>
Self TweenApi<Self>::SetDelay(float delay) const
{
    return Change(Me(), [&](TweenRecord& r) { r.manager->SetDelay(r, TicksOf(delay)); });
}

template <typename Self>
Self TweenApi<Self>::SetRelative(bool isRelative) const
{
    return Change(Me(), [&](TweenRecord& r) {
        // Too late after startup, so the call is then ignored and the tween keeps the meaning its
        // end value had when it started.
        if (!r.startupDone) {
            r.relative = isRelative;
        }
    });
}

template <typename Self>
Self TweenApi<Self>::From(bool isRelative) const
{
    return Change(Me(), [&](TweenRecord& r) { r.manager->From(r, isRelative); });
}

template <typename Self>
Self TweenApi<Self>::SetOptions(bool closePath) const
{
    return Change(Me(), [&](TweenRecord& r) {
        // Closing a path changes its shape, so this works only on a path tween that has not
        // started; for others it does nothing.
        if (r.plugin == Plugin::Path && !r.startupDone) {
            r.closedPath = closePath;
        }
    });
}

template <typename Self>
Self TweenApi<Self>::SetLookAt(float lookAhead) const
{
    return Change(Me(), [&](TweenRecord& r) {
        if (r.plugin == Plugin::Path) {
            r.lookAt = true;
            // Kept between 0.0001 and 1, so a look-ahead of 0 still gives a distance above zero.
            // Unlike SetOptions this may be changed while the path is running.
            r.lookAhead = std::clamp(lookAhead, 0.0001f, 1.0f);
        }
    });
}

template <typename Self>
Self TweenApi<Self>::OnStart(std::function<void()> callback) const
{
    return SetCallback(Me(), &TweenRecord::onStart, std::move(callback));
}

template <typename Self>
Self TweenApi<Self>::OnPlay(std::function<void()> callback) const
{
    return SetCallback(Me(), &TweenRecord::onPlay, std::move(callback));
}

template <typename Self>
Self TweenApi<Self>::OnUpdate(std::function<void()> callback) const
{
    return SetCallback(Me(), &TweenRecord::onUpdate, std::move(callback));
}

template <typename Self>
Self TweenApi<Self>::OnStepComplete(std::function<void()> callback) const
{
    return SetCallback(Me(), &TweenRecord::onStepComplete, std::move(callback));
}

template <typename Self>
Self TweenApi<Self>::OnComplete(std::function<void()> callback) const
{
    return SetCallback(Me(), &TweenRecord::onComplete, std::move(callback));
}

template <typename Self>
Self TweenApi<Self>::OnKill(std::function<void()> callback) const
{
    return SetCallback(Me(), &TweenRecord::onKill, std::move(callback));
}

template <typename Self>
Self TweenApi<Self>::Play() const
{
    return Change(Me(), [](TweenRecord& r) { r.manager->Play(r); });
}

template <typename Self>
Self TweenApi<Self>::Pause() const
{
    return Change(Me(), [](TweenRecord& r) { r.manager->Pause(r); });
}

template <typename Self>
void TweenApi<Self>::TogglePause() const
{
    if (TweenRecord* r = handle_.Get()) {
        // Goes by the playing flag alone, whereas IsPlaying also asks that the tween is not
        // complete.
        if (r->playing) {
            r->manager->Pause(*r);
        } else {
            r->manager->Play(*r);
        }
    }
}

template <typename Self>
void TweenApi<Self>::PlayForward() const
{
    // A nested tween is left alone because its sequence decides the direction. The test must come
    // before `backwards` is cleared, or the child would be changed even if the manager then
    // refused to play it.
    if (TweenRecord* r = handle_.Get(); r != nullptr && !r->nested) {
        r->backwards = false;
        r->manager->Play(*r);
    }
}

template <typename Self>
void TweenApi<Self>::PlayBackwards() const
{
    if (TweenRecord* r = handle_.Get()) {
        r->manager->PlayBackwards(*r);
    }
}

template <typename Self>
void TweenApi<Self>::Rewind(bool includeDelay) const
{
    if (TweenRecord* r = handle_.Get()) {
        r->manager->Rewind(*r, includeDelay);
    }
}

template <typename Self>
void TweenApi<Self>::Restart(bool includeDelay, float changeDelayTo) const
{
    if (TweenRecord* r = handle_.Get()) {
        // The new delay is handed over in seconds as received, without the conversion SetDelay
        // makes, so its meaning is settled by the manager.
        r->manager->Restart(*r, includeDelay, changeDelayTo);
    }
}

template <typename Self>
void TweenApi<Self>::Complete(bool withCallbacks) const
{
    if (TweenRecord* r = handle_.Get()) {
        r->manager->Complete(*r, withCallbacks);
    }
}

template <typename Self>
void TweenApi<Self>::Goto(float to, bool andPlay) const
{
    if (TweenRecord* r = handle_.Get()) {
        // Negative positions become 0. NaN and infinity do as well, so infinity leads to the start
        // and not to the end.
        const Ticks ticks = std::isfinite(to) ? SecondsToTicks(std::max(to, 0.0f)) : 0;
        r->manager->Goto(*r, ticks, andPlay);
    }
}

template <typename Self>
void TweenApi<Self>::Kill(bool complete) const
{
    if (TweenRecord* r = handle_.Get()) {
        r->manager->Kill(*r, complete);
    }
}

template <typename Self>
bool TweenApi<Self>::IsActive() const
{
    // True for paused and completed tweens too, as long as their record is live.
    return handle_.Get() != nullptr;
}

template <typename Self>
bool TweenApi<Self>::IsPlaying() const
{
    const TweenRecord* r = handle_.Get();
    return r != nullptr && r->playing && !r->complete;
}

template <typename Self>
bool TweenApi<Self>::IsComplete() const
{
    const TweenRecord* r = handle_.Get();
    return r != nullptr && r->complete;
}

template <typename Self>
bool TweenApi<Self>::IsBackwards() const
{
    const TweenRecord* r = handle_.Get();
    return r != nullptr && r->backwards;
}

template <typename Self>
float TweenApi<Self>::Duration(bool includeLoops) const
{
    const TweenRecord* r = handle_.Get();
    if (r == nullptr) {
        return 0.0f;
    }
    const auto one = static_cast<float>(TicksToSeconds(r->duration));
    if (!includeLoops) {
        return one;
    }
    // Endless tweens report infinity. Otherwise 2 seconds with 3 loops gives 6; the delay is not
    // part of it.
    return r->loops < 0 ? std::numeric_limits<float>::infinity() : one * static_cast<float>(r->loops);
}

template <typename Self>
float TweenApi<Self>::Elapsed(bool includeLoops) const
{
    const TweenRecord* r = handle_.Get();
    if (r == nullptr) {
        return 0.0f;
    }
    Ticks elapsed = r->elapsed;
    // The duration test prevents a division by zero, and an elapsed time of 0 stays 0 instead of
    // reading as a full loop. With a 2 second loop, 5 seconds elapsed gives 1 and 4 seconds gives
    // 2.
    if (!includeLoops && r->duration > 0 && elapsed > 0) {
        // The end of a loop reads as its whole length, not as the next loop's start.
        elapsed = elapsed % r->duration == 0 ? r->duration : elapsed % r->duration;
    }
    return static_cast<float>(TicksToSeconds(elapsed));
}

template <typename Self>
float TweenApi<Self>::Delay() const
{
    const TweenRecord* r = handle_.Get();
    return r != nullptr ? static_cast<float>(TicksToSeconds(r->delay)) : 0.0f;
}

template <typename Self>
int32_t TweenApi<Self>::Loops() const
{
    const TweenRecord* r = handle_.Get();
    // 0 means the handle is stale; SetLoops stores only -1 or a count of 1 and more.
    return r != nullptr ? r->loops : 0;
}

template <typename Self>
int32_t TweenApi<Self>::CompletedLoops() const
{
    const TweenRecord* r = handle_.Get();
    if (r == nullptr) {
        return 0;
    }
    if (r->duration <= 0) {
        // Loops of no length cannot be counted by division. They count as none until the tween is
        // complete, then as all of them, with an endless tween counted as 1.
        return r->complete ? std::max(r->loops, 1) : 0;
    }
    const int64_t completed = r->elapsed / r->duration;
    // With 2 second loops, 5 seconds elapsed is 2 completed loops. The result is capped at the
    // loop count unless the tween is endless.
    return static_cast<int32_t>(r->loops < 0 ? completed : std::min<int64_t>(completed, r->loops));
}

// The member bodies are in a source file, so other files can link to them only because of these
// two instantiations. They must follow all the definitions above, and another handle type would
// need a line of its own.
template class TweenApi<Tween>;
template class TweenApi<Sequence>;

// ---------------------------------------------------------------------------------------------
// Sequences.

namespace {

void InsertInto(const Sequence& sequence, const Tween& tween, std::optional<Ticks> at, bool join)
{
    TweenRecord* seq = sequence.handle().Get();
    TweenRecord* child = tween.handle().Get();
    if (seq == nullptr || child == nullptr) {
        return;
    }
    // An explicit time wins; otherwise Join uses the start of the latest insertion and Append the
    // current end. After AppendInterval(1) on a 2 second sequence, Append starts at 3 and Join at
    // 2.
    const Ticks position = at.has_value() ? *at : (join ? seq->lastInsert : seq->duration);
    seq->manager->Insert(*seq, *child, position);
}

void InsertCallbackAt(TweenRecord& seq, Ticks at, std::function<void()> callback)
{
    // A sequence that has run is closed to changes, as the other editing steps here also demand.
    if (seq.ran || !callback) {
        return;
    }
    detail::SequenceItem item;
    item.callback = std::move(callback);
    item.start = at;
    seq.lastInsert = at;
    // A callback placed past the end lengthens the sequence so that it can be reached.
    seq.duration = std::max(seq.duration, at);
    // Items stay sorted by start time, which this search depends on. upper_bound goes behind equal
    // starts, so callbacks at the same time keep the order they were added: with starts 0, 1, 1, 3
    // a new item at 1 goes just before the 3.
    const auto position = std::upper_bound(seq.items.begin(), seq.items.end(), at,
        [](Ticks start, const detail::SequenceItem& existing) { return start < existing.start; });
    seq.items.insert(position, std::move(item));
}

} // namespace

Sequence Sequence::Append(const Tween& tween) const
{
    InsertInto(*this, tween, std::nullopt, false);
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const
{
    InsertInto(*this, tween, std::nullopt, true);
    return *this;
}

Sequence Sequence::Insert(float atPosition, const Tween& tween) const
{
    InsertInto(*this, tween, TicksOf(atPosition), false);
    return *this;
}

Sequence Sequence::AppendInterval(float interval) const
{
    TweenRecord* seq = handle_.Get();
    if (seq != nullptr && !seq->ran) {
        // Must be set before the duration grows, so that a following Join starts with the gap and
        // not after it.
        seq->lastInsert = seq->duration;
        seq->duration += TicksOf(interval);
    }
    return *this;
}

Sequence Sequence::PrependInterval(float interval) const
{
    TweenRecord* seq = handle_.Get();
    if (seq != nullptr && !seq->ran) {
        const Ticks shift = TicksOf(interval);
        // All items move by the same amount, which keeps them sorted. Starts 0 and 2 with an
        // interval of 1 become 1 and 3, and a duration of 4 becomes 5.
        for (detail::SequenceItem& item : seq->items) {
            item.start += shift;
        }
        seq->duration += shift;
        // The new gap counts as the latest insertion, so a following Join starts at 0.
        seq->lastInsert = 0;
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const
{
    if (TweenRecord* seq = handle_.Get()) {
        // Placed exactly at the current end, so the length does not change. It also becomes the
        // latest insertion, and a tween joined next starts at the same moment.
        InsertCallbackAt(*seq, seq->duration, std::move(callback));
    }
    return *this;
}

Sequence Sequence::InsertCallback(float atPosition, std::function<void()> callback) const
{
    if (TweenRecord* seq = handle_.Get()) {
        InsertCallbackAt(*seq, TicksOf(atPosition), std::move(callback));
    }
    return *this;
}

} // namespace engine::tween
