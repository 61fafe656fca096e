// libFuzzer target for the race records and save groups as they are read back from the
// preferences. The input is the store's contents, one entry a line: "key=text" stores a text,
// "i:key=number" an integer and "f:key=number" a float (the native values of the player data).
// Each input gets a fresh Runtime: the stored values are put in the store, then the game starts as
// a launch does (the bike catalogue, then every group) and the player data is read. Round trip:
// every group is saved into an emptied store; those texts, loaded into records at their defaults
// and saved again, must give the same store.
//
// Seeds: corpus/ride_save/; dictionary: dict/ride_save.dict.

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/RaceRecords.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Save/SaveManager.h"
#include "tests/fuzz/fuzz_support.h"

#include "engine/core/runtime.h"
#include "engine/io/preferences.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

using lanesplit::fuzz::Check;
using lanesplit::fuzz::Fail;
using lanesplit::fuzz::Printable;

// Every group written from the records into an emptied store; the store's text. The selected bike
// is left out: it is stored only while owned, so it is checked on its own.
std::string SaveEveryGroup(engine::io::PreferencesStore& store)
{
    store.DeleteAll();
    SaveManager::SaveSettings();
    SaveManager::SaveControllerStates();
    SaveManager::SavePlayerStats();
    SaveManager::SavePlayerActions();
    SaveManager::SaveTutorials();
    SaveManager::SaveSelections();
    SaveManager::SaveLockInfo();
    SaveManager::SaveGloves();
    SaveManager::SaveAllMotorStats();
    return store.Serialize();
}

// What any load must leave, whatever was stored.
void CheckLoaded()
{
    Check(Globals::gloveOwningList.size() == static_cast<size_t>(Globals::gloveCount),
        "the glove list does not hold one flag per glove");
    const int32_t bikes = MotorManager::GetMotorCount();
    Check(bikes > 0, "the catalogue is empty");
    Check(GameStateManager::selectedMotorIndex >= 0 && GameStateManager::selectedMotorIndex < bikes,
        "the selected bike is outside the catalogue");
}

void ReadPlayerData()
{
    (void)GameData::GetCurrency(EResourceType::Gold);
    (void)GameData::GetCurrency(EResourceType::Gem);
    (void)GameData::IsSoundMusic();
    (void)GameData::IsSoundSFX();
    (void)GameData::MusicVolume();
    (void)GameData::PlayerName();
    (void)GameData::FreeCoinRewardResetTime();
    (void)GameData::FreeGemRewardResetTime();
    (void)GameData::IsUnlockTheme(GameData::SelectedTheme());
    (void)GameData::GetCarWatchAds(GameStateManager::selectedMotorIndex);
    for (const GameMode mode : {GameMode::Career, GameMode::Endless, GameMode::Dual}) {
        (void)GameData::GetLevel(mode);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ride_records::RestoreRaceRecords();
    {
        std::unique_ptr<engine::Runtime> runtime = lanesplit::fuzz::FreshRuntime();
        auto& store = *engine::GetOrAddSubsystem<engine::io::PreferencesStore>();
        lanesplit::fuzz::PutPreferences(store, lanesplit::fuzz::AsText(data, size));

        MotorManager::Instance();
        Globals::InitializeSettings();
        CheckLoaded();
        ReadPlayerData();

        const int32_t selected = GameStateManager::selectedMotorIndex;
        if (MotorManager::Instance()->motorProperties[static_cast<size_t>(selected)]->isOwned) {
            SaveManager::SaveSelectedMotorIndex();
            SaveManager::LoadSelectedMotorIndex();
            Check(GameStateManager::selectedMotorIndex == selected, "the selected bike did not come back");
        }

        const std::string first = SaveEveryGroup(store);
        ride_records::RestoreRaceRecords();
        std::string reason;
        if (!store.Deserialize(first, &reason)) {
            Fail("the saved groups do not read back as preferences: " + reason);
        }
        SaveManager::LoadMotorStats();
        Globals::InitializeSettings();
        CheckLoaded();
        const std::string second = SaveEveryGroup(store);
        if (first != second) {
            Fail("saved, loaded and saved again, the groups changed:\n" + Printable(first, 4000) + "\n---\n"
                + Printable(second, 4000));
        }
    }
    ride_records::RestoreRaceRecords();
    return 0;
}
