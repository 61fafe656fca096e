#include "sdk/Managers/DownloadManager.h"

#include "engine/core/exception.h"
#include "engine/io/settings.h"
#include "engine/net/network.h"
#include "sdk/Utilities/SdkEncryptionUtils.h"
#include "tests/sdk/download_fixture.h"
#include "tests/sdk/sdk_fixture.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/network_faults.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using lanesplit::testing::JpegBytes;
using lanesplit::testing::LoopbackHttpServer;
using lanesplit::testing::ReceivedRequest;
using lanesplit::testing::Reply;
using lanesplit::testing::RunUntil;
using lanesplit::testing::SetReachable;
using lanesplit::testing::Slurp;
using lanesplit::testing::Spawn;
using lanesplit::testing::Spill;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Status = DownloadManager::Status;

// One callback as it arrived.
struct Answer {
    Status status = Status::Error;
    std::string message;
    DownloadManager::Data data;

    const std::string* text() const { return std::get_if<std::string>(&data); }
    engine::Texture2D* texture() const
    {
        const auto* held = std::get_if<std::shared_ptr<engine::Texture2D>>(&data);
        return held != nullptr ? held->get() : nullptr;
    }
};

class DownloadManagerTest : public lanesplit::testing::SdkTest {
protected:
    DownloadManagerTest()
    {
        SetReachable(true);
        manager_ = Spawn<DownloadManager>("DownloadManager");
    }

    static std::shared_ptr<DownloadImageOptions> Box(int32_t width, int32_t height)
    {
        auto options = std::make_shared<DownloadImageOptions>();
        options->SetMaxWidth(width);
        options->SetMaxHeight(height);
        return options;
    }
    static std::shared_ptr<DownloadOptions> TextOptions(bool isCache = true, bool isRefresh = false)
    {
        auto options = std::make_shared<DownloadOptions>();
        options->SetIsCache(isCache);
        options->SetIsRefresh(isRefresh);
        return options;
    }
    // A callback that keeps what it gets in answers_.
    DownloadManager::Callback Keep()
    {
        return [this](Status status, const std::string& message, const DownloadManager::Data& data) {
            answers_.push_back(Answer{status, message, data});
        };
    }
    // Frames until `count` answers have come (or 10 s of wall-clock time).
    void RunUntilAnswers(size_t count)
    {
        RunUntil([this] { Frame(); }, [this, count] { return answers_.size() >= count; });
        ASSERT_EQ(answers_.size(), count);
    }
    std::filesystem::path CacheFile(const std::string& url, std::string_view suffix) const
    {
        return folder() / "cached" / (SdkEncryptionUtils::GenerateMD5(url) + std::string(suffix));
    }

    DownloadManager* manager_ = nullptr;
    std::vector<Answer> answers_;
};

TEST_F(DownloadManagerTest, APictureIsDownloadedShrunkAndCachedThenAnsweredFromDisk)
{
    const std::string jpeg = JpegBytes(300, 200);
    LoopbackHttpServer server([&jpeg](const ReceivedRequest&) { return Reply::Status(200, jpeg); });
    const std::string url = server.Url("/icon.jpg");
    size_t waitingAtFirstAnswer = 99;
    DownloadManager::GetJpg(
        url, Box(128, 128), [&](Status status, const std::string& message, const auto& data) {
            waitingAtFirstAnswer = manager_->queuedCount();
            answers_.push_back(Answer{status, message, data});
        });
    DownloadManager::GetJpg(url, Box(128, 128), Keep());
    DownloadManager::GetJpg(url, Box(64, 64), Keep());
    RunUntilAnswers(3);

    // One at a time, in order: the second waited until the first one's callback had run.
    EXPECT_EQ(waitingAtFirstAnswer, 2u);
    EXPECT_EQ(answers_[0].status, Status::OK);
    EXPECT_EQ(answers_[0].message, "download");
    EXPECT_EQ(answers_[1].status, Status::OK);
    EXPECT_EQ(answers_[1].message, "cached");
    EXPECT_EQ(answers_[2].message, "download"); // another box, another file
    EXPECT_EQ(server.requestCount(), 2u);
    for (const Answer& answer : {answers_[0], answers_[1]}) {
        ASSERT_NE(answer.texture(), nullptr);
        EXPECT_EQ(answer.texture()->width(), 128);
        EXPECT_EQ(answer.texture()->height(), 88); // 85.33 raised to a multiple of 4
        EXPECT_TRUE(answer.texture()->isCompressed());
    }
    EXPECT_EQ(answers_[2].texture()->width(), 64);
    EXPECT_EQ(answers_[2].texture()->height(), 44);

    // The cached file holds the shrunk picture, as a JPEG.
    engine::Texture2D cached(1, 1);
    ASSERT_TRUE(cached.LoadImage([&] {
        const std::string bytes = Slurp(CacheFile(url, "_128_128.jpg"));
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }()));
    EXPECT_EQ(cached.width(), 128);
    EXPECT_EQ(cached.height(), 88);
    EXPECT_TRUE(std::filesystem::exists(CacheFile(url, "_64_64.jpg")));
    EXPECT_EQ(DownloadManager::GetCachedFilePath(url, DownloadManager::FileType::ImagePng, ""),
        CacheFile(url, ".png"));
    EXPECT_FALSE(manager_->isDownloading());
}

