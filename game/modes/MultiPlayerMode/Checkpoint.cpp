/*
 * Init stores the racers and arms the component; Update then waits for a running race and for the
 * player to cross the finish before it looks at the bots. Until then a bot beyond the line stays
 * unmarked. The race is told about a finished opponent once per Init, however many bots cross.
 */
#include "game/modes/MultiPlayerMode/Checkpoint.h"

#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/Game.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Race/GameManager.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void Checkpoint::Init(
    int32_t distance, MotorMover* player, const std::vector<engine::Ref<CarController>>& bots)
{
    _distance = static_cast<float>(distance);
    _playerBike = player;
    _opponentsBikes = bots;
    _opponentFinished = false;
    if (engine::GameObject* line = _firstLine.get()) {
        line->transform()->SetPosition({0.0f, 0.0f, 55.0f});
    }
    _initialized = true;
}

// Read from the manager at each call, not from the distance given to Init; 0 without a manager.
float Checkpoint::Position() const
{
    const GameManager* manager = GameManager::Current();
    return manager != nullptr ? manager->startDistanceToFinish : 0.0f;
}

void Checkpoint::Update()
{
    const Game* game = Game::Instance();
    const MotorMover* player = _playerBike.get();
    if (!_initialized || game == nullptr || !game->IngameActive() || player == nullptr) {
        return;
    }
    const float finish = Position();
    // Standing exactly on the line does not count as passing it, for the player or for a bot.
    if (player->transform()->position().z <= finish) {
        return;
    }
    for (const engine::Ref<CarController>& ref : _opponentsBikes) {
        CarController* bot = ref.get();
        if (bot == nullptr || bot->transform()->position().z <= finish) {
            continue;
        }
        // Repeated every frame for each bot beyond the line, so bots that arrive after the player
        // are caught too; _opponentFinished limits the notification to the first.
        bot->SetFinish(true);
        if (!_opponentFinished) {
            _opponentFinished = true;
            if (Game* race = Game::Instance()) {
                race->onOpponentFinishRace();
            }
        }
    }
}
