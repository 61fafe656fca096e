#pragma once
// The Runtime owns every engine subsystem of the process; static facades forward to the current one.

#include "engine/core/class_registry.h"
#include "engine/core/input.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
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
    // The folder of shipped content (--content-dir); empty means $LANESPLIT_CONTENT_DIR, else
    // "content" next to the executable, else the source tree's app/content.
    std::string contentDir{};
    // Refuse every connection beyond this machine (--offline or LANESPLIT_OFFLINE=1).
    bool offline = false;
};

// A part of the engine owned by the Runtime (physics world, tween manager, mixer...). At teardown
// every subsystem's Shutdown runs first (worker threads join there), in reverse order of addition;
// then the scenes are destroyed with their callbacks; then the subsystems are deleted, in reverse.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void Shutdown() { }
};

// Points of the frame where subsystems hook in, in frame order (see RunFrame).
enum class FrameHook : uint8_t {
    Input, // after the input state was polled
    FixedTweens, // each fixed step, after FixedUpdate
    FixedPhysics, // each fixed step: physics step and its callbacks
    FixedRoutines, // each fixed step: routines waiting for a fixed step
    Completions, // after posted actions: network completions and similar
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

    int AddFrameHook(FrameHook hook, std::function<void()> callback, int order = 0);
    void RemoveFrameHook(int id);

    template <typename T>
    T* AddSubsystem(std::unique_ptr<T> subsystem)
    {
        T* raw = subsystem.get();
        subsystems_.push_back({std::type_index(typeid(T)), std::move(subsystem)});
        return raw;
    }
    template <typename T>
    T* GetSubsystem() const
    {
        for (const auto& entry : subsystems_) {
            if (entry.type == std::type_index(typeid(T))) {
                return static_cast<T*>(entry.subsystem.get());
            }
        }
        return nullptr;
    }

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
        std::function<void()> callback;
    };
    struct SubsystemEntry {
        std::type_index type;
        std::unique_ptr<Subsystem> subsystem;
    };
    struct PendingDestroy {
        std::shared_ptr<ObjectHandle> handle;
        Ticks due;
    };

    void RunHooks(FrameHook hook);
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

    std::vector<HookEntry> hooks_[static_cast<size_t>(FrameHook::Count)];
    int lastHookId_ = 0;

    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> postedBatch_;

    std::vector<SubsystemEntry> subsystems_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
};

} // namespace engine
