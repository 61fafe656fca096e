/*
 * Forwards each static call to the module registered with the current Runtime, looked up afresh on
 * each call, so none of the static calls holds a pointer to it.
 */
#include "game/ride/Audio/RaceSoundModule.h"

RaceSoundModule::~RaceSoundModule() = default;

RaceSoundModule* RaceSoundModule::Current()
{
    return engine::FindSubsystem<RaceSoundModule>();
}

void RaceSoundModule::Install(std::unique_ptr<RaceSoundModule> module)
{
    // Without a current Runtime `module` is not stored and is destroyed on return.
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        runtime->AddSubsystem<RaceSoundModule>(std::move(module));
    }
}

void RaceSoundModule::PauseAll()
{
    if (RaceSoundModule* module = Current()) {
        module->PauseAllSounds();
    }
}

void RaceSoundModule::ResumeAll()
{
    if (RaceSoundModule* module = Current()) {
        module->ResumeAllSounds();
    }
}

void RaceSoundModule::Play(const RaceSoundRequest& request)
{
    if (RaceSoundModule* module = Current()) {
        module->PlaySound(request);
    }
}