TEST_F(DownloadManagerTest, TheOptionsDecideWhetherTheCacheIsReadAndWritten)
{
    int served = 0;
    LoopbackHttpServer server(
        [&served](const ReceivedRequest&) { return Reply::Status(200, "v" + std::to_string(++served)); });
    struct Case {
        const char* what;
        bool cachedBefore;
        bool isCache;
        bool isRefresh;
        const char* message;
        const char* data;
        const char* fileAfter; // nullptr: no file
    };
    const std::vector<Case> cases{
        {"default, nothing cached", false, true, false, "download", "v", "v"},
        {"not cached, IsCache off", false, false, false, "download", "v", nullptr},
        {"cached, IsCache off", true, false, false, "cached", "old", "old"},
        {"cached, IsRefresh", true, true, true, "download", "v", "v"},
        {"cached, IsRefresh, IsCache off", true, false, true, "download", "v", "old"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string url = server.Url("/text/" + std::to_string(index++));
        const std::filesystem::path file = CacheFile(url, ".txt");
        if (c.cachedBefore) {
            Spill(file, "old");
        }
        const int before = served;
        answers_.clear();
        DownloadManager::GetText(url, TextOptions(c.isCache, c.isRefresh), Keep());
        RunUntilAnswers(1);
        const bool downloaded = std::string(c.message) == "download";
        const std::string expected = downloaded ? c.data + std::to_string(before + 1) : c.data;
        EXPECT_EQ(answers_[0].status, Status::OK);
        EXPECT_EQ(answers_[0].message, c.message);
        ASSERT_NE(answers_[0].text(), nullptr);
        EXPECT_EQ(*answers_[0].text(), expected);
        EXPECT_EQ(served, before + (downloaded ? 1 : 0));
        if (c.fileAfter == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(file));
        } else {
            EXPECT_EQ(Slurp(file), std::string(c.fileAfter) == "v" ? expected : c.fileAfter);
        }
    }
}

// A cached picture is handed over at its stored size; it is compressed only when asked to and its
// sides are multiples of 4.
TEST_F(DownloadManagerTest, ACachedPictureIsCompressedOnlyWhenAskedAndItsSidesAllowIt)
{
    SetReachable(false);
    struct Case {
        int32_t width, height;
        bool optimize;
        bool compressed;
    };
    int index = 0;
    for (const Case& c : {Case{40, 32, true, true}, Case{40, 32, false, false}, Case{101, 99, true, false},
             Case{40, 30, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.optimize ? " optimised" : ""));
        const std::string url = "http://127.0.0.1:1/cached/" + std::to_string(index++) + ".jpg";
        Spill(CacheFile(url, ".jpg"), JpegBytes(c.width, c.height));
        auto options = std::make_shared<DownloadImageOptions>();
        options->SetIsOptimize(c.optimize);
        answers_.clear();
        DownloadManager::GetJpg(url, options, Keep());
        RunUntilAnswers(1);
        EXPECT_EQ(answers_[0].status, Status::OK);
        EXPECT_EQ(answers_[0].message, "cached");
        ASSERT_NE(answers_[0].texture(), nullptr);
        EXPECT_EQ(answers_[0].texture()->width(), c.width);
        EXPECT_EQ(answers_[0].texture()->height(), c.height);
        EXPECT_EQ(answers_[0].texture()->isCompressed(), c.compressed);
    }
}

TEST_F(DownloadManagerTest, OfflineOnlyTheCacheAnswers)
{
    SetReachable(false);
    const std::string cachedUrl = "http://127.0.0.1:1/cached.txt";
    Spill(CacheFile(cachedUrl, ".txt"), "kept");
    DownloadManager::GetText(cachedUrl, TextOptions(), Keep());
    DownloadManager::GetText("http://127.0.0.1:1/other.txt", TextOptions(), Keep());
    DownloadManager::GetJpg("http://127.0.0.1:1/other.jpg", Box(128, 128), Keep());
    RunUntilAnswers(3);
    EXPECT_EQ(answers_[0].status, Status::OK);
    EXPECT_EQ(answers_[0].message, "cached");
    EXPECT_EQ(*answers_[0].text(), "kept");
    for (const Answer& answer : {answers_[1], answers_[2]}) {
        EXPECT_EQ(answer.status, Status::NoInternet);
        EXPECT_EQ(answer.message, "");
        EXPECT_TRUE(std::holds_alternative<std::monostate>(answer.data));
    }
}

