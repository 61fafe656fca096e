/*
 * Runs a versus race from the starting grid to its standings. Init resets the state, spawns the
 * player and the bots, links the standings and the checkpoint to them, and only then lets Update
 * work. Update waits for the race manager's first countdown to end, then adds up the clock, and
 * passes the player's place on to the dual mode manager. Places and times are not kept here but
 * read from the list of BikeRaceInfoController, through which GameStandings also answers.
 */
#include "game/modes/MultiPlayerMode/Game.h"

#include "game/modes/MultiPlayerMode/BikeRaceInfoController.h"
#include "game/modes/MultiPlayerMode/BikeSpawner.h"
#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/Checkpoint.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Race/VersusRaceInfo.h"

#include "engine/core/time.h"
#include "engine/io/format.h"

#include <memory>

namespace {

// What the race's end reads of this race's standings; empty standings once the race is gone.
class GameStandings final : public VersusRaceInfo {
public:
    // Holds the race through a Ref and looks it up again on every question, because the race
    // manager shares ownership of this object and may keep it longer than the race.
    explicit GameStandings(Game* game)
        : game_(game)
    {
    }
    int32_t GetPlayerPosition() override
    {
        const Game* game = game_.get();
        return game != nullptr ? game->GetPlayerPosition() : 0;
    }
    std::string GetPlayerTime() override
    {
        const Game* game = game_.get();
        return game != nullptr ? game->GetPlayerTime() : "00:00";
    }

private:
    engine::Ref<Game> game_;
};

} // namespace

void Game::Init()
{
    _timer = 0.0f;
    _gameFinished = false;
    _winRace = false;
    _finishRacePlayer = false;
    _finishRaceOpponent = false;
    _finishRacePlayerTime = 0.0f;
    _gameState = eGameState::countdown;
    // Without this a second Init would append its bots to those of the race before.
    _opponentBikeControllers.clear();
    const DualModeData& level = DualModeManager::Instance()->GetLevelDualMode();
    BikeSpawner* spawner = _BikeSpawner.get();
    if (spawner != nullptr) {
        // With five difficulties the player's bike is spawned with 6 and the bots with 0 to 4,
        // each bot taking the difficulty at its own index.
        _playerBike = spawner->SpawnPlayerBike(static_cast<int32_t>(level.AIDifficulty.size()) + 1);
        for (size_t k = 0; k < level.AIDifficulty.size(); ++k) {
            _opponentBikeControllers.emplace_back(
                spawner->SpawnIABike(static_cast<int32_t>(k), level.AIDifficulty[k]));
        }
    }
    GameManager* manager = GameManager::Current();
    if (manager != nullptr) {
        manager->versusRace = std::make_shared<GameStandings>(this);
    }
    if (Checkpoint* checkpoint = _checkpoint.get()) {
        // The cast drops the fraction, so 1250.9 becomes 1250; without a manager the distance is
        // 0. The bikes must be spawned by now, as the checkpoint is given them here.
        const float finish = manager != nullptr ? manager->startDistanceToFinish : 0.0f;
        checkpoint->Init(static_cast<int32_t>(finish), _playerBike.get(), _opponentBikeControllers);
    }
    BikeRaceInfoController::Instance()->Init();
    _initialized = true;
}

void Game::Update()
{
    if (!_initialized) {
        return;
    }
    // Taken before the state can change below, so in the frame that ends the countdown it is still
    // false while GetIngameActive() already answers true. The clock likewise starts one frame
    // later.
    _ingameActive = _gameState != eGameState::countdown;
    // The ladder moves by the player's place once the standings give one.
    if (const int32_t place = GetPlayerPosition(); place > 0) {
        // Place 0 means the table has no player entry, and the manager then keeps the last place
        // it was given.
        DualModeManager::Instance()->playerPosition = place;
    }
    if (_gameState != eGameState::countdown) {
        // Every state but the countdown adds time, pause and end included.
        _timer += engine::Time::deltaTime();
    } else if (const GameManager* manager = GameManager::Current();
               manager != nullptr && !manager->isOnFirstCountdown) {
        _gameState = eGameState::play;
    }
}

std::vector<BikeRaceInfo>& Game::GetPositionsTable() const
{
    // This is the controller's own list, not a copy: what a caller changes in it shows up in the
    // standings.
    return BikeRaceInfoController::Instance()->GetBikeRaceInfo();
}

int32_t Game::GetPlayerPosition() const
{
    int32_t place = 0;
    for (const BikeRaceInfo& entry : GetPositionsTable()) {
        if (entry.IsPlayer) {
            place = entry.Position;
        }
    }
    return place;
}

std::string Game::GetPlayerTime() const
{
    const BikeRaceInfo* player = nullptr;
    for (const BikeRaceInfo& entry : GetPositionsTable()) {
        if (entry.IsPlayer) {
            player = &entry;
        }
    }
    // The time is a plain number, not minutes and seconds: 83.5 gives "83.50".
    return player != nullptr ? engine::FormatNumber(player->Time, "F2") : "00:00";
}
