#include "sdk/Components/OtherGames.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/io/preferences.h"
#include "engine/net/network.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/DownloadManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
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
#include <string>
#include <thread>
#include <vector>

namespace {

using lanesplit::testing::JpegBytes;
using lanesplit::testing::LoopbackHttpServer;
using lanesplit::testing::ReceivedRequest;
using lanesplit::testing::Reply;
using lanesplit::testing::SdkScene;
using lanesplit::testing::SetReachable;
using lanesplit::testing::Spawn;
using lanesplit::testing::Spill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// {"name": name, "link": "https://games.example/<name>", "image_url": "http://127.0.0.1:1/<name>.jpg"}
std::string Game(const std::string& name)
{
    return R"({"name":")" + name + R"(","link":"https://games.example/)" + name
        + R"(","image_url":"http://127.0.0.1:1/)" + name + R"(.jpg"})";
}

class OtherGamesTest : public lanesplit::testing::SdkTest {
protected:
    OtherGamesTest() { SetReachable(false); }

    // Answers every request with a picture, but only once `release` is set (or after 10 s).
    static LoopbackHttpServer::Handler PictureHeldBackUntil(const std::atomic<bool>& release)
    {
        return [&release, jpeg = JpegBytes(300, 200)](const ReceivedRequest&) {
            for (int i = 0; i < 1000 && !release; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            return Reply::Status(200, jpeg);
        };
    }

    // The SDK's services with `remoteConfig` as sim/remote_config.json, and the download cache.
    void BuildServices(std::string_view remoteConfig)
    {
        WriteSim("remote_config.json", remoteConfig);
        SdkSettings settings;
        settings.SDK_AUTO_INIT = false;
        scene_ = SdkScene::Build(settings);
        Spawn<DownloadManager>("DownloadManager");
        scene_.analytics->Initialize();
    }
    void StartRemoteConfig(int frames = 8)
    {
        scene_.remoteConfig->Initialize();
        Frames(frames);
    }
    // The remote list with these entries; the services started, their remote configuration ended.
    void StartWithList(const std::string& list)
    {
        BuildServices(R"({"values": {"cf_other_games": )" + list + "}}");
        StartRemoteConfig();
        ASSERT_EQ(RemoteConfigManager::IsInitialized(), true);
    }
    // An icon for the address in the download cache.
    void CacheIcon(const std::string& url)
    {
        Spill(
            folder() / "cached" / (SdkEncryptionUtils::GenerateMD5(url) + "_128_128.jpg"), JpegBytes(64, 32));
    }
    void CacheIcons(const std::vector<std::string>& names)
    {
        for (const std::string& name : names) {
            CacheIcon("http://127.0.0.1:1/" + name + ".jpg");
        }
    }
    // The widget as a screen holds it, with "Editor" as the name the editor left.
    void MakeWidget()
    {
        engine::GameObject* object = engine::GameObject::Create("OtherGames");
        const auto child = [object](const char* name) {
            engine::GameObject* made = engine::GameObject::Create(name);
            made->transform()->SetParent(object->transform(), false);
            return made;
        };
        icon_ = child("Icon")->AddComponent<engine::RawImage>();
        name_ = child("Name")->AddComponent<engine::Text>();
        name_->SetText("Editor");
        button_ = child("Button")->AddComponent<engine::Button>();
        widget_ = object->AddComponent<OtherGames>();
        widget_->_btnGame = button_;
        widget_->_gameIcon = icon_;
        widget_->_txtName = name_;
    }
    bool shown() const { return widget_->gameObject()->activeSelf(); }
    // The name shown after each of `count` refresh periods (15 s of real time), the first one being
    // the frame after the list was read.
    std::vector<std::string> Rotation(int count)
    {
        std::vector<std::string> names;
        Frame();
        names.push_back(name_->text());
        for (int i = 1; i < count; ++i) {
            Frames(31, 0.5); // a little more than 15 s
            names.push_back(name_->text());
        }
        return names;
    }
    // Frames of 0.5 s until another name shows (at most 40); that name.
    std::string ShowNext()
    {
        const std::string before = name_->text();
        for (int i = 0; i < 40 && name_->text() == before; ++i) {
            Frame(0.5);
        }
        return name_->text();
    }
    // Short frames until `done` holds, for at most 10 s of wall-clock time.
    void FramesUntil(const std::function<bool()>& done)
    {
        lanesplit::testing::RunUntil([this] { Frame(0.001); }, done);
    }
    static const std::vector<std::string>& OpenedUrls()
    {
        return engine::GetOrAddSubsystem<engine::ApplicationState>()->openedUrls;
    }

    SdkScene scene_;
    OtherGames* widget_ = nullptr;
    engine::RawImage* icon_ = nullptr;
    engine::Text* name_ = nullptr;
    engine::Button* button_ = nullptr;
};

TEST_F(OtherGamesTest, GamesShowInListOrderEachForTheRefreshTime)
{
    StartWithList("[" + Game("Rally") + "," + Game("Drift") + "," + Game("Tow") + "]");
    CacheIcons({"Rally", "Drift", "Tow"});
    MakeWidget();
    Frame(); // the widget's first frame: the list is read at once, and the first game shows
    ASSERT_TRUE(shown());
    EXPECT_THAT(Rotation(5), ElementsAre("Rally", "Drift", "Tow", "Rally", "Drift"));
    // Each icon came from the cache, at most 128 x 128 and to sides of multiples of 4.
    ASSERT_NE(icon_->texture(), nullptr);
    EXPECT_EQ(icon_->texture()->width(), 64);
    EXPECT_EQ(icon_->texture()->height(), 32);
    // The icons go with the widget.
    const std::weak_ptr<engine::Texture> icon = icon_->texture();
    engine::Object::Destroy(widget_->gameObject());
    Frame();
    EXPECT_TRUE(icon.expired());
}

TEST_F(OtherGamesTest, EntriesThatCannotBeUsedAreSkippedOrEndTheList)
{
    struct Case {
        const char* what;
        std::string list;
        std::vector<std::string> rotation;
        const char* error; // nullptr: nothing logged
    };
    const std::vector<Case> cases{
        {"skipped",
            "[" + Game("A") + R"(,{"name":"NoLink","link":"","image_url":"http://x/y.jpg"},)"
                + R"({"name":"NumberIcon","link":"https://g/n","image_url":5},null,)"
                + R"({"name":7,"link":"https://g/nameless","image_url":"http://127.0.0.1:1/nameless.jpg"},)"
                + Game("B") + "]",
            {"A", "", "B", "A"}, nullptr},
        {"no image_url", "[" + Game("A") + R"(,{"name":"C","link":"https://g/c"},)" + Game("B") + "]",
            {"A", "A"}, "OtherGames: Init failed, details: entry 1 has no member \"image_url\""},
        {"not an object", "[" + Game("A") + ",7," + Game("B") + "]", {"A", "A"},
            "OtherGames: Init failed, details: entry 1 is neither an object nor null"},
        {"too deep", "\"" + std::string(200, '[') + "\"", {"Editor", "Editor"},
            "OtherGames: Init failed, details: SdkJson: the text nests more than 128 lists and maps"},
        {"not a list", R"("{\"name\":\"A\"}")", {"Editor", "Editor"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        SetReachable(false);
        StartWithList(c.list);
        CacheIcons({"A", "B", "nameless"});
        MakeWidget();
        Frame();
        ASSERT_TRUE(shown());
        EXPECT_EQ(Rotation(static_cast<int>(c.rotation.size())), c.rotation);
        if (c.error != nullptr) {
            EXPECT_THAT(log().lines(engine::LogType::Error), ElementsAre(std::string("[SDK]: ") + c.error));
        } else {
            EXPECT_THAT(log().lines(engine::LogType::Error), IsEmpty());
        }
    }
}

TEST_F(OtherGamesTest, OnlyAnIconThatFailedForLackOfNetworkIsAskedForAgain)
{
    const std::string jpeg = JpegBytes(300, 200);
    LoopbackHttpServer server([&jpeg](const ReceivedRequest& request) {
        return request.target == "/icon.jpg" ? Reply::Status(200, jpeg) : Reply::Status(404);
    });
    const auto entry = [&server](const char* name, const char* path) {
        return R"({"name":")" + std::string(name) + R"(","link":"https://g/)" + name + R"(","image_url":")"
            + server.Url(path) + R"("})";
    };
    StartWithList("[" + entry("Gone", "/gone.jpg") + "," + entry("Icon", "/icon.jpg") + "]");
    MakeWidget();
    Frame();
    // Offline: both fail for lack of network and show without an icon.
    EXPECT_THAT(Rotation(2), ElementsAre("Gone", "Icon"));
    EXPECT_EQ(icon_->texture(), nullptr);
    EXPECT_EQ(server.requestCount(), 0u);

