/*
 * Changes progress through the game's own managers and static state, so the new values apply at
 * once. The level and currency commands also write the result to the save store, while the stage
 * commands only call or set the campaign manager.
 */
#ifdef LANESPLIT_DEV

#include "game/ride/Cheats/CheatGameConsole.h"

#include "game/modes/LevelsData/CampaignModeManager.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Save/SaveConstants.h"
#include "game/ride/Save/SaveHelper.h"
#include "game/ride/Screens/GameScreens.h"

#include "engine/core/log.h"

void CheatGameConsole::UnlockAllStageLevel()
{
    CampaignModeManager::Instance()->UnlockAllStageLevel();
}

void CheatGameConsole::SetLevel(int32_t level)
{
    PlayerStats::level = level;
    SaveHelper::SaveInt(SaveConstants::level, PlayerStats::level);
}

void CheatGameConsole::AddGem(int32_t amount)
{
    GameData::AddCurrency(EResourceType::Gem, amount, true);
    // Stores the balance read back after the change, not the amount, so the save matches what the
    // game holds.
    SaveHelper::SaveInt(SaveConstants::totalGem, GameData::GetCurrency(EResourceType::Gem));
}

void CheatGameConsole::AddCash(int32_t amount)
{
    GameData::AddCurrency(EResourceType::Gold, amount, true);
    SaveHelper::SaveInt(SaveConstants::totalGold, GameData::GetCurrency(EResourceType::Gold));
}

void CheatGameConsole::UnlockAllModes()
{
    // Level 5 becomes 13 and is saved; level 20 is left alone and nothing is written.
    if (PlayerStats::level < kAllModesLevel) {
        SetLevel(kAllModesLevel);
    }
}

void CheatGameConsole::UnlockAllMotorcycles()
{
    MotorManager::UnlockAllMotors();
    // The bikes are unlocked even when the menu screen isn't there; only the refresh is skipped.
    if (IMenuMainUI* home = GameScreens::Get<IMenuMainUI>()) {
        home->AdjustGarageLock();
        if (IMenuThumbnailManager* thumbnails = GameScreens::Thumbnails()) {
            thumbnails->RefreshAllThumbnails();
        }
    }
}

void CheatGameConsole::ChangeStageData(bool isNew)
{
    CampaignModeManager::Instance()->IsLevelNew = isNew;
    engine::Debug::Log(std::string("Stage data changed to ") + (isNew ? "New" : "Old"));
}

#endif // LANESPLIT_DEV
