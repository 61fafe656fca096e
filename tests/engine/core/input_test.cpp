/*
 * Drives an InputState by hand and checks what each frame shows of it. Most tests follow one
 * cycle: feed in events, call Frame to mark the frame boundary, then read keys, touches, axes,
 * buttons or text. Fed events stay invisible until that poll, while ResetInputAxes and SetAxis act
 * at once. Edges, scroll and typed text belong to a single frame, whereas held keys, the mouse
 * position and analog values stay until something changes them. The last two tests read through
 * the static Input facade, first with no Runtime and then with one whose state is fed directly.
 */
#include "engine/core/ascii.h"
#include "engine/core/exception.h"
#include "engine/core/input.h"
#include "engine/core/key_code.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// googletest builds a new fixture object for each TEST_F, so no key, touch or axis binding carries
// over from one test to the next.
class InputTest : public ::testing::Test {
protected:
    // One frame boundary, as the Runtime does at the start of every frame.
    void Frame() { input_.Poll(); }

    // Presses the keys, then starts a frame.
    void Hold(std::initializer_list<KeyCode> keys)
    {
        // All the presses come before the one poll, so the listed keys get their down edge in the
        // same frame. Nothing is released here, so keys held from before stay held.
        for (KeyCode key : keys) {
            input_.PressKey(key);
        }
        Frame();
    }

    InputState input_;
};

// The expected answers for one key in one frame. The three are independent: a key tapped between
// two polls reads {false, true, true}, and a held key that is let go and pressed again reads
// {true, true, true}.
struct Edges {
    bool held;
    bool down;
    bool up;
};

::testing::AssertionResult KeyReads(const InputState& input, KeyCode key, Edges expected)
{
    // All three queries are made before comparing, so a mismatch in one of them still prints the
    // whole triple. Returning an AssertionResult lets the EXPECT_TRUE at the call site report its
    // own line.
    const Edges actual{input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
    if (actual.held == expected.held && actual.down == expected.down && actual.up == expected.up) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
        << KeyName(key) << " reads held/down/up " << actual.held << actual.down << actual.up << ", expected "
        << expected.held << expected.down << expected.up;
}

void ExpectVector(Vector2 actual, float x, float y)
{
    EXPECT_FLOAT_EQ(actual.x, x);
    EXPECT_FLOAT_EQ(actual.y, y);
}

// Follows one key through press, hold, repeat and release. A repeated press of a held key must not
// give a second down edge, and a release of a key that is not held must not give an up edge. The
// untouched key A shows that the events reach only their own key.
TEST_F(InputTest, KeyEdgesLastOneFrameAndHeldLastsUntilRelease)
{
    input_.PressKey(KeyCode::Space);
    EXPECT_TRUE(KeyReads(input_, KeyCode::Space, {false, false, false})) << "seen before the next Poll";
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::Space, {true, true, false}));
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::Space, {true, false, false}));
    input_.PressKey(KeyCode::Space); // auto-repeat while held
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::Space, {true, false, false}));
    input_.ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::Space, {false, false, true}));
    input_.ReleaseKey(KeyCode::Space); // not held: ignored
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::Space, {false, false, false}));
    EXPECT_TRUE(KeyReads(input_, KeyCode::A, {false, false, false}));
}

// Comparing the held state of two frames would miss these edges: W is up at both polls and S is
// held at both. The edges therefore have to be gathered from the events themselves as they arrive.
TEST_F(InputTest, ChangesBetweenTwoPollsShowEveryEdgeOnTheNextFrame)
{
    input_.PressKey(KeyCode::W);
    input_.ReleaseKey(KeyCode::W);
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::W, {false, true, true}));
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::W, {false, false, false}));

    // Held, then released and pressed again within one frame.
    Hold({KeyCode::S});
    input_.ReleaseKey(KeyCode::S);
    input_.PressKey(KeyCode::S);
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::S, {true, true, true}));
}

TEST_F(InputTest, CodesOutsideTheRangeAreIgnoredAndReadReleased)
{
    // The codes are the none value, one below zero and the first one past the end. They share one
    // InputState, so the anyKey check after the loop would still notice if one of them had been
    // stored as held.
    for (KeyCode key : {KeyCode::None, static_cast<KeyCode>(-1), static_cast<KeyCode>(keyCodeCount)}) {
        input_.PressKey(key);
        Frame();
        EXPECT_TRUE(KeyReads(input_, key, {false, false, false}));
    }
    EXPECT_FALSE(input_.anyKey());
}

