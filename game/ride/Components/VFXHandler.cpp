/*
 * Schedules the despawn on every enable, so each reuse gets its own wait; without a pool nothing
 * happens.
 */
#include "game/ride/Components/VFXHandler.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Patterns/Pool/PoolManager.h"

#include "engine/core/game_object.h"

void VFXHandler::OnEnable()
{
    if (Zarvo::PoolManager* pool = Zarvo::Main::Pool()) {
        pool->Despawn(gameObject(), lifeTime, false);
    }
}
