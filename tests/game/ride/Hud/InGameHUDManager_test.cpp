/*
 * Runs a real InGameHUDManager through small race scenes and checks its effect on screens, sound,
 * light, saved counters and the app flow. StartRace builds the scene around recording screens and
 * runs one frame; the tests then set race, bike and static state by hand, call the HUD's methods
 * or let frames pass, and compare the recorded call lines or the UI objects. Game mode, game state
 * and the can-start flag are static, so values meant to affect the first frame must be set before
 * StartRace. A derived fixture reuses the scene for lightning flashes, measured against a known
 * ambient light.
 */
#include "game/ride/Hud/InGameHUDManager.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/ride/Analytics/TrackingData.h"
#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Camera/CameraMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/GlobalGame.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Hud/RaceAppFlow.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Weather/SceneObjectHolder.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/render_settings.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rich_text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::RecordingGameScreens;

// The app flow's calls, written to a list.
class RecordingFlow : public RaceAppFlow {
public:
    // The list is held by reference, not copied, so the test can read it after the flow has been
    // handed over; it has to stay alive as long as calls can reach this flow.
    explicit RecordingFlow(std::vector<std::string>& calls)
        : calls_(calls)
    {
    }
    void OnMenu(bool isLoadScene, std::optional<bool> onSelectMode) override
    {
        // An omitted onSelectMode is written as "none", which keeps it apart from an explicit
        // false: OnMenu(true, false) becomes "OnMenu load home".
        calls_.push_back(std::string("OnMenu ") + (isLoadScene ? "load" : "stay") + " "
            + (onSelectMode ? (*onSelectMode ? "select" : "home") : "none"));
    }
    void OnStartIngame(bool isLoading, EModeGame modeGame) override
    {
        // Unlike OnMenu, a false flag leaves no word here, so a line without "load" means
        // isLoading was false.
        calls_.push_back(
            std::string("OnStartIngame ") + (isLoading ? "load " : "") + engine::EnumName(modeGame));
    }
    void OnNextLevelCampaign() override { calls_.push_back("OnNextLevelCampaign"); }

private:
    std::vector<std::string>& calls_;
};

class InGameHUDManagerTest : public lanesplit::testing::RideTest {
protected:
    // Tracking data is static and survives a test, and StartGame acts differently while a run
    // counts as tracked. It is reset on both sides so that no test inherits or leaves behind an
    // open run.
    InGameHUDManagerTest() { TrackingData::RestoreDefaults(); }
    ~InGameHUDManagerTest() override { TrackingData::RestoreDefaults(); }

    // A race of `mode` with a stand-in bike and the HUD manager on its first frame.
    void StartRace(GameMode mode)
    {
        // The recorder has to be in place before the HUD's first frame, otherwise the calls that
        // open the screen would be missing from the log.
        screens_ = &RecordingGameScreens::Install();
        GameStateManager::gameMode = mode;
        GameStateManager::selectedMotorIndex = -1;
        engine::GameObject* bikeObject = engine::GameObject::Create("Bike");
        // An inactive object keeps the bike's own frame callbacks from running, so speed, wheelie
        // state and charge keep the values a test writes into them.
        bikeObject->SetActive(false);
        bike_ = bikeObject->AddComponent<MotorMover>();
        camera_ = bikeObject->AddComponent<CameraMover>();
        auto* holder = engine::GameObject::Create("SceneObjectHolder")->AddComponent<SceneObjectHolder>();
        engine::GameObject* sparkle = engine::GameObject::Create("MenuSparkle");
        sparkle_ = sparkle->AddComponent<engine::ParticleSystem>();
        // The sparkle is hooked up before the HUD exists because the HUD looks it up through the
        // scene during its first frame.
        holder->menuSparkle = sparkle;
        race_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The HUD takes its bike from the race manager, so this link must be made before the frame
        // below.
        race_->_motorMover = bike_;
        hud_ = engine::GameObject::Create("InGameHUDManager")->AddComponent<InGameHUDManager>();
        Frame();
    }
    // Counts by substring, so a bare method name matches whatever screen prefix and arguments
    // surround it. The log starts in StartRace, which means calls from the first frame are
    // included.
    int Count(std::string_view call) const
    {
        const auto& calls = screens_->calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
            [call](const std::string& line) { return line.find(call) != std::string::npos; }));
    }

    // Null until StartRace has run; Count and direct reads of the log depend on it.
    RecordingGameScreens* screens_ = nullptr;
    engine::Ref<MotorMover> bike_;
    engine::Ref<CameraMover> camera_;
    engine::Ref<engine::ParticleSystem> sparkle_;
    engine::Ref<GameManager> race_;
    engine::Ref<InGameHUDManager> hud_;
};

