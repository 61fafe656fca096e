#include "game/modes/LevelsData/CampaignLevelData.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/ride/Analytics/TrackingData.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/GlobalGame.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Race/VersusRaceInfo.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Save/SaveManager.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/preferences.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using lanesplit::testing::RecordingGameScreens;

// An overtakes level of 1 km paying 300 gold at three stars.
std::shared_ptr<CampaignLevelData> FakeLevel()
{
    auto level = std::make_shared<CampaignLevelData>();
    level->DistanceKm = 1.0f;
    level->Overtakes = 50;
    // The finish-delay test ends with three stars and expects exactly these 300 gold.
    level->Rewards = {Reward(EResourceType::Gold, 300)};
    return level;
}

// The standings of a versus race: the player sixth.
class FakeVersus : public VersusRaceInfo {
public:
    int32_t GetPlayerPosition() override { return place; }
    std::string GetPlayerTime() override { return "01:02.50"; }

    // Sixth place pays half of a versus reward, so 2500 becomes 1250 gold in the ladder test.
    int32_t place = 6;
};

// StartRace fills the recorder, bike, race and HUD members, so it has to run before Count or any
// use of them. After a Restart they still refer to the previous race, and StartRace must be called
// again before they are used.
class InGameHUDManagerResultsTest : public lanesplit::testing::RideTest {
protected:
    // TrackingData is static: it is reset before a test so that nothing comes in from an earlier
    // one, and after it so that nothing is passed on.
    InGameHUDManagerResultsTest() { TrackingData::RestoreDefaults(); }
    ~InGameHUDManagerResultsTest() override { TrackingData::RestoreDefaults(); }

    // A running race of `mode` past its first countdown, with a stand-in bike, the race manager
    // and the HUD manager on their first frame.
    void StartRace(GameMode mode)
    {
        screens_ = &RecordingGameScreens::Install();
        // The mode is set before the managers are created, so their first frame already sees the
        // right one.
        GameStateManager::gameMode = mode;
        GameStateManager::selectedMotorIndex = -1;
        GlobalGame::SetIsCanStartGame(false);
        engine::GameObject* bikeObject = engine::GameObject::Create("Bike");
        // The bike is switched off before it gets its component; the tests set its speed and crash
        // state by hand instead of riding it.
        bikeObject->SetActive(false);
        bike_ = bikeObject->AddComponent<MotorMover>();
        race_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Bike, level and standings are linked before the first Frame(), so the race manager does
        // not run a frame without them.
        race_->_motorMover = bike_;
        race_->currentLevel = FakeLevel();
        race_->versusRace = versus_;
        hud_ = engine::GameObject::Create("InGameHUDManager")->AddComponent<InGameHUDManager>();
        Frame();
        // Ending the first countdown is also the moment from which the run is tracked, so
        // durations in analytics count from here.
        hud_->StartGame();
        GameStateManager::gameState = GameState::Running;
    }
    // The run of the hand-computed money example: 900 m, 12 near misses, 30.2 s fast, 10.5 s in
    // the opposite lane.
    void RideTheExampleRun()
    {
        // In a two-way endless race these values pay 67, 120, 151 and 89 gold, 427 together. The
        // time trial pays the first three tenfold but not the opposite lane: 670 + 1200 + 1510 +
        // 89 = 3469.
        race_->distanceInMeters = 900.0f;
        race_->overtakeCount = 12;
        race_->totalHighSpeedTimer = 30.2f;
        race_->totalOpposingLaneTimer = 10.5f;
    }
    // Matches `call` anywhere in a recorded line, so a beginning such as
    // "WinMissionUI.SetData(Three" is enough, but a short text can match several different calls.
    // Lines removed by Take() no longer count, so the result covers the time since the last Take()
    // or StartRace.
    int Count(std::string_view call) const
    {
        const auto& calls = screens_->calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
            [call](const std::string& line) { return line.find(call) != std::string::npos; }));
    }
    // The analytics manager with its back end up; the events it sends are read from its file.
    void StartAnalytics()
    {
        engine::GameObject* object = engine::GameObject::Create("AnalyticsManager");
        auto* analytics = object->AddComponent<AnalyticsManager>();
        auto* firebase = object->AddComponent<FirebaseManager>();
        analytics->firebaseManager = firebase;
        analytics->Initialize();
        // The back end comes up in real time, so the loop sleeps 1 ms a turn and runs frames of
        // zero length, which let it report without moving the race clock. After 5000 turns it
        // gives up without failing; a test then fails on the events it expects.
        for (int i = 0; i < 5000 && firebase->IsInitialized() != true; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            runtime().RunFrame(0.0);
        }
    }
    // Reads the file afresh on each call and returns whole lines, in the order they were written.
    // The closing quote is part of the search text, so a name does not match a longer one that
    // starts the same way. A file that cannot be opened gives an empty list, the same as no such
    // event.
    static std::vector<std::string> SentEvents(std::string_view name)
    {
        std::vector<std::string> events;
        std::ifstream file(engine::io::DataFolder() / "analytics_events.jsonl");
        for (std::string line; std::getline(file, line);) {
            if (line.find(R"("name":")" + std::string(name) + "\"") != std::string::npos) {
                events.push_back(line);
            }
        }
        return events;
    }
    // Seconds of frames at the fixed step.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    RecordingGameScreens* screens_ = nullptr;
    std::shared_ptr<FakeVersus> versus_ = std::make_shared<FakeVersus>();
    engine::Ref<MotorMover> bike_;
    engine::Ref<GameManager> race_;
    engine::Ref<InGameHUDManager> hud_;
};

