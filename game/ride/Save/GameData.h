#pragma once
// The player data the settings-and-statistics keys do not hold: currencies with their change
// event, sound switches, first-run flags, the profile, daily-login and spin dates, per-mode play
// levels, campaign selections, theme choice and adverts, rate-popup counters, free-reward limits,
// the free-bike claim, per-bike watched adverts and theme unlocks by player level.
//
// Values are the preference store's own integers, floats and texts under fixed keys, read and
// written at every access; a flag is the integer 1 (true) or 0 and reads true only for 1. The
// currencies and the per-bike advert counts use SaveHelper's text forms. Nothing here writes to
// disk: the next flush (SaveManager::SaveAllGameData) does. Main thread only.

#include "game/ride/Data/GameTypes.h"

#include "framework/Core/EventManager/GameEvent.h"

#include "engine/core/action.h"
#include "engine/io/date_time.h"
#include "engine/io/json_record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

class GameData {
public:
    // Published on every AddCurrency while the framework's event bus exists. `Value` is the amount
    // added (negative for a spend), not the new balance.
    class CurrencyChangedEvent : public Zarvo::GameEvent {
    public:
        CurrencyChangedEvent(EResourceType type, int32_t value, bool isFill)
            : type_(type)
            , value_(value)
            , isFill_(isFill)
        {
        }
        EResourceType Type() const { return type_; }
        int32_t Value() const { return value_; }
        bool IsFill() const { return isFill_; }

    private:
        EResourceType type_;
        int32_t value_;
        bool isFill_;
    };

    // The profile name changed; the profile widgets listen for it.
    class NameChangedEvent : public Zarvo::GameEvent {
    public:
        explicit NameChangedEvent(std::string name)
            : name_(std::move(name))
        {
        }
        const std::string& Name() const { return name_; }

    private:
        std::string name_;
    };

    // How many rating popups end the offers.
    static constexpr int32_t ShowRateMax = 2;

    // The stored balance of Gold or Gem (not PlayerStats); 0 for any other kind.
    static int32_t GetCurrency(EResourceType type);
    // Adds `value` to the player's gold or gems, never below 0 (nor past the largest balance), and
    // stores the new balance; any other kind changes nothing. Publishes the change either way.
    static void AddCurrency(EResourceType type, int32_t value, bool isFill);

    static bool IsSoundSFX();
    static void SetIsSoundSFX(bool value);
    static bool IsSoundMusic();
    static void SetIsSoundMusic(bool value);
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float SFXVolume();
    static void SetSFXVolume(float value);

    static bool IsFirstGoGame();
    static void SetIsFirstGoGame(bool value);
    static bool IsCompletedFirstLevelGame();
    static void SetIsCompletedFirstLevelGame(bool value);
    static bool IsShowControlChoose();
    static void SetIsShowControlChoose(bool value);
    static bool IsFirstTimePlayGame();
    static void SetIsFirstTimePlayGame(bool value);
    // The unique id of the bike chosen on the first start; -1 while none is.
    static int32_t FreeFirstMotoId();
    static void SetFreeFirstMotoId(int32_t value);
    // The age-gate answer.
    static bool HowOld();
    static void SetHowOld(bool value);

    static std::string PlayerName();
    static void SetPlayerName(std::string_view value);
    static int32_t AvatarIndex();
    static void SetAvatarIndex(int32_t value);

    static int32_t NumDailyLogin();
    static void SetNumDailyLogin(int32_t value);
    static std::string LastDailyLogin();
    static void SetLastDailyLogin(std::string_view value);
    static std::string LastSpin();
    static void SetLastSpin(std::string_view value);
    static int32_t CountBackHome();
    static void SetCountBackHome(int32_t value);
    // Races started.
    static int32_t NumStartPlay();
    static void SetNumStartPlay(int32_t value);
    static bool LastPlayWin();
    static void SetLastPlayWin(bool value);
    static int32_t ShowRateCount();
    static void SetShowRateCount(int32_t value);
    static int32_t ShowRateLevel();
    static void SetShowRateLevel(int32_t value);
    // More than one rating popup closed.
    static bool IsRateSubmitted();
    static int32_t FreeCoinRewardNumClaimed();
    static void SetFreeCoinRewardNumClaimed(int32_t value);
    static int32_t FreeGemRewardNumClaimed();
    static void SetFreeGemRewardNumClaimed(int32_t value);
    // Stored as the text of the tick count; a missing or unreadable value (not a number, or a
    // number outside the calendar) reads as the minimum date-time.
    static engine::DateTime FreeCoinRewardResetTime();
    static void SetFreeCoinRewardResetTime(engine::DateTime value);
    static engine::DateTime FreeGemRewardResetTime();
    static void SetFreeGemRewardResetTime(engine::DateTime value);

    // The remote switch "app_is_level_new" (default false), read at every call: which campaign
    // table is in use.
    static bool IsLevelNew();

    // Per-mode play levels, under "Level " + the mode's name.
    static void SetLevel(GameMode mode, int32_t level);
    static int32_t GetLevel(GameMode mode);
    static bool IsSetModeLevel(GameMode mode);

    // The last chosen campaign stage and level.
    static int32_t IDCampaignStageSelected();
    static void SetIDCampaignStageSelected(int32_t value);
    static int32_t IDCampaignLevelSelected();
    static void SetIDCampaignLevelSelected(int32_t value);
    // The stage's gem reward has been granted; the new-stage popup has been shown.
    static bool IsAddRewardedStage(int32_t stageId);
    static void SetAddRewardedStage(int32_t stageId, bool isAdd);
    static bool IsNewStage(int32_t stageId);
    static void SetIsNewStage(int32_t stageId, bool isAdd);

