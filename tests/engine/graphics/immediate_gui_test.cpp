/*
 * Runs a component's OnGUI through real frames and reads back the commands it leaves in the
 * ImmediateGui subsystem. Depth and colour apply to the draws that follow them, while the layout
 * calls place their fields down a column. DrawOrder then arranges the commands by depth, so
 * recording order and drawing order differ here.
 */
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/graphics/immediate_gui.h"
#include "engine/graphics/texture.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// A full-screen tint at depth -1 and a column of debug text fields, as the race draws them.
class Overlay : public Behaviour {
public:
    void OnGUI() override
    {
        GUI::SetDepth(-1);
        GUI::SetColor(Color(0, 0, 0, 0.5f));
        GUI::DrawTexture(
            Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), &texture);
        GUI::SetDepth(0);
        GUILayout::Space(static_cast<float>(Screen::height()) / 2);
        GUILayout::TextField("Max Speed: 120", 30);
        GUILayout::TextField("Gear: a long text cut at thirty characters", 30);
    }
    Texture2D texture{1, 1};
};

using ImmediateGuiTest = lanesplit::testing::HeadlessTest;

TEST_F(ImmediateGuiTest, OnGuiRecordsTheFramesCommandsAndLowerDepthDrawsLast)
{
    GameObject::Create("Overlay")->AddComponent<Overlay>();
    Frame();
    Frame(); // each frame starts afresh
    ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>();
    // One frame records one texture and two fields; 6 would mean that the first frame's commands
    // were kept.
    ASSERT_EQ(gui->commands().size(), 3u);
    // The texture is recorded first, but its depth of -1 puts it after the two fields of depth 0.
    const auto order = gui->DrawOrder();
    EXPECT_EQ(order.back().kind, GuiCommandKind::Texture); // depth -1: in front
    EXPECT_EQ(order.back().position.width, static_cast<float>(Screen::width()));
    EXPECT_FLOAT_EQ(order.back().color.a, 0.5f);
    EXPECT_EQ(order[0].text, "Max Speed: 120");
    EXPECT_FLOAT_EQ(order[0].position.y, static_cast<float>(Screen::height()) / 2);
    EXPECT_EQ(order[1].text, "Gear: a long text cut at thirt");
    EXPECT_FLOAT_EQ(order[1].position.y, order[0].position.y + GUILayout::kLineHeight);
}

} // namespace
} // namespace engine
