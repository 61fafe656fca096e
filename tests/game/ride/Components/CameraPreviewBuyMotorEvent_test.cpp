/*
 * Calls the end of the bike preview directly, first with neither a main screen nor an action and
 * then with both, and checks that the rig is hidden either way.
 */
#include "game/ride/Components/CameraPreviewBuyMotorEvent.h"

#include "game/ride/Screens/GameScreens.h"

#include "engine/core/game_object.h"
#include "tests/game/support/RecordingGameScreens.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lanesplit::testing::RecordingGameScreens;
using lanesplit::testing::RideTest;

class CameraPreviewBuyMotorEventTest : public RideTest { };

TEST_F(CameraPreviewBuyMotorEventTest, TheEndRunsTheActionBringsTheMainScreenBackAndHidesTheRig)
{
    RecordingGameScreens& screens = RecordingGameScreens::Install();
    engine::GameObject* rig = engine::GameObject::Create("Preview rig");
    auto* preview = rig->AddComponent<CameraPreviewBuyMotorEvent>();

    // No main screen yet and no action: the rig is hidden all the same.
    preview->DeActiveEvent();
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_TRUE(screens.calls().empty());

    GameScreens::Open<IMenuMainUI>();
    // Calls recorded while opening are dropped, so the list below holds only what the event does.
    // The rig is then shown again, because the first call hid it and the last check would
    // otherwise pass by itself.
    screens.Take();
    rig->SetActive(true);
    int completed = 0;
    preview->OnPreviewBuyMotorComplete = engine::Action<>([&completed] { ++completed; });
    preview->DeActiveEvent();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(screens.Take(), std::vector<std::string>{"MenuMainUI.PlayAnim(False)"});
    EXPECT_FALSE(rig->activeSelf());
}

} // namespace