TEST(KeyCodeNames, NamesMapToTheirCodesIgnoringCase)
{
    // Several rows guard pairs that are easy to confuse: "[5]" is the keypad digit and "5" the top
    // row, "enter" is on the keypad and "return" is not, "equals" is the keypad key and "=" the
    // ordinary one.
    const std::vector<std::pair<std::string_view, KeyCode>> cases = {
        {"f9", KeyCode::F9},
        {"F15", KeyCode::F15},
        {"left shift", KeyCode::LeftShift},
        {"Left Shift", KeyCode::LeftShift},
        {"[5]", KeyCode::Keypad5},
        {"[.]", KeyCode::KeypadPeriod},
        {"enter", KeyCode::KeypadEnter},
        {"return", KeyCode::Return},
        {"equals", KeyCode::KeypadEquals},
        {"=", KeyCode::Equals},
        {"5", KeyCode::Alpha5},
        {"Z", KeyCode::Z},
        {"SPACE", KeyCode::Space},
        {"page down", KeyCode::PageDown},
        {"right ctrl", KeyCode::RightControl},
        {"left cmd", KeyCode::LeftCommand},
        {"[", KeyCode::LeftBracket},
        {"\\", KeyCode::Backslash},
        {"'", KeyCode::Quote},
        {"`", KeyCode::BackQuote},
        {"mouse 6", KeyCode::Mouse6},
        {"Joystick Button 19", KeyCode::JoystickButton19},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(KeyCodeFromName(name), code) << name;
    }
    // Only case is forgiven. Spaces must match exactly, so a missing, doubled or leading space
    // makes a name unknown, and so does a number past the last key, such as "f16" after F15 or
    // "mouse 7" after Mouse6.
    for (std::string_view unknown : {"xyz", "", "f16", "leftshift", "left  shift", "mouse 7", "[10]", " a"}) {
        EXPECT_EQ(KeyCodeFromName(unknown), std::nullopt) << '"' << unknown << '"';
    }
}

// Walks every code in the range and turns its name back into a code. If two codes shared a name,
// the lookup could return only one of them and the other would fail here.
TEST(KeyCodeNames, EveryNamedCodeRoundTrips)
{
    int named = 0;
    for (int32_t value = 0; value < keyCodeCount; ++value) {
        const auto code = static_cast<KeyCode>(value);
        const std::string_view name = KeyName(code);
        // Not every number in the range is a key; an empty name marks the gaps.
        if (name.empty()) {
            continue;
        }
        // Counted because the loop would also pass if every name were empty and each code skipped.
        // The minimum after the loop rules that out.
        ++named;
        EXPECT_EQ(KeyCodeFromName(name), code) << name;
        const std::string upper = ToAsciiUpper(name);
        EXPECT_EQ(KeyCodeFromName(upper), code) << upper;
    }
    // Letters, digits, keypad, navigation, function keys, modifiers, mouse, joystick, punctuation.
    EXPECT_GE(named, 140);
    // A code without a name gives an empty text and does not throw, which is what the skip in the
    // loop relies on.
    EXPECT_EQ(KeyName(KeyCode::None), "");
    EXPECT_EQ(KeyName(static_cast<KeyCode>(5000)), "");
    EXPECT_EQ(KeyName(KeyCode::RightCommand), "right cmd");
    EXPECT_EQ(KeyName(KeyCode::Keypad0), "[0]");
}

TEST_F(InputTest, KeysByNameReadTheSameStateAndUnknownNamesThrow)
{
    // The three keys are held by code and then read by name, in mixed case, so both kinds of query
    // must reach the same state.
    Hold({KeyCode::F9, KeyCode::LeftShift, KeyCode::Keypad5});
    EXPECT_TRUE(input_.GetKeyDown("f9"));
    EXPECT_TRUE(input_.GetKey("Left Shift"));
    EXPECT_TRUE(input_.GetKey("[5]"));
    EXPECT_FALSE(input_.GetKey("5")) << "the keypad and the top row are different keys";
    EXPECT_FALSE(input_.GetKeyUp("LEFT SHIFT"));

    // A try block is used because the message is checked as well as the type. FAIL leaves the test
    // when nothing is thrown, so a missing exception cannot slip through.
    try {
        (void)input_.GetKey("xyz");
        FAIL() << "no exception";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.message(), "Input Key named: xyz is unknown");
    }
    EXPECT_THROW((void)input_.GetKeyDown("left shft"), ArgumentException);
    // An empty name counts as unknown and throws; it does not stand for "no key".
    EXPECT_THROW((void)input_.GetKeyUp(""), ArgumentException);
}

