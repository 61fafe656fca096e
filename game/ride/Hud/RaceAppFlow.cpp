/*
 * Looks up and installs the app flow as a subsystem of the current Runtime; without a Runtime,
 * Install discards it.
 */
#include "game/ride/Hud/RaceAppFlow.h"

RaceAppFlow::~RaceAppFlow() = default;

RaceAppFlow* RaceAppFlow::Current()
{
    return engine::FindSubsystem<RaceAppFlow>();
}

void RaceAppFlow::Install(std::unique_ptr<RaceAppFlow> flow)
{
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        runtime->AddSubsystem<RaceAppFlow>(std::move(flow));
    }
}
