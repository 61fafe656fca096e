/*
 * Builds the versus race's object and registers it, with the bot templates first. Build only joins
 * the parts; the race starts when Init is called on the Game component.
 */
#include "game/modes/MultiPlayerMode/VersusRaceTemplate.h"

#include "game/modes/MultiPlayerMode/BikeSpawner.h"
#include "game/modes/MultiPlayerMode/BotTemplates.h"
#include "game/modes/MultiPlayerMode/Checkpoint.h"
#include "game/modes/MultiPlayerMode/Game.h"

#include "engine/core/game_object.h"
#include "engine/io/resources.h"

engine::GameObject* VersusRaceTemplate::Build()
{
    engine::GameObject* root = engine::GameObject::Create("VersusRace");
    auto* game = root->AddComponent<Game>();
    // Game reaches both helpers through these references, and its Init skips whichever is empty.
    game->_checkpoint = root->AddComponent<Checkpoint>();
    game->_BikeSpawner = root->AddComponent<BikeSpawner>();
    return root;
}

void VersusRaceTemplate::Register()
{
    BotTemplates::Register();
    engine::Resources::RegisterPrefab(kPath, [] { return Build(); });
}
