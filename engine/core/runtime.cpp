/*
 * Owns the scenes, subsystems and frame hooks of the one Runtime in the process, and drives each
 * frame through a fixed order of starts, fixed steps, updates, hooks and destruction. Game
 * objects, components and behaviours are listed in registries of raw pointers, where each
 * remembers its own slot. While passes walk these lists, removal only empties a slot or marks a
 * hook, and the gaps are closed afterwards. Posted actions and subsystem lookup are synchronized
 * for use from other threads, whereas frame hooks may be changed on the main thread only.
 */
#include "engine/core/runtime.h"

#include "engine/core/behaviour.h"
#include "engine/core/exception.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <string>

namespace engine {

namespace {

std::atomic<Runtime*> currentRuntime{nullptr};

} // namespace

// The process-wide slot is claimed before the first scene is made, so current() already answers
// while that scene is built. When the exchange fails the constructor throws, its destructor does
// not run, and the existing Runtime keeps the slot. Without a seed in the options, one is drawn
// from the random device.
Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options))
    , mainThread_(std::this_thread::get_id())
{
    Runtime* expected = nullptr;
    if (!currentRuntime.compare_exchange_strong(expected, this)) {
        throw InvalidOperationException("a Runtime already exists in this process");
    }
    int32_t seed = 0;
    if (options_.seed) {
        seed = *options_.seed;
    } else {
        std::random_device device;
        seed = static_cast<int32_t>(device());
    }
    random_ = RandomState::FromSeed(seed);
    activeScene_ = CreateScene(options_.firstSceneName, -1);
}

// The order matters: subsystems are shut down, then scenes and buried objects go while the
// subsystems still exist, then the subsystems themselves. current() is cleared last, because
// destructors such as the RoutineScheduler's still use it to remove their hooks.
Runtime::~Runtime()
{
    // Worker threads stop first, so nothing calls into the objects being torn down.
    for (SubsystemNode* node = newestSubsystem_.load(); node != nullptr; node = node->older) {
        node->subsystem->Shutdown();
    }
    while (!scenes_.empty()) {
        DestroyScene(scenes_.back().get());
    }
    graveyard_.clear();
    pendingDestroys_.clear();
    // Newest first; each is unlinked before it goes, so what it looks up on its way out is still
    // alive. One that makes a subsystem on its way out sees it go next.
    while (SubsystemNode* node = newestSubsystem_.load()) {
        newestSubsystem_.store(node->older);
        delete node;
    }
    currentRuntime.store(nullptr);
}

Runtime* Runtime::current()
{
    return currentRuntime.load(std::memory_order_acquire);
}

Scene* Runtime::CreateScene(std::string name, int32_t buildIndex)
{
    auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
    scene->handle_ = ++lastSceneHandle_;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    return raw;
}

void Runtime::DestroyScene(Scene* scene)
{
    auto it
        = std::find_if(scenes_.begin(), scenes_.end(), [scene](const auto& s) { return s.get() == scene; });
    if (it == scenes_.end()) {
        return;
    }
    // Roots go last to first; each takes its subtree with it.
    while (!scene->roots_.empty()) {
        // The loop ends only because DestroyImmediate takes the root out of roots_.
        Object::DestroyImmediate(scene->roots_.back().get());
    }
    scene->loaded_ = false;
    // Moved out first, so the list no longer holds the scene while the active one is chosen; the
    // scene itself is destroyed on return. The oldest scene left becomes active, or none.
    std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(std::find_if(scenes_.begin(), scenes_.end(), [](const auto& s) { return s == nullptr; }));
    if (activeScene_ == scene) {
        activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
}

void Runtime::RegisterGameObject(GameObject* object)
{
    // Objects and components draw from the same counter, so their sequence numbers give one
    // creation order across both.
    object->sequence_ = ++lastSequence_;
    object->registryIndex_ = static_cast<int64_t>(objects_.size());
    objects_.push_back(object);
}

void Runtime::RegisterComponent(Component* component)
{
    component->sequence_ = ++lastSequence_;
    component->registryIndex_ = static_cast<int64_t>(components_.size());
    components_.push_back(component);
    // The cast finds a Behaviour only once that part of the object has been constructed, so
    // registration must not come from a base constructor. Unregister likewise has to run before
    // the Behaviour part is destroyed.
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        behaviour->behaviourIndex_ = static_cast<int64_t>(behaviours_.size());
        behaviours_.push_back(behaviour);
    }
}

