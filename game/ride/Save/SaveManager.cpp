/*
 * Copies game state between the classes that hold it at run time and the text store behind
 * SaveHelper. Each group of values has a load and a save that must use the same keys and the same
 * value types, since a mismatch makes the load fall back to its default. The bike catalogue has to
 * be filled before its stored values are loaded, because the load walks the existing entries. The
 * group saves change only the store's memory; SaveAllGameData then writes it to disk, so it
 * belongs after them.
 */
#include "game/ride/Save/SaveManager.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/LockInfo.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/SaveConstants.h"
#include "game/ride/Save/SaveHelper.h"
#include "game/ride/Utility/SingleBehaviour.h"

#include "engine/core/screen.h"
#include "engine/core/vector.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace {

// A per-bike or per-glove key: the table key followed by the number in decimal.
std::string Numbered(std::string_view key, int32_t number)
{
    // The view is copied into a string first because a string_view cannot be joined to a string
    // with + directly. No separator is added: "gloveIsOwned" and 3 give "gloveIsOwned3".
    return std::string(key) + std::to_string(number);
}

// Reads the enum as its underlying number. The default is turned into a number for LoadInt and the
// result is cast back, so a missing or unparsable entry gives exactly the default. Because saves
// hold numbers, new enumerators belong at the end, where they leave existing numbers alone.
template <typename E>
E LoadEnum(std::string_view key, E defaultValue)
{
    return static_cast<E>(SaveHelper::LoadInt(key, static_cast<std::underlying_type_t<E>>(defaultValue)));
}

// Counterpart of LoadEnum; both go through the underlying type, so a value reads back as it was
// written.
template <typename E>
void SaveEnum(std::string_view key, E value)
{
    SaveHelper::SaveInt(key, static_cast<std::underlying_type_t<E>>(value));
}

// Picks a starting quality for players with no stored choice. The bounds are inclusive: 1080 gives
// High, 1079 and 500 give Medium, 499 gives Low.
GraphicsQuality DefaultGraphicsForHeight(int32_t height)
{
    if (height >= 1080) {
        return GraphicsQuality::High;
    }
    return height >= 500 ? GraphicsQuality::Medium : GraphicsQuality::Low;
}

// A catalogue entry and its stored keys, as one list for the load and the save.
struct MotorKeys {
    std::string owned;
    std::string power;
    std::string handling;
    std::string braking;
    // Only a base key: SaveVec3 and LoadVec3 add the component digit, so bike 1 ends up with three
    // entries ending in "10", "11" and "12".
    std::string thumb;
};

// Fills MotorKeys by position, so the order here must follow the order of its fields. All of them
// are strings, so a swapped pair would still compile and would mix up, for example, power and
// braking levels. Going through this one function keeps LoadMotorStats and SaveMotorStatsByIndex
// on the same keys.
MotorKeys KeysOf(int32_t uniqueId)
{
    return {Numbered(SaveConstants::motorIsOwned, uniqueId),
        Numbered(SaveConstants::motorPowerUpgradeCur, uniqueId),
        Numbered(SaveConstants::motorHandlingUpgradeCur, uniqueId),
        Numbered(SaveConstants::motorBrakingUpgradeCur, uniqueId),
        Numbered(SaveConstants::motorSelectedColorThumbPosition, uniqueId)};
}

// The catalogue entry at `index`, nullptr when there is none.
MotorProperties* MotorAt(int32_t index)
{
    MotorManager* manager = MotorManager::Instance();
    // The negative test comes before the cast to an unsigned type. An entry inside the list can
    // itself be null, so callers test the result once for both cases.
    if (index < 0 || static_cast<size_t>(index) >= manager->motorProperties.size()) {
        return nullptr;
    }
    return manager->motorProperties[static_cast<size_t>(index)].get();
}

} // namespace