// Follows the hand-over from countdown to race: the first frame leaves the race on its first
// countdown, StartCountdownAndRun swaps the main panel for the countdown label, and StartGame
// swaps them back and sets the race running.
TEST_F(InGameHUDManagerTest, TheFirstFrameOpensTheScreenAndTheCountdownWaitsForTheGameToBeStartable)
{
    // With the flag off, the first frame stops short of starting the race, so the countdown can be
    // triggered by hand further down.
    GlobalGame::SetIsCanStartGame(false);
    StartRace(GameMode::Career);
    EXPECT_TRUE(hud_->settingsInitialized);
    EXPECT_EQ(hud_->cameraMover.get(), camera_.get()); // the bike's camera, found before the first frame
    EXPECT_EQ(hud_->CameraMover(), camera_.get());
    EXPECT_EQ(hud_->MotorMover(), bike_.get()); // the race manager's bike
    EXPECT_EQ(hud_->sparkles.get(), sparkle_.get()); // and the scene's sparkle
    EXPECT_EQ(Count("ShowChallengeUI"), 1);
    EXPECT_EQ(Count("ActivateButtons"), 1);
    IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>();
    ASSERT_NE(gameplay, nullptr);
    // Double negation: this expects isOnFirstCountdown to be true, the state StartGame has to
    // clear.
    EXPECT_FALSE(race_->isOnFirstCountdown == false);

    hud_->StartCountdownAndRun(false, true);
    EXPECT_TRUE(gameplay->lblCountdown()->activeSelf());
    EXPECT_FALSE(gameplay->mainPanel()->activeSelf());
    hud_->StartGame();
    EXPECT_FALSE(gameplay->lblCountdown()->activeSelf());
    EXPECT_TRUE(gameplay->mainPanel()->activeSelf());
    EXPECT_FALSE(race_->isOnFirstCountdown);
    EXPECT_EQ(GameStateManager::gameState, GameState::Running);
}

// StartGame runs at the end of every countdown, including the one after a revive, so it must tell
// a new run from a continued one. It does so by whether the tracked run has been ended: the
// counters move again after LogLevelEnd.
TEST_F(InGameHUDManagerTest, StartGameTracksEachRunOnceAndCountsTheEndlessLevel)
{
    GlobalGame::SetIsCanStartGame(true);
    StartRace(GameMode::Endless);
    // Read after StartRace and used as a baseline, so the checks hold whatever count is already
    // stored.
    const int32_t starts = GameData::NumStartPlay();
    // Set to true first, so that the false expected below can come only from StartGame resetting
    // it.
    GameData::SetLastPlayWin(true);
    hud_->StartGame();
    EXPECT_EQ(GameData::NumStartPlay(), starts + 1);
    EXPECT_FALSE(GameData::LastPlayWin());
    // The first run stores level 0 instead of counting up from it; the second run then gives 1,
    // and the id moves from "00000" to "00001".
    EXPECT_EQ(GameData::GetLevel(GameMode::Endless), 0); // no stored level yet
    EXPECT_EQ(TrackingData::IngameLevelId, "00000");
    EXPECT_FALSE(TrackingData::IngameIsEnded);

    // A revive's countdown ends: the run is still tracked, nothing is counted again.
    hud_->StartGame();
    EXPECT_EQ(GameData::NumStartPlay(), starts + 1);
    EXPECT_EQ(GameData::GetLevel(GameMode::Endless), 0);

    // The next run after the result.
    TrackingData::LogLevelEnd("end");
    hud_->StartGame();
    EXPECT_EQ(GameData::NumStartPlay(), starts + 2);
    EXPECT_EQ(GameData::GetLevel(GameMode::Endless), 1);
    EXPECT_EQ(TrackingData::IngameLevelId, "00001");

    // A career run is tracked under the selected campaign level and counts no mode level.
    TrackingData::LogLevelEnd("end");
    GameStateManager::gameMode = GameMode::Career;
    GameData::SetIDCampaignStageSelected(2);
    GameData::SetIDCampaignLevelSelected(7);
    hud_->StartGame();
    // Stage 2 and level 7 give "20007": the stage leads and the level fills the end, padded with
    // zeros to the same five characters as an endless id.
    EXPECT_EQ(TrackingData::IngameLevelId, "20007");
    EXPECT_FALSE(GameData::IsSetModeLevel(GameMode::Career));
    EXPECT_EQ(GameData::NumStartPlay(), starts + 3);
}

