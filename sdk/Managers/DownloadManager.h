#pragma once
// Downloads of texts and pictures, one at a time in the order they were asked for, kept in the
// cache folder "cached" of the data folder so that a later request for the same address is answered
// from disk, also without a network. Pictures are decoded into textures, shrunk to fit the box the
// caller gives (both sides above 0), and optionally raised to sides of multiples of 4 and
// compressed; the cached file holds the shrunk picture.
//
// A cache file is named after the MD5 of the address, the box when there is one and the type:
// "<md5>_128_128.jpg", "<md5>.png", "<md5>.txt". There is no index, no expiry and no size limit.
//
// Each request's callback gets a status, a message and the result, on the main thread, before the
// next request starts:
//
//     answered from the cache      OK          "cached"                 the text or texture
//     downloaded                   OK          "download"               the text or texture
//     no cache, no network         NoInternet  ""                       none
//     the request failed           Error       the request's error      none
//     the bytes are no picture     InValidType ""                       none
//     handling the bytes failed    Exception   the error's message      none
//
// Requests go through the engine's HTTP client, so each carries its time-out ("net.timeoutSeconds")
// and body limit ("net.maxBodyBytes"): a server that never answers holds the queue only until the
// time-out. A callback that raises an error is logged and the queue goes on.
//
// The manager stands in the first scene (an SDK service); the static requests use its registered
// instance.

#include "engine/core/action.h"
#include "engine/core/enum_names.h"
#include "engine/core/routine.h"
#include "engine/graphics/texture.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class DownloadOptions {
public:
    virtual ~DownloadOptions() = default;

    // Write what is downloaded into the cache.
    bool IsCache() const { return isCache_; }
    void SetIsCache(bool value) { isCache_ = value; }
    // Do not answer from the cache; always download.
    bool IsRefresh() const { return isRefresh_; }
    void SetIsRefresh(bool value) { isRefresh_ = value; }

private:
    bool isCache_ = true;
    bool isRefresh_ = false;
};

class DownloadImageOptions : public DownloadOptions {
public:
    // The box the picture must fit in (pixels); it applies only when both are above 0.
    int32_t MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int32_t value) { maxWidth_ = value; }
    int32_t MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(int32_t value) { maxHeight_ = value; }
    // Raise the sides to multiples of 4 and compress the texture.
    bool IsOptimize() const { return isOptimize_; }
    void SetIsOptimize(bool value) { isOptimize_ = value; }

private:
    int32_t maxWidth_ = 0;
    int32_t maxHeight_ = 0;
    bool isOptimize_ = true;
};

class DownloadManager : public SdkSingleton<DownloadManager> {
public:
    enum class Status : int32_t {
        OK = 0,
        Error = 1,
        NoInternet = 2,
        InValidType = 3,
        Exception = 4,
    };
    enum class FileType : int32_t {
        Text = 0,
        ImagePng = 1,
        ImageJpg = 2,
    };
    // A text for Text, a texture for the picture types, none on failure.
    using Data = std::variant<std::monostate, std::string, std::shared_ptr<engine::Texture2D>>;
    using Callback = engine::Action<Status, const std::string&, const Data&>;

    // One queued request.
    struct DownloadItem {
        std::string Url;
        FileType Type = FileType::Text;
        // A DownloadImageOptions for the picture types.
        std::shared_ptr<const DownloadOptions> Options;
        // May be none.
        Callback OnDownloadDone;
    };

    DownloadManager() = default;
    // A copy starts idle with an empty queue.
    DownloadManager(const DownloadManager& other);

    // Registers the instance, then makes the cache folder.
    void Awake() override;

    // Queue one request on the registered manager and return at once. Options of none are refused
    // with an ArgumentException "DownloaOptions is null"; without a registered manager the
    // callback gets Error at once.
    static void GetJpg(std::string url, std::shared_ptr<const DownloadImageOptions> downloadOptions,
        Callback onDownloadDone);
    static void GetPng(std::string url, std::shared_ptr<const DownloadImageOptions> downloadOptions,
        Callback onDownloadDone);
    static void GetText(
        std::string url, std::shared_ptr<const DownloadOptions> downloadOptions, Callback onDownloadDone);

    // The data folder's "cached".
    static std::filesystem::path PathCached();
    // The cache file of an address: its MD5, "_" and `ext` when that is not empty (the size text
    // "{0}_{1}"), "." and the type's extension.
    static std::filesystem::path GetCachedFilePath(
        std::string_view url, FileType fileType, std::string_view ext);
    // "txt", "png", "jpg"; "" for any other value.
    static std::string_view GetExtFileType(FileType type);

    // Makes the cache folder when it is missing; true when it is there afterwards (a failure is
    // logged as "DownloadManager:" and the reason).
    bool CheckCachedFolder();

    // Items waiting, not counting the one being downloaded.
    size_t queuedCount() const;
    bool isDownloading() const { return _isDownloading; }

private:
    // On the registered manager; without one, the callback gets Error at once.
    static void Queue(std::string url, FileType fileType,
        std::shared_ptr<const DownloadOptions> downloadOptions, Callback onDownloadDone);
    void DownloadResource(std::string url, FileType fileType,
        std::shared_ptr<const DownloadOptions> downloadOptions, Callback onDownloadDone);
    // Starts the download routine when an item waits, or goes idle.
    void DoDownloadResource();
    // Moves the oldest item out of the queue; false when it is empty.
    bool TakeNext(DownloadItem& item);
    // Downloads the queued items one after another, each callback before the next item.
    engine::Routine CoDownloadQueue();
    // The cache file's answer: OK with its data, or Error when it is missing, unreadable or (for a
    // picture) does not decode.
    static Status ReadCached(const DownloadItem& item, const std::filesystem::path& path, Data& data);
    // A downloaded body as the item's result; `message` gets the reason when handling it fails.
    static Status TakeDownloaded(const DownloadItem& item, std::string_view body, bool mayCache,
        const std::filesystem::path& path, Data& data, std::string& message);

    bool _isDownloading = false;
    std::vector<DownloadItem> _downloadList;
    mutable std::mutex _objLock;
};

LANESPLIT_ENUM_NAMES(DownloadManager::Status, OK, Error, NoInternet, InValidType, Exception)
LANESPLIT_ENUM_NAMES(DownloadManager::FileType, Text, ImagePng, ImageJpg)

// The callback of a request: status, message, data.
using OnDownloadDone = DownloadManager::Callback;
