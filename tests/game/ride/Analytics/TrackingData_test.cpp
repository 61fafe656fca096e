/*
 * Sends analytics events through the real managers and compares the JSON lines that reach a file
 * in the data folder. The fixture starts the back end and waits for it, and each test then marks
 * the current end of the file with ClearSent so that Sent returns just what follows. The race
 * tracking lives in static fields: a start opens it, a revive keeps it open, and a loss, win, quit
 * or end closes it. Those fields outlast a test, so the fixture resets them before and after.
 */
#include "game/ride/Analytics/TrackingData.h"

#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Motor/MotorManager.h"
#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/GameData.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "sdk/Managers/Analytics/AnalyticsManager.h"
#include "sdk/Managers/Analytics/FirebaseManager.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

class TrackingDataTest : public lanesplit::testing::RideTest {
protected:
    TrackingDataTest()
    {
        TrackingData::RestoreDefaults();
        engine::GameObject* object = engine::GameObject::Create("AnalyticsManager");
        auto* analytics = object->AddComponent<AnalyticsManager>();
        firebase_ = object->AddComponent<FirebaseManager>();
        // Linked before Initialize, which needs the manager to start it.
        analytics->firebaseManager = firebase_;
        analytics->Initialize();
        // The back end answers its start-up on the stand-in's own thread; the frames pick it up.
        for (int i = 0; i < 5000 && firebase_->IsInitialized() != true; ++i) {
            // Waits up to about 5 s of real time. The frames have zero length, so the wait does
            // not advance the game clock that durations are measured on. A timeout is not reported
            // here; the tests that send events assert the start-up themselves.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            runtime().RunFrame(0.0);
        }
        ClearSent();
    }
    ~TrackingDataTest() override { TrackingData::RestoreDefaults(); }

    // The events sent from now on, one JSON line each.
    void ClearSent() { skip_ = Sent().size() + skip_; }
    std::vector<std::string> Sent() const
    {
        std::vector<std::string> events;
        // The analytics stand-in appends every call it gets to this file, one JSON line each.
        std::ifstream file(engine::io::DataFolder() / "analytics_events.jsonl");
        for (std::string line; std::getline(file, line);) {
            // Keeps event calls only and drops the session start, which does not belong to what a
            // test sends.
            if (line.starts_with(R"({"call":"LogEvent")")
                && line.find("app_sesion_start") == std::string::npos) {
                events.push_back(line);
            }
        }
        // The limit keeps the erase within the list when it holds fewer events than the mark.
        events.erase(
            events.begin(), events.begin() + static_cast<std::ptrdiff_t>(std::min(skip_, events.size())));
        return events;
    }
    static std::string Event(std::string_view name, std::string_view parameters)
    {
        // The comparison is on text, so parameters must be given in the exact order in which they
        // are sent.
        return R"({"call":"LogEvent","name":")" + std::string(name) + R"(","parameters":{)"
            + std::string(parameters) + "}}";
    }
    static std::string EventWithout(std::string_view name)
    {
        // An event with no parameters has no "parameters" key at all, not an empty object.
        return R"({"call":"LogEvent","name":")" + std::string(name) + R"("})";
    }
    // A catalogue with one bike, selected.
    static void PlaceBike(int32_t id, const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::Create("Catalogue");
        // Held inactive until the file name is cleared and the list filled, so the manager starts
        // with this one bike and loads no catalogue over it.
        object->SetActive(false);
        auto* manager = object->AddComponent<MotorManager>();
        manager->catalogueFile.clear();
        auto* bike = engine::GameObject::Create(name)->AddComponent<MotorProperties>();
        bike->uniqueId = id;
        manager->motorProperties.emplace_back(bike);
        object->SetActive(true);
    }

    engine::Ref<FirebaseManager> firebase_;
    size_t skip_ = 0;
};

