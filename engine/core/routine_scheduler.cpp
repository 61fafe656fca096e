/*
 * Runs coroutines and delayed calls for behaviours, and implements the Behaviour methods that
 * start, stop and query them. Start takes over a routine and runs its first step; from then on
 * frame hooks call RunPhase, which asks Ready whether a stored wait is over and lets Advance
 * resume the routine and store its next wait. A routine awaited inside another gets an entry of
 * its own, linked by ids, and its end resumes the caller. Stopping and cancelling only mark
 * entries; they are removed later, so loops and references in use stay valid.
 */
#include "engine/core/routine_scheduler.h"

#include "engine/core/behaviour.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace engine {

// One started or nested routine. It is held by unique_ptr, so a reference to it survives growth of
// entries_ while routines start others. hostKey is a bare address for matching: it is compared,
// not followed. frame and fixedStep note when the wait began; child and parent are ids, with 0 for
// none.
struct RoutineScheduler::Entry {
    int32_t id = 0;
    Ref<Behaviour> host;
    const Behaviour* hostKey = nullptr;
    std::string name;
    Routine routine;
    Wait wait;
    Ticks due = 0;
    int64_t frame = 0;
    int64_t fixedStep = 0;
    int32_t child = 0;
    int32_t parent = 0;
    bool finished = false;
    bool running = false;
};

RoutineScheduler::RoutineScheduler()
{
    Runtime* runtime = Runtime::current();
    hooks_[0] = runtime->AddFrameHook(FrameOrder::fixedRoutines, [this] {
        // Counted before the pass: a routine that began its wait at count 7 sees 8 here and
        // resumes, while one that waits again during this pass notes 8 and is held until 9.
        ++fixedSteps_;
        RunPhase(Phase::FixedStep);
    });
    hooks_[1] = runtime->AddFrameHook(FrameOrder::routines, [this] { RunPhase(Phase::Frame); });
    hooks_[2] = runtime->AddFrameHook(FrameOrder::delayedCalls, [this] { RunDelayedCalls(); });
    hooks_[3]
        = runtime->AddFrameHook(FrameOrder::endOfFrameRoutines, [this] { RunPhase(Phase::EndOfFrame); });
}

// The callbacks capture this, so they must not outlive the scheduler. While the Runtime tears
// itself down current() still answers, because it is cleared last.
RoutineScheduler::~RoutineScheduler()
{
    if (Runtime* runtime = Runtime::current()) {
        for (int id : hooks_) {
            runtime->RemoveFrameHook(id);
        }
    }
}

// Ids start at 1, so the 0 of an empty handle matches nothing. A finished entry is still found
// until Compact drops it, which is why IsRunning tests the flag as well.
RoutineScheduler::Entry* RoutineScheduler::FindEntry(int32_t id) const
{
    for (const auto& entry : entries_) {
        if (entry->id == id) {
            return entry.get();
        }
    }
    return nullptr;
}

RoutineHandle RoutineScheduler::Start(Behaviour* host, Routine routine, std::string name)
{
    if (!routine.valid() || routine.done()) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = ++lastId_;
    entry->host = host;
    entry->hostKey = host;
    entry->name = std::move(name);
    entry->routine = std::move(routine);
    Entry& raw = *entry;
    entries_.push_back(std::move(entry));
    // The entry is stored by now, since a nested routine that ends at once finds its caller by id.
    // The handle returned is non-empty even when this first step ran to the end; IsRunning then
    // says false.
    Advance(raw);
    return RoutineHandle{raw.id};
}

// The running flag keeps Ready from resuming a routine that is already executing, and Compact from
// freeing its coroutine frame when it stops itself. An error becomes an empty wait, which Advance
// reads as the end.
Wait RoutineScheduler::StepOnce(Entry& entry)
{
    Wait next;
    entry.running = true;
    ++depth_;
    try {
        next = entry.routine.Step();
    } catch (const std::exception& error) {
        Debug::LogException(error, entry.host.get());
        next = std::monostate{};
    } catch (...) {
        Debug::LogError("a routine raised an unknown error", entry.host.get());
        next = std::monostate{};
    }
    --depth_;
    entry.running = false;
    return next;
}