TEST_F(InGameHUDManagerResultsTest, TheBikesCrashEndsTheRunAndTheRaceFlagsReachTheBikesLink)
{
    GameData::SetIsCompletedFirstLevelGame(true);
    Globals::showBloodEffects = true;
    StartRace(GameMode::Police);
    const RaceStandIn* link = RaceStandIn::Instance();
    EXPECT_EQ(link->motorMover.get(), bike_.get());
    EXPECT_FALSE(link->isFirstCountdown); // the first countdown ended in StartRace
    // The speed is set before the crash because the crash records it; the check below expects it
    // converted to km/h.
    bike_->curSpeed = 60.0f;
    bike_->Crash();
    EXPECT_TRUE(bike_->isCrashed);
    EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
    EXPECT_FALSE(hud_->isGameOverAvailable);
    EXPECT_EQ(Count("GameplayUI.SetActiveBreaker(True)"), 1);
    EXPECT_EQ(Count("GameplayUI.SetActiveBlood(True)"), 1);
    EXPECT_FLOAT_EQ(race_->speedOnCrash, 60.0f * GameStateManager::msToKmhFactor);
    EXPECT_EQ(link->crashCount, 0); // counted only where the scene has no HUD manager
    // A police crash shows its result after 2 s; the extra 0.1 s keeps the check clear of the
    // frame on which that happens.
    Seconds(2.1);
    EXPECT_TRUE(link->isPanelGameOverActive);
    EXPECT_EQ(Count("GameplayUI.SetActiveBreaker(False)"), 1);

    race_->FinishDual();
    EXPECT_TRUE(link->isLevelCompleted);
}

