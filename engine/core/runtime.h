#pragma once
// The Runtime owns every engine subsystem of the process; static facades forward to the current one.

#include "engine/core/class_registry.h"
#include "engine/core/input.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <typeindex>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;

struct RuntimeOptions {
    // Seeds the global random generator; unset seeds it from the system's entropy.
    std::optional<int32_t> seed{};
    // Name of the scene the Runtime starts with.
    std::string firstSceneName = "Untitled";
    // The persistent data folder (--data-dir); empty means $LANESPLIT_DATA_DIR, else
    // $XDG_DATA_HOME/lanesplit, else ~/.local/share/lanesplit.
    std::string dataDir{};
    // The folder of shipped content; empty means $LANESPLIT_CONTENT_DIR, else
    // "content" next to the executable, else the source tree's app/content.
    std::string contentDir{};
    // Refuse every connection beyond this machine (--offline or LANESPLIT_OFFLINE=1).
    bool offline = false;
};

// A part of the engine owned by the Runtime (physics world, tween manager, mixer...). At teardown
// every subsystem's Shutdown runs first (worker threads join there), in reverse order of addition;
// then the scenes are destroyed with their callbacks; then the subsystems are deleted, in reverse.
//
// GetOrAddSubsystem<T>() makes a T with `T::MakeDefault()` when T declares one (a store that needs
// its file), else with T's default constructor.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void Shutdown() { }
};

template <typename T>
concept SubsystemType = std::derived_from<T, Subsystem>;

// Points of the frame where subsystems hook in, in frame order (see RunFrame).
enum class FrameHook : uint8_t {
    Input, // after the input state was polled
    FixedTweens, // each fixed step, after FixedUpdate
    FixedPhysics, // each fixed step: physics step and its callbacks
    FixedRoutines, // each fixed step: routines waiting for a fixed step
    BeforeUpdate, // after posted actions: answers, completions, UI events
    Routines, // after Update
    Tweens, // tweens and delayed calls
    Animators,
    LateTweens, // after LateUpdate
    Render,
    BeforeGUI,
    AfterGUI,
    EndOfFrame, // end-of-frame routines and captures
    SceneLoads, // after deferred destroys
    Count,
};

// A hook's place in the frame: its hook point, and its order among the hooks of that point (lower
// runs first; hooks of one slot run in the order they were added).
struct FrameSlot {
    FrameHook hook;
    int order;
    friend constexpr bool operator==(FrameSlot, FrameSlot) = default;
};

// The frame's fine order: every subsystem's hooks, one line each, in the order they run. No two
// lines share a slot, so the order never depends on which subsystem was made first. Where two
// hooks of a point depend on each other, the one whose results the other reads goes first.
struct FrameOrder {
    static constexpr FrameSlot console{FrameHook::Input, 0}; // developer console: lines and keys
    static constexpr FrameSlot fixedTweens{FrameHook::FixedTweens, 0};
    static constexpr FrameSlot physics{FrameHook::FixedPhysics, 0}; // step, triggers, collisions
    static constexpr FrameSlot fixedRoutines{FrameHook::FixedRoutines, 0};
    static constexpr FrameSlot platformCallbacks{FrameHook::BeforeUpdate, 0}; // stand-ins' answers
    static constexpr FrameSlot network{FrameHook::BeforeUpdate, 1}; // finished transfers
    // Canvases fitted and layout groups laid out, so the events below hit this frame's rects.
    static constexpr FrameSlot layoutForEvents{FrameHook::BeforeUpdate, 2};
    static constexpr FrameSlot uiEvents{FrameHook::BeforeUpdate, 3}; // pointer and key events
    static constexpr FrameSlot routines{FrameHook::Routines, 0};
    static constexpr FrameSlot delayedCalls{FrameHook::Tweens, 0};
    static constexpr FrameSlot tweens{FrameHook::Tweens, 1};
    static constexpr FrameSlot animators{FrameHook::Animators, 0}; // poses, then the IK pass
    // Particles emit from transforms the animators have just posed.
    static constexpr FrameSlot particles{FrameHook::Animators, 1};
    static constexpr FrameSlot lateTweens{FrameHook::LateTweens, 0};
    static constexpr FrameSlot audio{FrameHook::LateTweens, 1}; // listener and sources follow
    // Canvases fitted and laid out; text reads the scale and rect sizes this sets.
    static constexpr FrameSlot layout{FrameHook::Render, 0};
    static constexpr FrameSlot text{FrameHook::Render, 1}; // stale text meshes rebuilt
    static constexpr FrameSlot uiGraphics{FrameHook::Render, 2}; // fades, then graphics rebuilt
    static constexpr FrameSlot world{FrameHook::Render, 3}; // cameras draw the scene
    static constexpr FrameSlot canvases{FrameHook::Render, 4}; // sprites and canvases on top
    static constexpr FrameSlot immediateGui{FrameHook::BeforeGUI, 0}; // last frame's commands go
    static constexpr FrameSlot canvasGui{FrameHook::AfterGUI, 0}; // this frame's GUI drawn
    static constexpr FrameSlot endOfFrameRoutines{FrameHook::EndOfFrame, 0};
    static constexpr FrameSlot debugLines{FrameHook::EndOfFrame, 1}; // expired lines dropped
    // Screen captures asked for during the frame (also by end-of-frame routines) write it.
    static constexpr FrameSlot screenCaptures{FrameHook::EndOfFrame, 2};
    static constexpr FrameSlot sceneLoads{FrameHook::SceneLoads, 0};