// Checks the volume formula on its own first, then the same values through FixedUpdate, where
// pause, the 10 s limit and the game state decide whether the tick sounds.
TEST_F(InGameHUDManagerTest, TheClockTickGetsLouderAsTheTimeTrialRunsOut)
{
    struct Case {
        float timeLeft;
        bool paused;
        float volume;
    };
    // The unpaused rows follow (10 - timeLeft) / 5, capped at 1: 7.5 s gives 0.5, 9 s gives 0.2,
    // and 0 s would give 2 but stays at 1. Pausing forces 0 even at 5 s.
    for (const Case& c : {Case{5.0f, false, 1.0f}, Case{7.5f, false, 0.5f}, Case{9.0f, false, 0.2f},
             Case{5.0f, true, 0.0f}, Case{0.0f, false, 1.0f}}) {
        EXPECT_FLOAT_EQ(InGameHUDManager::ClockTickVolume(c.timeLeft, c.paused), c.volume) << c.timeLeft;
    }
    GlobalGame::SetIsCanStartGame(true);
    StartRace(GameMode::TimeTrial);
    hud_->StartGame();
    AudioManager* audio = AudioManager::Instance();
    // Full effects volume takes that factor out of the comparison, leaving the formula's value
    // times clockTickVolume.
    audio->SetSfxVolume(1.0f);
    race_->timeLeft = 9.0f;
    // The step is called directly, with no engine frame in between, so timeLeft is still exactly
    // the value just written.
    hud_->FixedUpdate();
    EXPECT_TRUE(hud_->isTimerAtCriticValue);
    EXPECT_TRUE(audio->clockTickSource->isPlaying());
    EXPECT_FLOAT_EQ(audio->clockTickSource->volume(), 0.2f * audio->clockTickVolume);
    // The pause button mutes it, and it stays silent while the pause panel is up.
    hud_->OnPauseButtonClicked();
    // Fatal on purpose: the silence checks below mean nothing unless the panel is really up.
    ASSERT_TRUE(hud_->isPanelPauseActive);
    EXPECT_EQ(audio->clockTickSource->volume(), 0.0f);
    race_->timeLeft = 5.0f;
    // At 5 s the formula would give full volume, so a zero here shows that the pause wins on later
    // steps too, not just at the click.
    hud_->FixedUpdate();
    EXPECT_EQ(audio->clockTickSource->volume(), 0.0f);
    // Pausing mutes the source without stopping it; the tick can come back by volume alone.
    EXPECT_TRUE(audio->clockTickSource->isPlaying());
    // Clearing the flag stands for the panel closing. The next step restores the volume, which at
    // 5 s is the full clockTickVolume.
    hud_->isPanelPauseActive = false;
    hud_->FixedUpdate();
    EXPECT_FLOAT_EQ(audio->clockTickSource->volume(), audio->clockTickVolume);
    race_->timeLeft = 50.0f;
    hud_->FixedUpdate();
    EXPECT_FALSE(hud_->isTimerAtCriticValue); // at or above 10 s the tick stops
    EXPECT_FALSE(audio->clockTickSource->isPlaying());
    // A critical clock on a race that is not running does not tick.
    race_->timeLeft = 5.0f;
    GameStateManager::gameState = GameState::Finished;
    hud_->FixedUpdate();
    EXPECT_FALSE(audio->clockTickSource->isPlaying());
    EXPECT_GT(Count("SetUpTimeTrial"), 0);
}