    SetReachable(true);
    EXPECT_EQ(ShowNext(), "Gone");
    FramesUntil([&server] { return server.requestCount() == 1; }); // asked again: a 404
    Frames(50, 0.001); // its answer
    EXPECT_EQ(icon_->texture(), nullptr);
    EXPECT_EQ(ShowNext(), "Icon");
    FramesUntil([this] { return icon_->texture() != nullptr; });
    ASSERT_NE(icon_->texture(), nullptr);
    EXPECT_EQ(icon_->texture()->width(), 128);
    EXPECT_EQ(icon_->texture()->height(), 88);
    // Neither is asked for again: the 404 counts as loaded, and the icon is kept.
    EXPECT_EQ(ShowNext(), "Gone");
    EXPECT_EQ(icon_->texture(), nullptr);
    EXPECT_EQ(ShowNext(), "Icon");
    EXPECT_NE(icon_->texture(), nullptr);
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(OtherGamesTest, AnIconThatFailsAnyOtherWayShowsTheGameWithoutItOnceAndTheRotationGoesOn)
{
    Spill(folder() / "settings.json", R"({"net": {)" + lanesplit::testing::FaultNetSettings() + "}}");
    Boot();
    SetReachable(true);
    const std::string jpeg = JpegBytes(300, 200);
    lanesplit::testing::FaultServer faults(
        [&jpeg](const ReceivedRequest&) { return Reply::Status(200, jpeg); });
    std::vector<std::string> names;
    std::string list;
    const auto add = [&](const std::string& name, const std::string& url) {
        names.push_back(name);
        list += std::string(list.empty() ? "[" : ",") + R"({"name":")" + name + R"(","link":"https://g/)"
            + name + R"(","image_url":")" + url + R"("})";
    };
    for (const auto& fault : lanesplit::testing::NetworkFaults()) {
        add(fault.name, faults.Url(fault, "/icon.jpg"));
    }
    add("good", faults.Url("/good.jpg"));
    StartWithList(list + "]");
    MakeWidget();
    Frame();
    const auto downloaded = [] { return !DownloadManager::Instance()->isDownloading(); };
    size_t requests = 0;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            if (round > 0 || i > 0) {
                EXPECT_EQ(ShowNext(), names[i]);
            }
            EXPECT_EQ(name_->text(), names[i]);
            FramesUntil(downloaded);
            ASSERT_TRUE(downloaded());
            if (names[i] == "good") {
                ASSERT_NE(icon_->texture(), nullptr);
                EXPECT_EQ(icon_->texture()->width(), 128);
            } else {
                EXPECT_EQ(icon_->texture(), nullptr);
            }
        }
        // Each icon is asked for once: a failed one is not asked again, the good one is kept.
        if (round == 0) {
            requests = faults.requestCount();
        }
        EXPECT_EQ(faults.requestCount(), requests);
    }
}