    static constexpr FrameSlot all[] = {console, fixedTweens, physics, fixedRoutines, platformCallbacks,
        network, layoutForEvents, uiEvents, routines, delayedCalls, tweens, animators, particles, lateTweens,
        audio, layout, text, uiGraphics, world, canvases, immediateGui, canvasGui, endOfFrameRoutines,
        debugLines, screenCaptures, sceneLoads};
};

namespace detail {
constexpr bool FrameSlotsAreDistinct()
{
    for (size_t i = 0; i < std::size(FrameOrder::all); ++i) {
        for (size_t j = i + 1; j < std::size(FrameOrder::all); ++j) {
            if (FrameOrder::all[i] == FrameOrder::all[j]) {
                return false;
            }
        }
    }
    return true;
}
} // namespace detail
static_assert(detail::FrameSlotsAreDistinct(), "two lines of FrameOrder share a slot");

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The Runtime of this process, nullptr when none exists.
    static Runtime* current();

    LogSink& log() { return log_; }
    RandomState& random() { return random_; }
    InputState& input() { return input_; }
    TimeState& time() { return time_; }
    ClassRegistry& classes() { return classes_; }
    LayerNames& layers() { return layers_; }
    const RuntimeOptions& options() const { return options_; }

    // One frame: input, fixed steps, Update, LateUpdate, render, GUI, end of frame, deferred
    // destroys, scene loads. `realDelta` is the real time since the previous frame.
    void RunFrame(Ticks realDelta);
    void RunFrame(double realDeltaSeconds) { RunFrame(SecondsToTicks(realDeltaSeconds)); }
    // Headless runners for tests and scripted sessions.
    void RunFrames(int count, double realDeltaSeconds);
    // Runs frames of `realDeltaSeconds` until at least `seconds` of real time have passed.
    void RunSeconds(double seconds, double realDeltaSeconds);
    bool inFrame() const { return inFrame_; }

    // Runs `action` on the main thread during the next frame (after the pending Start calls, before
    // Update). Safe from any thread.
    void Post(std::function<void()> action);

    // Runs `callback` at `slot` of every frame (see FrameOrder); returns the hook's id. A hook added
    // while its hook point runs first runs in the next pass; a hook removed while its point runs
    // does not run after its removal, and the other hooks of that pass still run. Main thread only.
    int AddFrameHook(FrameSlot slot, std::function<void()> callback);
    void RemoveFrameHook(int id);

    // Subsystems, one of each type. Finding and making them is safe from any thread: a subsystem is
    // made once, under a lock, even when several threads ask at once, and a find takes no lock. A
    // subsystem that hooks into the frame is made on the main thread: its first use on another
    // thread is refused (AddFrameHook throws there).
    //
    // The Runtime's T, made when missing.
    template <SubsystemType T>
    T* GetOrAddSubsystem()
    {
        if (T* found = FindSubsystem<T>()) {
            return found;
        }
        std::lock_guard lock(subsystemMutex_);
        if (T* found = FindSubsystem<T>()) {
            return found; // made by another thread meanwhile
        }
        std::unique_ptr<T> made;
        if constexpr (requires { T::MakeDefault(); }) {
            made = T::MakeDefault();
        } else {
            made = std::make_unique<T>();
        }
        return AddSubsystem(std::move(made));
    }
    // The Runtime's T when it has one; never makes it.
    template <SubsystemType T>
    T* FindSubsystem() const
    {
        return static_cast<T*>(FindSubsystem(std::type_index(typeid(T))));
    }
    // Adds a subsystem made elsewhere (a test's store on its own files). Throws when the Runtime
    // has a T already.
    template <SubsystemType T>
    T* AddSubsystem(std::unique_ptr<T> subsystem)
    {
        T* raw = subsystem.get();
        AddSubsystem(std::type_index(typeid(T)), std::move(subsystem));
        return raw;
    }

    // The thread that made the Runtime: the one that runs its frames.
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Scenes.
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    Scene* CreateScene(std::string name, int32_t buildIndex);
    // Destroys a scene's objects (with their callbacks) and the scene.
    void DestroyScene(Scene* scene);
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

    // Application events, sent to every active and enabled behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Live objects and components in creation order (destroyed slots are skipped).
    template <typename F>
    void ForEachComponent(F&& visit) const
    {
        for (Component* component : components_) {
            if (component != nullptr) {
                visit(component);
            }
        }
    }
    template <typename F>
    void ForEachGameObject(F&& visit) const
    {
        for (GameObject* object : objects_) {
            if (object != nullptr) {
                visit(object);
            }
        }
    }

    int32_t NextInstanceId() { return ++lastInstanceId_; }

    // Set while a tree is copied (see Object::Instantiate).
    CopyContext* copyContext() const { return copyContext_; }
    void SetCopyContext(CopyContext* context) { copyContext_ = context; }
    // While set, new game objects are prefab templates: inactive in the hierarchy, never awake.
    bool buildingTemplates() const { return buildingTemplates_; }
    void SetBuildingTemplates(bool building) { buildingTemplates_ = building; }

    // Called by the object model.
    void RegisterGameObject(GameObject* object);
    void RegisterComponent(Component* component);
    void Unregister(GameObject* object);
    void Unregister(Component* component);
    void ScheduleStart(Behaviour* behaviour);
    void ScheduleDestroy(Object* object, Ticks delay);
    // Keeps a destroyed object's memory until the end of the frame, so code that still runs on it
    // inside this frame stays safe.
    void Bury(std::unique_ptr<Object> object);