// Mouse buttons 0 to 6 and KeyCode::Mouse0 to Mouse6 are two ways to the same state. Each button
// here is pressed through one way and released through the other, and the edges must show in both.
TEST_F(InputTest, MouseButtonsAreAlsoTheMouseKeys)
{
    input_.PressMouseButton(0);
    input_.PressKey(KeyCode::Mouse6);
    input_.PressMouseButton(7); // beyond the buttons tracked: ignored
    Frame();
    EXPECT_TRUE(input_.GetMouseButtonDown(0));
    EXPECT_TRUE(KeyReads(input_, KeyCode::Mouse0, {true, true, false}));
    EXPECT_TRUE(input_.GetKey("mouse 0"));
    EXPECT_TRUE(input_.GetMouseButton(6));
    EXPECT_FALSE(input_.GetMouseButton(1));

    input_.ReleaseKey(KeyCode::Mouse0);
    input_.ReleaseMouseButton(6);
    Frame();
    EXPECT_TRUE(input_.GetMouseButtonUp(0));
    EXPECT_FALSE(input_.GetMouseButton(0));
    EXPECT_TRUE(KeyReads(input_, KeyCode::Mouse6, {false, false, true}));

    // Feeding an unknown button is ignored, but asking about one throws. Index 7 is the first past
    // the end and -1 lies below the start.
    EXPECT_THROW((void)input_.GetMouseButton(7), ArgumentException);
    EXPECT_THROW((void)input_.GetMouseButtonDown(-1), ArgumentException);
}