TEST_F(TrackingDataTest, BuildsLevelIdsBikeIdsAndDurations)
{
    EXPECT_EQ(TrackingData::GetLevelId(0, 0), "00000");
    EXPECT_EQ(TrackingData::GetLevelId(1, 3), "10003");
    // The stage counts in ten thousands: 3 × 10000 + 12. Shorter ids are padded to five digits,
    // longer ones are not cut, and a minus sign does not count as a digit.
    EXPECT_EQ(TrackingData::GetLevelId(3, 12), "30012");
    EXPECT_EQ(TrackingData::GetLevelId(7), "00007");
    EXPECT_EQ(TrackingData::GetLevelId(123456), "123456");
    EXPECT_EQ(TrackingData::GetLevelId(-3), "-00003");

    // Ids are padded to four digits. Names become lower case with underscores, and an empty name
    // leaves no trailing underscore.
    EXPECT_EQ(TrackingData::GetMotoId(5, ""), "0005");
    EXPECT_EQ(TrackingData::GetMotoId(12, "Night Rider"), "0012_night_rider");
    EXPECT_EQ(TrackingData::GetMotoId(""), "none");
    EXPECT_EQ(TrackingData::GetMotoId("Sport Bike"), "sport_bike");

    struct Case {
        float start;
        float end;
        int32_t seconds;
    };
    // Halves round to the even neighbour: 12.5 gives 12 but 13.5 gives 14, and 0.5 gives 0 but 1.5
    // gives 2. Ordinary rounding up would fail the first and fifth cases.
    for (const Case& c : {Case{1.0f, 13.5f, 12}, Case{1.0f, 14.5f, 14}, Case{0.0f, 12.4f, 12},
             Case{0.0f, 12.6f, 13}, Case{0.0f, 0.5f, 0}, Case{0.0f, 1.5f, 2}}) {
        EXPECT_EQ(TrackingData::GetDuration(c.start, c.end), c.seconds) << c.start << " " << c.end;
    }
}

TEST_F(TrackingDataTest, TheCurrentBikeIsTheSelectedCatalogueEntry)
{
    PlaceBike(12, "Night Rider");
    EXPECT_EQ(TrackingData::GetCurMotoId(), "0012_night_rider");
    // The catalogue has index 0 only, so both one past the end and -1 must give "none" instead of
    // reading outside the list.
    GameStateManager::selectedMotorIndex = 1;
    EXPECT_EQ(TrackingData::GetCurMotoId(), "none");
    GameStateManager::selectedMotorIndex = -1;
    EXPECT_EQ(TrackingData::GetCurMotoId(), "none");
}

TEST_F(TrackingDataTest, SendsTheGarageMenuAndCampaignEventsWithTheirParametersInOrder)
{
    ASSERT_EQ(firebase_->IsInitialized(), true);
    ClearSent();
    GameStateManager::gameMode = GameMode::TimeTrial;
    GameStateManager::location = Location::Winter;
    GameStateManager::timeOfDay = TimeOfDay::Night;
    GameStateManager::difficultyMode = DifficultyMode::TwoWay;

    TrackingData::LogUnlockMoto(7, "Sport Bike", "gold");
    TrackingData::LogMotoClick(7, "Sport Bike");
    TrackingData::LogRaceBtnClick("home");
    TrackingData::LogDailyClaimed(3);
    TrackingData::LogCustomizeClick();
    TrackingData::LogUpgradeClick();
    TrackingData::LogLuckSpinClick();
    TrackingData::LogSpinDone("ads");
    TrackingData::LogUpgradeDone("speed", 4, 7, "Sport Bike");
    TrackingData::LogComponentUnlock("color", 5, 7, "Sport Bike");
    // Differs from the current mode on purpose: this event reports its argument, while the
    // start-race event reports the global time-trial mode.
    TrackingData::LogModeClick(GameMode::Police);
    TrackingData::LogStartRaceClick();
    TrackingData::LogStageClick(2);
    TrackingData::LogCampaignLevelClick(3, 12);

    // Number padding depends on the event: two digits for days, stages and upgrade steps, three
    // for components, five for level ids.
    EXPECT_THAT(Sent(),
        ElementsAre(Event("moto_unlock", R"("moto_id":"0007_sport_bike","type":"gold")"),
            Event("moto_click", R"("moto_id":"0007_sport_bike")"),
            Event("race_btn_click", R"("position":"home")"), Event("daily_claimed", R"("name":"03")"),
            EventWithout("customize_click"), EventWithout("upgrade_click"), EventWithout("lucky_spin_click"),
            Event("spin_done", R"("type":"ads")"),
            Event("upgrade_done", R"("name":"speed_04","moto_id":"0007_sport_bike")"),
            Event("component_unlock", R"("name":"color_005","moto_id":"0007_sport_bike")"),
            Event("mode_click", R"("mode":"police")"),
            Event("start_race_click", R"("mode":"timetrial","map":"winter_night_twoway")"),
            Event("camp_stage_click", R"("name":"02")"), Event("camp_level_click", R"("name":"30012")")));
}

