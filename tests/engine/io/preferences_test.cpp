/*
 * Checks saved preferences from the outside: values go in through the static Preferences calls,
 * are saved, and are read back after a restart, with the bytes on disk and the log lines compared
 * too. Boot replaces the fixture's Runtime, so what a test reads afterwards has come from
 * prefs.json or prefs.json.bak. To plant broken files a test calls Shutdown, writes them, then
 * calls Boot and looks at the captured lines. One test also drives PreferencesStore directly, and
 * the crash test starts this binary again as a helper and kills it inside Save.
 */
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/preferences.h"
#include "tests/support/disk_faults.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; SpawnChild copies the list to build the helper's
// environment.
extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using io::PreferencesStore;

using lanesplit::testing::MakeTestFolder;
using lanesplit::testing::Slurp;
using lanesplit::testing::Spill;

// Each test has its own data folder and boots Runtimes on it, one at a time.
class PreferencesTest : public ::testing::Test {
protected:
    PreferencesTest()
        : folder_(MakeTestFolder("prefs"))
    {
        // Booting in the constructor means each test body starts with a live Runtime on an empty
        // folder.
        Boot();
    }
    ~PreferencesTest() override
    {
        // The Runtime has to be gone before its data folder is removed.
        Shutdown();
        std::error_code ignored;
        // The error_code overload is used because an exception leaving a destructor would end the
        // whole test program.
        fs::remove_all(folder_, ignored);
    }

    // A fresh Runtime on the same data folder: what a restart of the game sees.
    void Boot()
    {
        // Needed although the assignment below would replace the old Runtime: make_unique builds
        // the new one first, so without this line two Runtimes would exist for a moment.
        Shutdown();
        runtime_ = std::make_unique<Runtime>(RuntimeOptions{.seed = 1, .dataDir = folder_.string()});
        runtime_->log().SetConsoleEnabled(false);
        // A new capture for each boot keeps the lines of an earlier run out of the counts that the
        // tests make.
        log_ = std::make_unique<LogCapture>();
    }
    // Can be called twice in a row, since resetting an empty pointer does nothing; Boot, the tests
    // and the destructor rely on that. The capture goes first, in the reverse order of creation.
    void Shutdown()
    {
        log_.reset();
        runtime_.reset();
    }

    fs::path file() const { return folder_ / "prefs.json"; }
    fs::path backup() const { return folder_ / "prefs.json.bak"; }
    // Usable only between Boot and Shutdown, because log_ is null after Shutdown.
    LogCapture& log() { return *log_; }

    fs::path folder_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<LogCapture> log_;
};