TEST_F(DownloadManagerTest, FailuresAreToldApartAndADamagedCacheFileIsFetchedAgain)
{
    const std::string jpeg = JpegBytes(40, 40);
    LoopbackHttpServer server([&jpeg](const ReceivedRequest& request) {
        if (request.target == "/page") {
            return Reply::Status(200, "<html><body>not a picture</body></html>");
        }
        if (request.target == "/missing") {
            return Reply::Status(404, "gone");
        }
        return Reply::Status(200, jpeg);
    });
    const std::string damaged = server.Url("/damaged.png");
    Spill(CacheFile(damaged, ".png"), "not a png");
    DownloadManager::GetJpg(server.Url("/page"), Box(128, 128), Keep());
    DownloadManager::GetText(server.Url("/missing"), TextOptions(), Keep());
    DownloadManager::GetPng(damaged, std::make_shared<DownloadImageOptions>(), Keep());
    RunUntilAnswers(3);

    EXPECT_EQ(answers_[0].status, Status::InValidType);
    EXPECT_EQ(answers_[0].message, "");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(answers_[0].data));
    EXPECT_FALSE(std::filesystem::exists(CacheFile(server.Url("/page"), "_128_128.jpg")));
    EXPECT_EQ(answers_[1].status, Status::Error);
    EXPECT_THAT(answers_[1].message, HasSubstr("404"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(answers_[1].data));
    EXPECT_EQ(answers_[2].status, Status::OK);
    EXPECT_EQ(answers_[2].message, "download");
    ASSERT_NE(answers_[2].texture(), nullptr);
    EXPECT_EQ(answers_[2].texture()->width(), 40); // no box: the picture's own size
    EXPECT_EQ(Slurp(CacheFile(damaged, ".png")).substr(1, 3), "PNG"); // written anew, as a PNG
}

