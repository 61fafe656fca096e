#pragma once
// What the race asks of the framework's sound module: pausing and resuming every sound it plays,
// and playing one of its sounds by name (the button click). The race reaches it only through here:
// the Runtime's RaceSoundModule answers, installed by whoever owns the sound module (tests install
// a recording one); without one installed the calls do nothing. Main thread only.

#include "engine/core/runtime.h"

#include <cstdint>
#include <memory>
#include <string>

// A sound of the module's table to play, with the settings the race passes.
struct RaceSoundRequest {
    std::string id;
    float startTime = 0.0f;
    bool loop = false;
    float delay = 0.0f;
    int32_t priority = 128;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
};

class RaceSoundModule : public engine::Subsystem {
public:
    ~RaceSoundModule() override;

    // The Runtime's module, nullptr when none is installed.
    static RaceSoundModule* Current();
    // Makes `module` the current Runtime's sound module; throws when it has one already.
    static void Install(std::unique_ptr<RaceSoundModule> module);

    static void PauseAll();
    static void ResumeAll();
    static void Play(const RaceSoundRequest& request);

protected:
    virtual void PauseAllSounds() = 0;
    virtual void ResumeAllSounds() = 0;
    // No volume ramp, no pitch range and no position.
    virtual void PlaySound(const RaceSoundRequest& request) = 0;
};