TEST_F(InGameHUDManagerResultsTest, MoneyPartsAndTheTimeOfDayOrLocationBonus)
{
    struct Case {
        GameMode mode;
        DifficultyMode street;
        Location location;
        TimeOfDay time;
        // The four parts, their sum, and the sum after the bonus with fractions dropped. Evening
        // adds 15 % in an endless race: 427 × 1.15 = 491.05 becomes 491. Night adds 30 %: 555.1
        // becomes 555. In a one-way street the opposite-lane part is 0, which leaves 338.
        int32_t distance, overtakes, highSpeed, opposite, total, final;
    };
    for (const Case& c : {
             Case{GameMode::Endless, DifficultyMode::TwoWay, Location::Highway, TimeOfDay::Night, 67, 120,
                 151, 89, 427, 555},
             Case{GameMode::Endless, DifficultyMode::TwoWay, Location::City, TimeOfDay::Evening, 67, 120, 151,
                 89, 427, 491},
             Case{GameMode::Endless, DifficultyMode::OneWay, Location::City, TimeOfDay::Noon, 67, 120, 151, 0,
                 338, 338},
             Case{GameMode::TimeTrial, DifficultyMode::TwoWay, Location::City, TimeOfDay::Noon, 670, 1200,
                 1510, 89, 3469, 3469},
             Case{GameMode::Dual, DifficultyMode::TwoWay, Location::Desert, TimeOfDay::Noon, 67, 120, 151, 89,
                 427, 491},
             Case{GameMode::Dual, DifficultyMode::TwoWay, Location::Winter, TimeOfDay::Noon, 67, 120, 151, 89,
                 427, 512},
             // 50 % gives 640, then 20 % more in whole gold.
             Case{GameMode::Dual, DifficultyMode::TwoWay, Location::Highway, TimeOfDay::Night, 67, 120, 151,
                 89, 427, 768},
         }) {
        SCOPED_TRACE(
            engine::EnumName(c.mode) + " " + engine::EnumName(c.location) + " " + engine::EnumName(c.time));
        // These percentages are used by location in versus races: Desert's 15 makes 427 into 491,
        // Winter's 20 makes it 512. The endless race on the Highway does not get the 50; it gets
        // the night bonus alone.
        GameData::bonusTheme = {0, 15, 20, 50};
        // With more than two results behind the player the early experience gift stays away, and
        // with it a level-up popup that would come before the win screen.
        GameData::SetCountBackHome(5);
        GameStateManager::difficultyMode = c.street;
        GameStateManager::location = c.location;
        GameStateManager::timeOfDay = c.time;
        StartRace(c.mode);
        RideTheExampleRun();
        hud_->ShowGameOverScreen();
        EXPECT_EQ(hud_->targetGameOverDistanceMoney, c.distance);
        EXPECT_EQ(hud_->targetGameOverOvertakeMoney, c.overtakes);
        EXPECT_EQ(hud_->targetGameOverHighSpeedMoney, c.highSpeed);
        EXPECT_EQ(hud_->targetGameOverOppositeMoney, c.opposite);
        EXPECT_EQ(hud_->targetGameOverTotalMoney, c.total);
        EXPECT_EQ(hud_->targetGameOverTotalMoneyFinal, c.final);
        Restart();
    }
    GameData::bonusTheme.clear();

    // The time trial's tenfold parts stop at the largest amount.
    StartRace(GameMode::TimeTrial);
    // Far more gold than an int32_t can hold. Converting such a float directly would be undefined
    // behaviour, so the amount has to be limited before the conversion, and the total has to stay
    // at the limit too.
    race_->distanceInMeters = 1e12f;
    hud_->ShowGameOverScreen();
    EXPECT_EQ(hud_->targetGameOverDistanceMoney, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(hud_->targetGameOverTotalMoney, std::numeric_limits<int32_t>::max());
}

TEST_F(InGameHUDManagerResultsTest, AnEndlessResultCreditsItsGoldCountsItAndStoresEverything)
{
    GameData::SetCountBackHome(5); // past the first results' experience gift
    PlayerStats::level = 3;
    PlayerStats::experience = 100;
    // The old best score of 500 is below this run's 1000 and gets replaced, while the stored top
    // speed of 250 is above this run's 180 and has to survive.
    PlayerStats::localMaxScoreEndlessOneWay = 500;
    PlayerStats::lifetimeMaxSpeed = 250.0f;
    StartRace(GameMode::Endless);
    RideTheExampleRun();
    // The fraction is dropped: the screen, the best score and the experience all work from 1000.
    race_->score = 1000.9f;
    race_->countKickTraffic = 2;
    race_->gamePlayTime = 61.7f;
    race_->totalWheelieTimer = 4.5f;
    race_->maxSpeedAchieved = 180.0f;
    GameStateManager::isNewModeUnlocked = true; // only career and time-trial results clear it
    screens_->Take();
    hud_->ShowGameOverScreen();
    EXPECT_TRUE(GameStateManager::isNewModeUnlocked);

    // 3000 experience from 1000 points: level 3 needs 480 × 9 + 1250 × 3 + 3600 = 11670.
    EXPECT_EQ(hud_->expToNextLevel, 11670);
    EXPECT_FALSE(hud_->isLevelUp);
    EXPECT_EQ(PlayerStats::level, 3);
    EXPECT_EQ(PlayerStats::experience, 3100);
    EXPECT_TRUE(log().Contains("Game Over, Exp before: 100, after: 3100, to next: 11670"));
    // The shown total leaves the kicks out of the money parts; the credit has them.
    EXPECT_THAT(screens_->calls(),
        ::testing::IsSupersetOf(std::vector<std::string>{"HideAll", "Open WinUI",
            "WinUI.SetData(3, 1000, 67, 120, 151, 0, 2, 1338, " + lanesplit::testing::Arg(900.0f * 0.001f)
                + ", 12, 30.2, 1000, False)",
            "WinUI.SetExp(3100, 11670)"}));
    // The parts give 67 + 120 + 151 + 0 = 338, and the kicks bring the other 1000.
    EXPECT_EQ(hud_->targetGameOverTotalMoneyFinal, 1338);
    EXPECT_EQ(PlayerStats::totalGold, 1338);
    EXPECT_EQ(PlayerStats::lifetimeCoin, 1338);
    EXPECT_EQ(PlayerStats::localMaxScoreEndlessOneWay, 1000);
    EXPECT_EQ(PlayerStats::lifetimePlayCount, 1);
    // Play time is stored in whole seconds, so 61.7 counts as 61.
    EXPECT_EQ(PlayerStats::lifetimePlayTime, 61);
    EXPECT_FLOAT_EQ(PlayerStats::lifetimeDistanceTraveled, 0.9f);
    EXPECT_FLOAT_EQ(PlayerStats::lifetimeWheelieTimer, 4.5f);
    // The opposite lane paid nothing in this one-way race, yet its time still goes into the
    // lifetime statistics.
    EXPECT_FLOAT_EQ(PlayerStats::lifetimeOpposingLaneTimer, 10.5f);
    EXPECT_EQ(PlayerStats::lifetimeOvertakes, 12);
    EXPECT_EQ(PlayerStats::lifetimeMaxSpeed, 250.0f);
    EXPECT_EQ(GameData::CountBackHome(), 6);
    EXPECT_TRUE(GameData::IsCompletedFirstLevelGame());
    EXPECT_TRUE(GameData::LastPlayWin());
    EXPECT_TRUE(TrackingData::IngameIsEnded);

    // A second way to the result (the revive offer running out) shows and credits nothing more.
    screens_->Take();
    hud_->ShowGameOverScreen();
    EXPECT_TRUE(screens_->calls().empty());
    EXPECT_EQ(PlayerStats::totalGold, 1338);

    // All of it was flushed: a new launch reads it back.
    Restart();
    SaveManager::LoadPlayerStats();
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gold), 1338);
    EXPECT_EQ(PlayerStats::lifetimeCoin, 1338);
    EXPECT_EQ(PlayerStats::experience, 3100);
    EXPECT_EQ(PlayerStats::localMaxScoreEndlessOneWay, 1000);
    EXPECT_EQ(PlayerStats::lifetimePlayCount, 1);
}

