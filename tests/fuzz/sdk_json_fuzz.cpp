// libFuzzer target: the SDK's lenient JSON reader (SdkJson) and the download cache's lookup of an
// address on disk. The first byte picks the reader ('a' the first), the rest is its input.
//
//   a  a JSON text from outside (the cross-promotion list). It reads without a crash or a hang,
//      or raises only SdkJson::ParseError for nesting beyond the cap. What it read is written
//      compact and pretty and read back: the same tree, except that a float whose text has no
//      "." comes back as the integer that text reads as (0 when it does not, as for 1E+20).
//   b  a cache entry: three header bytes (file type 0-2, box width, box height), the address,
//      a NUL, then the bytes found in the cache file. The file name stays one name in the cache
//      folder and tells addresses and boxes apart; the file is answered offline without a crash:
//      a text as its bytes, a picture as a texture (which, cached again as a PNG, reads back
//      with the same pixels) or, when it does not decode, NoInternet.

#include "engine/core/game_object.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "sdk/Managers/DownloadManager.h"
#include "sdk/Utilities/SdkJson.h"
#include "tests/fuzz/fuzz_support.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

using lanesplit::fuzz::Check;
using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

// The tree the reader must give back for `value` after writing it: floats whose text has no "."
// become the integer word they are written as.
SdkJson::Value AsReadBack(const SdkJson::Value& value)
{
    if (const double* number = value.TryGet<double>()) {
        const std::string text = engine::DoubleToString(*number);
        if (text.find('.') != std::string::npos) {
            return *number;
        }
        int64_t integer = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), integer);
        return result.ec == std::errc{} && result.ptr == text.data() + text.size() ? integer : int64_t{0};
    }
    if (const SdkJson::List* list = value.TryGet<SdkJson::List>()) {
        SdkJson::List out;
        out.reserve(list->size());
        for (const SdkJson::Value& element : *list) {
            out.push_back(AsReadBack(element));
        }
        return out;
    }
    if (const SdkJson::Map* map = value.TryGet<SdkJson::Map>()) {
        SdkJson::Map out;
        for (const auto& [key, member] : *map) {
            out.Set(key, AsReadBack(member));
        }
        return out;
    }
    return value;
}

void Json(std::string_view text)
{
    SdkJson::Value value;
    try {
        value = SdkJson::Deserialize(text);
    } catch (const SdkJson::ParseError&) {
        return;
    }
    const SdkJson::Value expected = AsReadBack(value);
    const std::string compact = SdkJson::Serialize(value, false);
    for (const bool pretty : {false, true}) {
        const std::string written = pretty ? SdkJson::Serialize(value, true) : compact;
        SdkJson::Value back;
        try {
            back = SdkJson::Deserialize(written);
        } catch (const SdkJson::ParseError&) {
            Fail("a written tree is refused: " + Printable(written));
        }
        if (!(back == expected)) {
            Fail("a tree changed on its way back: " + Printable(compact) + " became "
                + Printable(SdkJson::Serialize(back, false)));
        }
        // Once read back, the text the tree is written as stays the same.
        const std::string again = SdkJson::Serialize(back, pretty);
        Check(SdkJson::Serialize(SdkJson::Deserialize(again), pretty) == again,
            "a tree read back is written differently the next time");
    }
}

DownloadManager& Manager()
{
    static engine::Ref<DownloadManager> manager = [] {
        lanesplit::fuzz::SharedRuntime();
        return engine::Ref<DownloadManager>(
            engine::GameObject::Create("DownloadManager")->AddComponent<DownloadManager>());
    }();
    Check(static_cast<bool>(manager), "the download manager is gone");
    return *manager;
}

bool IsCacheFileName(std::string_view name)
{
    if (name.size() < 36) {
        return false;
    }
    for (const char c : name.substr(0, 32)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    for (const char c : name.substr(32)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_' || c == '.')) {
            return false;
        }
    }
    return true;
}

// The cache file and its backup go; finished routines are let go at the end of a frame.
void Cleanup(const std::filesystem::path& file)
{
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(file.string() + ".bak", ignored);
    lanesplit::fuzz::SharedRuntime().RunFrame(0.02);
}

