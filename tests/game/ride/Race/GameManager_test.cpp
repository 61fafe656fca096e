#include "game/ride/Race/GameManager.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/modes/LevelsData/CampaignLevelData.h"
#include "game/modes/LevelsData/CampaignModeManager.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "tests/game/support/OneBikeCatalogue.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"
#include "tests/game/support/SoundModule.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_rich_text.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

namespace {

using lanesplit::testing::RecordingGameScreens;

// A campaign level of `mission` with a placeholder target of 1 and 300 gold at three stars.
std::shared_ptr<CampaignLevelData> FakeLevel(ETypeMission mission)
{
    // The finish distance is not set here. Tests that need the line out of reach set DistanceKm
    // themselves, so that steps alone decide the mission.
    auto level = std::make_shared<CampaignLevelData>();
    // The full reward belongs to three stars. One star pays half of it, so the time limit test
    // expects 150 of these 300.
    level->Rewards = {Reward(EResourceType::Gold, 300)};
    switch (mission) {
    case ETypeMission::TopSpeed:
        level->TopSpeedKmh = 1.0f;
        break;
    case ETypeMission::TimeLimit:
        level->TimeLimitSec = 1.0f;
        break;
    case ETypeMission::Overtakes:
        level->Overtakes = 1;
        break;
    case ETypeMission::Wheelies:
        level->Wheelies = 1;
        break;
    }
    return level;
}

// Holds what the races of one test share. The recorder is installed once and keeps its calls
// across races, while bike_ and hud_ point to the parts of the latest StartRace.
class GameManagerTest : public lanesplit::testing::RideTest {
protected:
    // A race of `mode` with a stand-in bike that only holds its speed, lane and wheelie state.
    GameManager* StartRace(GameMode mode, std::shared_ptr<CampaignLevelData> level = nullptr,
        engine::GameObject* finishLine = nullptr)
    {
        // Later races in the same test reuse the recorder, so Count adds up calls from earlier
        // races unless the test takes them out first.
        if (screens_ == nullptr) {
            screens_ = &RecordingGameScreens::Install();
            GameScreens::Open<IGameplayUI>();
        }
        GameStateManager::gameMode = mode;
        GameStateManager::selectedMotorIndex = -1; // no bike spawned: the stand-in below is the bike
        engine::GameObject* bikeObject = engine::GameObject::Create("Bike");
        // An inactive bike does not drive itself, so its speed, lane and position stay exactly as
        // the test sets them between steps.
        bikeObject->SetActive(false);
        bike_ = bikeObject->AddComponent<MotorMover>();
        engine::GameObject* object = engine::GameObject::Create("GameManager");
        // The manager stays inactive until its level and finish line are set, because activation
        // runs its setup. That setup already reads both: tests check the finish distance straight
        // after StartRace, with no step in between.
        object->SetActive(false);
        GameManager* manager = object->AddComponent<GameManager>();
        manager->currentLevel = std::move(level);
        manager->finishLineTemplate = finishLine;
        // The HUD manager that takes the run's end, on the same object so the two go together.
        hud_ = object->AddComponent<InGameHUDManager>();
        object->SetActive(true);
        manager->_motorMover = bike_;
        manager->isOnFirstCountdown = false;
        GameStateManager::gameState = GameState::Running;
        return manager;
    }
    // Sets lane and wheelie together with the speed. Left-out arguments reset them, so Ride(99.0f)
    // after Ride(100.0f, true) also brings the bike back to its own lane.
    void Ride(float kmh, bool opposite = false, bool wheeling = false)
    {
        // The bike keeps its speed in metres per second while the tests speak in km/h, hence the
        // division.
        bike_->curSpeed = kmh / GameStateManager::msToKmhFactor;
        bike_->isOnOppositeLane = opposite;
        bike_->wheelieState
            = wheeling ? MotorMover::WheelieState::Wheeling : MotorMover::WheelieState::Charging;
    }
    // Matches by substring, so a call name with or without its arguments can be counted. A name
    // that is part of a longer one counts both.
    int Count(std::string_view call) const
    {
        const auto& calls = screens_->calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
            [call](const std::string& line) { return line.find(call) != std::string::npos; }));
    }

    RecordingGameScreens* screens_ = nullptr;
    engine::Ref<MotorMover> bike_;
    engine::Ref<InGameHUDManager> hud_;
};