private:
    struct HookEntry {
        int id;
        int order;
        bool removed;
        std::function<void()> callback;
    };
    struct HookList {
        std::vector<HookEntry> entries; // by order, then by addition
        std::vector<HookEntry> added; // while the point runs; joins `entries` after the pass
        bool running = false;
        bool sweep = false; // entries were removed while the point ran
    };
    // The subsystems, newest first; a node is linked in whole and stays until teardown, so a
    // find can walk the list while another thread adds to it.
    struct SubsystemNode {
        std::type_index type;
        std::unique_ptr<Subsystem> subsystem;
        SubsystemNode* older;
    };
    struct PendingDestroy {
        std::shared_ptr<ObjectHandle> handle;
        Ticks due;
    };

    void RunHooks(FrameHook hook);
    static void InsertHook(std::vector<HookEntry>& list, HookEntry entry);
    Subsystem* FindSubsystem(std::type_index type) const;
    void AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> subsystem);
    void RunPendingStarts();
    void RunFixedStep();
    void RunPosted();
    template <typename F>
    void ForEachRunningBehaviour(F&& call);
    void ProcessDestroys();
    void Compact();

    RuntimeOptions options_;
    LogSink log_;
    RandomState random_;
    InputState input_;
    TimeState time_;
    ClassRegistry classes_;
    LayerNames layers_;

    int32_t lastInstanceId_ = 0;
    uint64_t lastSequence_ = 0;
    int32_t lastSceneHandle_ = 0;
    bool inFrame_ = false;
    bool needsCompaction_ = false;
    bool buildingTemplates_ = false;
    CopyContext* copyContext_ = nullptr;

    std::vector<GameObject*> objects_;
    std::vector<Component*> components_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> pendingStarts_;
    std::vector<Behaviour*> startBatch_;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<std::shared_ptr<ObjectHandle>> dueDestroys_;
    std::vector<std::unique_ptr<Object>> graveyard_;

    HookList hooks_[static_cast<size_t>(FrameHook::Count)];
    int lastHookId_ = 0;
    std::thread::id mainThread_;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedBatch_;

    std::atomic<SubsystemNode*> newestSubsystem_{nullptr};
    // Held while a subsystem is made; a subsystem's constructor may ask for another.
    std::recursive_mutex subsystemMutex_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
};

// The current Runtime's T, made when missing; nullptr without a Runtime. Safe from any thread (see
// Runtime::GetOrAddSubsystem).
template <SubsystemType T>
T* GetOrAddSubsystem()
{
    Runtime* runtime = Runtime::current();
    return runtime != nullptr ? runtime->GetOrAddSubsystem<T>() : nullptr;
}

// The current Runtime's T when it exists; nullptr otherwise. Never makes it.
template <SubsystemType T>
T* FindSubsystem()
{
    Runtime* runtime = Runtime::current();
    return runtime != nullptr ? runtime->FindSubsystem<T>() : nullptr;
}

} // namespace engine