// Pins down the calls one physics step makes, with their order and number formats. Inputs are
// chosen so that each conversion shows: a score with a fraction, a speed that differs in mph and
// km/h, and a needle that does not start at zero.
TEST_F(InGameHUDManagerTest, EachStepFeedsTheScreenWhileTheRaceRuns)
{
    GlobalGame::SetIsCanStartGame(true);
    StartRace(GameMode::Career);
    hud_->StartGame();
    Globals::speedUnit = SpeedUnit::Mph;
    race_->distanceInMeters = 2000.0f;
    race_->startDistanceToFinish = 5000.0f;
    race_->score = 1234.9f;
    race_->scoreBoostState = ScoreBoostState::Two;
    // The speed unit converts by 2.5: 48 x 2.5 = 120 km/h, which is 74.56 mph and is shown as 74.
    bike_->curSpeed = 48.0f; // 120 km/h
    bike_->analogSpeedIndicatorAngleAtZero = 10.0f;
    bike_->analogSpeedIndicatorAngleAtMax = 210.0f;
    bike_->maxAnalogSpeedIndicatorValue = 240.0f;
    bike_->wheelieState = MotorMover::WheelieState::Charging;
    bike_->curWheelieCharge = 0.8f;
    // Remembers the log length, runs one step and returns just the lines added since, so calls
    // from StartRace and earlier steps stay out of the comparison.
    const auto step = [this] {
        const size_t from = screens_->calls().size();
        hud_->FixedUpdate();
        return std::vector<std::string>(
            screens_->calls().begin() + static_cast<std::ptrdiff_t>(from), screens_->calls().end());
    };
    const std::vector<std::string> first = step();
    // Has to be fatal, because the lines below index up to first[5].
    ASSERT_EQ(first.size(), 6u) << ::testing::PrintToString(first);
    EXPECT_EQ(first[0], "GameplayUI.SetFillDistance(2000, 5000)");
    EXPECT_EQ(first[1], "GameplayUI.SetScoreValue(1234)"); // cut, not rounded
    // Matched at both ends because the arguments in the middle are left open, as are the digits
    // after 1.24.
    EXPECT_THAT(first[2], ::testing::StartsWith("GameplayUI.UpdateUI(1.24"));
    EXPECT_THAT(first[2], ::testing::EndsWith(", 74, True, 120, bike)")); // whole mph, then km/h
    EXPECT_THAT(first[3], ::testing::StartsWith("GameplayUI.UpdateWheelieUI(True, "));
    EXPECT_EQ(first[4], "GameplayUI.FillColorWheelie(0.6)");
    EXPECT_THAT(first[5], ::testing::StartsWith("GameplayUI.ScoreBoost(Two, "));
    // The needle reads km/h: -(120 x 200 / 240 + 10) degrees.
    const float z = GameScreens::Get<IGameplayUI>()->analogSpeedTransform()->localEulerAngles().z;
    // Euler angles read back between 0 and 360, so the needle's -110 degrees appears as 250.
    EXPECT_NEAR(z, 360.0f - 110.0f, 0.01f);
    EXPECT_EQ(hud_->oldWheelieState, MotorMover::WheelieState::Charging);

    // The same boost class is not shown again; a needle in mph reads the speed in mph.
    bike_->isAnalogSpeedIndicatorMph = true;
    const std::vector<std::string> second = step();
    EXPECT_EQ(std::count_if(second.begin(), second.end(),
                  [](const std::string& line) { return line.find("ScoreBoost") != std::string::npos; }),
        0);
    // In mph the needle works with the unrounded speed: 74.56 x 200 / 240 + 10 is about 72.14
    // degrees, read back as 287.86.
    EXPECT_NEAR(GameScreens::Get<IGameplayUI>()->analogSpeedTransform()->localEulerAngles().z,
        360.0f - (120.0f * 0.621371f * 200.0f / 240.0f + 10.0f), 0.01f);

    // Once the run is over only the distance bar is fed.
    GameStateManager::gameState = GameState::Finished;
    // ElementsAre compares the whole list, so an extra score, speed or wheelie call after the
    // finish fails the test.
    EXPECT_THAT(step(), ::testing::ElementsAre("GameplayUI.SetFillDistance(2000, 5000)"));
}

