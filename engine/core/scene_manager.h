#pragma once
// Scenes by build index and name: a build list of builder functions, loads at the end of the frame
// (or spread over frames, asynchronously), the active scene and the objects kept across loads.

#include "engine/core/action.h"
#include "engine/core/async_operation.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode : int32_t {
    Single = 0,
    Additive = 1,
};

// Builds a scene's objects; the scene being built is the active one while it runs.
using SceneBuilder = std::function<void(Scene&)>;

class SceneManager : public Subsystem {
public:
    SceneManager();
    ~SceneManager() override;

    // The build list: index 0 is the first scene the game opens.
    static int32_t AddToBuild(std::string name, SceneBuilder builder);
    static int32_t sceneCountInBuildSettings();
    // "" when the index is outside the build list.
    static std::string GetSceneNameByBuildIndex(int32_t buildIndex);
    // -1 when no scene of that name is in the build list.
    static int32_t GetBuildIndexByName(std::string_view name);

    // Loads at the end of the current frame. An unknown scene is refused with an error line.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads over several frames: progress rises to 0.9 and holds there while
    // allowSceneActivation is false; the scene is built and the operation done on the frame it
    // activates. nullptr (with an error line) for an unknown scene.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys a loaded scene's objects at the end of the frame. nullptr (with an error line) when
    // it is not loaded or no other loaded scene would remain. Asking again for a scene already
    // waiting to unload returns that request's operation. A scene gone by the time the request runs
    // (a single load of the same frame took it) is left alone and the operation is done.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(SceneHandle scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    // Loaded scenes, not counting the one of kept objects.
    static int32_t sceneCount();
    static Scene* GetSceneAt(int32_t index);
    static Scene* GetSceneByName(std::string_view name);
    // The loaded scene (or the scene of kept objects) a handle names; nullptr once it is gone.
    static Scene* GetSceneByHandle(SceneHandle handle);

    // Moves a root object (with its subtree) into the scene that loads never destroy.
    static void DontDestroyOnLoad(GameObject* object);
    Scene* keptScene() const { return keptScene_; }

    // Raised after a scene was built; once per scene after its objects were destroyed (the scene
    // can still be read during the call, with isLoaded false); when the active scene changes.
    Event<Scene*, LoadSceneMode> sceneLoaded;
    Event<Scene*> sceneUnloaded;
    Event<Scene*, Scene*> activeSceneChanged;

private:
    // The current Runtime's, made when missing; throws without a Runtime.
    static SceneManager& Get();

    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct Request {
        int32_t buildIndex = -1;
        LoadSceneMode mode = LoadSceneMode::Single;
        std::shared_ptr<AsyncOperation> operation; // null for a load at the end of the frame
        SceneHandle unload{}; // set for an unload
        int32_t framesWaited = 0;
    };

    void ProcessRequests();
    void Activate(const Request& request);
    void Unload(Scene* scene);
    // Destroys the scene's objects, raises sceneUnloaded, then lets the scene go.
    void DestroyAndAnnounce(Scene* scene);
    bool Queue(int32_t buildIndex, LoadSceneMode mode, std::shared_ptr<AsyncOperation> operation);

    std::vector<BuildEntry> build_;
    std::vector<Request> requests_;
    Scene* keptScene_ = nullptr;
    int hook_ = 0;
};

} // namespace engine
