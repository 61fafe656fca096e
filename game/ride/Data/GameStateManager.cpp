/*
 * Clears only live race state; the player's selection, rain and snow stay.
 */
#include "game/ride/Data/GameStateManager.h"

void GameStateManager::Reset()
{
    isInCrossroad = false;
    gameState = GameState::Running;
    motorState = MotorState::Going;
    isLensFlareActive = false;
}