// Covers what setup alone decides, without running a step: start clocks, finish placement, traffic
// layout and borders.
TEST_F(GameManagerTest, SetsUpTheClockTheFinishAndTheRoadBorders)
{
    GameStateManager::difficultyMode = DifficultyMode::TwoWay;
    engine::GameObject* line = engine::GameObject::Create("FinishLine");
    GameManager* endless = StartRace(GameMode::Endless, nullptr, line);
    // An endless race starts with 100 s on the clock and a combo window of 3.5 s, whereas the
    // career race below starts its clock at 0.
    EXPECT_EQ(endless->timeLeft, 100.0f);
    EXPECT_EQ(endless->comboTimer, 3.5f);
    EXPECT_GT(GameStateManager::terrainRightBorder, GameStateManager::terrainLeftBorder);

    auto level = FakeLevel(ETypeMission::Overtakes);
    // The level gives kilometres and the race counts metres: 2.5 becomes 2500.
    level->DistanceKm = 2.5f;
    // The endless race goes first, so that the clone found further down can only come from the
    // career race.
    engine::Object::DestroyImmediate(endless->gameObject());
    EXPECT_EQ(engine::GameObject::Find("FinishLine(Clone)"), nullptr); // none outside career and versus
    GameManager* career = StartRace(GameMode::Career, level, line);
    EXPECT_EQ(career->startDistanceToFinish, 2500.0f);
    EXPECT_EQ(career->distanceToFinish, 2500.0f);
    EXPECT_EQ(career->timeLeft, 0.0f);
    // The finish line stands at the finish distance, 0.2 above the road.
    const engine::GameObject* placed = engine::GameObject::Find("FinishLine(Clone)");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform()->localPosition(), engine::Vector3(0.0f, 0.2f, 2500.0f));
    engine::Object::DestroyImmediate(career->gameObject());

    // The road layout by location and street; versus races always ride one way.
    MainTrafficManager::Instance()->FillDefaultContent(); // the race scene's road layouts
    struct Case {
        GameMode mode;
        Location location;
        DifficultyMode street;
        const char* segment;
    };
    // City has its own segments and the other locations share the generic ones. The two Dual rows
    // ask for a two-way street and must still get the one-way segment.
    for (const Case& c : {Case{GameMode::Endless, Location::City, DifficultyMode::TwoWay, "City_TwoWay"},
             Case{GameMode::Endless, Location::City, DifficultyMode::OneWay, "City_OneWay"},
             Case{GameMode::Relax, Location::Desert, DifficultyMode::TwoWay, "Generic_TwoWay"},
             Case{GameMode::Endless, Location::Winter, DifficultyMode::OneWay, "Generic_OneWay"},
             Case{GameMode::Dual, Location::City, DifficultyMode::TwoWay, "City_OneWay"},
             Case{GameMode::Dual, Location::Highway, DifficultyMode::TwoWay, "Generic_OneWay"}}) {
        SCOPED_TRACE(c.segment);
        GameStateManager::location = c.location;
        GameStateManager::difficultyMode = c.street;
        GameManager* race = StartRace(c.mode);
        EXPECT_EQ(TrafficManager::Instance()->GetTrafficSegment().segmentName, c.segment);
        // Half a lane and 0.2 beyond the outermost lanes (4.44276 either side, 2.96184 wide).
        EXPECT_FLOAT_EQ(GameStateManager::terrainRightBorder, 4.44276f + 1.48092f + 0.2f);
        EXPECT_FLOAT_EQ(GameStateManager::terrainLeftBorder, -4.44276f - 1.48092f - 0.2f);
        engine::Object::DestroyImmediate(race->gameObject());
    }
}