// Each counter starts at the largest int32_t, where a plain increment would be signed overflow,
// which is undefined behaviour. The counters have to stop at the limit instead of wrapping to a
// negative number. The two halves cover the counters touched by a start and a revive, then those
// touched by a result.
TEST_F(InGameHUDManagerResultsTest, DamagedStoredCountersAtTheLargestValueStayThere)
{
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    // The start of a run counts the start and the endless level; a revive counts itself.
    GameData::SetNumStartPlay(kLargest);
    GameData::SetLevel(GameMode::Endless, kLargest);
    PlayerStats::lifetimeContinued = kLargest;
    StartRace(GameMode::Endless);
    EXPECT_EQ(GameData::NumStartPlay(), kLargest);
    EXPECT_EQ(GameData::GetLevel(GameMode::Endless), kLargest);
    hud_->OnContinueYesClicked();
    EXPECT_EQ(PlayerStats::lifetimeContinued, kLargest);
    Restart();

    // The result counts the results, the runs, the time trials and the level.
    GameData::SetCountBackHome(kLargest);
    GameData::SetLevel(GameMode::TimeTrial, kLargest);
    engine::Preferences::SetInt("NumPlayTimeTrial", kLargest);
    PlayerStats::lifetimePlayCount = kLargest;
    PlayerStats::level = kLargest;
    PlayerStats::experience = kLargest;
    StartRace(GameMode::TimeTrial);
    hud_->ShowGameOverScreen();
    EXPECT_EQ(GameData::CountBackHome(), kLargest);
    EXPECT_EQ(GameData::GetLevel(GameMode::TimeTrial), kLargest);
    EXPECT_EQ(engine::Preferences::GetInt("NumPlayTimeTrial", 0), kLargest);
    EXPECT_EQ(PlayerStats::lifetimePlayCount, kLargest);
    EXPECT_EQ(PlayerStats::level, kLargest);
}

TEST_F(InGameHUDManagerResultsTest, TheFirstResultsLevelUpOnceAndTheWinScreenWaitsForThePopup)
{
    // The gift comes with the first and the second result ever (the count just raised), no later.
    struct Case {
        int32_t countBackHome;
        bool versus;
        int32_t gained;
    };
    for (const Case& c : {Case{1, false, 100030}, Case{2, false, 100030}, Case{3, false, 30},
             Case{2, true, 100020}, Case{3, true, 20}}) {
        // A point gives 3 experience, or 2 in a versus race, so a score of 10 gives 30 or 20. The
        // gift of 100000 comes on top while the count is 1 or 2.
        EXPECT_EQ(InGameHUDManager::ExpGained(10, c.versus, c.countBackHome), c.gained) << c.countBackHome;
    }

    // 50000 + 100000 experience at level 1 (5330 needed) gives level 2 with 0 left over.
    GameStateManager::difficultyMode = DifficultyMode::TwoWay;
    GameStateManager::timeOfDay = TimeOfDay::Night;
    // Enough for several levels once the gift is added, to show that one result raises the level
    // by one at most and drops the surplus.
    PlayerStats::experience = 50000;
    StartRace(GameMode::TimeTrial);
    RideTheExampleRun();
    race_->score = 10.0f;
    // Read after StartRace, so the later check sees just the one step made by the result.
    const int32_t timeTrials = GameData::GetLevel(GameMode::TimeTrial);
    // The run counter is a plain stored integer, counted on from what is stored.
    engine::Preferences::SetInt("NumPlayTimeTrial", 2);
    GameStateManager::isNewModeUnlocked = true;
    screens_->Take();
    hud_->ShowGameOverScreen();
    EXPECT_FALSE(GameStateManager::isNewModeUnlocked);
    EXPECT_TRUE(hud_->isLevelUp);
    EXPECT_EQ(hud_->levelAfter, 2);
    EXPECT_EQ(hud_->expAfter, 0);
    // The bar fills to level 1's full need of 5330. The need after that is level 2's: 480 × 4 +
    // 1250 × 2 + 3600 = 8020.
    EXPECT_EQ(hud_->expAnimateTo, 5330);
    EXPECT_EQ(hud_->expToNextNextLevel, 8020);
    EXPECT_EQ(PlayerStats::level, 2);
    EXPECT_EQ(PlayerStats::experience, 0);
    EXPECT_EQ(GameData::GetLevel(GameMode::TimeTrial), timeTrials + 1);
    EXPECT_EQ(engine::Preferences::GetInt("NumPlayTimeTrial", -1), 3);
    EXPECT_EQ(PlayerStats::localMaxScoreTimeTrialTwoWay, 10);
    EXPECT_THAT(
        screens_->calls(), ::testing::Contains("LevelUpUI.InitData(1, 100030, 50000, 5330, 20, action)"));
    // While the popup is up there is neither a win screen nor any gold; both wait for its hide
    // action.
    EXPECT_EQ(Count("Open WinUI"), 0);
    EXPECT_EQ(PlayerStats::totalGold, 0);

    // Plays the closing of the popup. Without this action the player would never reach the win
    // screen, and the run's gold would not be credited.
    ASSERT_TRUE(screens_->RunAction("LevelUpUI.onHide"));
    EXPECT_EQ(Count("Open WinUI"), 1);
    EXPECT_THAT(screens_->calls(), ::testing::Contains("WinUI.SetExp(0, 8020)"));
    // 3469 × 1.3 is about 4509.7, cut to 4509.
    const int32_t gold = static_cast<int32_t>(3469 * 1.3f); // night bonus on the time trial's total
    EXPECT_EQ(PlayerStats::totalGold, gold);
    EXPECT_EQ(PlayerStats::lifetimeCoin, gold);

    // The popup's gems and the win screen's gold were both flushed.
    Restart();
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gem), 20);
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gold), gold);
}