// Climbs from the entry through its callers. If routine 5 awaits nested routine 6, and 6 awaits
// the handle of 5, the climb visits 6, then 5, and matches: 5 cannot end before 6 does.
bool RoutineScheduler::MustWaitFor(const Entry& entry, RoutineHandle awaited) const
{
    if (!IsRunning(awaited)) {
        return false;
    }
    // The handle of this routine, or of one it runs nested inside, would never end.
    for (const Entry* at = &entry; at != nullptr; at = at->parent != 0 ? FindEntry(at->parent) : nullptr) {
        if (at->id == awaited.id) {
            Debug::LogError("a routine cannot wait for itself: it goes on", entry.host.get());
            return false;
        }
    }
    return true;
}

// Resumes the routine until it has a wait to keep, then records what Ready needs to judge that
// wait. It can recurse: a nested routine takes its first step from here, and when it ends Finish
// advances the caller.
void RoutineScheduler::Advance(Entry& entry)
{
    Wait next = StepOnce(entry);
    // A routine that has ended, or was stopped, holds nothing up: step on at once.
    for (const RoutineHandle* awaited = std::get_if<RoutineHandle>(&next);
         awaited != nullptr && !entry.finished && !MustWaitFor(entry, *awaited);
         awaited = std::get_if<RoutineHandle>(&next)) {
        next = StepOnce(entry);
    }
    if (entry.finished) {
        return; // stopped from inside itself
    }
    if (std::holds_alternative<std::monostate>(next) || entry.routine.done()) {
        Finish(entry);
        return;
    }
    if (auto* nested = std::get_if<Routine>(&next)) {
        auto child = std::make_unique<Entry>();
        child->id = ++lastId_;
        child->host = entry.host;
        child->hostKey = entry.hostKey;
        child->name = entry.name;
        child->routine = std::move(*nested);
        child->parent = entry.id;
        // Linked before the child runs, because a child that ends in its first step makes Finish
        // clear this field and advance the caller. Set afterwards, the link would name an ended
        // routine and Ready would go on refusing the caller.
        entry.child = child->id;
        entry.wait = std::monostate{};
        Entry& raw = *child;
        entries_.push_back(std::move(child));
        Advance(raw);
        return;
    }
    const TimeState& time = Runtime::current()->time();
    // Read after the step, so the wait counts from the moment the routine suspended. A timed wait
    // gets its deadline once, on the clock Ready compares it with.
    entry.frame = time.frameCount;
    entry.fixedStep = fixedSteps_;
    if (const auto* seconds = std::get_if<WaitForSeconds>(&next)) {
        entry.due = Time::timeTicks() + SecondsToTicks(seconds->seconds);
    } else if (const auto* realtime = std::get_if<WaitForSecondsRealtime>(&next)) {
        entry.due = time.realtime + SecondsToTicks(realtime->seconds);
    }
    entry.wait = std::move(next);
}

// Ends a routine and settles both links. The flag goes up first, so a second call on the entry
// returns at once; the coroutine is destroyed later, along with its entry. The Stop methods clear
// parent beforehand, so a stop does not resume an awaiting caller.
void RoutineScheduler::Finish(Entry& entry)
{
    if (entry.finished) {
        return;
    }
    entry.finished = true;
    if (entry.child != 0) {
        if (Entry* child = FindEntry(entry.child)) {
            // Cut loose first, so that the child's own Finish does not try to advance this entry.
            child->parent = 0;
            Finish(*child);
        }
        entry.child = 0;
    }
    if (entry.parent != 0) {
        Entry* parent = FindEntry(entry.parent);
        entry.parent = 0;
        if (parent != nullptr && !parent->finished) {
            parent->child = 0;
            Advance(*parent); // the nested routine ended: its caller goes on at once
        }
    }
}

