/*
 * Runs whole versus races through the real manager, spawner, bots, checkpoint and standings, frame
 * by frame. StartRace registers the templates, configures level 0 and activates the manager; the
 * tests then push the player along by hand while the bots drive themselves. They check the grid,
 * the progress bar, behaviour in traffic, the finish and the results the manager reads back. The
 * opponent list and the standings are compared by index, with the player as the last entry, so
 * both must keep their spawn order.
 */
#include "game/modes/MultiPlayerMode/Game.h"

#include "game/modes/MultiPlayerMode/BikeRaceInfoController.h"
#include "game/modes/MultiPlayerMode/BikeSpawner.h"
#include "game/modes/MultiPlayerMode/BikeTemplateList.h"
#include "game/modes/MultiPlayerMode/BotTemplates.h"
#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/CarDriver.h"
#include "game/modes/MultiPlayerMode/CarRaceIA.h"
#include "game/modes/MultiPlayerMode/Checkpoint.h"
#include "game/modes/MultiPlayerMode/DualModeManager.h"
#include "game/modes/MultiPlayerMode/ProgressBar.h"
#include "game/modes/MultiPlayerMode/VersusRaceTemplate.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Race/GameManager.h"
#include "game/ride/Race/VersusRaceInfo.h"
#include "game/ride/Screens/GameScreens.h"
#include "game/ride/Weather/CarLights.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/format.h"
#include "engine/io/resources.h"
#include "engine/physics/box_collider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using lanesplit::testing::RecordingGameScreens;

constexpr const char* kRaceTemplate = "Tests/VersusRace";

// A versus race of the player (a stand-in bike moved by the test) and five bots on a 600 m
// course, built the way the race manager builds it.
class VersusRaceTest : public lanesplit::testing::RideTest {
protected:
    static constexpr float kFinish = 600.0f;

    // With withBots false the bot templates stay unregistered while everything else is set up as
    // usual, which gives a race whose bikes cannot be loaded.
    void StartRace(bool withBots = true)
    {
        RecordingGameScreens::Install();
        GameScreens::Open<IGameplayUI>();
        if (withBots) {
            BotTemplates::Register();
        }
        engine::Resources::RegisterPrefab(kRaceTemplate, [] { return VersusRaceTemplate::Build(); });
        DualModeManager* dual = DualModeManager::Instance();
        // The level settings must be in place before the manager is activated, because the race is
        // built from them. The five difficulties stand for the five bots.
        dual->SetLevelDifficulty(0);
        dual->dualModes[0].DistanceTarget = static_cast<int32_t>(kFinish);
        dual->dualModes[0].AIDifficulty
            = {eIALevel::Easy, eIALevel::Normal, eIALevel::Hard, eIALevel::Extreme, eIALevel::Easy};
        GameStateManager::gameMode = GameMode::Dual;
        GameStateManager::selectedMotorIndex = -1;
        GameObject* bikeObject = GameObject::Create("Bike");
        bikeObject->SetActive(false);
        bikeObject->SetTag("Motor");
        player_ = bikeObject->AddComponent<MotorMover>();
        GameObject* object = GameObject::Create("GameManager");
        // The manager stays inactive while its template and player are assigned, so that it does
        // not start up with those fields empty.
        object->SetActive(false);
        manager_ = object->AddComponent<GameManager>();
        manager_->dualLineTemplate = engine::Resources::Load<GameObject>(kRaceTemplate);
        manager_->_motorMover = player_;
        object->SetActive(true);
        // Skipping the first countdown and setting the running state lets the frame below start
        // the race at once.
        manager_->isOnFirstCountdown = false;
        GameStateManager::gameState = GameState::Running;
        Frame();
    }

    // Gives the opponents in spawn order as plain pointers, which own nothing and are of use only
    // while the race exists.
    std::vector<CarController*> Bots() const
    {
        std::vector<CarController*> bots;
        for (const auto& ref : Game::Instance()->getOpponentBikeController()) {
            bots.push_back(ref.get());
        }
        return bots;
    }
    float PlayerZ() const { return player_->transform()->position().z; }
    void MovePlayer(float dz)
    {
        const Vector3 p = player_->transform()->position();
        player_->transform()->SetPosition({p.x, p.y, p.z + dz});
    }
    // The position is the centre of the box, so its height must be half the box height for it to
    // stand on the road: 0.75 for a car 1.5 high. The tag is what marks it as traffic for the
    // bots.
    static GameObject* Traffic(Vector3 centre, Vector3 size)
    {
        GameObject* car = GameObject::Create("TrafficCar");
        car->SetTag(CarController::kTrafficTag);
        car->transform()->SetPosition(centre);
        car->AddComponent<engine::BoxCollider>()->SetSize(size);
        return car;
    }

