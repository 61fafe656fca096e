#pragma once
// A headless Runtime on a data folder of the test's own, so stored preferences and files start
// empty and a test can boot a second Runtime on the same folder (the next launch). The SDK's
// service objects are built as a scene would hold them.
//
// The stand-ins of the phone's services answer on their callback thread; here each frame ends by
// draining it (work due is released and answered before the frame returns), so what an answer
// posts to the main thread runs on the next frame, every time.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "platform/common/callback_thread.h"
#include "sdk/SO/RemoteConfigDefaultSettings.h"
#include "sdk/SO/SdkSettings.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

class AdBreak;
class AdmobNetworkManager;
class AdsManager;
class AnalyticsManager;
class AppsflyerManager;
class AppTrackingManager;
class BannerBackground;
class BannerCollapsiable;
class DataSdkManager;
class FacebookManager;
class FirebaseManager;
class GoogleUmpManager;
class IronSourceNetworkManager;
class MainThreadExecutor;
class MavikSDK;
class MaxNetworkManager;
class RemoteConfigManager;
class TiktokManager;

namespace lanesplit::testing {

// A root object holding one component.
template <typename T, typename... Args>
T* Spawn(std::string name, Args&&... args)
{
    return engine::GameObject::Create(std::move(name))->AddComponent<T>(std::forward<Args>(args)...);
}

class SdkTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    SdkTest()
        : folder_(MakeTestFolder("sdk"))
    {
        Boot();
    }
    ~SdkTest() override
    {
        Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // A fresh Runtime on the same data folder: what the next launch sees.
    void Boot()
    {
        Shutdown();
        runtime_ = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.seed = 12345, .dataDir = folder_.string()});
        runtime_->log().SetConsoleEnabled(false);
        log_ = std::make_unique<engine::LogCapture>();
        engine::GetOrAddSubsystem<platform::CallbackThread>()->SetDrainEachFrame(false);
    }
    void Shutdown()
    {
        log_.reset();
        runtime_.reset();
    }

    void Frame(double dt = kFrame)
    {
        runtime_->RunFrame(dt);
        Drain();
    }
    void Frames(int count, double dt = kFrame)
    {
        for (int i = 0; i < count; ++i) {
            Frame(dt);
        }
    }
    // Answers what the stand-ins have due now, on their thread, and waits for it.
    void Drain() { engine::GetOrAddSubsystem<platform::CallbackThread>()->Drain(); }
    // Writes sim/<file> in the data folder; before the stand-in's first use, which reads it then.
    void WriteSim(std::string_view file, std::string_view text);
    // What reached the analytics service, one JSON line a call, in order; with `call`, only the
    // calls of that name ("LogEvent", "SetUserProperty").
    static std::vector<std::string> AnalyticsCalls(std::string_view call = {});
    // The names of the events it was sent, in order.
    static std::vector<std::string> SentEvents();
    // The line of the last event of that name sent, "" when none was.
    static std::string LastSent(std::string_view eventName);

    engine::Runtime& runtime() { return *runtime_; }
    engine::LogCapture& log() { return *log_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::LogCapture> log_;
};

// The ads facade with the three network managers on its object and its three widgets on children
// of it (the band on a canvas of its own, the collapsible panel "Panel" with its "Close" button and
// "AdIcon" mark), which is activated (and everything woken) once the references are set.
struct AdsObjects {
    AdsManager* ads = nullptr;
    AdmobNetworkManager* admob = nullptr;
    MaxNetworkManager* max = nullptr;
    IronSourceNetworkManager* ironSource = nullptr;
    BannerBackground* cover = nullptr;
    BannerCollapsiable* collapsible = nullptr;
    AdBreak* adBreak = nullptr;

    static AdsObjects Spawn();
};

// The SDK's objects as the first scene holds them: the data service (woken first, with `settings`),
// the executor, the services and the root, each on an object of its own (the analytics back ends
// beside AnalyticsManager, the three network managers beside AdsManager, which wakes once they are
// set), every reference set.
struct SdkScene {
    DataSdkManager* data = nullptr;
    MainThreadExecutor* executor = nullptr;
    AnalyticsManager* analytics = nullptr;
    FirebaseManager* firebase = nullptr;
    AppsflyerManager* appsflyer = nullptr;
    AdsManager* ads = nullptr;
    AdmobNetworkManager* admob = nullptr;
    MaxNetworkManager* max = nullptr;
    IronSourceNetworkManager* ironSource = nullptr;
    AppTrackingManager* tracking = nullptr;
    GoogleUmpManager* consent = nullptr;
    RemoteConfigManager* remoteConfig = nullptr;
    FacebookManager* facebook = nullptr;
    TiktokManager* tiktok = nullptr;
    MavikSDK* root = nullptr;

    static SdkScene Build(
        const SdkSettings& settings = {}, const RemoteConfigDefaultSettings& remoteDefaults = {});
};

} // namespace lanesplit::testing