// With an empty store the game starts with Career, OneWay, Highway and Noon.
void SaveManager::LoadSelections()
{
    GameStateManager::gameMode = LoadEnum(SaveConstants::lastSelectedGameMode, GameMode::Career);
    GameStateManager::difficultyMode
        = LoadEnum(SaveConstants::lastSelectedDifficultyMode, DifficultyMode::OneWay);
    GameStateManager::location = LoadEnum(SaveConstants::lastSelectedLocation, Location::Highway);
    GameStateManager::timeOfDay = LoadEnum(SaveConstants::lastSelectedTimeOfDay, TimeOfDay::Noon);
}

void SaveManager::SaveSelections()
{
    SaveEnum(SaveConstants::lastSelectedGameMode, GameStateManager::gameMode);
    SaveEnum(SaveConstants::lastSelectedDifficultyMode, GameStateManager::difficultyMode);
    SaveEnum(SaveConstants::lastSelectedLocation, GameStateManager::location);
    SaveEnum(SaveConstants::lastSelectedTimeOfDay, GameStateManager::timeOfDay);
}

// Each value has its own fallback, so one unreadable entry does not reset the other controls. On a
// first start this gives button steering, manual throttle, automatic gears and separate brakes.
void SaveManager::LoadControllerStates()
{
    ControllerStates::steeringType = LoadEnum(SaveConstants::steeringType, SteeringType::Buttons);
    ControllerStates::throttleType = LoadEnum(SaveConstants::throttleType, ThrottleType::Manual);
    ControllerStates::gearType = LoadEnum(SaveConstants::gearType, GearType::Auto);
    ControllerStates::detachBrakes = SaveHelper::LoadBool(SaveConstants::detachBrakes, true);
    ControllerStates::invertControls = SaveHelper::LoadBool(SaveConstants::invertControls, false);
    ControllerStates::sensitivity = SaveHelper::LoadFloat(SaveConstants::sensitivity, 0.5f);
    ControllerStates::calibrationOffset = SaveHelper::LoadFloat(SaveConstants::calibrationOffset, 0.0f);
}

void SaveManager::SaveControllerStates()
{
    SaveEnum(SaveConstants::steeringType, ControllerStates::steeringType);
    SaveEnum(SaveConstants::throttleType, ControllerStates::throttleType);
    SaveEnum(SaveConstants::gearType, ControllerStates::gearType);
    SaveHelper::SaveBool(SaveConstants::detachBrakes, ControllerStates::detachBrakes);
    SaveHelper::SaveBool(SaveConstants::invertControls, ControllerStates::invertControls);
    SaveHelper::SaveFloat(SaveConstants::sensitivity, ControllerStates::sensitivity);
    SaveHelper::SaveFloat(SaveConstants::calibrationOffset, ControllerStates::calibrationOffset);
}

// Audio values go in through the manager's setters, while the remaining settings are assigned
// directly to static fields. The AudioManager instance must exist by now, as it is used without a
// null test.
void SaveManager::LoadSettings()
{
    AudioManager* audio = SingleBehaviour<AudioManager>::Instance();
    audio->SetMusicMute(SaveHelper::LoadBool(SaveConstants::musicMute, false));
    audio->SetSfxMute(SaveHelper::LoadBool(SaveConstants::sfxMute, false));
    audio->SetMusicVolume(SaveHelper::LoadFloat(SaveConstants::musicVolume, 0.7f));
    audio->SetSfxVolume(SaveHelper::LoadFloat(SaveConstants::sfxVolume, 0.7f));
    Globals::driveOnLeft = SaveHelper::LoadBool(SaveConstants::driveOnLeft, false);
    Globals::showWeatherEffects = SaveHelper::LoadBool(SaveConstants::showWeatherEffects, true);
    Globals::showBloodEffects = SaveHelper::LoadBool(SaveConstants::showBloodEffects, false);
    GameStateManager::trafficDensityForRelaxMode
        = SaveHelper::LoadInt(SaveConstants::trafficDensityForRelaxMode, 50);
    Globals::speedUnit = LoadEnum(SaveConstants::speedUnit, SpeedUnit::Kmh);
    // The height is queried on every load, but matters only when no readable quality is stored.
    // After the first SaveSettings the chosen quality is in the store, and a later change of
    // screen height no longer affects it.
    Globals::graphicsQuality
        = LoadEnum(SaveConstants::graphics, DefaultGraphicsForHeight(engine::Screen::height()));
    // Comes after the assignment so that the loaded quality is already in place when it runs.
    Globals::AdjustGraphicsQuality();
}