TEST_F(GameManagerTest, SpawnsTheSelectedBikeOnItsLaneOrRidesOnWithoutOne)
{
    lanesplit::testing::InstallOneBikeCatalogue("_Bikes/Ingame/", "Street1");
    GameStateManager::gameMode = GameMode::Endless;
    GameStateManager::selectedMotorIndex = 0;
    // The object is active, so setup runs as soon as the component is added. Mode and selected
    // bike must therefore be set before this line.
    GameManager* race = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    ASSERT_NE(race->MotorMover(), nullptr);
    // The bike starts in the middle of the first lane right of the centre line, half a lane width
    // of 2.96184 from it.
    EXPECT_EQ(race->MotorMover()->transform()->position(), engine::Vector3(1.48092f, 0.0f, 0.0f));
    engine::Object::DestroyImmediate(race->gameObject());

    // A selection outside the catalogue spawns nothing and says so; the race still steps.
    GameStateManager::selectedMotorIndex = 3;
    race = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    EXPECT_EQ(race->MotorMover(), nullptr);
    EXPECT_TRUE(log().Contains("GameManager: no bike at catalogue index 3"));
    race->isOnFirstCountdown = false;
    GameStateManager::gameState = GameState::Running;
    Frames(5);
    // Five steps of 0.02 s give 0.1 s: the play time advances without a bike, while the score
    // stays at 0.
    EXPECT_NEAR(race->gamePlayTime, 0.1f, 1e-4f);
    EXPECT_EQ(race->score, 0.0f);
}

// Checks the bare points formula first, then the full near miss with its multipliers, label and
// combo, and last how each mode treats it.
TEST_F(GameManagerTest, NearMissPointsFollowSpeedComboWheelieAndLane)
{
    struct Case {
        float kmh;
        int32_t combo;
        int32_t points;
    };
    // The chain length weighs heavily: at 120 km/h the points go from 100 for the first near miss
    // to 900 for the twentieth.
    for (const Case& c : {Case{120.0f, 1, 100}, Case{120.0f, 20, 900}, Case{123.4f, 20, 960}}) {
        EXPECT_EQ(GameManager::CloseCallPoints(c.kmh, c.combo), c.points) << c.kmh << " " << c.combo;
    }

    GameManager* manager = StartRace(GameMode::Endless);
    // The near miss raises the combo before it works out the points. Starting from 19, it is paid
    // as number 20: 960 for 123.4 km/h, then times 2 and times 3.
    manager->combo = 19;
    manager->comboTimer = 1.0f;
    Ride(123.4f, true, true);
    manager->CloseCall(true);
    EXPECT_EQ(manager->combo, 20);
    EXPECT_EQ(manager->overtakeCount, 1);
    // The combo window goes back to its full 3.5 s rather than gaining time on the 1.0 s that was
    // left.
    EXPECT_EQ(manager->comboTimer, 3.5f);
    // A near miss adds a tenth of a second to the starting 100 s, the same amount the time trial
    // label below spells out.
    EXPECT_FLOAT_EQ(manager->timeLeft, 100.1f);
    EXPECT_EQ(manager->score, 5760.0f); // 960 doubled while wheeling, tripled in the opposite lane
    // The floating text goes to the HUD manager's next label, on the side the car passed.
    const auto label = [this] {
        return GameScreens::Get<IGameplayUI>()
            ->closeCallTexts()[static_cast<size_t>(hud_->curCloseCallTextNo)];
    };
    EXPECT_EQ(label()->text(), "+5760");
    // The argument of CloseCall picks the side: true puts the text at -215, false at 215.
    EXPECT_EQ(label()->transform()->localPosition().x, -215.0f);
    EXPECT_EQ(label()->color().g, hud_->textGreenColor.g);
    EXPECT_EQ(Count("SetComboValue(20)"), 1);

    struct TextCase {
        GameMode mode;
        const char* text;
    };
    for (const TextCase& c :
        {TextCase{GameMode::Career, "+ Near Miss"}, TextCase{GameMode::TimeTrial, "+0.1s"}}) {
        // The mode is read at each near miss, so one running manager can serve all modes by
        // changing the static value.
        GameStateManager::gameMode = c.mode;
        manager->CloseCall(false);
        EXPECT_EQ(label()->text(), c.text);
        EXPECT_EQ(label()->transform()->localPosition().x, 215.0f);
    }
    // Police and versus races count the near miss but show no text.
    for (const GameMode mode : {GameMode::Police, GameMode::Dual}) {
        GameStateManager::gameMode = mode;
        const int32_t labelNo = hud_->curCloseCallTextNo;
        const int32_t before = manager->combo;
        manager->CloseCall(true);
        EXPECT_EQ(manager->combo, before + 1);
        EXPECT_EQ(hud_->curCloseCallTextNo, labelNo) << engine::EnumName(mode);
    }
    // Wheeling in an endless race: the points' label starts low, in the wheelie colour.
    GameStateManager::gameMode = GameMode::Endless;
    // Set by hand because no step runs in this test, and it is the step that derives the boost
    // class from the bike.
    manager->scoreBoostState = ScoreBoostState::Wheelie;
    manager->CloseCall(true);
    EXPECT_EQ(label()->transform()->localPosition().y, -280.0f);
    EXPECT_EQ(label()->color().b, hud_->textWheelieColor.b);

    GameStateManager::gameMode = GameMode::Relax;
    const int32_t before = manager->overtakeCount;
    manager->CloseCall(true);
    EXPECT_EQ(manager->overtakeCount, before); // relax races ignore near misses
}