TEST_F(PreferencesTest, OnlySavedValuesSurviveAFreshRuntime)
{
    const std::vector<int32_t> ints{
        0, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    // The literal 16777217 is 2^24 + 1, which a float cannot hold, so it is already 16777216 here
    // and that value has to come back. The infinities matter because JSON has no number for them.
    const std::vector<float> floats{0.1f, -2.5f, 1e-7f, 3.14159274f, -0.0f, std::numeric_limits<float>::max(),
        std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 16777217.0f, 1e15f};
    // The explicit length 10 (3 + 1 + 6 characters) carries the string past its nul; without it
    // the constructor would stop at "nul". The last entry looks like the store's own typed entry
    // and must still come back as plain text.
    const std::vector<std::string> strings{"", "plain", "quote \" backslash \\ slash /", "line\nbreak\ttab",
        std::string("nul\0inside", 10), "héllo 世界 🏍", "{\"int\": 5}"};
    for (size_t i = 0; i < ints.size(); ++i) {
        Preferences::SetInt("int" + std::to_string(i), ints[i]);
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        Preferences::SetFloat("float" + std::to_string(i), floats[i]);
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        Preferences::SetString("string" + std::to_string(i), strings[i]);
    }
    // Kept out of the floats list, which is compared bit for bit; for this key any NaN will do.
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetString("", "empty key");
    ASSERT_TRUE(Preferences::Save());
    // Changes after the save, one to a new key and one to a saved key: after the restart "unsaved"
    // must be missing and int0 must be 0 again, not 99.
    Preferences::SetInt("unsaved", 7);
    Preferences::SetInt("int0", 99);

    Boot();
    for (size_t i = 0; i < ints.size(); ++i) {
        EXPECT_EQ(Preferences::GetInt("int" + std::to_string(i)), ints[i]);
    }
    for (size_t i = 0; i < floats.size(); ++i) {
        // Bit for bit, so -0 and the smallest values count.
        EXPECT_EQ(std::bit_cast<uint32_t>(Preferences::GetFloat("float" + std::to_string(i))),
            std::bit_cast<uint32_t>(floats[i]))
            << floats[i];
    }
    for (size_t i = 0; i < strings.size(); ++i) {
        EXPECT_EQ(Preferences::GetString("string" + std::to_string(i)), strings[i]);
    }
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan")));
    EXPECT_EQ(Preferences::GetString(""), "empty key");
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
    EXPECT_EQ(Preferences::GetInt("unsaved", -5), -5);
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(PreferencesTest, AKeyReadsOnlyAsTheTypeItWasLastSetWith)
{
    Preferences::SetInt("k", 3);
    EXPECT_EQ(Preferences::GetInt("k", 9), 3);
    // The defaults differ from the stored value, so a silent conversion would show: 3 read as a
    // float would give 3.0 instead of 9.5.
    EXPECT_EQ(Preferences::GetFloat("k", 9.5f), 9.5f);
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");

    // A key has one slot, not one for each type: setting text makes the int unreadable, and the
    // float set next drops the text.
    Preferences::SetString("k", "text");
    EXPECT_EQ(Preferences::GetInt("k", 9), 9);
    EXPECT_EQ(Preferences::GetString("k", "d"), "text");
    Preferences::SetFloat("k", 0.25f);
    EXPECT_EQ(Preferences::GetFloat("k"), 0.25f);
    EXPECT_EQ(Preferences::GetString("k"), "");

    EXPECT_TRUE(Preferences::HasKey("k"));
    Preferences::DeleteKey("k");
    // Deleting a key that does not exist is allowed and must not disturb the others.
    Preferences::DeleteKey("never there");
    EXPECT_FALSE(Preferences::HasKey("k"));
    EXPECT_EQ(Preferences::GetFloat("k", 1.5f), 1.5f);
}

TEST_F(PreferencesTest, DeleteAllThenSaveLeavesNothingOnTheNextStart)
{
    Preferences::SetInt("a", 1);
    Preferences::SetString("b", "x");
    ASSERT_TRUE(Preferences::Save());
    // Restarting first makes DeleteAll work on values loaded from disk, not just on those set in
    // this run.
    Boot();
    ASSERT_TRUE(Preferences::HasKey("a"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("a"));
    // The empty state has to be written as a real file. If the file were merely missing, the next
    // start would turn to the backup, which could bring the deleted keys back.
    ASSERT_TRUE(Preferences::Save());
    Boot();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, TheFileIsSortedTypedAndStable)
{
    Preferences::SetString("Name", "Rider");
    Preferences::SetInt("coins", 250);
    Preferences::SetFloat("Volume", 0.8f);
    ASSERT_TRUE(Preferences::Save());
    const std::string text = Slurp(file());
    // Keys are ordered by byte value, so the capitals N and V come before the lower-case c. The
    // float is stored as its short decimal text, 0.8, and not as a JSON number.
    EXPECT_EQ(text,
        "{\n"
        "  \"Name\": {\n"
        "    \"string\": \"Rider\"\n"
        "  },\n"
        "  \"Volume\": {\n"
        "    \"float\": \"0.8\"\n"
        "  },\n"
        "  \"coins\": {\n"
        "    \"int\": 250\n"
        "  }\n"
        "}\n");
    // The second save turns the first file into the backup, and with no change in between both
    // must hold the same bytes.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Slurp(file()), text);
    EXPECT_EQ(Slurp(backup()), text);
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsStoredWithReplacementCharacters)
{
    // The literal is split because a hex escape takes as many hex digits as follow it, and b is
    // one. 0xFF cannot occur in UTF-8; the three bytes expected below are U+FFFD.
    Preferences::SetString("bad",
        "a\xFF"
        "b");
    // The warning and the repaired text are there right after the set, before any save.
    EXPECT_EQ(log().lines(LogType::Warning).size(), 1u);
    EXPECT_EQ(Preferences::GetString("bad"),
        "a\xEF\xBF\xBD"
        "b");
    Preferences::SetInt("\xC0\x80", 1); // an overlong encoding: refused as a key
    EXPECT_FALSE(Preferences::HasKey("\xC0\x80"));
    // Counted after HasKey was asked with the same bad key, so the refused write logs one error
    // and the question adds none.
    EXPECT_EQ(log().lines(LogType::Error).size(), 1u);
    ASSERT_TRUE(Preferences::Save());
    Boot();
    EXPECT_EQ(Preferences::GetString("bad"),
        "a\xEF\xBF\xBD"
        "b");
}

TEST_F(PreferencesTest, WithoutARuntimeReadsGiveDefaultsAndWritesDoNothing)
{
    // The static calls now have no Runtime to work on; they must fall back without crashing, and
    // Save has to report false.
    Shutdown();
    Preferences::SetInt("a", 1);
    EXPECT_EQ(Preferences::GetInt("a", 5), 5);
    EXPECT_EQ(Preferences::GetString("a", "d"), "d");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_FALSE(Preferences::Save());
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(PreferencesTest, ADamagedFileFallsBackToTheBackupThenToEmptyWithOneLine)
{
    const std::string good = "{\"coins\": {\"int\": 100}}";
    const std::string older = "{\"coins\": {\"int\": 50}}";
    // One start of the game: what lies on disk, the value that must be read, and a piece of the
    // one log line expected.
    struct Case {
        const char* name;
        const char* main; // nullptr: no file
        const char* bak;
        int32_t coins; // -1: empty
        const char* line; // nullptr: no log line
    };
    // A single bad entry makes the whole file count as damaged. For example 2147483648 is one
    // above the largest int32_t, so the file is refused and the backup's 50 is read instead of a
    // clamped number.
    const std::vector<Case> cases{
        {"good file", good.c_str(), older.c_str(), 100, nullptr},
        {"no files", nullptr, nullptr, -1, nullptr},
        {"truncated", "{\"coins\": {\"int\": 1", older.c_str(), 50, "prefs.json is damaged"},
        {"empty", "", older.c_str(), 50, "prefs.json is damaged"},
        {"wrong shape", "{\"coins\": 100}", older.c_str(), 50, "prefs.json is damaged"},
        {"int out of range", "{\"coins\": {\"int\": 2147483648}}", older.c_str(), 50,
            "prefs.json is damaged"},
        {"not an object", "[1, 2]", older.c_str(), 50, "prefs.json is damaged"},
        {"bad float text", "{\"v\": {\"float\": \"0.5x\"}}", older.c_str(), 50, "prefs.json is damaged"},
        {"unknown type", "{\"v\": {\"bool\": true}}", older.c_str(), 50, "prefs.json is damaged"},
        {"both damaged", "\x01\x02garbage", "{\"coins\"", -1, "starting empty"},
        {"damaged, no backup", "{{{", nullptr, -1, "prefs.json.bak is missing; starting empty"},
        {"missing, backup good", nullptr, older.c_str(), 50, "prefs.json is missing; read the values"},
        {"missing, backup damaged", nullptr, "nonsense", -1, "starting empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files are swapped while no Runtime is alive, so nothing from the previous case is
        // still held in memory.
        Shutdown();
        // Removing a file that does not exist just returns false, so the cases without files need
        // no check. Copies kept from earlier damaged cases may remain; the expected pieces of text
        // do not depend on their names.
        fs::remove(file());
        fs::remove(backup());
        if (c.main != nullptr) {
            Spill(file(), c.main);
        }
        if (c.bak != nullptr) {
            Spill(backup(), c.bak);
        }
        Boot();
        EXPECT_EQ(Preferences::GetInt("coins", -1), c.coins);
        const auto lines = log().lines();
        if (c.line == nullptr) {
            // The message is evaluated only when the check fails, that is when there is a line, so
            // front() is not called on an empty list.
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        }
    }
}

// Something that is not a file where the file should be cannot be read and is not damaged: the run
// starts empty with a warning about it, the save that cannot replace it says so, and it stays as it is.
TEST_F(PreferencesTest, AFolderInThePlaceOfTheFileOrOfTheDataFolderStartsEmpty)
{
    for (const bool dataFolderIsAFile : {false, true}) {
        SCOPED_TRACE(dataFolderIsAFile ? "the data folder is a file" : "the file is a folder");
        Shutdown();
        fs::remove_all(folder_);
        if (dataFolderIsAFile) {
            Spill(folder_, "not a folder");
        } else {
            // The inner folder makes prefs.json a folder with content, which neither a rename of a
            // file over it nor a plain remove can replace.
            fs::create_directories(file() / "inside");
        }
        Boot();
        EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
        Preferences::SetInt("coins", 5);
        EXPECT_TRUE(log().Contains(dataFolderIsAFile ? "Cannot create the data folder " + folder_.string()
                                                     : "Preferences: prefs.json cannot be read; "));
        EXPECT_FALSE(Preferences::Save());
        EXPECT_TRUE(log().Contains("Cannot write " + file().string()));
        // The failed save must not drop the value from memory.
        EXPECT_EQ(Preferences::GetInt("coins", -1), 5);
        EXPECT_EQ(fs::is_directory(folder_), !dataFolderIsAFile);
        // When the data folder is a plain file, a path below it counts as not found and does not
        // throw, so the answer is false as expected.
        EXPECT_EQ(fs::is_directory(file()), !dataFolderIsAFile);
        Shutdown();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
}

// A save normally makes the previous prefs.json the backup. After a fallback that would put the
// damaged bytes over the one good copy, so this save has to leave the backup alone.
TEST_F(PreferencesTest, SavingAfterAFallbackKeepsTheGoodBackup)
{
    const std::string older = "{\"coins\": {\"int\": 50}}";
    Shutdown();
    Spill(file(), "{\"coins\": {\"in");
    Spill(backup(), older);
    Boot();
    ASSERT_EQ(Preferences::GetInt("coins"), 50);
    Preferences::SetInt("coins", 60);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Slurp(backup()), older); // not the damaged bytes
    Boot();
    EXPECT_EQ(Preferences::GetInt("coins"), 60);
    // The rewritten prefs.json is good again, so this start reads it without falling back.
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsItWasAndNoSaveOverwritesIt)
{
    const std::string damaged = "{\"coins\": {\"int\": 9000}, \"gems\"";
    Shutdown();
    Spill(file(), damaged);
    Boot();
    // The coins entry is complete in the damaged text, yet 9000 must not be read: a file is taken
    // as a whole or not at all.
    EXPECT_EQ(Preferences::GetInt("coins", -1), -1);
    const fs::path kept = folder_ / "prefs.json.damaged";
    EXPECT_EQ(Slurp(kept), damaged);
    ASSERT_EQ(log().lines().size(), 1u);
    // The reason for the refusal stands between the parentheses and is left out of the check; the
    // fixed text before and after it is matched.
    EXPECT_NE(log().lines()[0].find("prefs.json is damaged ("), std::string::npos) << log().lines()[0];
    EXPECT_NE(
        log().lines()[0].find("); kept as prefs.json.damaged; prefs.json.bak is missing; starting empty"),
        std::string::npos)
        << log().lines()[0];

    // The saves of this run and of later ones leave the kept copy alone and say nothing more.
    Preferences::SetInt("coins", 1);
    // Two saves, because only the second one has a good file from this run to turn into the
    // backup.
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Preferences::Save());
    Boot();
    EXPECT_EQ(Preferences::GetInt("coins"), 1);
    Preferences::SetInt("coins", 2);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Slurp(kept), damaged);
    EXPECT_TRUE(log().lines().empty());

    // A second damage gets a copy of its own.
    Shutdown();
    // The backup is one save behind: prefs.json held 2 and the backup 1 before this line, so
    // losing the main file brings back 1.
    Spill(file(), "garbage");
    Boot();
    EXPECT_EQ(Preferences::GetInt("coins"), 1); // the backup's value
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Slurp(kept), damaged);
    // The first kept copy still has its name, so the new one gets a number and neither replaces
    // the other.
    EXPECT_EQ(Slurp(folder_ / "prefs.json.damaged-2"), "garbage");
}

TEST_F(PreferencesTest, ADamagedBackupIsKeptToo)
{
    struct Case {
        const char* name;
        const char* main; // nullptr: no file
        const char* line;
    };
    const Case cases[] = {
        {"both damaged", "{{", "prefs.json is damaged"},
        {"main missing", nullptr, "prefs.json.bak is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shutdown();
        // Copies kept by the previous case are removed as well; otherwise the next kept backup
        // could get a numbered name and the exact name checked below would not fit.
        for (const auto& entry : fs::directory_iterator(folder_)) {
            fs::remove(entry.path());
        }
        if (c.main != nullptr) {
            Spill(file(), c.main);
        }
        Spill(backup(), "{\"coins\"");
        Boot();
        EXPECT_FALSE(Preferences::HasKey("coins"));
        const auto lines = log().lines();
        // Even with both files damaged the start logs one line, which names the problem, the kept
        // backup and the outcome together.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("kept as prefs.json.bak.damaged"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("starting empty"), std::string::npos) << lines[0];
        // Two saves: the second would have made a backup of the first over the damaged one.
        Preferences::SetInt("coins", 3);
        ASSERT_TRUE(Preferences::Save());
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(Slurp(folder_ / "prefs.json.bak.damaged"), "{\"coins\"");
        if (c.main != nullptr) {
            EXPECT_EQ(Slurp(folder_ / "prefs.json.damaged"), c.main);
        }
    }
}

TEST_F(PreferencesTest, RandomBytesAndTruncationsNeverCrashTheLoader)
{
    // The two stores on this path are used in memory only, through Serialize and Deserialize; the
    // test does not save them.
    PreferencesStore valid(folder_ / "unused.json");
    // With a fixed seed, a failing input comes up again on the next run.
    std::mt19937 random(20240611);
    for (int i = 0; i < 15; ++i) {
        // Three entries in each of 15 rounds give the 45 that are expected below. The floats come
        // from raw bits, so NaNs and tiny values can be among them, and the texts need escaping.
        valid.SetInt("int" + std::to_string(i), static_cast<int32_t>(random()));
        valid.SetFloat("float" + std::to_string(i), std::bit_cast<float>(static_cast<uint32_t>(random())));
        valid.SetString("text" + std::to_string(i), "v\"\\\n" + std::to_string(random()));
    }
    const std::string text = valid.Serialize();
    // Counts up to and including the last brace. For "{}" with a newline after it, end is 2, so
    // the cuts of length 0 and 1 are tried; losing just the newline would still leave valid text.
    const size_t end = text.find_last_not_of(" \n") + 1; // the closing brace

    PreferencesStore store(folder_ / "unused.json");
    // Marks the old content: it must outlive every refused text.
    store.SetInt("sentinel", 1);
    // Every cut before the closing brace is refused and leaves the values alone.
    for (size_t length = 0; length < end; ++length) {
        ASSERT_FALSE(store.Deserialize(std::string_view(text).substr(0, length))) << length;
    }
    EXPECT_EQ(store.GetInt("sentinel", 0), 1);
    ASSERT_TRUE(store.Deserialize(text));
    // A successful read replaces the content instead of adding to it: 45 entries, not 46 with the
    // sentinel.
    EXPECT_EQ(store.size(), 45u);
    EXPECT_EQ(store.Serialize(), text);

    // Random bytes, random bytes from the JSON alphabet, and the valid text with a few bytes changed.
    const std::string alphabet = "{}[]\":,.-+eE0123456789 \\ufloatintstring\n";
    for (int i = 0; i < 3000; ++i) {
        std::string bytes(random() % 160, '\0');
        for (char& c : bytes) {
            c = i % 3 == 0 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
        }
        // In every third round the bytes made above are thrown away for the valid text with up to
        // three bytes changed.
        if (i % 3 == 2) {
            bytes = text;
            for (int k = 0; k < 3; ++k) {
                bytes[random() % bytes.size()] = static_cast<char>(random());
            }
        }
        std::string reason;
        // Success is allowed, since a changed digit can leave the text valid; a refusal has to
        // give a reason.
        if (!store.Deserialize(bytes, &reason)) {
            EXPECT_FALSE(reason.empty());
        }
    }
    // Deep nesting.
    EXPECT_FALSE(store.Deserialize(std::string(100000, '[')));
    // These brackets are balanced, so the text cannot be refused for ending early. A parser that
    // recursed without a limit could run out of stack here.
    EXPECT_FALSE(store.Deserialize(std::string(20000, '[') + std::string(20000, ']')));

    // Through the file: whatever the damage, the backup's values are read, with one line.
    Spill(backup(), text);
    for (int i = 0; i < 50; ++i) {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random());
        }
        // Even rounds cut the valid text before its closing brace, since the remainder is below
        // end; odd rounds use up to 63 random bytes. Both may give an empty file.
        Spill(file(), i % 2 == 0 ? text.substr(0, random() % end) : bytes);
        // The store below is built without a Boot, so the capture has to be emptied by hand for
        // the count of one line.
        log().Clear();
        PreferencesStore loaded(file());
        EXPECT_EQ(loaded.size(), 45u);
        const auto lines = log().lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("read the values of prefs.json.bak"), std::string::npos) << lines[0];
    }
}

