/*
 * Carries out scene loads and unloads against the engine's SceneManager and reports the outcome
 * through callbacks. Some loads call the engine directly, while the asynchronous load, the fake
 * load and the unload run as routines that wait frame by frame on the engine's operation. Nothing
 * is kept here between calls: which scenes are open or known is asked of SceneManager each time.
 * Callbacks are checked before they are invoked, so a caller may leave them out.
 */
#include "framework/Core/Scene/DirectorManager.h"

#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/LazyRoutine.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/io/format.h"

#include <memory>
#include <utility>

namespace Zarvo {

namespace {

using engine::SceneManager;

// A name that reads as a 32-bit integer stands for the scene at that build index.
std::string ResolveBuildIndex(std::string sceneName)
{
    // "3" becomes the name of the scene at build index 3, while "Level3" does not parse and stays
    // as it is. A name made of digits alone is therefore read as an index. Only the fake load and
    // the unload resolve names; the other loads pass on what they are given.
    if (const auto index = engine::TryParseInt32(sceneName)) {
        return SceneManager::GetSceneNameByBuildIndex(*index);
    }
    return sceneName;
}

// The engine refuses a load of a scene that is not in the build list.
bool IsInBuild(std::string_view sceneName)
{
    return SceneManager::GetBuildIndexByName(sceneName) >= 0;
}

std::string ProgressText(const std::shared_ptr<engine::AsyncOperation>& operation)
{
    return engine::FormatNumber(operation->progress(), "");
}

// Routines run on the one routine driver, which scene loads never destroy. The engine runs a
// routine's first step inside the start.
void Run(engine::Routine routine)
{
    LazyRoutine::RoutineDriver::Instance()->Run(std::move(routine));
}

} // namespace

DirectorManager::~DirectorManager() = default;

void DirectorManager::OnInit() { }

bool DirectorManager::HasScene(std::string_view sceneName) const
{
    const engine::Scene* first = SceneManager::sceneCount() > 0 ? SceneManager::GetSceneAt(0) : nullptr;
    return first != nullptr && first->name() == sceneName;
}

void DirectorManager::LoadScene(
    std::string_view sceneName, engine::LoadSceneMode loadSceneMode, OnState onLoadComplete)
{
    const std::string name(sceneName);
    if (HasScene(name)) {
        Logg::Log("Scene already loaded: " + name);
    }
    Logg::Log("Loading scene: " + name);
    // The build list, not the load itself, decides between Complete and Failed below. The callback
    // runs before this call returns.
    const bool known = IsInBuild(name);
    SceneManager::LoadScene(name, loadSceneMode);
    if (!known) {
        Logg::Log("Scene failed to load: " + name);
    }
    if (onLoadComplete) {
        onLoadComplete.Invoke(known ? State::Complete : State::Failed);
    }
}

void DirectorManager::LoadSceneAsync(
    std::string_view sceneName, engine::LoadSceneMode loadSceneMode, OnState onLoadComplete)
{
    // The routine gets a string of its own, since the caller's view may be gone when a later frame
    // reads the name.
    std::string name(sceneName);
    if (HasScene(name)) {
        Logg::Log("Scene already loaded: " + name);
    }
    Run(LoadSceneAsyncRoutine(std::move(name), loadSceneMode, std::move(onLoadComplete)));
}

void DirectorManager::LoadSceneFake(std::string_view sceneName, bool loadSceneAsync, float timeCompleted,
    engine::LoadSceneMode loadSceneMode, OnProgress onLoadComplete)
{
    Run(LoadSceneFakeRoutine(
        std::string(sceneName), loadSceneAsync, timeCompleted, loadSceneMode, std::move(onLoadComplete)));
}

void DirectorManager::UnloadScene(std::string_view sceneName, OnState onUnloadComplete)
{
    Run(UnloadSceneRoutine(std::string(sceneName), std::move(onUnloadComplete)));
}

void DirectorManager::LoadAllScenes(engine::LoadSceneMode loadSceneMode)
{
    for (int32_t i = 0; i < SceneManager::sceneCount(); ++i) {
        const engine::Scene* scene = SceneManager::GetSceneAt(i);
        if (scene != nullptr && !scene->isLoaded()) {
            SceneManager::LoadScene(scene->name(), loadSceneMode);
        }
    }
}

void DirectorManager::RestartScene(std::string_view sceneName, engine::LoadSceneMode loadSceneMode)
{
    SceneManager::LoadScene(sceneName, loadSceneMode);
}

engine::Routine DirectorManager::LoadSceneAsyncRoutine(
    std::string sceneName, engine::LoadSceneMode loadSceneMode, OnState onLoadComplete)
{
    if (onLoadComplete) {
        // Reported before the engine is asked, so a refused load gives Loading and then Failed.
        onLoadComplete.Invoke(State::Loading);
    }
    const std::shared_ptr<engine::AsyncOperation> operation
        = SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
    if (!operation) {
        Logg::Log("Scene failed to load: " + sceneName);
        if (onLoadComplete) {
            onLoadComplete.Invoke(State::Failed);
        }
        co_return;
    }
    // The engine holds the progress at 0.9 until activation is allowed.
    operation->SetAllowSceneActivation(false);
    // Each turn waits a frame and then reads the progress. Allowing activation at 0.9 is what lets
    // the operation finish; without it this loop would not end.
    while (!operation->isDone()) {
        Logg::Log("Loading progress: " + ProgressText(operation));
        co_await engine::NextFrame{};
        if (operation->progress() >= 0.9f) {
            operation->SetAllowSceneActivation(true);
        }
    }
    Logg::Log("Scene loaded and activated: " + sceneName);
    if (onLoadComplete) {
        onLoadComplete.Invoke(State::Complete);
    }
}

engine::Routine DirectorManager::LoadSceneFakeRoutine(std::string sceneName, bool loadSceneAsync,
    float timeCompleted, engine::LoadSceneMode loadSceneMode, OnProgress onLoadComplete)
{
    // With timeCompleted 5 the progress starts at 0.05 and gains 1/5 a second, so it reaches 1
    // after about 4.75 seconds; from 100 up the loop is skipped. The step is added before the
    // report, so the last value reported can be a little above 1.
    float progress = timeCompleted / 100.0f;
    while (progress < 1.0f) {
        progress += engine::Time::deltaTime() / timeCompleted;
        if (onLoadComplete) {
            onLoadComplete.Invoke(State::Loading, progress);
        }
        co_await engine::NextFrame{};
    }
    // Needed before the check below, which looks scenes up by name and not by index.
    sceneName = ResolveBuildIndex(std::move(sceneName));
    if (!loadSceneAsync) {
        const bool known = IsInBuild(sceneName);
        SceneManager::LoadScene(sceneName, loadSceneMode);
        if (onLoadComplete) {
            onLoadComplete.Invoke(known ? State::Complete : State::Failed, known ? 1.0f : progress);
        }
        co_return;
    }
    const std::shared_ptr<engine::AsyncOperation> operation
        = SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
    if (!operation) {
        if (onLoadComplete) {
            onLoadComplete.Invoke(State::Failed, progress);
        }
        co_return;
    }
    // Activation is not held back here, so the loop only waits. Between the end of the fake
    // progress and Complete nothing is reported.
    while (!operation->isDone()) {
        co_await engine::NextFrame{};
    }
    if (onLoadComplete) {
        onLoadComplete.Invoke(State::Complete, 1.0f);
    }
}

engine::Routine DirectorManager::UnloadSceneRoutine(std::string sceneName, OnState onUnloadComplete)
{
    // Only the resolved name is looked up; `sceneName` stays as given for the log lines.
    const std::string target = ResolveBuildIndex(sceneName);
    const engine::Scene* scene = SceneManager::GetSceneByName(target);
    // A scene that is not found is passed as an empty handle, so the engine's refusal covers that
    // case too and one Failed branch serves both.
    const std::shared_ptr<engine::AsyncOperation> operation
        = SceneManager::UnloadSceneAsync(scene != nullptr ? scene->handle() : engine::SceneHandle{});
    if (!operation) {
        Logg::Log("Scene failed to unload: " + sceneName);
        if (onUnloadComplete) {
            onUnloadComplete.Invoke(State::Failed);
        }
        co_return;
    }
    while (!operation->isDone()) {
        Logg::Log("Unloading progress: " + ProgressText(operation));
        co_await engine::NextFrame{};
    }
    Logg::Log("Scene unloaded: " + sceneName);
    if (onUnloadComplete) {
        onUnloadComplete.Invoke(State::Complete);
    }
}

} // namespace Zarvo
