#include "app/script_runner.h"
#include "app/showcase/showcase.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

namespace lanesplit {
namespace {

class ScriptRunnerTest : public lanesplit::testing::HeadlessTest {
protected:
    // Runs the script to its end, one frame per step.
    std::vector<std::string> RunToEnd(ScriptRunner& script, int maxFrames = 1000)
    {
        std::vector<std::string> lines;
        ScriptRunner::Hooks hooks;
        hooks.output = [&lines](const std::string& line) { lines.push_back(line); };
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
    EXPECT_THAT(lines[0], ::testing::HasSubstr("\"scene\":\"Showcase\""));
    EXPECT_THAT(lines[0], ::testing::HasSubstr("\"name\":\"Bike\""));
}

TEST_F(ScriptRunnerTest, AddedVerbsAreCheckedWhenParsedAndRunInTurn)
{
    std::vector<std::string> ran;
    auto check = [](const std::vector<std::string>& args, std::string& error) {
        if (args.empty()) {
            error = "ads needs a command";
            return false;
        }
        return true;
    };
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
    EXPECT_FALSE(bad.Parse("ads\n", "s.txt", error));
    EXPECT_EQ(error, "s.txt:1: ads needs a command");

    ScriptRunner script;
    script.AddVerb("ads", check, run);
    ASSERT_TRUE(script.Parse("ads close\nwait frames 1\nads refuse\n", "s.txt", error)) << error;
    RunToEnd(script);
    EXPECT_EQ(ran, std::vector<std::string>{"close"});
    EXPECT_EQ(script.error(), "s.txt:3: refused");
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