    engine::Ref<MotorMover> player_;
    engine::Ref<GameManager> manager_;
};

TEST_F(VersusRaceTest, TheGridPlacesTheBotsAheadAndThePlayerLast)
{
    StartRace();
    const std::vector<CarController*> bots = Bots();
    ASSERT_EQ(bots.size(), 5u);
    // Slots fan out from the middle in steps of 1.25 to alternate sides, each 2 further back than
    // the one before.
    constexpr std::array<Vector3, 5> kSlots{{{0.0f, 0.0f, 50.0f}, {1.25f, 0.0f, 48.0f}, {-1.25f, 0.0f, 46.0f},
        {2.5f, 0.0f, 44.0f}, {-2.5f, 0.0f, 42.0f}}};
    constexpr std::array<const char*, 5> kNames{
        {"Bike_IA_Roadster", "Bike_IA_Trail", "Bike_IA_Tourer", "Bike_IA_Hyper", "Bike_IA_Roadster"}};
    for (size_t k = 0; k < bots.size(); ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(bots[k], nullptr);
        const Vector3 p = bots[k]->transform()->position();
        EXPECT_NEAR(p.x, kSlots[k].x, 1e-3f);
        // StartRace has already run a frame, so the bots get a wider tolerance along the road than
        // across it.
        EXPECT_NEAR(p.z, kSlots[k].z, 0.5f);
        EXPECT_EQ(bots[k]->gameObject()->name(), kNames[k]);
        EXPECT_TRUE(bots[k]->gameObject()->CompareTag(BikeSpawner::kBotTag));
        EXPECT_TRUE(bots[k]->InGame());
        EXPECT_NE(bots[k]->GetComponentInChildren<CarDriver>(), nullptr);
        EXPECT_NE(bots[k]->GetComponent<CarLights>(), nullptr);
    }
    // The player is compared exactly, since only the test moves it. The stored last position must
    // match as well, or the first frame would see a jump from the old place to the grid.
    EXPECT_EQ(player_->transform()->position(), (Vector3{-3.75f, 0.0f, 38.0f}));
    EXPECT_EQ(player_->lastLocalPos, (Vector3{-3.75f, 0.0f, 38.0f}));

    // Six entries, the bots with distinct names and the player last.
    const auto& standings = BikeRaceInfoController::Instance()->GetBikeRaceInfo();
    ASSERT_EQ(standings.size(), 6u);
    EXPECT_TRUE(standings.back().IsPlayer);
    std::set<std::string> names;
    for (size_t i = 0; i < 5; ++i) {
        names.insert(standings[i].PlayerName);
        // Later tests rely on this pairing of entry i with bot i.
        EXPECT_EQ(standings[i].Bike.get(), bots[i]->gameObject());
    }
    EXPECT_EQ(names.size(), 5u);
    // Each kind is loaded once and the rider template is held once.
    EXPECT_EQ(BikeTemplateList::Instance()->_bikes.size(), 4u);
    EXPECT_EQ(BikeTemplateList::Instance()->getDrivers().size(), 1u);
}

TEST_F(VersusRaceTest, TheProgressBarHasAnArrowPerBotAtItsShareOfTheCourse)
{
    StartRace();
    GameObject* bar = GameObject::Create("Bar");
    auto* progress = bar->AddComponent<ProgressBar>();
    GameObject* start = GameObject::Create("Start");
    GameObject* end = GameObject::Create("End");
    // The start marker stays at 0, so x is the share of the course times 120: a bot at 50 of 600
    // belongs at 10.
    end->transform()->SetLocalPosition({120.0f, 0.0f, 0.0f});
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->transform()->SetParent(bar->transform(), false);
    progress->_arrowIA = arrow->AddComponent<ProgressBarArrow>();
    progress->_inicio = start;
    progress->_fin = end;
    progress->Init();
    ASSERT_EQ(progress->arrows().size(), 5u);
    // The assigned arrow serves only as the template for the five copies and is hidden itself.
    EXPECT_FALSE(arrow->activeSelf());
    Frame();
    const std::vector<CarController*> bots = Bots();
    for (size_t k = 0; k < bots.size(); ++k) {
        SCOPED_TRACE(k);
        const ProgressBarArrow* shown = progress->arrows()[k].get();
        EXPECT_EQ(shown->Bike(), bots[k]->gameObject());
        EXPECT_NEAR(shown->transform()->localPosition().x,
            bots[k]->transform()->position().z / kFinish * 120.0f, 0.5f);
    }
    // Opened again in another mode: the arrows go and none come back.
    GameStateManager::gameMode = GameMode::Endless;
    progress->Init();
    // Running a frame before counting children lets removals that wait for the end of a frame take
    // effect.
    Frame();
    EXPECT_TRUE(progress->arrows().empty());
    EXPECT_EQ(bar->transform()->childCount(), 1);
}