TEST_F(InGameHUDManagerResultsTest, TheGameOverRoutineRespawnsEndsOrOffersARevive)
{
    struct Case {
        GameMode mode;
        // Before the first level has been completed, a career crash respawns the bike; afterwards
        // the same crash ends the run with no wait.
        bool firstLevelDone;
        double wait;
        bool respawns;
        const char* screen; // what opens at the end, if anything
    };
    for (const Case& c :
        {Case{GameMode::Relax, true, 3.0, true, nullptr}, Case{GameMode::Dual, true, 3.0, true, nullptr},
            Case{GameMode::Career, false, 3.0, true, nullptr},
            Case{GameMode::TimeTrial, true, 3.0, true, nullptr}, // a crash with time left
            Case{GameMode::Career, true, 0.0, false, "Open StarPointResultUI"},
            Case{GameMode::Police, true, 2.0, false, "Open WinPoliceUI"},
            Case{GameMode::Endless, true, 2.0, false, "Open SecondChangeUI"}}) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        GameData::SetIsCompletedFirstLevelGame(c.firstLevelDone);
        StartRace(c.mode);
        bike_->isCrashed = true;
        engine::GameObject* scoreGroup = GameScreens::Get<IGameplayUI>()->scoreGroupMover();
        // The start of a race may already switch the controls on, so later calls are counted from
        // this number.
        const int controls = Count("ActivateButtons");
        hud_->HandleGameOver();
        // If this second request were handled too, the end screen could open twice and
        // handleGameOverCount would not be back at 0 at the end.
        hud_->HandleGameOver(); // a second request while one is handled is ignored
        EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
        EXPECT_FALSE(hud_->isGameOverAvailable);
        EXPECT_FALSE(scoreGroup->activeSelf());
        if (c.wait > 0.0) {
            // Looks 0.1 s before the expected moment and again 0.1 s after it, so a routine that
            // acts too early fails as well as one that acts too late. A case with no wait is
            // checked straight after the call.
            Seconds(c.wait - 0.1);
            EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
            EXPECT_TRUE(bike_->isCrashed);
            Seconds(0.2);
        }
        EXPECT_EQ(GameStateManager::gameState == GameState::Running, c.respawns);
        EXPECT_EQ(hud_->isGameOverAvailable, c.respawns);
        EXPECT_EQ(bike_->isCrashed, !c.respawns);
        // A respawn brings the score and the on-screen controls back.
        EXPECT_EQ(scoreGroup->activeSelf(), c.respawns);
        EXPECT_EQ(Count("ActivateButtons"), controls + (c.respawns ? 1 : 0));
        Seconds(1.1); // the revive offer opens 1 s of real time after the end
        if (c.screen != nullptr) {
            EXPECT_EQ(Count(c.screen), 1);
        }
        // The revive offer is not a result, so the endless case leaves this flag off although a
        // screen has opened.
        EXPECT_EQ(hud_->isPanelGameOverActive, c.screen != nullptr && c.mode != GameMode::Endless);
        EXPECT_EQ(hud_->handleGameOverCount, 0);
        EXPECT_FALSE(hud_->isHandlingGameOver);
        Restart();
    }
}

// countRevive grows with each offer and limits them to two. The third end has the same wait but
// goes straight to the win screen.
TEST_F(InGameHUDManagerResultsTest, TwoRevivesAreOfferedAndTheThirdEndGoesToTheResult)
{
    GameData::SetCountBackHome(5);
    StartRace(GameMode::Endless);
    for (int offer = 1; offer <= 2; ++offer) {
        hud_->HandleGameOver();
        // 2 s for the game-over routine, 1 s until the offer opens, and 0.1 s to spare.
        Seconds(3.1);
        EXPECT_EQ(hud_->countRevive, offer);
        EXPECT_EQ(Count("Open SecondChangeUI"), offer);
        hud_->OnContinueYesClicked();
        EXPECT_EQ(GameStateManager::gameState, GameState::Running); // endless rides on at once
        EXPECT_TRUE(hud_->isGameOverAvailable);
        EXPECT_EQ(PlayerStats::lifetimeContinued, offer);
        EXPECT_FALSE(TrackingData::IngameIsEnded); // a revive keeps the run tracked
    }
    hud_->HandleGameOver();
    Seconds(3.1);
    EXPECT_EQ(Count("Open SecondChangeUI"), 2);
    EXPECT_TRUE(hud_->isPanelGameOverActive);
    EXPECT_EQ(Count("Open WinUI"), 1);
}

