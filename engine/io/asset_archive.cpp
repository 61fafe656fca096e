/*
 * Opens named sets of assets, either registered from code or read from a folder, and loads single
 * assets from them by name. An archive holds a map from names to factories, and nothing is built
 * until LoadAssetAsync calls one. Results arrive through request objects completed by work posted
 * to the Runtime. An archive also keeps what it has loaded, so that Unload can destroy it.
 */
#include "engine/io/asset_archive.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/text_asset.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

// Maps a path to the factories registered for it. Paths are compared as exact strings, so two
// spellings of one folder are different keys.
class ArchiveStore : public Subsystem {
public:
    static ArchiveStore& Get()
    {
        if (ArchiveStore* store = GetOrAddSubsystem<ArchiveStore>()) {
            return *store;
        }
        throw InvalidOperationException("archives need a Runtime");
    }

    static std::shared_ptr<AssetArchive> Open(const std::string& path);

    std::map<std::string, std::map<std::string, AssetArchive::AssetFactory, std::less<>>, std::less<>>
        registered;
};

std::shared_ptr<AssetArchive> ArchiveStore::Open(const std::string& path)
{
    ArchiveStore& store = ArchiveStore::Get();
    auto archive = std::make_shared<AssetArchive>(path);
    // Registered sets come before the disk and hide a folder of the same path. The map is copied,
    // so a later Register does not alter archives already open.
    if (auto it = store.registered.find(path); it != store.registered.end()) {
        archive->assets_ = it->second;
        return archive;
    }
    std::error_code error;
    // The error_code overload reports a missing or unreadable path as false instead of throwing,
    // and the caller gets null.
    if (!std::filesystem::is_directory(path, error)) {
        return nullptr;
    }
    for (const auto& file : std::filesystem::directory_iterator(path, error)) {
        if (!file.is_regular_file()) {
            continue;
        }
        const std::filesystem::path filePath = file.path();
        const std::string name = filePath.filename().string();
        // The file is read at each load, not on opening, so it may have changed or gone by then; a
        // file that cannot be opened gives null. Path and name are captured by value because they
        // outlive this loop.
        archive->assets_[name] = [filePath, name]() -> std::shared_ptr<Object> {
            std::ifstream in(filePath, std::ios::binary);
            if (!in) {
                return nullptr;
            }
            std::ostringstream text;
            text << in.rdbuf();
            return std::make_shared<TextAsset>(name, text.str());
        };
    }
    return archive;
}

AssetArchive::AssetArchive(std::string path)
    : path_(std::move(path))
{
}

AssetArchive::~AssetArchive() = default;

void AssetArchive::Register(std::string path, std::map<std::string, AssetFactory, std::less<>> assets)
{
    ArchiveStore::Get().registered[std::move(path)] = std::move(assets);
}

std::shared_ptr<ArchiveRequest> AssetArchive::LoadFromFileAsync(std::string_view path)
{
    auto request = std::make_shared<ArchiveRequest>();
    // The path is copied into a string because the caller's view may be dangling when the posted
    // work runs. The request completes even when Open returns null.
    Runtime::current()->Post([request, path = std::string(path)] {
        request->SetArchive(ArchiveStore::Open(path));
        request->Complete();
    });
    return request;
}

std::vector<std::string> AssetArchive::GetAllAssetNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, factory] : assets_) {
        names.push_back(name);
    }
    return names;
}

bool AssetArchive::Contains(std::string_view name) const
{
    return assets_.find(name) != assets_.end();
}

// The factory runs inside this call and only the delivery is posted. Nothing is cached: loading a
// name twice runs its factory twice. An unknown name, a closed archive or a std::exception from
// the factory completes the request with null.
std::shared_ptr<ResourceRequest> AssetArchive::LoadAssetAsync(std::string_view name)
{
    auto request = std::make_shared<ResourceRequest>();
    std::shared_ptr<Object> asset;
    if (open_) {
        if (auto it = assets_.find(name); it != assets_.end() && it->second) {
            try {
                asset = it->second();
            } catch (const std::exception& error) {
                Debug::LogException(error);
            }
        }
    }
    if (asset) {
        loaded_.push_back(asset);
    }
    // SetAsset receives a raw pointer, so the captured shared_ptr keeps the asset alive until
    // delivery even if Unload clears loaded_ first.
    Runtime::current()->Post([request, asset] {
        request->SetAsset(asset.get());
        request->Complete();
    });
    return request;
}

void AssetArchive::Unload(bool unloadAllLoadedObjects)
{
    // Stops later loads only; assets_ is kept, so Contains and GetAllAssetNames answer as before.
    open_ = false;
    // Without unloading, what was loaded stays alive with the archive object.
    if (unloadAllLoadedObjects) {
        for (auto& asset : loaded_) {
            Object::DestroyImmediate(asset.get());
        }
        loaded_.clear();
    }
}

} // namespace engine
