/*
 * Checks which on-screen control groups ControllerGUIManager shows for combinations of steering,
 * throttle, detached brakes and inverted sides. The fixture puts one named object into each group,
 * and a table test sets the static ControllerStates, calls AdjustControllerGUI and compares the
 * names of the active objects. One manager serves all rows, so a group left over from the previous
 * layout shows up as a failure too.
 */
#include "game/ride/Input/ControllerGUIManager.h"

#include "game/ride/Data/ControllerStates.h"

#include "engine/core/game_object.h"
#include "tests/game/support/RideTest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using lanesplit::testing::RideTest;

constexpr int kGroups = 18;
// The order is shared with the groups array in the constructor: index i names the object placed in
// group i. Changing one list without the other would report the wrong groups, and the expected
// strings follow this order as well.
const std::array<const char*, kGroups> kNames = {"Tilt", "LeftHandle", "LeftArrowLeft", "LeftArrowRight",
    "LeftThrottleBrake", "LeftBigBrake", "LeftBrake", "LeftBigThrottle", "LeftThrottle", "RightHandle",
    "RightArrowLeft", "RightArrowRight", "RightThrottleBrake", "RightBigBrake", "RightBrake",
    "RightBigThrottle", "RightThrottle", "BottomBrake"};

class ControllerGUIManagerTest : public RideTest {
protected:
    ControllerGUIManagerTest()
    {
        manager = engine::GameObject::Create("Controls")->AddComponent<ControllerGUIManager>();
        // Pointers to the manager's own lists, so the loop below fills the real groups and not
        // copies of them.
        ControllerGUIManager::Group* groups[kGroups] = {&manager->goTiltList, &manager->goLeftHandleList,
            &manager->goLeftArrowLeftList, &manager->goLeftArrowRightList, &manager->goLeftThrottleBrakeList,
            &manager->goLeftBigBrakeList, &manager->goLeftBrakeList, &manager->goLeftBigThrottleList,
            &manager->goLeftThrottleList, &manager->goRightHandleList, &manager->goRightArrowLeftList,
            &manager->goRightArrowRightList, &manager->goRightThrottleBrakeList,
            &manager->goRightBigBrakeList, &manager->goRightBrakeList, &manager->goRightBigThrottleList,
            &manager->goRightThrottleList, &manager->goBottomBrakeList};
        for (int i = 0; i < kGroups; ++i) {
            objects[i] = engine::GameObject::Create(kNames[static_cast<size_t>(i)]);
            groups[i]->emplace_back(objects[i]);
        }
        // An emptied slot in a group is skipped.
        manager->goTiltList.emplace_back(nullptr);
    }

    // The names of the groups shown, joined by spaces.
    std::string Shown() const
    {
        std::string out;
        for (int i = 0; i < kGroups; ++i) {
            if (objects[i]->activeSelf()) {
                out += out.empty() ? "" : " ";
                out += kNames[static_cast<size_t>(i)];
            }
        }
        return out;
    }

    ControllerGUIManager* manager = nullptr;
    engine::GameObject* objects[kGroups] = {};
};

TEST_F(ControllerGUIManagerTest, EachControlLayoutShowsItsGroups)
{
    // One layout: the four settings and the exact text Shown() must return for them.
    struct Case {
        SteeringType steering;
        ThrottleType throttle;
        bool detach, invert;
        const char* shown;
    };
    using S = SteeringType;
    using T = ThrottleType;
    // Detached brakes matter for tilt alone in these rows: buttons with manual throttle and both
    // flags set still keep brake and throttle together on one side. With automatic throttle,
    // inverting does not move the button layout either, since it already uses both sides.
    const Case cases[] = {
        // Tilt with detached brakes: big brake left, big throttle right; swapped when inverted.
        {S::Tilt, T::Manual, true, false,
            "Tilt LeftThrottleBrake LeftBigBrake RightThrottleBrake RightBigThrottle"},
        {S::Tilt, T::Manual, true, true,
            "Tilt LeftThrottleBrake LeftBigThrottle RightThrottleBrake RightBigBrake"},
        // With automatic throttle a big brake on both sides.
        {S::Tilt, T::Auto, true, false,
            "Tilt LeftThrottleBrake LeftBigBrake RightThrottleBrake RightBigBrake"},
        // Otherwise the pedals sit on the right, on the left when inverted.
        {S::Tilt, T::Manual, false, false, "Tilt RightThrottleBrake RightBrake RightThrottle"},
        {S::Tilt, T::Manual, false, true, "Tilt LeftThrottleBrake LeftBrake LeftThrottle"},
        {S::Tilt, T::Auto, false, false, "Tilt RightThrottleBrake RightBigBrake"},
        {S::Buttons, T::Manual, false, false,
            "LeftArrowLeft LeftArrowRight RightThrottleBrake RightBrake RightThrottle"},
        {S::Buttons, T::Manual, true, true,
            "LeftThrottleBrake LeftBrake LeftThrottle RightArrowLeft RightArrowRight"},
        // Buttons with automatic throttle: one arrow at each side and the bottom brake.
        {S::Buttons, T::Auto, false, false, "LeftArrowLeft RightArrowRight BottomBrake"},
        {S::Buttons, T::Auto, true, true, "LeftArrowLeft RightArrowRight BottomBrake"},
        {S::Handlebar, T::Manual, false, false, "LeftHandle RightThrottleBrake RightBrake RightThrottle"},
        {S::Handlebar, T::Auto, false, true, "LeftThrottleBrake LeftBigBrake RightHandle"},
        {S::Gamepad, T::Manual, true, false, ""},
        {S::Gamepad, T::Auto, false, true, ""},
    };
    // All four settings are written for each row because they are static and would otherwise carry
    // over from the row before.
    for (const Case& c : cases) {
        ControllerStates::steeringType = c.steering;
        ControllerStates::throttleType = c.throttle;
        ControllerStates::detachBrakes = c.detach;
        ControllerStates::invertControls = c.invert;
        manager->AdjustControllerGUI();
        // The enums are printed as numbers, so a failing row is found by its steering and throttle
        // values together with the two flags.
        EXPECT_EQ(Shown(), c.shown) << static_cast<int>(c.steering) << " " << static_cast<int>(c.throttle)
                                    << " detach " << c.detach << " invert " << c.invert;
    }
}

} // namespace