TEST_F(OtherGamesTest, ATapSendsTheEventAndOpensTheLink)
{
    BuildServices(R"({"values": {"cf_other_games": [)" + Game("Rally")
        + R"x(,{"name":"Script","link":"javascript:alert(1)","image_url":"http://127.0.0.1:1/s.jpg"}]}})x");
    CacheIcons({"Rally"});
    MakeWidget();
    Frame();
    button_->onClick().Invoke(); // before the list is read: nothing
    EXPECT_EQ(LastSent("other_game_click"), "");
    EXPECT_THAT(OpenedUrls(), IsEmpty());

    StartRemoteConfig();
    ASSERT_EQ(name_->text(), "Rally");
    button_->onClick().Invoke();
    EXPECT_EQ(LastSent("other_game_click"),
        R"({"call":"LogEvent","name":"other_game_click","parameters":{"name":"Rally"}})");
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://games.example/Rally"));

    // A link that is no web address is not opened.
    Frames(31, 0.5);
    ASSERT_EQ(name_->text(), "Script");
    button_->onClick().Invoke();
    EXPECT_THAT(OpenedUrls(), ElementsAre("https://games.example/Rally"));
    EXPECT_TRUE(log().Contains("only http and https addresses are opened"));
}

TEST_F(OtherGamesTest, TheListIsReadWhenRemoteConfigurationEndsWhicheverCameFirst)
{
    // The fetch fails; an earlier launch cached the list.
    const std::string failing = R"({"values": {"cf_other_games": "[]"}, "fetch": {"status": "Faulted"}})";
    for (const bool widgetFirst : {true, false}) {
        SCOPED_TRACE(widgetFirst ? "the widget first" : "remote configuration first");
        Boot();
        SetReachable(false);
        BuildServices(failing);
        engine::Preferences::SetString("rc_cf_other_games", "[" + Game("Cached") + "]");
        CacheIcons({"Cached"});
        if (widgetFirst) {
            MakeWidget();
            Frame();
            EXPECT_FALSE(shown()); // waiting for the start-up
            StartRemoteConfig();
        } else {
            StartRemoteConfig();
            MakeWidget();
            Frame();
        }
        ASSERT_EQ(RemoteConfigManager::IsInitialized(), false);
        ASSERT_TRUE(shown());
        EXPECT_THAT(Rotation(1), ElementsAre("Cached"));
    }
}

TEST_F(OtherGamesTest, WithoutARemoteListTheWidgetNeverShows)
{
    StartWithList(R"("")");
    MakeWidget();
    Frames(40, 0.5);
    EXPECT_FALSE(shown());
    EXPECT_THAT(log().lines(engine::LogType::Error), IsEmpty());
}

// An icon that takes long to come holds the rotation: a change that falls due meanwhile is skipped,
// and the next one comes a whole period later, not when the icon arrives.
TEST_F(OtherGamesTest, ARotationDueDuringAnIconDownloadIsSkipped)
{
    std::atomic<bool> release{false};
    LoopbackHttpServer server(PictureHeldBackUntil(release));
    StartWithList(R"([{"name":"Slow","link":"https://g/slow","image_url":")" + server.Url("/slow.jpg")
        + R"("},)" + Game("Next") + "]");
    CacheIcons({"Next"});
    SetReachable(true);
    MakeWidget();
    Frame();
    Frame(); // "Slow" shows and its icon is asked for
    ASSERT_EQ(name_->text(), "Slow");
    Frames(31, 0.5); // its 15 s pass while the icon is on its way
    EXPECT_EQ(name_->text(), "Slow");
    release = true;
    FramesUntil([this] { return icon_->texture() != nullptr; });
    Frames(4, 0.5);
    EXPECT_EQ(name_->text(), "Slow"); // not at once: at the next period
    EXPECT_EQ(ShowNext(), "Next");
}

// A widget that goes while its icon is on its way is left alone by the answer; the downloads go on.
TEST_F(OtherGamesTest, AnIconThatArrivesAfterTheWidgetWentIsDropped)
{
    std::atomic<bool> release{false};
    LoopbackHttpServer server(PictureHeldBackUntil(release));
    StartWithList(
        R"([{"name":"Slow","link":"https://g/slow","image_url":")" + server.Url("/slow.jpg") + R"("}])");
    SetReachable(true);
    MakeWidget();
    Frames(2);
    ASSERT_EQ(name_->text(), "Slow");
    engine::Object::Destroy(widget_->gameObject());
    Frame();
    release = true;
    std::vector<DownloadManager::Status> later;
    DownloadManager::GetText(server.Url("/after.txt"), std::make_shared<DownloadOptions>(),
        [&later](DownloadManager::Status status, const std::string&, const DownloadManager::Data&) {
            later.push_back(status);
        });
    FramesUntil([&later] { return !later.empty(); });
    EXPECT_THAT(later, ElementsAre(DownloadManager::Status::OK));
    EXPECT_THAT(log().lines(engine::LogType::Error), IsEmpty());
}

} // namespace
