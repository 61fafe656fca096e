/*
 * Keeps a single persistent instance; a duplicate returns before it can replace the reference or
 * be marked persistent.
 */
#include "game/ride/Components/APIGO.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"

void APIGO::Awake()
{
    if (instance && instance.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
}
