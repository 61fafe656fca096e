/*
 * Exercises reading, writing, listing and removing files through paths relative to a data folder,
 * and the choice of the data and content folders. FilesTest puts the data folder inside a larger
 * folder, so an escape would be visible on disk. A refused or failed call returns false, an empty
 * optional or an empty list and logs an error, while a missing file just reads as nothing; the
 * tests therefore look at the result, the disk and log_ together. log_ gathers lines across calls
 * and is cleared where a count must start at zero.
 */
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace engine::io {
namespace {

namespace fs = std::filesystem;

using lanesplit::testing::MakeTestFolder;
using lanesplit::testing::ScopedEnvironment;
using lanesplit::testing::Slurp;

class FilesTest : public ::testing::Test {
protected:
    FilesTest()
        : root_(MakeTestFolder("files"))
        , data_(root_ / "data")
        , runtime_(RuntimeOptions{.seed = 1, .dataDir = data_.string()})
    {
        // Many tests provoke errors on purpose; log_ still captures those lines while the console
        // stays quiet.
        runtime_.log().SetConsoleEnabled(false);
    }
    fs::path root_; // holds the data folder, so escapes are visible next to it
    fs::path data_;
    // Built from data_, which is built from root_. Fields are initialised in the order of
    // declaration, so these three must keep theirs.
    Runtime runtime_;
    LogCapture log_;
};

TEST_F(FilesTest, BytesTextAndLinesRoundTrip)
{
    // NUL, line feed, carriage return and 0xFF must come back untouched, which they would not if
    // the bytes were handled as text.
    const std::vector<uint8_t> bytes{0x00, 0xFF, 0x0A, 0x0D, 0x7F, 0x00};
    ASSERT_TRUE(WriteBytes("blob.dat", bytes));
    EXPECT_EQ(ReadBytes("blob.dat"), bytes);
    EXPECT_TRUE(fs::is_regular_file(data_ / "blob.dat")); // the data folder was made on first use

    ASSERT_TRUE(WriteText("note.txt", "héllo\nworld"));
    EXPECT_EQ(ReadText("note.txt"), "héllo\nworld");

    const std::vector<std::string> lines{"first", "", "third line"};
    ASSERT_TRUE(WriteLines("lines.txt", lines));
    // Each line is ended by a line feed, the last one too, and reading does not turn that final
    // break into an extra empty line.
    EXPECT_EQ(Slurp(data_ / "lines.txt"), "first\n\nthird line\n");
    EXPECT_EQ(ReadLines("lines.txt"), lines);

    // An empty file reads as an empty vector; std::nullopt is kept for a file that cannot be read.
    ASSERT_TRUE(WriteBytes("empty.dat", std::vector<uint8_t>{}));
    EXPECT_EQ(ReadBytes("empty.dat"), std::vector<uint8_t>{});
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(FilesTest, ReadLinesSplitsEveryLineBreakAndDropsTheByteOrderMark)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // "\r\n" counts as one break and a lone "\r" as one too, so "a\rb\r\n\n" has three lines, the
    // last of them empty. The byte order mark is a separate literal because the "b" of "bom" would
    // otherwise be read as another digit of the hex escape.
    const std::vector<Case> cases{
        {"", {}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r\n\n", {"a", "b", ""}},
        {"\n\n", {"", ""}},
        {"\xEF\xBB\xBF"
         "bom\n",
            {"bom"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteText("case.txt", c.text));
        EXPECT_EQ(ReadLines("case.txt"), c.lines) << "text: " << c.text;
    }
    // The file still holds the last case: ReadText drops the byte order mark as well, but keeps
    // the line break.
    EXPECT_EQ(ReadText("case.txt"), "bom\n");
}

TEST_F(FilesTest, MissingFilesReadAsNothingWithoutALogLine)
{
    EXPECT_FALSE(FileExists("missing.txt"));
    EXPECT_EQ(ReadBytes("missing.txt"), std::nullopt);
    EXPECT_EQ(ReadText("missing.txt"), std::nullopt);
    EXPECT_EQ(ReadLines("missing.txt"), std::nullopt);
    // Deleting what is not there reports false, yet it is no error and logs nothing.
    EXPECT_FALSE(DeleteFile("missing.txt"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(FilesTest, FoldersAreMadeListedAndRemoved)
{
    EXPECT_TRUE(CreateFolder("cached/icons"));
    EXPECT_FALSE(CreateFolder("cached/icons")); // already there
    EXPECT_TRUE(FolderExists("cached/icons"));
    EXPECT_FALSE(FileExists("cached/icons"));

    for (const char* name : {"b.png", "a.png", "C.png"}) {
        ASSERT_TRUE(WriteText(std::string("cached/icons/") + name, name));
    }
    ASSERT_TRUE(CreateFolder("cached/icons/sub"));
    ASSERT_TRUE(WriteText("cached/icons/b.png", "again")); // leaves b.png.bak
    // Names are sorted by byte value, so the capital "C" comes before "a", and the folder "sub" is
    // left out.
    EXPECT_EQ(ListFiles("cached/icons"), (std::vector<std::string>{"C.png", "a.png", "b.png", "b.png.bak"}));
    EXPECT_TRUE(ListFiles("nowhere").empty());
    // An empty path names the data folder itself, which holds only the folder "cached" at this
    // point and so lists no files.
    EXPECT_EQ(ListFiles(""), std::vector<std::string>{});

    EXPECT_TRUE(DeleteFile("cached/icons/a.png"));
    EXPECT_FALSE(FileExists("cached/icons/a.png"));
    EXPECT_TRUE(log_.lines().empty());

    // A folder with content stays unless removed recursively.
    EXPECT_FALSE(RemoveFolder("cached"));
    EXPECT_EQ(log_.lines(LogType::Error).size(), 1u);
    EXPECT_TRUE(FolderExists("cached/icons"));
    EXPECT_TRUE(RemoveFolder("cached/icons/sub"));
    EXPECT_TRUE(RemoveFolder("cached", true));
    EXPECT_FALSE(FolderExists("cached"));
    EXPECT_FALSE(RemoveFolder("cached")); // gone already

    // The failed removal above logged an error, which must not mix with the lines checked next.
    log_.Clear();
    EXPECT_FALSE(RemoveFolder(""));
    // Neither an absolute path nor the recursive flag gets round the rule that the data folder
    // itself stays.
    EXPECT_FALSE(RemoveFolder(FilePath::Absolute(data_), true));
    EXPECT_EQ(log_.Count("Refused to remove the data folder"), 2u);
    EXPECT_TRUE(fs::is_directory(data_));
}

TEST_F(FilesTest, PathsThatLeaveTheDataFolderAreRefused)
{
    ASSERT_TRUE(WriteText("keep.txt", "kept"));
    const fs::path outside = root_ / "escaped.txt";
    // Climbing out directly, behind a folder name or behind ".", absolute paths inside and outside
    // the test's folder, and the bare parent. The folder "a" is not created here, so the refusal
    // cannot depend on its being there.
    const std::vector<std::string> refused{
        "../escaped.txt",
        "a/../../escaped.txt",
        "./../escaped.txt",
        outside.string(),
        "/etc/passwd",
        "..",
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        log_.Clear();
        EXPECT_FALSE(WriteText(path, "x"));
        EXPECT_EQ(ReadText(path), std::nullopt);
        EXPECT_FALSE(FileExists(path));
        EXPECT_FALSE(DeleteFile(path));
        EXPECT_FALSE(CreateFolder(path));
        EXPECT_FALSE(RemoveFolder(path, true));
        EXPECT_TRUE(ListFiles(path).empty());
        const auto lines = log_.lines(LogType::Error);
        // One line for each of the seven calls above; a call added to the loop raises this number.
        EXPECT_EQ(lines.size(), 7u);
        for (const std::string& line : lines) {
            EXPECT_NE(line.find("Refused the file path \"" + path + "\""), std::string::npos) << line;
        }
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_TRUE(fs::is_directory(data_));

    // The system stops reading a path at a NUL: "..\0" would be the folder's parent, "\0m" the
    // folder itself.
    for (const std::string& path :
        {std::string("..\0", 3), std::string("\0m", 2), std::string("keep.txt\0x", 10)}) {
        log_.Clear();
        EXPECT_FALSE(RemoveFolder(path, true));
        EXPECT_TRUE(ListFiles(path).empty());
        EXPECT_EQ(ReadText(path), std::nullopt);
        // Three calls, three identical lines; the message does not repeat the path.
        EXPECT_EQ(log_.lines(LogType::Error),
            std::vector<std::string>(3, "Refused a file path that holds a NUL character"));
    }
    EXPECT_EQ(ReadText("keep.txt"), "kept");
    // The parent of the data folder must have survived the recursive removal of "..\0".
    EXPECT_TRUE(fs::exists(outside.parent_path()));

    // Climbing down and up again inside the folder is fine.
    log_.Clear();
    EXPECT_EQ(ReadText("sub/../keep.txt"), "kept");
    // The folder "sub" is never made, so "sub/.." is resolved from the text of the path.
    EXPECT_EQ(FilePath("./sub/../keep.txt").Resolve(), data_ / "keep.txt");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(FilesTest, SymbolicLinksThatLeadOutOfTheDataFolderAreRefused)
{
    // Beside the data folder: a folder and a file that no relative path may reach.
    const fs::path outside = root_ / "outside";
    fs::create_directories(outside / "sub");
    std::ofstream(outside / "secret.txt") << "secret";
    std::ofstream(outside / "sub" / "deep.txt") << "deep";
    std::ofstream(root_ / "lone.txt") << "lone";
    fs::create_directories(data_ / "inner");
    fs::create_directory_symlink(outside, data_ / "out");
    // A relative target counts from the folder that holds the link: from data_ / "inner", "../.."
    // is root_, so "inner/up/lone.txt" means root_ / "lone.txt".
    fs::create_directory_symlink("../..", data_ / "inner" / "up");
    fs::create_symlink(root_ / "lone.txt", data_ / "lone_link");

    // Covers files and a folder behind a linked folder, a name that does not exist yet, a relative
    // link and a link to a single file.
    const std::vector<std::string> refused{
        "out/secret.txt", "out/sub/deep.txt", "out/sub", "out/new.txt", "inner/up/lone.txt", "lone_link"};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        log_.Clear();
        EXPECT_EQ(ReadBytes(path), std::nullopt);
        EXPECT_FALSE(WriteText(path, "overwritten"));
        EXPECT_FALSE(FileExists(path));
        EXPECT_FALSE(FolderExists(path));
        EXPECT_FALSE(DeleteFile(path));
        // The suffix asks for a new folder below the link, so the check must also hold for path
        // ends that do not exist.
        EXPECT_FALSE(CreateFolder(path + "/made"));
        EXPECT_FALSE(RemoveFolder(path, true));
        EXPECT_TRUE(ListFiles(path).empty());
        const auto lines = log_.lines(LogType::Error);
        // One line for each of the eight calls above.
        EXPECT_EQ(lines.size(), 8u);
        for (const std::string& line : lines) {
            EXPECT_NE(line.find("leads out of the data folder through a symbolic link"), std::string::npos)
                << line;
        }
    }
    // Nothing outside was read, written, made or removed.
    EXPECT_EQ(Slurp(outside / "secret.txt"), "secret");
    // This file would be gone if the recursive removal of "out/sub" had followed the link.
    EXPECT_EQ(Slurp(outside / "sub" / "deep.txt"), "deep");
    EXPECT_EQ(Slurp(root_ / "lone.txt"), "lone");
    EXPECT_FALSE(fs::exists(outside / "new.txt"));
    EXPECT_FALSE(fs::exists(outside / "sub" / "made"));

    // A link whose target stays inside the data folder works like the folder it names.
    log_.Clear();
    fs::create_directory_symlink("inner", data_ / "in");
    ASSERT_TRUE(WriteText("in/a.txt", "through a link"));
    EXPECT_EQ(Slurp(data_ / "inner" / "a.txt"), "through a link");
    EXPECT_EQ(ReadText("inner/../in/a.txt"), "through a link");
    // The link "up" also lies in this folder, but it leads to a folder and is not listed as a
    // file.
    EXPECT_EQ(ListFiles("in"), std::vector<std::string>{"a.txt"});
    EXPECT_TRUE(DeleteFile("in/a.txt"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(FilesTest, AbsolutePathsReachAnywhereWhenAskedFor)
{
    const fs::path elsewhere = root_ / "elsewhere.txt";
    // FilePath::Absolute is the explicit way out: the same location given as a plain string is
    // refused.
    ASSERT_TRUE(WriteText(FilePath::Absolute(elsewhere), "out here"));
    EXPECT_EQ(Slurp(elsewhere), "out here");
    EXPECT_TRUE(FileExists(FilePath::Absolute(elsewhere)));
    EXPECT_EQ(ListFiles(FilePath::Absolute(root_)), std::vector<std::string>{"elsewhere.txt"});
    EXPECT_TRUE(DeleteFile(FilePath::Absolute(elsewhere)));
    EXPECT_FALSE(fs::exists(elsewhere));
}

TEST_F(FilesTest, WritingIntoAMissingFolderFailsWithOneLine)
{
    // Missing parent folders are not created for a write, and the failure is logged once, with the
    // full path.
    EXPECT_FALSE(WriteText("no/such/folder.txt", "x"));
    const auto lines = log_.lines(LogType::Error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find((data_ / "no/such/folder.txt").string()), std::string::npos) << lines[0];
    EXPECT_FALSE(fs::exists(data_ / "no"));
}

TEST(DataFolderTest, ChosenFromOptionsThenEnvironment)
{
    const fs::path root = MakeTestFolder("folders");
    {
        // While this Runtime lives, its dataDir wins over the environment. It ends with the block,
        // so the cases below are decided by the variables alone.
        Runtime runtime(RuntimeOptions{.seed = 1, .dataDir = (root / "option").string()});
        ScopedEnvironment env{{"LANESPLIT_DATA_DIR", (root / "env").c_str()}};
        EXPECT_EQ(DataFolder(), root / "option");
        EXPECT_TRUE(fs::is_directory(root / "option"));
    }
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const std::string env = (root / "env").string();
    const std::string xdg = (root / "xdg").string();
    const std::string home = (root / "home").string();
    // Each case drops the variable that won before: LANESPLIT_DATA_DIR is used as it stands,
    // XDG_DATA_HOME gets "lanesplit" added, and HOME comes last. An empty LANESPLIT_DATA_DIR
    // counts as not set.
    const std::vector<Case> cases{
        {env.c_str(), xdg.c_str(), home.c_str(), root / "env"},
        {"", xdg.c_str(), home.c_str(), root / "xdg" / "lanesplit"},
        {nullptr, nullptr, home.c_str(), root / "home" / ".local" / "share" / "lanesplit"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment environment{
            {"LANESPLIT_DATA_DIR", c.dataDir}, {"XDG_DATA_HOME", c.xdg}, {"HOME", c.home}};
        EXPECT_EQ(DataFolder(), c.expected);
        // Asking for the data folder also creates it.
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }
}

TEST(DataFolderTest, ContentFolderFromOptionsEnvironmentOrTheSourceTree)
{
    {
        ScopedEnvironment env{{"LANESPLIT_CONTENT_DIR", nullptr}};
        // The test binary has no "content" beside it, so the source tree's folder is used.
        EXPECT_TRUE(fs::is_regular_file(ContentFolder() / "data" / "settings.json")) << ContentFolder();
    }
    {
        ScopedEnvironment env{{"LANESPLIT_CONTENT_DIR", "/opt/lanesplit/content"}};
        EXPECT_EQ(ContentFolder(), "/opt/lanesplit/content");
        // The variable is still set in this scope, so the result shows that the Runtime's option
        // comes first.
        Runtime runtime(RuntimeOptions{.seed = 1, .contentDir = "/srv/content"});
        EXPECT_EQ(ContentFolder(), "/srv/content");
    }
}

} // namespace
} // namespace engine::io