TEST_F(VersusRaceTest, BotsChangeLaneStopForTrafficRubberBandFinishInOrderAndCelebrate)
{
    StartRace();
    const std::vector<CarController*> bots = Bots();
    ASSERT_EQ(bots.size(), 5u);
    // A car in the leader's lane, and a wall of traffic across the road further on.
    Traffic({0.0f, 0.75f, 120.0f}, {1.8f, 1.5f, 4.0f});
    // The wall is 14 wide and centred, so it spans -7 to 7, beyond the outermost grid slots at
    // 3.75. No lane is free and the bots have to stop.
    GameObject* wall = Traffic({0.0f, 1.0f, 330.0f}, {14.0f, 2.0f, 2.0f});

    float leaderMinX = 0.0f;
    std::set<eIAState> states;
    bool allStoppedAtWall = false;
    int wallFrames = 0;
    // The player covers 700 * 0.24 = 168 from z 38 and is near 206 when the pace rises; at 0.8 a
    // frame it passes the finish about 500 frames later. The rest of the 6000 is room for the
    // bots, and the loop ends early once all are done.
    for (int frame = 0; frame < 6000; ++frame) {
        // The player rides slowly at first, then at 40 m/s past the bots held up by the traffic.
        MovePlayer(frame < 700 ? 0.24f : 0.8f);
        Frame();
        leaderMinX = std::min(leaderMinX, bots[0]->transform()->position().x);
        for (const CarController* bot : bots) {
            states.insert(bot->GetComponent<CarRaceIA>()->state());
        }
        if (wall != nullptr) {
            bool waiting = true;
            for (const CarController* bot : bots) {
                // An assert rather than an expect, since a bot inside the wall makes the rest of
                // the run meaningless.
                ASSERT_LT(bot->transform()->position().z, 330.0f) << "a bot drove through the traffic";
                waiting = waiting && bot->transform()->position().z > 300.0f;
            }
            // Counts the frames in which all five bots are between 300 and 330. The total need not
            // be consecutive, and the wall goes after 100, which gives a real stop rather than a
            // passing moment.
            wallFrames += waiting ? 1 : 0;
            if (wallFrames >= 100) {
                allStoppedAtWall = true;
                engine::Object::Destroy(wall);
                wall = nullptr;
            }
        }
        const bool done
            = std::all_of(bots.begin(), bots.end(), [](const CarController* b) { return b->Finish(); });
        // Bots alone do not end the loop: the player must be past the line too, or its entry would
        // have no finish.
        if (done && PlayerZ() > kFinish + 1.0f) {
            break;
        }
    }
    EXPECT_TRUE(allStoppedAtWall);
    // The leader starts at x 0 and the next lane on this side is at -1.25, so passing -1 means a
    // nearly complete lane change and not a slight swerve.
    EXPECT_LT(leaderMinX, -1.0f) << "the leader never left its lane for the free one";
    EXPECT_TRUE(states.count(eIAState::SlowingDown) == 1) << "no bot held back while leading";
    EXPECT_TRUE(states.count(eIAState::SpeedingUp) == 1) << "no bot caught up while trailing";

    Frames(2);
    const auto& standings = BikeRaceInfoController::Instance()->GetBikeRaceInfo();
    ASSERT_EQ(standings.size(), 6u);
    std::vector<int32_t> places;
    for (const BikeRaceInfo& entry : standings) {
        EXPECT_TRUE(entry.Finish);
        places.push_back(entry.Position);
    }
    // Places follow the finish times.
    for (const BikeRaceInfo& a : standings) {
        // Every pair is compared, and equal times are left out because either order is then valid.
        for (const BikeRaceInfo& b : standings) {
            if (a.Time < b.Time) {
                EXPECT_LT(a.Position, b.Position);
            }
        }
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places.front(), 1);
    // The player's entry is the last one, so the game's answer can be checked against it directly.
    EXPECT_EQ(Game::Instance()->GetPlayerPosition(), standings.back().Position);
    for (size_t k = 0; k < bots.size(); ++k) {
        const CarController* bot = bots[k];
        EXPECT_FLOAT_EQ(bot->GetComponent<CarRaceIA>()->Velocity, 0.0f);
        const auto* animator = bot->GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(CarDriver::kVictoryState));
        EXPECT_EQ(bot->GetPosition(), standings[k].Position);
    }
}

