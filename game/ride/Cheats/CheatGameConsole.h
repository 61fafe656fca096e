#pragma once
// Developer commands that change the player's progress directly, offered by the developer console
// while testing (developer builds only). None of them flushes the preference store: their values
// persist with the game's next flush.
//
// The console belongs to the layer below the app, which registers the commands:
//
//     CheatGameConsole::AddCommands(*engine::GetOrAddSubsystem<platform::console::Console>());

#ifdef LANESPLIT_DEV

#include <array>
#include <cstdint>
#include <string_view>

class CheatGameConsole {
public:
    // Every campaign stage and level unlocked, every level's star back to None, in memory only.
    static void UnlockAllStageLevel();
    // The player's level, stored.
    static void SetLevel(int32_t level);
    // Adds to the gems or the gold (never below 0) and stores the balance again.
    static void AddGem(int32_t amount);
    static void AddCash(int32_t amount);
    // Raises the player's level to 13, where every mode is open; a higher level stays.
    static void UnlockAllModes();
    // Owns every bike; in the garage its lock view and the thumbnails follow.
    static void UnlockAllMotorcycles();
    // Sets the campaign's table flag and says so; the table in use follows the remote switch.
    static void ChangeStageData(bool isNew);

    // The player level at which every mode is open.
    static constexpr int32_t kAllModesLevel = 13;

    // Registers the commands, in this order, with a console offering
    // AddCommand(name, description, void (*)(Args...)).
    template <typename Console>
    static void AddCommands(Console& console)
    {
        console.AddCommand("cheat_unlock_all_stage_level", "Unlocks all stage levels in campaign mode",
            &CheatGameConsole::UnlockAllStageLevel);
        console.AddCommand("cheat_set_level", "Sets the player's level", &CheatGameConsole::SetLevel);
        console.AddCommand("cheat_add_gem", "Adds gem", &CheatGameConsole::AddGem);
        console.AddCommand("cheat_add_cash", "Add gold", &CheatGameConsole::AddCash);
        console.AddCommand(
            "cheat_unlock_all_modes", "Unlocks all game modes", &CheatGameConsole::UnlockAllModes);
        console.AddCommand("cheat_unlock_all_motorcycles", "Unlocks all motorcycles",
            &CheatGameConsole::UnlockAllMotorcycles);
        console.AddCommand(
            "cheat_change_stage_data", "Changes the stage data", &CheatGameConsole::ChangeStageData);
    }
};

#endif // LANESPLIT_DEV