// Position and scroll gather differently between polls. The last position wins, so (640, 360)
// replaces (10, 20), while scroll adds up: (0, 1) plus (0.5, 2) gives (0.5, 3). A frame without
// new scroll reads zero again.
TEST_F(InputTest, MousePositionAndScroll)
{
    input_.SetMousePosition(Vector2(10.0f, 20.0f));
    input_.SetMousePosition(Vector2(640.0f, 360.0f));
    input_.AddMouseScroll(Vector2(0.0f, 1.0f));
    input_.AddMouseScroll(Vector2(0.5f, 2.0f));
    Frame();
    const Vector3 position = input_.mousePosition();
    EXPECT_FLOAT_EQ(position.x, 640.0f);
    EXPECT_FLOAT_EQ(position.y, 360.0f);
    EXPECT_FLOAT_EQ(position.z, 0.0f);
    ExpectVector(input_.mouseScrollDelta(), 0.5f, 3.0f);
    Frame();
    ExpectVector(input_.mouseScrollDelta(), 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(input_.mousePosition().x, 640.0f) << "the position stays until the mouse moves";
}

TEST_F(InputTest, TouchPhasesOverFramesWithTwoFingers)
{
    // Compares a whole touch. The trace names the index, because a failure inside the lambda
    // reports the lambda's line and not that of the call.
    auto expectTouch = [this](int index, int id, TouchPhase phase, Vector2 position, Vector2 delta) {
        SCOPED_TRACE("touch " + std::to_string(index));
        const Touch touch = input_.GetTouch(index);
        EXPECT_EQ(touch.fingerId, id);
        EXPECT_EQ(touch.phase, phase);
        ExpectVector(touch.position, position.x, position.y);
        ExpectVector(touch.deltaPosition, delta.x, delta.y);
        EXPECT_EQ(touch.tapCount, 1);
    };

    input_.BeginTouch(1, Vector2(10.0f, 10.0f));
    EXPECT_EQ(input_.touchCount(), 0);
    Frame();
    // Fatal on purpose, here and at the later counts: GetTouch throws for an index that does not
    // exist, so a wrong count has to stop the test first.
    ASSERT_EQ(input_.touchCount(), 1);
    expectTouch(0, 1, TouchPhase::Began, Vector2(10.0f, 10.0f), Vector2(0.0f, 0.0f));

    input_.BeginTouch(2, Vector2(50.0f, 50.0f));
    // Both moves fall into one frame and are reported as one. The delta is measured from the
    // position shown in the last frame, not from the previous event: (15, 12) minus (10, 10) is
    // (5, 2).
    input_.MoveTouch(1, Vector2(12.0f, 11.0f));
    input_.MoveTouch(1, Vector2(15.0f, 12.0f));
    Frame();
    ASSERT_EQ(input_.touchCount(), 2);
    expectTouch(0, 1, TouchPhase::Moved, Vector2(15.0f, 12.0f), Vector2(5.0f, 2.0f));
    expectTouch(1, 2, TouchPhase::Began, Vector2(50.0f, 50.0f), Vector2(0.0f, 0.0f));

    input_.MoveTouch(1, Vector2(15.0f, 12.0f)); // same place: not a move
    Frame();
    ASSERT_EQ(input_.touchCount(), 2);
    expectTouch(0, 1, TouchPhase::Stationary, Vector2(15.0f, 12.0f), Vector2(0.0f, 0.0f));
    expectTouch(1, 2, TouchPhase::Stationary, Vector2(50.0f, 50.0f), Vector2(0.0f, 0.0f));

    // Finger 1 moves and lifts within the same frame. Ended takes precedence over Moved, but the
    // move is not lost: the touch ends at (16, 12) with a delta of (1, 0).
    input_.MoveTouch(2, Vector2(40.0f, 50.0f));
    input_.MoveTouch(1, Vector2(16.0f, 12.0f));
    input_.EndTouch(1);
    Frame();
    ASSERT_EQ(input_.touchCount(), 2);
    expectTouch(0, 1, TouchPhase::Ended, Vector2(16.0f, 12.0f), Vector2(1.0f, 0.0f));
    expectTouch(1, 2, TouchPhase::Moved, Vector2(40.0f, 50.0f), Vector2(-10.0f, 0.0f));

    input_.MoveTouch(1, Vector2(99.0f, 99.0f)); // already lifted: ignored
    // The lifted finger 1 drops out at the next poll, so finger 2 slides from index 1 to index 0.
    // An index is only good for one frame; fingerId is what identifies a touch.
    input_.CancelTouch(2);
    Frame();
    ASSERT_EQ(input_.touchCount(), 1);
    expectTouch(0, 2, TouchPhase::Canceled, Vector2(40.0f, 50.0f), Vector2(0.0f, 0.0f));
    ASSERT_EQ(input_.touches().size(), 1u);
    EXPECT_EQ(input_.touches()[0].fingerId, 2);

    // An ended or canceled touch is shown for exactly one frame. With the list empty, index 0
    // already equals the count and throws, as a negative index does.
    Frame();
    EXPECT_EQ(input_.touchCount(), 0);
    EXPECT_TRUE(input_.touches().empty());
    EXPECT_THROW((void)input_.GetTouch(0), ArgumentException);
    EXPECT_THROW((void)input_.GetTouch(-1), ArgumentException);
}

// A touch shows one phase per frame. When it begins and ends between two polls, the end is held
// back: the first frame shows Began, the second Ended, and the third nothing.
TEST_F(InputTest, ATapBetweenTwoFramesShowsBeganThenEnded)
{
    input_.BeginTouch(7, Vector2(3.0f, 4.0f));
    input_.EndTouch(7);
    Frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input_.touchCount(), 0);

    // The same finger id may come down again while its end is still to be shown.
    input_.BeginTouch(7, Vector2(1.0f, 1.0f));
    input_.EndTouch(7);
    Frame();
    // The first touch has shown Began and its end is still waiting. The new one becomes a second
    // entry, so for one frame two touches carry finger id 7: the old one ending at index 0 and the
    // new one beginning at index 1.
    input_.BeginTouch(7, Vector2(2.0f, 2.0f));
    Frame();
    ASSERT_EQ(input_.touchCount(), 2);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input_.GetTouch(1).phase, TouchPhase::Began);
    // The ended entry is gone and the new touch moves up to index 0. It has not moved since it
    // began, so it is Stationary.
    Frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, TouchCapacityAndSingleTouchMode)
{
    EXPECT_FALSE(input_.touchSupported());
    EXPECT_TRUE(input_.multiTouchEnabled());
    // Begins two touches more than the capacity. The surplus is turned away and the earliest are
    // kept, so the last slot holds id maxTouchCount - 1 and not one of the late ids.
    for (int id = 0; id < InputState::maxTouchCount + 2; ++id) {
        input_.BeginTouch(id, Vector2(static_cast<float>(id), 0.0f));
    }
    Frame();
    ASSERT_EQ(input_.touchCount(), InputState::maxTouchCount);
    EXPECT_EQ(input_.GetTouch(InputState::maxTouchCount - 1).fingerId, InputState::maxTouchCount - 1);
    for (int id = 0; id < InputState::maxTouchCount; ++id) {
        input_.EndTouch(id);
    }
    // Two polls are needed to empty the list: the first shows the touches as Ended, the second
    // removes them. The single-touch part below starts from no touches.
    Frame();
    Frame();
    ASSERT_EQ(input_.touchCount(), 0);

    // With multi-touch off, a second finger that comes down while the first is still on the screen
    // is not recorded, and its moves have no effect either.
    input_.SetMultiTouchEnabled(false);
    input_.BeginTouch(1, Vector2(0.0f, 0.0f));
    input_.BeginTouch(2, Vector2(5.0f, 5.0f));
    input_.MoveTouch(2, Vector2(6.0f, 6.0f));
    Frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).fingerId, 1);
}