void Runtime::Unregister(GameObject* object)
{
    if (object->registryIndex_ >= 0) {
        // Emptied, not erased: erasing would shift the slots that other objects remember and upset
        // a pass in progress. The index of -1 makes a second call do nothing.
        objects_[static_cast<size_t>(object->registryIndex_)] = nullptr;
        object->registryIndex_ = -1;
        needsCompaction_ = true;
    }
}

void Runtime::Unregister(Component* component)
{
    if (component->registryIndex_ >= 0) {
        components_[static_cast<size_t>(component->registryIndex_)] = nullptr;
        component->registryIndex_ = -1;
        needsCompaction_ = true;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        if (behaviour->behaviourIndex_ >= 0) {
            behaviours_[static_cast<size_t>(behaviour->behaviourIndex_)] = nullptr;
            behaviour->behaviourIndex_ = -1;
        }
        if (behaviour->startPending_) {
            // Both lists are searched, as the behaviour may be destroyed by another one's Start
            // while its own entry sits in the batch being walked. RunPendingStarts skips the
            // nulls.
            std::replace(
                pendingStarts_.begin(), pendingStarts_.end(), behaviour, static_cast<Behaviour*>(nullptr));
            std::replace(startBatch_.begin(), startBatch_.end(), behaviour, static_cast<Behaviour*>(nullptr));
            behaviour->startPending_ = false;
        }
    }
}

// The pending flag keeps a behaviour from being queued twice, for example when it is disabled and
// enabled again before its Start.
void Runtime::ScheduleStart(Behaviour* behaviour)
{
    if (behaviour->started_ || behaviour->startPending_) {
        return;
    }
    behaviour->startPending_ = true;
    pendingStarts_.push_back(behaviour);
}

// Keeps the handle instead of the pointer, so an object destroyed sooner by other means is noticed
// when the entry falls due. With a delay of 0 or less it is due at once, even if scaled time
// stands still.
void Runtime::ScheduleDestroy(Object* object, Ticks delay)
{
    pendingDestroys_.push_back({object->handle(), time_.scaledTime + std::max<Ticks>(delay, 0)});
}

// Keeps a removed object's memory alive until the graveyard is emptied at the end of the frame, so
// code further up the call stack can return through it.
void Runtime::Bury(std::unique_ptr<Object> object)
{
    graveyard_.push_back(std::move(object));
}

void Runtime::Post(std::function<void()> action)
{
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(action));
}

// Walks without the lock. The acquire load pairs with the release store in AddSubsystem, so a node
// that is seen is fully built; nodes are unlinked only in the destructor.
Subsystem* Runtime::FindSubsystem(std::type_index type) const
{
    for (SubsystemNode* node = newestSubsystem_.load(std::memory_order_acquire); node != nullptr;
         node = node->older) {
        if (node->type == type) {
            return node->subsystem.get();
        }
    }
    return nullptr;
}

void Runtime::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem)
{
    std::lock_guard lock(subsystemMutex_);
    // Checked again under the lock: of two threads adding the same type, the second throws and its
    // subsystem is destroyed.
    if (FindSubsystem(type) != nullptr) {
        throw InvalidOperationException("the Runtime has a " + DisplayTypeName(type.name()) + " already");
    }
    auto* node = new SubsystemNode{type, std::move(subsystem), newestSubsystem_.load()};
    newestSubsystem_.store(node, std::memory_order_release);
}

void Runtime::InsertHook(std::vector<HookEntry>& list, HookEntry entry)
{
    // upper_bound places the hook behind those of equal order: a new 20 among 10, 20, 20, 30 goes
    // to index 3. Equal hooks therefore run in the order they were inserted.
    auto at = std::upper_bound(list.begin(), list.end(), entry.order,
        [](int value, const HookEntry& existing) { return value < existing.order; });
    list.insert(at, std::move(entry));
}

int Runtime::AddFrameHook(FrameSlot slot, std::function<void()> callback)
{
    if (!IsMainThread()) {
        throw InvalidOperationException("frame hooks are added on the main thread: a subsystem that hooks "
                                        "into the frame is first used there");
    }
    HookList& list = hooks_[static_cast<size_t>(slot.hook)];
    // Ids are unique across all the lists, so RemoveFrameHook can search them without being told
    // the slot.
    const int id = ++lastHookId_;
    HookEntry entry{id, slot.order, false, std::move(callback)};
    if (list.running) {
        list.added.push_back(std::move(entry));
    } else {
        InsertHook(list.entries, std::move(entry));
    }
    return id;
}

