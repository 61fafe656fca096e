/*
 * Checks how SdkSettings are read from JSON. Parse fills in the members that are present and
 * leaves the others at their defaults, while Load adds the file handling and answers a broken or
 * absent file with the full defaults and one error line. Whole records are compared through their
 * JSON form.
 */
#include "sdk/SO/SdkSettings.h"

#include "engine/io/data_folder.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using lanesplit::testing::Spill;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class SdkSettingsTest : public lanesplit::testing::SdkTest { };

TEST_F(SdkSettingsTest, TheShippedSettingsAreTheDefaultsWithNoKeysOrSecrets)
{
    const auto shipped = SdkSettings::LoadShipped();
    EXPECT_EQ(engine::io::ToJson(*shipped), engine::io::ToJson(SdkSettings{}));
    // Checked separately because the comparison above would also pass if the same key stood in
    // both the file and the code's defaults.
    EXPECT_TRUE(shipped->APPSFLYER_DEV_KEY.empty());
    EXPECT_TRUE(shipped->TIKTOK_APP_SECRET_AND.empty());
    EXPECT_TRUE(shipped->TIKTOK_APP_SECRET_IOS.empty());
    EXPECT_TRUE(shipped->ADMOB_AD_UNIT.empty());
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(SdkSettingsTest, AMemberTheFileLeavesOutKeepsItsDefault)
{
    // In this raw string \r\n is a JSON escape, which the parser turns into the two control
    // characters expected below.
    const auto settings = SdkSettings::Parse(R"({
        "SDK_AUTO_UMP": false,
        "PREFS_GEN_KEYS": "a\r\nb",
        "BANNER_COVER_COLOR": {"r": 0.5, "g": 0.25, "b": 0, "a": 1},
        "INTERS_NETWORK": 3,
        "APPLOVIN_AD_UNIT": [{"Name": "banner_bottom", "Type": 1, "Size": 2, "Position": 1}]
    })");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->SDK_AUTO_UMP);
    EXPECT_TRUE(settings->SDK_AUTO_INIT);
    EXPECT_EQ(settings->PREFS_GEN_KEYS, "a\r\nb");
    EXPECT_EQ(settings->BANNER_COVER_COLOR, engine::Color(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(settings->INTERS_NETWORK, Mavik::Data::AdNetwork::AppLovin);
    EXPECT_EQ(settings->OVERLAY_CANVAS_ORDER, 500);
    ASSERT_EQ(settings->APPLOVIN_AD_UNIT.size(), 1u);
    const Mavik::Data::AdUnitConfig& unit = settings->APPLOVIN_AD_UNIT[0];
    // Enumerations are stored as integers: size 2 is MREC and position 1 is Bottom, so renumbering
    // an enumerator would change the meaning of existing files.
    EXPECT_EQ(unit.Size, Mavik::Data::AdUnitSize::MREC);
    EXPECT_EQ(unit.Position, Mavik::Data::AdUnitPosition::Bottom);
    // Defaults also hold inside a list element, since this member is not in the text.
    EXPECT_TRUE(unit.IsAutoOptimizePos);
    EXPECT_EQ(unit.Clone(), unit);
}

// The file holds the app's keys: a broken one is reported without quoting any of its text.
TEST_F(SdkSettingsTest, ABrokenFileGivesTheDefaultsWithALineThatQuotesNothing)
{
    const std::filesystem::path file = folder() / "sdk_settings.json";
    // Three ways to break the file: a string with no closing quote, text where a Boolean belongs,
    // and a fraction where an integer belongs.
    for (const char* text :
        {R"({"TIKTOK_APP_SECRET_AND": "s3cr3t-value, "SDK_AUTO_INIT": false})",
            R"({"SDK_AUTO_INIT": "s3cr3t-value"})", R"({"SESSION_TIME_OUT": 1.5, "APPSFLYER_DEV_KEY": 7})"}) {
        Spill(file, text);
        // Each pass has to see its own line only, because the size check below expects exactly
        // one.
        log().Clear();
        const auto settings = SdkSettings::Load(file);
        // Nothing is taken over from a file that fails, not even the members that are valid.
        EXPECT_EQ(engine::io::ToJson(*settings), engine::io::ToJson(SdkSettings{})) << text;
        ASSERT_EQ(log().lines(engine::LogType::Error).size(), 1u) << text;
        const std::string line = log().lines(engine::LogType::Error)[0];
        EXPECT_THAT(line, HasSubstr("[SDK]: SdkSettings: sdk_settings.json is not a settings record ("));
        EXPECT_THAT(line, Not(HasSubstr("s3cr3t")));
        EXPECT_THAT(line, Not(HasSubstr("1.5")));
    }
    // The log still holds the line of the third text. Two of its members have the wrong type, but
    // only SESSION_TIME_OUT is named.
    EXPECT_THAT(log().lines(engine::LogType::Error),
        ElementsAre(
            "[SDK]: SdkSettings: sdk_settings.json is not a settings record ($.SESSION_TIME_OUT: expected an "
            "integer from -2147483648 to 2147483647); using the defaults"));

    log().Clear();
    SdkSettings::Load(folder() / "missing.json");
    EXPECT_THAT(log().lines(engine::LogType::Error),
        ElementsAre("[SDK]: SdkSettings: missing.json cannot be read; using the defaults"));
}

} // namespace
