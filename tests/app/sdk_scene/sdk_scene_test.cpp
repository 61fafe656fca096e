/*
 * Drives the SDK scene through script text, as a player's script would, and checks what reaches
 * the script error, the log and the engine's subsystems. The fixture registers the scene verbs on
 * its runner, then Run parses a text and alternates one script step with one engine frame until
 * the script ends or fails. Bad arguments are caught at parse time, while an unknown scene or a
 * missing ads facade shows up when the line runs. Verbs must be added to a runner before it
 * parses, and the ads facade exists after the scene 'SdkServices' has loaded.
 */
#include "app/sdk_scene/sdk_scene.h"

#include "app/script_runner.h"
#include "engine/core/application.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/common/callback_thread.h"
#include "sdk/Managers/Ads/AdsManager.h"
#include "sdk/Managers/MavikSDK.h"
#include "sdk/Managers/RemoteConfigManager.h"
#include "tests/support/headless.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace lanesplit {
namespace {

class SdkSceneTest : public lanesplit::testing::HeadlessTest {
protected:
    SdkSceneTest() { AddSdkSceneCommands(script); }

    // Parses and runs the script to its end (or its failure), one frame per step.
    bool Run(const std::string& text, int maxFrames = 2000)
    {
        std::string error;
        if (!script.Parse(text, "s.txt", error)) {
            ADD_FAILURE() << error;
            return false;
        }
        // Script output is swallowed here; the tests read the outcome from the log and from
        // script.error().
        ScriptRunner::Hooks hooks;
        hooks.output = [](const std::string&) {};
        // The script steps first and the frame follows, so whatever a line starts gets one frame
        // and its answers before the next line runs. maxFrames bounds a script that keeps asking
        // for more steps.
        for (int i = 0; i < maxFrames && script.Step(hooks); ++i) {
            Step();
        }
        return !script.failed();
    }
    // One frame, then what the stand-ins answer in it, as the headless game plays it.
    void Step()
    {
        Frame();
        // The subsystem may not have been created yet, as in a script that fails before the SDK
        // scene loads. Draining after the frame delivers the answers queued in it before the next
        // script step.
        if (auto* callbacks = engine::FindSubsystem<platform::CallbackThread>()) {
            callbacks->Drain();
        }
    }

    ScriptRunner script;
};

TEST_F(SdkSceneTest, BadVerbLinesAreRefusedWhenParsed)
{
    const std::vector<std::pair<std::string, std::string>> table{
        {"scene", "s.txt:1: scene needs one scene name"},
        {"scene A B", "s.txt:1: scene needs one scene name"},
        {"advert", "s.txt:1: advert needs a kind (rewarded or interstitial) and a placement"},
        {"advert banner home", "s.txt:1: advert needs a kind (rewarded or interstitial) and a placement"},
        {"advert rewarded", "s.txt:1: advert needs a kind (rewarded or interstitial) and a placement"},
        {"reachability wifi", "s.txt:1: reachability needs one of lan, carrier, none"},
    };
    for (const auto& [line, expected] : table) {
        // A fresh runner per row keeps an error or a parsed line from one row out of the next.
        ScriptRunner bad;
        AddSdkSceneCommands(bad);
        std::string error;
        EXPECT_FALSE(bad.Parse(line + "\n", "s.txt", error)) << line;
        // The prefix is the file name given to Parse plus the line number, and no Step is needed
        // to get the message.
        EXPECT_EQ(error, expected);
    }
}

TEST_F(SdkSceneTest, AnUnknownSceneAndAnAdvertWithoutTheFacadeStopTheScript)
{
    RegisterSdkScene();
    EXPECT_FALSE(Run("scene Nowhere\n"));
    EXPECT_EQ(script.error(), "s.txt:1: no scene named 'Nowhere'");

    // The scene above failed to load, so nothing has set up the facade. The line itself is well
    // formed and parses; the first step is what reports the error.
    ScriptRunner other;
    AddSdkSceneCommands(other);
    std::string error;
    ASSERT_TRUE(other.Parse("advert rewarded spin\n", "s.txt", error));
    other.Step({});
    EXPECT_EQ(other.error(), "s.txt:1: advert needs the ads facade: load the scene 'SdkServices' first");
}

TEST_F(SdkSceneTest, TheSceneStartsTheSdkAndTheVerbAsksTheFacade)
{
    RegisterSdkScene();
    // Reachability is set before the scene loads so the SDK starts up with it in place. Five
    // seconds are 250 frames of 0.02 s, well inside the 2000 that Run allows.
    ASSERT_TRUE(Run("reachability lan\nscene SdkServices\nwait seconds 5\n")) << script.error();
    ASSERT_NE(MavikSDK::Instance(), nullptr);
    EXPECT_EQ(AdsManager::IsInitialized(), true);
    EXPECT_EQ(RemoteConfigManager::IsInitialized(), true);
    EXPECT_TRUE(log().Contains("[SDK]: AdsManager: Initialized - False True False"));
    EXPECT_TRUE(log().Contains("[SDK]: AppLovinManager:PreloadRewarded: Start preload Rewarded"));

    // On the first launch the shipped defaults hold interstitials back for a minute.
    ScriptRunner adverts;
    // The fixture's script has already played to its end. A second runner works against the same
    // loaded scene, because the scene belongs to the engine and not to the runner.
    AddSdkSceneCommands(adverts);
    std::string error;
    ASSERT_TRUE(
        adverts.Parse("advert interstitial win_ui\nadvert rewarded spin\nwait seconds 1\n", "s.txt", error));
    ScriptRunner::Hooks hooks;
    // The one second wait takes about 50 frames, so 200 leave room for the advert lines too.
    for (int i = 0; i < 200 && adverts.Step(hooks); ++i) {
        Step();
    }
    EXPECT_TRUE(log().Contains("advert: interstitial 'win_ui' answered NotPassRequire"));
    // The rewarded advert is on screen, waiting for its close.
    ASSERT_NE(engine::GetOrAddSubsystem<platform::ads::MediationSdk>()->overlay(), nullptr);
}

} // namespace
} // namespace lanesplit
