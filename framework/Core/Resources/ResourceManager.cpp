/*
 * Loads assets by path and shares them through a cache with a reference count for each path.
 * Direct loads and bundle loads use the same cache, a bundle asset under its bundle path, a slash
 * and its name. Opened bundles have a cache of their own, and _bundleOfAsset ties a cached asset
 * to the archive it came from. Cache entry and count are added and erased together, which is why
 * the count is read without checking that it exists. Each successful load is to be matched by one
 * Unload.
 */
#include "framework/Core/Resources/ResourceManager.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Patterns/Pool/KeyGroupPool.h"
#include "framework/Core/Patterns/Pool/PoolManager.h"
#include "framework/Development/Debug/Logg.h"
#include "framework/Utility/TypeName.h"

#include "engine/core/exception.h"
#include "engine/core/game_object.h"

#include <utility>

namespace Zarvo {

namespace {

void Deliver(const engine::Action<engine::Object*>& onLoaded, engine::Object* asset)
{
    if (onLoaded) {
        onLoaded.Invoke(asset);
    }
}

// The pool module that pooled copies come from; nullptr, with an error line, when there is none.
PoolManager* PoolFor(std::string_view path)
{
    PoolManager* pool = Main::Pool();
    if (pool == nullptr) {
        Logg::LogError("No pool module to pool the resource at path: " + std::string(path));
    }
    return pool;
}

} // namespace

ResourceManager::ResourceManager() = default;

ResourceManager::~ResourceManager() = default;

void ResourceManager::OnInit() { }

void ResourceManager::ThrowNotA(
    std::string_view path, const std::type_info& wanted, const engine::Object& cached)
{
    throw engine::InvalidOperationException("Specified cast is not valid: the object cached at '"
        + std::string(path) + "' is " + cached.ToString() + ", not a " + TypeName::Full(wanted) + ".");
}

engine::Object* ResourceManager::LoadObject(std::string_view path, bool usePool, Loader loader)
{
    // A hit ignores usePool and the loader: the first successful load of a path decides what later
    // callers share. Failures are not cached, so the next call tries the loader again.
    if (const auto cached = k_ResourceCache.find(path); cached != k_ResourceCache.end()) {
        ++k_ReferenceCount.find(path)->second;
        return cached->second.get();
    }
    engine::Object* result = loader(path);
    if (usePool && result != nullptr) {
        PoolManager* pool = PoolFor(path);
        if (pool == nullptr) {
            return nullptr;
        }
        // From here on result is the pool's object, and that is what gets cached and returned, not
        // the asset the loader gave.
        result = pool->Spawn<engine::Object>(KeyGroupPool::KEY_RESOURCES_MANAGER, result, transform());
    }
    if (result != nullptr) {
        k_ResourceCache.emplace(std::string(path), engine::Ref<engine::Object>(result));
        k_ReferenceCount.emplace(std::string(path), 1);
    } else {
        Logg::LogError("Resource not found at path: " + std::string(path));
    }
    return result;
}

// Leaves cache and counts alone, so a copy made here is not something Unload has to be called for.
engine::Object* ResourceManager::SpawnCopy(std::string_view path, engine::Object* source, bool usePool)
{
    if (detail::IsGoneForGame(source)) {
        Logg::LogError("Failed to spawn resource at path: " + std::string(path));
        return nullptr;
    }
    if (!usePool) {
        return engine::Object::Instantiate(source);
    }
    PoolManager* pool = PoolFor(path);
    if (pool == nullptr) {
        return nullptr;
    }
    return pool->Spawn<engine::Object>(KeyGroupPool::KEY_RESOURCES_MANAGER, source, transform());
}

// Strings, callback and reference are taken by value because the coroutine outlives the caller's
// arguments. Every path that ends normally delivers exactly once, with nullptr for a failure.
engine::Routine ResourceManager::LoadAssetFromBundleRoutine(engine::Ref<ResourceManager> self,
    std::string bundlePath, std::string assetName, IsWanted isWanted,
    engine::Action<engine::Object*> onLoaded)
{
    if (!self) {
        Deliver(onLoaded, nullptr);
        co_return;
    }
    std::shared_ptr<engine::AssetArchive> bundle;
    if (const auto cached = self->k_AssetBundleCache.find(bundlePath);
        cached != self->k_AssetBundleCache.end()) {
        bundle = cached->second;
    } else {
        const std::shared_ptr<engine::ArchiveRequest> opening
            = engine::AssetArchive::LoadFromFileAsync(bundlePath);
        co_await std::shared_ptr<engine::AsyncOperation>(opening);
        // The manager may have gone during the wait, so self is tested again before its caches are
        // touched; the same holds after the asset has loaded.
        if (!self) {
            Deliver(onLoaded, nullptr);
            co_return;
        }
        if (!opening->archive()) {
            Logg::LogError("Failed to load AssetBundle from path: " + bundlePath);
            Deliver(onLoaded, nullptr);
            co_return;
        }
        bundle = self->KeepBundle(bundlePath, opening->archive());
    }

    const std::shared_ptr<engine::ResourceRequest> loading = bundle->LoadAssetAsync(assetName);
    co_await std::shared_ptr<engine::AsyncOperation>(loading);
    engine::Object* asset = loading->asset();
    // An asset of an unwanted kind is treated like a missing one: it is neither cached nor
    // counted, and nullptr is delivered.
    if (!self || (asset != nullptr && !isWanted(asset))) {
        asset = nullptr;
    }
    if (asset != nullptr) {
        // The caller gets the cached object, which is an earlier one if the key was already
        // filled.
        asset = self->CacheBundleAsset(bundlePath + "/" + assetName, asset, bundle);
    }
    Deliver(onLoaded, asset);
}

std::shared_ptr<engine::AssetArchive> ResourceManager::KeepBundle(
    const std::string& bundlePath, std::shared_ptr<engine::AssetArchive> bundle)
{
    // Two routines can both miss the cache and open the same path. emplace keeps the first
    // archive, and the later routine goes on with that one instead of its own.
    const auto [kept, added] = k_AssetBundleCache.emplace(bundlePath, std::move(bundle));
    return kept->second;
}

engine::Object* ResourceManager::CacheBundleAsset(
    const std::string& key, engine::Object* asset, std::shared_ptr<engine::AssetArchive> bundle)
{
    const auto cached = k_ResourceCache.find(key);
    if (cached == k_ResourceCache.end()) {
        k_ResourceCache.emplace(key, engine::Ref<engine::Object>(asset));
        k_ReferenceCount.emplace(key, 1);
        // Holding the archive here keeps it alive as long as the asset is cached, even once
        // UnloadAssetBundle has dropped its own pointer.
        _bundleOfAsset[key] = std::move(bundle);
        return asset;
    }
    // Every load holds one reference, so a second load counts one more instead of starting over:
    // otherwise the first Unload would let go of an asset the other holder still uses.
    ++k_ReferenceCount.find(key)->second;
    // The entry can outlive its object. The fresh asset then fills it, while the count still
    // includes the earlier holders.
    if (!cached->second) {
        cached->second = asset;
        _bundleOfAsset[key] = std::move(bundle);
    }
    return cached->second.get();
}

void ResourceManager::Unload(std::string_view path)
{
    const auto cached = k_ResourceCache.find(path);
    if (cached == k_ResourceCache.end()) {
        return;
    }
    const auto count = k_ReferenceCount.find(path);
    // After two loads the count is 2: the first Unload lowers it to 1 and returns, the second
    // reaches 0 and lets the asset go. An unknown path was already ignored above.
    if (--count->second > 0) {
        return;
    }
    // Done before Forget, which erases the entry that cached points to.
    engine::Resources::UnloadAsset(cached->second.get());
    Forget(path);
}

void ResourceManager::Forget(std::string_view path)
{
    if (const auto it = k_ResourceCache.find(path); it != k_ResourceCache.end()) {
        k_ResourceCache.erase(it);
    }
    if (const auto it = k_ReferenceCount.find(path); it != k_ReferenceCount.end()) {
        k_ReferenceCount.erase(it);
    }
    // Only assets loaded from a bundle have an entry here, so each map is searched on its own.
    if (const auto it = _bundleOfAsset.find(path); it != _bundleOfAsset.end()) {
        _bundleOfAsset.erase(it);
    }
}

void ResourceManager::UnloadAssetBundle(std::string_view bundlePath, bool unloadAllLoadedObjects)
{
    const auto cached = k_AssetBundleCache.find(bundlePath);
    if (cached == k_AssetBundleCache.end()) {
        return;
    }
    // Affects the archive and its cache entry alone; the cached assets of the bundle keep their
    // entries and counts.
    cached->second->Unload(unloadAllLoadedObjects);
    k_AssetBundleCache.erase(cached);
}

void ResourceManager::ClearCache()
{
    // Counts are disregarded: everything is unloaded however many holders remain. The maps are
    // emptied only after both loops have read them.
    for (const auto& [path, object] : k_ResourceCache) {
        engine::Resources::UnloadAsset(object.get());
    }
    for (const auto& [path, bundle] : k_AssetBundleCache) {
        bundle->Unload(true);
    }
    k_ResourceCache.clear();
    k_ReferenceCount.clear();
    k_AssetBundleCache.clear();
    _bundleOfAsset.clear();
}

} // namespace Zarvo
