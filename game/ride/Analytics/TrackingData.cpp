/*
 * Builds the text values of the analytics events from the game state and passes the events to the
 * analytics manager through Send. A race runs from LogLevelStart, which stores the level id and
 * restarts the clock, to EndLevel, which marks it ended and sends level_end. The win, lose, quit
 * and revive events take their shared parameters from GetCurGameData and add a duration measured
 * from that start. The state is static, so one race is tracked at a time and a new start
 * overwrites the previous one.
 */
#include "game/ride/Analytics/TrackingData.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/GameData.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"

#include <cctype>
#include <cmath>
#include <exception>

namespace {

std::string Lower(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered) {
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lowered;
}

// The integer with at least `digits` digits, a minus sign before them when negative ("D5").
std::string Digits(int64_t value, size_t digits)
{
    // The sign is taken off first so that the zeros go between it and the digits: -7 with two
    // digits gives "-07". A longer number is not cut. Callers pass values that started as int32_t,
    // so the negation cannot overflow.
    const bool negative = value < 0;
    std::string text = std::to_string(negative ? -value : value);
    if (text.size() < digits) {
        text.insert(0, digits - text.size(), '0');
    }
    return negative ? "-" + text : text;
}

} // namespace

float TrackingData::Now()
{
    return engine::Time::realtimeSinceStartup();
}

std::string TrackingData::ModeName()
{
    return Lower(engine::EnumName(GameStateManager::gameMode));
}

std::string TrackingData::ThemeSelected()
{
    // The three names are joined in a fixed order, location, time of day, difficulty, and lowered
    // together.
    return Lower(engine::EnumName(GameStateManager::location) + "_"
        + engine::EnumName(GameStateManager::timeOfDay) + "_"
        + engine::EnumName(GameStateManager::difficultyMode));
}

std::string TrackingData::GetLevelId(int32_t stage, int32_t level)
{
    // Stage 2, level 13 gives "20013", and stage 0, level 7 gives "00007". Widening before the
    // multiplication keeps a large stage from overflowing 32 bits. Ids stay distinct while levels
    // are between 0 and 9999; level 10000 of stage 1 would read like level 0 of stage 2.
    return Digits(static_cast<int64_t>(stage) * 10000 + level, 5);
}

std::string TrackingData::GetLevelId(int32_t level)
{
    return Digits(level, 5);
}

std::string TrackingData::CampaignLevelIdSelected()
{
    return GetLevelId(GameData::IDCampaignStageSelected(), GameData::IDCampaignLevelSelected());
}

std::string TrackingData::GetMotoId(int32_t carId, std::string_view carName)
{
    // The smallest int32_t stands for "no id"; the overload that takes just a name passes it.
    const bool hasId = carId != std::numeric_limits<int32_t>::min();
    if (!hasId && carName.empty()) {
        return "none";
    }
    // Id 7 with the name "Red Fox" gives "0007_red_fox", the id alone "0007", the name alone
    // "red_fox". The separator is added when both parts are present.
    std::string id = hasId ? Digits(carId, 4) : std::string();
    if (hasId && !carName.empty()) {
        id += '_';
    }
    std::string name = Lower(carName);
    for (char& c : name) {
        if (c == ' ') {
            c = '_';
        }
    }
    return id + name;
}

std::string TrackingData::GetCurMotoId()
{
    const MotorManager* catalogue = MotorManager::Instance();
    const int32_t index = GameStateManager::selectedMotorIndex;
    // The selection may point outside the catalogue, or there may be no catalogue yet; the event
    // then carries "none" rather than failing.
    if (catalogue == nullptr || index < 0
        || static_cast<size_t>(index) >= catalogue->motorProperties.size()) {
        return "none";
    }
    const MotorProperties* bike = catalogue->motorProperties[static_cast<size_t>(index)].get();
    if (bike == nullptr) {
        return "none";
    }
    // The id sent is the bike's uniqueId, not its position in the catalogue, so reordering the
    // list does not change it.
    return GetMotoId(bike->uniqueId, bike->gameObject()->name());
}

int32_t TrackingData::GetDuration(float start, float end)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int32_t>(std::nearbyint(end - start));
}

int32_t TrackingData::GetDuration(float start)
{
    return GetDuration(start, Now());
}

TrackingData::Params TrackingData::GetCurGameData()
{
    // The level id is the one stored at the level start, while map, mode and bike are read at the
    // moment of the call. A selection changed during the race would therefore show in its closing
    // events.
    return {{"level_id", IngameLevelId}, {"map", ThemeSelected()}, {"mode", ModeName()},
        {"moto_id", GetCurMotoId()}};
}

void TrackingData::Send(std::string_view eventName, const Params& params)
{
    // The events of this class share these delivery arguments, so changing one here changes it for
    // them all.
    AnalyticsManager::LogEvent(eventName, params, true, std::nullopt, std::nullopt, false);
}

void TrackingData::LogUnlockMoto(int32_t motoId, std::string_view motoName, std::string_view typeUnlock)
{
    Send("moto_unlock", {{"moto_id", GetMotoId(motoId, motoName)}, {"type", typeUnlock}});
}

