/*
 * Each enumeration writes out its int32_t values, so moving a line changes no number, and is
 * followed by a LANESPLIT_ENUM_NAMES call that repeats its enumerators, so a rename or an addition
 * touches two places. There is no common value for "unset": zero is None in EStar and
 * ScoreBoostState, but Cash in ERewardType and Mission in EModeGame.
 */
#pragma once
// The enumerations the race, the modes and the screens share: the race selection, currencies and
// rewards, the state of a running race, presentation settings and control settings.

#include "engine/core/enum_names.h"

#include <cstdint>

enum class GameMode : int32_t {
    Career = 0,
    Endless = 1,
    TimeTrial = 2,
    Relax = 3,
    Police = 4,
    Dual = 5,
};
LANESPLIT_ENUM_NAMES(GameMode, Career, Endless, TimeTrial, Relax, Police, Dual)

// The street direction of a race.
enum class DifficultyMode : int32_t {
    OneWay = 0,
    TwoWay = 1,
};
LANESPLIT_ENUM_NAMES(DifficultyMode, OneWay, TwoWay)

enum class Location : int32_t {
    // Paired with the three times of day, the four locations give 12 combinations; LockInfo holds
    // a price and an owned flag for 11 of them, Highway at noon having neither.
    Highway = 0,
    Desert = 1,
    City = 2,
    Winter = 3,
};
LANESPLIT_ENUM_NAMES(Location, Highway, Desert, City, Winter)

enum class TimeOfDay : int32_t {
    Noon = 0,
    // EffectManager counts Evening as night too, since it tests for anything other than Noon.
    Evening = 1,
    Night = 2,
};
LANESPLIT_ENUM_NAMES(TimeOfDay, Noon, Evening, Night)

enum class EResourceType : int32_t {
    Gold = 0,
    Gem = 1,
    IAP = 2,
    Ads = 3,
};
LANESPLIT_ENUM_NAMES(EResourceType, Gold, Gem, IAP, Ads)

enum class EStar : int32_t {
    None = 0,
    One = 1,
    Two = 2,
    Three = 3,
};
LANESPLIT_ENUM_NAMES(EStar, None, One, Two, Three)

enum class EBuyType : int32_t {
    Free = 0,
    Coin = 1,
    // Gem is 2 here but 1 in EResourceType, so convert between the two by name and not by a cast.
    Gem = 2,
    LevelUnlock = 3,
    RewardAds = 4,
    DayUnlock = 5,
    IapCost = 6,
    IsEvent = 7,
};
LANESPLIT_ENUM_NAMES(EBuyType, Free, Coin, Gem, LevelUnlock, RewardAds, DayUnlock, IapCost, IsEvent)

enum class ERewardType : int32_t {
    Cash = 0,
    Diamond = 1,
    Nitro = 2,
    Moto = 3,
    NoAds = 4,
    AllMotos = 5,
    None = 6,
};
LANESPLIT_ENUM_NAMES(ERewardType, Cash, Diamond, Nitro, Moto, NoAds, AllMotos, None)

// The look of the loading screen, passed on by a race start.
enum class EModeGame : int32_t {
    // Negative, so it has to be ruled out before the value serves as an index. The numbers do not
    // follow GameMode either: Endless is 2 here and 1 there, Dual 1 and 5; Police is 4 in both.
    None = -1,
    Mission = 0,
    Dual = 1,
    Endless = 2,
    Challenge = 3,
    Police = 4,
};
LANESPLIT_ENUM_NAMES(EModeGame, None, Mission, Dual, Endless, Challenge, Police)

enum class GameState : int32_t {
    // EffectManager emits speed lines and sounds thunder only in this state.
    Running = 0,
    Finished = 1,
};
LANESPLIT_ENUM_NAMES(GameState, Running, Finished)

enum class MotorState : int32_t {
    Blinking = 0,
    Going = 1,
};
LANESPLIT_ENUM_NAMES(MotorState, Blinking, Going)

enum class GraphicsQuality : int32_t {
    // A larger number means a lower quality, so an ordered comparison reads the opposite way to
    // the names.
    High = 0,
    Medium = 1,
    Low = 2,
};
LANESPLIT_ENUM_NAMES(GraphicsQuality, High, Medium, Low)

enum class SpeedUnit : int32_t {
    Kmh = 0,
    Mph = 1,
};
LANESPLIT_ENUM_NAMES(SpeedUnit, Kmh, Mph)

enum class ScoreBoostState : int32_t {
    None = 0,
    One = 1,
    Two = 2,
    Wheelie = 3,
};
LANESPLIT_ENUM_NAMES(ScoreBoostState, None, One, Two, Wheelie)

enum class CloseCallLocation : int32_t {
    Left = 0,
    Right = 1,
    Center = 2,
};
LANESPLIT_ENUM_NAMES(CloseCallLocation, Left, Right, Center)

enum class ETypeMission : int32_t {
    TopSpeed = 0,
    TimeLimit = 1,
    Overtakes = 2,
    Wheelies = 3,
};
LANESPLIT_ENUM_NAMES(ETypeMission, TopSpeed, TimeLimit, Overtakes, Wheelies)

enum class SteeringType : int32_t {
    Tilt = 0,
    Buttons = 1,
    Handlebar = 2,
    Gamepad = 3,
};
LANESPLIT_ENUM_NAMES(SteeringType, Tilt, Buttons, Handlebar, Gamepad)

enum class ThrottleType : int32_t {
    Auto = 0,
    Manual = 1,
};
LANESPLIT_ENUM_NAMES(ThrottleType, Auto, Manual)

enum class GearType : int32_t {
    Auto = 0,
    Manual = 1,
};
LANESPLIT_ENUM_NAMES(GearType, Auto, Manual)

// Which horn a traffic vehicle sounds when the bike bumps it.
enum class HornType : int32_t {
    Car = 0,
    Bus = 1,
    Truck = 2,
};
LANESPLIT_ENUM_NAMES(HornType, Car, Bus, Truck)

// Which menu page is shown.
enum class MenuMode : int32_t {
    Garage = 0,
    GameMode = 1,
    Location = 2,
};
LANESPLIT_ENUM_NAMES(MenuMode, Garage, GameMode, Location)
