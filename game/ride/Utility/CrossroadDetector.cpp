/*
 * Writes one shared flag from both events without counting colliders, so the latest event decides
 * its value.
 */
#include "game/ride/Utility/CrossroadDetector.h"

#include "game/ride/Data/GameStateManager.h"

void CrossroadDetector::OnTriggerEnter(engine::Collider* /*other*/)
{
    GameStateManager::isInCrossroad = true;
}

void CrossroadDetector::OnTriggerExit(engine::Collider* /*other*/)
{
    GameStateManager::isInCrossroad = false;
}