// Five labels are shared in rotation, so a new near miss can take over a label whose earlier rise
// has not ended. The test covers the rotation, the placement, the climb with its fade, the
// takeover and the linked seconds label.
TEST_F(InGameHUDManagerTest, NearMissLabelsAreUsedInTurnAndRiseAndFade)
{
    GlobalGame::SetIsCanStartGame(true);
    StartRace(GameMode::Endless);
    IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>();
    const auto labels = gameplay->closeCallTexts();
    // The index arithmetic below, including the modulo 5, depends on this pool size.
    ASSERT_EQ(labels.size(), 5u);
    for (int i = 0; i < 6; ++i) {
        hud_->AnimateCloseCall(
            hud_->textGreenColor, "+" + std::to_string(i), CloseCallLocation::Left, false, false);
    }
    // The sixth reuses the label after the last one used: 1, 2, 3, 4, 0, then 1 again.
    EXPECT_EQ(hud_->curCloseCallTextNo, 1);
    EXPECT_EQ(labels[1]->text(), "+5");
    EXPECT_EQ(labels[0]->text(), "+4");
    EXPECT_EQ(labels[1]->transform()->localPosition().x, -215.0f);

    hud_->AnimateCloseCall(hud_->textWheelieColor, "+900", CloseCallLocation::Right, true, false);
    engine::UIRichText* label = labels[2];
    EXPECT_EQ(label->transform()->localPosition().x, 215.0f);
    // The call already makes the first step of the climb. At 0.1 to 0.4 units a second and 0.02 s
    // a frame that is at most 0.008 units, within the 0.01 allowed.
    EXPECT_NEAR(label->transform()->localPosition().y, -280.0f, 0.01f);
    const float before = label->transform()->localPosition().y;
    Frames(3);
    // It rises, and fades with what is left of its 15-unit climb.
    const float y = label->transform()->localPosition().y;
    EXPECT_GT(y, before);
    // With 15 units to go the formula gives an alpha of 1.5, so it drops below 1 only after the
    // first 5 units of the climb.
    EXPECT_NEAR(label->color().a, (-265.0f - y) * 0.1f, 1e-3f);

    // Five more near misses reuse every label while the earlier rises still run (they climb 15
    // units at 0.1 to 0.4 a second): the five rise at once, each from its new place.
    for (int i = 0; i < 5; ++i) {
        hud_->AnimateCloseCall(hud_->textGreenColor, "+1", CloseCallLocation::Center, false, false);
    }
    Frames(3);
    for (engine::UIRichText* each : labels) {
        // Labels last placed at 215 to either side must have moved to the centre, where this
        // placement climbs from 0 to 15 instead of from -280 to -265.
        EXPECT_EQ(each->transform()->localPosition().x, 0.0f);
        EXPECT_GT(each->transform()->localPosition().y, 0.0f);
        EXPECT_LT(each->transform()->localPosition().y, 15.0f);
    }

    // With its seconds: the seconds label of the same index follows the text's right edge.
    hud_->AnimateCloseCall(hud_->textGreenColor, "+2", CloseCallLocation::Right, true, true);
    const auto n = static_cast<size_t>(hud_->curCloseCallTextNo);
    engine::UIRichText* seconds = gameplay->lblSecondsTexts()[n];
    EXPECT_EQ(seconds->color().g, hud_->textGreenColor.g); // its alpha is the routine's
    EXPECT_EQ(seconds->color().r, hud_->textGreenColor.r);
    // The text is centred on its x, so its right edge lies half the preferred width further on; 3
    // units of gap follow.
    EXPECT_NEAR(
        seconds->transform()->localPosition().x, 215.0f + labels[n]->preferredWidth() * 0.5f + 3.0f, 1e-3f);
    EXPECT_NEAR(seconds->transform()->localPosition().y, -288.0f, 0.01f); // it took its first step
    // The seconds label of the next index serves as a control: had the routine moved the wrong
    // one, its position would change.
    const engine::Vector3 untouched = gameplay->lblSecondsTexts()[(n + 1) % 5]->transform()->localPosition();
    Frames(3);
    EXPECT_GT(seconds->transform()->localPosition().y, -288.0f); // it rises too
    EXPECT_EQ(gameplay->lblSecondsTexts()[(n + 1) % 5]->transform()->localPosition(), untouched);

    // At the end of its climb each label leaves the view.
    for (int i = 0; i < 4000 && labels[n]->transform()->localPosition().y < 5000.0f; ++i) {
        Frame(0.1);
    }
    EXPECT_EQ(labels[n]->transform()->localPosition().y, 5000.0f);
    EXPECT_EQ(seconds->transform()->localPosition().y, 5000.0f);
    // The fade is tied to the distance left, so an alpha under 0.1 means the last fade step came
    // within one unit of the top.
    EXPECT_LT(labels[n]->color().a, 0.1f);
}

