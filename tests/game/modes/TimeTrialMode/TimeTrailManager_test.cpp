/*
 * Runs time-trial races on a bike that is placed by hand, and checks laps, the clock, traffic
 * density and boosters. The usual path is StartRace, which sets the global game state, lets the
 * race create the manager and then makes the top speed known; only after that do laps have a
 * length. Tests then move the bike or set the manager's play time just short of a boundary and
 * step frames, since the manager reacts in its update. Clock checks allow for the 0.02 s that a
 * frame takes off. The last test takes the booster through real physics instead of calling its
 * trigger by hand.
 */
#include "game/modes/TimeTrialMode/TimeTrailManager.h"

#include "game/modes/TimeTrialMode/BoosterItem.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/MotorTemplates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Save/GameData.h"
#include "game/ride/Traffic/TrafficManager.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/ui_rich_text.h"

#include <gmock/gmock.h>

#include <set>
#include <string>

namespace {

using lanesplit::testing::RecordingGameScreens;

class TimeTrailManagerTest : public lanesplit::testing::RideTest {
protected:
    // A time-trial race whose bike (a stand-in that holds still) has a top speed of 220 km/h; the
    // manager has finished its set-up unless `known` is false.
    TimeTrailManager* StartRace(bool firstGame, int32_t bikeIndex = 0, bool known = true)
    {
        // The templates, game mode and bike index must be set before the race object is activated,
        // because activating it is what creates the manager.
        TimeTrailManager::RegisterTemplates();
        screens_ = &RecordingGameScreens::Install();
        GameData::SetIsCompletedFirstLevelGame(!firstGame);
        GameStateManager::gameMode = GameMode::TimeTrial;
        GameStateManager::selectedMotorIndex = bikeIndex;
        engine::GameObject* bikeObject = engine::GameObject::Create("Bike");
        // Kept inactive, so the bike's own components do not move it or work out a top speed.
        bikeObject->SetActive(false);
        bike_ = bikeObject->AddComponent<MotorMover>();
        bikeCollider_ = bikeObject->AddComponent<engine::BoxCollider>();
        engine::GameObject* hud = engine::GameObject::Create("InGameHUDManager");
        hud_ = hud->AddComponent<InGameHUDManager>();
        engine::GameObject* object = engine::GameObject::Create("GameManager");
        object->SetActive(false);
        race_ = object->AddComponent<GameManager>();
        // No bike template is registered, so no bike is spawned: the stand-in is the bike.
        object->SetActive(true);
        // Assigned after activation, so the race's start-up cannot replace it. The manager is
        // fetched only after this.
        race_->_motorMover = bike_;
        GameStateManager::gameState = GameState::Running;
        manager_ = TimeTrailManager::Current();
        if (known) {
            KnowTopSpeed();
        }
        return manager_;
    }
    void KnowTopSpeed()
    {
        // The factor turns km/h into the metres per second that the bike stores. The speed is
        // written before the flag that announces it, and the frames give the manager time to
        // notice.
        bike_->maxSpeed = 220.0f * GameStateManager::oneOverMsToKmhFactor;
        bike_->IsCalculateMaxSpeed = true;
        Frames(3);
    }
    void MoveBike(float z) { bike_->transform()->SetPosition({1.5f, 0.0f, z}); }
    // The text of the floating label the HUD showed last.
    std::string LastBonusText()
    {
        IGameplayUI* gameplay = GameScreens::Get<IGameplayUI>();
        const auto labels = gameplay->closeCallTexts();
        // The HUD rotates through several labels; its current number picks the one used last.
        return labels[static_cast<size_t>(hud_->curCloseCallTextNo)]->text();
    }
    // Metres covered in the given seconds at 220 km/h: 40 s give about 2444 m and 45 s give 2750
    // m.
    static float Lap(float seconds) { return 220.0f * seconds / 3600.0f * 1000.0f; }

    RecordingGameScreens* screens_ = nullptr;
    engine::Ref<MotorMover> bike_;
    engine::Ref<engine::BoxCollider> bikeCollider_;
    engine::Ref<InGameHUDManager> hud_;
    engine::Ref<GameManager> race_;
    engine::Ref<TimeTrailManager> manager_;
};

TEST_F(TimeTrailManagerTest, TheRaceMakesTheManagerWhichWaitsForTheTopSpeedThenStartsTheClockAt35)
{
    TimeTrailManager* manager = StartRace(false, 1, false);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->gameObject()->name(), "TimeTrialManager");
    EXPECT_EQ(manager->transform()->parent(), race_->transform());
    EXPECT_FALSE(manager->checkFirstLevel);
    EXPECT_EQ(manager->_currentMotorIndex, 1);
    // Without a top speed no lap can be measured, so the clock must hold at its initial 100 s
    // instead of running down.
    Frames(10);
    EXPECT_FALSE(manager->isStart);
    EXPECT_EQ(race_->timeLeft, 100.0f);

