// The lanesplit executable as a player starts it: its options, its start-up checks and its exit
// codes. Each test starts the built game in a process of its own.
#include "tests/support/test_files.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// POSIX provides this array of "NAME=value" texts, ended by a null pointer, but leaves its
// declaration to the program.
extern char** environ;

namespace lanesplit {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::Slurp;

// Splits at each newline and drops it. A last piece without a newline still counts, but a final
// newline adds no empty line: "a\n\nb\n" gives "a", "" and "b", and an empty text gives no lines.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

struct Launch {
    std::vector<std::string> args = {};
    // "NAME=value" added to the test's environment, or "NAME" to remove it.
    std::vector<std::string> environment = {};
    // Leaves the game with no descriptor 0 at all, which differs from an input that is open but
    // empty.
    bool closeStandardInput = false;
};

class MainTest : public ::testing::Test {
protected:
    ~MainTest() override
    {
        // The overload with an error code reports a failed removal instead of throwing, and an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Starts the game; its standard output and error go to files of the test's folder.
    pid_t Start(const Launch& launch)
    {
        std::vector<std::string> args{LANESPLIT_EXECUTABLE};
        args.insert(args.end(), launch.args.begin(), launch.args.end());
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            bool replaced = false;
            for (const std::string& change : launch.environment) {
                // Without a '=', find returns npos and substr takes the whole text, so
                // "NAME=value" and "NAME" both yield the name. Whole names are compared: a change
                // of DISPLAY leaves WAYLAND_DISPLAY alone.
                replaced |= change.substr(0, change.find('=')) == name;
            }
            if (!replaced) {
                environment.push_back(text);
            }
        }
        // Added after the inherited entries of the same names were dropped, so that a changed name
        // does not occur twice.
        for (const std::string& change : launch.environment) {
            if (change.find('=') != std::string::npos) {
                environment.push_back(change);
            }
        }
        environment.push_back("LP_NUM_THREADS=2");
        // posix_spawn takes arrays of char pointers that end with a null. These point into the
        // strings of args and environment, so neither vector may change before the spawn.
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The actions run in the child in the order they are added. Opening an output file may
        // briefly use the freed descriptor 0, but posix_spawn moves the file to 1 or 2 and closes
        // the other number, so 0 stays closed.
        if (launch.closeStandardInput) {
            posix_spawn_file_actions_addclose(&actions, 0);
        }
        // O_TRUNC empties both files at each start, so a test has to read the output of one run
        // before it starts the next.
        posix_spawn_file_actions_addopen(&actions, 1, out().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns the error number itself, so the text is made from the result and not
        // from errno.
        EXPECT_EQ(spawned, 0) << std::strerror(spawned);
        return pid;
    }

    // The exit code, or -1 when the game had to be killed after a minute.
    static int Wait(pid_t pid)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the game still runs, which leaves room to check
        // the deadline every 20 ms.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            // A game past the deadline is killed and then waited for again, so that it does not
            // stay behind as a zombie.
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // A death by signal becomes 128 plus the signal's number, as in a shell: SIGABRT, 6, gives
        // 134. That keeps a crash apart from the codes 0, 1 and 2 that the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    int Run(const Launch& launch) { return Wait(Start(launch)); }

    fs::path out() const { return folder_ / "stdout.txt"; }
    fs::path err() const { return folder_ / "stderr.txt"; }

    fs::path folder_ = testing::MakeTestFolder("main");
};

TEST_F(MainTest, OptionsThatCannotWorkAreRefusedBeforeAnythingStarts)
{
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "3", "--data-dir", ""},
            "lanesplit: --data-dir needs a folder, not an empty text"},
        {{"--headless", "--frames", "3", "--script", "/etc"},
            "lanesplit: /etc: cannot read the script: it is a folder"},
        {{"--show-case"}, "lanesplit: unknown option '--show-case' (see --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        // A refused command line ends with 2. ElementsAre with one text also demands that nothing
        // else was written to the error stream.
        EXPECT_EQ(Run({.args = c.args}), 2);
        EXPECT_THAT(Lines(Slurp(err())), ElementsAre(c.error));
        EXPECT_THAT(Slurp(out()), IsEmpty());
    }
}

