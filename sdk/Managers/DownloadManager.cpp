/*
 * Fetches texts and pictures by URL, one after another, with a disk cache in front of the network.
 * The three Get methods go through Queue, which appends the request to the instance's list and
 * starts CoDownloadQueue unless it is already running. That routine takes an item, tries
 * ReadCached, otherwise downloads and lets TakeDownloaded decode and store the result, then calls
 * the requester back. _objLock covers access to the list, and _isDownloading keeps a second
 * routine from starting.
 */
#include "sdk/Managers/DownloadManager.h"

#include "engine/core/exception.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/net/http_request.h"
#include "sdk/Utilities/SdkEncryptionUtils.h"
#include "sdk/Utilities/SdkImageUtils.h"
#include "sdk/Utilities/SdkLogger.h"
#include "sdk/Utilities/SdkUtils.h"

#include <exception>
#include <span>
#include <system_error>
#include <utility>

namespace {

constexpr std::string_view kCachedFolder = "cached";

bool IsImage(DownloadManager::FileType type)
{
    return type == DownloadManager::FileType::ImagePng || type == DownloadManager::FileType::ImageJpg;
}

// The item's picture options; nullptr for a text request.
const DownloadImageOptions* ImageOptions(const DownloadManager::DownloadItem& item)
{
    return IsImage(item.Type) ? dynamic_cast<const DownloadImageOptions*>(item.Options.get()) : nullptr;
}

// "{0}_{1}" of the box, when the request has one.
std::string SizeText(const DownloadManager::DownloadItem& item)
{
    // Both sides must be positive: a 256 x 128 box gives "256_128", a 256 x 0 box gives no text.
    // The text becomes part of the cache file's name, so one picture asked for in two such boxes
    // has two files.
    const DownloadImageOptions* image = ImageOptions(item);
    if (image == nullptr || image->MaxWidth() <= 0 || image->MaxHeight() <= 0) {
        return {};
    }
    return std::to_string(image->MaxWidth()) + "_" + std::to_string(image->MaxHeight());
}

// A view of the same memory, not a copy; the text must outlive it.
std::span<const uint8_t> AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A 2 x 2 placeholder that takes the picture's size when the bytes decode; nullptr when they do not.
std::shared_ptr<engine::Texture2D> DecodePicture(std::span<const uint8_t> bytes)
{
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    if (!texture->LoadImage(bytes)) {
        return nullptr;
    }
    return texture;
}

} // namespace

// Only the base is copied. The new object does not take over the other's waiting requests, which
// would otherwise call their requesters back twice.
DownloadManager::DownloadManager(const DownloadManager& other)
    : SdkSingleton(other)
{
}

void DownloadManager::Awake()
{
    SdkSingleton::Awake();
    if (!IsRegisteredInstance()) {
        return;
    }
    _isDownloading = false;
    {
        const std::lock_guard lock(_objLock);
        _downloadList.clear();
    }
    CheckCachedFolder();
}

void DownloadManager::GetJpg(
    std::string url, std::shared_ptr<const DownloadImageOptions> downloadOptions, Callback onDownloadDone)
{
    Queue(std::move(url), FileType::ImageJpg, std::move(downloadOptions), std::move(onDownloadDone));
}

void DownloadManager::GetPng(
    std::string url, std::shared_ptr<const DownloadImageOptions> downloadOptions, Callback onDownloadDone)
{
    Queue(std::move(url), FileType::ImagePng, std::move(downloadOptions), std::move(onDownloadDone));
}

void DownloadManager::GetText(
    std::string url, std::shared_ptr<const DownloadOptions> downloadOptions, Callback onDownloadDone)
{
    Queue(std::move(url), FileType::Text, std::move(downloadOptions), std::move(onDownloadDone));
}

void DownloadManager::Queue(std::string url, FileType fileType,
    std::shared_ptr<const DownloadOptions> downloadOptions, Callback onDownloadDone)
{
    // Refused here, before the instance is looked up, because the routine later reads Options
    // without testing for null.
    if (!downloadOptions) {
        throw engine::ArgumentException("DownloaOptions is null");
    }
    // The URL and the callback are moved only inside this branch, so the error path below can
    // still use them. There the callback runs at once, within the caller's own call.
    if (DownloadManager* manager = Instance()) {
        manager->DownloadResource(
            std::move(url), fileType, std::move(downloadOptions), std::move(onDownloadDone));
        return;
    }
    SdkLogger::LogError(
        "DownloadManager: no download manager stands in the scene; " + url + " is not fetched");
    onDownloadDone.Invoke(Status::Error, "no download manager", Data{});
}

