/*
 * Checks how two JSON settings files, one shipped and one of overrides, merge into the values that
 * the static Settings getters return. The fixture keeps both files under one test folder: a test
 * writes them first, then boots a Runtime over that folder and asks for values by dotted keys. Log
 * lines are captured next to the values, since a bad file must cost one line while a missing one
 * costs none. The last test boots without the fixture and checks the settings file in the content
 * folder.
 */
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/data_folder.h"
#include "engine/io/settings.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Shipped settings in a content folder of its own, overrides in a data folder of its own.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        fs::create_directories(root_ / "content" / "data");
        fs::create_directories(root_ / "data");
    }
    ~SettingsTest() override
    {
        capture_.reset();
        runtime_.reset();
    }

    void Ship(std::string_view text) { root_.Write("content/data/settings.json", text); }
    void Override(std::string_view text) { root_.Write("data/settings.json", text); }
    void Boot()
    {
        // A test may boot more than once, so the old capture and Runtime go before the new one is
        // built. Without these resets, make_unique would construct the second Runtime while the
        // first was still alive.
        capture_.reset();
        runtime_.reset();
        runtime_ = std::make_unique<Runtime>(RuntimeOptions{
            .seed = 1, .dataDir = (root_ / "data").string(), .contentDir = (root_ / "content").string()});
        runtime_->log().SetConsoleEnabled(false);
        capture_ = std::make_unique<LogCapture>();
    }
    std::vector<std::string> lines() const { return capture_->lines(); }

    // Declared first and so destroyed last: the folder outlives the Runtime that was given its
    // paths.
    lanesplit::testing::TestFolder root_{"settings"};
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<LogCapture> capture_;
};

TEST_F(SettingsTest, TheDataFolderOverridesKeyByKeyAtEveryDepth)
{
    Ship(R"({
        "net": {"timeoutSeconds": 5, "host": "shipped.example", "retry": {"count": 2, "delay": 0.5}},
        "storage": {"key": "0123456789abcdef0123456789abcdef"},
        "sim": {"ads": true},
        "scale": 1.5,
        "name": "shipped"
    })");
    // Only the named leaves change. In "retry" the delay becomes 1.25 while the shipped count of 2
    // stays, and "extra" is added although no shipped key matches it.
    Override(R"({
        "net": {"timeoutSeconds": 10, "retry": {"delay": 1.25}, "extra": {"deep": 7}},
        "sim": {"ads": false},
        "name": 3,
        "scale": {"now": "an object"}
    })");
    Boot();
    EXPECT_EQ(Settings::GetInt("net.timeoutSeconds"), 10);
    EXPECT_EQ(Settings::GetString("net.host"), "shipped.example");
    EXPECT_EQ(Settings::GetInt("net.retry.count"), 2);
    EXPECT_EQ(Settings::GetFloat("net.retry.delay"), 1.25f);
    EXPECT_EQ(Settings::GetInt("net.extra.deep"), 7);
    EXPECT_EQ(Settings::GetString("storage.key"), "0123456789abcdef0123456789abcdef");
    // The default is true, so false can only have come from the file.
    EXPECT_FALSE(Settings::GetBool("sim.ads", true));
    // A value of another kind replaces the shipped one outright.
    EXPECT_EQ(Settings::GetInt("name"), 3);
    EXPECT_EQ(Settings::GetString("name", "fallback"), "fallback");
    EXPECT_EQ(Settings::GetString("scale.now"), "an object");
    // The object put in place of 1.5 is no number, and the shipped value does not come back, so
    // the default is returned.
    EXPECT_EQ(Settings::GetFloat("scale", -1.0f), -1.0f);
    EXPECT_TRUE(Settings::Has("net.retry"));
    EXPECT_FALSE(Settings::Has("net.missing"));
    // "net.host" is a string, so a path that goes on through it finds nothing.
    EXPECT_FALSE(Settings::Has("net.host.deeper"));
    EXPECT_FALSE(Settings::Has(""));
    EXPECT_TRUE(lines().empty());
}