TEST_F(InGameHUDManagerResultsTest, DecliningTheReviveShowsTheResultAtFullSpeed)
{
    GameData::SetCountBackHome(5);
    StartRace(GameMode::Endless);
    hud_->HandleGameOver();
    Seconds(3.1);
    ASSERT_EQ(Count("Open SecondChangeUI"), 1);
    // At this scale game time practically stands still, so declining has to put the scale back to
    // 1 before the result is shown.
    engine::Time::SetTimeScale(1e-7f); // the offer's screen pauses the race
    hud_->OnContinueNoClicked();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud_->isPanelGameOverActive);
    EXPECT_EQ(Count("Open WinUI"), 1);
    EXPECT_EQ(PlayerStats::lifetimeContinued, 0);
}

TEST_F(InGameHUDManagerResultsTest, ATimeTrialReviveAddsTwentyTwoSecondsAndResumesAfterACountdown)
{
    StartRace(GameMode::TimeTrial);
    // Less than the 0.1 s that follows, so the clock passes its end within those frames; it has to
    // stop at exactly 0 and not go below.
    race_->timeLeft = 0.05f;
    Seconds(0.1); // the clock runs out
    EXPECT_EQ(race_->timeLeft, 0.0f);
    Seconds(1.8 + 1.1); // the time-up panel, then the offer a second later
    ASSERT_EQ(Count("Open SecondChangeUI"), 1);
    hud_->OnContinueYesClicked();
    // The clock stood at 0, so the whole 22 s are what the revive added.
    EXPECT_FLOAT_EQ(race_->timeLeft, 22.0f);
    EXPECT_EQ(GameStateManager::gameState, GameState::Finished); // until the countdown ends
    EXPECT_TRUE(hud_->blinkMotorAfterCountdown);
    EXPECT_TRUE(GameScreens::Get<IGameplayUI>()->lblCountdown()->activeSelf());
    EXPECT_EQ(Count("GameplayUI.ResetUI"), 1);
    // Stands for the end of the countdown: the race runs again and the pending blink is used up.
    hud_->StartGame();
    EXPECT_EQ(GameStateManager::gameState, GameState::Running);
    EXPECT_FALSE(hud_->blinkMotorAfterCountdown);
}

TEST_F(InGameHUDManagerResultsTest, AReviveAddsTheModesTimeAndRidesOnAtOnceOnlyInEndlessRaces)
{
    struct Case {
        GameMode mode;
        // Career adds 17 s and the time trial 22 s to the 1 s left; endless and police races leave
        // the clock alone.
        float timeLeft; // after the revive, from 1 s
        bool atOnce;
    };
    for (const Case& c : {Case{GameMode::Career, 18.0f, false}, Case{GameMode::TimeTrial, 23.0f, false},
             Case{GameMode::Endless, 1.0f, true}, Case{GameMode::Police, 1.0f, false}}) {
        SCOPED_TRACE(engine::EnumName(c.mode));
        StartRace(c.mode);
        // Sets up by hand the state of a run that has ended, so the revive is tested without the
        // waits of the game-over routine.
        GameStateManager::gameState = GameState::Finished;
        hud_->isGameOverAvailable = false;
        race_->timeLeft = 1.0f;
        bike_->isCrashed = true;
        hud_->OnContinueYesClicked();
        EXPECT_FLOAT_EQ(race_->timeLeft, c.timeLeft);
        EXPECT_FALSE(bike_->isCrashed);
        EXPECT_TRUE(hud_->isGameOverAvailable);
        EXPECT_EQ(Count("GameplayUI.SetActiveBreaker(False)"), 1);
        EXPECT_EQ(GameStateManager::gameState == GameState::Running, c.atOnce);
        // The bike's blink is tied to the countdown, so it is left pending exactly where a
        // countdown is shown.
        EXPECT_EQ(hud_->blinkMotorAfterCountdown, !c.atOnce);
        EXPECT_EQ(GameScreens::Get<IGameplayUI>()->lblCountdown()->activeSelf(), !c.atOnce);
        Restart();
    }
}

TEST_F(InGameHUDManagerResultsTest, AReviveAfterTheIdleRuleStartsTheIdleClockAgain)
{
    // The idle rule is tested with a manual throttle and the gas released; 180 s like this end an
    // endless run.
    ControllerStates::throttleType = ThrottleType::Manual;
    StartRace(GameMode::Endless);
    InputController::Instance()->gasPressed = false;
    Seconds(180.1);
    EXPECT_FALSE(hud_->isGameOverAvailable);
    Seconds(3.1);
    ASSERT_EQ(Count("Open SecondChangeUI"), 1);
    hud_->OnContinueYesClicked();
    // If the idle time were kept, it would still be past the 180 s limit and the next frames would
    // end the revived run again. The 10 s that follow show that it goes on.
    EXPECT_EQ(race_->endlessNonThrottleTime, 0.0f);
    Seconds(10.0);
    EXPECT_TRUE(hud_->isGameOverAvailable); // the revive is not spent at once
    EXPECT_EQ(GameStateManager::gameState, GameState::Running);
}

