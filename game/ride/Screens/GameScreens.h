#pragma once
// The screens' operations as the race and the modes call them. The race reaches the game's
// screens (which sit in a library above it) only through these interfaces: the screens implement
// them and install one GameScreens in the Runtime; tests install a recording one, so a race runs
// headless. Without an installed GameScreens every screen reads as absent and the operations on
// the view manager do nothing.
//
//     if (IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>()) {
//         gameplay->SetScoreValue(score);
//     }
//     GameScreens::Open<IWinUI>()->SetData(...);   // Open gives nullptr when the screen cannot open

#include "game/ride/Data/GameTypes.h"

#include "engine/core/action.h"
#include "engine/core/color.h"
#include "engine/core/runtime.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Sprite;
class Transform;
class UIRichText;
} // namespace engine

namespace Zarvo {
class AlertSetup;
}

class MotorMover;

// The screens the race and the modes open, fetch or hide.
enum class RideScreen : int32_t {
    GameplayUI = 0,
    SecondChangeUI = 1,
    StarPointResultUI = 2,
    WinMissionUI = 3,
    WinUI = 4,
    WinDualUI = 5,
    WinPoliceUI = 6,
    LevelUpUI = 7,
    TopbarUI = 8,
    ReceiveUI = 9,
    LoadingUI = 10,
    SelectModeUI = 11,
    MenuMainUI = 12,
    SelectLevelCampaignUI = 13,
};
LANESPLIT_ENUM_NAMES(RideScreen, GameplayUI, SecondChangeUI, StarPointResultUI, WinMissionUI, WinUI,
    WinDualUI, WinPoliceUI, LevelUpUI, TopbarUI, ReceiveUI, LoadingUI, SelectModeUI, MenuMainUI,
    SelectLevelCampaignUI)

// One reward of the reward popup.
struct ReceiveInfor {
    std::shared_ptr<engine::Sprite> icon;
    // The amount text shown with the picture ("x500").
    std::string infor;
    // Gold or gems, or the bike's unique id for a bike reward.
    int32_t numReward = 0;
    ERewardType rewardType = ERewardType::Cash;
};

// Base of every screen interface; each names its screen as kScreen.
class IRideScreen {
public:
    virtual ~IRideScreen() = default;
};

// The campaign mission bar of the in-race screen.
class IMissionBarUI {
public:
    virtual ~IMissionBarUI() = default;
    // "{0}/{1}" of the two values.
    virtual void SetTextTargetMissionValue(int32_t current, int32_t target) = 0;
    // The first call shows "Completed" with its pulse, confetti and the mission-reward sound; later
    // calls do nothing.
    virtual void SetCompleted(bool isLevelCompleted) = 0;
    // Shows or hides the bar.
    virtual void SetActive(bool active) = 0;
};

// The on-screen controls of the in-race screen.
class IInputMobile {
public:
    virtual ~IInputMobile() = default;
    // Shows the controls that fit the control settings, the bike and the player level.
    virtual void ActivateButtons(MotorMover* motorMover) = 0;
    virtual void OnAttackPressed() = 0;
    virtual void OnAttackReleased() = 0;
};

// The in-race tutorial panels.
class ITutorialIngameUI {
public:
    virtual ~ITutorialIngameUI() = default;
    virtual bool isShowingTutorials() const = 0;
    virtual void SetIsShowingTutorials(bool showing) = 0;
    virtual void HideTutorials() = 0;
};

