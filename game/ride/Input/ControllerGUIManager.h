#pragma once
// The on-screen control groups of the in-race screen: each list of interface objects is shown or
// hidden as one group to fit the control settings (steering and throttle types, detached brakes,
// inverted layout). The in-race screen calls AdjustControllerGUI when it opens, and the settings
// manager when a control setting changes. Main thread only.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class GameObject;
}

class ControllerGUIManager : public engine::Behaviour {
public:
    using Group = std::vector<engine::Ref<engine::GameObject>>;

    ControllerGUIManager() = default;
    ControllerGUIManager(const ControllerGUIManager&) = default;
    ~ControllerGUIManager() override = default;

    void AdjustControllerGUI();

    Group goTiltList;
    Group goLeftHandleList;
    Group goLeftArrowLeftList;
    Group goLeftArrowRightList;
    Group goLeftThrottleBrakeList;
    Group goLeftBigBrakeList;
    Group goLeftBrakeList;
    Group goLeftBigThrottleList;
    Group goLeftThrottleList;
    Group goRightHandleList;
    Group goRightArrowLeftList;
    Group goRightArrowRightList;
    Group goRightThrottleBrakeList;
    Group goRightBigBrakeList;
    Group goRightBrakeList;
    Group goRightBigThrottleList;
    Group goRightThrottleList;
    Group goBottomBrakeList;

private:
    static void Show(const Group& group, bool shown);
};
