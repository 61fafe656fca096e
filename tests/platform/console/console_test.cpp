/*
 * Exercises the developer console, and is compiled only when LANESPLIT_DEV is defined. The fixture
 * registers commands that append what they received to calls_, and a test feeds lines to the same
 * console through Execute, a file descriptor or the overlay's keys and text. It then compares
 * calls_ and the log with what should have run or been refused. Lines from a descriptor or the
 * overlay run during Frame(), so those tests step frames before they look.
 */
#ifdef LANESPLIT_DEV

#include "platform/console/console.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace platform::console {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ConsoleTest : public lanesplit::testing::HeadlessTest {
protected:
    // The commands capture this, so they may run only while the fixture lives. The parameter types
    // in each std::function decide how the words are parsed and what usage text is shown, such as
    // both <int> <bool>.
    ConsoleTest()
    {
        Console& console = *engine::GetOrAddSubsystem<Console>();
        console.AddCommand("add", "Adds gold", std::function<void(int32_t)>([this](int32_t v) {
            calls_.push_back("add " + std::to_string(v));
        }));
        console.AddCommand("flag", "Sets the flag",
            std::function<void(bool)>([this](bool v) { calls_.push_back(v ? "flag true" : "flag false"); }));
        console.AddCommand(
            "both", "Takes both", std::function<void(int32_t, bool)>([this](int32_t n, bool b) {
                calls_.push_back("both " + std::to_string(n) + (b ? " true" : " false"));
            }));
        console.AddCommand(
            "none", "Takes nothing", std::function<void()>([this] { calls_.push_back("none"); }));
    }

    Console& console() { return *engine::GetOrAddSubsystem<Console>(); }
    std::vector<std::string> warnings() { return log().lines(engine::LogType::Warning); }

    std::vector<std::string> calls_;
};