TEST_F(TrackingDataTest, TracksARaceFromItsStartThroughARevive)
{
    ASSERT_EQ(firebase_->IsInitialized(), true);
    PlaceBike(12, "Night Rider");
    ClearSent();
    GameData::SetIDCampaignStageSelected(3);
    GameData::SetIDCampaignLevelSelected(12);
    GameStateManager::gameMode = GameMode::Career;
    EXPECT_TRUE(TrackingData::IngameIsEnded);

    const std::string levelId = TrackingData::CampaignLevelIdSelected();
    TrackingData::LogLevelStart(levelId);
    EXPECT_FALSE(TrackingData::IngameIsEnded);
    EXPECT_EQ(TrackingData::IngameLevelId, "30012");
    EXPECT_FLOAT_EQ(TrackingData::IngameTimeStart, engine::Time::realtimeSinceStartup());
    EXPECT_EQ(TrackingData::IngameTimeLose, 0.0f);

    const std::string race = R"("level_id":"30012","map":"highway_noon_oneway","mode":"career",)"
                             R"("moto_id":"0012_night_rider")";
    // The lost moment is set by hand, so the duration does not depend on real frames. 12.5 s is
    // reported as 12, and the 13.5 s set later as 14.
    TrackingData::IngameTimeLose = TrackingData::IngameTimeStart + 12.5f;
    TrackingData::LogLevelRevive();
    EXPECT_FALSE(TrackingData::IngameIsEnded); // still tracked
    TrackingData::IngameTimeLose = TrackingData::IngameTimeStart + 13.5f;
    TrackingData::LogLevelLose();
    EXPECT_TRUE(TrackingData::IngameIsEnded);

    EXPECT_THAT(Sent(),
        ElementsAre(Event("level_start", race), Event("level_revive", race + R"(,"duration":"12")"),
            Event("level_lose", race + R"(,"duration":"14")"),
            Event("level_end", race + R"(,"duration":"14","status":"lose")")));

    // Resetting the tracking starts a race from now without sending anything.
    ClearSent();
    TrackingData::ResetLevel();
    EXPECT_FALSE(TrackingData::IngameIsEnded);
    EXPECT_FLOAT_EQ(TrackingData::IngameTimeStart, engine::Time::realtimeSinceStartup());
    EXPECT_EQ(TrackingData::IngameTimeLose, 0.0f);
    // The level id survives the reset, so a restarted race still reports the same level.
    EXPECT_EQ(TrackingData::IngameLevelId, "30012");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(TrackingDataTest, AWinMeasuresToNowAndAQuitEndsTheRaceSoTheNextOneStartsAgain)
{
    ASSERT_EQ(firebase_->IsInitialized(), true);
    PlaceBike(5, "");
    ClearSent();
    GameStateManager::gameMode = GameMode::Endless;
    TrackingData::LogLevelStart(TrackingData::GetLevelId(4));
    Frames(150); // 3 s
    // No lost moment was set, so the 3 s come from the current time.
    TrackingData::LogLevelWin();
    EXPECT_TRUE(TrackingData::IngameIsEnded);

    TrackingData::LogLevelStart(TrackingData::GetLevelId(5));
    Frames(100); // 2 s
    TrackingData::LogLevelQuit();
    EXPECT_TRUE(TrackingData::IngameIsEnded);
    // Quitting records the current time as the lost moment. It sends only the end event, with no
    // separate quit event.
    EXPECT_FLOAT_EQ(TrackingData::IngameTimeLose, engine::Time::realtimeSinceStartup());
    TrackingData::LogLevelStart(TrackingData::GetLevelId(6));

    const std::string race = R"("map":"highway_noon_oneway","mode":"endless","moto_id":"0005")";
    EXPECT_THAT(Sent(),
        ElementsAre(Event("level_start", R"("level_id":"00004",)" + race),
            Event("level_win", R"("level_id":"00004",)" + race + R"(,"duration":"3")"),
            Event("level_end", R"("level_id":"00004",)" + race + R"(,"duration":"3","status":"win")"),
            Event("level_start", R"("level_id":"00005",)" + race),
            Event("level_end", R"("level_id":"00005",)" + race + R"(,"duration":"2","status":"quit")"),
            Event("level_start", R"("level_id":"00006",)" + race)));
}

TEST_F(TrackingDataTest, ARaceEndedWithoutALostMomentLastsUntilNow)
{
    ASSERT_EQ(firebase_->IsInitialized(), true);
    // 4 s pass first so that a wrong reference point shows: counting from start-up would give 9 s,
    // and taking the unset lost moment of 0 as the end would give a negative duration.
    Frames(200); // the start lies well after start-up
    ClearSent();
    GameStateManager::gameMode = GameMode::Dual;
    TrackingData::LogLevelStart(TrackingData::GetLevelId(1));
    Frames(250); // 5 s, finish line reached, never lost
    TrackingData::LogLevelEnd("end");
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // Only the tail is compared, because no bike was placed and its id is not the subject here.
    EXPECT_THAT(sent[1], ::testing::HasSubstr(R"("duration":"5","status":"end")"));
}

} // namespace