bool RoutineScheduler::Ready(const Entry& entry, Phase phase) const
{
    if (entry.finished || entry.running || entry.child != 0) {
        return false;
    }
    const TimeState& time = Runtime::current()->time();
    // Keeps a wait from ending in the frame it began. NextFrame awaited in an Update of frame 10
    // meets that frame's routine pass with 10 > 10, which fails, and resumes in frame 11.
    // WaitForSeconds{0} lasts until the next frame for the same reason.
    const bool laterFrame = time.frameCount > entry.frame;
    return std::visit(
        [&](const auto& wait) -> bool {
            using T = std::decay_t<decltype(wait)>;
            if constexpr (std::is_same_v<T, NextFrame>) {
                return phase == Phase::Frame && laterFrame;
            } else if constexpr (std::is_same_v<T, WaitForSeconds>) {
                return phase == Phase::Frame && laterFrame && time.scaledTime >= entry.due;
            } else if constexpr (std::is_same_v<T, WaitForSecondsRealtime>) {
                return phase == Phase::Frame && laterFrame && time.realtime >= entry.due;
            } else if constexpr (std::is_same_v<T, WaitUntil>) {
                // An empty predicate ends the wait, here and for WaitWhile. It is tested first
                // because calling an empty std::function throws.
                return phase == Phase::Frame && laterFrame && (!wait.predicate || wait.predicate());
            } else if constexpr (std::is_same_v<T, WaitWhile>) {
                return phase == Phase::Frame && laterFrame && (!wait.predicate || !wait.predicate());
            } else if constexpr (std::is_same_v<T, EndOfFrame>) {
                // There is no frame test, so a wait begun earlier in the frame ends with that same
                // frame. One begun during this pass holds until the next, as RunPhase does not
                // come back to an entry it has passed.
                return phase == Phase::EndOfFrame;
            } else if constexpr (std::is_same_v<T, FixedStep>) {
                return phase == Phase::FixedStep && fixedSteps_ > entry.fixedStep;
            } else if constexpr (std::is_same_v<T, std::shared_ptr<AsyncOperation>>) {
                return phase == Phase::Frame && (!wait || wait->isDone());
            } else if constexpr (std::is_same_v<T, RoutineHandle>) {
                return !IsRunning(wait); // in whichever pass comes first after it ended
            } else {
                return false;
            }
        },
        entry.wait);
}

void RoutineScheduler::RunPhase(Phase phase)
{
    // Routines started during the pass have had their first step already and are first checked in
    // a later pass. The loop indexes because a step may grow entries_ and move its storage.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.finished) {
            continue;
        }
        if (!entry.host) {
            Finish(entry);
            continue;
        }
        if (Ready(entry, phase)) {
            Advance(entry);
        }
    }
    if (phase == Phase::Frame) {
        Compact();
    }
}

void RoutineScheduler::Compact()
{
    // A step still on the stack holds a reference to its entry, so nothing is erased until the
    // outermost one has returned.
    if (depth_ > 0) {
        return;
    }
    std::erase_if(
        entries_, [](const std::unique_ptr<Entry>& entry) { return entry->finished && !entry->running; });
}

void RoutineScheduler::Stop(RoutineHandle handle)
{
    if (Entry* entry = FindEntry(handle.id)) {
        entry->parent = 0;
        Finish(*entry);
    }
}

// Nested routines carry their caller's name and host, so they can match too; by then the caller,
// stored earlier, has finished them and the second Finish does nothing. Routines started without a
// name are not matched. With parent cleared, Finish resumes nothing, so entries_ does not grow
// under this loop.
void RoutineScheduler::Stop(const Behaviour* host, std::string_view name)
{
    for (const auto& entry : entries_) {
        if (entry->hostKey == host && !entry->name.empty() && entry->name == name) {
            entry->parent = 0;
            Finish(*entry);
        }
    }
}