void TrackingData::LogMotoClick(int32_t motoId, std::string_view motoName)
{
    Send("moto_click", {{"moto_id", GetMotoId(motoId, motoName)}});
}

void TrackingData::LogRaceBtnClick(std::string_view position)
{
    Send("race_btn_click", {{"position", position}});
}

void TrackingData::LogDailyClaimed(int32_t numDailyLogin)
{
    Send("daily_claimed", {{"name", Digits(numDailyLogin, 2)}});
}

void TrackingData::LogCustomizeClick()
{
    Send("customize_click", {});
}

void TrackingData::LogUpgradeClick()
{
    Send("upgrade_click", {});
}

void TrackingData::LogLuckSpinClick()
{
    Send("lucky_spin_click", {});
}

void TrackingData::LogSpinDone(std::string_view type)
{
    Send("spin_done", {{"type", type}});
}

void TrackingData::LogUpgradeDone(
    std::string_view nameUpgrade, int32_t levelUpgrade, int32_t motoId, std::string_view motoName)
{
    // Name and level become one value, such as "brake_03" for level 3.
    Send("upgrade_done",
        {{"name", std::string(nameUpgrade) + "_" + Digits(levelUpgrade, 2)},
            {"moto_id", GetMotoId(motoId, motoName)}});
}

void TrackingData::LogComponentUnlock(
    std::string_view nameComponent, int32_t idComponent, int32_t motoId, std::string_view motoName)
{
    Send("component_unlock",
        {{"name", std::string(nameComponent) + "_" + Digits(idComponent, 3)},
            {"moto_id", GetMotoId(motoId, motoName)}});
}

void TrackingData::LogModeClick(GameMode mode)
{
    Send("mode_click", {{"mode", Lower(engine::EnumName(mode))}});
}

void TrackingData::LogStartRaceClick()
{
    // A failure while the event is built or sent is logged and goes no further, so the click that
    // caused it still takes effect.
    try {
        Send("start_race_click", {{"mode", ModeName()}, {"map", ThemeSelected()}});
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

void TrackingData::LogStageClick(int32_t campaignId)
{
    Send("camp_stage_click", {{"name", Digits(campaignId, 2)}});
}

void TrackingData::LogCampaignLevelClick(int32_t indexStage, int32_t indexLevel)
{
    try {
        Send("camp_level_click", {{"name", GetLevelId(indexStage, indexLevel)}});
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}

int32_t TrackingData::DurationToLose()
{
    // A race that ends without being lost (a versus race at its finish line) has no lost moment
    // since its start: it lasted until now.
    return IngameTimeLose == 0.0f ? GetDuration(IngameTimeStart)
                                  : GetDuration(IngameTimeStart, IngameTimeLose);
}

void TrackingData::ResetLevel()
{
    IngameIsEnded = false;
    IngameTimeStart = Now();
    // Zero means that no lost moment is recorded, which DurationToLose tests for; without this
    // reset a new race would be measured to the previous race's loss.
    IngameTimeLose = 0.0f;
}

void TrackingData::LogLevelStart(std::string_view levelId)
{
    // The id must be stored before GetCurGameData runs, because that is where level_start gets its
    // level_id.
    IngameLevelId = std::string(levelId);
    ResetLevel();
    Send("level_start", GetCurGameData());
}

void TrackingData::EndLevel(const Params& params)
{
    // The flag is set before sending, so the race counts as ended even if Send throws.
    IngameIsEnded = true;
    Send("level_end", params);
}

void TrackingData::LogLevelWin()
{
    Params params = GetCurGameData();
    // A win is measured to now, even when an earlier lost moment is still stored.
    params.emplace_back("duration", GetDuration(IngameTimeStart));
    Send("level_win", params);
    // The status is added after level_win has gone out, so just level_end carries it; both events
    // share the same duration.
    params.emplace_back("status", "win");
    EndLevel(params);
}

void TrackingData::LogLevelLose()
{
    Params params = GetCurGameData();
    params.emplace_back("duration", DurationToLose());
    Send("level_lose", params);
    params.emplace_back("status", "lose");
    EndLevel(params);
}

void TrackingData::LogLevelRevive()
{
    Params params = GetCurGameData();
    params.emplace_back("duration", DurationToLose());
    // There is no EndLevel here: the race goes on, with its start time and level id unchanged.
    Send("level_revive", params);
}

void TrackingData::LogLevelEnd(std::string_view status)
{
    Params params = GetCurGameData();
    params.emplace_back("duration", DurationToLose());
    params.emplace_back("status", status);
    EndLevel(params);
}

void TrackingData::LogLevelQuit()
{
    try {
        // Quitting counts as the lost moment and replaces one recorded earlier, so the duration in
        // level_end runs up to the quit.
        IngameTimeLose = Now();
        LogLevelEnd("quit");
    } catch (...) {
        engine::Debug::LogException(std::current_exception());
    }
}