// Stores the current values whether or not the player changed them, so defaults taken at load
// become stored choices.
void SaveManager::SaveSettings()
{
    const AudioManager* audio = SingleBehaviour<AudioManager>::Instance();
    SaveHelper::SaveBool(SaveConstants::musicMute, audio->musicMute);
    SaveHelper::SaveBool(SaveConstants::sfxMute, audio->sfxMute);
    SaveHelper::SaveFloat(SaveConstants::musicVolume, audio->musicVolume);
    SaveHelper::SaveFloat(SaveConstants::sfxVolume, audio->sfxVolume);
    SaveHelper::SaveBool(SaveConstants::driveOnLeft, Globals::driveOnLeft);
    SaveHelper::SaveBool(SaveConstants::showWeatherEffects, Globals::showWeatherEffects);
    SaveHelper::SaveBool(SaveConstants::showBloodEffects, Globals::showBloodEffects);
    SaveEnum(SaveConstants::graphics, Globals::graphicsQuality);
    SaveEnum(SaveConstants::speedUnit, Globals::speedUnit);
    SaveHelper::SaveInt(
        SaveConstants::trafficDensityForRelaxMode, GameStateManager::trafficDensityForRelaxMode);
}

void SaveManager::LoadPlayerStats()
{
    PlayerStats::totalGem = SaveHelper::LoadInt(SaveConstants::totalGem, 0);
    PlayerStats::totalGold = SaveHelper::LoadInt(SaveConstants::totalGold, 0);
    PlayerStats::experience = SaveHelper::LoadInt(SaveConstants::experience, 0);
    // A new player starts at level 1, with experience and both currencies at 0.
    PlayerStats::level = SaveHelper::LoadInt(SaveConstants::level, 1);
    PlayerStats::localMaxScoreEndlessOneWay
        = SaveHelper::LoadInt(SaveConstants::localMaxScoreEndlessOneWay, 0);
    PlayerStats::localMaxScoreEndlessTwoWay
        = SaveHelper::LoadInt(SaveConstants::localMaxScoreEndlessTwoWay, 0);
    PlayerStats::localMaxScoreTimeTrialOneWay
        = SaveHelper::LoadInt(SaveConstants::localMaxScoreTimeTrialOneWay, 0);
    PlayerStats::localMaxScoreTimeTrialTwoWay
        = SaveHelper::LoadInt(SaveConstants::localMaxScoreTimeTrialTwoWay, 0);
    // The two lifetime currency counters are stored under names of their own.
    PlayerStats::lifetimeGem = SaveHelper::LoadInt(SaveConstants::lifetimeCash, 0);
    PlayerStats::lifetimeCoin = SaveHelper::LoadInt(SaveConstants::lifetimeGold, 0);
    PlayerStats::lifetimePlayCount = SaveHelper::LoadInt(SaveConstants::lifetimePlayCount, 0);
    PlayerStats::lifetimePlayTime = SaveHelper::LoadInt(SaveConstants::lifetimePlayTime, 0);
    PlayerStats::lifetimeContinued = SaveHelper::LoadInt(SaveConstants::lifetimeContinued, 0);
    // Distance, the two timers and the top speed use LoadFloat, in line with SaveFloat in
    // SavePlayerStats. Changing one side to integers would lose a value such as "12.5", which does
    // not parse as an integer.
    PlayerStats::lifetimeDistanceTraveled
        = SaveHelper::LoadFloat(SaveConstants::lifetimeDistanceTraveled, 0.0f);
    PlayerStats::lifetimeOpposingLaneTimer
        = SaveHelper::LoadFloat(SaveConstants::lifetimeOpposingLaneTimer, 0.0f);
    PlayerStats::lifetimeWheelieTimer = SaveHelper::LoadFloat(SaveConstants::lifetimeWheelieTimer, 0.0f);
    PlayerStats::lifetimeMaxSpeed = SaveHelper::LoadFloat(SaveConstants::lifetimeMaxSpeed, 0.0f);
    PlayerStats::lifetimeCrashes = SaveHelper::LoadInt(SaveConstants::lifetimeCrashes, 0);
    PlayerStats::lifetimeOvertakes = SaveHelper::LoadInt(SaveConstants::lifetimeOvertakes, 0);
    PlayerStats::lifetimePlayCountAboveUlvarra
        = SaveHelper::LoadInt(SaveConstants::lifetimePlayCountAboveUlvarra, 0);
}