// Whatever the disk refuses, a failed save says so and names the file, the last good file stays,
// and the values in memory are written by the first save after the fault is gone.
TEST_F(PreferencesTest, ASaveTheDiskRefusesIsReportedAndTheValuesWaitForTheNextSave)
{
    for (const lanesplit::testing::DiskFaultCase& c : lanesplit::testing::DiskFaults()) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Boot();
        Preferences::SetString("progress", "old");
        ASSERT_TRUE(Preferences::Save());
        Preferences::SetString("progress", "new");

        lanesplit::testing::InjectDiskFault(c.fault, folder_, file());
        log().Clear();
        const bool saved = Preferences::Save();
        // Either result is accepted, but it must match the disk: true needs the new value in the
        // file, false needs an error that names the file.
        if (saved) {
            EXPECT_NE(Slurp(file()).find("new"), std::string::npos);
        } else {
            const auto errors = log().lines(LogType::Error);
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors[0].find(file().string()), std::string::npos) << errors[0];
            // The old content is checked only for the faults whose case promises that it survives.
            if (c.previousStays) {
                EXPECT_NE(Slurp(file()).find("old"), std::string::npos);
            }
        }
        EXPECT_EQ(Preferences::GetString("progress"), "new");

        lanesplit::testing::ClearDiskFault(c.fault, folder_, file());
        // Nothing is set again before this save, so a failed save must not have marked the values
        // as written.
        EXPECT_TRUE(Preferences::Save());
        Boot();
        EXPECT_EQ(Preferences::GetString("progress"), "new");
    }
}

