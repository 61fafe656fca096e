/*
 * Checks how race standings are ranked and how a result freezes at the finish. The table test
 * calls Order() on plain records, while the other one drives the shared standings instance through
 * CheckFinishedBikes() and Order(), then reads the outcome through GetBikePosition() and Game.
 */
#include "game/modes/MultiPlayerMode/BikeRaceInfoController.h"

#include "game/modes/MultiPlayerMode/Game.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

BikeRaceInfo Entry(bool finished, float time, float z, bool player = false)
{
    BikeRaceInfo entry;
    entry.Finish = finished;
    entry.Time = time;
    entry.ZPosition = z;
    entry.IsPlayer = player;
    return entry;
}

TEST(BikeRaceInfoOrderTest, FinishedRacersRankByTimeThenDistanceAndTheOthersByDistance)
{
    struct Case {
        const char* what;
        std::vector<BikeRaceInfo> bikes;
        std::vector<int32_t> places;
    };
    // Places are listed in input order: Order() writes Position into each entry and leaves the
    // vector's sequence alone, so distances 100, 300, 200 give 3, 1, 2. A tie uses up the
    // following place, so 100, 100, 50 give 1, 1, 3.
    const std::vector<Case> cases{
        {"by distance", {Entry(false, 0, 100), Entry(false, 0, 300), Entry(false, 0, 200)}, {3, 1, 2}},
        {"equal distances share a place", {Entry(false, 0, 100), Entry(false, 0, 100), Entry(false, 0, 50)},
            {1, 1, 3}},
        {"a finished bot stays ahead of a player further on",
            {Entry(true, 20.0f, 600), Entry(false, 0, 900, true)}, {1, 2}},
        {"finish time first", {Entry(true, 21.0f, 620), Entry(true, 20.0f, 601), Entry(false, 0, 590)},
            {2, 1, 3}},
        {"equal times by frozen distance", {Entry(true, 20.0f, 601), Entry(true, 20.0f, 605)}, {2, 1}},
        {"equal time and distance share a place", {Entry(true, 20.0f, 601), Entry(true, 20.0f, 601)}, {1, 1}},
    };
    // Taken by copy because the table is const and Order() writes into its argument.
    for (Case c : cases) {
        SCOPED_TRACE(c.what);
        BikeRaceInfoController::Order(c.bikes);
        std::vector<int32_t> places;
        for (const BikeRaceInfo& entry : c.bikes) {
            places.push_back(entry.Position);
        }
        EXPECT_EQ(places, c.places);
    }
}

class StandingsTest : public lanesplit::testing::RideTest { };

TEST_F(StandingsTest, FinishFreezesDistanceAndTimeAndUnknownBikesHaveNoPlace)
{
    auto* standings = BikeRaceInfoController::Instance();
    engine::GameObject* a = engine::GameObject::Create("A");
    engine::GameObject* b = engine::GameObject::Create("B");
    BikeRaceInfo first;
    first.Bike = a;
    BikeRaceInfo second;
    second.Bike = b;
    second.IsPlayer = true;
    standings->_bikes = {first, second};
    // Nothing has been ordered yet, so the player's entry still reports place 0.
    EXPECT_EQ(Game::Instance()->GetPlayerPosition(), 0);
    EXPECT_EQ(Game::Instance()->GetPlayerTime(), "0.00");

    a->transform()->SetPosition({0.0f, 0.0f, 605.0f});
    b->transform()->SetPosition({0.0f, 0.0f, 590.0f});
    // Only A, at 605, is past the line at 600, so it alone gets the time 12.345.
    standings->CheckFinishedBikes(600.0f, 12.345f);
    BikeRaceInfoController::Order(standings->_bikes);
    a->transform()->SetPosition({0.0f, 0.0f, 700.0f});
    // Exactly 600 counts as finished, so B takes 13.5, while A keeps 605 and 12.345 although it
    // has moved on to 700.
    b->transform()->SetPosition({0.0f, 0.0f, 600.0f});
    standings->CheckFinishedBikes(600.0f, 13.5f);
    BikeRaceInfoController::Order(standings->_bikes);

    EXPECT_FLOAT_EQ(standings->_bikes[0].ZPosition, 605.0f);
    EXPECT_FLOAT_EQ(standings->_bikes[0].Time, 12.345f);
    EXPECT_TRUE(standings->_bikes[1].Finish);
    EXPECT_EQ(standings->GetBikePosition(a), 1);
    EXPECT_EQ(Game::Instance()->GetPlayerPosition(), 2);
    EXPECT_EQ(Game::Instance()->GetPlayerTime(), "13.50");
    // A bike without an entry gives -1, distinct from the 0 of an entry not yet ranked.
    EXPECT_EQ(standings->GetBikePosition(engine::GameObject::Create("Other")), -1);
    EXPECT_EQ(standings->GetBikePosition(nullptr), -1);

    standings->Disable();
    EXPECT_EQ(standings->GetBikePosition(a), -1);
    EXPECT_EQ(Game::Instance()->GetPlayerTime(), "00:00");
}

} // namespace