void CacheEntry(std::string_view input)
{
    if (input.size() < 3) {
        return;
    }
    DownloadManager& manager = Manager();
    const auto type = static_cast<DownloadManager::FileType>(static_cast<uint8_t>(input[0]) % 3);
    const int32_t width = static_cast<uint8_t>(input[1]);
    const int32_t height = static_cast<uint8_t>(input[2]);
    input.remove_prefix(3);
    const size_t nul = input.find('\0');
    const std::string url(input.substr(0, nul));
    const std::string_view bytes = nul == std::string_view::npos ? std::string_view{} : input.substr(nul + 1);

    // The name: one file directly in the cache folder, the same for the same request, another for
    // another box.
    const std::string size = std::to_string(width) + "_" + std::to_string(height);
    const std::filesystem::path plain = DownloadManager::GetCachedFilePath(url, type, "");
    const std::filesystem::path boxed = DownloadManager::GetCachedFilePath(url, type, size);
    Check(plain.parent_path() == DownloadManager::PathCached(), "a cache file outside the cache folder");
    Check(IsCacheFileName(plain.filename().string()) && IsCacheFileName(boxed.filename().string()),
        "a cache file name of another form");
    Check(plain != boxed, "a box does not change the cache file's name");
    Check(DownloadManager::GetCachedFilePath(url, type, size) == boxed, "a cache file name is not stable");

    // The answer from the cache, offline.
    auto options = std::make_shared<DownloadImageOptions>();
    options->SetMaxWidth(width);
    options->SetMaxHeight(height);
    const bool sized = type != DownloadManager::FileType::Text && width > 0 && height > 0;
    const std::filesystem::path file = sized ? boxed : plain;
    Check(manager.CheckCachedFolder(), "no cache folder");
    Check(engine::io::WriteBytes(engine::io::FilePath::Absolute(file),
              {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}),
        "the cache file cannot be written");
    struct Answer {
        int count = 0;
        DownloadManager::Status status = DownloadManager::Status::Error;
        std::string message;
        DownloadManager::Data data;
    } answer;
    const DownloadManager::Callback keep
        = [&answer](
              DownloadManager::Status status, const std::string& message, const DownloadManager::Data& data) {
              ++answer.count;
              answer.status = status;
              answer.message = message;
              answer.data = data;
          };
    const auto ask = [&] {
        answer = Answer{};
        switch (type) {
        case DownloadManager::FileType::Text:
            DownloadManager::GetText(url, options, keep);
            break;
        case DownloadManager::FileType::ImagePng:
            DownloadManager::GetPng(url, options, keep);
            break;
        case DownloadManager::FileType::ImageJpg:
            DownloadManager::GetJpg(url, options, keep);
            break;
        }
        Check(answer.count == 1, "a cached or offline request did not answer at once, once");
        Check(!manager.isDownloading(), "the queue did not go idle");
    };
    ask();
    if (type == DownloadManager::FileType::Text) {
        Check(answer.status == DownloadManager::Status::OK && answer.message == "cached",
            "a text is not cached");
        std::string_view expected = bytes;
        if (expected.starts_with("\xEF\xBB\xBF")) {
            expected.remove_prefix(3);
        }
        Check(std::get<std::string>(answer.data) == expected, "a cached text reads differently");
    } else if (answer.status == DownloadManager::Status::OK) {
        constexpr int64_t kRoundTripPixels = 256 * 256; // larger pictures: decoded, not re-encoded
        Check(answer.message == "cached", "a picture from the cache is not marked cached");
        const auto& texture = std::get<std::shared_ptr<engine::Texture2D>>(answer.data);
        Check(texture != nullptr, "a cached picture without a texture");
        if (int64_t{texture->width()} * texture->height() > kRoundTripPixels) {
            return Cleanup(file);
        }
        // Cached again as a PNG, it reads back with the same pixels.
        const std::vector<uint8_t> png = texture->EncodeToPNG();
        Check(engine::io::WriteBytes(engine::io::FilePath::Absolute(file), png), "the PNG cannot be written");
        const std::vector<engine::Color32> pixels = texture->GetPixels32();
        ask();
        Check(
            answer.status == DownloadManager::Status::OK, "a PNG written from a picture does not read back");
        const auto& again = std::get<std::shared_ptr<engine::Texture2D>>(answer.data);
        Check(again->width() == texture->width() && again->height() == texture->height()
                && again->GetPixels32() == pixels,
            "a picture changed on its way through the cache");
    } else {
        Check(answer.status == DownloadManager::Status::NoInternet && answer.message.empty()
                && std::holds_alternative<std::monostate>(answer.data),
            "a damaged picture offline is not NoInternet");
    }
    Cleanup(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view rest = lanesplit::fuzz::AsText(data + 1, size - 1);
    if (static_cast<uint8_t>(data[0] - 'a') % 2 == 0) {
        Json(rest);
    } else {
        CacheEntry(rest);
    }
    return 0;
}
