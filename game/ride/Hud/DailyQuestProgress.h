#pragma once
// The daily quests' progress as the race reports it: the start of a race of a mode, near misses
// and wheelies. The daily quests install one in the Runtime; without one the reports go nowhere.
// Main thread only.

#include "engine/core/runtime.h"

#include <cstdint>
#include <memory>

class DailyQuestProgress : public engine::Subsystem {
public:
    // The daily quests' types the race advances, by their stored values.
    enum class Quest : int32_t {
        PlayCareer = 1,
        PlayEndless = 2,
        PlayTimeTrials = 3,
        PlayPolice = 4,
        PlayRacing = 5,
        OvertakeVehicles = 6,
        PerformWheelies = 7,
    };

    ~DailyQuestProgress() override;

    static DailyQuestProgress* Current();
    // Makes `progress` the current Runtime's; throws when it has one already.
    static void Install(std::unique_ptr<DailyQuestProgress> progress);
    // Advances the first open quest of `type` by `amount`; nothing without installed quests.
    static void ProgressQuest(Quest type, int32_t amount);

protected:
    virtual void Progress(Quest type, int32_t amount) = 0;
};