    // The campaign progress kept in "campaign_data.json": per stage whether it is unlocked, its
    // star count and per level whether it is unlocked and its best stars. Distinct from the
    // catalogue's records of the same names (CampaignModeManager).
    struct CampaignLevelData {
        // The catalogue level's `Level`.
        int32_t IDLevel = 0;
        EStar star = EStar::None;
        bool IsUnlocked = false;
        LANESPLIT_RECORD(CampaignLevelData, IDLevel, star, IsUnlocked)
    };
    struct CampaignStageData {
        int32_t IDStage = 0;
        bool IsUnlocked = false;
        // The sum of the stars of its levels.
        int32_t NumStar = 0;
        std::vector<CampaignLevelData> Levels;
        // NumStar = the sum of the levels' stars.
        void UpdateStars();
        LANESPLIT_RECORD(CampaignStageData, IDStage, IsUnlocked, NumStar, Levels)
    };
    // The file's whole text: {"Stages": [...]}.
    struct CampaignStageWrapper {
        std::vector<CampaignStageData> Stages;
        LANESPLIT_RECORD(CampaignStageWrapper, Stages)
    };

    // The progress list; empty until loaded or built by the campaign's first run.
    static inline std::vector<CampaignStageData> Stages;
    // The sum of NumStar over Stages.
    static int32_t TotalStars();
    // The data folder joined with "campaign_data.json".
    static std::string SaveFilePath();
    // Writes Stages (indented JSON) through an atomic replace. A file found damaged at that path
    // is moved aside first; while it cannot be, nothing is written. False when nothing was saved.
    static bool SaveToJson();
    // Reads the file into Stages. A missing file changes nothing. A file that does not hold the
    // progress record is kept aside as damaged and the previous good file (the atomic write's
    // ".bak") is read instead and written back; with no good backup nothing changes. True when
    // Stages now holds stored progress.
    static bool LoadFromJson();
    // The stage with that IDStage gets these levels, lock state and star count; a new stage record
    // is appended when there is none.
    static void SetDataCampaignStage(
        int32_t idStage, bool isUnlocked, int32_t numGoldMedals, std::vector<CampaignLevelData> levels);
    // Records a finished career run: the level keeps its best star and stays unlocked; a reached
    // finish line unlocks and selects the next level; a full stage calls onCompletedAllLevel; when
    // the stars open the next stage it is unlocked and, the first time or after the stage's last
    // level, selected with onNewStage; then the file is saved. An unknown stage or level changes
    // nothing.
    static void SetDataCampaignLevel(int32_t stageId, int32_t levelId, EStar star, bool isLevelCompleted,
        const engine::Action<>& onCompletedAllLevel = {}, const engine::Action<>& onNewStage = {});

    static int32_t SelectedMode();
    static void SetSelectedMode(int32_t value);
    static int32_t SelectedTheme();
    static void SetSelectedTheme(int32_t value);
    // Rewarded adverts watched toward a theme.
    static int32_t GetNumAdTheme(int32_t theme);
    static void SetNumAdTheme(int32_t theme, int32_t value);
    // The theme itself for 0 to 3, else -1.
    static int32_t GetLevelUnlockTheme(int32_t theme);
    // The player's level reaches the theme's unlock level; a theme the table has no entry for logs
    // an error and gives false.
    static bool IsUnlockTheme(int32_t theme);

    // Marks the bike with that unique id owned (in memory), stores the id as the last selected
    // bike and removes the lock of its garage thumbnail; an unknown id changes nothing and logs an
    // error. The owned flag is not stored and the selection does not change.
    static void UnlockVehicle(int32_t idUniqueMotor);

    static bool IsClaimFreeMoto();
    static void SetIsClaimFreeMoto(bool value);
    // Rewarded adverts watched toward the bike at a catalogue index.
    static void SetCarWatchAds(int32_t carIndex, int32_t numWatchAds);
    static int32_t GetCarWatchAds(int32_t carIndex);
    static std::string GetCarWatchAdsKey(int32_t carIndex);

    // Tables the app flow fills when it starts: the mode order, the player level that opens each
    // mode, the level that unlocks each of the four themes and each theme's bonus percentage.
    static inline std::vector<int32_t> modeOder;
    static inline std::vector<int32_t> levelsUnlockMode;
    static inline std::vector<int32_t> levelUnlockTheme;
    static inline std::vector<int32_t> bonusTheme;

    // The tables and the campaign progress empty again, as at process start.
    static void RestoreDefaults();
};

// An item tab or upgrade of the garage.
struct CartItem {
    enum class CartItemType : int32_t {
        PaintTab = 0,
        RimTab = 1,
        TireTab = 2,
        PlateTab = 3,
        GlovesTab = 4,
        SelectCarTab = 5,
        UpgradeTab = 6,
        UpgradeEngine = 7,
        UpgradeHandling = 8,
        UpgradeSpeed = 9,
        UpgradeBrake = 10,
        UpgradeNitro = 11,
    };
    CartItemType itemType = CartItemType::PaintTab;
};
LANESPLIT_ENUM_NAMES(CartItem::CartItemType, PaintTab, RimTab, TireTab, PlateTab, GlovesTab, SelectCarTab,
    UpgradeTab, UpgradeEngine, UpgradeHandling, UpgradeSpeed, UpgradeBrake, UpgradeNitro)

// The shop's configuration: items per garage tab.
struct ItemData {
    std::string itemName;
    int32_t itemID = 0;
    std::shared_ptr<engine::Sprite> icon;
    EBuyType buyType = EBuyType::Free;
    int32_t price = 0;
};

struct ShopItemData {
    CartItem::CartItemType componentType = CartItem::CartItemType::PaintTab;
    std::vector<ItemData> items;
};

struct ShopData {
    std::vector<ShopItemData> items;
};
