/*
 * Tests the "ads" script commands in two steps: CheckScriptCommand judges only the words, while
 * HandleScriptCommand carries them out on the simulated SDK. Both report problems through an error
 * text that stays empty on success. The session tests mix calls the game would make, such as
 * loading and showing, with commands that answer or close, and then compare the collected events.
 */
#include "platform/ads/script_commands.h"

#include "engine/io/files.h"
#include "platform/ads/simulated_ad_overlay.h"
#include "tests/platform/ads/ads_test_support.h"

#include <gmock/gmock.h>

namespace platform::ads {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AdScriptCommandsTest : public testing::AdsTest {
protected:
    // Runs "ads <words>"; the error, or "" when it ran.
    std::string Run(std::vector<std::string> words)
    {
        std::string error;
        const bool ok = HandleScriptCommand(words, error);
        // The result and the error text must agree: a refusal has to say why, and a success must
        // leave the text empty. This Run also hides the inherited one that takes a frame count, so
        // these tests advance time with Frames.
        EXPECT_EQ(ok, error.empty());
        // Delivers the answer at once, so the next command already finds the new state.
        Drain();
        return error;
    }
};

TEST_F(AdScriptCommandsTest, CheckAcceptsTheGrammarAndRefusesTheRest)
{
    struct Case {
        std::vector<std::string> words;
        bool ok;
    };
    // No ad has been requested here, so "complete u1" passes on its words alone. Extra words are
    // allowed only after "fail", where they form the message.
    const Case cases[] = {
        {{"init"}, true},
        {{"init", "VN"}, true},
        {{"init", "VN", "extra"}, false},
        {{"complete", "u1"}, true},
        {{"complete"}, false},
        {{"complete", "u1", "u2"}, false},
        {{"fail", "u1"}, true},
        {{"fail", "u1", "No", "fill", "today"}, true},
        {{"fail"}, false},
        {{"close"}, true},
        {{"close", "u1"}, true},
        {{"close", "u1", "now"}, false},
        {{"click", "u1"}, true},
        {{"click"}, false},
        {{}, false},
        {{"skip", "u1"}, false},
        {{"start"}, true},
        {{"start", "now"}, false},
        {{"load", "rewarded", "r1"}, true},
        {{"show", "interstitial", "i1"}, true},
        {{"show", "appopen", "a1"}, true},
        {{"load", "banner", "b1"}, false},
        {{"show", "rewarded"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.words));
        std::string error;
        EXPECT_EQ(CheckScriptCommand(c.words, error), c.ok);
        EXPECT_EQ(error.empty(), c.ok);
        if (!c.ok) {
            // Every refusal quotes the grammar, whichever word was wrong.
            EXPECT_THAT(error, HasSubstr("'ads init [COUNTRY]'"));
        }
    }
}

TEST_F(AdScriptCommandsTest, ASessionCompletesFailsAndClosesAdverts)
{
    AdsConfig config = sdk().config();
    config.format(AdFormat::Rewarded).countdown = 1.0;
    sdk().SetConfig(config);
    // The start-up has to be waiting before "init" can answer it, and a second "init" then finds
    // nothing left to answer.
    sdk().InitializeSdk();
    EXPECT_EQ(Run({"init", "JP"}), "");
    EXPECT_EQ(Run({"init"}), "ads init: the SDK has started already");

    sdk().LoadInterstitial("i1");
    sdk().LoadRewardedAd("r1");
    EXPECT_EQ(Run({"fail", "i1", "No", "fill", "today"}), "");
    EXPECT_EQ(Run({"complete", "r1"}), "");
    EXPECT_EQ(Run({"complete", "r1"}), "ads complete: no request of unit 'r1' is waiting");
    sdk().ShowRewardedAd("r1");
    EXPECT_EQ(Run({"complete", "r1"}), "");
    EXPECT_EQ(Run({"click", "r1"}), "");
    // 50 frames of 0.02 s fill the 1 s countdown, so the close earns the reward.
    Frames(50);
    EXPECT_EQ(Run({"close"}), "");
    EXPECT_EQ(Run({"close"}), "ads close: no full-screen ad is on screen");
    EXPECT_THAT(Take(),
        ElementsAre("initialized JP", "interstitial load failed i1: No fill today", "rewarded loaded r1",
            "rewarded displayed r1", "rewarded revenue r1", "rewarded clicked r1",
            "rewarded reward r1: 1 reward", "rewarded hidden r1"));

    // Only the first nine letters, "expected ", are compared, which leaves the rest of the text
    // free to change.
    EXPECT_EQ(Run({"close", "now", "please"}).substr(0, 9), "expected ");
}

// What a headless session does: the game shows a rewarded ad on its own, as sim/ads.json says, and
// the script closes it once the countdown has run.
TEST_F(AdScriptCommandsTest, AScriptedSessionClosesARewardedAdAfterItsCountdown)
{
    engine::io::CreateFolder("sim");
    ASSERT_TRUE(engine::io::WriteText(std::string(kAdsConfigPath),
        R"({"mode": "scripted", "init": {"delay": 0}, "rewarded": {"load_delay": 0.5, "countdown": 3}})"));
    sdk().ReloadConfig();
    // The settings are already read, so the file can go and does not reach later tests.
    engine::io::DeleteFile(std::string(kAdsConfigPath));
    callbacks().SetDrainEachFrame(true);

    sdk().InitializeSdk();
    Frames(1);
    sdk().LoadRewardedAd("rw_main");
    // 25 frames make the 0.5 s load delay given in the file.
    Frames(25);
    ASSERT_TRUE(sdk().IsRewardedAdReady("rw_main"));
    sdk().ShowRewardedAd("rw_main");
    Frames(1);
    ASSERT_NE(sdk().overlay(), nullptr);
    EXPECT_EQ(sdk().overlay()->details(), "Rewarded ad - unit rw_main");
    events.clear();

    // 150 frames of 0.02 s are the 3 s countdown.
    Frames(150); // wait seconds 3
    EXPECT_EQ(sdk().overlay()->countdownText(), "Reward earned: close the ad");
    std::string error;
    // Called directly and not through Run, so that the frame below delivers the events as a real
    // session would.
    ASSERT_TRUE(HandleScriptCommand({"close"}, error)) << error;
    Frames(1);
    EXPECT_EQ(sdk().overlay(), nullptr);
    EXPECT_THAT(Take(), ElementsAre("rewarded reward rw_main: 1 reward", "rewarded hidden rw_main"));
}

} // namespace
} // namespace platform::ads
