/*
 * Builds the fake screens that RecordingGameScreens hands to the race, and the journal they write
 * to. Opening a screen logs a line, marks it as spawned and returns a fake made on first request;
 * the fake holds a reference back to the recorder and sends its operations through Record.
 * Callbacks passed to a fake go through Keep into a map instead of being run, so the race's next
 * step waits until a test calls RunAction. The recorder owns the fakes and keeps them between
 * openings, so a pointer obtained from one opening stays the same for the next.
 */
#include "tests/game/support/RecordingGameScreens.h"

#include "game/ride/Save/GameData.h"

#include "framework/Core/UI/AlertSetup.h"

#include "engine/core/boxed.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rich_text.h"

namespace lanesplit::testing {

// Numbers, booleans and colours arrive here through a temporary Boxed. Enumerators go to the
// template in the header instead, because its exact match beats the conversion to Boxed, and so
// they appear by name.
std::string Arg(const engine::Boxed& value)
{
    return value.ToString();
}

namespace {

// Records only whether a bike was passed, so the journal line is the same whichever MotorMover the
// race uses.
std::string Bike(const MotorMover* motorMover)
{
    return motorMover != nullptr ? "bike" : "none";
}

// Shows only whether a callback was supplied. It has to be evaluated before that callback is moved
// into Keep, which is why the fakes below call Call first and Keep second.
std::string ActionArg(const engine::Action<>& action)
{
    return action ? "action" : "none";
}

// A screen part that records under its name ("GameplayUI", "MissionBarUI").
class Recorder {
public:
    // The owner is held by reference and outlives the fakes, since it owns them. Nothing is
    // recorded during construction, so a fake can be made from the owner's own initialiser list
    // while the owner is still being built.
    Recorder(RecordingGameScreens& owner, std::string name)
        : owner_(owner)
        , name_(std::move(name))
    {
    }

protected:
    void Call(std::string_view operation, std::vector<std::string> arguments = {})
    {
        // The dot added here also tells Record that this is an operation, so a call without
        // arguments still gets its brackets: "GameplayUI" and "ResetUI" give
        // "GameplayUI.ResetUI()".
        owner_.Record(name_ + "." + std::string(operation), std::move(arguments));
    }
    void Keep(std::string_view action, engine::Action<> value)
    {
        // The same prefix as in the journal keeps equal action names apart: "LevelUpUI.onHide" and
        // "ReceiveUI.onHide" are separate entries and can wait side by side.
        owner_.Keep(name_ + "." + std::string(action), std::move(value));
    }
    RecordingGameScreens& owner() { return owner_; }

private:
    RecordingGameScreens& owner_;
    std::string name_;
};

// Recorder is a private base here and in the other fakes, so code that holds the interface can't
// reach Call or Keep. The part logs under its own name, not under that of the gameplay screen that
// contains it.
class FakeMissionBar final : public IMissionBarUI, Recorder {
public:
    explicit FakeMissionBar(RecordingGameScreens& owner)
        : Recorder(owner, "MissionBarUI")
    {
    }
    void SetTextTargetMissionValue(int32_t current, int32_t target) override
    {
        Call("SetTextTargetMissionValue", {Arg(current), Arg(target)});
    }
    void SetCompleted(bool isLevelCompleted) override { Call("SetCompleted", {Arg(isLevelCompleted)}); }
    void SetActive(bool active) override { Call("SetActive", {Arg(active)}); }
};

class FakeInputMobile final : public IInputMobile, Recorder {
public:
    explicit FakeInputMobile(RecordingGameScreens& owner)
        : Recorder(owner, "InputMobile")
    {
    }
    void ActivateButtons(MotorMover* motorMover) override { Call("ActivateButtons", {Bike(motorMover)}); }
    void OnAttackPressed() override { Call("OnAttackPressed"); }
    void OnAttackReleased() override { Call("OnAttackReleased"); }
};

// Unlike the other parts this one answers a question as well as recording, so it keeps state. The
// flag moves only through SetIsShowingTutorials; HideTutorials adds a journal line and leaves the
// flag as it was.
class FakeTutorials final : public ITutorialIngameUI, Recorder {
public:
    explicit FakeTutorials(RecordingGameScreens& owner)
        : Recorder(owner, "TutorialIngameUI")
    {
    }
    bool isShowingTutorials() const override { return showing_; }
    void SetIsShowingTutorials(bool showing) override
    {
        showing_ = showing;
        Call("SetIsShowingTutorials", {Arg(showing)});
    }
    void HideTutorials() override { Call("HideTutorials"); }

private:
    bool showing_ = false;
};

// Mixes two kinds of member: operations, which only leave a journal line, and accessors, which
// return real engine objects and leave none. The three nested parts receive the same owner, so
// their lines fall into the one journal in true call order.
class FakeGameplay final : public IGameplayUI, Recorder {
public:
    explicit FakeGameplay(RecordingGameScreens& owner)
        : Recorder(owner, "GameplayUI")
        , missionBar_(owner)
        , inputMobile_(owner)
        , tutorials_(owner)
    {
    }