// Goes through each state in which the pause button must do nothing, then a real pause, and last
// the way back, which leads through a countdown.
TEST_F(InGameHUDManagerTest, PauseActsOnlyOnARunningRacePastItsFirstCountdown)
{
    GlobalGame::SetIsCanStartGame(false);
    StartRace(GameMode::Endless);
    hud_->OnPauseButtonClicked(); // first countdown still running
    EXPECT_FALSE(hud_->isPanelPauseActive);
    hud_->StartGame();
    GameStateManager::gameState = GameState::Finished;
    hud_->OnPauseButtonClicked(); // crashed
    EXPECT_FALSE(hud_->isPanelPauseActive);
    GameStateManager::gameState = GameState::Running;
    hud_->OnPauseButtonClicked();
    EXPECT_TRUE(hud_->isPanelPauseActive);
    EXPECT_LT(engine::Time::timeScale(), 0.1f);
    // Lowers the flag while time is still slowed. If the second click acted again it would raise
    // the flag, so its staying false shows the click was ignored.
    hud_->isPanelPauseActive = false;
    hud_->OnPauseButtonClicked(); // already paused
    EXPECT_FALSE(hud_->isPanelPauseActive);
    hud_->OnContinueButtonClicked();
    EXPECT_FALSE(hud_->isPanelPauseActive);
    // Continuing does not resume at once: it brings up the countdown, and time returns to full
    // speed when StartGame runs at its end.
    EXPECT_TRUE(GameScreens::Get<IGameplayUI>()->lblCountdown()->activeSelf());
    hud_->StartGame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(InGameHUDManagerTest, EachModesFirstFrameAdvancesItsDailyQuest)
{
    struct Case {
        GameMode mode;
        // For Relax this type matches none of the five quests put in the list, so every one of
        // them is expected to stay at 0.
        QuestType quest; // DailyLogin: none
    };
    for (const Case& c :
        {Case{GameMode::Career, QuestType::PlayCareer}, Case{GameMode::Endless, QuestType::PlayEndless},
            Case{GameMode::TimeTrial, QuestType::PlayTimeTrials},
            Case{GameMode::Police, QuestType::PlayPolice}, Case{GameMode::Dual, QuestType::PlayRacing},
            Case{GameMode::Relax, QuestType::DailyLogin}}) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        DailyQuestManager* quests = DailyQuestManager::Instance();
        quests->activeQuests.clear();
        for (QuestType type : {QuestType::PlayCareer, QuestType::PlayEndless, QuestType::PlayTimeTrials,
                 QuestType::PlayPolice, QuestType::PlayRacing}) {
            // All five quests are active in every round, so a mode that advances a neighbour's
            // quest as well as its own is caught.
            quests->activeQuests.push_back(QuestData{type, "", 3, 0, 100, false});
        }
        // The advance happens in the HUD's first frame, so the list has to be filled before this
        // call.
        StartRace(c.mode);
        for (const QuestData& quest : quests->activeQuests) {
            EXPECT_EQ(quest.Current, quest.Type == c.quest ? 1 : 0) << engine::EnumName(quest.Type);
        }
        Restart();
    }
}