TEST_F(SettingsTest, GettersGiveTheDefaultForAMissingKeyOrAnotherType)
{
    // The numbers probe the edges of conversion: 30.0 reads as the integer 30 but 2.5 does not,
    // 3000000000 exceeds the int32_t maximum of 2147483647 yet fits a float, and 1e300 is too
    // large for either.
    Ship(R"({"i": 42, "f": 2.5, "whole": 30.0, "big": 3000000000, "neg": -7, "s": "text", "b": true,
             "o": {}, "n": null, "huge": 1e300})");
    Boot();
    struct Case {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asString;
        bool asBool;
    };
    // Defaults: -1, -1.0, "d", false.
    const std::vector<Case> cases{
        {"i", 42, 42.0f, "d", false},
        {"f", -1, 2.5f, "d", false},
        {"whole", 30, 30.0f, "d", false},
        {"big", -1, 3e9f, "d", false},
        {"neg", -7, -7.0f, "d", false},
        {"s", -1, -1.0f, "text", false},
        {"b", -1, -1.0f, "d", true},
        {"o", -1, -1.0f, "d", false},
        {"n", -1, -1.0f, "d", false},
        {"huge", -1, -1.0f, "d", false},
        {"missing", -1, -1.0f, "d", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Settings::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(Settings::GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(Settings::GetString(c.key, "d"), c.asString);
        EXPECT_EQ(Settings::GetBool(c.key, false), c.asBool);
    }
}

TEST_F(SettingsTest, AMalformedFileIsIgnoredWithOneLine)
{
    struct Case {
        const char* name;
        const char* shipped;
        const char* overrides;
        int32_t timeout;
    };
    // A bad file counts as absent and leaves the other in force: the first two cases keep the
    // shipped 5, the last still takes 9 from the override.
    const std::vector<Case> cases{
        {"malformed override", R"({"net": {"timeoutSeconds": 5}})", R"({"net": {"timeoutSeconds": 1)", 5},
        {"override not an object", R"({"net": {"timeoutSeconds": 5}})", "[1, 2]", 5},
        {"malformed shipped file", R"({"net": )", R"({"net": {"timeoutSeconds": 9}})", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ship(c.shipped);
        Override(c.overrides);
        Boot();
        EXPECT_EQ(Settings::GetInt("net.timeoutSeconds", -1), c.timeout);
        const auto logged = lines();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find("settings.json"), std::string::npos) << logged[0];
    }
}

// Merging goes key by key into every level both files share: files nested that deep are refused.
TEST_F(SettingsTest, FilesNestedTooDeeplyAreIgnoredWithOneLineEach)
{
    // The text is well-formed, with 100,001 closing braces for the outer object and the 100,000
    // inside it. The 9 stands before the deep part, so reading -1 below shows that a refused file
    // contributes nothing, not even its shallow keys.
    std::string deep = R"({"net": {"timeoutSeconds": 9}, "a": )";
    for (int i = 0; i < 100'000; ++i) {
        deep += R"({"a": )";
    }
    deep += "1";
    deep.append(100'001, '}');
    Ship(deep);
    Override(deep);
    Boot();
    EXPECT_EQ(Settings::GetInt("net.timeoutSeconds", -1), -1);
    const auto logged = lines();
    ASSERT_EQ(logged.size(), 2u);
    for (const std::string& line : logged) {
        EXPECT_NE(line.find("settings.json: JSON text nests deeper than 256 levels"), std::string::npos)
            << line;
    }
}

TEST_F(SettingsTest, MissingFilesAndNoRuntimeGiveDefaults)
{
    Boot();
    EXPECT_EQ(Settings::GetInt("net.timeoutSeconds", 5), 5);
    EXPECT_TRUE(lines().empty());
    // With the Runtime gone the static getters must still answer, with the caller's default.
    capture_.reset();
    runtime_.reset();
    EXPECT_EQ(Settings::GetString("net.host", "none"), "none");
    EXPECT_FALSE(Settings::Has("net"));
}

TEST(ShippedSettingsTest, TheShippedFileIsAnObject)
{
    Runtime runtime(RuntimeOptions{.seed = 1});
    runtime.log().SetConsoleEnabled(false);
    LogCapture capture;
    ASSERT_TRUE(fs::is_regular_file(io::ContentFolder() / "data" / "settings.json")) << io::ContentFolder();
    // The lookup comes before the log check, so that a file read on demand has been read by then.
    Settings::Has("anything");
    EXPECT_TRUE(capture.lines().empty());
}

} // namespace
} // namespace engine