    IMissionBarUI* missionBarUI() override { return &missionBar_; }
    IInputMobile* inputMobile() override { return &inputMobile_; }
    ITutorialIngameUI* tutorialIngameUI() override { return &tutorials_; }
    engine::GameObject* policeUI() override { return Part("PoliceUI"); }
    engine::GameObject* mainPanel() override { return Part("MainPanel"); }
    engine::GameObject* lblCountdown() override { return Part("lblCountdown"); }
    std::span<engine::UIRichText* const> closeCallTexts() override
    {
        return Labels(closeCall_, "closeCallText");
    }
    std::span<engine::UIRichText* const> lblSecondsTexts() override
    {
        return Labels(seconds_, "lblSecondsText");
    }
    engine::Image* imgWhiteThunder() override
    {
        engine::GameObject* object = Part("imgWhiteThunder");
        // Part returns the same object every time, so an Image from an earlier call is looked for
        // first; adding one unconditionally would stack a second component on the object.
        auto* image = object->GetComponent<engine::Image>();
        return image != nullptr ? image : object->AddComponent<engine::Image>();
    }
    engine::Transform* analogSpeedTransform() override { return Part("analogSpeedTransform")->transform(); }
    engine::GameObject* timeUpMover() override { return Part("timeUpMover"); }
    engine::GameObject* scoreGroupMover() override { return Part("scoreGroupMover"); }

    void UpdateUI(float dis, float speed, bool flag, float speedKmh, MotorMover* motorMover) override
    {
        Call("UpdateUI", {Arg(dis), Arg(speed), Arg(flag), Arg(speedKmh), Bike(motorMover)});
    }
    void SetScoreValue(int32_t score) override { Call("SetScoreValue", {Arg(score)}); }
    void SetComboValue(int32_t combo) override { Call("SetComboValue", {Arg(combo)}); }
    void SetFillDistance(float current, float target) override
    {
        Call("SetFillDistance", {Arg(current), Arg(target)});
    }
    void SetUpTimeTrial() override { Call("SetUpTimeTrial"); }
    void UpdateWheelieUI(bool isChange, engine::Color charging, engine::Color normal) override
    {
        Call("UpdateWheelieUI", {Arg(isChange), Arg(charging), Arg(normal)});
    }
    void FillColorWheelie(float fill) override { Call("FillColorWheelie", {Arg(fill)}); }
    void ScoreBoost(
        ScoreBoostState state, engine::Color orange, engine::Color green, engine::Color wheelie) override
    {
        Call("ScoreBoost", {Arg(state), Arg(orange), Arg(green), Arg(wheelie)});
    }
    void OpenTimeUp() override { Call("OpenTimeUp"); }
    void ShowMissionDone(bool isComplete) override { Call("ShowMissionDone", {Arg(isComplete)}); }
    void SetActiveBreaker(bool isActive) override { Call("SetActiveBreaker", {Arg(isActive)}); }
    void SetActiveBlood(bool isActive) override { Call("SetActiveBlood", {Arg(isActive)}); }
    void ResetUI() override { Call("ResetUI"); }
    void ShowChallengeUI() override { Call("ShowChallengeUI"); }

private:
    // The screen's root (a canvas) and its named children, made on first use.
    engine::GameObject* Part(const std::string& name)
    {
        // The root is made lazily, so a test that never touches the animated parts creates no
        // engine objects for this screen.
        if (!root_) {
            engine::GameObject* root = engine::GameObject::Create("GameplayUI");
            root->AddComponent<engine::Canvas>();
            root_ = root;
        }
        // The name is the only key, so two accessors using the same string would share one object.
        // Asking twice for "lblCountdown" finds the child made the first time, with whatever the
        // race has done to it since.
        for (int32_t i = 0; i < root_->transform()->childCount(); ++i) {
            engine::GameObject* child = root_->transform()->GetChild(i)->gameObject();
            if (child->name() == name) {
                return child;
            }
        }
        engine::GameObject* child = engine::GameObject::Create(name);
        // Parenting is what makes the child findable: the search above looks only at direct
        // children of the root, so without this step every request would make another object.
        child->transform()->SetParent(root_->transform(), false);
        return child;
    }

