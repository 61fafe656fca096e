/*
 * Forwards race reports to the progress subsystem held by the current Runtime, looking it up anew
 * for each report.
 */
#include "game/ride/Hud/DailyQuestProgress.h"

DailyQuestProgress::~DailyQuestProgress() = default;

DailyQuestProgress* DailyQuestProgress::Current()
{
    return engine::FindSubsystem<DailyQuestProgress>();
}

void DailyQuestProgress::Install(std::unique_ptr<DailyQuestProgress> progress)
{
    // Without a current Runtime, `progress` is destroyed when this returns.
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        runtime->AddSubsystem<DailyQuestProgress>(std::move(progress));
    }
}

void DailyQuestProgress::ProgressQuest(Quest type, int32_t amount)
{
    if (DailyQuestProgress* progress = Current()) {
        progress->Progress(type, amount);
    }
}
