/*
 * Checks how screens are reached through GameScreens, first with nothing installed and then with a
 * recorder that notes the calls as lines of text. A screen can be found by Get only after Open has
 * made it, and a refused screen gives null. Take hands over the lines noted so far and empties the
 * record, so each check sees only what came after the last Take.
 */
#include "game/ride/Screens/GameScreens.h"

#include "framework/Core/UI/AlertSetup.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include <gmock/gmock.h>

namespace {

using lanesplit::testing::RecordingGameScreens;
using lanesplit::testing::RideTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameScreensTest : public RideTest { };

TEST_F(GameScreensTest, WithoutInstalledScreensEveryScreenIsAbsentAndCallsDoNothing)
{
    EXPECT_EQ(GameScreens::Current(), nullptr);
    EXPECT_EQ(GameScreens::Open<IWinUI>(), nullptr);
    EXPECT_EQ(GameScreens::Get<IGameplayUI>(), nullptr);
    EXPECT_EQ(GameScreens::Thumbnails(), nullptr);
    EXPECT_EQ(GameScreens::ActiveMotorPainter(), nullptr);
    // These calls return nothing to check; the test passes when they come back without needing a
    // screen.
    GameScreens::Hide<ILoadingUI>();
    GameScreens::HideAll();
    GameScreens::OpenAlert(Zarvo::AlertSetup{});
}

TEST_F(GameScreensTest, TheRecorderListsAScriptedSequenceInCallOrder)
{
    RecordingGameScreens& screens = RecordingGameScreens::Install();
    // The view manager finds only screens opened once.
    EXPECT_EQ(GameScreens::Get<IGameplayUI>(), nullptr);
    IGameplayUI* gameplay = GameScreens::Open<IGameplayUI>();
    ASSERT_NE(gameplay, nullptr);
    EXPECT_EQ(GameScreens::Get<IGameplayUI>(), gameplay);
    gameplay->SetScoreValue(1200);
    gameplay->missionBarUI()->SetTextTargetMissionValue(3, 10);
    gameplay->inputMobile()->ActivateButtons(nullptr);
    gameplay->ShowMissionDone(true);
    // From here on Open gives null for this screen, but the attempt is still noted, as "Open WinUI
    // refused".
    screens.Refuse(RideScreen::WinUI);
    EXPECT_EQ(GameScreens::Open<IWinUI>(), nullptr);
    GameScreens::Hide<IGameplayUI>();
    bool loaded = false;
    bool completed = false;
    // The recorder keeps both actions and does not run them here. They capture the local flags by
    // reference, so they must run before this test returns.
    GameScreens::Open<ILoadingUI>()->Loading(
        EModeGame::Endless, [&loaded] { loaded = true; }, [&completed] { completed = true; }, 2.0f);
    GameScreens::HideAll();
    // Set before the next line, which uses the result of Thumbnails without a null check.
    screens.hasThumbnails = true;
    GameScreens::Thumbnails()->UnlockThumbnail(2);

    // Get leaves no line in the record, and a null argument is written as none.
    EXPECT_THAT(screens.Take(),
        ElementsAre("Open GameplayUI", "GameplayUI.SetScoreValue(1200)",
            "MissionBarUI.SetTextTargetMissionValue(3, 10)", "InputMobile.ActivateButtons(none)",
            "GameplayUI.ShowMissionDone(True)", "Open WinUI refused", "Hide GameplayUI", "Open LoadingUI",
            "LoadingUI.Loading(Endless, action, action, 2)", "HideAll", "Thumbnails.UnlockThumbnail(2)"));
    EXPECT_THAT(screens.calls(), IsEmpty());

    // Actions handed to a screen run when the test says so, once.
    EXPECT_TRUE(screens.RunAction("LoadingUI.callback"));
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(screens.RunAction("LoadingUI.onCompleted"));
    EXPECT_TRUE(completed);
    // An action is used up once it has run, so a second try gives false, as does one that was
    // never handed over.
    EXPECT_FALSE(screens.RunAction("LoadingUI.callback"));
    EXPECT_FALSE(screens.RunAction("LevelUpUI.onHide"));
}

} // namespace
