/*
 * Keeps the versus race's standings and recomputes every place each frame. Init builds the
 * entries, and from then until Disable each Update first refreshes distances and finish marks,
 * then ranks. Places are written into the entries while the list keeps its order, so an entry's
 * index says nothing about its rank.
 */
#include "game/modes/MultiPlayerMode/BikeRaceInfoController.h"

#include "game/modes/MultiPlayerMode/BikeTemplateList.h"
#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/Game.h"
#include "game/modes/MultiPlayerMode/NameBotGenerate.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Save/GameData.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"

void BikeRaceInfoController::Update()
{
    if (_initialized) {
        Orderbikes();
    }
}

// Starts from an empty list, so a second call rebuilds the standings instead of doubling them. The
// name pool is prepared before the first name is drawn.
void BikeRaceInfoController::Init()
{
    _initialized = true;
    _bikes.clear();
    NameBotGenerate::PrepareUniqueNames();
    const BikeTemplateList* templates = BikeTemplateList::Instance();
    if (Game* game = Game::Instance()) {
        for (const engine::Ref<CarController>& bot : game->getOpponentBikeController()) {
            BikeRaceInfo entry;
            // A bot whose controller is gone still gets a named entry; without a bike its distance
            // stays at 0.
            if (const CarController* controller = bot.get()) {
                entry.Bike = controller->gameObject();
            }
            entry.PlayerName = NameBotGenerate::GetUniqueUsername();
            // With no avatars loaded the entry simply keeps an empty Flag.
            if (!templates->avatarIcons.empty()) {
                const int32_t pick
                    = engine::Random::Range(0, static_cast<int32_t>(templates->avatarIcons.size()));
                entry.Flag = templates->avatarIcons[static_cast<size_t>(pick)];
            }
            _bikes.push_back(entry);
        }
    }
    BikeRaceInfo player;
    if (const GameManager* manager = GameManager::Current()) {
        if (MotorMover* bike = manager->MotorMover()) {
            player.Bike = bike->gameObject();
        }
    }
    player.IsPlayer = true;
    player.PlayerName = GameData::PlayerName();
    _bikes.push_back(player);
}

void BikeRaceInfoController::Disable()
{
    _bikes.clear();
    _initialized = false;
}

void BikeRaceInfoController::Orderbikes()
{
    // Must run before the ranking, so that a racer crossing the line this frame is already placed
    // as finished.
    CheckFinishedBikes();
    Order(_bikes);
}

void BikeRaceInfoController::CheckFinishedBikes()
{
    const GameManager* manager = GameManager::Current();
    const Game* game = Game::Instance();
    CheckFinishedBikes(
        manager != nullptr ? manager->startDistanceToFinish : 0.0f, game != nullptr ? game->Timer() : 0.0f);
}

// An unfinished entry follows its bike; once marked, its time and distance no longer change. With
// the line at 2000, a bike at 1999.5 stays in the race, and at 2000.4 on the next frame it
// finishes with that frame's clock.
void BikeRaceInfoController::CheckFinishedBikes(float finishZ, float clock)
{
    for (BikeRaceInfo& entry : _bikes) {
        if (entry.Finish) {
            continue;
        }
        if (const engine::GameObject* bike = entry.Bike.get()) {
            entry.ZPosition = bike->transform()->position().z;
        }
        if (entry.ZPosition >= finishZ) {
            entry.Time = clock;
            entry.Finish = true;
        }
    }
}

// A place is 1 plus the number of racers ahead, each comparison adding 0 or 1. With finish times
// 61.0 and 63.5 and three others at 900, 900 and 850, the places are 1, 2, 3, 3 and 5.
void BikeRaceInfoController::Order(std::vector<BikeRaceInfo>& bikes)
{
    for (BikeRaceInfo& entry : bikes) {
        int32_t ahead = 0;
        for (const BikeRaceInfo& other : bikes) {
            if (&other == &entry) {
                continue;
            }
            if (entry.Finish) {
                // Racers crossing in the same frame share one clock value, so the distance frozen
                // at the finish separates them.
                ahead += other.Finish
                    && (other.Time < entry.Time
                        || (other.Time == entry.Time && other.ZPosition > entry.ZPosition));
            } else {
                ahead += other.Finish || other.ZPosition > entry.ZPosition;
            }
        }
        entry.Position = 1 + ahead;
    }
}

int32_t BikeRaceInfoController::GetBikePosition(const engine::GameObject* bike) const
{
    for (const BikeRaceInfo& entry : _bikes) {
        // The null test keeps a null argument from matching an entry that has no bike.
        if (bike != nullptr && entry.Bike.get() == bike) {
            return entry.Position;
        }
    }
    return -1;
}