// Writes the whole set from PlayerStats, so LoadPlayerStats has to run first in a session;
// otherwise the fields' initial values would replace the stored progress.
void SaveManager::SavePlayerStats()
{
    SaveHelper::SaveInt(SaveConstants::totalGem, PlayerStats::totalGem);
    SaveHelper::SaveInt(SaveConstants::totalGold, PlayerStats::totalGold);
    SaveHelper::SaveInt(SaveConstants::experience, PlayerStats::experience);
    SaveHelper::SaveInt(SaveConstants::level, PlayerStats::level);
    SaveHelper::SaveInt(SaveConstants::localMaxScoreEndlessOneWay, PlayerStats::localMaxScoreEndlessOneWay);
    SaveHelper::SaveInt(SaveConstants::localMaxScoreEndlessTwoWay, PlayerStats::localMaxScoreEndlessTwoWay);
    SaveHelper::SaveInt(
        SaveConstants::localMaxScoreTimeTrialOneWay, PlayerStats::localMaxScoreTimeTrialOneWay);
    SaveHelper::SaveInt(
        SaveConstants::localMaxScoreTimeTrialTwoWay, PlayerStats::localMaxScoreTimeTrialTwoWay);
    // The same pairing as in LoadPlayerStats: the gem counter goes under lifetimeCash and the coin
    // counter under lifetimeGold. Changing a key on one side alone would make that counter come
    // back as 0 or as an old value.
    SaveHelper::SaveInt(SaveConstants::lifetimeCash, PlayerStats::lifetimeGem);
    SaveHelper::SaveInt(SaveConstants::lifetimeGold, PlayerStats::lifetimeCoin);
    SaveHelper::SaveInt(SaveConstants::lifetimePlayCount, PlayerStats::lifetimePlayCount);
    SaveHelper::SaveInt(SaveConstants::lifetimePlayTime, PlayerStats::lifetimePlayTime);
    SaveHelper::SaveInt(SaveConstants::lifetimeContinued, PlayerStats::lifetimeContinued);
    SaveHelper::SaveFloat(SaveConstants::lifetimeDistanceTraveled, PlayerStats::lifetimeDistanceTraveled);
    SaveHelper::SaveFloat(SaveConstants::lifetimeOpposingLaneTimer, PlayerStats::lifetimeOpposingLaneTimer);
    SaveHelper::SaveFloat(SaveConstants::lifetimeWheelieTimer, PlayerStats::lifetimeWheelieTimer);
    SaveHelper::SaveFloat(SaveConstants::lifetimeMaxSpeed, PlayerStats::lifetimeMaxSpeed);
    SaveHelper::SaveInt(SaveConstants::lifetimeCrashes, PlayerStats::lifetimeCrashes);
    SaveHelper::SaveInt(SaveConstants::lifetimeOvertakes, PlayerStats::lifetimeOvertakes);
    SaveHelper::SaveInt(
        SaveConstants::lifetimePlayCountAboveUlvarra, PlayerStats::lifetimePlayCountAboveUlvarra);
}

