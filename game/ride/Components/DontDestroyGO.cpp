/*
 * Marks the object persistent on waking, with no check for duplicates.
 */
#include "game/ride/Components/DontDestroyGO.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

void DontDestroyGO::Awake()
{
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}