TEST_F(ConsoleTest, CommandsGetTheirParsedArguments)
{
    // An int may carry either sign and reach both ends of the 32-bit range, a bool may be true or
    // false in other letter cases or 1 or 0, and extra spaces and tabs do not count.
    const struct {
        const char* line;
        const char* call;
    } cases[] = {
        {"add 5", "add 5"},
        {"add -12", "add -12"},
        {"add +7", "add 7"},
        {"add 2147483647", "add 2147483647"},
        {"add -2147483648", "add -2147483648"},
        {"  add \t 9  ", "add 9"},
        {"flag TRUE", "flag true"},
        {"flag false", "flag false"},
        {"flag 1", "flag true"},
        {"flag 0", "flag false"},
        {"both 3 False", "both 3 false"},
        {"none", "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        calls_.clear();
        EXPECT_TRUE(console().Execute(c.line));
        EXPECT_THAT(calls_, ElementsAre(c.call));
    }
    EXPECT_THAT(warnings(), IsEmpty());
    // The echo is built from the split words: the line with the tab and extra spaces is logged as
    // add 9.
    EXPECT_TRUE(log().Contains("Console: > add 9"));
}

TEST_F(ConsoleTest, BadLinesAreRefusedWithAWarningAndRunNothing)
{
    // A word must be an int as a whole, so 1.5 and 1,000 are refused rather than read as 1, and
    // 2147483648 is one past the maximum. Argument numbers start at 1. Command names, unlike
    // bools, must match in case.
    const struct {
        const char* line;
        const char* warning;
    } cases[] = {
        {"add abc", "add: argument 1 \"abc\" is not an int"},
        {"add 1.5", "add: argument 1 \"1.5\" is not an int"},
        {"add 2147483648", "add: argument 1 \"2147483648\" is not an int"},
        {"add 1,000", "add: argument 1 \"1,000\" is not an int"},
        {"flag yes", "flag: argument 1 \"yes\" is not a bool"},
        {"both 3 maybe", "both: argument 2 \"maybe\" is not a bool"},
        {"both x true", "both: argument 1 \"x\" is not an int"},
        {"add", "add <int> takes 1 argument, not 0"},
        {"add 1 2", "add <int> takes 1 argument, not 2"},
        {"none 1", "none takes 0 arguments, not 1"},
        {"Add 1", "unknown command \"Add\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log().Clear();
        EXPECT_FALSE(console().Execute(c.line));
        ASSERT_EQ(warnings().size(), 1u);
        EXPECT_THAT(warnings()[0], HasSubstr(c.warning));
    }
    EXPECT_THAT(calls_, IsEmpty());
    log().Clear();
    // A blank line returns false too, but without a warning or even an echo.
    EXPECT_FALSE(console().Execute("   "));
    EXPECT_THAT(log().lines(), IsEmpty());
}

TEST_F(ConsoleTest, HelpListsTheCommandsWithTheirDescriptions)
{
    console().AddCommand(
        "static_add", "Adds from a plain function",
        +[](int32_t amount) { engine::Debug::Log("static " + std::to_string(amount)); });
    EXPECT_TRUE(console().Execute("static_add 4"));
    EXPECT_TRUE(log().Contains("static 4"));
    // A name registered again replaces the command.
    console().AddCommand("none", "Does nothing now", std::function<void()>([] {}));
    EXPECT_TRUE(console().RemoveCommand("flag"));
    EXPECT_FALSE(console().RemoveCommand("flag"));

    console().AddCommand("ads", "Drives the simulated ad network", "init|complete|fail|... [WORDS]",
        [this](const std::vector<std::string>& words, std::string&) {
            calls_.push_back("ads " + std::to_string(words.size()));
            return true;
        });

    log().Clear();
    EXPECT_TRUE(console().Execute("help"));
    // The built-in help and quit lead the list, and the rest keep their order of registration:
    // none was replaced after static_add was added, yet stays in its old place. The ads command
    // shows its usage text as given.
    EXPECT_THAT(log().lines(),
        ElementsAre("Console: > help", "Console: commands", "  help: Lists the commands",
            "  quit: Quits the game", "  add <int>: Adds gold", "  both <int> <bool>: Takes both",
            "  none: Does nothing now", "  static_add <int>: Adds from a plain function",
            "  ads init|complete|fail|... [WORDS]: Drives the simulated ad network"));
}

TEST_F(ConsoleTest, QuitAsksTheGameToEnd)
{
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(console().Execute("quit"));
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(ConsoleTest, ACommandOfWordsGetsTheRestOfTheLineAndMayRefuseIt)
{
    std::vector<std::string> got;
    console().AddCommand(
        "ads", "Drives the ads", "WORDS", [&got](const std::vector<std::string>& words, std::string& error) {
            // A command of words refuses a line by returning false with error set; the console
            // puts the command name in front and logs it as a warning.
            if (!words.empty() && words[0] == "nope") {
                error = "expected 'ads start'";
                return false;
            }
            got = words;
            return true;
        });
    EXPECT_TRUE(console().Execute("ads  fail r1 no fill"));
    EXPECT_THAT(got, ElementsAre("fail", "r1", "no", "fill"));
    EXPECT_TRUE(console().Execute("ads"));
    EXPECT_THAT(got, IsEmpty());
    log().Clear();
    EXPECT_FALSE(console().Execute("ads nope"));
    EXPECT_THAT(warnings(), ElementsAre("Console: ads: expected 'ads start'"));
}

TEST_F(ConsoleTest, ACommandThatThrowsIsLogged)
{
    console().AddCommand("boom", "Throws", std::function<void()>([] { throw std::runtime_error("kaput"); }));
    // Execute catches the exception, so a throwing command gives false and a log line instead of
    // ending the game.
    EXPECT_FALSE(console().Execute("boom"));
    EXPECT_TRUE(log().Contains("std::runtime_error: kaput"));
}

TEST_F(ConsoleTest, LinesReadFromAnInputRunOnTheMainThread)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    console().StartReading(fds[0]);
    EXPECT_TRUE(console().reading());
    // Three line endings in one write: a plain newline, a carriage return with newline, which must
    // not become part of the word true, and none at all before the end of input.
    const std::string text = "add 4\nflag true\r\nnone";
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fds[1]); // the end of the input ends the reader; its last line runs too
    // The reader hands its lines over at an unknown moment, so the loop pauses 5 ms up to 200
    // times, about a second, and runs a frame after each pause to execute what has come in.
    for (int i = 0; i < 200 && calls_.size() < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Frame();
    }
    EXPECT_THAT(calls_, ElementsAre("add 4", "flag true", "none"));
    console().StopReading();
    EXPECT_FALSE(console().reading());
    ::close(fds[0]);
}

TEST_F(ConsoleTest, TheReaderIsJoinedAtTeardownWhileItWaitsForInput)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    console().StartReading(fds[0]);
    // Nothing is written and both ends stay open, so the reader is still waiting and teardown has
    // to end it without help from the input. The framework calls TearDown again after the body, so
    // it must bear a second call.
    TearDown();
    ::close(fds[0]);
    ::close(fds[1]);
}