TEST_F(InputTest, AxesFromKeys)
{
    struct Case {
        std::vector<KeyCode> held;
        float horizontal;
        float vertical;
    };
    // Each side of an axis counts once. A and LeftArrow together still give -1, not -2, and keys
    // on opposite sides cancel out to 0, even when one is a letter and the other an arrow.
    const std::vector<Case> cases = {
        {{}, 0.0f, 0.0f},
        {{KeyCode::RightArrow}, 1.0f, 0.0f},
        {{KeyCode::A}, -1.0f, 0.0f},
        {{KeyCode::D, KeyCode::W}, 1.0f, 1.0f},
        {{KeyCode::LeftArrow, KeyCode::RightArrow}, 0.0f, 0.0f},
        {{KeyCode::A, KeyCode::RightArrow, KeyCode::S}, 0.0f, -1.0f},
        {{KeyCode::LeftArrow, KeyCode::A, KeyCode::DownArrow}, -1.0f, -1.0f},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Pressed one by one because Hold takes an initializer list, which cannot be made from a
        // vector.
        for (KeyCode key : cases[i].held) {
            input_.PressKey(key);
        }
        Frame();
        // GetAxis must give the full value in the very first frame, just like GetAxisRaw: key
        // input is not eased in over time.
        EXPECT_FLOAT_EQ(input_.GetAxisRaw("Horizontal"), cases[i].horizontal);
        EXPECT_FLOAT_EQ(input_.GetAxis("Horizontal"), cases[i].horizontal);
        EXPECT_FLOAT_EQ(input_.GetAxisRaw("Vertical"), cases[i].vertical);
        // Lets go of the keys and polls once more, so that the next case starts with nothing held.
        input_.ReleaseAll();
        Frame();
    }
}

TEST_F(InputTest, InjectedAxisValuesCombineWithKeys)
{
    input_.SetAxisValue("Horizontal", 0.4f);
    EXPECT_FLOAT_EQ(input_.GetAxis("Horizontal"), 0.0f) << "seen before the next Poll";
    Frame();
    EXPECT_FLOAT_EQ(input_.GetAxis("Horizontal"), 0.4f);
    Frame();
    EXPECT_FLOAT_EQ(input_.GetAxisRaw("Horizontal"), 0.4f) << "an analog value stays until set again";

    // The key and the injected value are not added: -1 and 0.4 give -1, not -0.6.
    Hold({KeyCode::LeftArrow});
    EXPECT_FLOAT_EQ(input_.GetAxis("Horizontal"), -1.0f) << "the key is larger in magnitude";

    // The key has to go first, since at full magnitude it would compete with the new value. The
    // injected 2.5 is then cut to 1, while -0.3 lies within the range and passes unchanged.
    input_.ReleaseKey(KeyCode::LeftArrow);
    input_.SetAxisValue("Horizontal", 2.5f);
    input_.SetAxisValue("Vertical", -0.3f);
    Frame();
    EXPECT_FLOAT_EQ(input_.GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), -0.3f);
    // Fire1 is mostly read as a button, but it is a known axis name too, so this reads 0 and does
    // not throw.
    EXPECT_FLOAT_EQ(input_.GetAxis("Fire1"), 0.0f);

    // Axis names are matched with their case, unlike key names, so "horizontal" is as unknown as
    // "Steer".
    for (std::string_view name : {"Steer", "horizontal", ""}) {
        try {
            (void)input_.GetAxis(name);
            // ADD_FAILURE does not leave the test, so the remaining names are still tried.
            ADD_FAILURE() << "no exception for " << name;
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.message(), "Input Axis " + std::string(name) + " is not setup.");
        }
    }
    EXPECT_THROW((void)input_.GetAxisRaw("Steer"), ArgumentException);
    // The setter checks the name in the call itself; it does not wait for the next poll.
    EXPECT_THROW(input_.SetAxisValue("Steer", 1.0f), ArgumentException);
}

