/*
 * Checks how the simulated ad network's settings are read from a JSON file. Each test writes the
 * text it needs, loads it, and compares both the resulting settings and the log. A missing file
 * gives the defaults silently, a valid one overrides just the keys it names, and a damaged one is
 * rejected whole with a single warning. The last test goes through the SDK itself, which loads the
 * file when it is created and again on request.
 */
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "platform/ads/ads_config.h"
#include "platform/ads/mediation_sdk.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

namespace platform::ads {
namespace {

using ::testing::HasSubstr;

class AdsConfigTest : public lanesplit::testing::HeadlessTest {
protected:
    // The folder has to exist before Write can put the file in it.
    AdsConfigTest() { engine::io::CreateFolder("sim"); }
    // Removes the file after each test, since a leftover would change the settings read by the
    // next one, above all the test that expects no file.
    ~AdsConfigTest() override { engine::io::DeleteFile(std::string(kAdsConfigPath)); }

    void Write(const std::string& text)
    {
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(engine::io::WriteText(std::string(kAdsConfigPath), text));
    }
};

// Having no file is a normal state, so not even a warning is logged.
TEST_F(AdsConfigTest, MissingFileGivesTheDefaultsQuietly)
{
    const AdsConfig config = LoadAdsConfig();
    EXPECT_EQ(config.mode, SimulationMode::Scripted);
    EXPECT_EQ(config.density, 1.0);
    EXPECT_EQ(config.init.countryCode, "US");
    EXPECT_EQ(config.format(AdFormat::Interstitial).closeButtonAfter, 5.0);
    EXPECT_EQ(config.format(AdFormat::AppOpen).closeButtonAfter, 3.0);
    EXPECT_EQ(config.format(AdFormat::Rewarded).countdown, 15.0);
    EXPECT_EQ(config.format(AdFormat::Banner).fill, 1.0);
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(AdsConfigTest, ReadsEveryKeyThatIsGiven)
{
    // Includes values at the edge of what is accepted: -1 for the init and load delays, 0 for the
    // refresh, a negative revenue, and revenue as the string "NaN", because JSON has no such
    // number.
    Write(R"({
        "mode": "manual", "density": 2.5,
        "init": {"delay": -1, "country_code": "VN"},
        "interstitial": {"fill": 0.25, "load_delay": 1.5, "failure_message": "No ad to show",
                         "show_fails": true, "show_failure_message": "Broken creative",
                         "revenue": -0.5, "revenue_precision": "exact", "network_name": "Sim A",
                         "network_placement": "inter_floor", "close_button_after": 2},
        "rewarded": {"revenue": "NaN", "countdown": 4, "reward_delay": 0.3, "reward_label": "coins",
                     "reward_amount": 50},
        "banner": {"refresh": 0, "load_delay": -1}
    })");
    const AdsConfig config = LoadAdsConfig();
    // An empty log shows that every key was recognised, as an unknown one would reject the file
    // with a warning.
    EXPECT_TRUE(log().lines().empty());
    EXPECT_EQ(config.mode, SimulationMode::Manual);
    EXPECT_EQ(config.density, 2.5);
    EXPECT_EQ(config.init.delay, -1.0);
    EXPECT_EQ(config.init.countryCode, "VN");
    const FormatSettings& inter = config.format(AdFormat::Interstitial);
    EXPECT_EQ(inter.fill, 0.25);
    EXPECT_EQ(inter.loadDelay, 1.5);
    EXPECT_EQ(inter.failureMessage, "No ad to show");
    EXPECT_TRUE(inter.showFails);
    EXPECT_EQ(inter.showFailureMessage, "Broken creative");
    EXPECT_EQ(inter.revenue, -0.5);
    EXPECT_EQ(inter.revenuePrecision, "exact");
    EXPECT_EQ(inter.networkName, "Sim A");
    EXPECT_EQ(inter.networkPlacement, "inter_floor");
    EXPECT_EQ(inter.closeButtonAfter, 2.0);
    const FormatSettings& rewarded = config.format(AdFormat::Rewarded);
    // NaN compares unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(rewarded.revenue));
    EXPECT_EQ(rewarded.countdown, 4.0);
    EXPECT_EQ(rewarded.rewardDelay, 0.3);
    EXPECT_EQ(rewarded.rewardLabel, "coins");
    EXPECT_EQ(rewarded.rewardAmount, 50);
    EXPECT_EQ(config.format(AdFormat::Banner).refresh, 0.0);
    EXPECT_EQ(config.format(AdFormat::Banner).loadDelay, -1.0);
    // Formats the file leaves out keep their defaults.
    EXPECT_EQ(config.format(AdFormat::MRec).refresh, 30.0);
    EXPECT_EQ(config.format(AdFormat::AppOpen).closeButtonAfter, 3.0);
}

TEST_F(AdsConfigTest, DamagedFileLogsOneLineAndGivesTheDefaults)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    // Keys are checked per format: countdown is valid for rewarded but not for banner, and
    // close_button_after for interstitial but not for rewarded. The range cases lie just outside
    // 32 bits, where 2147483648 would wrap to -2147483648, and at the 64-bit limit, where
    // 18446744073709551615 would wrap to -1. The number 1e400 is too large for a double and fails
    // as JSON already.
    const Case cases[] = {
        {"{\"mode\": \"manual\",", "not valid JSON"},
        {"[1, 2]", "the file is not a JSON object"},
        {R"({"mode": "manual", "colour": "red"})", "unknown key 'colour'"},
        {R"({"mode": "auto"})", "'mode' must be \"scripted\" or \"manual\""},
        {R"({"mode": "manual", "banner": {"countdown": 3}})", "unknown key 'banner.countdown'"},
        {R"({"mode": "manual", "interstitial": {"reward_amount": 3}})",
            "unknown key 'interstitial.reward_amount'"},
        {R"({"mode": "manual", "rewarded": {"close_button_after": 3}})",
            "unknown key 'rewarded.close_button_after'"},
        {R"({"mode": "manual", "mrec": {"fill": 1.5}})", "'mrec.fill' must be a number from 0 to 1"},
        {R"({"mode": "manual", "rewarded": {"revenue": "lots"}})",
            "'rewarded.revenue' must be a number or \"NaN\""},
        {R"({"mode": "manual", "rewarded": {"reward_amount": 1.5}})",
            "'rewarded.reward_amount' must be a whole number"},
        // Beyond 32 bits, in either direction and past 64 bits, is refused, not wrapped around.
        {R"({"mode": "manual", "rewarded": {"reward_amount": 18446744073709551615}})",
            "'rewarded.reward_amount' must be a whole number from -2147483648 to 2147483647"},
        {R"({"mode": "manual", "rewarded": {"reward_amount": 2147483648}})",
            "'rewarded.reward_amount' must be a whole number from -2147483648 to 2147483647"},
        {R"({"mode": "manual", "rewarded": {"reward_amount": -2147483649}})",
            "'rewarded.reward_amount' must be a whole number from -2147483648 to 2147483647"},
        {R"({"mode": "manual", "rewarded": {"reward_amount": 1e400}})", "not valid JSON"},
        {R"({"mode": "manual", "init": {"delay": "soon"}})", "'init.delay' must be a number of seconds"},
        {R"({"mode": "manual", "init": 3})", "'init' is not an object"},
        {R"({"mode": "manual", "app_open": {"show_fails": "yes"}})",
            "'app_open.show_fails' must be true or false"},
        {R"({"mode": "manual", "banner": {"refresh": -5}})",
            "'banner.refresh' must be a number of seconds from 0"},
        {R"({"mode": "manual", "density": 0})", "'density' must be a number from 0.01 to 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log is cleared for each case, so the single line counted below belongs to this text.
        log().Clear();
        Write(c.text);
        const AdsConfig config = LoadAdsConfig();
        // Where the text holds a valid "manual" mode beside the bad entry, as with the mrec fill
        // of 1.5, getting Scripted proves that nothing from the file was kept.
        EXPECT_EQ(config.mode, SimulationMode::Scripted) << "the defaults, not half the file";
        const auto lines = log().lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_THAT(lines[0], HasSubstr("sim/ads.json is damaged"));
        EXPECT_THAT(lines[0], HasSubstr(c.reason));
        // The same single line, now counted by type: damage is logged as a warning, not as an
        // error.
        EXPECT_EQ(log().lines(engine::LogType::Warning).size(), 1u);
    }
}

TEST_F(AdsConfigTest, TheStandInReadsTheFileWhenMadeAndOnReload)
{
    // Written before the subsystem is first requested, because creating it is what reads the file.
    Write(R"({"mode": "manual", "density": 3})");
    MediationSdk* sdk = engine::GetOrAddSubsystem<MediationSdk>();
    EXPECT_EQ(sdk->mode(), SimulationMode::Manual);
    EXPECT_EQ(sdk->GetScreenDensity(), 3.0f);
    // The second file names no mode. Getting Scripted after the reload shows that loading starts
    // from the defaults and does not merge into the earlier manual settings.
    Write(R"({"density": 1.5})");
    sdk->ReloadConfig();
    EXPECT_EQ(sdk->mode(), SimulationMode::Scripted);
    EXPECT_EQ(sdk->GetScreenDensity(), 1.5f);
}

} // namespace
} // namespace platform::ads
