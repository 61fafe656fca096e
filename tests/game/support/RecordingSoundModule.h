#pragma once
// A sound module for headless tests: every pause, resume and play the race asks of it, in call
// order ("PauseAll", "Play ui_click").

#include "game/ride/Audio/RaceSoundModule.h"

#include <string>
#include <vector>

namespace lanesplit::testing {

class RecordingSoundModule : public RaceSoundModule {
public:
    // Installs a recorder in the current Runtime and returns it (the Runtime owns it).
    static RecordingSoundModule& Install()
    {
        auto made = std::make_unique<RecordingSoundModule>();
        RecordingSoundModule& recorder = *made;
        RaceSoundModule::Install(std::move(made));
        return recorder;
    }

    std::vector<std::string> calls;
    std::vector<RaceSoundRequest> plays;

protected:
    void PauseAllSounds() override { calls.emplace_back("PauseAll"); }
    void ResumeAllSounds() override { calls.emplace_back("ResumeAll"); }
    void PlaySound(const RaceSoundRequest& request) override
    {
        calls.push_back("Play " + request.id);
        plays.push_back(request);
    }
};

} // namespace lanesplit::testing