TEST_F(InputTest, ButtonsFollowTheirKeys)
{
    input_.PressKey(KeyCode::Space);
    Frame();
    // One key may drive several buttons: Space is bound to both Jump and Submit.
    for (std::string_view button : {"Jump", "Submit"}) {
        EXPECT_TRUE(input_.GetButton(button)) << button;
        EXPECT_TRUE(input_.GetButtonDown(button)) << button;
    }
    EXPECT_FALSE(input_.GetButton("Fire1"));
    Frame();
    EXPECT_TRUE(input_.GetButton("Jump"));
    EXPECT_FALSE(input_.GetButtonDown("Jump"));
    input_.ReleaseKey(KeyCode::Space);
    Frame();
    EXPECT_FALSE(input_.GetButton("Jump"));
    EXPECT_TRUE(input_.GetButtonUp("Jump"));

    const std::vector<std::pair<KeyCode, std::string_view>> bindings = {
        {KeyCode::LeftControl, "Fire1"},
        {KeyCode::Mouse0, "Fire1"},
        {KeyCode::LeftAlt, "Fire2"},
        {KeyCode::Mouse1, "Fire2"},
        {KeyCode::Return, "Submit"},
        {KeyCode::KeypadEnter, "Submit"},
        {KeyCode::Escape, "Cancel"},
    };
    // The tap leaves both edges in one frame and nothing held afterwards. Each row therefore
    // proves its own key, even where two rows name the same button.
    for (const auto& [key, button] : bindings) {
        input_.PressKey(key);
        input_.ReleaseKey(key);
        Frame();
        EXPECT_TRUE(input_.GetButtonDown(button)) << KeyName(key);
        EXPECT_TRUE(input_.GetButtonUp(button)) << KeyName(key);
        EXPECT_FALSE(input_.GetButton(button)) << KeyName(key);
    }

    try {
        (void)input_.GetButton("Fire3");
        FAIL() << "no exception";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.message(), "Input Button Fire3 is not setup.");
    }
    // Button names are matched with their case as well, so "jump" is not "Jump".
    EXPECT_THROW((void)input_.GetButtonDown("jump"), ArgumentException);
}

