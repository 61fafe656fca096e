#pragma once
// The game's analytics events: garage actions, mode and map choices, campaign clicks, and the
// start and end of each race, as named events with text parameters handed to the SDK's analytics
// manager. It also keeps the bookkeeping of the race being tracked: its level id, the real time at
// which it started and at which play was lost, and whether it has ended. Main thread only.

#include "game/ride/Data/GameTypes.h"

#include "engine/core/boxed.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ride_records {

// The tracking state with its process-start values.
struct TrackingDataFields {
    float MotoClickLastTime = 0.0f;
    int32_t MotoClickLastId = -1;
    bool IngameIsEnded = true;
    float IngameTimeStart = 0.0f;
    float IngameTimeLose = 0.0f;
    std::string IngameLevelId;
};

} // namespace ride_records

class TrackingData {
    static inline ride_records::TrackingDataFields fields_{};

public:
    using Params = std::vector<std::pair<std::string, engine::Boxed>>;

    // Real time of the last bike click sent, and that bike's id: the garage skips repeats.
    static inline float& MotoClickLastTime = fields_.MotoClickLastTime;
    static inline int32_t& MotoClickLastId = fields_.MotoClickLastId;
    // No race is being tracked; false from a level start to its level end.
    static inline bool& IngameIsEnded = fields_.IngameIsEnded;
    // Real time since start-up at the level start, and at which play was lost or quit.
    static inline float& IngameTimeStart = fields_.IngameTimeStart;
    static inline float& IngameTimeLose = fields_.IngameTimeLose;
    static inline std::string& IngameLevelId = fields_.IngameLevelId;

    static void RestoreDefaults() { fields_ = {}; }

    // Values built from the game state.
    static std::string ModeName();
    static std::string ThemeSelected();
    // stage × 10000 + level, at least five digits.
    static std::string GetLevelId(int32_t stage, int32_t level);
    static std::string GetLevelId(int32_t level);
    static std::string CampaignLevelIdSelected();
    static std::string GetMotoId(int32_t carId, std::string_view carName);
    static std::string GetMotoId(std::string_view carName)
    {
        return GetMotoId(std::numeric_limits<int32_t>::min(), carName);
    }
    static std::string GetCurMotoId();
    // Whole seconds from start to end, halves to even; the one-argument form ends now.
    static int32_t GetDuration(float start, float end);
    static int32_t GetDuration(float start);
    static Params GetCurGameData();

    // Garage, menu and campaign events.
    static void LogUnlockMoto(int32_t motoId, std::string_view motoName, std::string_view typeUnlock);
    static void LogMotoClick(int32_t motoId, std::string_view motoName);
    static void LogRaceBtnClick(std::string_view position);
    static void LogDailyClaimed(int32_t numDailyLogin);
    static void LogCustomizeClick();
    static void LogUpgradeClick();
    static void LogLuckSpinClick();
    static void LogSpinDone(std::string_view type);
    static void LogUpgradeDone(
        std::string_view nameUpgrade, int32_t levelUpgrade, int32_t motoId, std::string_view motoName);
    static void LogComponentUnlock(
        std::string_view nameComponent, int32_t idComponent, int32_t motoId, std::string_view motoName);
    static void LogModeClick(GameMode mode);
    static void LogStartRaceClick();
    static void LogStageClick(int32_t campaignId);
    static void LogCampaignLevelClick(int32_t indexStage, int32_t indexLevel);

    // The race being tracked: a level start tracks a new race from now.
    static void ResetLevel();
    static void LogLevelStart(std::string_view levelId);
    static void LogLevelWin();
    static void LogLevelLose();
    static void LogLevelRevive();
    static void LogLevelEnd(std::string_view status);
    static void LogLevelQuit();

private:
    static void Send(std::string_view eventName, const Params& params);
    static void EndLevel(const Params& params);
    static float Now();
    // Whole seconds from the level start to the lost moment, or to now when none was recorded.
    static int32_t DurationToLose();
};