std::filesystem::path DownloadManager::PathCached()
{
    return engine::io::DataFolder() / kCachedFolder;
}

std::filesystem::path DownloadManager::GetCachedFilePath(
    std::string_view url, FileType fileType, std::string_view ext)
{
    // Hashing the URL keeps its slashes and query characters out of the file name. The size text
    // and the extension follow: a PNG in a 256 x 128 box ends in "_256_128.png", a text in ".txt".
    std::string name = SdkEncryptionUtils::GenerateMD5(url);
    if (!ext.empty()) {
        name += '_';
        name += ext;
    }
    name += '.';
    name += GetExtFileType(fileType);
    return PathCached() / name;
}

std::string_view DownloadManager::GetExtFileType(FileType type)
{
    switch (type) {
    case FileType::Text:
        return "txt";
    case FileType::ImagePng:
        return "png";
    case FileType::ImageJpg:
        return "jpg";
    }
    return "";
}

// Runs on wake and again for each item, so a folder deleted in between is made anew. A false
// result does not stop downloads; it only turns the cache off for that item.
bool DownloadManager::CheckCachedFolder()
{
    const std::filesystem::path folder = PathCached();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        std::filesystem::create_directories(folder, error);
        // Asks again after creating, so that a plain file standing under the folder's name counts
        // as a failure even if create_directories reported none.
        if (!error && !std::filesystem::is_directory(folder, error)) {
            error = std::make_error_code(std::errc::not_a_directory);
        }
        if (error) {
            SdkLogger::LogError("DownloadManager:" + error.message());
            return false;
        }
    }
    return true;
}

size_t DownloadManager::queuedCount() const
{
    const std::lock_guard lock(_objLock);
    return _downloadList.size();
}

void DownloadManager::DownloadResource(std::string url, FileType fileType,
    std::shared_ptr<const DownloadOptions> downloadOptions, Callback onDownloadDone)
{
    {
        const std::lock_guard lock(_objLock);
        _downloadList.push_back(
            DownloadItem{std::move(url), fileType, std::move(downloadOptions), std::move(onDownloadDone)});
    }
    // While the routine runs, appending is enough: it looks at the list again after each item.
    if (!_isDownloading) {
        DoDownloadResource();
    }
}

void DownloadManager::DoDownloadResource()
{
    {
        const std::lock_guard lock(_objLock);
        if (_downloadList.empty()) {
            _isDownloading = false;
            return;
        }
    }
    // Set before the start. If the routine ran to its end inside StartRoutine it would clear the
    // flag itself, and setting it afterwards would leave it true with nothing running, so later
    // requests would only pile up.
    _isDownloading = true;
    // The routine takes the items one after another until the queue is empty. A start refused on
    // an inactive object leaves the queue to the next request.
    if (!StartRoutine(CoDownloadQueue())) {
        _isDownloading = false;
    }
}

bool DownloadManager::TakeNext(DownloadItem& item)
{
    const std::lock_guard lock(_objLock);
    if (_downloadList.empty()) {
        return false;
    }
    // The item leaves the list before its download begins, so queuedCount does not include the one
    // in progress.
    item = std::move(_downloadList.front());
    _downloadList.erase(_downloadList.begin());
    return true;
}

// Error here means only "not in the cache": the routine then goes to the network and the requester
// does not see this status. A picture file that no longer decodes is thus fetched again.
DownloadManager::Status DownloadManager::ReadCached(
    const DownloadItem& item, const std::filesystem::path& path, Data& data)
{
    const engine::io::FilePath file = engine::io::FilePath::Absolute(path);
    if (!engine::io::FileExists(file)) {
        return Status::Error;
    }
    if (item.Type == FileType::Text) {
        // An unreadable file is logged by the reader and counts as not cached.
        std::optional<std::string> text = engine::io::ReadText(file);
        if (!text) {
            return Status::Error;
        }
        data = std::move(*text);
        return Status::OK;
    }
    const std::optional<std::vector<uint8_t>> bytes = engine::io::ReadBytes(file);
    if (!bytes) {
        return Status::Error;
    }
    std::shared_ptr<engine::Texture2D> texture = DecodePicture(*bytes);
    if (!texture) {
        return Status::Error;
    }
    const DownloadImageOptions* image = ImageOptions(item);
    // Block compression works on squares of 4 x 4 pixels, so both sides must divide by 4: 256 x
    // 128 is compressed, 256 x 130 (remainder 2) stays as decoded.
    if (image != nullptr && image->IsOptimize() && texture->width() % 4 == 0 && texture->height() % 4 == 0) {
        texture->Compress();
    }
    data = std::move(texture);
    return Status::OK;
}