// Crash safety: a helper process (this test binary, running this same test) saves new values and
// stops at a pause point inside the write; the test kills it and reads what is on disk.
constexpr const char* kChildFolder = "LANESPLIT_TEST_CHILD_DATA_DIR";

// A named stop inside the file write, and which values a reader must find if the process dies
// there.
struct PausePoint {
    const char* name;
    bool newValuesVisible; // the rename already happened
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PausePoint; failures then show the name instead of raw bytes.
void PrintTo(const PausePoint& point, std::ostream* out)
{
    *out << point.name;
}

class PreferencesCrashTest : public PreferencesTest, public ::testing::WithParamInterface<PausePoint> { };

// The helper's side: never returns from Save().
void RunCrashChild(const char* folder)
{
    Runtime runtime(RuntimeOptions{.seed = 1, .dataDir = folder});
    Preferences::SetInt("coins", 200);
    Preferences::SetString("bike", "new");
    Preferences::Save();
    // Reached only when the pause point did not hold the process.
    ADD_FAILURE() << "Save() passed the pause point";
    // Ends at once, without destructors or the rest of the test run; the parent sees the early
    // exit and prints the helper's output.
    std::_Exit(3);
}

// Starts the helper and returns its pid, or -1 after recording a failure. The caller has to kill
// and reap the process.
pid_t SpawnChild(const fs::path& folder, const char* point, const fs::path& marker)
{
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The full name includes the parameter, so the helper runs one case, such as
    // PausePoints/PreferencesCrashTest.AWriterKilledInsideSaveLeavesReadableValues/atomic_write_after_temp.
    const std::string filter = std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name();
    const fs::path self = fs::read_symlink("/proc/self/exe");
    std::vector<std::string> args{self.string(), filter};

    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.push_back(std::string(kChildFolder) + "=" + folder.string());
    env.push_back(std::string("LANESPLIT_TEST_PAUSE_AT=") + point);
    env.push_back("LANESPLIT_TEST_PAUSE_MARKER=" + marker.string());
    env.push_back("TMPDIR=" + folder.string()); // the helper's own test folder, removed with ours
    env.push_back("LANESPLIT_LOG_QUIET=1");

    // The pointers refer to the strings' own buffers, so args and env must stay alive and
    // unchanged until the spawn. The closing null marks the end of each list.
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> out;
        for (std::string& text : texts) {
            out.push_back(text.data());
        }
        out.push_back(nullptr);
        return out;
    };
    auto argv = pointers(args);
    auto envp = pointers(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = (folder / "child.log").string();
    posix_spawn_file_actions_addopen(
        &actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order they were added: stdout is already the log file when stderr is made
    // a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn returns the error number itself and pid is meaningful only when that is 0.
    const int error = ::posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(error, 0) << std::strerror(error);
    return error == 0 ? pid : -1;
}

TEST_P(PreferencesCrashTest, AWriterKilledInsideSaveLeavesReadableValues)
{
#ifndef LANESPLIT_DEV
    GTEST_SKIP() << "pause points exist only in developer builds";
#else
    if (const char* folder = std::getenv(kChildFolder)) {
        // In the helper the fixture has already booted a Runtime on a folder of its own; it must
        // end before RunCrashChild creates one on the parent's folder.
        Shutdown();
        RunCrashChild(folder);
        return;
    }
    Preferences::SetInt("coins", 100);
    Preferences::SetString("bike", "old");
    ASSERT_TRUE(Preferences::Save());
    // The parent gives up its Runtime so that the helper is alone on the folder.
    Shutdown();

    const fs::path marker = folder_ / "paused";
    const pid_t pid = SpawnChild(folder_, GetParam().name, marker);
    // Must stop the test here: kill with -1 would signal every process this user may signal.
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    bool paused = false;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (fs::exists(marker)) {
            paused = true;
            break;
        }
        // A match means the helper has ended and been reaped, so its pid must not be signalled any
        // more; FAIL leaves the test before the kill below.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            FAIL() << "the helper ended before the pause point:\n" << Slurp(folder_ / "child.log");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Also done after a timeout, and before paused is checked, so that no helper stays behind.
    // SIGKILL cannot be caught, so the helper gets no chance to tidy up.
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(paused) << "the helper never reached " << GetParam().name << ":\n"
                        << Slurp(folder_ / "child.log");
    EXPECT_EQ(Slurp(marker), GetParam().name);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    Boot();
    if (GetParam().newValuesVisible) {
        EXPECT_EQ(Preferences::GetInt("coins"), 200);
        EXPECT_EQ(Preferences::GetString("bike"), "new");
    } else {
        EXPECT_EQ(Preferences::GetInt("coins"), 100);
        EXPECT_EQ(Preferences::GetString("bike"), "old");
    }
    // A fallback to the backup would log a line, so the values must have come from prefs.json
    // itself, at whichever point the writer died.
    EXPECT_TRUE(log().lines().empty()) << log().lines().front();

    Preferences::SetInt("coins", 300);
    ASSERT_TRUE(Preferences::Save());
    Boot();
    EXPECT_EQ(Preferences::GetInt("coins"), 300);
    // A writer killed before the rename can leave its temporary file behind; the next save has to
    // cope with it and leave none.
    EXPECT_FALSE(fs::exists(folder_ / "prefs.json.tmp"));
    EXPECT_TRUE(log().lines().empty());
#endif
}

INSTANTIATE_TEST_SUITE_P(PausePoints, PreferencesCrashTest,
    ::testing::Values(PausePoint{"atomic_write.after_temp", false},
        PausePoint{"atomic_write.before_rename", false}, PausePoint{"atomic_write.after_rename", true}),
    [](const auto& point) {
        // GoogleTest allows only letters, digits and underscores in these names, so
        // atomic_write.after_temp becomes atomic_write_after_temp.
        std::string name = point.param.name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

} // namespace
} // namespace engine
