#pragma once
// A scene: a named set of root objects.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Names one scene instance for as long as the game wants: unlike a Scene*, it can be kept across
// frames and never comes to mean another scene. 0 names none; look it up with
// SceneManager::GetSceneByHandle.
struct SceneHandle {
    int32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(const SceneHandle&, const SceneHandle&) = default;
};

class Scene {
public:
    Scene(std::string name, int32_t buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int32_t buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    // Unique per scene instance within a Runtime, never reused.
    SceneHandle handle() const { return SceneHandle{handle_}; }

    int32_t rootCount() const { return static_cast<int32_t>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class GameObject;
    friend class Runtime;
    friend class Object;
    friend class Transform;
    friend class SceneManager;

    std::string name_;
    int32_t buildIndex_ = -1;
    int32_t handle_ = 0;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