TEST_F(ConsoleTest, TheOverlayOpensWithItsKeyAndRunsTheTypedLine)
{
    engine::InputState& input = runtime().input();
    input.PressKey(Console::toggleKey);
    // The key that opens the overlay also types its character in the same frame; the empty input
    // line below shows that it is dropped.
    input.AddText("`");
    Frame();
    input.ReleaseKey(Console::toggleKey);
    ASSERT_TRUE(console().overlayVisible());
    ASSERT_NE(console().overlay(), nullptr);
    EXPECT_EQ(console().inputLine(), "");

    // Enter and Backspace come as keys: the window's text never holds them.
    input.AddText("add 42x");
    Frame();
    EXPECT_EQ(console().inputLine(), "add 42x");
    input.PressKey(engine::KeyCode::Backspace);
    Frame();
    input.ReleaseKey(engine::KeyCode::Backspace);
    EXPECT_EQ(console().inputLine(), "add 42");
    input.PressKey(engine::KeyCode::Return);
    Frame();
    input.ReleaseKey(engine::KeyCode::Return);
    EXPECT_THAT(calls_, ElementsAre("add 42"));
    // The newline in the text must be ignored: the line runs once, by the keypad key, and calls_
    // gains a single none.
    input.AddText("none\n");
    input.PressKey(engine::KeyCode::KeypadEnter);
    Frame();
    input.ReleaseKey(engine::KeyCode::KeypadEnter);
    EXPECT_THAT(calls_, ElementsAre("add 42", "none"));
    // Takes none off again so that the last check, which expects add 42 alone, would notice a line
    // run while the overlay is closed.
    calls_.pop_back();
    EXPECT_EQ(console().inputLine(), "");
    input.AddText("fl");
    Frame();
    engine::Transform* panel = console().overlay()->transform()->Find("Panel");
    EXPECT_EQ(panel->Find("Input")->GetComponent<engine::Text>()->text(), "> fl");
    std::vector<std::string> shown;
    for (size_t i = 0; i < Console::overlayLineCount; ++i) {
        const std::string& line
            = panel->Find("Line" + std::to_string(i))->GetComponent<engine::Text>()->text();
        if (!line.empty()) {
            shown.push_back(line);
        }
    }
    EXPECT_THAT(shown, ElementsAre("Console: > add 42", "Console: > none"));

    input.PressKey(Console::toggleKey);
    Frame();
    EXPECT_FALSE(console().overlayVisible());
    EXPECT_FALSE(console().overlay()->activeSelf());
    input.AddText("none"); // typing goes nowhere while it is closed
    input.PressKey(engine::KeyCode::Return);
    Frame();
    EXPECT_THAT(calls_, ElementsAre("add 42"));
}

} // namespace
} // namespace platform::console

#endif // LANESPLIT_DEV
