/*
 * Keeps a list of buildable scenes and a queue of load and unload requests, and works through that
 * queue at the SceneLoads point of each frame. The static calls reach the current Runtime's one
 * SceneManager through Get(); loads and unloads asked for there are only queued, so the scenes
 * change later, once the frame's deferred destroys are done. ProcessRequests takes the queue
 * strictly from the front and hands each entry to Unload or Activate, which change the Runtime's
 * scene list and fire the events. The scene in keptScene_ is left out of counts, name lookups and
 * unloading, which is how its objects outlive single loads.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <algorithm>

namespace engine {

namespace {

// Frames an asynchronous load takes to reach 0.9 before it may activate.
constexpr int32_t kLoadingFrames = 3;

// Throws instead of returning null, so callers can use the reference without a check.
Runtime& RequireRuntime()
{
    Runtime* runtime = Runtime::current();
    if (runtime == nullptr) {
        throw InvalidOperationException("scenes need a Runtime");
    }
    return *runtime;
}

void RefuseLoad(std::string_view what)
{
    Debug::LogError("Scene '" + std::string(what)
        + "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has "
          "not "
          "been loaded.");
}

} // namespace

// The first use of the manager has to be on the main thread, because AddFrameHook refuses others.
SceneManager::SceneManager()
{
    hook_ = RequireRuntime().AddFrameHook(FrameOrder::sceneLoads, [this] { ProcessRequests(); });
}

// The hook captures `this`, so it must not outlive the manager. Without a current Runtime there is
// no hook list left to clear.
SceneManager::~SceneManager()
{
    if (Runtime* runtime = Runtime::current()) {
        runtime->RemoveFrameHook(hook_);
    }
}

SceneManager& SceneManager::Get()
{
    return *RequireRuntime().GetOrAddSubsystem<SceneManager>();
}

// The returned index is the entry's position: the first scene added gets 0, the next 1.
int32_t SceneManager::AddToBuild(std::string name, SceneBuilder builder)
{
    auto& build = Get().build_;
    build.push_back({std::move(name), std::move(builder)});
    return static_cast<int32_t>(build.size()) - 1;
}

int32_t SceneManager::sceneCountInBuildSettings()
{
    return static_cast<int32_t>(Get().build_.size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int32_t buildIndex)
{
    const auto& build = Get().build_;
    if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(build.size())) {
        return {};
    }
    return build[static_cast<size_t>(buildIndex)].name;
}

// When two entries share a name, the earlier one wins. An unknown name gives -1, which Queue
// refuses, so lookups by name need no check of their own.
int32_t SceneManager::GetBuildIndexByName(std::string_view name)
{
    const auto& build = Get().build_;
    for (size_t i = 0; i < build.size(); ++i) {
        if (build[i].name == name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Returns false and queues nothing for an index outside the build list; the caller then reports
// it. A null `operation` marks a load that activates as soon as its turn comes, without the
// waiting frames.
bool SceneManager::Queue(int32_t buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int32_t>(build_.size())) {
        return false;
    }
    requests_.push_back({buildIndex, mode, std::move(operation), SceneHandle{}, 0});
    return true;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    if (!Get().Queue(GetBuildIndexByName(name), mode, nullptr)) {
        RefuseLoad(name);
    }
}

void SceneManager::LoadScene(int32_t buildIndex, LoadSceneMode mode)
{
    if (!Get().Queue(buildIndex, mode, nullptr)) {
        RefuseLoad("build index " + std::to_string(buildIndex));
    }
}

// A refused load logs an error and returns nullptr, so callers must check the result before using
// it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    auto operation = std::make_shared<AsyncOperation>();
    if (!Get().Queue(GetBuildIndexByName(name), mode, operation)) {
        RefuseLoad(name);
        return nullptr;
    }
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int32_t buildIndex, LoadSceneMode mode)
{
    auto operation = std::make_shared<AsyncOperation>();
    if (!Get().Queue(buildIndex, mode, operation)) {
        RefuseLoad("build index " + std::to_string(buildIndex));
        return nullptr;
    }
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(SceneHandle handle)
{
    SceneManager& manager = Get();
    const Scene* scene = GetSceneByHandle(handle);
    if (scene != nullptr && scene != manager.keptScene_) {
        // Counts the scenes that will be left once the unloads already queued have run. With two
        // scenes loaded and one waiting to unload, 2 - 1 = 1, so unloading the other is refused.
        int32_t remaining = sceneCount();
        for (const Request& request : manager.requests_) {
            if (!request.unload) {
                continue;
            }
            if (request.unload == handle) {
                return request.operation; // already asked: one request, one sceneUnloaded
            }
            // A scene that has already gone is missing from sceneCount() too, so it must not be
            // subtracted twice.
            if (GetSceneByHandle(request.unload) != nullptr) {
                --remaining;
            }
        }
        if (remaining > 1) {
            auto operation = std::make_shared<AsyncOperation>();
            // The build index and mode are fillers: ProcessRequests tests the unload handle first
            // and never reads them for such a request.
            manager.requests_.push_back({-1, LoadSceneMode::Single, operation, handle, 0});
            return operation;
        }
    }
    Debug::LogError("Unloading the last loaded scene, or a scene that is not loaded, is not supported.");
    return nullptr;
}

// Null becomes the empty handle, which finds no scene, so it ends in the same logged error as a
// scene that is not loaded.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene)
{
    return UnloadSceneAsync(scene != nullptr ? scene->handle() : SceneHandle{});
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name)
{
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene* SceneManager::GetActiveScene()
{
    return RequireRuntime().activeScene();
}

// Returns true without firing the event when the scene is already active.
bool SceneManager::SetActiveScene(Scene* scene)
{
    SceneManager& manager = Get();
    Runtime& runtime = RequireRuntime();
    if (scene == nullptr || !scene->isLoaded() || scene == manager.keptScene_) {
        return false;
    }
    Scene* previous = runtime.activeScene();
    if (previous != scene) {
        runtime.SetActiveScene(scene);
        manager.activeSceneChanged.Invoke(previous, scene);
    }
    return true;
}

int32_t SceneManager::sceneCount()
{
    const SceneManager& manager = Get();
    int32_t count = 0;
    for (const auto& scene : RequireRuntime().scenes()) {
        if (scene.get() != manager.keptScene_ && scene->isLoaded()) {
            ++count;
        }
    }
    return count;
}

// Counts the same scenes as sceneCount(), so valid indexes run from 0 to sceneCount() - 1. If the
// Runtime holds a menu, the kept scene and a level, index 1 is the level.
Scene* SceneManager::GetSceneAt(int32_t index)
{
    const SceneManager& manager = Get();
    int32_t at = 0;
    for (const auto& scene : RequireRuntime().scenes()) {
        if (scene.get() != manager.keptScene_ && scene->isLoaded()) {
            if (at++ == index) {
                return scene.get();
            }
        }
    }
    return nullptr;
}

Scene* SceneManager::GetSceneByName(std::string_view name)
{
    const SceneManager& manager = Get();
    for (const auto& scene : RequireRuntime().scenes()) {
        if (scene.get() != manager.keptScene_ && scene->isLoaded() && scene->name() == name) {
            return scene.get();
        }
    }
    return nullptr;
}

// Unlike the lookups by name and index, this also finds the kept scene, so the unload paths
// exclude it themselves.
Scene* SceneManager::GetSceneByHandle(SceneHandle handle)
{
    if (!handle) {
        return nullptr;
    }
    const SceneManager& manager = Get();
    for (const auto& scene : RequireRuntime().scenes()) {
        if (scene->handle() == handle && (scene->isLoaded() || scene.get() == manager.keptScene_)) {
            return scene.get();
        }
    }
    return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr || object->destroyed()) {
        return;
    }
    if (object->transform()->parent() != nullptr) {
        Debug::LogWarning(
            "DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", object);
        return;
    }
    SceneManager& manager = Get();
    Runtime& runtime = RequireRuntime();
    if (manager.keptScene_ == nullptr) {
        manager.keptScene_ = runtime.CreateScene("DontDestroyOnLoad", -1);
    }
    Scene* from = object->scene();
    if (from == manager.keptScene_ || from == nullptr) {
        return;
    }
    auto& roots = from->roots_;
    auto it = std::find_if(
        roots.begin(), roots.end(), [object](const auto& root) { return root.get() == object; });
    if (it == roots.end()) {
        return;
    }
    // Ownership is taken out before the slot is erased; erasing first would delete the object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots.erase(it);
    owned->scene_ = manager.keptScene_;
    manager.keptScene_->roots_.push_back(std::move(owned));
}

void SceneManager::DestroyAndAnnounce(Scene* scene)
{
    // Roots go last to first; each takes its subtree with it. OnDestroy may make new roots here.
    while (scene->rootCount() > 0) {
        Object::DestroyImmediate(scene->roots_.back().get());
    }
    // Cleared before the event, so handlers can still read the scene through the pointer while
    // counts and name lookups already leave it out.
    scene->SetLoaded(false);
    sceneUnloaded.Invoke(scene);
    RequireRuntime().DestroyScene(scene);
}

void SceneManager::Unload(Scene* scene)
{
    Runtime& runtime = RequireRuntime();
    // Asked first, because the scene no longer exists after DestroyAndAnnounce.
    const bool wasActive = runtime.activeScene() == scene;
    DestroyAndAnnounce(scene);
    if (wasActive) {
        Scene* next = nullptr;
        for (const auto& other : runtime.scenes()) {
            if (other.get() != keptScene_ && other->isLoaded()) {
                next = other.get();
                break;
            }
        }
        runtime.SetActiveScene(next);
        if (next != nullptr) {
            activeSceneChanged.Invoke(scene, next);
        }
    }
}

// Relies on Queue having checked the build index.
void SceneManager::Activate(const Request& request)
{
    Runtime& runtime = RequireRuntime();
    const BuildEntry& entry = build_[static_cast<size_t>(request.buildIndex)];
    Scene* previous = runtime.activeScene();

    if (request.mode == LoadSceneMode::Single) {
        // Collected first, because destroying a scene changes the list being walked.
        std::vector<Scene*> old;
        for (const auto& scene : runtime.scenes()) {
            if (scene.get() != keptScene_) {
                old.push_back(scene.get());
            }
        }
        for (Scene* scene : old) {
            DestroyAndAnnounce(scene);
        }
        previous = nullptr;
    }

    Scene* scene = runtime.CreateScene(entry.name, request.buildIndex);
    // The new scene is active while its builder runs, even for an additive load; the previous one
    // is put back afterwards.
    runtime.SetActiveScene(scene);
    if (request.mode == LoadSceneMode::Single) {
        runtime.time().levelLoadTime = runtime.time().scaledTime;
    }
    // A builder that throws a standard exception is logged, and the partly built scene stays and
    // is still announced as loaded.
    try {
        if (entry.builder) {
            entry.builder(*scene);
        }
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
    // An additive load gives the active role back without firing activeSceneChanged. The event
    // fires only when the new scene stays active.
    if (request.mode == LoadSceneMode::Additive && previous != nullptr && previous->isLoaded()) {
        runtime.SetActiveScene(previous);
    } else {
        activeSceneChanged.Invoke(previous, scene);
    }
    sceneLoaded.Invoke(scene, request.mode);
}

void SceneManager::ProcessRequests()
{
    // One request at a time, in order; an asynchronous one may take several frames.
    while (!requests_.empty()) {
        Request& request = requests_.front();
        if (request.unload) {
            // Looked up now: a single load since the request may have taken the scene already.
            Scene* scene = GetSceneByHandle(request.unload);
            // Copied because erasing the entry ends `request`. The operation completes even if the
            // scene has already gone, so a waiting caller is not left hanging.
            auto operation = request.operation;
            requests_.erase(requests_.begin());
            if (scene != nullptr && scene != keptScene_) {
                Unload(scene);
            }
            operation->Complete();
            continue;
        }
        if (request.operation) {
            // Progress goes 0.3, 0.6, 0.9 over three passes, and the fourth may activate.
            // Returning here also holds back every request queued behind this one.
            if (request.framesWaited < kLoadingFrames) {
                ++request.framesWaited;
                // Worked out in double so that the hold is exactly 0.9f, which callers compare
                // against (in float, 0.9f * 3 / 3 is just below it).
                request.operation->SetProgress(
                    static_cast<float>(0.9 * request.framesWaited / kLoadingFrames));
                return;
            }
            if (!request.operation->allowSceneActivation()) {
                return;
            }
        }
        // Taken off the queue before Activate, whose builder and event handlers may queue more
        // requests. Those are handled by this same loop.
        Request taken = std::move(request);
        requests_.erase(requests_.begin());
        Activate(taken);
        if (taken.operation) {
            taken.operation->Complete();
        }
    }
}

} // namespace engine