// Two paths lead to the same result here: the finish, which shows it after 1.75 s, and the crash,
// which on its own would show it at once. Whichever comes first, the result may be computed and
// paid one time only.
TEST_F(InGameHUDManagerResultsTest, ACareerResultIsComputedOnceWhenACrashLandsInTheFinishDelay)
{
    GameData::SetIsCompletedFirstLevelGame(true);
    GameData::SetCountBackHome(5);
    StartRace(GameMode::Career);
    race_->hasCompletedMissionSuccess = true;
    GameStateManager::isNewModeUnlocked = true;
    race_->FinishMission();
    bike_->isCrashed = true;
    hud_->HandleGameOver(); // the crash would end the run at once
    EXPECT_FALSE(hud_->isPanelGameOverActive);
    Seconds(2.0); // the finish's 1.75 s
    EXPECT_TRUE(hud_->isPanelGameOverActive);
    EXPECT_EQ(Count("Open StarPointResultUI"), 1);
    EXPECT_THAT(screens_->calls(),
        ::testing::Contains(::testing::StartsWith("StarPointResultUI.ShowStarPoints(3, ")));
    // The gold waits for the star screen's hide action, so opening that screen must not already
    // pay it.
    EXPECT_EQ(PlayerStats::totalGold, 0); // credited when the star screen closes
    ASSERT_TRUE(screens_->RunAction("StarPointResultUI.OnHide"));
    EXPECT_EQ(Count("WinMissionUI.SetData(Three"), 1);
    EXPECT_EQ(PlayerStats::totalGold, 300);
    EXPECT_EQ(PlayerStats::lifetimeCoin, 300);
    EXPECT_TRUE(GameData::LastPlayWin());
    EXPECT_FALSE(GameStateManager::isNewModeUnlocked);

    // A late third request must neither open the star screen again nor add a second 300 gold.
    hud_->ShowGameOverScreen();
    EXPECT_EQ(Count("Open StarPointResultUI"), 1);
    EXPECT_EQ(PlayerStats::totalGold, 300);
    Restart();
    EXPECT_EQ(GameData::GetCurrency(EResourceType::Gold), 300);
}

TEST_F(InGameHUDManagerResultsTest, ALostCareerRunLevelsUpBeforeItsMissionResultAndIsReportedLost)
{
    using lanesplit::testing::Arg;
    StartAnalytics();
    TrackingData::RestoreDefaults();
    GameData::SetIsCompletedFirstLevelGame(true);
    // The result raises the count to 2, the last one that brings the gift: 100000 plus 3 × 10
    // points gives the 100030 expected below.
    GameData::SetCountBackHome(1); // the first results' gift: a level-up
    StartRace(GameMode::Career);
    race_->score = 10.0f;
    race_->distanceInMeters = 400.0f;
    bike_->isCrashed = true;
    hud_->HandleGameOver(); // a career crash past the first level ends the run at once
    ASSERT_TRUE(hud_->isPanelGameOverActive);
    EXPECT_FALSE(GameData::LastPlayWin()); // cleared by the start, left so by a loss
    EXPECT_EQ(SentEvents("level_lose").size(), 1u);
    EXPECT_TRUE(SentEvents("level_win").empty());
    EXPECT_EQ(Count("LevelUpUI"), 0); // the star screen comes first

    // Empties the recording, so the order checked below covers just the calls made when the star
    // screen closes.
    screens_->Take();
    ASSERT_TRUE(screens_->RunAction("StarPointResultUI.OnHide"));
    const std::vector<std::string>& calls = screens_->calls();
    const auto levelUp
        = std::find(calls.begin(), calls.end(), "LevelUpUI.InitData(1, 100030, 0, 5330, 20, none)");
    // Built from the race manager's own values after the run, so the test checks that they reach
    // the screen without fixing what they are. The 0.4 is the 400 m ridden, in km.
    const std::string mission = "WinMissionUI.SetData(" + Arg(race_->starMission) + ", "
        + Arg(race_->InitValue) + ", " + Arg(race_->TargetValue) + ", 1, " + Arg(race_->pointMission) + ", "
        + Arg(race_->rewardMission) + ", " + Arg(0.4f) + ", 1, " + race_->currentLevel->MissionDescription
        + ", True)";
    const auto win = std::find(calls.begin(), calls.end(), mission);
    // Both searches must have found something before the positions are compared; an end iterator
    // would make the order check meaningless.
    ASSERT_NE(levelUp, calls.end()) << ::testing::PrintToString(calls);
    ASSERT_NE(win, calls.end()) << ::testing::PrintToString(calls);
    // Both iterators point into the same list of calls, so the smaller one was recorded first: the
    // level-up comes before the mission result. Its last argument is "none", so unlike in the time
    // trial no action hangs on its closing.
    EXPECT_LT(levelUp, win);
    EXPECT_FALSE(log().Contains("Game Over, Exp before:")); // written only without a level-up
    EXPECT_EQ(PlayerStats::level, 2);
    EXPECT_EQ(PlayerStats::totalGold, race_->rewardMission);
}

