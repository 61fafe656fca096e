#pragma once
// Objects by resource path ("_Bikes/Ingame/Moto1", "Localization/Localization"): prefabs, built
// by registered builder functions into inert templates, and assets (text, data records,
// materials, textures, sprites, audio clips) made by registered factories. The app fills the
// registry at start-up.

#include "engine/core/async_operation.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A request for an asset, done on the frame after it was made.
class ResourceRequest : public AsyncOperation {
public:
    Object* asset() const { return asset_.get(); }
    void SetAsset(Object* asset) { asset_ = asset; }

private:
    Ref<Object> asset_;
};

class Resources {
public:
    // Builds the template's tree with GameObject::Create (and returns its root); the objects
    // never wake. Instantiate copies of it.
    using PrefabBuilder = std::function<GameObject*()>;
    using AssetFactory = std::function<std::shared_ptr<Object>()>;

    static void RegisterPrefab(std::string path, PrefabBuilder builder);
    static void RegisterAsset(std::string path, AssetFactory factory);
    static void RegisterAsset(std::string path, std::shared_ptr<Object> asset);
    static bool Exists(std::string_view path);

    // The object at `path` as a T (a GameObject for a prefab: its template); nullptr when nothing
    // is registered there or it is not a T.
    template <typename T>
    static T* Load(std::string_view path)
    {
        return dynamic_cast<T*>(LoadObject(path));
    }
    static Object* LoadObject(std::string_view path);
    // Every object registered under `folder` (paths starting with folder + "/"), in path order.
    template <typename T>
    static std::vector<T*> LoadAll(std::string_view folder)
    {
        std::vector<T*> out;
        for (Object* object : LoadAllObjects(folder)) {
            if (auto* typed = dynamic_cast<T*>(object)) {
                out.push_back(typed);
            }
        }
        return out;
    }
    static std::vector<Object*> LoadAllObjects(std::string_view folder);
    static std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path);

    // Lets go of a loaded asset: Refs to it read as empty and the next Load makes it afresh.
    // Prefab templates are not unloaded this way.
    static void UnloadAsset(Object* asset);
    // Lets go of every loaded asset that nothing outside the registry holds.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

} // namespace engine