// Keeps one manager and switches the mode between near misses, so that the quest's progress adds
// up over all of them.
TEST_F(GameManagerTest, OnlyCareerNearMissesAdvanceTheNearMissQuest)
{
    DailyQuestManager* quests = DailyQuestManager::Instance();
    quests->activeQuests = {{QuestType::OvertakeVehicles, "Near Miss 100 Vehicles", 100, 0, 2000, false}};
    GameManager* manager = StartRace(GameMode::Career);
    // Career stands first and last among the seven modes. The five between them must add nothing,
    // so the progress goes from 0 to 2.
    for (const GameMode mode : {GameMode::Career, GameMode::Endless, GameMode::TimeTrial, GameMode::Dual,
             GameMode::Police, GameMode::Relax, GameMode::Career}) {
        GameStateManager::gameMode = mode;
        manager->CloseCall(true);
    }
    EXPECT_EQ(quests->ActiveQuests().front().Current, 2);
}

// Each case starts a new race and runs a single step, so the score equals that step's points.
TEST_F(GameManagerTest, ScoresEachStepByTheCubicFormulaAndItsBoostClass)
{
    struct Case {
        GameMode mode;
        float kmh;
        bool opposite;
        bool wheeling;
        ScoreBoostState boost;
        float multiplier;
    };
    // Reaching 100 km/h gives the first boost, and doing so in the opposite lane the second. A
    // wheelie takes its own class at either speed, but its multiplier still grows with speed and
    // lane: 1.4, 2.4 and 4.0. Career ignores all of this and stays at 1.
    for (const Case& c : {Case{GameMode::Endless, 40.0f, false, false, ScoreBoostState::None, 0.0f},
             Case{GameMode::Endless, 80.0f, false, false, ScoreBoostState::None, 1.0f},
             Case{GameMode::Endless, 100.0f, false, false, ScoreBoostState::One, 1.4f},
             Case{GameMode::Endless, 120.0f, true, false, ScoreBoostState::Two, 1.8f},
             Case{GameMode::Endless, 120.0f, true, true, ScoreBoostState::Wheelie, 4.0f},
             Case{GameMode::Endless, 80.0f, false, true, ScoreBoostState::Wheelie, 1.4f},
             Case{GameMode::Endless, 120.0f, false, true, ScoreBoostState::Wheelie, 2.4f},
             Case{GameMode::Career, 120.0f, true, true, ScoreBoostState::None, 1.0f}}) {
        SCOPED_TRACE(std::to_string(c.kmh) + " " + engine::EnumName(c.mode));
        GameManager* manager = StartRace(c.mode);
        Ride(c.kmh, c.opposite, c.wheeling);
        Frame();
        // The factor depends on the mode. In an endless race 100 km/h gives 1,000,000 * 4e-7 = 0.4
        // per step, times 1.4 = 0.56. In career 120 km/h gives 1,728,000 * 7e-7 = 1.2096 without a
        // boost.
        const float k = c.mode == GameMode::Endless ? 4e-7f : 7e-7f;
        EXPECT_EQ(manager->scoreBoostState, c.boost);
        EXPECT_FLOAT_EQ(manager->score, c.multiplier * (c.kmh * c.kmh * c.kmh) * k);
        EXPECT_EQ(manager->maxSpeedAchieved, c.kmh > 40.0f ? c.kmh : 0.0f); // counted only above 40
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

// Separates the current timers, which fall back to 0 when the condition ends, from the totals,
// which are kept.
TEST_F(GameManagerTest, TimersAndTheComboFollowTheBike)
{
    GameManager* manager = StartRace(GameMode::Endless);
    manager->combo = 3;
    Ride(100.0f, true);
    Frames(10);
    EXPECT_EQ(manager->combo, 3); // exactly 100 km/h is fast
    EXPECT_NEAR(manager->curHighSpeedTimer, 0.2f, 1e-4f);
    EXPECT_NEAR(manager->totalOpposingLaneTimer, 0.2f, 1e-4f);
    EXPECT_NEAR(manager->gamePlayTime, 0.2f, 1e-4f);
    EXPECT_EQ(manager->maxSpeedAchieved, 100.0f);
    // One km/h below the limit drops the combo in a single step, although its window of 3.5 s is
    // far from over. The move back to the own lane ends the opposing-lane timer in the same step.
    Ride(99.0f);
    Frame();
    EXPECT_EQ(manager->combo, 0);
    EXPECT_EQ(manager->curHighSpeedTimer, 0.0f);
    EXPECT_EQ(manager->curOpposingLaneTimer, 0.0f);
    EXPECT_NEAR(manager->totalHighSpeedTimer, 0.2f, 1e-4f);

    // A fast chain lapses only on the step after its timer has run out.
    manager->combo = 3;
    // Two steps take the timer from 0.03 to -0.01 with the combo still at 3. The third step finds
    // it below 0 and drops the combo.
    manager->comboTimer = 0.03f;
    Ride(120.0f);
    Frames(2);
    EXPECT_EQ(manager->combo, 3);
    EXPECT_LT(manager->comboTimer, 0.0f);
    Frame();
    EXPECT_EQ(manager->combo, 0);
    EXPECT_LT(manager->comboTimer, 0.0f); // it stays spent until the next near miss

    // While the race is not running nothing advances.
    GameStateManager::gameState = GameState::Finished;
    const float played = manager->gamePlayTime;
    Frames(5);
    EXPECT_EQ(manager->gamePlayTime, played);
}

// The clock's end and the game over are apart in time: the time-up screen opens first, and the
// game over is asked for between 1.7 and 1.9 s later.
TEST_F(GameManagerTest, TheTimeTrialClockRunsOutOnceAndKeepsRunningWhileCrashed)
{
    GameManager* manager = StartRace(GameMode::TimeTrial);
    manager->timeLeft = 0.1f;
    Ride(80.0f);
    // Five steps of 0.02 s use up the 0.1 s. The clock must stop at exactly 0, without a negative
    // rest.
    Frames(5);
    EXPECT_EQ(manager->timeLeft, 0.0f);
    EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
    EXPECT_TRUE(Globals::needToShowTutorialTimeLeft);
    Frames(5);
    // Five more steps at zero must not open the time-up screen again.
    EXPECT_EQ(Count("OpenTimeUp"), 1);
    EXPECT_TRUE(hud_->isGameOverAvailable);
    Frames(80); // 1.7 s after the time-up
    EXPECT_TRUE(hud_->isGameOverAvailable);
    Frames(10); // 1.9 s after the time-up
    EXPECT_FALSE(hud_->isGameOverAvailable); // the game over was asked for

    manager->timeLeft = 1.0f; // a revive gave time back, the bike lies crashed
    Frames(10);
    // Ten steps take 0.2 s off the 1.0 s.
    EXPECT_NEAR(manager->timeLeft, 0.8f, 1e-4f);
}

// Runs the same idle ride with both throttle types. With automatic throttle the missing gas must
// never end the race, since the player has none to give.
TEST_F(GameManagerTest, TheIdleRuleFiresAfter180SecondsWithoutThrottleOnlyWithManualThrottle)
{
    for (ThrottleType throttle : {ThrottleType::Manual, ThrottleType::Auto}) {
        SCOPED_TRACE(engine::EnumName(throttle));
        ControllerStates::throttleType = throttle;
        GameManager* manager = StartRace(GameMode::Endless);
        InputController::Instance()->gasPressed = false;
        Ride(0.0f);
        // The checks stand just before and just after the limit: 8990 steps are 179.8 s, and 20
        // more make 180.2 s.
        Frames(8990); // 179.8 s
        EXPECT_TRUE(hud_->isGameOverAvailable);
        Frames(20);
        EXPECT_EQ(hud_->isGameOverAvailable, throttle != ThrottleType::Manual);
        if (throttle == ThrottleType::Manual) {
            // The counter reads at least 200 after only 180.2 s, so once the rule has fired it is
            // no longer the plain idle time.
            EXPECT_GE(manager->endlessNonThrottleTime, 200.0f);
        }
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

// Finish distance and traffic must come from the same ladder level, which the manager reads when
// its setup runs. The difficulty is therefore stored before StartRace.
TEST_F(GameManagerTest, AVersusRaceTakesItsFinishAndTrafficFromTheStoredLadderLevel)
{
    DualModeManager::Instance()->SetLevelDifficulty(9); // level 10: 4659 m, density 22
    GameManager* manager = StartRace(GameMode::Dual);
    EXPECT_EQ(manager->startDistanceToFinish, 4659.0f);
    EXPECT_EQ(manager->distanceToFinish, 4659.0f);
    EXPECT_EQ(DualModeManager::Instance()->RacedLevel().Level, 10);
    TrafficManager* traffic = TrafficManager::Instance();
    traffic->SetupNumVehiclesInTraffic();
    // Integer division: 22 / 5 gives 4 vehicles.
    EXPECT_EQ(traffic->numOfTrafficVehicles, 22 / 5);

    // Outside the ladder the finish, the traffic and the raced level are of one drawn level.
    engine::Object::DestroyImmediate(manager->gameObject());
    // A stored -1 stands for no ladder level. A level of 26 or higher is then drawn, and its
    // density is divided by 10 instead of 5.
    DualModeManager::Instance()->SetLevelDifficulty(-1);
    manager = StartRace(GameMode::Dual);
    const DualModeData& raced = DualModeManager::Instance()->RacedLevel();
    EXPECT_GE(raced.Level, 26);
    EXPECT_EQ(manager->startDistanceToFinish, static_cast<float>(raced.DistanceTarget));
    traffic->SetupNumVehiclesInTraffic();
    EXPECT_EQ(traffic->numOfTrafficVehicles, raced.TrafficDensity / 10);
}

// The step finds the finish by position and the test then calls FinishDual once more. The win
// screen must still open a single time.
TEST_F(GameManagerTest, AVersusFinishCountsOnceAndShowsTheResultHalfASecondLater)
{
    GameManager* manager = StartRace(GameMode::Dual, nullptr, engine::GameObject::Create("FinishLine"));
    // A fresh install races the ladder's first level, 3000 m long, with the line at its end.
    EXPECT_EQ(manager->startDistanceToFinish, 3000.0f);
    const engine::GameObject* line = engine::GameObject::Find("FinishLine(Clone)");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->transform()->localPosition(), engine::Vector3(0.0f, 0.2f, 3000.0f));
    Ride(100.0f);
    // One metre past the line at 3000 m, so the next step completes the race.
    bike_->transform()->SetPosition({0.0f, 0.0f, 3001.0f});
    Frame();
    EXPECT_TRUE(manager->isLevelCompleted);
    EXPECT_EQ(GameStateManager::motorState, MotorState::Blinking);
    manager->FinishDual();
    // Together with the finishing step this is about 0.4 s, and the ten steps after it pass the
    // half second.
    Frames(20);
    EXPECT_FALSE(hud_->isPanelGameOverActive); // half a second after the finish
    Frames(10);
    EXPECT_TRUE(hud_->isPanelGameOverActive);
    EXPECT_EQ(Count("Open WinDualUI"), 1);
    EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
}

// Finishes are called directly with the played time set by hand, so that the limit can be tested
// to the tenth of a second.
TEST_F(GameManagerTest, ATimeLimitMissionIsJudgedOnTruncatedSecondsAtTheFinish)
{
    struct Case {
        float played;
        bool success;
        EStar star;
    };
    // The limit is 60 s. 60.9 is cut to 60 and still passes with three stars, while 61.0 misses
    // and gets one star with half the reward.
    for (const Case& c : {Case{60.9f, true, EStar::Three}, Case{61.0f, false, EStar::One}}) {
        SCOPED_TRACE(c.played);
        auto level = FakeLevel(ETypeMission::TimeLimit);
        level->TimeLimitSec = 60.0f;
        level->MissionDescription = "Beat the clock";
        GameManager* manager = StartRace(GameMode::Career, level);
        manager->timeLimitIngame = c.played;
        // Takes out the calls recorded so far. Without this the second case would also count those
        // of the first.
        screens_->Take();
        manager->FinishMission();
        manager->FinishMission(); // a second finish grants nothing more
        EXPECT_EQ(manager->hasCompletedMissionSuccess, c.success);
        EXPECT_EQ(manager->starMission, c.star);
        EXPECT_EQ(manager->rewardMission, c.star == EStar::Three ? 300 : 150);
        EXPECT_EQ(Count("ShowMissionDone"), 1);
        EXPECT_EQ(Count("MissionBarUI.SetActive(False)"), 1); // the bar is hidden at the finish
        EXPECT_TRUE(log().Contains(std::string("Finish Mission: Beat the clock - Point: 0 - Reward: ")
            + std::to_string(manager->rewardMission) + " - Medal: " + engine::EnumName(c.star)
            + " - hasCompletedMissionSuccess " + (c.success ? "True" : "False")));
        // The result follows 1.75 s later.
        Frames(85);
        EXPECT_EQ(GameStateManager::gameState, GameState::Running);
        EXPECT_FALSE(hud_->isPanelGameOverActive);
        Frames(5);
        EXPECT_EQ(GameStateManager::gameState, GameState::Finished);
        EXPECT_TRUE(hud_->isPanelGameOverActive);
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

// Both missions are fulfilled on a step during the ride, well before the finish 10 km away.
TEST_F(GameManagerTest, OvertakeAndWheelieMissionsShowProgressAndAreFulfilled)
{
    auto overtakes = FakeLevel(ETypeMission::Overtakes);
    overtakes->Overtakes = 2;
    overtakes->DistanceKm = 10.0f;
    GameManager* manager = StartRace(GameMode::Career, overtakes);
    Ride(120.0f);
    Frame();
    EXPECT_EQ(Count("SetTextTargetMissionValue(0, 2)"), 1);
    // The two near misses reach the target of 2, yet nothing is judged until a step runs with the
    // bike upright.
    manager->CloseCall(true);
    manager->CloseCall(true);
    // A crashed bike's mission and distance wait for it.
    bike_->isCrashed = true;
    bike_->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    Frame();
    EXPECT_FALSE(manager->hasCompletedMissionSuccess);
    EXPECT_EQ(manager->distanceToFinish, 10000.0f);
    bike_->isCrashed = false;
    Frame();
    EXPECT_TRUE(manager->hasCompletedMissionSuccess);
    // The distance left follows the bike's position: 10000 - 100 = 9900.
    EXPECT_EQ(manager->distanceToFinish, 9900.0f);
    // A further step after the mission is fulfilled must not announce it again.
    Frame();
    EXPECT_EQ(Count("SetCompleted"), 1);
    engine::Object::DestroyImmediate(manager->gameObject());

    auto wheelies = FakeLevel(ETypeMission::Wheelies);
    wheelies->Wheelies = 2;
    wheelies->DistanceKm = 10.0f;
    manager = StartRace(GameMode::Career, wheelies);
    for (int i = 0; i < 2; ++i) {
        Ride(80.0f, false, true);
        Frames(3);
        EXPECT_EQ(manager->wheelieCount, i + 1); // one wheelie counts once however long it lasts
        // The step without a wheelie is needed: a wheelie counts when it begins, so two in a row
        // without a break would count as one.
        Ride(80.0f);
        Frame();
    }
    EXPECT_TRUE(manager->hasCompletedMissionSuccess);
}

// The hold time starts again from 0 as soon as the speed falls below the target, however close it
// was to done.
TEST_F(GameManagerTest, ATopSpeedMissionWithAHoldTimeNeedsTheSpeedHeldWithoutABreak)
{
    auto level = FakeLevel(ETypeMission::TopSpeed);
    level->TopSpeedKmh = 150.0f;
    level->MaintainSec = 1.0f;
    level->DistanceKm = 10.0f;
    GameManager* manager = StartRace(GameMode::Career, level);
    Ride(150.0f);
    // Half of the required second at exactly 150 km/h. The single step at 149 then throws it away.
    Frames(25);
    Ride(149.0f);
    Frame();
    EXPECT_EQ(manager->maintainSecIngame, 0.0f);
    EXPECT_FALSE(manager->hasCompletedMissionSuccess);
    Ride(151.0f);
    // 51 steps hold the speed for 1.02 s, just over the second that is required.
    Frames(51);
    EXPECT_TRUE(manager->hasCompletedMissionSuccess);
    EXPECT_EQ(manager->topSpeedIngame, 151.0f);
    Frame();
    // With a hold time the progress counts seconds, here 1 of 1, and not km/h.
    EXPECT_EQ(manager->InitValue, 1);
    EXPECT_EQ(manager->TargetValue, 1);
}

// Without a hold time a single step at the target speed is enough, and riding slower afterwards
// does not take the success back.
TEST_F(GameManagerTest, ATopSpeedMissionWithoutAHoldTimeShowsTheSpeedAndIsFulfilledAtTheTarget)
{
    auto level = FakeLevel(ETypeMission::TopSpeed);
    level->TopSpeedKmh = 150.0f;
    level->DistanceKm = 10.0f;
    GameManager* manager = StartRace(GameMode::Career, level);
    Ride(149.5f);
    Frame();
    // The speed is cut to whole km/h for display, so 149.5 reads 149 and does not look like the
    // target reached.
    EXPECT_EQ(Count("SetTextTargetMissionValue(149, 150)"), 1);
    EXPECT_FALSE(manager->hasCompletedMissionSuccess);
    Ride(150.0f);
    Frame();
    EXPECT_TRUE(manager->hasCompletedMissionSuccess);
    Ride(120.0f);
    Frame();
    EXPECT_EQ(Count("SetCompleted"), 1);
    EXPECT_EQ(manager->topSpeedIngame, 150.0f);
}

// Tells apart two times: the bar shows the current play time, while timeLimitIngame keeps the
// longest one seen and never goes down.
TEST_F(GameManagerTest, ATimeLimitMissionShowsThePlayedSecondsAndKeepsTheLongestTime)
{
    auto level = FakeLevel(ETypeMission::TimeLimit);
    level->TimeLimitSec = 60.9f;
    level->DistanceKm = 10.0f;
    GameManager* manager = StartRace(GameMode::Career, level);
    manager->gamePlayTime = 2.5f;
    manager->timeLimitIngame = 5.0f; // a longer time seen before a revive
    Ride(80.0f);
    Frame();
    // The step makes the play time 2.52, shown as 2, and the limit of 60.9 is shown as 60.
    EXPECT_EQ(Count("SetTextTargetMissionValue(2, 60)"), 1);
    EXPECT_EQ(manager->InitValue, 5);
    EXPECT_EQ(manager->TargetValue, 60);
    EXPECT_EQ(manager->timeLimitIngame, 5.0f);
    manager->gamePlayTime = 7.3f;
    Frame();
    EXPECT_EQ(manager->InitValue, 5); // the longest time before this step
    // 7.3 plus one step of 0.02 passes the earlier 5.0 and becomes the new longest time. InitValue
    // was taken before that and still reads 5.
    EXPECT_NEAR(manager->timeLimitIngame, 7.32f, 1e-4f);
    EXPECT_FALSE(manager->hasCompletedMissionSuccess); // judged only at the finish
}

// Finishes each race twice, so the music must be guarded against the second call in both career
// and versus.
TEST_F(GameManagerTest, TheFinishOfARacePlaysTheWinningMusicOnce)
{
    Zarvo::SoundManager* sound
        = lanesplit::testing::StartSoundModule({{"music_win", Zarvo::SoundType::MUSIC, 1.0f}});
    for (const GameMode mode : {GameMode::Career, GameMode::Dual}) {
        SCOPED_TRACE(engine::EnumName(mode));
        GameManager* manager = StartRace(mode, FakeLevel(ETypeMission::Overtakes));
        for (int i = 0; i < 2; ++i) {
            if (mode == GameMode::Career) {
                manager->FinishMission();
            } else {
                manager->FinishDual();
            }
        }
        EXPECT_THAT(lanesplit::testing::ModuleSounds(*sound), ::testing::ElementsAre("music_win"));
        // Silences the first race's music, so that the list for the next mode starts empty.
        sound->StopAll();
        engine::Object::DestroyImmediate(manager->gameObject());
    }
}

// Passing no level leaves the manager to take the one selected in the campaign. The selection must
// be made before the race is set up.
TEST_F(GameManagerTest, ACareerRaceWithoutAGivenLevelRidesTheCampaignSelection)
{
    CampaignModeManager* campaign = CampaignModeManager::Instance();
    campaign->currentCampaignIndex = 1;
    campaign->currentLevelCampaignIndex = 3; // "Ride 4 KM in 90 seconds"
    GameManager* manager = StartRace(GameMode::Career);
    EXPECT_EQ(manager->currentLevel, campaign->GetLevelData(1, 3));
    EXPECT_EQ(manager->startDistanceToFinish, 4000.0f);
}

} // namespace
