/*
 * Feeds keys and controller values into the engine's input state and reads back the axes that
 * RegisterInputAxes sets up. A value that was set shows in an axis or button after the next Poll,
 * so the tests poll between setting and reading. One test uses the shipped axes; the other writes
 * faulty files to the data folder and checks both the logged errors and what still works.
 */
#include "app/input_axes.h"
#include "engine/core/input.h"
#include "engine/core/key_code.h"
#include "engine/io/files.h"
#include "tests/support/headless.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lanesplit {
namespace {

using engine::ControllerControl;
using engine::KeyCode;

class InputAxesTest : public testing::HeadlessTest {
protected:
    engine::InputState& input() { return runtime().input(); }
    void Poll() { input().Poll(); }
    static std::filesystem::path Write(const std::string& name, const std::string& text)
    {
        // LANESPLIT_DATA_DIR has to be set by now: getenv returns null for an unset variable, and
        // no path can be built from that.
        const auto path = std::filesystem::path(std::getenv("LANESPLIT_DATA_DIR")) / name;
        EXPECT_TRUE(engine::io::WriteText(engine::io::FilePath::Absolute(path), text));
        return path;
    }
};

TEST_F(InputAxesTest, TheShippedAxesGiveTheRaceItsKeyboardAndControllerControls)
{
    ASSERT_TRUE(RegisterInputAxes());
    EXPECT_FALSE(log().Contains("input axes"));

    // Arrows or WASD steer, throttle and brake.
    struct Keys {
        KeyCode key;
        float dpad;
        bool throttle;
        bool brake;
    };
    // A row holds the whole expected state while its key alone is held: LeftArrow steers to -1 and
    // touches neither throttle nor brake.
    const Keys keys[] = {
        {KeyCode::LeftArrow, -1.0f, false, false}, {KeyCode::D, 1.0f, false, false},
        {KeyCode::UpArrow, 0.0f, true, false}, {KeyCode::W, 0.0f, true, false},
        {KeyCode::S, 0.0f, false, true}, {KeyCode::DownArrow, 0.0f, false, true},
        {KeyCode::JoystickButton0, 0.0f, true, false}, // A
        {KeyCode::JoystickButton1, 0.0f, false, true}, // B
    };
    for (const Keys& k : keys) {
        SCOPED_TRACE(engine::KeyName(k.key));
        input().PressKey(k.key);
        Poll();
        EXPECT_FLOAT_EQ(input().GetAxis("HorizontalDpad_Android"), k.dpad);
        EXPECT_EQ(input().GetButton("Throttle_Android"), k.throttle);
        EXPECT_EQ(input().GetButton("Brake_Android"), k.brake);
        // Without the release and the second poll, the key would still count as held in the next
        // row.
        input().ReleaseKey(k.key);
        Poll();
    }

    // The d-pad or the left stick steer; the right trigger throttles, the left one brakes.
    input().SetControlValue(ControllerControl::DpadX, -1.0f);
    // The d-pad and the stick feed separate axes, so opposite values set together must come back
    // unmixed, as -1 and 0.6.
    input().SetControlValue(ControllerControl::LeftStickX, 0.6f);
    input().SetControlValue(ControllerControl::RightTrigger, 0.9f);
    Poll();
    EXPECT_FLOAT_EQ(input().GetAxis("HorizontalDpad_Android"), -1.0f);
    EXPECT_FLOAT_EQ(input().GetAxis("HorizontalStick_Android"), 0.6f);
    // GetButtonDown is true just for the poll in which the button becomes held. The loop above
    // left everything released, so the trigger at 0.9 is a new press.
    EXPECT_TRUE(input().GetButtonDown("Throttle_Android"));
    EXPECT_FALSE(input().GetButton("Brake_Android"));
    input().SetControlValue(ControllerControl::RightTrigger, 0.0f);
    input().SetControlValue(ControllerControl::LeftTrigger, 0.7f);
    Poll();
    EXPECT_TRUE(input().GetButtonUp("Throttle_Android"));
    EXPECT_TRUE(input().GetButton("Brake_Android"));
    // The d-pad is still at -1 and the stick at 0.6 here, so a 0 shows that neither reaches this
    // axis.
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 0.0f) << "the standard axes take no controller";
}

TEST_F(InputAxesTest, BadNamesAreLeftOutWithAnErrorNamingTheAxisAndTheRestIsSetUp)
{
    const auto path = Write("axes.json",
        R"({"axes": [{"name": "Lean", "negative": ["left", "elbow"], "controls": ["LeftStickX", "Knob", "42"]},)"
        R"( {"negative": ["a"]}]})");
    // The result is false as soon as something was left out, even though the usable parts of the
    // file are set up, as the reads below show.
    EXPECT_FALSE(RegisterInputAxes(path));
    EXPECT_TRUE(log().Contains(R"(input axes: axes.json: axis "Lean": "elbow" is no key; left out)"));
    EXPECT_TRUE(
        log().Contains(R"(input axes: axes.json: axis "Lean": "Knob" is no controller control; left out)"));
    EXPECT_TRUE(log().Contains(R"("42" is no controller control)"));
    EXPECT_TRUE(log().Contains("an axis without a name is left out"));
    input().PressKey(KeyCode::LeftArrow);
    input().SetControlValue(ControllerControl::LeftStickX, 0.25f);
    Poll();
    // Key and stick are both set, and the axis gives the key's -1, neither 0.25 nor a sum. Once
    // the key is released, the stick's value shows.
    EXPECT_FLOAT_EQ(input().GetAxis("Lean"), -1.0f);
    input().ReleaseKey(KeyCode::LeftArrow);
    Poll();
    EXPECT_FLOAT_EQ(input().GetAxis("Lean"), 0.25f);

    // Cleared before each further file, so that an earlier message cannot satisfy the next check.
    log().Clear();
    EXPECT_FALSE(RegisterInputAxes(Write("broken.json", R"({"axes": [{"name": 3}]})")));
    EXPECT_TRUE(log().Contains("input axes: broken.json: "));
    log().Clear();
    EXPECT_FALSE(RegisterInputAxes(path.parent_path() / "missing.json"));
    EXPECT_TRUE(log().Contains("input axes: cannot read "));
}

} // namespace
} // namespace lanesplit
