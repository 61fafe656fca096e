/*
 * Drives whole races by script text and compares the JSON dumps with the live game state.
 * AddRaceCommands gives a ScriptRunner the race verbs; Run parses a text, steps it one frame at a
 * time and gathers its dumps. Malformed lines are refused by Parse, while a line that needs a race
 * or a revive offer stops the script only when its turn comes. A race lives in the game and not in
 * the runner, so a test can swap in a fresh runner, add the commands again and go on with the same
 * race. Statistics a test sets must come after the app flow's manager is made.
 */
#include "app/first_scene.h"
#include "app/race_scene/race_scene.h"
#include "app/script_runner.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/ride/App/MainManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Data/ControllerStates.h"
#include "game/ride/Data/GameStateManager.h"
#include "game/ride/Data/PlayerStats.h"
#include "game/ride/Hud/InGameHUDManager.h"
#include "game/ride/Input/InputController.h"
#include "game/ride/Race/GameManager.h"
#include "tests/game/support/RideTest.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Storage/StorageManager.h"

#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/io/data_folder.h"

#include <gmock/gmock.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace lanesplit {
namespace {

// Each test starts with the scenes registered and with a runner that already knows the race
// commands, which both 'race start' and Parse depend on.
class RaceCommandsTest : public lanesplit::testing::RideTest {
protected:
    RaceCommandsTest()
    {
        RegisterRaceScenes();
        AddRaceCommands(script);
    }

    // Parses and runs the script to its end (or its failure), one frame per step; the dump lines.
    std::vector<nlohmann::json> Run(const std::string& text)
    {
        std::string error;
        // A text that does not parse is a test failure here and gives no dumps. Tests of refused
        // lines therefore call Parse themselves.
        if (!script.Parse(text, "s.txt", error)) {
            ADD_FAILURE() << error;
            return {};
        }
        std::vector<nlohmann::json> dumps;
        ScriptRunner::Hooks hooks;
        // json::parse throws on malformed text, so every dump line is also checked to be valid
        // JSON.
        hooks.output = [&dumps](const std::string& line) { dumps.push_back(nlohmann::json::parse(line)); };
        // Step comes before the frame, so a command acts on the frame that follows it. The cap of
        // 5000 frames at 1/60 s is about 83 s of play and ends a script that would never finish; a
        // wait of 10 s needs about 600.
        for (int i = 0; i < 5000 && script.Step(hooks); ++i) {
            Frame(1.0 / 60.0);
        }
        return dumps;
    }

