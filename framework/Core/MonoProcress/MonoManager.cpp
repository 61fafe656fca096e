/*
 * Drives registered receivers from the engine's update callbacks and runs actions handed over from
 * other threads. Registration puts a receiver into one of three lists, each with a version counter
 * that rises on change; Update, FixedUpdate and LateUpdate walk their list with deltas multiplied
 * by speed. Update then drains the main-thread queue, which is shared by pointer with the
 * delegates that post to it. The lists have no lock; only the queue does.
 */
#include "framework/Core/MonoProcress/MonoManager.h"

#include "framework/Core/MonoProcress/AutoRegisterUpdateAttribute.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

#include <algorithm>
#include <string>
#include <typeindex>
#include <utility>

namespace Zarvo {

namespace {

constexpr std::string_view kModified = "Collection was modified; enumeration operation may not execute.";

// Ticks every live receiver of `list` in order; a change of the list during the pass ends it with
// an error, like a modified collection under enumeration.
template <typename Entry, typename Call>
void TickList(const std::vector<Entry>& list, const uint64_t& version, Call&& call)
{
    // The version is checked after each call, before the list is indexed again. If the second of
    // three receivers unregisters itself, the version goes from 5 to 6, the pass throws and the
    // third is not ticked. Receivers that are gone are skipped but stay listed.
    const uint64_t start = version;
    for (size_t i = 0; i < list.size(); ++i) {
        if (auto* receiver = list[i].get()) {
            call(receiver);
        }
        if (version != start) {
            throw engine::InvalidOperationException(std::string(kModified));
        }
    }
}

// Removes one entry, so a receiver registered twice is still ticked once. The version rises only
// on a real removal, so unregistering an unknown receiver does not end a running pass.
template <typename Entry, typename I>
void RemoveFirst(std::vector<Entry>& list, uint64_t& version, I* receiver)
{
    const auto it = std::find_if(
        list.begin(), list.end(), [receiver](const Entry& entry) { return entry.receiver == receiver; });
    if (it != list.end()) {
        list.erase(it);
        ++version;
    }
}

std::string NameOf(const std::type_info* type)
{
    return type != nullptr ? TypeName::Full(*type) : std::string();
}

} // namespace

void MonoManager::MainThreadQueue::Post(engine::Action<> action)
{
    std::lock_guard guard(lock);
    actions.push_back(std::move(action));
    // Set under the lock so that flag and list change together; otherwise a drain could overwrite
    // it with true and leave this action waiting until another post.
    isEmpty.store(false, std::memory_order_release);
}

MonoManager::MonoManager()
    : _toMainThreads(std::make_shared<MainThreadQueue>())
{
    tickProcesses.reserve(kTickCapacity);
    fixedTickProcesses.reserve(kFixedTickCapacity);
    lateTickProcesses.reserve(kLateTickCapacity);
}

MonoManager::~MonoManager() = default;

// Registers marked behaviours found at this moment; the class lookup uses each object's dynamic
// type. Without a Runtime only the pause and time-scale fields are reset.
void MonoManager::OnInit()
{
    isPause_ = false;
    timeScale_ = 1.0f;
    engine::Runtime* runtime = engine::Runtime::current();
    if (runtime == nullptr) {
        return;
    }
    for (engine::Behaviour* behaviour : engine::Object::FindObjectsOfType<engine::Behaviour>()) {
        if (behaviour == nullptr) {
            continue;
        }
        const engine::ClassInfo* info = runtime->classes().Find(std::type_index(typeid(*behaviour)));
        if (info == nullptr || !info->HasMark(AutoRegisterUpdateAttribute::kMark)) {
            continue;
        }
        Register(behaviour);
    }
}

// The first interface present wins: a class with both IUpdate and ILateUpdate gets only Tick.
// Duplicates are not checked, so registering twice means two ticks per pass.
void MonoManager::RegisterReceiver(Receiver<IUpdate> update, Receiver<IFixedUpdate> fixedUpdate,
    Receiver<ILateUpdate> lateUpdate, const std::type_info* type)
{
    if (update.receiver != nullptr) {
        tickProcesses.push_back(std::move(update));
        ++tickVersion_;
    } else if (fixedUpdate.receiver != nullptr) {
        fixedTickProcesses.push_back(std::move(fixedUpdate));
        ++fixedTickVersion_;
    } else if (lateUpdate.receiver != nullptr) {
        lateTickProcesses.push_back(std::move(lateUpdate));
        ++lateTickVersion_;
    } else {
        Logg::LogError(
            "MonoManager.Register: " + NameOf(type) + " not implement IUpdate, IFixedUpdate, ILateUpdate");
    }
}

// Tests the interfaces in the same order as RegisterReceiver, so it searches the list the receiver
// was put in.
void MonoManager::UnregisterReceiver(
    IUpdate* update, IFixedUpdate* fixedUpdate, ILateUpdate* lateUpdate, const std::type_info* type)
{
    if (update != nullptr) {
        RemoveFirst(tickProcesses, tickVersion_, update);
    } else if (fixedUpdate != nullptr) {
        RemoveFirst(fixedTickProcesses, fixedTickVersion_, fixedUpdate);
    } else if (lateUpdate != nullptr) {
        RemoveFirst(lateTickProcesses, lateTickVersion_, lateUpdate);
    } else {
        Logg::LogError(
            "MonoManager.Unregister: " + NameOf(type) + " not implement IUpdate, IFixedUpdate, ILateUpdate");
    }
}

// The versions rise even for empty lists, so calling this from inside a tick ends that pass with
// the exception.
void MonoManager::RemoveAllTickProcess()
{
    tickProcesses.clear();
    fixedTickProcesses.clear();
    lateTickProcesses.clear();
    ++tickVersion_;
    ++fixedTickVersion_;
    ++lateTickVersion_;
}

MonoManager& MonoManager::SetSpeed(float value)
{
    speed = value;
    return *this;
}

MonoManager& MonoManager::SetTimeScale(float timeScale)
{
    timeScale_ = timeScale;
    engine::Time::SetTimeScale(timeScale);
    return *this;
}

MonoManager& MonoManager::SetPause(bool isPause)
{
    isPause_ = isPause;
    return *this;
}

void MonoManager::RunOnMainThreadImpl(engine::Action<> action)
{
    _toMainThreads->Post(std::move(action));
}

engine::Action<> MonoManager::ToMainThreadImpl(const engine::Action<>& action)
{
    static const engine::Action<> doNothing([] {});
    if (!action) {
        return doNothing;
    }
    // Captures the queue, not this, so the delegate can still post after the manager is destroyed.
    // Each invocation posts the action once more.
    return engine::Action<>([queue = _toMainThreads, action] { queue->Post(action); });
}

engine::RoutineHandle MonoManager::StartRoutineImpl(engine::Routine routine)
{
    if (!routine.valid()) {
        return {};
    }
    return StartRoutine(std::move(routine));
}

engine::RoutineHandle MonoManager::StartRoutineImpl(std::string_view methodName)
{
    if (methodName.empty()) {
        return {};
    }
    return StartRoutine(methodName);
}

engine::RoutineHandle MonoManager::StartRoutineImpl(std::string_view methodName, const engine::Boxed& value)
{
    if (methodName.empty()) {
        return {};
    }
    return StartRoutine(methodName, value);
}

void MonoManager::StopRoutineImpl(engine::RoutineHandle handle)
{
    if (handle) {
        StopRoutine(handle);
    }
}

void MonoManager::StopRoutineImpl(std::string_view methodName)
{
    if (!methodName.empty()) {
        StopRoutine(methodName);
    }
}

void MonoManager::StopAllRoutinesImpl()
{
    StopAllRoutines();
}

// When not ticking, queued actions wait too. With a delta of 0.02 and speed 2, receivers get 0.04.
// An exception from a receiver leaves the queue for a later Update.
void MonoManager::Update()
{
    if (!Ticking()) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime() * speed;
    TickList(tickProcesses, tickVersion_, [deltaTime](IUpdate* receiver) { receiver->Tick(deltaTime); });
    RunMainThreadQueue();
}

void MonoManager::FixedUpdate()
{
    if (!Ticking()) {
        return;
    }
    const float fixedDeltaTime = engine::Time::fixedDeltaTime() * speed;
    TickList(fixedTickProcesses, fixedTickVersion_,
        [fixedDeltaTime](IFixedUpdate* receiver) { receiver->FixedTick(fixedDeltaTime); });
}

void MonoManager::LateUpdate()
{
    if (!Ticking()) {
        return;
    }
    const float deltaTime = engine::Time::deltaTime() * speed;
    TickList(lateTickProcesses, lateTickVersion_,
        [deltaTime](ILateUpdate* receiver) { receiver->LateTick(deltaTime); });
}

void MonoManager::RunMainThreadQueue()
{
    MainThreadQueue& queue = *_toMainThreads;
    // Nothing queued: one fenced read, no lock.
    if (queue.isEmpty.load(std::memory_order_acquire)) {
        return;
    }
    // Must be empty before the swap, since its contents become the queue. The batch then runs
    // without the lock, so an action may post another, which waits for the next drain.
    _localToMainThreads.clear();
    {
        std::lock_guard guard(queue.lock);
        std::swap(_localToMainThreads, queue.actions);
        queue.isEmpty.store(true, std::memory_order_release);
    }
    // An action that raises an error is reported and the rest of the batch still runs.
    for (size_t i = 0; i < _localToMainThreads.size(); ++i) {
        try {
            _localToMainThreads[i].Invoke();
        } catch (const std::exception& error) {
            engine::Debug::LogException(error, this);
        }
    }
    _localToMainThreads.clear();
}

void MonoManager::OnApplicationPause(bool paused)
{
    OnGamePause.Invoke(paused);
}

// Losing focus counts as a pause, hence the negation: focused false raises OnGamePause with true,
// the same event OnApplicationPause raises.
void MonoManager::OnApplicationFocus(bool focused)
{
    OnGamePause.Invoke(!focused);
}

void MonoManager::OnApplicationQuit()
{
    OnGameQuit.Invoke();
}

} // namespace Zarvo
