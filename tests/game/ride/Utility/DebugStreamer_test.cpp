/*
 * Runs the debug overlay for three frames and reads back what it queued in the immediate GUI. The
 * overlay stays silent with no motor, then with an untagged one, and writes four lines once the
 * motor carries the "Motor" tag.
 */
#include "game/ride/Utility/DebugStreamer.h"

#include "game/ride/Data/GameStateManager.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/core/text.h"
#include "engine/graphics/immediate_gui.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <string>
#include <vector>

namespace {

using lanesplit::testing::MotorMoverTest;

// Collects the queued texts in draw order, so an index in the result is also the line's place on
// screen.
std::vector<std::string> Texts()
{
    std::vector<std::string> texts;
    for (const engine::GuiCommand& command : engine::GetOrAddSubsystem<engine::ImmediateGui>()->DrawOrder()) {
        texts.push_back(command.text);
    }
    return texts;
}

using DebugStreamerTest = MotorMoverTest;

TEST_F(DebugStreamerTest, DrawsNothingUntilABikeTaggedMotorExistsThenItsFourEngineValues)
{
    engine::GameObject::Create("Overlay")->AddComponent<DebugStreamer>();
    Frame();
    EXPECT_TRUE(Texts().empty());

    MotorMover* motor = Spawn();
    Frame();
    EXPECT_TRUE(Texts().empty()) << "an untagged bike is not the player's";

    motor->gameObject()->SetTag("Motor");
    motor->maxSpeed = 51.6f;
    motor->MaxEngineRPM = 12500.0f;
    motor->curRpm = 3456.5f;
    Frame();
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "Max Speed: " + engine::FloatToString(51.6f * GameStateManager::msToKmhFactor));
    EXPECT_EQ(texts[1], "Max Rpm: 12500");
    // Just the prefix is compared, which leaves the formatting of 3456.5 open.
    EXPECT_EQ(texts[2].substr(0, 5), "Rpm: ");
    EXPECT_EQ(texts[3], "Gear: " + std::to_string(motor->GetGear()));
    const auto order = engine::GetOrAddSubsystem<engine::ImmediateGui>()->DrawOrder();
    // The first line starts at half the screen height.
    EXPECT_FLOAT_EQ(order[0].position.y, static_cast<float>(engine::Screen::height()) / 2.0f);
}

} // namespace