// These two flags are handled apart from the statistics, so opening a menu can be recorded without
// storing every counter.
void SaveManager::LoadPlayerActions()
{
    PlayerStats::everOpenedProfileMenu = SaveHelper::LoadBool(SaveConstants::everOpenedProfileMenu, false);
    PlayerStats::everOpenedCareerHelpMenu
        = SaveHelper::LoadBool(SaveConstants::everOpenedCareerHelpMenu, false);
}

void SaveManager::SavePlayerActions()
{
    SaveHelper::SaveBool(SaveConstants::everOpenedProfileMenu, PlayerStats::everOpenedProfileMenu);
    SaveHelper::SaveBool(SaveConstants::everOpenedCareerHelpMenu, PlayerStats::everOpenedCareerHelpMenu);
}

namespace {

// The tutorial flags with their keys, in the table's order.
template <typename F>
void ForEachTutorial(F&& visit)
{
    // Each call hands over the key and the field itself, not a copy, so the same list serves
    // LoadFlag, which writes the field, and SaveFlag, which reads it. A new tutorial flag needs
    // one line here to be both loaded and saved.
    visit(SaveConstants::everShownTutorialProfile, PlayerStats::everShownTutorialProfile);
    visit(SaveConstants::everShownTutorialCareer, PlayerStats::everShownTutorialCareer);
    visit(SaveConstants::everShownTutorialThrottle, PlayerStats::everShownTutorialThrottle);
    visit(SaveConstants::everShownTutorialBrake, PlayerStats::everShownTutorialBrake);
    visit(SaveConstants::everShownTutorialTimeLeft, PlayerStats::everShownTutorialTimeLeft);
    visit(SaveConstants::everShownTutorialHighSpeed, PlayerStats::everShownTutorialHighSpeed);
    visit(SaveConstants::everShownTutorialWheelie, PlayerStats::everShownTutorialWheelie);
    visit(SaveConstants::everShownTutorialOvertake, PlayerStats::everShownTutorialOvertake);
}

// The unlock flags with their keys, in the table's order.
template <typename F>
void ForEachUnlock(F&& visit)
{
    // Works like ForEachTutorial, for LockInfo. A key paired with the wrong field would still load
    // and save consistently, yet existing saves would then unlock the wrong item, so compare both
    // names when adding a line.
    visit(SaveConstants::endlessOneWayLevelOwned, LockInfo::endlessOneWayLevelOwned);
    visit(SaveConstants::endlessTwoWayLevelOwned, LockInfo::endlessTwoWayLevelOwned);
    visit(SaveConstants::timeTrialOneWayLevelOwned, LockInfo::timeTrialOneWayLevelOwned);
    visit(SaveConstants::timeTrialTwoWayLevelOwned, LockInfo::timeTrialTwoWayLevelOwned);
    visit(SaveConstants::relaxOneWayLevelOwned, LockInfo::relaxOneWayLevelOwned);
    visit(SaveConstants::relaxTwoWayLevelOwned, LockInfo::relaxTwoWayLevelOwned);
    visit(SaveConstants::highwayEveningOwned, LockInfo::highwayEveningOwned);
    visit(SaveConstants::highwayNightOwned, LockInfo::highwayNightOwned);
    visit(SaveConstants::desertNoonOwned, LockInfo::desertNoonOwned);
    visit(SaveConstants::desertEveningOwned, LockInfo::desertEveningOwned);
    visit(SaveConstants::desertNightOwned, LockInfo::desertNightOwned);
    visit(SaveConstants::cityNoonOwned, LockInfo::cityNoonOwned);
    visit(SaveConstants::cityEveningOwned, LockInfo::cityEveningOwned);
    visit(SaveConstants::cityNightOwned, LockInfo::cityNightOwned);
    visit(SaveConstants::winterNoonOwned, LockInfo::winterNoonOwned);
    visit(SaveConstants::winterEveningOwned, LockInfo::winterEveningOwned);
    visit(SaveConstants::winterNightOwned, LockInfo::winterNightOwned);
}

// The field is always overwritten: with no stored value it becomes false, whatever it held before.
// Setting a flag in memory therefore does not survive a load unless it was saved first.
void LoadFlag(std::string_view key, bool& flag)
{
    flag = SaveHelper::LoadBool(key, false);
}

// Takes the field by const reference, so a save pass cannot change the flags it visits.
void SaveFlag(std::string_view key, const bool& flag)
{
    SaveHelper::SaveBool(key, flag);
}

} // namespace