TEST_F(InputTest, AnAxisSetUpByTheGameTakesItsKeysAndItsBoundControls)
{
    // The fields are the name, the keys that pull towards -1, the keys that push towards 1, and
    // the controls. Throttle has no negative keys, and Steer listens to two controls.
    input_.SetAxis(
        {"Throttle", {}, {KeyCode::UpArrow, KeyCode::JoystickButton0}, {ControllerControl::RightTrigger}});
    input_.SetAxis({"Steer", {KeyCode::LeftArrow}, {KeyCode::RightArrow},
        {ControllerControl::DpadX, ControllerControl::LeftStickX}});
    Frame();
    EXPECT_FLOAT_EQ(input_.GetAxis("Throttle"), 0.0f);
    EXPECT_FALSE(input_.GetButton("Throttle"));

    // A control's value is the axis value; past halfway it holds the axis as a button.
    struct Step {
        float trigger;
        float value;
        Edges button;
    };
    // The button edges come from crossing the halfway point, not from a change of value. Going
    // from 0.3 to 0.8 presses it, 0.9 only keeps it held, 0.2 releases it, and 0 gives no further
    // edge.
    const Step steps[] = {
        {0.3f, 0.3f, {false, false, false}},
        {0.8f, 0.8f, {true, true, false}},
        {0.9f, 0.9f, {true, false, false}},
        {0.2f, 0.2f, {false, false, true}},
        {0.0f, 0.0f, {false, false, false}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("trigger " + std::to_string(step.trigger));
        // Kept so that the check after SetControlValue can show the old value still being read;
        // only Frame brings in the new one.
        const float before = input_.GetAxis("Throttle");
        input_.SetControlValue(ControllerControl::RightTrigger, step.trigger);
        EXPECT_FLOAT_EQ(input_.GetAxis("Throttle"), before) << "seen from the next Poll";
        Frame();
        EXPECT_FLOAT_EQ(input_.GetAxis("Throttle"), step.value);
        EXPECT_EQ(input_.GetButton("Throttle"), step.button.held);
        EXPECT_EQ(input_.GetButtonDown("Throttle"), step.button.down);
        EXPECT_EQ(input_.GetButtonUp("Throttle"), step.button.up);
    }

    // The largest in magnitude of the keys and the bound controls wins; controls are clamped.
    input_.SetControlValue(ControllerControl::LeftStickX, -0.4f);
    input_.SetControlValue(ControllerControl::DpadX, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(input_.GetAxis("Steer"), -0.4f);
    // The 3 is clamped to 1, which beats the -0.4 still coming from the stick.
    input_.SetControlValue(ControllerControl::DpadX, 3.0f);
    Frame();
    EXPECT_FLOAT_EQ(input_.GetAxis("Steer"), 1.0f);
    // DpadX still stands at 1, so the key's -1 ties with it in magnitude and the sign shows which
    // of the two was taken.
    Hold({KeyCode::LeftArrow});
    EXPECT_FLOAT_EQ(input_.GetAxis("Steer"), -1.0f) << "a key wins a tie";
    EXPECT_FLOAT_EQ(input_.GetAxis("Horizontal"), -1.0f) << "the standard axis reads the same key";
    EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), 0.0f) << "and is bound to no control";

    // Binding a name anew replaces its keys and controls; focus lost lets the controls go.
    input_.SetAxis({"Steer", {}, {KeyCode::D}, {}});
    EXPECT_FLOAT_EQ(input_.GetAxis("Steer"), 0.0f);
    input_.SetControlValue(ControllerControl::RightTrigger, 1.0f);
    Frame();
    // ReleaseAll works through the next poll and leaves an up edge on the button. ResetInputAxes,
    // further down, is checked without a poll and must leave no down edge behind.
    input_.ReleaseAll();
    Frame();
    EXPECT_FLOAT_EQ(input_.GetAxis("Throttle"), 0.0f);
    EXPECT_TRUE(input_.GetButtonUp("Throttle"));
    input_.SetControlValue(ControllerControl::RightTrigger, 1.0f);
    Frame();
    input_.ResetInputAxes();
    EXPECT_FLOAT_EQ(input_.GetAxis("Throttle"), 0.0f);
    EXPECT_FALSE(input_.GetButtonDown("Throttle"));

    // An axis needs a name; an empty description is refused.
    EXPECT_THROW(input_.SetAxis({}), ArgumentException);
    EXPECT_EQ(EnumName(ControllerControl::LeftTrigger), "LeftTrigger");
}

TEST_F(InputTest, AnyKeyAndAnyKeyDown)
{
    Frame();
    EXPECT_FALSE(input_.anyKey());
    EXPECT_FALSE(input_.anyKeyDown());
    // A mouse button counts as a key for anyKey and anyKeyDown.
    input_.PressMouseButton(2);
    Frame();
    EXPECT_TRUE(input_.anyKey());
    EXPECT_TRUE(input_.anyKeyDown());
    Frame();
    EXPECT_TRUE(input_.anyKey());
    EXPECT_FALSE(input_.anyKeyDown());
    input_.ReleaseMouseButton(2);
    // The tap is over before the poll, so nothing is held any more, yet its down edge alone makes
    // anyKeyDown true.
    input_.PressKey(KeyCode::JoystickButton3);
    input_.ReleaseKey(KeyCode::JoystickButton3);
    Frame();
    EXPECT_FALSE(input_.anyKey());
    EXPECT_TRUE(input_.anyKeyDown());
}

TEST_F(InputTest, TypedTextLastsOneFrameAndIsCutAtACharacter)
{
    // Pieces added between two polls are joined in order, and the backspace stays in the text as a
    // character; it does not delete the one before it.
    input_.AddText("ab");
    input_.AddText("\xC3\xA9\b");
    EXPECT_EQ(input_.inputString(), "");
    Frame();
    EXPECT_EQ(input_.inputString(), "ab\xC3\xA9\b");
    Frame();
    EXPECT_EQ(input_.inputString(), "");

    // The limit counts bytes. After this fill one byte is left: the two-byte character does not
    // fit and is not split, while the later "y" still takes the free byte and brings the text to
    // exactly maxTextLength.
    input_.AddText(std::string(InputState::maxTextLength - 1, 'x'));
    input_.AddText("\xC3\xA9"); // two bytes, one free: dropped whole
    input_.AddText("y");
    Frame();
    EXPECT_EQ(input_.inputString(), std::string(InputState::maxTextLength - 1, 'x') + "y");
}

