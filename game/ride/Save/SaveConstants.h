/*
 * Compile-time table of storage keys, without state or logic. SaveManager passes the same constant
 * to the load and the save of a value, so both sides meet on one text. That text is also what ties
 * a stored value to its meaning between runs: once a text changes, values saved under the old one
 * are no longer found and the reader falls back to its default. A constant can be renamed freely
 * as long as its text stays.
 */
#pragma once
// The names under which the player's settings, control choices, statistics, bike upgrades, glove
// ownership, last selections and unlock flags are stored (written as text through SaveHelper).
// Each name is the text of its constant. Per-bike keys append the bike's unique id in decimal
// ("motorIsOwned1"), glove keys the glove's index ("gloveIsOwned0").

#include <string_view>

// Holds only static members, so no instance is needed. They are constexpr and therefore implicitly
// inline, which lets several source files include the header without duplicate definitions. The
// views point at string literals, which live as long as the program.
class SaveConstants {
public:
    // The two mute flags are read back as false when nothing is stored, so a fresh install starts
    // with sound.
    static constexpr std::string_view musicMute = "musicMute";
    static constexpr std::string_view sfxMute = "sfxMute";
    // Both volumes are stored as float text and fall back to 0.7.
    static constexpr std::string_view musicVolume = "musicVolume";
    static constexpr std::string_view sfxVolume = "sfxVolume";
    // Holds the number of a GraphicsQuality value. With nothing stored, the fallback is picked
    // from the screen height.
    static constexpr std::string_view graphics = "graphics";
    static constexpr std::string_view language = "language";
    static constexpr std::string_view driveOnLeft = "driveOnLeft";
    static constexpr std::string_view showBloodEffects = "showBloodEffects";
    static constexpr std::string_view showWeatherEffects = "showWeatherEffects";
    // Stored as a whole number, with 50 as the fallback.
    static constexpr std::string_view trafficDensityForRelaxMode = "trafficDensityForRelaxMode";
    // The speed unit and the three control types after it are stored as enum numbers, so
    // renumbering those enums would change what an existing save means.
    static constexpr std::string_view speedUnit = "speedUnit";
    static constexpr std::string_view steeringType = "steeringType";
    static constexpr std::string_view throttleType = "throttleType";
    static constexpr std::string_view gearType = "gearType";
    static constexpr std::string_view detachBrakes = "detachBrakes";
    static constexpr std::string_view invertControls = "invertControls";
    // Float text with the fallback 0.5; the calibration offset below falls back to 0.
    static constexpr std::string_view sensitivity = "sensitivity";
    static constexpr std::string_view calibrationOffset = "calibrationOffset";
    static constexpr std::string_view totalGem = "totalGem";
    static constexpr std::string_view totalGold = "totalGold";
    static constexpr std::string_view experience = "experience";
    // Falls back to 1, while the other player statistics fall back to 0.
    static constexpr std::string_view level = "level";
    static constexpr std::string_view localMaxScoreEndlessOneWay = "localMaxScoreEndlessOneWay";
    static constexpr std::string_view localMaxScoreEndlessTwoWay = "localMaxScoreEndlessTwoWay";
    static constexpr std::string_view localMaxScoreTimeTrialOneWay = "localMaxScoreTimeTrialOneWay";
    static constexpr std::string_view localMaxScoreTimeTrialTwoWay = "localMaxScoreTimeTrialTwoWay";
    // Holds PlayerStats::lifetimeGem, and lifetimeGold below holds PlayerStats::lifetimeCoin. The
    // key names differ from the fields, so search by key when following these two counters.
    static constexpr std::string_view lifetimeCash = "lifetimeCash";
    static constexpr std::string_view lifetimeGold = "lifetimeGold";
    static constexpr std::string_view lifetimePlayCount = "lifetimePlayCount";
    static constexpr std::string_view lifetimePlayTime = "lifetimePlayTime";
    static constexpr std::string_view lifetimeContinued = "lifetimeContinued";
    // This value, the two timers and the maximum speed below are floats; the play time above is a
    // whole number.
    static constexpr std::string_view lifetimeDistanceTraveled = "lifetimeDistanceTraveled";
    static constexpr std::string_view lifetimeOpposingLaneTimer = "lifetimeOpposingLaneTimer";
    static constexpr std::string_view lifetimeWheelieTimer = "lifetimeWheelieTimer";
    static constexpr std::string_view lifetimeMaxSpeed = "lifetimeMaxSpeed";
    static constexpr std::string_view lifetimeCrashes = "lifetimeCrashes";
    static constexpr std::string_view lifetimeOvertakes = "lifetimeOvertakes";
    static constexpr std::string_view lifetimePlayCountAboveUlvarra = "lifetimePlayCountAboveUlvarra";
    // Holds the bike's unique id, not its position in the selection list, so it still finds the
    // same bike after the list is reordered.
    static constexpr std::string_view lastSelectedMotorId = "lastSelectedMotorId";
    // This and the next four are prefixes to which the unique id is added.
    static constexpr std::string_view motorIsOwned = "motorIsOwned";
    static constexpr std::string_view motorPowerUpgradeCur = "motorPowerUpgradeCur";
    static constexpr std::string_view motorHandlingUpgradeCur = "motorHandlingUpgradeCur";
    static constexpr std::string_view motorBrakingUpgradeCur = "motorBrakingUpgradeCur";
    // A vector key, so a component digit follows the id: bike 1 uses the endings "10", "11" and
    // "12", bike 11 uses "110", "111" and "112". The last digit is always the component, so two
    // ids cannot share a key.
    static constexpr std::string_view motorSelectedColorThumbPosition = "motorSelectedColorThumbPosition";
    static constexpr std::string_view gloveIsOwned = "gloveIsOwned";
    // Holds the glove's index, the same number that is appended to gloveIsOwned.
    static constexpr std::string_view selectedGloveId = "selectedGloveId";
    static constexpr std::string_view everOpenedProfileMenu = "everOpenedProfileMenu";
    static constexpr std::string_view everOpenedCareerHelpMenu = "everOpenedCareerHelpMenu";
    static constexpr std::string_view lifetimeWatchedVideoCount = "lifetimeWatchedVideoCount";
    static constexpr std::string_view firstTimeTheGameOpened = "firstTimeTheGameOpened";
    static constexpr std::string_view mission = "mission";
    static constexpr std::string_view missionScore = "missionScore";
    static constexpr std::string_view missionsEverSaved = "missionsEverSaved";
    // The four last selections are stored as enum numbers.
    static constexpr std::string_view lastSelectedGameMode = "lastSelectedGameMode";
    static constexpr std::string_view lastSelectedDifficultyMode = "lastSelectedDifficultyMode";
    static constexpr std::string_view lastSelectedLocation = "lastSelectedLocation";
    static constexpr std::string_view lastSelectedTimeOfDay = "lastSelectedTimeOfDay";
    // From here to winterNightOwned each key is one unlock flag, read as false when absent.
    // Highway at noon has no key; it is also the selection used when none is stored.
    static constexpr std::string_view endlessOneWayLevelOwned = "endlessOneWayLevelOwned";
    static constexpr std::string_view endlessTwoWayLevelOwned = "endlessTwoWayLevelOwned";
    static constexpr std::string_view timeTrialOneWayLevelOwned = "timeTrialOneWayLevelOwned";
    static constexpr std::string_view timeTrialTwoWayLevelOwned = "timeTrialTwoWayLevelOwned";
    static constexpr std::string_view relaxOneWayLevelOwned = "relaxOneWayLevelOwned";
    static constexpr std::string_view relaxTwoWayLevelOwned = "relaxTwoWayLevelOwned";
    static constexpr std::string_view highwayEveningOwned = "highwayEveningOwned";
    static constexpr std::string_view highwayNightOwned = "highwayNightOwned";
    static constexpr std::string_view desertNoonOwned = "desertNoonOwned";
    static constexpr std::string_view desertEveningOwned = "desertEveningOwned";
    static constexpr std::string_view desertNightOwned = "desertNightOwned";
    static constexpr std::string_view cityNoonOwned = "cityNoonOwned";
    static constexpr std::string_view cityEveningOwned = "cityEveningOwned";
    static constexpr std::string_view cityNightOwned = "cityNightOwned";
    static constexpr std::string_view winterNoonOwned = "winterNoonOwned";
    static constexpr std::string_view winterEveningOwned = "winterEveningOwned";
    static constexpr std::string_view winterNightOwned = "winterNightOwned";
    // The tutorial flags are read as false when absent, so a new player counts as not having seen
    // them.
    static constexpr std::string_view everShownTutorialProfile = "everShownTutorialProfile";
    static constexpr std::string_view everShownTutorialCareer = "everShownTutorialCareer";
    static constexpr std::string_view everShownTutorialThrottle = "everShownTutorialThrottle";
    static constexpr std::string_view everShownTutorialBrake = "everShownTutorialBrake";
    static constexpr std::string_view everShownTutorialTimeLeft = "everShownTutorialTimeLeft";
    static constexpr std::string_view everShownTutorialHighSpeed = "everShownTutorialHighSpeed";
    static constexpr std::string_view everShownTutorialWheelie = "everShownTutorialWheelie";
    static constexpr std::string_view everShownTutorialOvertake = "everShownTutorialOvertake";
};
