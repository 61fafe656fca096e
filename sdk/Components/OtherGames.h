#pragma once
// A small widget that advertises the maker's other games: an icon, a name and a button. The games
// come from the remote value "cf_other_games", a JSON list of {"name", "link", "image_url"}
// objects read with SdkJson. The widget stays hidden until the list has been read (an empty value
// keeps it hidden for good), then shows one game at a time, moving on every _timeRefresh seconds
// of real time. Icons are fetched through the download cache as JPEGs of at most 128 x 128 px, once
// per game and widget life (again only after a failure for lack of network); a rotation that
// falls during a download is skipped. A tap sends "other_game_click" with the game's name and
// opens its link through the engine's URL opener, which opens http and https addresses only.
//
// The list is read as soon as remote configuration has finished, whether it fetched anything or
// not: the getter then answers with the cached or default value.
//
// Entries whose link or image_url is not a non-empty text are skipped; an entry without one of the
// three members, or one that is neither null nor an object, ends the list there with the error
// "OtherGames: Init failed, details: " and the reason (the entries before it are kept).

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/graphics/texture.h"
#include "sdk/Managers/DownloadManager.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Button;
class RawImage;
class Text;
} // namespace engine

class OtherGames : public engine::Behaviour {
public:
    static constexpr std::string_view kRemoteKey = "cf_other_games";
    static constexpr int32_t kIconSize = 128;

    struct GameInfo {
        std::optional<std::string> name;
        std::string image_url;
        std::string link;
        // An icon download has ended with anything but NoInternet.
        bool IsImageLoaded = false;
        std::shared_ptr<engine::Texture2D> texture;
    };

    // Hides the widget, binds the button and reads the list (now, or when remote configuration
    // finishes).
    void Start() override;
    // The rotation.
    void Update() override;
    void OnDisable() override;
    // Lets go of the downloaded icons.
    void OnDestroy() override;

    // Set in the editor.
    engine::Ref<engine::Button> _btnGame;
    engine::Ref<engine::RawImage> _gameIcon;
    engine::Ref<engine::Text> _txtName;
    float _timeRefresh = 15.0f;

private:
    void Initialization();
    void NextGame();
    void OnGameIconDownloaded(
        DownloadManager::Status status, const std::string& message, const DownloadManager::Data& data);
    void OnClickBtnGame();
    // The game loop has stopped, or the widget's object is gone.
    bool IsDestroyed() const;
    bool HasCurrentGame() const;

    std::vector<GameInfo> _gamesList;
    int32_t _currentGameIndex = -1;
    float _nextRefresh = std::numeric_limits<float>::max();
    bool _isLoading = false;
    bool _isInitialized = false;
};