    // Keeps the failure and its message after Run returns. To run on after a failure, or to start
    // a second script, a test assigns a new runner, which has no race commands until they are
    // added again.
    ScriptRunner script;
};

// All of these are caught before a single frame runs. Messages are compared whole, with the file
// name and line number in front.
TEST_F(RaceCommandsTest, BadRaceLinesAreRefusedWhenParsed)
{
    const std::string usage
        = "expected 'race start MODE LOCATION TIME', 'race countdown', 'race throttle press|release', "
          "'race steer left|right|straight' or 'race revive decline|accept'";
    // A wrong number of words gives the usage text; with the right number, the unknown word is
    // named along with the accepted ones. Case matters: 'noon' is refused although 'Noon' is
    // listed. The last row shows that the race commands also extend the dump verb, whose message
    // now offers 'dump race'.
    const std::vector<std::pair<std::string, std::string>> table{
        {"race", "s.txt:1: " + usage},
        {"race start Endless Highway", "s.txt:1: " + usage},
        {"race start Endless Highway Noon Fast", "s.txt:1: " + usage},
        {"race start Sprint Highway Noon",
            "s.txt:1: race start: no mode 'Sprint' (Career, Endless, TimeTrial, Relax, Police, Dual)"},
        {"race start Endless Moon Noon",
            "s.txt:1: race start: no location 'Moon' (Highway, Desert, City, Winter)"},
        {"race start Endless Highway noon",
            "s.txt:1: race start: no time of day 'noon' (Noon, Evening, Night)"},
        {"race countdown now", "s.txt:1: " + usage},
        {"race throttle", "s.txt:1: " + usage},
        {"race throttle hold", "s.txt:1: " + usage},
        {"race stop", "s.txt:1: " + usage},
        {"race steer", "s.txt:1: " + usage},
        {"race steer up", "s.txt:1: " + usage},
        {"race revive", "s.txt:1: " + usage},
        {"race revive later", "s.txt:1: " + usage},
        {"race revive decline now", "s.txt:1: " + usage},
        {"dump races", "s.txt:1: expected 'dump state', 'dump prefs', 'dump race' or 'dump log'"},
    };
    // One runner takes all the rows, so a refused text must leave it able to parse the next.
    for (const auto& [line, message] : table) {
        std::string error;
        EXPECT_FALSE(script.Parse(line + "\n", "s.txt", error)) << line;
        EXPECT_EQ(error, message) << line;
    }
}

TEST_F(RaceCommandsTest, ARaceStartedThroughTheAppFlowRunsAndIsDumped)
{
    // The app flow's manager loads the stored statistics when it is made.
    MainManager::Instance();
    // Set after the manager's load, which would otherwise replace it. The first dump must show
    // this amount as its money.
    PlayerStats::totalGold = 1250;
    // The first wait lets the scene load and start, as 'dump race' fails without a race. The dumps
    // come in this order: at rest before the countdown ends, after 10 s of throttle, and the
    // general state.
    const std::vector<nlohmann::json> dumps = Run("race start Endless Desert Night\n"
                                                  "wait frames 2\n"
                                                  "dump race\n"
                                                  "race countdown\n"
                                                  "race throttle press\n"
                                                  "wait seconds 10\n"
                                                  "dump race\n"
                                                  "race throttle release\n"
                                                  "dump state\n");
    // Checked before the dumps are indexed, since a script that stops early leaves fewer than
    // three.
    ASSERT_FALSE(script.failed()) << script.error();
    ASSERT_EQ(dumps.size(), 3u);
    // The scene's name does not contain the location's: Desert at Night is ridden in
    // SunsetMapNight.
    EXPECT_EQ(dumps[2]["scene"], "SunsetMapNight");
    EXPECT_EQ(GameStateManager::location, Location::Desert);
    EXPECT_EQ(GameStateManager::timeOfDay, TimeOfDay::Night);
    EXPECT_FALSE(MainManager::Instance()->isTransitioning());

    const nlohmann::json& before = dumps[0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : before.items()) {
        keys.push_back(key);
    }
    // nlohmann::json sorts the keys it reads.
    EXPECT_THAT(keys,
        ::testing::UnorderedElementsAre(
            "dump", "frame", "mode", "distance", "speed", "score", "money", "crashed", "finished", "result"));
    EXPECT_EQ(before["dump"], "race");
    EXPECT_EQ(before["mode"], "Endless");
    // Exact zeros are expected, because the countdown has not ended and the bike has not been
    // ridden.
    EXPECT_EQ(before["distance"], 0.0);
    EXPECT_EQ(before["score"], 0);
    EXPECT_EQ(before["money"], 1250);
    EXPECT_EQ(before["crashed"], false);
    EXPECT_EQ(before["finished"], false);
    EXPECT_EQ(before["result"], 0);

    const nlohmann::json& riding = dumps[1];
    EXPECT_GT(riding["distance"].get<double>(), 100.0);
    EXPECT_GT(riding["speed"].get<double>(), 60.0);
    EXPECT_GT(riding["score"].get<int>(), 0);
    // The dump holds the score without its fraction: a live 812.7 is dumped as 812.
    EXPECT_EQ(riding["score"].get<int>(), static_cast<int>(GameManager::Current()->score));
    // The release line has reached the controller and not just been accepted by the parser.
    EXPECT_FALSE(InputController::Instance()->rightThrottlePressed);
}

TEST_F(RaceCommandsTest, SteerLinesHoldTheInRaceSteeringButtonsUntilTheNextOne)
{
    MainManager::Instance();
    // The steer lines work the left and right buttons, so the game is set to steer by buttons.
    ControllerStates::steeringType = SteeringType::Buttons;
    // Each part of the ride is its own script, so that the bike can be looked at in between.
    const auto ride = [this](const std::string& text) {
        // The runner ends with its part, but the race, the throttle and a pressed steering button
        // stay as the part left them.
        ScriptRunner part;
        AddRaceCommands(part);
        std::string error;
        ASSERT_TRUE(part.Parse(text, "s.txt", error)) << error;
        // Empty hooks will do, as no part dumps anything. The cap is nearly 17 s, well over the
        // longest wait of 3 s.
        for (int i = 0; i < 1000 && part.Step({}); ++i) {
            Frame(1.0 / 60.0);
        }
        ASSERT_FALSE(part.failed()) << part.error();
    };
    // Looks the race up at each call, since none exists until the first part has run.
    const auto bikeX = [] { return GameManager::Current()->MotorMover()->transform()->position().x; };
    // The race scene makes its own input controller.
    const auto input = [] { return InputController::Instance(); };
    ride("race start Endless Highway Noon\nwait frames 2\nrace countdown\nrace throttle press\n"
         "wait seconds 3\n");
    const float start = bikeX();
    ride("race steer left\nwait seconds 1\n");
    const float left = bikeX();
    // Left is towards smaller x.
    EXPECT_LT(left, start - 0.5f);
    // Still held after the script that pressed it has ended.
    EXPECT_TRUE(input()->leftButtonPressed);
    ride("race steer right\nwait seconds 1\n");
    // Measured from where the left turn ended, not from the start: if the bike went from 0 to -2,
    // it must now be above -1.5.
    EXPECT_GT(bikeX(), left + 0.5f);
    // Steering right must let go of the left button, or both would be held at once.
    EXPECT_FALSE(input()->leftButtonPressed);
    EXPECT_TRUE(input()->rightButtonPressed);
    ride("race steer straight\n");
    EXPECT_FALSE(input()->leftButtonPressed);
    EXPECT_FALSE(input()->rightButtonPressed);
}

// These lines are well formed, so Run parses them without complaint and they fail when executed.
// The test starts no race.
TEST_F(RaceCommandsTest, RaceLinesWithoutARaceStopTheScriptWithTheReason)
{
    const std::vector<std::pair<std::string, std::string>> table{
        {"race countdown", "s.txt:1: race countdown: no race is running (wait a frame after 'race start')"},
        {"race throttle press",
            "s.txt:1: race throttle: no race is running (wait a frame after 'race start')"},
        {"race revive decline", "s.txt:1: race revive: no race is running (wait a frame after 'race start')"},
        {"dump race", "s.txt:1: dump race: no race is running"},
    };
    for (const auto& [line, message] : table) {
        // A new runner for each row, so that neither the failure nor the message of the row before
        // can be mistaken for this one's.
        script = ScriptRunner();
        AddRaceCommands(script);
        Run(line + "\n");
        EXPECT_TRUE(script.failed()) << line;
        EXPECT_EQ(script.error(), message) << line;
    }
}

TEST_F(RaceCommandsTest, AReviveAnswersTheOfferOnlyAndADeclinedOneEndsInTheCreditedResult)
{
    MainManager::Instance();
    // The starting amount, against which the credited result is measured at the end.
    PlayerStats::totalGold = 400;
    // The last line is meant to fail: after 2 s of riding there is no offer to answer. The race
    // itself goes on and is used below.
    Run("race start Endless Highway Evening\n"
        "wait frames 2\n"
        "race countdown\n"
        "wait seconds 2\n"
        "race revive decline\n");
    ASSERT_TRUE(script.failed());
    EXPECT_EQ(script.error(),
        "s.txt:5: race revive: no revive is offered (the bike has not crashed, or the result is up)");

    // The run ends as a crash ends it; the offer comes 3 s later.
    InGameHUDManager* hud = InGameHUDManager::Current();
    ASSERT_NE(hud, nullptr);
    // Called directly, so the test does not depend on the bike hitting something.
    hud->HandleGameOver();
    struct Case {
        const char* answer;
        bool finished;
    };
    // The order matters. Accepting puts the race back to running, so it can be ended a second time
    // and the new offer declined; a declined race is finished.
    for (const Case& c : {Case{"accept", false}, Case{"decline", true}}) {
        SCOPED_TRACE(c.answer);
        script = ScriptRunner();
        AddRaceCommands(script);
        // The 4 s wait outlasts the 3 s before the offer, and the two frames let the answer take
        // effect before the dump.
        const std::vector<nlohmann::json> dumps
            = Run(std::string("wait seconds 4\nrace revive ") + c.answer + "\nwait frames 2\ndump race\n");
        ASSERT_FALSE(script.failed()) << script.error();
        ASSERT_EQ(dumps.size(), 1u);
        EXPECT_EQ(dumps[0]["finished"], c.finished);
        if (c.finished) {
            // The result's gold, evening bonus included, is credited once.
            const int32_t result = hud->targetGameOverTotalMoneyFinal;
            EXPECT_GT(result, 0);
            EXPECT_EQ(dumps[0]["result"], result);
            // With a result of 150 the money must be 550; crediting it twice would give 700.
            EXPECT_EQ(dumps[0]["money"], 400 + result);
        } else {
            EXPECT_EQ(GameStateManager::gameState, GameState::Running);
            EXPECT_EQ(dumps[0]["result"], 0);
            // Ends the revived run again, which brings up the offer that the decline pass answers.
            hud->HandleGameOver();
        }
    }
}

// Plays one race to its credited result, launches again and compares gold and quests with what was
// there before.
TEST_F(RaceCommandsTest, ARaceResultAndItsDailyQuestsAreKeptForTheNextLaunchWithoutAQuit)
{
    // A launch: the first scene's framework, then the app flow's manager (storage encryption on).
    const auto launch = [this] {
        // Drops the framework components of the launch before, so that the first scene sets them
        // up from the start.
        Zarvo::Main::SGameFrameworkComponents().Clear();
        engine::SceneManager::LoadScene(RegisterFirstScene());
        Frames(2);
        // Storage must exist before the manager is made, as the manager loads the statistics and
        // turns encryption on.
        ASSERT_NE(Zarvo::Main::Storage(), nullptr);
        MainManager::Instance();
        EXPECT_TRUE(Zarvo::Main::Storage()->isEncrypt);
    };
    launch();
    Run("race start Endless Highway Noon\n"
        "wait frames 2\n"
        "race countdown\n"
        "race throttle press\n"
        "wait seconds 5\n");
    ASSERT_FALSE(script.failed()) << script.error();
    InGameHUDManager* hud = InGameHUDManager::Current();
    ASSERT_NE(hud, nullptr);
    // Game over alone leaves the revive offer open; the race finishes, and its result is credited,
    // once the script below declines it.
    hud->HandleGameOver();
    script = ScriptRunner();
    AddRaceCommands(script);
    const std::vector<nlohmann::json> dumps
        = Run("wait seconds 4\nrace revive decline\nwait frames 2\ndump race\n");
    ASSERT_FALSE(script.failed()) << script.error();
    ASSERT_EQ(dumps.size(), 1u);
    ASSERT_EQ(dumps[0]["finished"], true);
    // The total after the credit, which the next launch must load again.
    const int32_t money = dumps[0]["money"];
    EXPECT_GT(dumps[0]["result"].get<int32_t>(), 0);
    // Held by value, so the list can still be compared after the restart.
    const std::vector<QuestData> quests = DailyQuestManager::Instance()->ActiveQuests();
    ASSERT_EQ(quests.size(), DailyQuestManager::kActiveCount);
    // The race's own quest counted the race.
    for (const QuestData& quest : quests) {
        if (quest.Type == QuestType::PlayEndless) {
            // Exactly 1: a finished race must be counted, and counted once.
            EXPECT_EQ(quest.Current, 1);
        }
    }
    // The quest record is written under the storage key, not as plain JSON.
    std::ifstream file(engine::io::DataFolder() / "daily_quest_data.json", std::ios::binary);
    // Needed before the peek: a missing file would give end of file there, which also differs from
    // '{'.
    ASSERT_TRUE(file.good());
    EXPECT_NE(file.peek(), '{');
    // Closed so that the test holds no handle on the record while the next launch reads it.
    file.close();

    // The next launch, with no quit in between: what the result and the quests saved is there.
    Restart();
    launch();
    EXPECT_EQ(PlayerStats::totalGold, money);
    // Compares whole quests, progress included, so a newly drawn set or a reset count would fail.
    EXPECT_EQ(DailyQuestManager::Instance()->ActiveQuests(), quests);
}

} // namespace
} // namespace lanesplit
