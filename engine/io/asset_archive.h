#pragma once
// Archives of named assets, the stand-in for downloadable asset bundles: a folder whose files are
// its assets (text assets named by file name), or an archive registered in code. Opening and
// loading are asynchronous and finish on the next frame.

#include "engine/core/async_operation.h"
#include "engine/core/object.h"
#include "engine/io/resources.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetArchive;

class ArchiveRequest : public AsyncOperation {
public:
    // nullptr when the archive could not be opened.
    std::shared_ptr<AssetArchive> archive() const { return archive_; }
    void SetArchive(std::shared_ptr<AssetArchive> archive) { archive_ = std::move(archive); }

private:
    std::shared_ptr<AssetArchive> archive_;
};

class AssetArchive {
public:
    using AssetFactory = Resources::AssetFactory;

    explicit AssetArchive(std::string path);
    ~AssetArchive();

    // An archive made in code, opened by `path` like a folder would be.
    static void Register(std::string path, std::map<std::string, AssetFactory, std::less<>> assets);
    static std::shared_ptr<ArchiveRequest> LoadFromFileAsync(std::string_view path);

    const std::string& path() const { return path_; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;
    // The request's asset is nullptr when the archive has no asset of that name.
    std::shared_ptr<ResourceRequest> LoadAssetAsync(std::string_view name);
    // Closes the archive; with `unloadAllLoadedObjects` the assets loaded from it are let go too
    // (Refs to them read as empty).
    void Unload(bool unloadAllLoadedObjects);
    bool isOpen() const { return open_; }

private:
    std::string path_;
    std::map<std::string, AssetFactory, std::less<>> assets_;
    std::vector<std::shared_ptr<Object>> loaded_;
    bool open_ = true;

    friend class ArchiveStore;
};

} // namespace engine
