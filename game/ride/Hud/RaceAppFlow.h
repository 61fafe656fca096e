#pragma once
// The app flow's ways out of a race, as the in-race and result screens' buttons take them: back to
// the menu, into the next race, on to the next campaign level. The app flow installs one in the
// Runtime; without one the buttons only stop the race's sounds. Main thread only.

#include "game/ride/Data/GameTypes.h"

#include "engine/core/runtime.h"

#include <memory>
#include <optional>

class RaceAppFlow : public engine::Subsystem {
public:
    ~RaceAppFlow() override;

    static RaceAppFlow* Current();
    // Makes `flow` the current Runtime's; throws when it has one already.
    static void Install(std::unique_ptr<RaceAppFlow> flow);

    // Back to the menu; `onSelectMode` may hold no value.
    virtual void OnMenu(bool isLoadScene, std::optional<bool> onSelectMode) = 0;
    virtual void OnStartIngame(bool isLoading, EModeGame modeGame) = 0;
    virtual void OnNextLevelCampaign() = 0;
};
