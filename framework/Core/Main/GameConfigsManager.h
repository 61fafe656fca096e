#pragma once
// The configuration module: keeps the root's configuration record, checks at start-up whether the
// app's version changed since the last run, and builds the links to the app's store pages.

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/GameFrameworkComponent.h"

#include "engine/core/action.h"

#include <memory>
#include <string>

namespace Zarvo {

class GameConfigsManager : public GameFrameworkComponent {
public:
    // The stored preference holding the version seen by the last start.
    static constexpr std::string_view kLastVersionKey = "lastVersion";

    GameConfigsManager() = default;
    GameConfigsManager(const GameConfigsManager&) = default;
    ~GameConfigsManager() override;

    // Takes the root's configuration record.
    void OnInit() override;

    // The app's version as set in the build.
    std::string VersionApp() const;
    // Logs "First time version" or "No new version", or runs `onNewVersion` when the stored version
    // differs; then stores the current version and saves the preferences.
    void CheckVersion(const engine::Action<>& onNewVersion);

    std::string GetUrlAppstore() const;
    std::string GetUrlGooglePlay() const;
    // Opens the Google Play page.
    void GetLinkURL() const;

    std::shared_ptr<ConfigInit> init;
};

} // namespace Zarvo
