/*
 * Advances pooled tween records once per pass and carries out the controls and the global
 * operations on them. Frame hooks call RunPass, which steps the records of its update type; Step
 * uses up the delay and hands the rest to Advance, which captures start values, applies the value
 * or moves a sequence's children, and fires callbacks. Killing only marks a record dead, raises
 * its generation and queues it; Compact returns it to the pool once depth_ is back at 0, so raw
 * pointers held during a walk stay valid. Callbacks may kill the record being advanced, so code
 * that runs one compares generations before going on.
 */
#include "engine/tween/tween_manager.h"

#include "engine/core/log.h"
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::tween {

using detail::Plugin;
using detail::SequenceItem;
using detail::TweenRecord;

namespace {

// The full duration of an endless tween. Clamping to it limits nothing, and Advance and Complete
// compare with it to tell that there is no end to reach.
constexpr Ticks kForever = std::numeric_limits<Ticks>::max();

// Holds a counter up for a scope, exceptions included.
class Raise {
public:
    explicit Raise(int& counter)
        : counter_(counter)
    {
        ++counter_;
    }
    ~Raise() { --counter_; }
    Raise(const Raise&) = delete;
    Raise& operator=(const Raise&) = delete;

private:
    int& counter_;
};

// Turns the loop setting into the count that is really played: -1 for endless, else at least 1, so
// 0 and 1 both play once.
int32_t EffectiveLoops(const TweenRecord& r)
{
    // Infinite loops of nothing would never end: they play once.
    if (r.loops < 0) {
        return r.duration > 0 ? -1 : 1;
    }
    return std::max(r.loops, 1);
}

// Length of all loops without the delay: 100 ticks with 3 loops give 300. A zero duration gives 0
// even with endless loops, because EffectiveLoops turns those into one.
Ticks FullDuration(const TweenRecord& r)
{
    const int32_t loops = EffectiveLoops(r);
    return loops < 0 ? kForever : r.duration * loops;
}

// The loop that played time `elapsed` falls in; a loop's end belongs to it, not to the next one.
int64_t LoopAt(const TweenRecord& r, Ticks elapsed)
{
    if (r.duration <= 0 || elapsed <= 0) {
        return 0;
    }
    // With a duration of 100 and 3 loops, elapsed 100 gives 1 and steps back to 0, so the position
    // reads as 100 of loop 0 rather than 0 of loop 1; elapsed 101 gives loop 1, and 300 gives loop
    // 2.
    int64_t loop = elapsed / r.duration;
    if (elapsed % r.duration == 0) {
        --loop;
    }
    const int32_t loops = EffectiveLoops(r);
    return loops > 0 ? std::min<int64_t>(loop, loops - 1) : loop;
}

// Counts loops whose end has been reached, so at 100 of 100 ticks it returns 1 where LoopAt still
// returns 0. Advance compares the counts before and after a move to notice that a loop ended.
int64_t CompletedAt(const TweenRecord& r, Ticks elapsed)
{
    if (r.duration <= 0) {
        return 0;
    }
    return elapsed / r.duration;
}

float EaseOf(const TweenRecord& r, float t)
{
    if (r.hasCurve) {
        const int count = r.curve.length();
        // The last key's time stretches progress over the whole curve: with a last key at 2,
        // progress 0.5 is read at time 1. Without keys, or with a last key at 0 or earlier,
        // progress is used as the time itself.
        const float last = count > 0 ? r.curve[count - 1].time : 0.0f;
        return r.curve.Evaluate(last > 0.0f ? t * last : t);
    }
    return Evaluate(r.ease, t, r.overshoot, r.period);
}

// Runs a callback slot. The callback is moved out while it runs, so that it may replace or clear
// its own slot; it goes back unless that happened.
void Call(TweenRecord& r, std::function<void()> TweenRecord::*slot)
{
    const uint8_t bit = detail::CallbackBit(slot);
    std::function<void()> callback = std::move(r.*slot);
    const uint32_t generation = r.generation;
    // The bit is cleared before the call, so finding it set afterwards means the slot was filled
    // again and the old callback must not overwrite the new one. A changed generation means the
    // tween was killed, and the callback is dropped too.
    r.callbacksSet = static_cast<uint8_t>(r.callbacksSet & ~bit);
    callback();
    if (r.generation == generation && (r.callbacksSet & bit) == 0) {
        r.*slot = std::move(callback);
    }
}

// Brings a record back to its defaults for the next tween, keeping its place in the pool and the
// buffers it has already allocated. The generation must survive: starting again from the default
// could make an old handle match a new tween.
void ResetRecord(TweenRecord& r)
{
    TweenManager* manager = r.manager;
    const uint32_t slot = r.slot;
    const uint32_t generation = r.generation;
    std::vector<Vector3> points = std::move(r.points);
    std::vector<float> lengths = std::move(r.lengths);
    std::vector<SequenceItem> items = std::move(r.items);
    std::string id = std::move(r.id);
    std::string propertyName = std::move(r.propertyName);
    // Clearing empties the containers but keeps their capacity, so a reused record need not
    // allocate again.
    points.clear();
    lengths.clear();
    items.clear();
    id.clear();
    propertyName.clear();
    const bool hadCurve = r.hasCurve;
    AnimationCurve curve = std::move(r.curve);
    if (hadCurve) {
        curve = AnimationCurve();
    }
    // Everything not moved out above, callbacks included, is dropped here, which also frees what
    // those callbacks captured.
    r = TweenRecord();
    r.manager = manager;
    r.slot = slot;
    r.generation = generation;
    r.points = std::move(points);
    r.lengths = std::move(lengths);
    r.items = std::move(items);
    r.id = std::move(id);
    r.propertyName = std::move(propertyName);
    r.curve = std::move(curve);
}

} // namespace

// Registers one hook for each update type driven by the frame; Manual has none and runs only
// through ManualUpdate. A current Runtime is required, as it is used at once.
TweenManager::TweenManager()
{
    runtime_ = Runtime::current();
    hooks_[0] = runtime_->AddFrameHook(FrameOrder::tweens, [this] {
        const TimeState& t = runtime_->time();
        RunPass(UpdateType::Normal, t.scaledDelta, t.unscaledDelta);
    });
    hooks_[1] = runtime_->AddFrameHook(FrameOrder::lateTweens, [this] {
        const TimeState& t = runtime_->time();
        RunPass(UpdateType::Late, t.scaledDelta, t.unscaledDelta);
    });
    hooks_[2] = runtime_->AddFrameHook(FrameOrder::fixedTweens, [this] {
        const TimeState& t = runtime_->time();
        // A fixed step's real length: the step undone by the time scale (no steps run at scale 0).
        const Ticks unscaled = t.timeScale > 0.0f ? static_cast<Ticks>(std::llround(
                                   static_cast<double>(t.fixedStep) / static_cast<double>(t.timeScale)))
                                                  : 0;
        // A step of 200 ticks at time scale 0.5 counts as 400 ticks for independent tweens.
        RunPass(UpdateType::Fixed, t.fixedStep, unscaled);
    });
}

// The hooks capture this manager, so they must go before it does. They are removed only while the
// same Runtime is still current; otherwise the stored pointer is not followed.
TweenManager::~TweenManager()
{
    if (Runtime::current() == runtime_ && runtime_ != nullptr) {
        for (int id : hooks_) {
            runtime_->RemoveFrameHook(id);
        }
    }
}

// Makes records ahead of time until the pool holds `capacity`, and gives the work lists the same
// room. It never shrinks the pool, and a negative capacity counts as 0.
void TweenManager::Reserve(int32_t capacity)
{
    const auto wanted = static_cast<size_t>(std::max(capacity, 0));
    active_.reserve(wanted);
    released_.reserve(wanted);
    matched_.reserve(wanted);
    free_.reserve(wanted);
    while (slots_.size() < wanted) {
        auto record = std::make_shared<TweenRecord>();
        record->manager = this;
        // A record's slot is its index in slots_, which HandleOf uses to find the owning pointer,
        // so slots_ must never be reordered.
        record->slot = static_cast<uint32_t>(slots_.size());
        free_.push_back(record.get());
        slots_.push_back(std::move(record));
    }
}

// Takes the most recently freed record, or makes one when none is free, and starts it with the
// current defaults. slots_ owns the records; the other lists hold plain pointers. The generation
// is left as KillNow raised it, which keeps handles to the record's former tween dead.
TweenRecord* TweenManager::Acquire(Plugin plugin, Ticks duration)
{
    TweenRecord* r = nullptr;
    if (!free_.empty()) {
        r = free_.back();
        free_.pop_back();
    } else {
        auto record = std::make_shared<TweenRecord>();
        record->manager = this;
        record->slot = static_cast<uint32_t>(slots_.size());
        r = record.get();
        slots_.push_back(std::move(record));
        // Keep room for every record in the lists, so killing and making never grows them later.
        if (released_.capacity() < slots_.size()) {
            // Following the capacity of slots_ rather than its size makes these lists grow as
            // rarely as slots_ does.
            const size_t room = slots_.capacity();
            released_.reserve(room);
            matched_.reserve(room);
            free_.reserve(room);
        }
    }
    r->live = true;
    r->plugin = plugin;
    r->duration = std::max<Ticks>(duration, 0);
    // Defaults are copied here, so changing them later affects only tweens made after the change.
    r->autoKill = defaults_.autoKill;
    r->loopType = defaults_.loopType;
    r->updateType = defaults_.updateType;
    r->independent = defaults_.independent;
    r->ease = plugin == Plugin::Sequence ? Ease::Linear : defaults_.ease;
    r->playing = true;
    // Makes the first regular step fire onPlay, which happens after the delay since Advance is not
    // reached before.
    r->playPending = true;
    const TimeState& t = runtime_->time();
    // RunPass compares these stamps with the current time to skip a tween made in the same frame
    // or fixed step.
    r->createdFrame = t.frameCount;
    r->createdFixedTime = t.fixedTime;
    active_.push_back(r);
    return r;
}

// Pairs a weak reference with the present generation, so the handle stops matching as soon as the
// record is killed. A null record gives an empty handle.
Tween TweenManager::HandleOf(TweenRecord* record) const
{
    if (record == nullptr) {
        return {};
    }
    return Tween(detail::Handle{slots_[record->slot], record->generation});
}

// ---------------------------------------------------------------------------------------------
// The frame.

void TweenManager::RunPass(UpdateType type, Ticks scaledDelta, Ticks unscaledDelta)
{
    // Takes in records killed by control calls since the last pass.
    Compact();
    const TimeState& t = runtime_->time();
    {
        // While this is up, Compact does nothing, so entries of active_ keep their places and dead
        // records are not reused under the loop.
        Raise walking(depth_);
        // The count is fixed first, so tweens made by callbacks wait for a later pass. Access is
        // by index because adding them may reallocate active_.
        const size_t count = active_.size();
        for (size_t i = 0; i < count; ++i) {
            TweenRecord* r = active_[i];
            // Tweens put into a sequence can remain in active_ until a Compact with something to
            // release, so they have to be skipped here.
            if (!r->live || r->nested || r->updateType != type) {
                continue;
            }
            try {
                if (!detail::SubjectsAlive(*r)) {
                    // A tween whose subject is gone ends without completing: onKill runs,
                    // onComplete does not.
                    KillNow(*r, true);
                    continue;
                }
                if (!r->playing) {
                    continue;
                }
                // No time has passed for a tween made during this frame (or fixed step).
                const bool framePass = type == UpdateType::Normal || type == UpdateType::Late;
                // Manual is in neither test, so a manual tween can move in the very frame it was
                // made.
                if ((framePass && r->createdFrame == t.frameCount)
                    || (type == UpdateType::Fixed && r->createdFixedTime == t.fixedTime)) {
                    continue;
                }
                Step(*r, r->independent ? unscaledDelta : scaledDelta);
            } catch (const std::exception& error) {
                Debug::LogException(error);
                // A tween that threw is killed without its onKill, so it does not throw again
                // every frame, and the loop goes on with the others. It may already be dead if its
                // callback killed it before throwing.
                if (r->live) {
                    KillNow(*r, false);
                }
            }
        }
    }
    // Must stay outside the block above: with depth_ still raised it would return at once.
    Compact();
}

void TweenManager::ManualUpdate(Ticks scaledDelta, Ticks unscaledDelta)
{
    if (depth_ > 0) {
        return; // not from inside a tween's callback
    }
    RunPass(UpdateType::Manual, scaledDelta, unscaledDelta);
}

void TweenManager::Step(TweenRecord& r, Ticks delta)
{
    // With no time passed, as at time scale 0, nothing moves and onUpdate does not fire.
    if (delta <= 0) {
        return;
    }
    if (!r.delayComplete) {
        r.elapsedDelay += delta;
        if (r.elapsedDelay < r.delay) {
            return;
        }
        // Time beyond the delay goes into the tween: with a delay of 50, 40 already waited and a
        // delta of 30, the tween moves by 20.
        delta = r.elapsedDelay - r.delay;
        r.elapsedDelay = r.delay;
        r.delayComplete = true;
    }
    const uint32_t generation = r.generation;
    const bool forward = !r.backwards;
    // The forward sum stops at kForever instead of overflowing. Going back, the result may be
    // negative, and Advance clamps it to 0.
    const Ticks to
        = forward ? (r.elapsed > kForever - delta ? kForever : r.elapsed + delta) : r.elapsed - delta;
    if (!Advance(r, to, forward, Flags{true, true, true})) {
        return;
    }
    // Uses the direction read before the callbacks ran, since one of them may have turned the
    // tween around.
    if (r.generation == generation && !forward && r.elapsed == 0) {
        r.playing = false; // played back to the start
    }
}

// Runs the callback if there is one and returns false when it killed the record; the caller must
// then stop without touching the record again.
bool TweenManager::Fire(TweenRecord& r, std::function<void()> TweenRecord::*callback)
{
    const uint32_t generation = r.generation;
    if (r.*callback) {
        Call(r, callback);
    }
    return r.generation == generation;
}

// Moves a record to played time `to` and returns false once it has been killed. Callbacks come in
// a fixed order: onStart, onPlay, then the value or the children, onUpdate, the loop callbacks and
// onComplete. The flags choose what fires: `own` for the record's callbacks, `play` for onPlay,
// `inner` for those inside a sequence.
bool TweenManager::Advance(TweenRecord& r, Ticks to, bool forward, Flags flags)
{
    const uint32_t generation = r.generation;
    const Ticks full = FullDuration(r);
    const Ticks from = r.elapsed;
    const bool wasComplete = r.complete;
    to = std::clamp<Ticks>(to, 0, full);

    if (!r.startupDone && !detail::Startup(r)) {
        // The subject is gone: a tween of its own ends; one inside a sequence stays, inert.
        if (!r.nested) {
            KillNow(r, true);
            return false;
        }
        return true;
    }
    // Set before any callback runs, so that callbacks read the new time.
    r.elapsed = to;
    r.ran = true;
    if (!r.startFired) {
        // Marked even when `own` is off, so a silent first move uses up onStart until ResetStarts
        // clears the mark.
        r.startFired = true;
        if (flags.own && !Fire(r, &TweenRecord::onStart)) {
            return false;
        }
    }
    // A move without `play`, as from Complete or Goto, leaves the mark standing, and onPlay fires
    // at the next regular step.
    if (flags.play && r.playPending) {
        r.playPending = false;
        if (!Fire(r, &TweenRecord::onPlay)) {
            return false;
        }
    }

    if (r.plugin == Plugin::Sequence) {
        if (!Traverse(r, from, to, forward, flags.inner)) {
            return false;
        }
    } else {
        ApplyAt(r, to, forward);
    }
    if (flags.own && !Fire(r, &TweenRecord::onUpdate)) {
        return false;
    }

    const bool reachedEnd = forward && full != kForever && to >= full;
    // With a duration of 100, a move from 90 to 310 raises the completed count from 0 to 3 yet
    // fires the step callbacks once. A zero duration has no count to compare, so its loop ends
    // when it first reaches its end.
    const bool loopEnded = forward
        && (r.duration > 0 ? CompletedAt(r, to) > CompletedAt(r, from) : (reachedEnd && !wasComplete));
    if (loopEnded) {
        if (flags.own && r.delayedCallback && !Fire(r, &TweenRecord::delayedCallback)) {
            return false;
        }
        if (flags.own && !Fire(r, &TweenRecord::onStepComplete)) {
            return false;
        }
    }
    if (reachedEnd && !r.complete) {
        // The state is settled before onComplete, so a callback that restarts the tween has its
        // changes kept. A nested tween is not killed here, because its sequence may loop or play
        // back over it.
        r.complete = true;
        if (!r.nested) {
            r.playing = false;
        }
        if (flags.own && !Fire(r, &TweenRecord::onComplete)) {
            return false;
        }
        // A complete callback that restarted the tween keeps it.
        if (r.complete && !r.nested && r.autoKill) {
            KillNow(r, true);
            return false;
        }
    } else if (!reachedEnd) {
        // Moving off the end lets the tween complete again later.
        r.complete = false;
    }
    return r.generation == generation;
}

void TweenManager::ApplyAt(TweenRecord& r, Ticks elapsed, bool forward)
{
    // Checked again here because onStart or onPlay may have destroyed the subject.
    if (r.plugin == Plugin::None || !detail::SubjectsAlive(r)) {
        return;
    }
    int64_t loop = 0;
    float t = 0.0f;
    // Without a length there is no position to divide, so the direction decides: the end of the
    // last loop going forward, the start of the first going back.
    if (r.duration <= 0) {
        loop = forward ? EffectiveLoops(r) - 1 : 0;
        t = forward ? 1.0f : 0.0f;
    } else {
        loop = LoopAt(r, elapsed);
        // With a duration of 100, elapsed 250 is loop 2 at position 50, so progress is 0.5.
        const Ticks position = elapsed - loop * r.duration;
        t = static_cast<float>(static_cast<double>(position) / static_cast<double>(r.duration));
    }
    // Progress is mirrored before easing, so an odd loop retraces the same curve: 25 ticks into
    // loop 1 of 100 gives the value seen at 75 in loop 0.
    if (r.loopType == LoopType::Yoyo && (loop % 2) == 1) {
        t = 1.0f - t;
    }
    const float eased = EaseOf(r, t);
    // Only Incremental passes the loop number, which shifts the value by one whole change for each
    // loop before it.
    detail::ApplyProgress(r, eased, r.loopType == LoopType::Incremental ? loop : 0);
}

// ---------------------------------------------------------------------------------------------
// Sequences.

Ticks TweenManager::MapSequence(const TweenRecord& seq, int64_t loop, Ticks position) const
{
    // Turns a position within a loop into a place on the timeline: mirrored on odd yoyo loops,
    // then eased. With a duration of 100, position 30 of loop 1 becomes 70.
    Ticks local = position;
    if (seq.loopType == LoopType::Yoyo && (loop % 2) == 1) {
        local = seq.duration - position;
    }
    // Linear timelines skip the trip through float, so ticks stay exact.
    if ((seq.ease == Ease::Linear && !seq.hasCurve) || seq.duration <= 0) {
        return local;
    }
    const float t = static_cast<float>(static_cast<double>(local) / static_cast<double>(seq.duration));
    // An ease that overshoots is held at the ends, as the timeline has nothing before 0 or after
    // its duration.
    const double eased = std::clamp(static_cast<double>(EaseOf(seq, t)), 0.0, 1.0);
    return static_cast<Ticks>(std::llround(eased * static_cast<double>(seq.duration)));
}

// Moves the children from one played time to another, loop by loop, so that the loop being left
// reaches its end before another begins. Returns false as soon as a callback kills the sequence.
bool TweenManager::Traverse(TweenRecord& seq, Ticks from, Ticks to, bool forward, bool inner)
{
    const Ticks d = seq.duration;
    if (d <= 0) {
        if (forward) {
            return MoveChildren(seq, 0, inner);
        }
        if (!MoveChildren(seq, 0, inner)) {
            return false;
        }
        // -1 lies before position 0, so the next move forward passes the items at 0 again.
        seq.appliedPosition = -1;
        return true;
    }
    const bool yoyo = seq.loopType == LoopType::Yoyo;
    int64_t loop = LoopAt(seq, from);
    const int64_t last = LoopAt(seq, to);
    if (forward) {
        while (true) {
            // The loop that contains the target stops there; one being left runs to its full
            // length.
            const Ticks end = loop == last ? to - loop * d : d;
            if (!MoveChildren(seq, MapSequence(seq, loop, end), inner)) {
                return false;
            }
            if (loop >= last) {
                return true;
            }
            // Whole loops in between are skipped: only the last one plays.
            const int64_t next = last - loop > 1 ? last : loop + 1;
            // The children are put where the next loop begins, without callbacks. Usually they are
            // there already, but a skip from loop 0 to loop 2 leaves them at the end while loop 2
            // begins at the start.
            if (yoyo) {
                if (!MoveChildren(seq, MapSequence(seq, next, 0), false)) {
                    return false;
                }
            } else {
                if (!MoveChildren(seq, 0, false)) {
                    return false;
                }
                // After the silent move to 0, this lets callbacks placed at 0 fire in the new loop
                // as well.
                seq.appliedPosition = -1;
            }
            loop = next;
        }
    }
    while (true) {
        // The same walk in reverse: a loop being left is played down to its start, the target loop
        // only to `to`.
        const Ticks begin = loop == last ? to - loop * d : 0;
        if (!MoveChildren(seq, MapSequence(seq, loop, begin), inner)) {
            return false;
        }
        if (loop <= last) {
            return true;
        }
        const int64_t next = loop - last > 1 ? last : loop - 1;
        if (yoyo) {
            if (!MoveChildren(seq, MapSequence(seq, next, d), false)) {
                return false;
            }
        } else {
            // Placing the children at the end of the earlier loop is a silent forward move from 0;
            // the next round then plays them back from there.
            seq.appliedPosition = 0;
            if (!MoveChildren(seq, d, false)) {
                return false;
            }
        }
        loop = next;
    }
}

// Moves the children from the position last applied to `to`, with `inner` deciding whether
// callbacks fire. The new position is stored before any child or callback runs. An unchanged
// position does nothing.
bool TweenManager::MoveChildren(TweenRecord& seq, Ticks to, bool inner)
{
    const uint32_t generation = seq.generation;
    const Ticks from = seq.appliedPosition;
    seq.appliedPosition = to;
    if (to == from) {
        return true;
    }
    const size_t count = seq.items.size();
    // Going forward runs in order of start, going back in reverse, so children that overlap on one
    // property are undone in the opposite order.
    if (to > from) {
        for (size_t i = 0; i < count; ++i) {
            SequenceItem& item = seq.items[i];
            if (item.tween == nullptr) {
                // Items are fixed once the sequence runs, so the callback is called in place.
                if (inner && item.start > from && item.start <= to && item.callback) {
                    item.callback();
                    if (seq.generation != generation) {
                        return false;
                    }
                }
                continue;
            }
            const Ticks end = item.start + item.length;
            if (from >= 0 && end <= from) {
                continue; // already at its end
            }
            if (item.start > to) {
                continue; // not reached yet
            }
            // The clamp finishes a child the step jumped past: one starting at 30 with length 50
            // gets 50 when the sequence moves to 100.
            ChildGoto(*item.tween, std::clamp<Ticks>(to - item.start, 0, item.length), true, inner);
            if (seq.generation != generation) {
                return false;
            }
        }
        return true;
    }
    for (size_t i = count; i-- > 0;) {
        SequenceItem& item = seq.items[i];
        if (item.tween == nullptr) {
            // Going back, a callback fires on reaching its time, as it does going forward.
            if (inner && item.start >= to && item.start < from && item.callback) {
                item.callback();
                if (seq.generation != generation) {
                    return false;
                }
            }
            continue;
        }
        // A child with no length at the old position has already been applied, so unlike a longer
        // one it must be undone.
        if (item.start > from || (item.start == from && item.length > 0)) {
            continue; // still at its start
        }
        // The target is still beyond this child's end, so it keeps its end value.
        if (item.start + item.length < to) {
            continue;
        }
        ChildGoto(*item.tween, std::clamp<Ticks>(to - item.start, 0, item.length), false, inner);
        if (seq.generation != generation) {
            return false;
        }
    }
    return true;
}

void TweenManager::ChildGoto(TweenRecord& child, Ticks local, bool forward, bool inner)
{
    if (!child.live) {
        return;
    }
    // An item's length includes the child's delay, so the delay is taken off here: 15 ticks into a
    // child with a delay of 20 gives -5, still waiting.
    const Ticks t = local - child.delay;
    if (t < 0) {
        // Not reached yet; going back, it returns to its start.
        if (!forward && child.startupDone) {
            Advance(child, 0, false, Flags{inner, inner, false});
        }
        return;
    }
    Advance(child, t, forward, Flags{inner, inner, false});
}

// Puts a child on the timeline at `at`, with negative times taken as 0. A refused child stays an
// independent tween and false is returned.
bool TweenManager::Insert(TweenRecord& seq, TweenRecord& child, Ticks at)
{
    if (&seq == &child || seq.plugin != Plugin::Sequence) {
        return false;
    }
    // MoveChildren keeps references into the items while callbacks run, so the list must not
    // change once the sequence has started.
    if (seq.ran) {
        Debug::LogWarning("Tween: a sequence that has started cannot take more tweens");
        return false;
    }
    if (child.nested || child.ran) {
        Debug::LogWarning("Tween: a tween that is inside a sequence or has started cannot be added to one");
        return false;
    }
    // Walks from the sequence up through its parents; meeting the child there means the insertion
    // would close a circle and recursion would not end.
    for (const TweenRecord* p = &seq; p != nullptr; p = p->parent) {
        if (p == &child) {
            Debug::LogWarning("Tween: a sequence cannot contain itself");
            return false;
        }
    }
    if (child.loops < 0) {
        Debug::LogWarning("Tween: infinite loops inside a sequence play once");
        child.loops = 1;
    }
    child.nested = true;
    child.parent = &seq;
    // From here on only the sequence moves it; its own playing state stays off.
    child.playing = false;
    child.complete = false;
    SequenceItem item;
    item.tween = &child;
    item.start = std::max<Ticks>(at, 0);
    // Fixed at this moment: a delay of 10, a duration of 20 and 3 loops take up 70 ticks.
    item.length = child.delay + child.duration * std::max(child.loops, 1);
    seq.lastInsert = item.start;
    seq.duration = std::max(seq.duration, item.start + item.length);
    // The upper bound puts an item after those with the same start, so items sharing a time run in
    // the order they were added.
    const auto position = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
        [](Ticks start, const SequenceItem& existing) { return start < existing.start; });
    seq.items.insert(position, std::move(item));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Controls.

void TweenManager::Play(TweenRecord& r)
{
    // A completed tween has to be rewound or restarted first; Play alone leaves it at its end.
    if (r.nested || r.complete || r.playing) {
        return;
    }
    r.playing = true;
    r.playPending = true;
}

void TweenManager::Pause(TweenRecord& r)
{
    if (!r.nested) {
        r.playing = false;
    }
}

void TweenManager::PlayBackwards(TweenRecord& r)
{
    if (r.nested) {
        return;
    }
    // The direction is turned even when nothing is left to play back. Only a paused or completed
    // tween past its start is set going again; one that is playing just turns around.
    r.backwards = true;
    if (r.elapsed > 0 && !r.playing) {
        r.complete = false;
        r.playing = true;
        r.playPending = true;
    }
}

// Lets onStart fire again, for nested tweens too. startupDone stays set, so the captured start
// values are kept.
void TweenManager::ResetStarts(TweenRecord& r)
{
    r.startFired = false;
    r.ran = false;
    for (SequenceItem& item : r.items) {
        if (item.tween != nullptr) {
            ResetStarts(*item.tween);
        }
    }
}

void TweenManager::Rewind(TweenRecord& r, bool includeDelay)
{
    if (r.nested) {
        return;
    }
    const uint32_t generation = r.generation;
    // A value tween already at 0 needs no move. A sequence is moved even then, so that its
    // children go back; no callbacks fire on the way.
    if (r.startupDone && (r.elapsed > 0 || r.plugin == Plugin::Sequence)) {
        if (!Advance(r, 0, false, Flags{false, false, false}) || r.generation != generation) {
            return;
        }
    }
    r.elapsed = 0;
    // Marks the timeline as not entered, so that items at position 0 are reached again on the next
    // play.
    r.appliedPosition = -1;
    r.complete = false;
    r.playing = false;
    ResetStarts(r);
    if (includeDelay && r.delay > 0) {
        r.delayComplete = false;
        r.elapsedDelay = 0;
    }
}

void TweenManager::Restart(TweenRecord& r, bool includeDelay, float changeDelayTo)
{
    if (r.nested) {
        return;
    }
    // The new delay must be in place before Rewind, which resets the waiting time only when the
    // delay is above 0.
    if (changeDelayTo >= 0.0f) {
        r.delay = SecondsToTicks(changeDelayTo);
    }
    Rewind(r, includeDelay);
    if (r.live) {
        r.backwards = false;
        // Works only after Rewind has cleared `complete` and `playing`; otherwise Play would
        // return at once.
        Play(r);
    }
}

void TweenManager::Complete(TweenRecord& r, bool withCallbacks)
{
    if (r.nested || r.complete || FullDuration(r) == kForever) {
        return;
    }
    // Any delay still waiting is skipped. Advance then runs the completion callbacks and, with
    // auto-kill on, kills the tween.
    r.delayComplete = true;
    r.elapsedDelay = r.delay;
    r.backwards = false;
    Advance(r, FullDuration(r), true, Flags{true, withCallbacks, false});
}

void TweenManager::Goto(TweenRecord& r, Ticks to, bool andPlay)
{
    if (r.nested) {
        return;
    }
    const uint32_t generation = r.generation;
    r.delayComplete = true;
    r.elapsedDelay = r.delay;
    to = std::clamp<Ticks>(to, 0, FullDuration(r));
    // An equal time counts as forward, so going to the end while standing there can still complete
    // the tween.
    if (!Advance(r, to, to >= r.elapsed, Flags{true, false, false}) || r.generation != generation) {
        return;
    }
    // Without `andPlay` the tween is left paused, even if it was playing before the call.
    if (andPlay && !r.complete) {
        if (!r.playing) {
            r.playing = true;
            r.playPending = true;
        }
    } else {
        r.playing = false;
    }
}

void TweenManager::Kill(TweenRecord& r, bool complete)
{
    if (!r.live || r.nested) {
        return;
    }
    const uint32_t generation = r.generation;
    if (complete) {
        Complete(r, true);
        if (r.generation != generation) {
            return; // completing killed it
        }
    }
    KillNow(r, true);
}

void TweenManager::SetDelay(TweenRecord& r, Ticks delay)
{
    r.delay = std::max<Ticks>(delay, 0);
    // Before the first run the new delay is weighed against the time already waited, and a delay
    // of 0 counts as over at once. Afterwards it is only stored, for a later rewind.
    if (!r.ran) {
        r.delayComplete = r.elapsedDelay >= r.delay;
    }
}

void TweenManager::From(TweenRecord& r, bool isRelative)
{
    // Once start values are captured or the tween has run, it is too late to swap its ends.
    if (r.startupDone || r.ran) {
        return;
    }
    if (!detail::ApplyFrom(r, isRelative)) {
        return;
    }
    r.isFrom = true;
}

void TweenManager::KillNow(TweenRecord& r, bool callbacks)
{
    if (!r.live) {
        return;
    }
    // The record is dead and its generation raised before onKill runs, so handles no longer reach
    // it and a repeated kill returns at the top. It goes to released_ rather than free_, because
    // callers further up may still hold a pointer to it.
    r.live = false;
    r.playing = false;
    ++r.generation;
    released_.push_back(&r);
    // Children die with their sequence, and their onKill callbacks run before its own.
    for (SequenceItem& item : r.items) {
        if (item.tween != nullptr) {
            KillNow(*item.tween, callbacks);
        }
    }
    if (callbacks && r.onKill) {
        std::function<void()> callback = std::move(r.onKill);
        callback();
    }
}

void TweenManager::Release(TweenRecord& r)
{
    ResetRecord(r);
    free_.push_back(&r);
}

void TweenManager::Compact()
{
    if (depth_ > 0 || released_.empty()) {
        return;
    }
    // Entries must leave active_ before their records return to the pool, or a reused record would
    // be listed twice. Nested tweens are dropped as well, since their sequence drives them.
    std::erase_if(active_, [](const TweenRecord* r) { return !r->live || r->nested; });
    for (TweenRecord* r : released_) {
        Release(*r);
    }
    released_.clear();
}

// Collects the matches first and kills them afterwards, since callbacks may add tweens to active_
// during the kills.
template <typename Match>
int32_t TweenManager::KillWhere(Match match, bool complete)
{
    // Kill callbacks may kill more tweens: a nested call takes a list of its own.
    std::vector<TweenRecord*> nestedList;
    // Only the outermost call uses the shared list, whose room is kept between calls; a call from
    // a callback would otherwise clear it while it is being walked.
    std::vector<TweenRecord*>& matched = killDepth_ == 0 ? matched_ : nestedList;
    matched.clear();
    for (TweenRecord* r : active_) {
        if (r->live && !r->nested && match(*r)) {
            matched.push_back(r);
        }
    }
    // Records stay out of the pool while this runs, so every pointer keeps its tween or a dead one.
    Raise walking(depth_);
    Raise killing(killDepth_);
    int32_t killed = 0;
    for (TweenRecord* r : matched) {
        // An earlier callback may have killed this one already; it is then not counted.
        if (r->live) {
            Kill(*r, complete);
            ++killed;
        }
    }
    matched.clear();
    return killed;
}

// Stops at the first live match outside sequences. A tween still waiting for its delay counts as
// playing, because `playing` is set from its creation.
template <typename Match>
bool TweenManager::AnyWhere(Match match, bool playingOnly) const
{
    for (const TweenRecord* r : active_) {
        if (r->live && !r->nested && (!playingOnly || (r->playing && !r->complete)) && match(*r)) {
            return true;
        }
    }
    return false;
}

int32_t TweenManager::activeCount() const
{
    int32_t count = 0;
    for (const TweenRecord* r : active_) {
        count += r->live && !r->nested ? 1 : 0;
    }
    return count;
}

int32_t TweenManager::playingCount() const
{
    int32_t count = 0;
    for (const TweenRecord* r : active_) {
        count += r->live && !r->nested && r->playing && !r->complete ? 1 : 0;
    }
    return count;
}

// ---------------------------------------------------------------------------------------------
// The facade.

void Tweens::Init()
{
    GetOrAddSubsystem<TweenManager>();
}

void Tweens::SetTweensCapacity(int32_t capacity)
{
    if (TweenManager* manager = GetOrAddSubsystem<TweenManager>()) {
        manager->Reserve(capacity);
    }
}

namespace {

// For the setters: creates the manager if needed, so that the new default has somewhere to live.
TweenManager::Defaults* DefaultsOrNull()
{
    TweenManager* manager = GetOrAddSubsystem<TweenManager>();
    return manager != nullptr ? &manager->defaults() : nullptr;
}

// For the getters: reads a copy without creating the manager, and falls back to the built-in
// defaults when there is none.
TweenManager::Defaults DefaultsOrIdle()
{
    TweenManager* manager = FindSubsystem<TweenManager>();
    return manager != nullptr ? manager->defaults() : TweenManager::Defaults{};
}

} // namespace

Ease Tweens::defaultEaseType()
{
    return DefaultsOrIdle().ease;
}

void Tweens::SetDefaultEaseType(Ease ease)
{
    if (auto* defaults = DefaultsOrNull()) {
        // Unset is replaced, so new tweens do not take it over as their ease.
        defaults->ease = ease == Ease::Unset ? Ease::OutQuad : ease;
    }
}

bool Tweens::defaultAutoKill()
{
    return DefaultsOrIdle().autoKill;
}

void Tweens::SetDefaultAutoKill(bool autoKill)
{
    if (auto* defaults = DefaultsOrNull()) {
        defaults->autoKill = autoKill;
    }
}

LoopType Tweens::defaultLoopType()
{
    return DefaultsOrIdle().loopType;
}

void Tweens::SetDefaultLoopType(LoopType loopType)
{
    if (auto* defaults = DefaultsOrNull()) {
        defaults->loopType = loopType;
    }
}

UpdateType Tweens::defaultUpdateType()
{
    return DefaultsOrIdle().updateType;
}

bool Tweens::defaultTimeScaleIndependent()
{
    return DefaultsOrIdle().independent;
}

void Tweens::SetDefaultUpdateType(UpdateType updateType, bool isIndependentUpdate)
{
    if (auto* defaults = DefaultsOrNull()) {
        defaults->updateType = updateType;
        defaults->independent = isIndependentUpdate;
    }
}

int32_t Tweens::KillAll(bool complete)
{
    TweenManager* manager = FindSubsystem<TweenManager>();
    return manager != nullptr ? manager->KillWhere([](const TweenRecord&) { return true; }, complete) : 0;
}

int32_t Tweens::Kill(const Object* target, bool complete)
{
    TweenManager* manager = FindSubsystem<TweenManager>();
    // A null target matches nothing; compared in the lambda, it would select tweens whose target
    // is null.
    if (manager == nullptr || target == nullptr) {
        return 0;
    }
    return manager->KillWhere([target](const TweenRecord& r) { return r.target.get() == target; }, complete);
}

int32_t Tweens::Kill(std::string_view id, bool complete)
{
    TweenManager* manager = FindSubsystem<TweenManager>();
    if (manager == nullptr) {
        return 0;
    }
    // hasId is tested first, so an empty id does not match tweens that were never given one.
    return manager->KillWhere([id](const TweenRecord& r) { return r.hasId && r.id == id; }, complete);
}

bool Tweens::IsTweening(const Object* target, bool alsoCheckIfIsPlaying)
{
    const TweenManager* manager = FindSubsystem<TweenManager>();
    if (manager == nullptr || target == nullptr) {
        return false;
    }
    return manager->AnyWhere(
        [target](const TweenRecord& r) { return r.target.get() == target; }, alsoCheckIfIsPlaying);
}

bool Tweens::IsTweening(std::string_view id, bool alsoCheckIfIsPlaying)
{
    const TweenManager* manager = FindSubsystem<TweenManager>();
    if (manager == nullptr) {
        return false;
    }
    return manager->AnyWhere(
        [id](const TweenRecord& r) { return r.hasId && r.id == id; }, alsoCheckIfIsPlaying);
}

int32_t Tweens::TotalActiveTweens()
{
    const TweenManager* manager = FindSubsystem<TweenManager>();
    return manager != nullptr ? manager->activeCount() : 0;
}

int32_t Tweens::TotalPlayingTweens()
{
    const TweenManager* manager = FindSubsystem<TweenManager>();
    return manager != nullptr ? manager->playingCount() : 0;
}

void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime)
{
    // Without a manager there are no tweens to advance, so none is created here.
    if (TweenManager* manager = FindSubsystem<TweenManager>()) {
        manager->ManualUpdate(SecondsToTicks(deltaTime), SecondsToTicks(unscaledDeltaTime));
    }
}

} // namespace engine::tween