TEST_F(DownloadManagerTest, AServerThatNeverAnswersHoldsTheQueueOnlyUntilTheTimeOut)
{
    const std::filesystem::path settings = folder() / "short-timeout.json";
    Spill(settings, R"({"net": {"timeoutSeconds": 0.3}})");
    runtime().AddSubsystem(std::make_unique<engine::io::SettingsStore>(folder() / "none.json", settings));
    LoopbackHttpServer server([](const ReceivedRequest& request) {
        return request.target == "/hang" ? Reply::Hang() : Reply::Status(200, "after");
    });
    const auto start = std::chrono::steady_clock::now();
    DownloadManager::GetText(server.Url("/hang"), TextOptions(), Keep());
    DownloadManager::GetText(server.Url("/next"), TextOptions(), Keep());
    RunUntilAnswers(2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(answers_[0].status, Status::Error);
    EXPECT_THAT(answers_[0].message, HasSubstr("timed out"));
    EXPECT_EQ(answers_[1].status, Status::OK);
    EXPECT_EQ(*answers_[1].text(), "after");
}

TEST_F(DownloadManagerTest, NoNetworkFaultIsCachedAndTheSameAddressIsFetchedAgainAfterIt)
{
    using lanesplit::testing::NetworkFault;
    const std::filesystem::path settings = folder() / "fault-settings.json";
    Spill(settings, R"({"net": {)" + lanesplit::testing::FaultNetSettings() + "}}");
    runtime().AddSubsystem(std::make_unique<engine::io::SettingsStore>(folder() / "none.json", settings));
    const std::string jpeg = JpegBytes(40, 40);
    lanesplit::testing::FaultServer faults([&jpeg](const ReceivedRequest& request) {
        return Reply::Status(200, request.target.ends_with(".jpg") ? jpeg : "the text");
    });
    // Asks for `url` once and checks what came and what the cache holds after it.
    const auto expectFailed = [&](const std::string& url, bool picture) {
        answers_.clear();
        if (picture) {
            DownloadManager::GetJpg(url, Box(128, 128), Keep());
        } else {
            DownloadManager::GetText(url, TextOptions(), Keep());
        }
        RunUntilAnswers(1);
        EXPECT_EQ(answers_[0].status, Status::Error);
        EXPECT_FALSE(answers_[0].message.empty());
        EXPECT_TRUE(std::holds_alternative<std::monostate>(answers_[0].data));
        EXPECT_FALSE(std::filesystem::exists(CacheFile(url, picture ? "_128_128.jpg" : ".txt")));
        EXPECT_FALSE(manager_->isDownloading());
    };
    for (const auto& fault : lanesplit::testing::NetworkFaults()) {
        SCOPED_TRACE(fault.name);
        if (fault.fault == NetworkFault::Refused) {
            expectFailed(faults.Url(fault, "/a.txt"), false);
            expectFailed(faults.Url(fault, "/a.jpg"), true);
            continue;
        }
        const std::string text = faults.Url("/" + std::string(fault.name) + ".txt");
        const std::string picture = faults.Url("/" + std::string(fault.name) + ".jpg");
        faults.Next(fault);
        expectFailed(text, false);
        faults.Next(fault);
        expectFailed(picture, true);

        // The server answers well now: both are downloaded, not taken from a cache.
        answers_.clear();
        DownloadManager::GetText(text, TextOptions(), Keep());
        DownloadManager::GetJpg(picture, Box(128, 128), Keep());
        RunUntilAnswers(2);
        EXPECT_EQ(answers_[0].message, "download");
        EXPECT_EQ(*answers_[0].text(), "the text");
        EXPECT_EQ(Slurp(CacheFile(text, ".txt")), "the text");
        EXPECT_EQ(answers_[1].message, "download");
        ASSERT_NE(answers_[1].texture(), nullptr);
        EXPECT_EQ(answers_[1].texture()->width(), 40);
        EXPECT_TRUE(std::filesystem::exists(CacheFile(picture, "_128_128.jpg")));
    }

    // Answers that arrive whole but hold no whole picture are not kept either.
    for (const std::string& body : {std::string(), jpeg.substr(0, jpeg.size() / 2)}) {
        SCOPED_TRACE(body.size());
        LoopbackHttpServer server([&body](const ReceivedRequest&) { return Reply::Status(200, body); });
        const std::string url = server.Url("/icon.jpg");
        answers_.clear();
        DownloadManager::GetJpg(url, Box(128, 128), Keep());
        RunUntilAnswers(1);
        EXPECT_EQ(answers_[0].status, Status::InValidType);
        EXPECT_FALSE(std::filesystem::exists(CacheFile(url, "_128_128.jpg")));
    }
}

TEST_F(DownloadManagerTest, ACallbackThatRaisesAnErrorDoesNotStopTheQueue)
{
    SetReachable(false);
    DownloadManager::GetText(
        "http://127.0.0.1:1/a", TextOptions(), [](Status, const std::string&, const DownloadManager::Data&) {
            throw engine::InvalidOperationException("the caller failed");
        });
    DownloadManager::GetText("http://127.0.0.1:1/b", TextOptions(), Keep());
    RunUntilAnswers(1);
    EXPECT_EQ(answers_[0].status, Status::NoInternet);
    EXPECT_TRUE(log().Contains("the caller failed"));
    EXPECT_FALSE(manager_->isDownloading());
}

TEST_F(DownloadManagerTest, RequestsWithoutOptionsAreRefused)
{
    try {
        DownloadManager::GetText("http://127.0.0.1:1/a", nullptr, Keep());
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_EQ(error.message(), "DownloaOptions is null");
    }
    EXPECT_THROW(DownloadManager::GetJpg("http://127.0.0.1:1/a", nullptr, Keep()), engine::ArgumentException);
    EXPECT_EQ(manager_->queuedCount(), 0u);
    EXPECT_FALSE(manager_->isDownloading());
}

TEST_F(DownloadManagerTest, ACacheFolderRemovedSinceStartUpIsMadeAgainBeforeTheNextItem)
{
    std::filesystem::remove_all(folder() / "cached");
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Status(200, "fresh"); });
    const std::string url = server.Url("/a");
    DownloadManager::GetText(url, TextOptions(), Keep());
    DownloadManager::GetText(url, TextOptions(), Keep());
    RunUntilAnswers(2);
    EXPECT_EQ(answers_[0].message, "download");
    EXPECT_EQ(answers_[1].message, "cached");
    EXPECT_EQ(Slurp(CacheFile(url, ".txt")), "fresh");
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(DownloadManagerTest, WithoutACacheFolderItStillDownloads)
{
    Boot(); // the next launch, which finds a file in the folder's place
    SetReachable(true);
    std::filesystem::remove_all(folder() / "cached");
    Spill(folder() / "cached", "a file where the folder should be");
    manager_ = Spawn<DownloadManager>("DownloadManager");
    EXPECT_TRUE(log().Contains("[SDK]: DownloadManager:"));
    LoopbackHttpServer server([](const ReceivedRequest&) { return Reply::Status(200, "fresh"); });
    DownloadManager::GetText(server.Url("/a"), TextOptions(), Keep());
    DownloadManager::GetText(server.Url("/a"), TextOptions(), Keep());
    RunUntilAnswers(2);
    EXPECT_EQ(answers_[0].message, "download");
    EXPECT_EQ(answers_[1].message, "download");
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(Slurp(folder() / "cached"), "a file where the folder should be");
}

} // namespace