TEST_F(MainTest, ADataFolderThatCannotBeUsedIsReportedOnceBeforeTheGameStarts)
{
    // The stream is a temporary, so the file is written and closed when this statement ends.
    std::ofstream(folder_ / "a file") << "x";
    // The first path is itself a file. The second would have to be created below that file, which
    // the system refuses with "Not a directory".
    const fs::path folders[] = {folder_ / "a file", folder_ / "a file" / "data"};
    const std::string reasons[] = {" is a file, not a folder", " cannot be created: Not a directory"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(folders[i]);
        EXPECT_EQ(Run({.args = {"--headless", "--frames", "30", "--data-dir", folders[i].string()}}), 1);
        EXPECT_THAT(Lines(Slurp(err())),
            ElementsAre("lanesplit: cannot use the data folder: " + folders[i].string() + reasons[i]));
        EXPECT_THAT(Slurp(out()), IsEmpty());
    }
}

TEST_F(MainTest, ADisplayThatCannotBeReachedEndsTheGameUnlessItRunsHeadless)
{
    const std::string data = (folder_ / "data").string();
    // The two names without a '=' are removed, so that neither a Wayland session nor a driver
    // chosen outside the test can stand in for the display that does not exist.
    const std::vector<std::string> environment{"DISPLAY=:97531", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    EXPECT_EQ(Run({.args = {"--frames", "3", "--data-dir", data}, .environment = environment}), 1);
    EXPECT_THAT(Lines(Slurp(err())), ::testing::Contains("lanesplit: cannot open display :97531"));

    // Run by hand from the test tree, a session ends with 0: the GL driver's allocations that
    // outlive it are not reported as leaks.
    EXPECT_EQ(
        Run({.args = {"--headless", "--frames", "3", "--data-dir", data}, .environment = environment}), 0)
        << Slurp(err());
}

TEST_F(MainTest, AClosedStandardInputGivesTheConsoleNothingToRead)
{
    const fs::path script = folder_ / "wait.txt";
    // The dump tells the test that the game is up, and the long wait after it keeps the process
    // alive while its descriptors are looked at.
    std::ofstream(script) << "wait frames 2\ndump state\nwait frames 100000\n";
    const pid_t pid = Start({.args
        = {"--headless", "--console", "--data-dir", (folder_ / "data").string(), "--script", script.string()},
        .closeStandardInput = true});
    // Looks up to 3000 times, 20 ms apart, so it gives up after about a minute.
    for (int i = 0; i < 3000 && Slurp(out()).find("\"dump\"") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::error_code error;
    // On Linux this link names what the process has open as descriptor 0. It has to be read before
    // the kill, since it vanishes with the process. On an error the path is empty and the
    // comparison below fails.
    const fs::path input = fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/0", error);
    ::kill(pid, SIGKILL);
    Wait(pid);
    // A descriptor 0 left free would go to the next file the game opens, and the console would
    // then read from that file.
    EXPECT_EQ(input, "/dev/null") << error.message();
}

// The first scene starts the framework with every module the build has, offline; the showcase
// still opens when asked for.
TEST_F(MainTest, TheGameStartsItsFirstSceneAndTheShowcaseOpensWhenAskedFor)
{
    const fs::path script = folder_ / "start.txt";
    {
        // The stream lives just in this block, so the script is complete on disk before the game
        // starts.
        std::ofstream(script) << "wait frames 3\ndump state\ndump log\n";
    }
    ASSERT_EQ(Run({.args = {"--headless", "--offline", "--data-dir", (folder_ / "data").string(), "--script",
                       script.string()}}),
        0);
    const std::string started = Slurp(out());
    EXPECT_THAT(started, HasSubstr(R"("scene":"Main")"));
    EXPECT_THAT(started, HasSubstr("[InitConfigs] Configs initialized successfully."));
    EXPECT_THAT(started, HasSubstr("Is online: False"));
    EXPECT_THAT(started, Not(HasSubstr("Not found")));

    ASSERT_EQ(Run({.args = {"--headless", "--offline", "--showcase", "--data-dir",
                       (folder_ / "data").string(), "--script", script.string()}}),
        0);
    EXPECT_THAT(Slurp(out()), HasSubstr(R"("scene":"Showcase")"));
    ASSERT_EQ(Run({.args = {"--help"}}), 0);
    EXPECT_THAT(Slurp(out()), HasSubstr("--showcase"));
}

} // namespace
} // namespace lanesplit
