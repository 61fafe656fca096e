#pragma once
// The resource module: loads objects from the engine's resources by path and from asset bundles
// (the engine's asset archives), keeps what it loaded in a cache by path with a reference count,
// makes copies of loaded objects (optionally through the pool manager, in the group
// "ResourcesManager", under this module's object) and unloads.

#include "framework/Core/Main/GameFrameworkComponent.h"

#include "engine/core/action.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/io/asset_archive.h"
#include "engine/io/resources.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Zarvo {

class ResourceManager : public GameFrameworkComponent {
public:
    ResourceManager();
    // The cache belongs to one module: a module is not copied.
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;
    ~ResourceManager() override;

    void OnInit() override;

    // The cached object of the path (one more reference), else the engine's resource at the path
    // (with `usePool`, a pooled copy of it), cached with one reference. nullptr, with an error line,
    // when there is no such resource. A cached object that is not a T is the caller's error:
    // engine::InvalidOperationException.
    template <typename T>
    T* Load(std::string_view path, bool usePool = false)
    {
        engine::Object* object = LoadObject(path, usePool, &LoadResource<T>);
        if (object == nullptr) {
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(object);
        if (typed == nullptr) {
            ThrowNotA(path, typeid(T), *object);
        }
        return typed;
    }

    // A copy of the path's object (loaded as by Load, one more reference): made by the engine at
    // the object's own pose without a parent, or with `usePool` taken from the pool manager under
    // this module's object. nullptr, with an error line, when there is nothing to copy.
    template <typename T>
    T* Spawn(std::string_view path, bool usePool = false)
    {
        return dynamic_cast<T*>(SpawnCopy(path, Load<T>(path, false), usePool));
    }

    // A routine, for the caller to run, that opens the bundle file (once: opened bundles are kept by
    // path), loads the named asset and hands it to `onLoaded` as a T, or nullptr when the bundle
    // cannot be opened (with an error line), the asset is missing or is not a T. A loaded asset is
    // cached under bundlePath + "/" + assetName with one more reference.
    template <typename T>
    engine::Routine LoadAssetFromBundle(
        std::string_view bundlePath, std::string_view assetName, engine::Action<T*> onLoaded = {})
    {
        engine::Action<engine::Object*> untyped;
        if (onLoaded) {
            untyped = [onLoaded](engine::Object* asset) { onLoaded.Invoke(dynamic_cast<T*>(asset)); };
        }
        return LoadAssetFromBundleRoutine(engine::Ref<ResourceManager>(this), std::string(bundlePath),
            std::string(assetName), &IsA<T>, std::move(untyped));
    }

    // Drops one reference of a cached path; at none left, the engine lets the object go and the
    // path leaves the cache. A path that is not cached is left alone.
    void Unload(std::string_view path);
    // Closes a bundle opened here, with every object loaded from it when asked; cached assets from
    // it stay cached.
    void UnloadAssetBundle(std::string_view bundlePath, bool unloadAllLoadedObjects);
    // Lets every cached object go and closes every bundle with what was loaded from it.
    void ClearCache();

private:
    using Loader = engine::Object* (*)(std::string_view path);
    using IsWanted = bool (*)(const engine::Object*);

    template <typename T>
    static engine::Object* LoadResource(std::string_view path)
    {
        return engine::Resources::Load<T>(path);
    }
    template <typename T>
    static bool IsA(const engine::Object* object)
    {
        return dynamic_cast<const T*>(object) != nullptr;
    }
    [[noreturn]] static void ThrowNotA(
        std::string_view path, const std::type_info& wanted, const engine::Object& cached);

    engine::Object* LoadObject(std::string_view path, bool usePool, Loader loader);
    engine::Object* SpawnCopy(std::string_view path, engine::Object* source, bool usePool);
    static engine::Routine LoadAssetFromBundleRoutine(engine::Ref<ResourceManager> self,
        std::string bundlePath, std::string assetName, IsWanted isWanted,
        engine::Action<engine::Object*> onLoaded);
    // The bundle kept under its path: the one given, or one opened meanwhile by another load.
    std::shared_ptr<engine::AssetArchive> KeepBundle(
        const std::string& bundlePath, std::shared_ptr<engine::AssetArchive> bundle);
    // Caches an asset loaded from a bundle, or counts one more reference of the asset cached under
    // the key already; returns the cached asset.
    engine::Object* CacheBundleAsset(
        const std::string& key, engine::Object* asset, std::shared_ptr<engine::AssetArchive> bundle);
    void Forget(std::string_view path);

    std::map<std::string, engine::Ref<engine::Object>, std::less<>> k_ResourceCache;
    std::map<std::string, int32_t, std::less<>> k_ReferenceCount;
    std::map<std::string, std::shared_ptr<engine::AssetArchive>, std::less<>> k_AssetBundleCache;
    // The bundle each cached bundle asset came from: a bundle owns what was loaded from it, so it is
    // kept (closed, once unloaded) while one of its assets is cached.
    std::map<std::string, std::shared_ptr<engine::AssetArchive>, std::less<>> _bundleOfAsset;
};

} // namespace Zarvo