// Each component is limited to -1 to 1 by itself, so -3 becomes -1 and 0.25 stays as it is. The
// vector is not scaled as a whole.
TEST_F(InputTest, AccelerationIsClampedPerComponent)
{
    input_.SetAcceleration(Vector3(0.25f, -3.0f, 1.5f));
    Frame();
    const Vector3 tilt = input_.acceleration();
    EXPECT_FLOAT_EQ(tilt.x, 0.25f);
    EXPECT_FLOAT_EQ(tilt.y, -1.0f);
    EXPECT_FLOAT_EQ(tilt.z, 1.0f);
}

// ReleaseAll behaves like a release of everything at once: the effects appear with the next Frame,
// and keys and mouse buttons get their up edge. Touches end as Canceled rather than Ended, so code
// that acts on a lifted finger can tell the difference.
TEST_F(InputTest, ReleaseAllEndsEverythingWithEdges)
{
    input_.PressKey(KeyCode::W);
    input_.PressMouseButton(1);
    input_.BeginTouch(3, Vector2(1.0f, 1.0f));
    input_.SetAxisValue("Vertical", 0.8f);
    Frame();
    input_.ReleaseAll();
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::W, {false, false, true}));
    EXPECT_TRUE(input_.GetMouseButtonUp(1));
    EXPECT_FALSE(input_.anyKey());
    EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), 0.0f);
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, ResetInputAxesClearsAtOnceWithoutEdges)
{
    input_.PressKey(KeyCode::D);
    input_.SetAxisValue("Vertical", 0.8f);
    input_.AddMouseScroll(Vector2(0.0f, 2.0f));
    Frame();
    // Unlike ReleaseAll this needs no poll and leaves no up edge. Keys, axes and scroll read as
    // untouched within the same frame.
    input_.ResetInputAxes();
    EXPECT_TRUE(KeyReads(input_, KeyCode::D, {false, false, false}));
    EXPECT_FLOAT_EQ(input_.GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(input_.anyKey());
    ExpectVector(input_.mouseScrollDelta(), 0.0f, 0.0f);

    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::D, {false, false, false})) << "held again only when pressed again";
    EXPECT_FLOAT_EQ(input_.GetAxis("Vertical"), 0.0f);
    // The reset already forgot that D was held, so its late release gives no up edge. Only a new
    // press makes the key show again.
    input_.ReleaseKey(KeyCode::D);
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::D, {false, false, false}));
    input_.PressKey(KeyCode::D);
    Frame();
    EXPECT_TRUE(KeyReads(input_, KeyCode::D, {true, true, false}));
}

TEST(InputFacade, ReadsNothingWithoutARuntime)
{
    // The whole test rests on this: with a Runtime still alive, the facade would read that one's
    // state.
    ASSERT_EQ(Runtime::current(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::touches().empty());
    // The facade hands back a default touch here, where an InputState with no touches would throw
    // for the same index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 0.0f);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::inputString(), "");
    Input::ResetInputAxes();
}

TEST(InputFacade, ReadsTheRuntimesInputState)
{
    RuntimeOptions options;
    options.seed = 1;
    // Constructing the Runtime is enough for the static Input calls below to reach its state; it
    // is not handed to them anywhere.
    Runtime runtime(options);
    InputState& input = runtime.input();
    input.PressKey(KeyCode::LeftShift);
    input.PressMouseButton(0);
    input.SetMousePosition(Vector2(100.0f, 50.0f));
    input.AddMouseScroll(Vector2(0.0f, -1.0f));
    input.BeginTouch(4, Vector2(8.0f, 9.0f));
    input.SetAcceleration(Vector3(0.0f, -1.0f, 0.0f));
    input.SetAxisValue("Horizontal", -0.5f);
    input.AddText("q");
    input.SetTouchSupported(true);
    // Polls directly instead of running a frame of the Runtime, so only the events fed above are
    // in play.
    input.Poll();

    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKeyDown("left shift"));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, -1.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::touches().size(), 1u);
    EXPECT_TRUE(Input::touchSupported());
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_FLOAT_EQ(Input::acceleration().y, -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_EQ(Input::inputString(), "q");
    EXPECT_THROW((void)Input::GetKey("nope"), ArgumentException);

    // Button 0 is also bound to Fire1, so one release has to show as an up edge in both.
    input.ReleaseMouseButton(0);
    input.Poll();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    // LeftShift has been held since the first poll. It reads as released right after this call, so
    // the facade's reset acts on the same state and at once.
    Input::ResetInputAxes();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_FALSE(Input::anyKey());
}

} // namespace
} // namespace engine