void RoutineScheduler::StopAll(const Behaviour* host)
{
    for (const auto& entry : entries_) {
        if (entry->hostKey == host) {
            entry->parent = 0;
            Finish(*entry);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const
{
    const Entry* entry = FindEntry(handle.id);
    return entry != nullptr && !entry->finished;
}

// Nested routines count on their own: one routine awaiting another gives 2.
int32_t RoutineScheduler::RunningCount(const Behaviour* host) const
{
    int32_t count = 0;
    for (const auto& entry : entries_) {
        if (entry->hostKey == host && !entry->finished) {
            ++count;
        }
    }
    return count;
}

// A negative delay counts as 0, and a rate of 0 or less means a single call. The name is not
// checked here; CallMethod reports an unknown one when the call falls due.
void RoutineScheduler::Schedule(Behaviour* host, std::string name, float delay, float repeatRate)
{
    DelayedCall call;
    call.host = host;
    call.hostKey = host;
    call.name = std::move(name);
    call.due = Time::timeTicks() + SecondsToTicks(std::max(delay, 0.0f));
    call.repeat = repeatRate > 0.0f ? SecondsToTicks(repeatRate) : 0;
    calls_.push_back(std::move(call));
}

void RoutineScheduler::Cancel(const Behaviour* host, std::string_view name)
{
    for (auto& call : calls_) {
        if (call.hostKey == host && (name.empty() || call.name == name)) {
            // Marked, not erased, since a method run by RunDelayedCalls may cancel calls while
            // that loop is indexing the list.
            call.cancelled = true;
        }
    }
}

bool RoutineScheduler::IsPending(const Behaviour* host, std::string_view name) const
{
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.host && call.hostKey == host && (name.empty() || call.name == name);
    });
}

void RoutineScheduler::RunDelayedCalls()
{
    const Ticks now = Runtime::current()->time().scaledTime;
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled) {
            continue;
        }
        Behaviour* host = calls_[i].host.get();
        if (host == nullptr) {
            calls_[i].cancelled = true;
            continue;
        }
        if (now < calls_[i].due) {
            continue;
        }
        // Settled before the method runs, so the method can cancel its own repetition. The next
        // time counts from the old due time: due 100 with repeat 30, run at 105, gives 130. An
        // entry that is far behind runs once a pass until it has caught up.
        if (calls_[i].repeat > 0) {
            calls_[i].due += calls_[i].repeat;
        } else {
            calls_[i].cancelled = true;
        }
        // CallMethod is done with the name before the method runs, which may add calls.
        const std::string& name = calls_[i].name;
        std::string_view method = name;
        try {
            host->CallMethod(method);
        } catch (const std::exception& error) {
            Debug::LogException(error, host);
        }
    }
    std::erase_if(calls_, [](const DelayedCall& call) { return call.cancelled; });
}

