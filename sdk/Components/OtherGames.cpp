/*
 * Shows other games one at a time as an icon and a name, and opens the current one's link on a
 * click. The list comes from a JSON text in the remote configuration, read by Initialization
 * either straight from Start or on the start-up event. Update then moves to the next game every
 * _timeRefresh seconds of real time, but not while an icon is loading. That pause keeps
 * _currentGameIndex on the game whose download is under way, which the download callback relies
 * on.
 */
#include "sdk/Components/OtherGames.h"

#include "engine/core/application.h"
#include "engine/core/exception.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "sdk/Utilities/SdkJson.h"
#include "sdk/Utilities/SdkLogger.h"

#include <exception>
#include <limits>

namespace {

// The member's text; none when it is there with another kind of value. A missing member is an
// error.
std::optional<std::string> TextMember(const SdkJson::Map& entry, std::string_view member, size_t index)
{
    const SdkJson::Value* value = entry.Find(member);
    if (value == nullptr) {
        throw engine::Exception(
            "entry " + std::to_string(index) + " has no member \"" + std::string(member) + "\"");
    }
    // A null or a number therefore gives none without an error, while a missing member throws and
    // ends the reading of the list.
    const std::string* text = value->TryGet<std::string>();
    return text != nullptr ? std::optional<std::string>(*text) : std::nullopt;
}

} // namespace

void OtherGames::Start()
{
    // Hidden before the subscription below, because OnDisable removes that handler and would undo
    // a subscription made earlier.
    gameObject()->SetActive(false);
    if (_btnGame) {
        _btnGame->onClick().Add(engine::Action<>(this, &OtherGames::OnClickBtnGame));
    }
    _isInitialized = false;
    // No time is later than this, so Update does nothing until Initialization sets it to 0.
    _nextRefresh = std::numeric_limits<float>::max();
    // A start-up that has already ended, either way, will not raise its event again; the getter
    // answers with the fetched, cached or default value.
    if (RemoteConfigManager::IsInitialized().has_value()) {
        Initialization();
    } else {
        RemoteConfigManager::OnInitialized().Add(engine::Action<>(this, &OtherGames::Initialization));
    }
}

void OtherGames::OnDisable()
{
    RemoteConfigManager::OnInitialized().Remove(engine::Action<>(this, &OtherGames::Initialization));
}

void OtherGames::OnDestroy()
{
    for (GameInfo& game : _gamesList) {
        game.texture.reset();
    }
    _gamesList.clear();
}

bool OtherGames::IsDestroyed() const
{
    return !engine::Application::isPlaying() || gameObject() == nullptr;
}

bool OtherGames::HasCurrentGame() const
{
    return _currentGameIndex >= 0 && static_cast<size_t>(_currentGameIndex) < _gamesList.size();
}

void OtherGames::Initialization()
{
    if (IsDestroyed() || _isInitialized) {
        return;
    }
    const std::string text = RemoteConfigManager::GetString(kRemoteKey, "");
    // An empty text leaves the component uninitialized and hidden.
    if (text.empty()) {
        return;
    }
    _gamesList.clear();
    _currentGameIndex = -1;
    try {
        const SdkJson::Value games = SdkJson::Deserialize(text);
        if (const SdkJson::List* list = games.TryGet<SdkJson::List>()) {
            for (size_t i = 0; i < list->size(); ++i) {
                const SdkJson::Value& element = (*list)[i];
                if (element.IsNone()) {
                    continue;
                }
                const SdkJson::Map* entry = element.TryGet<SdkJson::Map>();
                if (entry == nullptr) {
                    throw engine::Exception("entry " + std::to_string(i) + " is neither an object nor null");
                }
                std::optional<std::string> name = TextMember(*entry, "name", i);
                std::optional<std::string> link = TextMember(*entry, "link", i);
                std::optional<std::string> imageUrl = TextMember(*entry, "image_url", i);
                // Link and image must both be non-empty text, but the name may be absent: an entry
                // whose name is null is kept and shown with an empty name.
                if (!link || link->empty() || !imageUrl || imageUrl->empty()) {
                    continue;
                }
                // Added only after every check, so an exception cannot leave a half-filled entry
                // in the list.
                GameInfo& game = _gamesList.emplace_back();
                game.name = std::move(name);
                game.image_url = std::move(*imageUrl);
                game.link = std::move(*link);
            }
        }
    } catch (const std::exception& error) {
        // Entries read before the error stay in the list: if the third of five throws, the first
        // two are still shown.
        SdkLogger::LogError("OtherGames: Init failed, details: " + std::string(error.what()));
    }
    _isInitialized = true;
    gameObject()->SetActive(true);
    // Makes the next Update show the first game without waiting for a full interval.
    _nextRefresh = 0.0f;
}