// Passes the plain function as the visitor; the save below differs only in the function it passes.
void SaveManager::LoadTutorials()
{
    ForEachTutorial(LoadFlag);
}

void SaveManager::SaveTutorials()
{
    ForEachTutorial(SaveFlag);
}

// Resets every listed unlock flag from the store, so an unlock made in memory needs SaveLockInfo
// before this runs again.
void SaveManager::LoadLockInfo()
{
    ForEachUnlock(LoadFlag);
}

void SaveManager::SaveLockInfo()
{
    ForEachUnlock(SaveFlag);
}

// Merges stored progress into the catalogue. Ownership and upgrade levels fall back to what the
// entry already holds, so a bike that was never saved keeps its catalogue values, including bikes
// that are owned from the start. An empty catalogue makes this do nothing, which is why it must be
// filled first.
void SaveManager::LoadMotorStats()
{
    MotorManager* manager = MotorManager::Instance();
    for (size_t index = 0; index < manager->motorProperties.size(); ++index) {
        MotorProperties* motor = manager->motorProperties[index].get();
        // An empty slot is skipped but still counts as a position, so the index passed on below
        // stays in step with the list.
        if (motor == nullptr) {
            continue;
        }
        // The keys use the unique id rather than the position, so reordering the list does not
        // hand one bike's upgrades to another. The id found here must equal the entry's uniqueId,
        // which the save uses.
        const MotorKeys keys
            = KeysOf(MotorManager::GetMotorIdUniqueBySelectionIndex(static_cast<int32_t>(index)));
        motor->isOwned = SaveHelper::LoadBool(keys.owned, motor->isOwned);
        motor->powerUpgradeCur = SaveHelper::LoadInt(keys.power, motor->powerUpgradeCur);
        motor->handlingUpgradeCur = SaveHelper::LoadInt(keys.handling, motor->handlingUpgradeCur);
        motor->brakingUpgradeCur = SaveHelper::LoadInt(keys.braking, motor->brakingUpgradeCur);
        // The fallback is the default thumb position, not the currently selected one as with the
        // fields above. Each component is looked up separately, so x can come from the store while
        // y keeps its default.
        const engine::Vector3& thumb = motor->defaultColorThumbPosition;
        motor->selectedColorThumbPosition = SaveHelper::LoadVec3(keys.thumb, thumb.x, thumb.y, thumb.z);
    }
}

// Stores one bike. An index outside the list or an empty slot writes nothing and leaves existing
// entries alone.
void SaveManager::SaveMotorStatsByIndex(int32_t selectionIndex)
{
    const MotorProperties* motor = MotorAt(selectionIndex);
    if (motor == nullptr) {
        return;
    }
    const MotorKeys keys = KeysOf(motor->uniqueId);
    SaveHelper::SaveBool(keys.owned, motor->isOwned);
    SaveHelper::SaveInt(keys.power, motor->powerUpgradeCur);
    SaveHelper::SaveInt(keys.handling, motor->handlingUpgradeCur);
    SaveHelper::SaveInt(keys.braking, motor->brakingUpgradeCur);
    const engine::Vector3& thumb = motor->selectedColorThumbPosition;
    SaveHelper::SaveVec3(keys.thumb, thumb.x, thumb.y, thumb.z);
}