    std::span<engine::UIRichText* const> Labels(
        std::array<engine::UIRichText*, 5>& labels, const std::string& stem)
    {
        // Slots are checked one by one on each call, because the array holds plain pointers that
        // start null and can outlast their objects. With the stem "closeCallText" the five labels
        // sit on children "closeCallText0" to "closeCallText4", and only a slot whose label is
        // gone is filled again.
        for (size_t i = 0; i < labels.size(); ++i) {
            if (!engine::IsAlive(labels[i])) {
                labels[i] = Part(stem + std::to_string(i))->AddComponent<engine::UIRichText>();
            }
        }
        // The span views the member array itself, not a copy, so it lasts as long as this screen,
        // and a slot refilled by a later call shows through a span taken earlier.
        return labels;
    }

    FakeMissionBar missionBar_;
    FakeInputMobile inputMobile_;
    FakeTutorials tutorials_;
    engine::Ref<engine::GameObject> root_;
    std::array<engine::UIRichText*, 5> closeCall_{};
    std::array<engine::UIRichText*, 5> seconds_{};
};

// This and the next two screens have no operations to record and are not Recorders. They exist so
// that opening them yields a non-null screen; the journal shows just their open and hide lines.
class FakeSecondChange final : public ISecondChangeUI { };
class FakeSelectMode final : public ISelectModeUI { };
class FakeSelectLevelCampaign final : public ISelectLevelCampaignUI { };

class FakeStarPoints final : public IStarPointResultUI, Recorder {
public:
    explicit FakeStarPoints(RecordingGameScreens& owner)
        : Recorder(owner, "StarPointResultUI")
    {
    }
    void ShowStarPoints(int32_t starCount, float overDistanceValue, float distanceTarget,
        const std::string& description, int32_t initValue, int32_t targetValue,
        engine::Action<> OnHide) override
    {
        // The arguments are turned into text while OnHide is still intact; after the move below,
        // its "action" or "none" would no longer be reliable.
        Call("ShowStarPoints",
            {Arg(starCount), Arg(overDistanceValue), Arg(distanceTarget), description, Arg(initValue),
                Arg(targetValue), ActionArg(OnHide)});
        // Kept as "StarPointResultUI.OnHide" with a capital O, unlike the "onHide" of the level-up
        // and receive popups. RunAction compares names exactly, so a test must use this spelling.
        Keep("OnHide", std::move(OnHide));
    }
};

class FakeWinMission final : public IWinMissionUI, Recorder {
public:
    explicit FakeWinMission(RecordingGameScreens& owner)
        : Recorder(owner, "WinMissionUI")
    {
    }
    void SetData(EStar star, int32_t initValue, int32_t targetValue, int32_t level, int32_t totalPoint,
        int32_t totalGold, float overDistanceValue, float distanceTarget, const std::string& des,
        bool isLevelUp) override
    {
        Call("SetData",
            {Arg(star), Arg(initValue), Arg(targetValue), Arg(level), Arg(totalPoint), Arg(totalGold),
                Arg(overDistanceValue), Arg(distanceTarget), des, Arg(isLevelUp)});
    }
};

class FakeWin final : public IWinUI, Recorder {
public:
    explicit FakeWin(RecordingGameScreens& owner)
        : Recorder(owner, "WinUI")
    {
    }
    void SetData(int32_t level, int32_t totalScore, float sumDistance, int32_t sumOverTake,
        int32_t sumHighSpeed, float sumOpposide, int32_t countKickTraffic, int32_t totalGold,
        float overDistanceValue, float overtakeValue, float overHighSpeedValue, float kickTrafficValue,
        bool isLevelUp) override
    {
        Call("SetData",
            {Arg(level), Arg(totalScore), Arg(sumDistance), Arg(sumOverTake), Arg(sumHighSpeed),
                Arg(sumOpposide), Arg(countKickTraffic), Arg(totalGold), Arg(overDistanceValue),
                Arg(overtakeValue), Arg(overHighSpeedValue), Arg(kickTrafficValue), Arg(isLevelUp)});
    }
    void SetExp(float currentXP, float xpToNextLevel) override
    {
        Call("SetExp", {Arg(currentXP), Arg(xpToNextLevel)});
    }
};

class FakeWinDual final : public IWinDualUI, Recorder {
public:
    explicit FakeWinDual(RecordingGameScreens& owner)
        : Recorder(owner, "WinDualUI")
    {
    }
    void SetData(int32_t totalScore, int32_t totalGold, const std::string& time) override
    {
        Call("SetData", {Arg(totalScore), Arg(totalGold), time});
    }
};

class FakeWinPolice final : public IWinPoliceUI, Recorder {
public:
    explicit FakeWinPolice(RecordingGameScreens& owner)
        : Recorder(owner, "WinPoliceUI")
    {
    }
    void SetData(int32_t level, int32_t totalGold, float sumDistance, int32_t sumKnockPoliceTake,
        float distanceValue, float knockPoliceValue) override
    {
        Call("SetData",
            {Arg(level), Arg(totalGold), Arg(sumDistance), Arg(sumKnockPoliceTake), Arg(distanceValue),
                Arg(knockPoliceValue)});
    }
};

// The gems are credited when the popup is shown, not when it is dismissed. A test can therefore
// check the balance before running "LevelUpUI.onHide", and running that action adds no further
// credit from this class.
class FakeLevelUp final : public ILevelUpUI, Recorder {
public:
    explicit FakeLevelUp(RecordingGameScreens& owner)
        : Recorder(owner, "LevelUpUI")
    {
    }
    void InitData(int32_t level, int32_t xpGained, int32_t currentXP, int32_t xpToNextLevel, int32_t gem,
        engine::Action<> onHide) override
    {
        Call("InitData",
            {Arg(level), Arg(xpGained), Arg(currentXP), Arg(xpToNextLevel), Arg(gem), ActionArg(onHide)});
        // As the real popup: its gems are credited at once.
        GameData::AddCurrency(EResourceType::Gem, gem, true);
        Keep("onHide", std::move(onHide));
    }
};

class FakeTopbar final : public ITopbarUI, Recorder {
public:
    explicit FakeTopbar(RecordingGameScreens& owner)
        : Recorder(owner, "TopbarUI")
    {
    }
    void PlayAnim(float timeDelay) override { Call("PlayAnim", {Arg(timeDelay)}); }
};

class FakeReceive final : public IReceiveUI, Recorder {
public:
    explicit FakeReceive(RecordingGameScreens& owner)
        : Recorder(owner, "ReceiveUI")
    {
    }
    void ShowInfor(const std::vector<ReceiveInfor>& rewards, bool saveData, engine::Action<> onHide,
        bool isShowX2) override
    {
        // Folds the rewards into one journal argument, kind and count joined by a colon and
        // entries separated by a space. Two rewards with counts 100 and 5 read "[kind:100
        // kind:5]", with each kind's own name in place, and an empty list reads "[]".
        std::string list;
        for (const ReceiveInfor& reward : rewards) {
            list += (list.empty() ? "" : " ") + Arg(reward.rewardType) + ":" + Arg(reward.numReward);
        }
        Call("ShowInfor", {"[" + list + "]", Arg(saveData), ActionArg(onHide), Arg(isShowX2)});
        Keep("onHide", std::move(onHide));
    }
};

class FakeLoading final : public ILoadingUI, Recorder {
public:
    explicit FakeLoading(RecordingGameScreens& owner)
        : Recorder(owner, "LoadingUI")
    {
    }
    void Loading(
        EModeGame modeGame, engine::Action<> callback, engine::Action<> onCompleted, float time) override
    {
        Call("Loading", {Arg(modeGame), ActionArg(callback), ActionArg(onCompleted), Arg(time)});
        // Both steps of a load are stored and neither runs here. A test chooses when
        // "LoadingUI.callback" and "LoadingUI.onCompleted" happen, and nothing forces an order
        // between them. The time is recorded but not waited for.
        Keep("callback", std::move(callback));
        Keep("onCompleted", std::move(onCompleted));
    }
};

class FakeMenuMain final : public IMenuMainUI, Recorder {
public:
    explicit FakeMenuMain(RecordingGameScreens& owner)
        : Recorder(owner, "MenuMainUI")
    {
    }
    void PlayAnim(bool isFirt) override { Call("PlayAnim", {Arg(isFirt)}); }
    void OnDriveButtonClicked() override { Call("OnDriveButtonClicked"); }
    void AdjustGarageLock() override { Call("AdjustGarageLock"); }
};

class FakeThumbnails final : public IMenuThumbnailManager, Recorder {
public:
    explicit FakeThumbnails(RecordingGameScreens& owner)
        : Recorder(owner, "Thumbnails")
    {
    }
    void UnlockThumbnail(int32_t index) override { Call("UnlockThumbnail", {Arg(index)}); }
    void RefreshAllThumbnails() override { Call("RefreshAllThumbnails"); }
};

class FakePainter final : public IMenuMotorPainter, Recorder {
public:
    explicit FakePainter(RecordingGameScreens& owner)
        : Recorder(owner, "MotorPainter")
    {
    }
    void AdjustGraphics() override { Call("AdjustGraphics"); }
};

} // namespace

// The menu helpers are built up front even though the flags that expose them start false, so a
// test can switch one on at any moment without further setup.
RecordingGameScreens::RecordingGameScreens()
    : thumbnails_(std::make_unique<FakeThumbnails>(*this))
    , painter_(std::make_unique<FakePainter>(*this))
{
}

RecordingGameScreens::~RecordingGameScreens() = default;

RecordingGameScreens& RecordingGameScreens::Install()
{
    auto screens = std::make_unique<RecordingGameScreens>();
    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object at the same address, so the reference stays good for as long as the installed screens
    // exist.
    RecordingGameScreens& installed = *screens;
    GameScreens::Install(std::move(screens));
    return installed;
}

std::vector<std::string> RecordingGameScreens::Take()
{
    // Hands over the lines and leaves an empty journal, so a test can check one step at a time
    // without seeing the lines of earlier steps.
    return std::exchange(calls_, {});
}

void RecordingGameScreens::Record(std::string what, std::vector<std::string> arguments)
{
    // Brackets are added when there are arguments or when the name contains a dot. So
    // "GameplayUI.ResetUI" becomes "GameplayUI.ResetUI()", "OpenAlert" gets brackets for its two
    // arguments, and "Open WinUI" or "HideAll" stays bare.
    if (!arguments.empty() || what.find('.') != std::string::npos) {
        std::string joined;
        for (const std::string& argument : arguments) {
            joined += (joined.empty() ? "" : ", ") + argument;
        }
        what += "(" + joined + ")";
    }
    calls_.push_back(std::move(what));
}

void RecordingGameScreens::Keep(std::string name, engine::Action<> action)
{
    // One slot per name, and the latest action wins. An empty action replaces a waiting one too,
    // after which RunAction reports false for that name.
    actions_[std::move(name)] = std::move(action);
}

bool RecordingGameScreens::RunAction(std::string_view name)
{
    const auto found = actions_.find(name);
    if (found == actions_.end()) {
        return false;
    }
    // The action is moved out and its entry erased before it is called, because it may lead the
    // race to show the same screen again and Keep a new action under the same name. Erasing
    // afterwards would throw that new one away.
    engine::Action<> action = std::move(found->second);
    actions_.erase(found);
    if (!action) {
        return false;
    }
    action();
    return true;
}

// Returns the one fake for this screen, making it if needed, without a journal line or a change to
// the spawned set. Its state therefore lasts across openings, such as the tutorial flag inside the
// gameplay screen. A value without a case leaves the slot empty and gives null.
IRideScreen* RecordingGameScreens::ScreenOf(RideScreen screen)
{
    std::unique_ptr<IRideScreen>& slot = screens_[screen];
    if (!slot) {
        switch (screen) {
        case RideScreen::GameplayUI:
            slot = std::make_unique<FakeGameplay>(*this);
            break;
        case RideScreen::SecondChangeUI:
            slot = std::make_unique<FakeSecondChange>();
            break;
        case RideScreen::StarPointResultUI:
            slot = std::make_unique<FakeStarPoints>(*this);
            break;
        case RideScreen::WinMissionUI:
            slot = std::make_unique<FakeWinMission>(*this);
            break;
        case RideScreen::WinUI:
            slot = std::make_unique<FakeWin>(*this);
            break;
        case RideScreen::WinDualUI:
            slot = std::make_unique<FakeWinDual>(*this);
            break;
        case RideScreen::WinPoliceUI:
            slot = std::make_unique<FakeWinPolice>(*this);
            break;
        case RideScreen::LevelUpUI:
            slot = std::make_unique<FakeLevelUp>(*this);
            break;
        case RideScreen::TopbarUI:
            slot = std::make_unique<FakeTopbar>(*this);
            break;
        case RideScreen::ReceiveUI:
            slot = std::make_unique<FakeReceive>(*this);
            break;
        case RideScreen::LoadingUI:
            slot = std::make_unique<FakeLoading>(*this);
            break;
        case RideScreen::SelectModeUI:
            slot = std::make_unique<FakeSelectMode>();
            break;
        case RideScreen::MenuMainUI:
            slot = std::make_unique<FakeMenuMain>(*this);
            break;
        case RideScreen::SelectLevelCampaignUI:
            slot = std::make_unique<FakeSelectLevelCampaign>();
            break;
        }
    }
    return slot.get();
}

IRideScreen* RecordingGameScreens::OpenScreen(RideScreen screen)
{
    // Refusal is tested before the screen is marked as spawned, so a screen refused from the start
    // is not found by GetScreen either. One that was opened before being refused can no longer be
    // opened but is still found.
    if (refused_.contains(screen)) {
        Record("Open " + engine::EnumName(screen) + " refused");
        return nullptr;
    }
    Record("Open " + engine::EnumName(screen));
    spawned_.insert(screen);
    return ScreenOf(screen);
}

// Lookups leave no journal line, so tests see only what the race opened, hid or called, not how
// often it looked for a screen.
IRideScreen* RecordingGameScreens::GetScreen(RideScreen screen)
{
    // As the view manager: only a screen that was spawned (opened once) is found.
    return spawned_.contains(screen) ? ScreenOf(screen) : nullptr;
}

// Hiding only records. The screen stays in the spawned set, so GetScreen still returns it
// afterwards, and any action it was given remains ready to run. HideAllScreens works the same way.
void RecordingGameScreens::HideScreen(RideScreen screen)
{
    Record("Hide " + engine::EnumName(screen));
}

void RecordingGameScreens::HideAllScreens()
{
    Record("HideAll");
}

// No alert object is made; only the message and the hide time reach the journal.
void RecordingGameScreens::OpenNotification(const Zarvo::AlertSetup& setup)
{
    Record("OpenAlert", {setup.message, Arg(setup.timeHide)});
}

IMenuThumbnailManager* RecordingGameScreens::thumbnailManager()
{
    // The flag is read on each call, so a test can make the thumbnails appear or vanish partway
    // through. While it is false the race gets null, as with the painter below.
    return hasThumbnails ? thumbnails_.get() : nullptr;
}

IMenuMotorPainter* RecordingGameScreens::activeMotorPainter()
{
    return hasMotorPainter ? painter_.get() : nullptr;
}

} // namespace lanesplit::testing
