/*
 * Maps paths to prefabs and assets that are made on first load and cached. Registration only fills
 * an entry; Load runs its builder or factory when the result is first needed, and the other
 * loading functions all go through it. Prefab trees are built in a private scene owned by the
 * store, while assets are held by shared_ptr and can be dropped again if a factory can remake
 * them. Everything here needs a Runtime.
 */
#include "engine/io/resources.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

#include <map>

namespace engine {

namespace {

class ResourceStore : public Subsystem {
public:
    // Registration sets one of builder, factory or asset. An asset beside a factory is a cached
    // result; an asset alone has no way to be made again.
    struct Entry {
        Resources::PrefabBuilder builder;
        Resources::AssetFactory factory;
        std::shared_ptr<Object> asset;
        Ref<GameObject> templateRoot;
    };

    ResourceStore() { templates.SetLoaded(false); }

    static ResourceStore& Get()
    {
        if (ResourceStore* store = GetOrAddSubsystem<ResourceStore>()) {
            return *store;
        }
        throw InvalidOperationException("resources need a Runtime");
    }

    Object* Load(std::string_view path)
    {
        auto it = entries.find(path);
        if (it == entries.end()) {
            return nullptr;
        }
        // Map entries do not move on insertion, so this reference survives a builder or factory
        // that registers other paths.
        Entry& entry = it->second;
        if (entry.builder) {
            if (!entry.templateRoot) {
                // A failed build leaves this null, so the next Load runs the builder again.
                entry.templateRoot = BuildTemplate(entry.builder, path);
            }
            return entry.templateRoot.get();
        }
        if (!entry.asset && entry.factory) {
            try {
                entry.asset = entry.factory();
            } catch (const std::exception& error) {
                Debug::LogException(error);
            }
        }
        return entry.asset.get();
    }

    GameObject* BuildTemplate(const Resources::PrefabBuilder& builder, std::string_view path)
    {
        // Load is reached through Get(), which throws without a Runtime, so current() is set here.
        Runtime& runtime = *Runtime::current();
        Scene* active = runtime.activeScene();
        // Saving the old state lets builds nest: a builder that loads another prefab gets back the
        // template scene and a flag that is still true.
        const bool wasBuilding = runtime.buildingTemplates();
        runtime.SetActiveScene(&templates);
        runtime.SetBuildingTemplates(true);
        GameObject* root = nullptr;
        try {
            root = builder();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
        runtime.SetBuildingTemplates(wasBuilding);
        runtime.SetActiveScene(active);
        if (root == nullptr) {
            Debug::LogError("the prefab at '" + std::string(path) + "' built nothing");
        }
        return root;
    }

    // The templates go before the scenes and the other subsystems, which they never joined.
    void Shutdown() override
    {
        // Fetches the roots anew each pass because destroying changes them. The loop relies on
        // DestroyImmediate removing the root at once.
        while (templates.rootCount() > 0) {
            Object::DestroyImmediate(templates.GetRootGameObjects().back());
        }
    }

    std::map<std::string, Entry, std::less<>> entries;
    // Holds the template trees. The store owns it, not the Runtime: no scene load or unload reaches
    // it and no list of the game's scenes shows it.
    Scene templates{"PrefabTemplates", -1};
};

} // namespace

void Resources::RegisterPrefab(std::string path, PrefabBuilder builder)
{
    ResourceStore::Entry entry;
    entry.builder = std::move(builder);
    // Replaces the whole entry, cached result included, when the path is already registered.
    ResourceStore::Get().entries[std::move(path)] = std::move(entry);
}

void Resources::RegisterAsset(std::string path, AssetFactory factory)
{
    ResourceStore::Entry entry;
    entry.factory = std::move(factory);
    ResourceStore::Get().entries[std::move(path)] = std::move(entry);
}

void Resources::RegisterAsset(std::string path, std::shared_ptr<Object> asset)
{
    ResourceStore::Entry entry;
    entry.asset = std::move(asset);
    ResourceStore::Get().entries[std::move(path)] = std::move(entry);
}

bool Resources::Exists(std::string_view path)
{
    const auto& entries = ResourceStore::Get().entries;
    // Builds nothing, so a path can exist and still load as null.
    return entries.find(path) != entries.end();
}

Object* Resources::LoadObject(std::string_view path)
{
    return ResourceStore::Get().Load(path);
}

std::vector<Object*> Resources::LoadAllObjects(std::string_view folder)
{
    ResourceStore& store = ResourceStore::Get();
    std::string prefix(folder);
    // The slash keeps to whole folder names: "ui" becomes "ui/", which matches "ui/button" but not
    // "uikit/a". An empty folder matches every path.
    if (!prefix.empty() && prefix.back() != '/') {
        prefix += '/';
    }
    // Paths are collected first because Load can run code that registers more entries.
    std::vector<std::string> paths;
    for (const auto& [path, entry] : store.entries) {
        if (prefix.empty() || path.starts_with(prefix)) {
            paths.push_back(path);
        }
    }
    std::vector<Object*> out;
    for (const auto& path : paths) {
        if (Object* object = store.Load(path)) {
            out.push_back(object);
        }
    }
    return out;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path)
{
    auto request = std::make_shared<ResourceRequest>();
    Runtime* runtime = Runtime::current();
    // The task owns the request and a copy of the path, as the caller's view may be gone when it
    // runs. An unknown path completes with a null asset.
    runtime->Post([request, path = std::string(path)] {
        request->SetAsset(LoadObject(path));
        request->Complete();
    });
    return request;
}

void Resources::UnloadAsset(Object* asset)
{
    if (asset == nullptr) {
        return;
    }
    for (auto& [path, entry] : ResourceStore::Get().entries) {
        // Assets registered without a factory stay, since Load could not recreate them.
        if (entry.asset.get() == asset && entry.factory) {
            entry.asset.reset();
        }
    }
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets()
{
    for (auto& [path, entry] : ResourceStore::Get().entries) {
        // A count of 1 means only the store holds it. Raw pointers from LoadObject are not
        // counted.
        if (entry.asset && entry.factory && entry.asset.use_count() == 1) {
            entry.asset.reset();
        }
    }
    auto operation = std::make_shared<AsyncOperation>();
    Runtime::current()->Post([operation] { operation->Complete(); });
    return operation;
}

} // namespace engine