// Stores just the selected bike, enough after an upgrade or colour change on it; changes to other
// bikes need SaveAllMotorStats or their own index.
void SaveManager::SaveCurrentMotorStats()
{
    SaveMotorStatsByIndex(GameStateManager::selectedMotorIndex);
}

void SaveManager::SaveAllMotorStats()
{
    const int32_t count = MotorManager::GetMotorCount();
    // Empty slots need no test here, since SaveMotorStatsByIndex skips them.
    for (int32_t index = 0; index < count; ++index) {
        SaveMotorStatsByIndex(index);
    }
}

// The store holds a unique id while the game works with a list index, so the id is translated
// here. Without a stored id, the bike with id 1 is looked up.
void SaveManager::LoadSelectedMotorIndex()
{
    GameStateManager::selectedMotorIndex = MotorManager::GetSelectionIdUniqueByMotorId(
        SaveHelper::LoadInt(SaveConstants::lastSelectedMotorId, 1));
}

void SaveManager::SaveSelectedMotorIndex()
{
    const MotorProperties* motor = MotorAt(GameStateManager::selectedMotorIndex);
    // Only an owned bike is remembered. If id 2 is stored and the player is looking at an unowned
    // bike with id 5, the entry stays 2 and the next start returns to bike 2. After a purchase,
    // isOwned must be set before this call for the new bike to be kept.
    if (motor != nullptr && motor->isOwned) {
        SaveHelper::SaveInt(SaveConstants::lastSelectedMotorId, motor->uniqueId);
    }
}

void SaveManager::LoadGloves()
{
    Globals::selectedGloveIndex = SaveHelper::LoadInt(SaveConstants::selectedGloveId, 0);
    // The start-up fills the list first; a shorter one grows, so no stored flag is dropped.
    std::vector<bool>& owned = Globals::gloveOwningList;
    // Testing for a positive count first matters because a negative one would become a huge size
    // in the cast. With a count of 5 and a list of 3, two false entries are added; a longer list
    // is left at its size.
    if (Globals::gloveCount > 0 && owned.size() < static_cast<size_t>(Globals::gloveCount)) {
        owned.resize(static_cast<size_t>(Globals::gloveCount), false);
    }
    for (int32_t i = 0; i < Globals::gloveCount; ++i) {
        // The first glove counts as owned when nothing is stored, which fits the fallback
        // selection of index 0. The others start as not owned, and whatever the list held before
        // is replaced.
        owned[static_cast<size_t>(i)]
            = SaveHelper::LoadBool(Numbered(SaveConstants::gloveIsOwned, i), i == 0);
    }
}

void SaveManager::SaveGloves()
{
    SaveHelper::SaveInt(SaveConstants::selectedGloveId, Globals::selectedGloveIndex);
    const std::vector<bool>& owned = Globals::gloveOwningList;
    // Stops at the shorter of the count and the list, so nothing is read past the end. With a
    // count of 5 and a list of 3, gloves 0 to 2 are written and the stored flags of 3 and 4 stay
    // untouched.
    for (int32_t i = 0; i < Globals::gloveCount && static_cast<size_t>(i) < owned.size(); ++i) {
        SaveHelper::SaveBool(Numbered(SaveConstants::gloveIsOwned, i), owned[static_cast<size_t>(i)]);
    }
}

// Gathers nothing itself: it only writes to disk what the other Save methods have already put in
// the store. A value changed in memory but not passed through its own save is not included.
void SaveManager::SaveAllGameData()
{
    SaveHelper::WriteToDisc();
}

#ifdef LANESPLIT_DEV
// Clears the store only. Values already loaded stay in memory, so a group save made before the
// next load would store them again.
void SaveManager::ResetGameData()
{
    SaveHelper::DeleteAllKeys();
}
#endif