// First place gets the whole reward and each further place 10 % less, down to 10 % from tenth
// place on. Fifth of 1000 therefore gets 600. At sixth, 25 gives 12.5, which goes to the even 12,
// and 35 gives 17.5, which goes to the even 18.
TEST_F(InGameHUDManagerResultsTest, VersusGoldFollowsThePlaceAndRoundsHalvesToEven)
{
    struct Case {
        int32_t reward, place, gold;
    };
    for (const Case& c : {Case{1000, 1, 1000}, Case{1000, 5, 600}, Case{1000, 10, 100}, Case{1000, 14, 100},
             Case{2500, 6, 1250}, Case{25, 6, 12}, Case{35, 6, 18}}) {
        EXPECT_EQ(InGameHUDManager::VersusGold(c.reward, c.place), c.gold) << c.reward << " " << c.place;
    }

    GameData::SetCountBackHome(5);
    StartRace(GameMode::Dual);
    // The ladder's next level pays more: the reward is read after the ladder has counted the race
    // (with no standings entry it moves up two levels).
    DualModeManager* ladder = DualModeManager::Instance();
    // Starts the ladder at 0, and the two steps up lead to entry 2. Sixth place would earn 500
    // from entry 0's reward, so the 1250 checked below shows that the reward was read after the
    // move.
    ladder->SetLevelDifficulty(0);
    ladder->dualModes[0].Reward = 1000;
    ladder->dualModes[2].Reward = 2500;
    const int32_t raced = ladder->LevelDualMode();
    race_->score = 400.0f;
    const int32_t before = PlayerStats::experience;
    hud_->ShowGameOverScreen();
    // The count of raced levels goes up by one even though the difficulty moves by two.
    EXPECT_EQ(ladder->LevelDualMode(), raced + 1);
    EXPECT_EQ(ladder->LevelDifficulty(), 2);
    EXPECT_THAT(screens_->calls(),
        ::testing::IsSupersetOf(
            {"TopbarUI.PlayAnim(0.8)", "Open WinDualUI", "WinDualUI.SetData(400, 1250, 01:02.50)"}));
    EXPECT_EQ(PlayerStats::totalGold, 1250);
    EXPECT_EQ(PlayerStats::experience, before + 800); // twice the score in versus races
}

// The crash at 5 s leads to a respawn and must not fix the end time. The duration runs on to the
// result at 5 + 7.2 + 0.5 = 12.7 s and is reported rounded, as 13.
TEST_F(InGameHUDManagerResultsTest, AVersusRaceEndedAtTheFinishLineReportsItsWholeDuration)
{
    StartAnalytics();
    TrackingData::RestoreDefaults();
    StartRace(GameMode::Dual); // its first countdown ends: the run is tracked from here
    ASSERT_EQ(SentEvents("level_start").size(), 1u);
    Seconds(5.0);
    bike_->isCrashed = true;
    hud_->HandleGameOver(); // versus races respawn: no lost moment
    Seconds(7.2);
    race_->FinishDual(); // the result comes 0.5 s later, 12.7 s after the start
    Seconds(0.6);
    ASSERT_TRUE(hud_->isPanelGameOverActive);
    const std::vector<std::string> ends = SentEvents("level_end");
    // Stops the test here if the event is missing, since ends[0] on an empty vector would be
    // undefined behaviour.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_THAT(ends[0], ::testing::HasSubstr(R"("duration":"13","status":"end")"));
}

TEST_F(InGameHUDManagerResultsTest, APoliceResultPaysForTheChasePointsAndRelaxShowsNone)
{
    GameData::SetCountBackHome(5);
    StartRace(GameMode::Police);
    race_->SetPointKnock(300);
    race_->pointDistance = 250;
    race_->distanceInMeters = 2000.0f;
    race_->score = 1000.0f;
    hud_->ShowGameOverScreen();
    // The gold is the sum of the last two amounts, 1000 + 1200 = 2200, and the 2000 m are shown as
    // 2 km.
    EXPECT_THAT(screens_->calls(), ::testing::Contains("WinPoliceUI.SetData(1, 2200, 2, 3, 1000, 1200)"));
    EXPECT_EQ(PlayerStats::totalGold, 2200);
    EXPECT_EQ(PlayerStats::experience, 0); // police races give no experience
    Restart();

    GameData::SetCountBackHome(5);
    StartRace(GameMode::Relax);
    race_->score = 1000.0f;
    screens_->Take();
    hud_->ShowGameOverScreen();
    // ElementsAre allows no further call, so a relax run closes the open screens and shows no
    // result of its own. It is still counted as a played run.
    EXPECT_THAT(screens_->calls(), ::testing::ElementsAre("HideAll"));
    EXPECT_EQ(PlayerStats::experience, 0);
    EXPECT_EQ(PlayerStats::lifetimePlayCount, 1);
}

} // namespace
