/*
 * Follows ScriptRunner from text to effect: Parse refuses bad lines with file and line number,
 * Step runs the commands between frames, and a command that fails at run time stops the script
 * with its own line. Dumps, screenshots and log entries pass through Hooks, which the tests fill
 * with lambdas that record or supply them. Input commands show up in the engine's input only once
 * a frame has run, so the tests read it after each Frame. Added verbs must be in place before
 * Parse, which calls their check.
 */
#include "app/script_runner.h"
#include "app/showcase/showcase.h"
#include "engine/core/input.h"
#include "engine/core/key_code.h"
#include "engine/core/scene_manager.h"
#include "engine/io/data_folder.h"
#include "tests/support/headless.h"
#ifdef LANESPLIT_DEV
#include "platform/console/console.h"
#endif

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lanesplit {
namespace {

class ScriptRunnerTest : public lanesplit::testing::HeadlessTest {
protected:
    // Runs the script to its end, one frame per step.
    std::vector<std::string> RunToEnd(
        ScriptRunner& script, ScriptRunner::Hooks hooks = {}, int maxFrames = 1000)
    {
        std::vector<std::string> lines;
        // The hooks were taken by value, so the caller's other hooks stay in use while any output
        // hook it set is replaced by this one.
        hooks.output = [&lines](const std::string& line) { lines.push_back(line); };
        // Step returns false at the end of the script and also on failure, so callers check
        // failed() or error() to tell the two apart.
        for (int i = 0; i < maxFrames && script.Step(hooks); ++i) {
            Frame();
        }
        return lines;
    }
};

TEST_F(ScriptRunnerTest, BadLinesAreReportedWithTheirLineNumbers)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait frames", "s.txt:1: expected 'wait frames N' or 'wait seconds S'"},
        {"# comment\n\nwait minutes 3", "s.txt:3: expected 'wait frames N' or 'wait seconds S'"},
        {"tapp 1,2", "s.txt:1: unknown command 'tapp'"},
        {"key nosuchkey", "s.txt:1: expected 'key NAME' with a key name such as 'space' or 'f9'"},
        {"tap 1,2 pointer x", "s.txt:1: expected 'tap PATH|X,Y [pointer ID]'"},
        {"dump everything", "s.txt:1: expected 'dump state', 'dump prefs' or 'dump log'"},
        {"wait frames -2", "s.txt:1: expected 'wait frames N' or 'wait seconds S'"},
        {"wait frames 1\ntilt 1.5", "s.txt:2: expected 'tilt X' with X from -1 to 1"},
        {"tilt -1.01", "s.txt:1: expected 'tilt X' with X from -1 to 1"},
        {"tilt nan", "s.txt:1: expected 'tilt X' with X from -1 to 1"},
        {"tilt inf", "s.txt:1: expected 'tilt X' with X from -1 to 1"},
        {"tilt -infinity", "s.txt:1: expected 'tilt X' with X from -1 to 1"},
        {"key left nothing", "s.txt:1: expected 'key NAME' with a key name such as 'space' or 'f9'"},
        {"wait frames 1\r\nwait weeks 2\r\n", "s.txt:2: expected 'wait frames N' or 'wait seconds S'"},
    };
    for (const auto& c : cases) {
        ScriptRunner script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(ScriptRunnerTest, CommandsDriveInputAndWaitFrames)
{
    RegisterShowcase();
    engine::SceneManager::LoadScene("Showcase");
    ScriptRunner script;
    std::string error;
    // The tap comes after the second wait so that the scene is loaded and 'Bike' can be found by
    // then.
    ASSERT_TRUE(
        script.Parse("wait frames 2\nkeydown f9\nwait frames 1\ntap Bike\ndump state\nwait seconds 0.1\n"
                     "dump state\n",
            "s.txt", error))
        << error;
    ScriptRunner::Hooks hooks;
    std::vector<std::string> lines;
    hooks.output = [&lines](const std::string& line) { lines.push_back(line); };
    int frames = 0;
    bool sawF9 = false;
    bool sawTouch = false;
    // Input is sampled after every frame and gathered with |=, because a tap is short and its
    // touch may be gone when the script ends. The frame cap keeps a script that never finishes
    // from hanging the test.
    while (script.Step(hooks) && frames < 100) {
        Frame();
        ++frames;
        sawF9 |= engine::Input::GetKey("f9");
        sawTouch |= engine::Input::touchCount() > 0;
    }
    EXPECT_FALSE(script.failed()) << script.error();
    EXPECT_TRUE(sawF9);
    EXPECT_TRUE(sawTouch);
    ASSERT_EQ(lines.size(), 2u);
    // The state dump names the active scene and lists its objects, among them the one just tapped.
    EXPECT_THAT(lines[0], ::testing::HasSubstr("\"scene\":\"Showcase\""));
    EXPECT_THAT(lines[0], ::testing::HasSubstr("\"name\":\"Bike\""));
}

TEST_F(ScriptRunnerTest, AddedVerbsAreCheckedWhenParsedAndRunInTurn)
{
    std::vector<std::string> ran;
    // Called by Parse for each line of the verb. The arguments come without the verb itself, so
    // 'ads close' arrives as one argument, 'close'.
    auto check = [](const std::vector<std::string>& args, std::string& error) {
        if (args.empty()) {
            error = "ads needs a command";
            return false;
        }
        return true;
    };
    // Called when the line's turn comes. It may read args[0] without a test, since the check has
    // already refused a line with no arguments.
    auto run = [&ran](const std::vector<std::string>& args, std::string& error) {
        if (args[0] == "refuse") {
            error = "refused";
            return false;
        }
        ran.push_back(args[0]);
        return true;
    };
    ScriptRunner bad;
    bad.AddVerb("ads", check, run);
    std::string error;
    // The verb gives just the reason; the runner puts the file name and line number in front.
    EXPECT_FALSE(bad.Parse("ads\n", "s.txt", error));
    EXPECT_EQ(error, "s.txt:1: ads needs a command");

    ScriptRunner script;
    script.AddVerb("ads", check, run);
    ASSERT_TRUE(script.Parse("ads close\nwait frames 1\nads refuse\n", "s.txt", error)) << error;
    RunToEnd(script);
    // The refused command returned before it was recorded, and the one ahead of it ran once.
    EXPECT_EQ(ran, std::vector<std::string>{"close"});
    EXPECT_EQ(script.error(), "s.txt:3: refused");
}

TEST_F(ScriptRunnerTest, KeyNamesOfTwoWordsAndCrlfLinesAreAccepted)
{
    ScriptRunner script;
    std::string error;
    // Repeated spaces inside a key name count as one, and the last line needs no line break. The
    // tilt of -1 is the very edge of the accepted range.
    ASSERT_TRUE(
        script.Parse("# made on another system\r\nkeydown left shift\r\nwait frames 1\r\n"
                     "keydown  joystick  button  3\r\ntilt -1\r\nwait frames 1\r\nkeyup left shift\r\n"
                     "tilt 0.5",
            "s.txt", error))
        << error;
    ScriptRunner::Hooks hooks;
    bool sawShift = false;
    bool sawButton = false;
    std::vector<float> tilts;
    while (script.Step(hooks)) {
        Frame();
        sawShift |= engine::Input::GetKey(engine::KeyCode::LeftShift);
        sawButton |= engine::Input::GetKey(engine::KeyCode::JoystickButton3);
        tilts.push_back(engine::Input::acceleration().x);
    }
    // The last lines may run in the Step that ends the loop, with no frame after it. This frame
    // lets the key release and the final tilt reach the input.
    Frame();
    EXPECT_FALSE(script.failed()) << script.error();
    EXPECT_TRUE(sawShift);
    EXPECT_TRUE(sawButton);
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::LeftShift));
    // The tilt of -1 is replaced later on, so it is looked for among the values of all frames.
    EXPECT_THAT(tilts, ::testing::Contains(-1.0f));
    EXPECT_EQ(engine::Input::acceleration().x, 0.5f);
}

