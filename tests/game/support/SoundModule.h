#pragma once
// The framework's root with its pool and sound modules over a table of short tones, for tests that
// check what the race plays through the framework's sound module.

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Core/Sound/ListSoundSO.h"
#include "framework/Core/Sound/SoundManager.h"

#include "engine/audio/generators.h"
#include "tests/framework/support/FrameworkTest.h"

#include <memory>
#include <string>
#include <vector>

namespace lanesplit::testing {

struct SoundRow {
    const char* id;
    Zarvo::SoundType type;
    float seconds;
};

inline Zarvo::SoundManager* StartSoundModule(const std::vector<SoundRow>& rows)
{
    Zarvo::Main::SGameFrameworkComponents().Clear();
    auto table = std::make_shared<Zarvo::ListSoundSO>();
    for (const SoundRow& row : rows) {
        Zarvo::SoundData data;
        data.id = row.id;
        data.audioClip = engine::MakeTone(row.id, 440.0f, row.seconds, engine::Waveform::Sine, 0.1f);
        data.type = row.type;
        table->_listSoundInfos.push_back(data);
    }
    Zarvo::testing::RootSetup setup;
    setup.modules = Zarvo::ModuleType::PoolManager | Zarvo::ModuleType::SoundManager;
    setup.configInit->data.listSoundSo = table;
    Zarvo::testing::MakeRoot(setup);
    return Zarvo::Main::Sound();
}

// The module's sounds by id, with whether each is paused.
inline std::vector<std::string> ModuleSounds(const Zarvo::SoundManager& sound)
{
    std::vector<std::string> sounds;
    for (const auto& playing : sound.GetListSoundPlayings()) {
        sounds.push_back(playing->SoundData.id + (playing->IsPaused ? " paused" : ""));
    }
    return sounds;
}

} // namespace lanesplit::testing