void OtherGames::Update()
{
    const float now = engine::Time::realtimeSinceStartup();
    if (!(now > _nextRefresh)) {
        return;
    }
    if (!_isLoading) {
        NextGame();
    }
    _nextRefresh = now + _timeRefresh;
}

void OtherGames::NextGame()
{
    if (!_isInitialized || _gamesList.empty()) {
        return;
    }
    // Set before the request, since setting it afterwards would undo the clearing by an answer
    // that comes at once.
    _isLoading = true;
    // The index starts at -1 and wraps round: three games give 0, 1, 2, 0.
    int32_t next = _currentGameIndex + 1;
    if (next < 0 || static_cast<size_t>(next) >= _gamesList.size()) {
        next = 0;
    }
    _currentGameIndex = next;
    const GameInfo& game = _gamesList[static_cast<size_t>(next)];
    if (_gameIcon) {
        _gameIcon->SetTexture(game.texture);
    }
    if (_txtName) {
        _txtName->SetText(game.name.value_or(""));
    }
    // An icon is asked for only while the game has neither a texture nor a final answer, so later
    // rounds reuse the one already kept.
    if (!game.IsImageLoaded && !game.texture) {
        auto options = std::make_shared<DownloadImageOptions>();
        options->SetMaxWidth(kIconSize);
        options->SetMaxHeight(kIconSize);
        // The answer may come at once (from the cache): _isLoading is cleared there.
        DownloadManager::GetJpg(game.image_url, std::move(options),
            DownloadManager::Callback(this, &OtherGames::OnGameIconDownloaded));
    } else {
        _isLoading = false;
    }
}

void OtherGames::OnGameIconDownloaded(
    DownloadManager::Status status, const std::string& /*message*/, const DownloadManager::Data& data)
{
    if (IsDestroyed() || !HasCurrentGame()) {
        return;
    }
    GameInfo& game = _gamesList[static_cast<size_t>(_currentGameIndex)];
    // Without internet the game stays unmarked and is tried again on its next turn; other answers,
    // failures included, settle it and no further download follows.
    if (status != DownloadManager::Status::NoInternet) {
        game.IsImageLoaded = true;
    }
    if (const auto* texture = std::get_if<std::shared_ptr<engine::Texture2D>>(&data); texture && *texture) {
        if (_gameIcon) {
            _gameIcon->SetTexture(*texture);
        }
        // Kept with the game so that its next turn can show the icon directly.
        game.texture = *texture;
    }
    _isLoading = false;
}

void OtherGames::OnClickBtnGame()
{
    if (IsDestroyed() || !_isInitialized || !HasCurrentGame()) {
        return;
    }
    const GameInfo& game = _gamesList[static_cast<size_t>(_currentGameIndex)];
    if (game.link.empty()) {
        return;
    }
    // A game without a name is logged with an empty boxed value rather than an empty text.
    AnalyticsManager::LogEvent("other_game_click", "name",
        game.name ? engine::Boxed(*game.name) : engine::Boxed(), false, true, std::nullopt, false);
    engine::Application::OpenURL(game.link);
}
