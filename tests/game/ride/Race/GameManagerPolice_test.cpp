#include "game/ride/Race/GameManagerPolice.h"

#include "game/modes/Police/PoliceUI.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/Globals.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Race/GameManager.h"
#include "tests/game/support/FakePoliceUnits.h"
#include "tests/game/support/OneBikeCatalogue.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

#include <gmock/gmock.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

namespace {

using lanesplit::testing::FakePoliceCar;
using lanesplit::testing::FakePoliceMoto;
using lanesplit::testing::RecordingGameScreens;

class GameManagerPoliceTest : public lanesplit::testing::RideTest {
protected:
    // The fake units and recording screens have to be in place before a test creates a race
    // manager, and the gameplay screen must be open for its calls to be recorded.
    GameManagerPoliceTest()
    {
        lanesplit::testing::RegisterFakePoliceUnits();
        screens_ = &RecordingGameScreens::Install();
        GameScreens::Open<IGameplayUI>();
    }

    // A police race past its countdown with a bike that stands where the test puts it.
    GameManager* StartChase()
    {
        // The mode and bike selection are set before the manager is created, since it sets itself
        // up for them at that moment.
        GameStateManager::gameMode = GameMode::Police;
        GameStateManager::selectedMotorIndex = -1;
        engine::GameObject* bikeObject = engine::GameObject::Create("Bike");
        // An inactive bike runs no updates of its own, so it stays exactly where RideTo puts it.
        bikeObject->SetActive(false);
        bike_ = bikeObject->AddComponent<MotorMover>();
        manager_ = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        manager_->_motorMover = bike_;
        // Police logic stands still while this flag is set, so it is cleared to start the timers
        // with the first frame.
        manager_->isOnFirstCountdown = false;
        GameStateManager::gameState = GameState::Running;
        return manager_;
    }
    void RideTo(float z) { bike_->transform()->SetPosition({1.48f, 0.0f, z}); }
    static std::vector<FakePoliceMoto*> Bikes()
    {
        return engine::Object::FindObjectsOfType<FakePoliceMoto>();
    }
    static std::vector<FakePoliceCar*> Cars() { return engine::Object::FindObjectsOfType<FakePoliceCar>(); }
    // Frames for `seconds` of game time.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    RecordingGameScreens* screens_ = nullptr;
    GameManager* manager_ = nullptr;
    MotorMover* bike_ = nullptr;
};

// The upper bound of each level is inclusive: 1000 points still give one star and 1001 give two.
TEST_F(GameManagerPoliceTest, WantedLevelsFollowThePointTotal)
{
    struct Case {
        int32_t points;
        int32_t stars;
    };
    for (const Case& c : {Case{0, 1}, Case{1000, 1}, Case{1001, 2}, Case{2000, 2}, Case{2001, 3},
             Case{4000, 3}, Case{4001, 4}, Case{6000, 4}, Case{6001, 5}, Case{1000000, 5}}) {
        EXPECT_EQ(GameManager::WantedLevel(c.points), c.stars) << c.points;
    }
}

TEST_F(GameManagerPoliceTest, SetUpSpawnsThePoliceBikeAndWaitsForTheFirstFrame)
{
    lanesplit::testing::InstallOneBikeCatalogue("_Bikes/PoliceMode/", "Police1");
    Globals::driveOnLeft = true;
    GameStateManager::gameMode = GameMode::Police;
    GameStateManager::selectedMotorIndex = 0;
    GameManager* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();

    ASSERT_NE(manager->MotorMover(), nullptr);
    // Driving on the left mirrors the starting lane, hence the negative x. No frame has run yet,
    // so all these values come from setup alone.
    EXPECT_EQ(manager->MotorMover()->transform()->position(), engine::Vector3(-1.48092f, 0.0f, 0.0f));
    EXPECT_TRUE(manager->isStartLevelPolice);
    EXPECT_TRUE(manager->targetRightPlayer);
    EXPECT_EQ(manager->timerSpawnPoliceMoto, 5.0f);
    EXPECT_EQ(manager->timerSpawnPoliceCar, 15.0f);
    // Zero stars exists only before the first police update; even a total of 0 points gives one
    // star after it.
    EXPECT_EQ(manager->starPlayer(), 0);

    // Nothing runs during the first countdown.
    GameStateManager::gameState = GameState::Running;
    Frames(10);
    EXPECT_EQ(manager->starPlayer(), 0);
    EXPECT_EQ(manager->timerSpawnPoliceMoto, 5.0f);
    manager->isOnFirstCountdown = false;
    Frame();
    EXPECT_EQ(manager->starPlayer(), 1);
    EXPECT_LT(manager->timerSpawnPoliceMoto, 5.0f);
}

TEST_F(GameManagerPoliceTest, PoliceBikesComeOnTheirTimerAtMostTwoAlive)
{
    StartChase();
    RideTo(100.0f);
    Seconds(4.9);
    EXPECT_TRUE(Bikes().empty());
    Seconds(0.2);
    ASSERT_EQ(Bikes().size(), 1u);
    FakePoliceMoto* first = Bikes()[0];
    EXPECT_EQ(first->initCount, 1);
    EXPECT_EQ(first->player.get(), bike_);
    EXPECT_TRUE(first->targetRightPlayer);
    // Police bikes appear 25 behind the player: 100 - 25 = 75.
    EXPECT_EQ(first->transform()->position(), engine::Vector3(0.0f, 0.0f, 75.0f));
    EXPECT_EQ(manager_->currentPoliceCount(), 1);

    Seconds(3.4);
    EXPECT_EQ(Bikes().size(), 1u);
    Seconds(0.2);
    // The second bike arrives between 8.5 and 8.7 s, so the delay between bikes is shorter than
    // the opening 5 s.
    ASSERT_EQ(Bikes().size(), 2u);
    // Compares the two sides with each other, which does not depend on the order in which the
    // search returns the objects.
    EXPECT_NE(Bikes()[0]->targetRightPlayer, Bikes()[1]->targetRightPlayer);

    // A third waits for a free slot; a knock-out frees one for the next tick.
    Seconds(3.6);
    EXPECT_EQ(Bikes().size(), 2u);
    EXPECT_EQ(manager_->currentPoliceCount(), 2);
    manager_->CrashPolice();
    EXPECT_EQ(manager_->currentPoliceCount(), 1);
    Seconds(3.6);
    // Three objects but a count of two: CrashPolice only lowers the count, and the knocked-out
    // bike stays in the scene.
    EXPECT_EQ(Bikes().size(), 3u);
    EXPECT_EQ(manager_->currentPoliceCount(), 2);

    // The count never falls below zero.
    for (int i = 0; i < 4; ++i) {
        manager_->CrashPolice();
    }
    EXPECT_EQ(manager_->currentPoliceCount(), 0);
}

TEST_F(GameManagerPoliceTest, PoliceCarsComeFasterWithTheWantedLevel)
{
    StartChase();
    RideTo(13000.0f); // 6500 distance points: five stars
    Seconds(14.9);
    EXPECT_TRUE(Cars().empty());
    Seconds(0.2);
    ASSERT_EQ(Cars().size(), 1u);
    EXPECT_EQ(Cars()[0]->player.get(), bike_);
    EXPECT_EQ(Cars()[0]->transform()->position().z, 12975.0f);
    EXPECT_EQ(manager_->starPlayer(), 5);
    // Five stars shorten the delay to 12 - (5 - 1) * 2 = 4 s, so the next car is due about 19 s
    // into the race.
    EXPECT_EQ(manager_->currentDelaySpawnPoliceCar, 4.0f);
    Seconds(3.9);
    EXPECT_EQ(Cars().size(), 1u);
    Seconds(0.2);
    EXPECT_EQ(Cars().size(), 2u);
    EXPECT_LE(manager_->currentPoliceCount(), 2); // cars are not counted

    for (int32_t stars = 1; stars <= 5; ++stars) {
        manager_->SetStarPlayer(stars);
        // Setting the stars does not by itself promise a new delay; this call derives it from the
        // current level.
        manager_->UpdateTimeSpawnPoliceCar();
        EXPECT_EQ(manager_->currentDelaySpawnPoliceCar, 12.0f - static_cast<float>(stars - 1) * 2.0f);
    }
}

TEST_F(GameManagerPoliceTest, DistanceAndKnockOutsGivePointsStarsAndTheScoreLabel)
{
    engine::GameObject* panel = GameScreens::Get<IGameplayUI>()->policeUI();
    auto* widget = panel->AddComponent<PoliceUI>();
    for (int i = 0; i < 5; ++i) {
        widget->imgStars.emplace_back(engine::GameObject::Create("Star")->AddComponent<engine::Image>());
    }
    StartChase();
    RideTo(2000.0f);
    Frames(2);
    EXPECT_EQ(manager_->pointDistance, 1000);
    EXPECT_EQ(manager_->starPlayer(), 1);
    EXPECT_THAT(screens_->calls(), ::testing::Contains("GameplayUI.SetScoreValue(1000)"));

    manager_->CrashPolice();
    // Total is now 1000 + 100 = 1100, just over the limit for two stars.
    EXPECT_EQ(manager_->pointKnock(), 100);
    EXPECT_EQ(manager_->starPlayer(), 2);
    // The widget shows the level before this knock-out's points.
    EXPECT_TRUE(widget->imgStars[0]->gameObject()->activeSelf());
    EXPECT_FALSE(widget->imgStars[1]->gameObject()->activeSelf());
    Frame();
    EXPECT_EQ(screens_->calls().back(), "GameplayUI.SetScoreValue(1100)");

    Globals::speedUnit = SpeedUnit::Mph;
    Frame();
    // Both units give 500 points each: 2 km make 1000, while 1.242742 miles make 621.37, cut to
    // 621. With the 100 for the knock-out the total is 721, so the level falls back to one star.
    EXPECT_EQ(manager_->pointDistance, 621); // 1.242742 miles
    EXPECT_EQ(manager_->starPlayer(), 1);

    manager_->AddPointKnock(5000);
    // 621 + 100 + 5000 = 5721 points, inside the four-star range of 4001 to 6000.
    EXPECT_EQ(manager_->starPlayer(), 4);
    manager_->UpdateStar(6001);
    EXPECT_EQ(manager_->starPlayer(), 5);

    // Nothing counts while the race is finished.
    GameStateManager::gameState = GameState::Finished;
    RideTo(9000.0f);
    const float timer = manager_->timerSpawnPoliceMoto;
    Frames(5);
    EXPECT_EQ(manager_->pointDistance, 621);
    EXPECT_EQ(manager_->timerSpawnPoliceMoto, timer);
}

TEST_F(GameManagerPoliceTest, OutOfRangeDistancesSaturate)
{
    StartChase();
    // Half of this distance is far beyond 32 bits, and converting such a float to an integer is
    // undefined in C++, so the value has to be limited first.
    manager_->UpdatePointDistance(1e12f);
    EXPECT_EQ(manager_->pointDistance, INT32_MAX);
    EXPECT_EQ(manager_->starPlayer(), 5);
    // A knock-out on top of it neither overflows the total nor lowers the level.
    manager_->CrashPolice();
    EXPECT_EQ(manager_->starPlayer(), 5);
    // NaN fails every ordered comparison, so a plain range clamp may let it through; here it has
    // to come out as 0 points.
    manager_->UpdatePointDistance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(manager_->pointDistance, 0);
}

} // namespace