// Behaviour's routine and delayed-call methods.

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    // A refused routine is destroyed with the parameter and none of its body has run, because
    // coroutines of this type are created suspended. Only activity in the hierarchy is tested, not
    // whether the behaviour is enabled.
    GameObject* object = gameObject();
    if (object == nullptr || destroyed() || !object->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '"
                + (object != nullptr ? object->name() : std::string{}) + "' is inactive!",
            this);
        return {};
    }
    return GetOrAddSubsystem<RoutineScheduler>()->Start(this, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string_view name, const Boxed& argument)
{
    const auto entry = routines_.Find(name);
    if (entry == nullptr) {
        Debug::LogError(
            "Coroutine '" + std::string(name) + "' couldn't be started: no routine of that name", this);
        return {};
    }
    if (!entry->call) {
        ReportLeftOut("Coroutine", name);
        return {};
    }
    // Tested before the registered callable is invoked, so a refusal creates no coroutine.
    GameObject* object = gameObject();
    if (object == nullptr || destroyed() || !object->activeInHierarchy()) {
        Debug::LogError("Coroutine '" + std::string(name) + "' couldn't be started because the game object '"
                + (object != nullptr ? object->name() : std::string{}) + "' is inactive!",
            this);
        return {};
    }
    return GetOrAddSubsystem<RoutineScheduler>()->Start(
        this, entry->call(*this, argument), std::string(name));
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const
{
    // Looked up, not created: without a scheduler nothing can be running. The stop, cancel and
    // IsInvoking methods do the same.
    const RoutineScheduler* scheduler = FindSubsystem<RoutineScheduler>();
    return scheduler != nullptr && scheduler->IsRunning(handle);
}

void Behaviour::StopRoutine(RoutineHandle handle)
{
    if (RoutineScheduler* scheduler = FindSubsystem<RoutineScheduler>()) {
        scheduler->Stop(handle);
    }
}

void Behaviour::StopRoutine(std::string_view name)
{
    if (RoutineScheduler* scheduler = FindSubsystem<RoutineScheduler>()) {
        scheduler->Stop(this, name);
    }
}

void Behaviour::StopAllRoutines()
{
    if (RoutineScheduler* scheduler = FindSubsystem<RoutineScheduler>()) {
        scheduler->StopAll(this);
    }
}

void Behaviour::Invoke(std::string_view method, float delay)
{
    InvokeRepeating(method, delay, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate)
{
    if (RoutineScheduler* scheduler = GetOrAddSubsystem<RoutineScheduler>()) {
        scheduler->Schedule(this, std::string(method), delay, repeatRate);
    }
}

void Behaviour::CancelInvoke()
{
    if (RoutineScheduler* scheduler = FindSubsystem<RoutineScheduler>()) {
        scheduler->Cancel(this, {});
    }
}

void Behaviour::CancelInvoke(std::string_view method)
{
    // Cancel takes an empty name to mean every call of the host, so it must not get through from
    // here.
    if (method.empty()) {
        return;
    }
    if (RoutineScheduler* scheduler = FindSubsystem<RoutineScheduler>()) {
        scheduler->Cancel(this, method);
    }
}

bool Behaviour::IsInvoking() const
{
    const RoutineScheduler* scheduler = FindSubsystem<RoutineScheduler>();
    return scheduler != nullptr && scheduler->IsPending(this, {});
}

bool Behaviour::IsInvoking(std::string_view method) const
{
    const RoutineScheduler* scheduler = FindSubsystem<RoutineScheduler>();
    return !method.empty() && scheduler != nullptr && scheduler->IsPending(this, method);
}

// Looks for a pointer to this behaviour in raw bytes, at each pointer-aligned offset. With 8-byte
// pointers, 20 bytes are read at offsets 0 and 8, as a word at 16 would run past the end. Base
// subobjects can lie at different addresses, hence three candidates; memcpy reads the word without
// aliasing trouble.
bool Behaviour::HoldsAddress(const void* bytes, size_t size) const
{
    const void* addresses[] = {static_cast<const Behaviour*>(this), static_cast<const Object*>(this),
        dynamic_cast<const void*>(this)};
    for (size_t at = 0; at + sizeof(void*) <= size; at += alignof(void*)) {
        const void* word = nullptr;
        std::memcpy(&word, static_cast<const unsigned char*>(bytes) + at, sizeof(word));
        if (std::find(std::begin(addresses), std::end(addresses), word) != std::end(addresses)) {
            return true;
        }
    }
    return false;
}

bool Behaviour::AcceptsMember(bool isThatType, const std::string& name) const
{
    if (!isThatType) {
        Debug::LogError(
            "'" + name + "' can't be registered on " + TypeName() + ": it is a member of another type", this);
    }
    return isThatType;
}

void Behaviour::ReportLeftOut(std::string_view kind, std::string_view name) const
{
    Debug::LogError(std::string(kind) + " '" + std::string(name) + "' of " + ToString()
            + " was not copied: it was registered on the original as a callable holding that object. "
              "Register "
              "a member (&Type::Name) so that copies call themselves.",
        this);
}

// A name whose callable is empty counts as missing, in line with CallMethod, which refuses to run
// it.
bool Behaviour::HasMethod(std::string_view method) const
{
    const auto entry = methods_.Find(method);
    return entry != nullptr && entry->call;
}

// False means the method did not run and the reason was logged. What the method itself throws
// passes on to the caller.
bool Behaviour::CallMethod(std::string_view method)
{
    // Held while it runs: the method may register or replace names.
    const auto entry = methods_.Find(method);
    if (entry == nullptr) {
        Debug::LogError(
            "Trying to Invoke method: " + TypeName() + "." + std::string(method) + " couldn't be called.",
            this);
        return false;
    }
    if (!entry->call) {
        ReportLeftOut("Method", method);
        return false;
    }
    entry->call(*this);
    return true;
}

} // namespace engine