// A text is accepted as it comes. A picture whose bytes do not decode gives InValidType with no
// message, while an exception on the way gives Exception with its text.
DownloadManager::Status DownloadManager::TakeDownloaded(const DownloadItem& item, std::string_view body,
    bool mayCache, const std::filesystem::path& path, Data& data, std::string& message)
{
    const engine::io::FilePath file = engine::io::FilePath::Absolute(path);
    if (item.Type == FileType::Text) {
        if (item.Options->IsCache() && mayCache) {
            engine::io::WriteText(file, body); // a failed write is logged and otherwise ignored
        }
        data = std::string(body);
        return Status::OK;
    }
    try {
        std::shared_ptr<engine::Texture2D> decoded = DecodePicture(AsBytes(body));
        if (!decoded) {
            return Status::InValidType;
        }
        const DownloadImageOptions* image = ImageOptions(item);
        const int32_t maxWidth = image != nullptr ? image->MaxWidth() : 0;
        const int32_t maxHeight = image != nullptr ? image->MaxHeight() : 0;
        const bool optimize = image == nullptr || image->IsOptimize();
        std::shared_ptr<engine::Texture2D> shrunk
            = SdkImageUtils::ResizeTextureMaxSize(decoded, maxWidth, maxHeight, optimize);
        // Lets go of the full-size picture before encoding needs more memory. Should the resize
        // have handed back the same texture, shrunk still owns it.
        decoded.reset();
        if (item.Options->IsCache() && mayCache) {
            // A try of its own: failing to encode costs only the cache file, and the requester
            // still gets the picture.
            try {
                const std::vector<uint8_t> encoded
                    = item.Type == FileType::ImagePng ? shrunk->EncodeToPNG() : shrunk->EncodeToJPG();
                engine::io::WriteBytes(file, encoded);
            } catch (const std::exception& error) {
                SdkLogger::LogWarning(
                    "DownloadManager: the picture is not cached: " + std::string(error.what()));
            }
        }
        // Comes after the encoding, so the file is written from the texture before this step;
        // ReadCached makes its own choice about compression when it loads the file.
        if (optimize) {
            shrunk->Compress();
        }
        data = std::move(shrunk);
        return Status::OK;
    } catch (const std::exception& error) {
        data = Data{};
        message = error.what();
        return Status::Exception;
    }
}

engine::Routine DownloadManager::CoDownloadQueue()
{
    DownloadItem item;
    while (TakeNext(item)) {
        Status status = Status::Error;
        std::string message;
        Data data;
        const std::filesystem::path path = GetCachedFilePath(item.Url, item.Type, SizeText(item));
        const bool mayCache = CheckCachedFolder();

        // A refresh skips only the reading. The fresh download still replaces the cached file when
        // the options allow caching.
        if (mayCache && !item.Options->IsRefresh()) {
            status = ReadCached(item, path, data);
            if (status == Status::OK) {
                message = "cached";
            }
        }
        if (status != Status::OK) {
            // Tested only after the cache has missed, so cached items are served without a network
            // too.
            if (!SdkUtils::IsNetworkReachable()) {
                status = Status::NoInternet;
            } else {
                std::shared_ptr<engine::net::HttpRequest> request = engine::net::HttpRequest::Get(item.Url);
                // The routine is suspended here while the request runs; requests made meanwhile
                // join the list and wait their turn.
                co_await request->Send();
                if (request->result() == engine::net::HttpResult::Success) {
                    status = TakeDownloaded(item, request->text(), mayCache, path, data, message);
                    if (status == Status::OK) {
                        message = "download";
                    }
                } else {
                    data = Data{};
                    status = Status::Error;
                    message = request->error();
                }
            }
        }

        if (item.OnDownloadDone) {
            try {
                item.OnDownloadDone.Invoke(status, message, data);
            } catch (const std::exception& error) {
                // The caller's fault must not hold up the requests behind it.
                SdkLogger::LogException(error);
            }
        }
        // Releases the callback and the options now, with whatever they hold, rather than when the
        // next item overwrites them.
        item = DownloadItem{};
    }
    // Reached only once TakeNext has found the list empty. A request made inside the last callback
    // still sees the flag true, is appended, and is taken by the next turn of the loop.
    _isDownloading = false;
}
