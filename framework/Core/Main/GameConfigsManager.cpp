#include "framework/Core/Main/GameConfigsManager.h"

#include "framework/Core/Main/Main.h"
#include "framework/Development/Debug/Logg.h"

#include "engine/core/application.h"
#include "engine/io/preferences.h"
#include "engine/io/settings.h"

namespace Zarvo {

namespace {

// The store pages' addresses come from the settings; these are the shipped defaults.
constexpr std::string_view kAppStoreKey = "framework.appStorePage";
constexpr std::string_view kAppStoreDefault = "https://apps.apple.com";
constexpr std::string_view kGooglePlayKey = "framework.googlePlayPage";
constexpr std::string_view kGooglePlayDefault = "https://play.google.com";

} // namespace

GameConfigsManager::~GameConfigsManager() = default;

void GameConfigsManager::OnInit()
{
    Main* root = Main::Instance();
    if (root == nullptr || !root->configInit) {
        Logg::LogError("Not found ConfigInit in Main");
        return;
    }
    init = root->configInit;
}

std::string GameConfigsManager::VersionApp() const
{
    return engine::Application::version();
}

void GameConfigsManager::CheckVersion(const engine::Action<>& onNewVersion)
{
    const std::string version = VersionApp();
    if (!engine::Preferences::HasKey(kLastVersionKey)) {
        Logg::Log("First time version");
    } else if (engine::Preferences::GetString(kLastVersionKey) == version) {
        Logg::Log("No new version");
    } else if (onNewVersion) {
        onNewVersion.Invoke();
    }
    engine::Preferences::SetString(kLastVersionKey, version);
    engine::Preferences::Save();
}

std::string GameConfigsManager::GetUrlAppstore() const
{
    std::string url = engine::Settings::GetString(kAppStoreKey, kAppStoreDefault);
    url += "/app/id";
    if (init) {
        url += init->appstoreID;
    }
    return url;
}

std::string GameConfigsManager::GetUrlGooglePlay() const
{
    std::string url = engine::Settings::GetString(kGooglePlayKey, kGooglePlayDefault);
    url += "/store/apps/details?id=";
    if (init) {
        url += init->googlePlayID;
    }
    return url;
}

void GameConfigsManager::GetLinkURL() const
{
    engine::Application::OpenURL(GetUrlGooglePlay());
}

} // namespace Zarvo