void Runtime::RemoveFrameHook(int id)
{
    if (!IsMainThread()) {
        throw InvalidOperationException("frame hooks are removed on the main thread");
    }
    const auto matches = [id](const HookEntry& entry) { return entry.id == id; };
    for (HookList& list : hooks_) {
        if (std::erase_if(list.added, matches) > 0) {
            return;
        }
        const auto it = std::find_if(list.entries.begin(), list.entries.end(), matches);
        if (it == list.entries.end()) {
            continue;
        }
        if (list.running) {
            // The pass is walking the list, and the hook may be the one running: it goes after.
            it->removed = true;
            list.sweep = true;
        } else {
            list.entries.erase(it);
        }
        return;
    }
}

void Runtime::RunHooks(FrameHook hook)
{
    HookList& list = hooks_[static_cast<size_t>(hook)];
    list.running = true;
    // Hooks added during the pass wait in `added`, so the entries stay where they are.
    for (HookEntry& entry : list.entries) {
        if (entry.removed) {
            continue;
        }
        try {
            entry.callback();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
    list.running = false;
    // Removed hooks are swept before the waiting ones are merged. A hook added during a pass
    // therefore first runs in the next pass of its list.
    if (list.sweep) {
        list.sweep = false;
        std::erase_if(list.entries, [](const HookEntry& entry) { return entry.removed; });
    }
    for (HookEntry& entry : list.added) {
        InsertHook(list.entries, std::move(entry));
    }
    list.added.clear();
}

template <typename F>
void Runtime::ForEachRunningBehaviour(F&& call)
{
    // Behaviours added during the pass are not visited: they have not started yet.
    const size_t count = behaviours_.size();
    // Indexed, because a call may register behaviours and move the storage; one that is destroyed
    // meanwhile leaves a null slot. An exception is logged and the pass goes on with the next
    // behaviour.
    for (size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour == nullptr || !behaviour->started_ || !behaviour->isActiveAndEnabled()) {
            continue;
        }
        try {
            call(behaviour);
        } catch (const std::exception& error) {
            Debug::LogException(error, behaviour);
        }
    }
}

void Runtime::RunPendingStarts()
{
    // Starts may add components; those start in this same pass.
    while (!pendingStarts_.empty()) {
        // The swap leaves pendingStarts_ empty, so behaviours added by a Start collect there for
        // the next round instead of growing the batch being walked.
        startBatch_.swap(pendingStarts_);
        for (size_t i = 0; i < startBatch_.size(); ++i) {
            Behaviour* behaviour = startBatch_[i];
            if (behaviour == nullptr) {
                continue;
            }
            // Cleared before the test below, so that a behaviour skipped as disabled can be queued
            // again by ScheduleStart.
            behaviour->startPending_ = false;
            // A behaviour disabled meanwhile starts when it is enabled again.
            if (behaviour->started_ || !behaviour->isActiveAndEnabled()) {
                continue;
            }
            // Set before the call, so a Start that throws is not repeated and the behaviour still
            // gets its updates.
            behaviour->started_ = true;
            try {
                behaviour->Start();
            } catch (const std::exception& error) {
                Debug::LogException(error, behaviour);
            }
        }
        startBatch_.clear();
    }
}

// FixedUpdate goes first, so the tween, physics and routine hooks see what it changed in this same
// step.
void Runtime::RunFixedStep()
{
    time_.BeginFixedStep();
    ForEachRunningBehaviour([](Behaviour* b) { b->FixedUpdate(); });
    RunHooks(FrameHook::FixedTweens);
    RunHooks(FrameHook::FixedPhysics);
    RunHooks(FrameHook::FixedRoutines);
    time_.EndFixedStep();
}

void Runtime::RunPosted()
{
    {
        std::lock_guard lock(postedMutex_);
        // Only the swap happens under the lock. The actions run without it, so one that calls Post
        // does not deadlock; what it posts runs in the next frame.
        postedBatch_.swap(posted_);
    }
    for (auto& action : postedBatch_) {
        try {
            action();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
    postedBatch_.clear();
}

// Splits the list in place: at time 10, entries due at 5, 12 and 8 give up the first and third,
// and 12 slides to the front. Anything scheduled while the due objects are destroyed waits for the
// next frame.
void Runtime::ProcessDestroys()
{
    if (pendingDestroys_.empty()) {
        return;
    }
    // Take the due entries first: destroying may schedule more.
    auto& due = dueDestroys_;
    auto keep = pendingDestroys_.begin();
    for (auto& entry : pendingDestroys_) {
        if (entry.due <= time_.scaledTime) {
            due.push_back(std::move(entry.handle));
        } else {
            *keep++ = std::move(entry);
        }
    }
    pendingDestroys_.erase(keep, pendingDestroys_.end());
    for (const auto& handle : due) {
        // Null when the object has gone already, for instance along with its parent or through an
        // earlier entry for it.
        if (handle->object != nullptr) {
            Object::DestroyImmediate(handle->object);
        }
    }
    due.clear();
}

void Runtime::Compact()
{
    if (!needsCompaction_) {
        return;
    }
    needsCompaction_ = false;
    // Slides live pointers down over the gaps and tells each its new slot: A, null, B becomes A,
    // B, and the index of B goes from 2 to 1. Without that update Unregister would empty another
    // object's slot.
    auto compact = [](auto& list, auto setIndex) {
        size_t write = 0;
        for (size_t read = 0; read < list.size(); ++read) {
            if (list[read] != nullptr) {
                list[write] = list[read];
                setIndex(list[write], static_cast<int64_t>(write));
                ++write;
            }
        }
        list.resize(write);
    };
    compact(objects_, [](GameObject* o, int64_t i) { o->registryIndex_ = i; });
    compact(components_, [](Component* c, int64_t i) { c->registryIndex_ = i; });
    compact(behaviours_, [](Behaviour* b, int64_t i) { b->behaviourIndex_ = i; });
}

void Runtime::RunFrame(Ticks realDelta)
{
    inFrame_ = true;
    input_.Poll();
    RunHooks(FrameHook::Input);

    const TimeState::FrameSteps steps = time_.BeginFrame(realDelta);
    if (steps.dropped > 0) {
        Debug::LogWarning("Time: " + std::to_string(steps.dropped)
            + " fixed steps dropped this frame (at most " + std::to_string(TimeState::maxFixedStepsPerFrame)
            + " a frame)");
    }
    // Runs before the fixed steps, so behaviours waiting to start get FixedUpdate in this frame.
    // The second call below catches those added by the fixed steps, ahead of Update.
    RunPendingStarts();
    for (int i = 0; i < steps.steps; ++i) {
        RunFixedStep();
    }

    RunPendingStarts();
    RunPosted();
    RunHooks(FrameHook::BeforeUpdate);
    ForEachRunningBehaviour([](Behaviour* b) { b->Update(); });
    // Comes after Update, so a routine's WaitUntil sees what Update changed in this frame.
    RunHooks(FrameHook::Routines);
    RunHooks(FrameHook::Tweens);
    RunHooks(FrameHook::Animators);

    ForEachRunningBehaviour([](Behaviour* b) { b->LateUpdate(); });
    RunHooks(FrameHook::LateTweens);

    RunHooks(FrameHook::Render);
    RunHooks(FrameHook::BeforeGUI);
    ForEachRunningBehaviour([](Behaviour* b) { b->OnGUI(); });
    RunHooks(FrameHook::AfterGUI);
    RunHooks(FrameHook::EndOfFrame);

    // Destruction comes ahead of the scene-load hooks. Compact follows once these and the
    // graveyard are done, when no pass is walking the registries.
    ProcessDestroys();
    RunHooks(FrameHook::SceneLoads);
    graveyard_.clear();
    Compact();
    inFrame_ = false;
}

void Runtime::RunFrames(int count, double realDeltaSeconds)
{
    const Ticks delta = SecondsToTicks(realDeltaSeconds);
    for (int i = 0; i < count; ++i) {
        RunFrame(delta);
    }
}

void Runtime::RunSeconds(double seconds, double realDeltaSeconds)
{
    const Ticks delta = SecondsToTicks(realDeltaSeconds);
    const Ticks end = time_.realtime + SecondsToTicks(seconds);
    // Whole frames only: if realtime gains the full delta each frame, 1 second in steps of 0.3
    // takes 4 frames and ends at 1.2. The delta test prevents an endless loop when the step rounds
    // to 0 or is negative.
    while (time_.realtime < end && delta > 0) {
        RunFrame(delta);
    }
}

void Runtime::SendApplicationPause(bool paused)
{
    ForEachRunningBehaviour([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused)
{
    ForEachRunningBehaviour([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}

// Only notifies behaviours that have started and are active and enabled; it does not end the frame
// loop or destroy anything itself.
void Runtime::SendApplicationQuit()
{
    ForEachRunningBehaviour([](Behaviour* b) { b->OnApplicationQuit(); });
}

} // namespace engine