TEST_F(VersusRaceTest, TheFinishMarksBotsPastItOnlyOnceThePlayerHasPassedIt)
{
    StartRace();
    Frames(2); // out of the countdown
    Game* game = Game::Instance();
    Checkpoint* checkpoint = game->_checkpoint.get();
    ASSERT_NE(checkpoint, nullptr);
    ASSERT_TRUE(game->IngameActive());
    const float finish = checkpoint->Position();
    // Two bots held out of the race (so they do not mark themselves), one past the finish.
    CarController* ahead = Bots()[0];
    CarController* behind = Bots()[1];
    // Out of the race, the bots can be marked as finished only by the checkpoint, which is the
    // part under test.
    for (CarController* bot : {ahead, behind}) {
        bot->SetInGame(false);
    }
    const auto place = [](CarController* bot, float z) {
        const Vector3 p = bot->transform()->position();
        bot->transform()->SetPosition({p.x, p.y, z});
    };
    place(ahead, finish + 5.0f);
    place(behind, finish - 5.0f);
    // The player is still near the grid, so a bot beyond the line must stay unmarked however many
    // frames pass.
    Frames(3);
    EXPECT_FALSE(ahead->Finish());
    EXPECT_FALSE(checkpoint->opponentFinished());
    EXPECT_FALSE(game->finishRaceOpponent());

    // The distance is the gap to the line plus 1, which puts the player exactly 1 past it. Both
    // bots are placed again so that the result does not depend on where the previous frames left
    // them.
    MovePlayer(finish + 1.0f - PlayerZ());
    place(ahead, finish + 5.0f);
    place(behind, finish - 5.0f);
    Frame();
    EXPECT_TRUE(ahead->Finish());
    EXPECT_FALSE(behind->Finish());
    EXPECT_TRUE(checkpoint->opponentFinished());
    EXPECT_TRUE(game->finishRaceOpponent());
}

TEST_F(VersusRaceTest, MissingBotTemplatesAreReportedAndThePlayerRacesOn)
{
    StartRace(false);
    EXPECT_TRUE(log().Contains("BikeTemplateList: no bike template Bikes/Moto"));
    // From z 38 at 1 a frame, 620 is reached after 582 frames. The cap of 1000 only keeps a stuck
    // race from looping forever.
    for (int frame = 0; frame < 1000 && PlayerZ() < kFinish + 20.0f; ++frame) {
        MovePlayer(1.0f);
        Frame();
    }
    Frames(2);
    EXPECT_EQ(Game::Instance()->GetPlayerPosition(), 1); // no bot ever reaches the finish
}

TEST_F(VersusRaceTest, TheRaceManagerReadsThePlayersPlaceAndTimeFromTheStandings)
{
    StartRace();
    VersusRaceInfo* versus = manager_->versusRace.get();
    ASSERT_NE(versus, nullptr);
    // The player rides away from the grid at 60 m/s and finishes first.
    for (int frame = 0; frame < 1000 && PlayerZ() < kFinish + 20.0f; ++frame) {
        MovePlayer(1.0f);
        Frame();
    }
    Frames(2);
    const auto& standings = BikeRaceInfoController::Instance()->GetBikeRaceInfo();
    // The entry is looked up by its flag, so this test holds even if the standings are reordered.
    const auto player = std::find_if(
        standings.begin(), standings.end(), [](const BikeRaceInfo& entry) { return entry.IsPlayer; });
    ASSERT_NE(player, standings.end());
    ASSERT_TRUE(player->Finish);
    EXPECT_EQ(versus->GetPlayerPosition(), 1);
    EXPECT_EQ(DualModeManager::Instance()->playerPosition, 1);
    // The manager's text is the entry's time with two decimals. The check against 00:00 rules out
    // the value given when there is no result.
    EXPECT_EQ(versus->GetPlayerTime(), engine::FormatNumber(player->Time, "F2"));
    EXPECT_NE(versus->GetPlayerTime(), "00:00");

    // Once the race is gone its standings are empty.
    engine::Object::Destroy(Game::Instance()->gameObject());
    Frame();
    EXPECT_EQ(versus->GetPlayerPosition(), 0);
    EXPECT_EQ(versus->GetPlayerTime(), "00:00");
}

} // namespace