TEST_F(InGameHUDManagerTest, TheButtonsLeaveTheRaceThroughTheAppFlow)
{
    std::vector<std::string> calls;
    // The flow takes over the recorder, while the test keeps the list. The exact match at the end
    // also shows that starting the race makes no flow call of its own.
    RaceAppFlow::Install(std::make_unique<RecordingFlow>(calls));
    StartRace(GameMode::Career);
    hud_->OnHomeButtonClicked(true);
    hud_->OnHomeButtonClicked(false);
    // Restart and next game end in the same flow call, with mode None; only the next mission goes
    // to OnNextLevelCampaign.
    hud_->OnRestartButtonClicked();
    hud_->OnNextGameButtonClicked();
    hud_->OnNextMissionButtonClicked();
    EXPECT_THAT(calls,
        ::testing::ElementsAre("OnMenu load select", "OnMenu load home", "OnStartIngame load None",
            "OnStartIngame load None", "OnNextLevelCampaign"));
}

TEST_F(InGameHUDManagerTest, TheCountdownRunsOnUnscaledTimeAfterTheFirstStart)
{
    GlobalGame::SetIsCanStartGame(false);
    StartRace(GameMode::TimeTrial);
    engine::GameObject* label = GameScreens::Get<IGameplayUI>()->lblCountdown();
    // Added by hand so there is an update mode to read. It has no CountDown state, which is why
    // restarting the animation leaves the log line checked at the end.
    auto* animator = label->AddComponent<engine::Animator>();
    hud_->StartCountdownAndRun(false, true);
    EXPECT_EQ(animator->updateMode(), engine::AnimatorUpdateMode::Normal);
    // Time is nearly stopped during a pause, so a countdown on scaled time would hardly move;
    // unscaled time lets it run out.
    hud_->StartCountdownAndRun(false, false); // after a pause or a revive: runs while paused
    EXPECT_EQ(animator->updateMode(), engine::AnimatorUpdateMode::UnscaledTime);
    // Hidden first, so that CancelTutOvertake has to show the label itself for the later check to
    // pass.
    label->SetActive(false);
    hud_->CancelTutOvertake();
    EXPECT_EQ(animator->updateMode(), engine::AnimatorUpdateMode::UnscaledTime);
    EXPECT_TRUE(label->activeSelf());
    const std::vector<std::string>& calls = screens_->calls();
    // Looks at the last two recorded calls: the tutorial flag is switched off before the tutorials
    // are hidden.
    EXPECT_THAT(std::vector<std::string>(calls.end() - 2, calls.end()),
        ::testing::ElementsAre(
            "TutorialIngameUI.SetIsShowingTutorials(False)", "TutorialIngameUI.HideTutorials()"));
    EXPECT_TRUE(log().Contains("State could not be found: CountDown")); // the tutorial's restart
}

class ThunderTest : public InGameHUDManagerTest {
protected:
    // The alpha of 0.8 differs from the 1 used during a flash, so comparing whole colours also
    // shows that the alpha is given back.
    static constexpr engine::Color kBase{0.2f, 0.25f, 0.3f, 0.8f};

    void SetUp() override
    {
        GlobalGame::SetIsCanStartGame(false);
        StartRace(GameMode::Endless);
        // Set after StartRace, so the first frame cannot replace the light the flashes are
        // measured against.
        engine::RenderSettings::SetAmbientLight(kBase);
        white_ = GameScreens::Get<IGameplayUI>()->imgWhiteThunder();
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // white_ unchecked.
        ASSERT_NE(white_, nullptr);
    }
    bool Flashing() const { return white_->gameObject()->activeSelf(); }
    // Frames until the flash is over; false when it lasts more than 5 s.
    bool RunOut()
    {
        for (int i = 0; i < 250; ++i) {
            if (!Flashing()) {
                return true;
            }
            Frame();
        }
        return !Flashing();
    }