    KnowTopSpeed();
    EXPECT_TRUE(manager->isStart);
    EXPECT_FLOAT_EQ(manager->_maxVelocity, 220.0f);
    EXPECT_LE(race_->timeLeft, 35.0f);
    // Three frames ran in KnowTopSpeed, so at most 0.06 s can be gone from the 35 s.
    EXPECT_GT(race_->timeLeft, 34.9f);
    EXPECT_EQ(manager->CurrentLap(), 1);
    EXPECT_EQ(manager->OldLap(), 0.0f);
    // The shipped tuning: 40 s, 5 s per further lap, 2 s less per catalogue step.
    EXPECT_FLOAT_EQ(manager->NextLap(), Lap(40.0f - 2.0f));

    engine::GameObject* line = manager->_currentLine.get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->transform()->localPosition(), (engine::Vector3{0.0f, 0.2f, manager->NextLap()}));
    // The line object has two variants as children: the first shows in normal races, the second in
    // the first game.
    EXPECT_TRUE(line->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(line->transform()->GetChild(1)->gameObject()->activeSelf());
    ASSERT_TRUE(manager->_booster);
    EXPECT_FALSE(manager->_booster->gameObject()->activeSelf());
    ASSERT_TRUE(manager->_hitVfx);
    EXPECT_EQ(manager->_hitVfx->transform()->parent(), bike_->transform());
}

TEST_F(TimeTrailManagerTest, EachLapAddsItsBonusAndTheNextLapIsLonger)
{
    TimeTrailManager* manager = StartRace(false);
    const float clock = race_->timeLeft;
    const float first = manager->NextLap();
    // One metre short must not count, while reaching the line exactly does.
    MoveBike(first - 1.0f);
    Frame();
    EXPECT_EQ(manager->CurrentLap(), 1);

    MoveBike(first);
    Frame();
    EXPECT_EQ(manager->CurrentLap(), 2);
    EXPECT_NEAR(race_->timeLeft, clock + 30.0f, 0.1f);
    EXPECT_EQ(LastBonusText(), "+30s");
    EXPECT_EQ(manager->OldLap(), first);
    // The second lap is measured from the old line, not from the bike's position: 40 + 5 × 1 = 45
    // s, or 2750 m, further on.
    EXPECT_FLOAT_EQ(manager->NextLap(), first + Lap(45.0f));
    EXPECT_EQ(manager->_currentLine->transform()->localPosition().z, manager->NextLap());

    // Standing past the old line finishes nothing more.
    Frames(5);
    EXPECT_EQ(manager->CurrentLap(), 2);
}

