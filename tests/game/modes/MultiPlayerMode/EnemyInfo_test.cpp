/*
 * Exercises the on-screen race parts one at a time: the name tag, the progress bar outside its own
 * mode, and a bot bike's lights. The first three tests share a fixture that wires a tag to one bot
 * and one player, places both by hand and runs frames. The light test uses no fixture; it makes
 * its own runtime and feeds time steps straight to the lights.
 */
#include "game/modes/MultiPlayerMode/EnemyInfo.h"

#include "game/modes/MultiPlayerMode/BotTemplates.h"
#include "game/modes/MultiPlayerMode/CarController.h"
#include "game/modes/MultiPlayerMode/IACarLight.h"
#include "game/modes/MultiPlayerMode/ProgressBar.h"
#include "tests/game/support/RideTest.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

class RaceScreenPartsTest : public lanesplit::testing::RideTest {
protected:
    RaceScreenPartsTest()
    {
        bot_ = engine::Object::Instantiate(BotTemplates::BuildBike(eBike::Roadster));
        bot_->GetComponent<CarController>()->SetInGame(false);
        player_ = GameObject::Create("Player");
        GameObject* tag = GameObject::Create("Tag");
        info_ = tag->AddComponent<EnemyInfo>();
        view_ = GameObject::Create("View");
        // The view is a child of the tag, so switching it off leaves the tag object itself active
        // and able to show the view again once the bot is no longer behind.
        view_->transform()->SetParent(tag->transform(), false);
        info_->_StoryModeView = view_.get();
        info_->_name = GameObject::Create("Name")->AddComponent<engine::Text>();
        info_->_playerBike = player_.get();
        info_->_oponentBike = bot_->GetComponent<CarController>();
    }

    engine::Ref<GameObject> bot_;
    engine::Ref<GameObject> player_;
    engine::Ref<EnemyInfo> info_;
    engine::Ref<GameObject> view_;
};

TEST_F(RaceScreenPartsTest, ANameTagHidesBehindThePlayerAndShrinksWithDistance)
{
    info_->_viewDistance = 60.0f;
    info_->_scaleDistance = 10.0f;
    player_->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    bot_->transform()->SetPosition({0.0f, 0.0f, 90.0f});
    Frame();
    EXPECT_FALSE(view_->activeSelf());
    struct Case {
        float botZ, scale;
    };
    // The expected scales fit 1 - (distance - 10) / (60 - 10), held between 0.5 and 1. A bot at
    // 130 is 30 ahead, giving 1 - 20 / 50 = 0.6. Going from 135 back to 130 shows that the scale
    // is worked out afresh and can grow again.
    for (const Case c : {Case{100.0f, 1.0f}, Case{135.0f, 0.5f}, Case{130.0f, 0.6f}, Case{300.0f, 0.5f}}) {
        SCOPED_TRACE(c.botZ);
        bot_->transform()->SetPosition({0.0f, 0.0f, c.botZ});
        Frame();
        EXPECT_TRUE(view_->activeSelf());
        EXPECT_NEAR(info_->transform()->localScale().x, c.scale, 1e-4f);
        EXPECT_FLOAT_EQ(info_->transform()->localScale().z, 1.0f);
    }
}

TEST_F(RaceScreenPartsTest, NamesAreShownAsPlainText)
{
    info_->SetBotName("<color=red>Ann</color>");
    const engine::Text* name = info_->_name.get();
    EXPECT_FALSE(name->supportRichText());
    EXPECT_EQ(name->text(), "<color=red>Ann</color>");
    // Setting the bot's name changes the label only; the tag object keeps its own name.
    EXPECT_EQ(info_->gameObject()->name(), "Tag");
}

TEST_F(RaceScreenPartsTest, OutsideTheVersusRaceTheProgressBarClearsItsArrows)
{
    GameObject* bar = GameObject::Create("Bar");
    auto* progress = bar->AddComponent<ProgressBar>();
    GameObject* arrow = GameObject::Create("Arrow");
    arrow->transform()->SetParent(bar->transform(), false);
    progress->_arrowIA = arrow->AddComponent<ProgressBarArrow>();
    // The mode has to be set before Init, which decides there whether arrows are made.
    GameStateManager::gameMode = GameMode::Endless;
    progress->Init();
    EXPECT_TRUE(progress->arrows().empty());
    // The one child left is the template arrow, which clearing must not remove.
    EXPECT_EQ(bar->transform()->childCount(), 1);
}

TEST(IACarLightTest, TurnLightsBlinkOnTheTurningSideWhileTheFlagIsSetEachFrame)
{
    // Game objects need a running engine. Declared before the lights, the runtime is also
    // destroyed after them.
    engine::Runtime runtime(engine::RuntimeOptions{.seed = 1});
    IACarLight lights;
    auto make = [](const char* name) { return GameObject::Create(name)->AddComponent<engine::Light>(); };
    lights.TurnLeft = make("TurnLeft");
    lights.TurnRight = make("TurnRight");
    lights.BrakeLeft = make("BrakeLeft");
    lights.BrakeRight = make("BrakeRight");
    lights.InitLights();
    // 0.1 s frames: the blink toggles once the timer passes 0.25 s.
    const bool expected[] = {false, false, true, true, true, false};
    for (bool on : expected) {
        lights.SetTurnEnabled(true);
        lights.SetBrakeEnabled(true);
        // The first argument picks the side, true for left. With 0.1 s steps the third call
        // reaches 0.3 s and switches the light on, and the sixth switches it off.
        lights.UpdateLights(true, 0.1f);
        EXPECT_EQ(lights.TurnLeft->enabled(), on);
        EXPECT_FALSE(lights.TurnRight->enabled());
        EXPECT_TRUE(lights.BrakeLeft->enabled());
    }
    // Flags not set again: everything off.
    lights.UpdateLights(true, 0.1f);
    EXPECT_FALSE(lights.TurnLeft->enabled());
    EXPECT_FALSE(lights.BrakeRight->enabled());
    lights.SetEmergencyEnabled(true);
    // Emergency lights both sides whatever the side argument, and the 0.3 s step alone is enough
    // to toggle the blink.
    lights.UpdateLights(false, 0.3f);
    EXPECT_EQ(lights.TurnLeft->enabled(), lights.BlinkTurn());
    EXPECT_EQ(lights.TurnRight->enabled(), lights.BlinkTurn());

    // Called once a frame without a time step, the blink runs on the frame time.
    runtime.RunFrame(0.3);
    const bool before = lights.BlinkTurn();
    lights.SetEmergencyEnabled(true);
    lights.UpdateLights(false);
    EXPECT_NE(lights.BlinkTurn(), before);
    EXPECT_EQ(lights.TurnLeft->enabled(), lights.BlinkTurn());
}

} // namespace