    engine::Image* white_ = nullptr;
};

// Follows flashes step by step, tying the ambient light to the image's alpha. Speeds vary between
// flashes, so the checks use ranges and ratios instead of fixed values.
TEST_F(ThunderTest, AFlashBrightensTheLightAndGivesItBack)
{
    for (int flash = 0; flash < 6; ++flash) { // single and double flashes both come up
        hud_->AnimateThunder();
        EXPECT_TRUE(Flashing());
        // Its first step: the image rises at 8 to 14 a second, the light 2.33 times as fast.
        const float dt = engine::Time::deltaTime();
        // No frame has passed yet: the call makes the first step itself. At 0.02 s the alpha lands
        // between 0.16 and 0.28, which lifts the light by about 0.37 to 0.65.
        const float a = white_->color().a;
        EXPECT_GE(a, 8.0f * dt - 1e-5f);
        EXPECT_LE(a, 14.0f * dt + 1e-5f);
        EXPECT_NEAR(engine::RenderSettings::ambientLight().r - kBase.r, a * 2.33f, 1e-4f);
        Frame();
        const engine::Color lit = engine::RenderSettings::ambientLight();
        EXPECT_GT(lit.r, kBase.r);
        EXPECT_EQ(lit.a, 1.0f);
        EXPECT_GT(white_->color().a, 0.0f);
        // While it fades the light falls 2.33 times as fast as the image, down to the base light.
        float lastAlpha = white_->color().a;
        float lastRed = lit.r;
        int fadingFrames = 0;
        for (int i = 0; i < 250 && Flashing(); ++i) {
            Frame();
            const float alpha = white_->color().a;
            const float red = engine::RenderSettings::ambientLight().r;
            // Leaves out frames where the ratio cannot hold: the rises of a double flash, the last
            // frame, and those where the light has already reached its base while the image is
            // still fading.
            if (Flashing() && alpha < lastAlpha && red > kBase.r + 1e-3f) {
                EXPECT_NEAR(lastRed - red, (lastAlpha - alpha) * 2.33f, 1e-4f);
                ++fadingFrames;
            }
            lastAlpha = alpha;
            lastRed = red;
        }
        // Makes sure the filter above let some frames through; otherwise the ratio might not have
        // been tested at all.
        EXPECT_GT(fadingFrames, 0);
        ASSERT_TRUE(RunOut());
        EXPECT_LT(white_->color().a, 0.01f);
        EXPECT_EQ(engine::RenderSettings::ambientLight(), kBase);
    }
}

TEST_F(ThunderTest, OverlappingFlashesAndATunnelFadeLeaveTheRightLight)
{
    hud_->AnimateThunder();
    Frames(2);
    // This flash starts while the light is still raised. Taking that as its base would leave the
    // scene too bright at the end.
    hud_->AnimateThunder(); // a second lightning over the first
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(engine::RenderSettings::ambientLight(), kBase);

    // The tunnel's fade sets its own light while the flash runs: the flash ends on that light.
    const engine::Color tunnel{0.04f, 0.05f, 0.06f, 0.8f};
    hud_->AnimateThunder();
    Frames(3);
    // The light changes from outside in mid-flash, so ending on a base remembered from the start
    // would bring back kBase instead of the tunnel's darker colour.
    engine::RenderSettings::SetAmbientLight(tunnel);
    Frame();
    EXPECT_GE(engine::RenderSettings::ambientLight().r, tunnel.r);
    ASSERT_TRUE(RunOut());
    EXPECT_EQ(engine::RenderSettings::ambientLight(), tunnel);

    // A flash cut short by the end of the scene gives the light back too.
    hud_->AnimateThunder();
    Frames(2);
    // No frame follows, so the light has to be given back while the object is being deactivated.
    hud_->gameObject()->SetActive(false);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), tunnel);
}

} // namespace