TEST_F(TimeTrailManagerTest, InTheFirstGameEveryLapGivesFifteenSecondsAndLaterLapsAreDoubled)
{
    TimeTrailManager* manager = StartRace(true);
    EXPECT_TRUE(manager->checkFirstLevel);
    engine::GameObject* line = manager->_currentLine.get();
    EXPECT_FALSE(line->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_TRUE(line->transform()->GetChild(1)->gameObject()->activeSelf());
    const float first = manager->NextLap();
    EXPECT_FLOAT_EQ(first, Lap(40.0f));

    const float clock = race_->timeLeft;
    MoveBike(first);
    Frame();
    EXPECT_NEAR(race_->timeLeft, clock + 15.0f, 0.1f);
    EXPECT_EQ(LastBonusText(), "+15s");
    // The first lap keeps its plain 40 s length; the second is 2 × 2750 m = 5500 m beyond it.
    EXPECT_FLOAT_EQ(manager->NextLap(), first + 2.0f * Lap(45.0f));
}

TEST_F(TimeTrailManagerTest, ABikeLaterInTheCatalogueGetsShorterLaps)
{
    const float lap0 = StartRace(false, 0)->NextLap();
    // The first length is already copied out as a number, so it outlives the restart that clears
    // the way for a second race.
    Restart();
    const float lap3 = StartRace(false, 3)->NextLap();
    // Three catalogue steps at 2 s each are 6 s, about 367 m at the same top speed.
    EXPECT_NEAR(lap0 - lap3, Lap(3 * 2.0f), 0.01f);
}

TEST_F(TimeTrailManagerTest, ALapOfNoLengthIsGuardedSoTheClockCannotRunAway)
{
    TimeTrailManager* manager = StartRace(false, 2, false);
    // Changed before the top speed is known, because the first lap is worked out at that moment.
    manager->_config._t2 = 40.0f; // 40 − 2 × 40 s: no length at all
    KnowTopSpeed();
    EXPECT_EQ(manager->NextLap(), TimeTrailManager::kMinLapLength);
    EXPECT_TRUE(log().Contains("laps are at least that long"));

    const float clock = race_->timeLeft;
    MoveBike(0.0f);
    Frames(5);
    // The bike has not moved: the first lap is still ahead, nothing was added.
    EXPECT_EQ(manager->CurrentLap(), 1);
    EXPECT_LE(race_->timeLeft, clock);
    MoveBike(TimeTrailManager::kMinLapLength);
    Frames(5);
    EXPECT_EQ(manager->CurrentLap(), 2);
    // The guard holds for the second lap too, whose formula gives 40 + 5 − 80 = −35 s. Each line
    // therefore lies one minimum length past the previous one, and five frames at the first line
    // finish just one lap.
    EXPECT_EQ(manager->NextLap(), 2.0f * TimeTrailManager::kMinLapLength);
}

TEST_F(TimeTrailManagerTest, TheDensityCycleAppliesEachSlotAndPlacesOneBoosterInOddSlots)
{
    TimeTrailManager* manager = StartRace(false);
    TrafficManager* traffic = TrafficManager::Instance();
    // This index counts from 1, so slot 0 reads as 1. The vehicle count is the density divided by
    // 6 in whole numbers: 40 gives 6 and, in the next slot, 70 gives 11.
    EXPECT_EQ(manager->currentTrafficDensityIndex, 1);
    EXPECT_EQ(manager->_currentDensity, 40.0f);
    EXPECT_EQ(traffic->numOfTrafficVehicles, 40 / 6);
    EXPECT_FALSE(manager->_inSpawnBoosterZone);

    MoveBike(100.0f);
    // One frame of 0.02 s takes this to 30.01, just over the 30 s boundary into slot 1.
    manager->_timePlayMode = 29.99f;
    Frame();
    EXPECT_EQ(manager->currentTrafficDensityIndex, 2);
    EXPECT_EQ(traffic->numOfTrafficVehicles, 70 / 6);
    EXPECT_TRUE(log().Contains("Update traffic density index: 2 at time: 30.01"));
    EXPECT_TRUE(manager->_inSpawnBoosterZone);
    const float delay = manager->_bonusTime;
    // The delay is drawn as 5 to 9 s, and the frame that draws it already takes off 0.02 s.
    EXPECT_GE(delay, 5.0f - 0.02f);
    EXPECT_LE(delay, 9.0f - 0.02f);

    // Stops three frames short of the delay, then runs five more, so rounding in the division
    // cannot blur which side of the moment is checked. For 4.98 s this is 246 frames, then 251.
    Frames(static_cast<int>(delay / 0.02f) - 3);
    EXPECT_FALSE(manager->_booster->gameObject()->activeSelf());
    Frames(5);
    BoosterItem* booster = manager->_booster.get();
    ASSERT_TRUE(booster->gameObject()->activeSelf());
    const engine::Vector3 at = booster->transform()->position();
    // The bike waits at z 100, so the booster appears 400 ahead of it. Sideways it lands 1.5 to
    // either side of the bike's x of 1.5, at 0 or 3.
    EXPECT_EQ(at.z, 500.0f);
    EXPECT_EQ(std::abs(at.x - 1.5f), 1.5f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_TRUE(log().Contains("Spawn Booster at time: "));
    // One booster a slot.
    const size_t spawns = log().Count("Spawn Booster");
    // These 4 s stay inside the slot even after the longest delay, which ends near 39 s, so a
    // second spawn could not be blamed on a new slot.
    Frames(200);
    EXPECT_EQ(log().Count("Spawn Booster"), spawns);

    // Entering its trigger adds its seconds once, and only for the player's bike.
    const float clock = race_->timeLeft;
    engine::GameObject* car = engine::GameObject::Create("Car");
    // The trigger is called directly with no frame in between, so the clock can be compared
    // exactly.
    booster->OnTriggerEnter(car->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(race_->timeLeft, clock);
    booster->OnTriggerEnter(bikeCollider_.get());
    EXPECT_EQ(race_->timeLeft, clock + 5.0f);
    EXPECT_EQ(LastBonusText(), "+5s");
    booster->OnTriggerEnter(bikeCollider_.get());
    EXPECT_EQ(race_->timeLeft, clock + 5.0f);
    EXPECT_TRUE(booster->isInteractWithPlayer());
}

TEST_F(TimeTrailManagerTest, ASlotThatEndsBeforeItsBoosterCancelsIt)
{
    TimeTrailManager* manager = StartRace(false);
    manager->_timePlayMode = 29.99f;
    Frame();
    ASSERT_TRUE(manager->_inSpawnBoosterZone);
    // Jumps over the rest of slot 1 before even the shortest delay has run out.
    manager->_timePlayMode = 59.99f;
    Frame();
    EXPECT_EQ(manager->currentTrafficDensityIndex, 3);
    EXPECT_FALSE(manager->_inSpawnBoosterZone);
    // 12 s outlast the longest delay of 9 s and still end at about 72 s, inside slot 2, so a
    // pending booster would have shown up.
    Frames(600);
    EXPECT_FALSE(manager->_booster->gameObject()->activeSelf());
    EXPECT_EQ(log().Count("Spawn Booster"), 0u);

    // The next odd slot draws a new delay (its first frame already counts down).
    manager->_timePlayMode = 89.99f;
    Frame();
    EXPECT_TRUE(manager->_inSpawnBoosterZone);
    EXPECT_GE(manager->_bonusTime, 5.0f - 0.02f);
}

TEST_F(TimeTrailManagerTest, NothingMovesWhileTheRaceIsNotRunning)
{
    TimeTrailManager* manager = StartRace(false);
    manager->_timePlayMode = 29.99f;
    GameStateManager::gameState = GameState::Finished;
    // Both a finished lap and a slot change are made due while the race is stopped. They must
    // wait, and the first running frame then handles both.
    MoveBike(manager->NextLap() + 10.0f);
    Frames(20);
    EXPECT_EQ(manager->_timePlayMode, 29.99f);
    EXPECT_EQ(manager->CurrentLap(), 1);
    EXPECT_EQ(manager->currentTrafficDensityIndex, 1);

    GameStateManager::gameState = GameState::Running;
    Frame();
    EXPECT_EQ(manager->CurrentLap(), 2);
    EXPECT_EQ(manager->currentTrafficDensityIndex, 2);
}

TEST_F(TimeTrailManagerTest, WithoutItsTemplateTheRaceSaysSoAndRunsOn)
{
    // StartRace is not used because it registers the templates, and this race must start without
    // them.
    GameStateManager::gameMode = GameMode::TimeTrial;
    GameStateManager::selectedMotorIndex = -1;
    engine::GameObject* object = engine::GameObject::Create("GameManager");
    GameManager* race = object->AddComponent<GameManager>();
    EXPECT_EQ(race->timeLeft, 100.0f);
    EXPECT_EQ(TimeTrailManager::Current(), nullptr);
    EXPECT_TRUE(log().Contains("no time trial template TimeTrial/TimeTrialManager"));
}

} // namespace

namespace {

using BoosterTemplateTest = lanesplit::testing::MotorMoverTest;

TEST_F(BoosterTemplateTest, TheBoostersTriggerMeetsTheBikesContactBox)
{
    TimeTrailManager::RegisterTemplates();
    MotorMover* motor = Spawn();
    MotorTemplates::AddContactTrigger(*motor->gameObject(), kHalfWidth, kFrontLength);
    const auto* source = engine::Resources::Load<engine::GameObject>("TimeTrial/Booster");
    ASSERT_NE(source, nullptr);
    // The loaded template is const; the test moves a copy of it.
    engine::GameObject* placed = engine::Object::Instantiate(source);
    auto* booster = placed->GetComponent<BoosterItem>();
    // Starting 30 ahead shows that the booster reacts to contact and not merely to being placed.
    placed->transform()->SetPosition(motor->transform()->position() + engine::Vector3{0.0f, 0.0f, 30.0f});
    Frames(3);
    EXPECT_FALSE(booster->isInteractWithPlayer());
    placed->transform()->SetPosition(motor->transform()->position());
    Frames(3);
    EXPECT_TRUE(booster->isInteractWithPlayer());
}

} // namespace