TEST_F(ScriptRunnerTest, AScriptThatIsNoReadableFileIsRefused)
{
    const std::filesystem::path folder = engine::io::DataFolder() / "scripts";
    // The folder must exist, both to be refused as a folder and so that for none.txt the file
    // alone is missing.
    std::filesystem::create_directories(folder);
    struct Case {
        std::string path;
        std::string error;
    };
    // A folder has a message of its own, because on Linux opening one as a file can succeed and
    // only the reading fails.
    const Case cases[] = {
        {folder.string(), folder.string() + ": cannot read the script: it is a folder"},
        {"/etc", "/etc: cannot read the script: it is a folder"},
        {(folder / "none.txt").string(),
            (folder / "none.txt").string() + ": cannot read the script: No such file or directory"},
    };
    for (const Case& c : cases) {
        ScriptRunner script;
        std::string error;
        EXPECT_FALSE(script.Load(c.path, error)) << c.path;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(ScriptRunnerTest, DumpsAreValidJsonWhateverTheLogHolds)
{
    ScriptRunner script;
    std::string error;
    ASSERT_TRUE(script.Parse("dump log\n", "s.txt", error));
    ScriptRunner::Hooks hooks;
    // The byte FF never occurs in valid UTF-8, so it cannot go into JSON as it is. It must come
    // out as the replacement character U+FFFD, which is EF BF BD in UTF-8, with the text around it
    // unchanged.
    hooks.takeLog = [] {
        return std::vector<std::pair<std::string, std::string>>{{"Log", "ad unit 'banner\xff' loaded"}};
    };
    const std::vector<std::string> lines = RunToEnd(script, hooks);
    EXPECT_FALSE(script.failed()) << script.error();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("\"message\":\"ad unit 'banner\xEF\xBF\xBD' loaded\""));
}

TEST_F(ScriptRunnerTest, AScreenshotPathMayNameTheDataFolder)
{
    ScriptRunner script;
    std::string error;
    // The first path has its placeholder replaced by the data folder; the second has none and must
    // reach the hook unchanged.
    ASSERT_TRUE(script.Parse("screenshot ${DATA_DIR}/shots/one.png\nscreenshot plain.png\n", "s.txt", error));
    ScriptRunner::Hooks hooks;
    std::vector<std::string> paths;
    // Returning true reports success, so the script goes on to its second screenshot.
    hooks.screenshot = [&paths](const std::string& path, std::string&) {
        paths.push_back(path);
        return true;
    };
    RunToEnd(script, hooks);
    EXPECT_FALSE(script.failed()) << script.error();
    EXPECT_THAT(paths,
        ::testing::ElementsAre((engine::io::DataFolder() / "shots" / "one.png").string(), "plain.png"));
}

TEST_F(ScriptRunnerTest, TheStandInsCommandsServeScriptsAndTheConsole)
{
    ScriptRunner script;
    AddStandInCommands(script);
    std::string error;
    // Only parsed, never stepped, so the commands are checked for form and do not run.
    EXPECT_TRUE(script.Parse("ads start\nads show rewarded r1\n", "s.txt", error)) << error;
    EXPECT_FALSE(script.Parse("ads dance\n", "s.txt", error));
    // Only the start is compared, so the list of commands may grow without changing this test.
    EXPECT_THAT(error, ::testing::StartsWith("s.txt:1: expected 'ads start', "));

#ifdef LANESPLIT_DEV
    platform::console::Console& console = *engine::GetOrAddSubsystem<platform::console::Console>();
    AddStandInCommands(console);
    // Cleared so that the lines found below can come only from 'help'.
    log().Clear();
    console.Execute("help");
    EXPECT_TRUE(log().Contains(
        "  ads start|load|show|init|complete|fail|close|click ...: Drives the simulated ad network"));
    EXPECT_TRUE(log().Contains("  quit: Quits the game"));
    // Cleared again, since the refusal must be the one warning in the log. It carries the same
    // reason as in a script, with the console's prefix in place of file and line.
    log().Clear();
    EXPECT_FALSE(console.Execute("ads dance"));
    EXPECT_THAT(log().lines(engine::LogType::Warning),
        ::testing::ElementsAre(::testing::StartsWith("Console: ads: expected 'ads start', ")));
#endif
}

TEST_F(ScriptRunnerTest, AMissingWidgetFailsTheScriptWithItsLine)
{
    ScriptRunner script;
    std::string error;
    ASSERT_TRUE(script.Parse("wait frames 1\ntap Canvas/Play[2]\n", "s.txt", error));
    RunToEnd(script);
    EXPECT_TRUE(script.failed());
    EXPECT_EQ(script.error(), "s.txt:2: no active object at 'Canvas/Play[2]'");
}

} // namespace
} // namespace lanesplit
