#pragma once
// A headless Runtime on a data folder of the test's own, so stored preferences and files start
// empty and a test can boot a second Runtime on the same folder (the next launch). The SDK's
// service objects are built as a scene would hold them.

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "sdk/SO/SdkSettings.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

class AdsManager;
class AnalyticsManager;
class AppTrackingManager;
class DataSdkManager;
class FacebookManager;
class GoogleUmpManager;
class MainThreadExecutor;
class MavikSDK;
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
    }
    void Shutdown()
    {
        log_.reset();
        runtime_.reset();
    }

    void Frame(double dt = kFrame) { runtime_->RunFrame(dt); }
    void Frames(int count, double dt = kFrame) { runtime_->RunFrames(count, dt); }

    engine::Runtime& runtime() { return *runtime_; }
    engine::LogCapture& log() { return *log_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::LogCapture> log_;
};

// The SDK's objects as the first scene holds them: the data service (woken first, with `settings`),
// the executor, the services and the root, each on an object of its own, the root's references set.
struct SdkScene {
    DataSdkManager* data = nullptr;
    MainThreadExecutor* executor = nullptr;
    AnalyticsManager* analytics = nullptr;
    AdsManager* ads = nullptr;
    AppTrackingManager* tracking = nullptr;
    GoogleUmpManager* consent = nullptr;
    RemoteConfigManager* remoteConfig = nullptr;
    FacebookManager* facebook = nullptr;
    TiktokManager* tiktok = nullptr;
    MavikSDK* root = nullptr;

    static SdkScene Build(const SdkSettings& settings = {});
};

} // namespace lanesplit::testing
