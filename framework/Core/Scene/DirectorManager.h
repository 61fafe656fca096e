#pragma once
// The scene module: loads and unloads the engine's scenes by name, at once, asynchronously with
// activation held back until the load is ready, or behind a fake progress that runs for a given
// time before the real load. Every load reports its state through an optional callback. The
// routines run on the framework's routine driver, so they go on across scene loads; their first
// step runs inside the call that starts them.

#include "framework/Core/Main/GameFrameworkComponent.h"

#include "engine/core/action.h"
#include "engine/core/routine.h"
#include "engine/core/scene_manager.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Zarvo {

class DirectorManager : public GameFrameworkComponent {
public:
    enum class State : int32_t {
        Loading = 0,
        Complete = 1,
        Failed = 2,
    };
    using OnState = engine::Action<State>;
    using OnProgress = engine::Action<State, float>;

    DirectorManager() = default;
    DirectorManager(const DirectorManager&) = default;
    ~DirectorManager() override;

    void OnInit() override;

    // Asks the engine to load the scene at the end of the frame and reports Complete at once; a
    // scene the engine does not know reports Failed.
    void LoadScene(
        std::string_view sceneName, engine::LoadSceneMode loadSceneMode, OnState onLoadComplete = {});
    // Reports Loading, loads over several frames with a progress line a frame, lets the scene
    // activate once the engine has it ready (0.9), then reports Complete; Failed when the engine
    // refuses the load.
    void LoadSceneAsync(
        std::string_view sceneName, engine::LoadSceneMode loadSceneMode, OnState onLoadComplete = {});
    // Runs a progress from timeCompleted / 100 up to 1 over about `timeCompleted` seconds of scaled
    // time (it stands still at time scale 0), reporting Loading with it every frame, then loads the
    // scene (a name that is a number is a build index), at once or asynchronously, and reports
    // Complete with 1, or Failed when the engine refuses the load. `timeCompleted` is above 0.
    void LoadSceneFake(std::string_view sceneName, bool loadSceneAsync, float timeCompleted,
        engine::LoadSceneMode loadSceneMode, OnProgress onLoadComplete = {});
    // Unloads a loaded scene (by name, or by build index as a number) with a progress line a frame,
    // then reports Complete; Failed when the engine refuses (the scene is not loaded, or it is the
    // last one).
    void UnloadScene(std::string_view sceneName, OnState onUnloadComplete = {});
    // Loads each scene among the engine's open ones that is not loaded yet.
    void LoadAllScenes(engine::LoadSceneMode loadSceneMode);
    // True when the first open scene bears this name.
    bool HasScene(std::string_view sceneName) const;
    // Loads the scene by name, without a log line or a callback.
    void RestartScene(std::string_view sceneName, engine::LoadSceneMode loadSceneMode);

private:
    static engine::Routine LoadSceneFakeRoutine(std::string sceneName, bool loadSceneAsync,
        float timeCompleted, engine::LoadSceneMode loadSceneMode, OnProgress onLoadComplete);
    static engine::Routine LoadSceneAsyncRoutine(
        std::string sceneName, engine::LoadSceneMode loadSceneMode, OnState onLoadComplete);
    static engine::Routine UnloadSceneRoutine(std::string sceneName, OnState onUnloadComplete);

    std::string _currentSceneName;
};

} // namespace Zarvo