// The in-race screen.
class IGameplayUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::GameplayUI;

    // Its parts, which the race drives itself.
    virtual IMissionBarUI* missionBarUI() = 0;
    virtual IInputMobile* inputMobile() = 0;
    virtual ITutorialIngameUI* tutorialIngameUI() = 0;
    // The police panel's object (its PoliceUI component).
    virtual engine::GameObject* policeUI() = 0;
    // The first child: the race panels, hidden while the countdown runs.
    virtual engine::GameObject* mainPanel() = 0;
    // The countdown object; showing it starts its "CountDown" animation.
    virtual engine::GameObject* lblCountdown() = 0;
    // Five floating near-miss labels and their five seconds labels.
    virtual std::span<engine::UIRichText* const> closeCallTexts() = 0;
    virtual std::span<engine::UIRichText* const> lblSecondsTexts() = 0;
    // The full-screen white image of the lightning flash.
    virtual engine::Image* imgWhiteThunder() = 0;
    virtual engine::Transform* analogSpeedTransform() = 0;
    virtual engine::GameObject* timeUpMover() = 0;
    virtual engine::GameObject* scoreGroupMover() = 0;

    // `dis` the distance shown, `speed` the speed shown, `flag` the bike is fast, `speedKmh` its
    // speed in km/h.
    virtual void UpdateUI(float dis, float speed, bool flag, float speedKmh, MotorMover* motorMover) = 0;
    virtual void SetScoreValue(int32_t score) = 0;
    virtual void SetComboValue(int32_t combo) = 0;
    virtual void SetFillDistance(float current, float target) = 0;
    virtual void SetUpTimeTrial() = 0;
    virtual void UpdateWheelieUI(
        bool isChange, engine::Color wheelieChargingColor, engine::Color wheelieNormalColor)
        = 0;
    virtual void FillColorWheelie(float fill) = 0;
    virtual void ScoreBoost(ScoreBoostState scoreBoostState, engine::Color textOrangeColor,
        engine::Color textGreenColor, engine::Color textWheelieColor)
        = 0;
    // Once per race: the time-up panel.
    virtual void OpenTimeUp() = 0;
    virtual void ShowMissionDone(bool isComplete) = 0;
    virtual void SetActiveBreaker(bool isActive) = 0;
    virtual void SetActiveBlood(bool isActive) = 0;
    virtual void ResetUI() = 0;
    virtual void ShowChallengeUI() = 0;
};

// The revive offer: it calls back the HUD manager itself.
class ISecondChangeUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::SecondChangeUI;
};

// The career star screen.
class IStarPointResultUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::StarPointResultUI;
    // `OnHide` runs when the screen closes.
    virtual void ShowStarPoints(int32_t starCount, float overDistanceValue, float distanceTarget,
        const std::string& description, int32_t initValue, int32_t targetValue, engine::Action<> OnHide)
        = 0;
};

// The career result screen.
class IWinMissionUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::WinMissionUI;
    virtual void SetData(EStar star, int32_t initValue, int32_t targetValue, int32_t level,
        int32_t totalPoint, int32_t totalGold, float overDistanceValue, float distanceTarget,
        const std::string& des, bool isLevelUp)
        = 0;
};

// The endless and time-trial result screen.
class IWinUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::WinUI;
    virtual void SetData(int32_t level, int32_t totalScore, float sumDistance, int32_t sumOverTake,
        int32_t sumHighSpeed, float sumOpposide, int32_t countKickTraffic, int32_t totalGold,
        float overDistanceValue, float overtakeValue, float overHighSpeedValue, float kickTrafficValue,
        bool isLevelUp)
        = 0;
    virtual void SetExp(float currentXP, float xpToNextLevel) = 0;
};

// The versus-race result screen.
class IWinDualUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::WinDualUI;
    virtual void SetData(int32_t totalScore, int32_t totalGold, const std::string& time) = 0;
};

// The police result screen.
class IWinPoliceUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::WinPoliceUI;
    virtual void SetData(int32_t level, int32_t totalGold, float sumDistance, int32_t sumKnockPoliceTake,
        float distanceValue, float knockPoliceValue)
        = 0;
};

// The level-up popup: credits `gem` gems at once; `onHide` (may be empty) runs when it closes.
class ILevelUpUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::LevelUpUI;
    virtual void InitData(int32_t level, int32_t xpGained, int32_t currentXP, int32_t xpToNextLevel,
        int32_t gem, engine::Action<> onHide)
        = 0;
};

class ITopbarUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::TopbarUI;
    // Slides the info panel in after `timeDelay` seconds.
    virtual void PlayAnim(float timeDelay) = 0;
};

// The reward popup: one row per reward, granted (and flushed) when `saveData`.
class IReceiveUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::ReceiveUI;
    virtual void ShowInfor(
        const std::vector<ReceiveInfor>& rewards, bool saveData, engine::Action<> onHide, bool isShowX2)
        = 0;
};

// The loading screen: time scale 0, a count over `time` real seconds that runs `callback` once
// early on, then time scale 1, hidden, and `onCompleted`.
class ILoadingUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::LoadingUI;
    virtual void Loading(
        EModeGame modeGame, engine::Action<> callback, engine::Action<> onCompleted, float time)
        = 0;
};

class ISelectModeUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::SelectModeUI;
};

class ISelectLevelCampaignUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::SelectLevelCampaignUI;
};

// The home garage screen.
class IMenuMainUI : public IRideScreen {
public:
    static constexpr RideScreen kScreen = RideScreen::MenuMainUI;
    virtual void PlayAnim(bool isFirt) = 0;
    virtual void OnDriveButtonClicked() = 0;
    // Refreshes the lock view of the shown bike.
    virtual void AdjustGarageLock() = 0;
};

// The garage's bike thumbnails (menu scene only).
class IMenuThumbnailManager {
public:
    virtual ~IMenuThumbnailManager() = default;
    // Hides the lock of the thumbnail at that catalogue index; an index outside the list does nothing.
    virtual void UnlockThumbnail(int32_t index) = 0;
    // Reloads every bike's stored owned flag and shows the locks of the bikes not owned.
    virtual void RefreshAllThumbnails() = 0;
};

// The garage's current bike painter (absent outside the garage).
class IMenuMotorPainter {
public:
    virtual ~IMenuMotorPainter() = default;
    // The painter's detail objects are shown unless the graphics setting is Low.
    virtual void AdjustGraphics() = 0;
};

class GameScreens : public engine::Subsystem {
public:
    ~GameScreens() override;

    // The Runtime's screens, nullptr when none are installed.
    static GameScreens* Current();
    // Makes `screens` the current Runtime's screens; throws when it has some already.
    static void Install(std::unique_ptr<GameScreens> screens);

    // The screen of interface T opened through the view manager (hiding nothing, no data);
    // nullptr when it cannot be opened.
    template <typename T>
    static T* Open()
    {
        GameScreens* screens = Current();
        return screens != nullptr ? dynamic_cast<T*>(screens->OpenScreen(T::kScreen)) : nullptr;
    }
    // The screen of interface T when the view manager has it; nullptr otherwise.
    template <typename T>
    static T* Get()
    {
        GameScreens* screens = Current();
        return screens != nullptr ? dynamic_cast<T*>(screens->GetScreen(T::kScreen)) : nullptr;
    }
    template <typename T>
    static void Hide()
    {
        if (GameScreens* screens = Current()) {
            screens->HideScreen(T::kScreen);
        }
    }
    // Hides every open view.
    static void HideAll();
    // The timed notice popup, filled from the setup (the game sets its message and hide time).
    static void OpenAlert(const Zarvo::AlertSetup& setup);
    // The garage's thumbnails and current bike painter; nullptr when the scene has none.
    static IMenuThumbnailManager* Thumbnails();
    static IMenuMotorPainter* ActiveMotorPainter();

protected:
    virtual IRideScreen* OpenScreen(RideScreen screen) = 0;
    virtual IRideScreen* GetScreen(RideScreen screen) = 0;
    virtual void HideScreen(RideScreen screen) = 0;
    virtual void HideAllScreens() = 0;
    virtual void OpenNotification(const Zarvo::AlertSetup& setup) = 0;
    virtual IMenuThumbnailManager* thumbnailManager() = 0;
    virtual IMenuMotorPainter* activeMotorPainter() = 0;
};
