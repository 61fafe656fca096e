#pragma once
// A framework root with the pool and sound modules over a small sound table, on the recording
// audio back end: every play, stop and pause the sources make is in recorder().lines().

#include "framework/Core/Main/ConfigInit.h"
#include "framework/Core/Main/Main.h"
#include "framework/Core/Main/ModuleType.h"
#include "framework/Core/Sound/ListSoundSO.h"
#include "framework/Core/Sound/SoundManager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_world.h"
#include "engine/audio/generators.h"
#include "tests/framework/support/FrameworkTest.h"

#include <memory>
#include <string>
#include <vector>

namespace Zarvo::testing {

class SoundTest : public FrameworkTest {
protected:
    // A clip of that name and length, a quiet tone.
    static std::shared_ptr<engine::AudioClip> Clip(const std::string& name, float seconds)
    {
        return engine::MakeTone(
            name, 440.0f, seconds, engine::Waveform::Sine, 0.1f, {0.0f, 0.0f, 1.0f, 0.0f});
    }

    // A row whose clip is named like it.
    static SoundData Row(const std::string& id, SoundType type, float seconds, float volume = 1.0f,
        MinMaxFloat pitch = {1.0f, 1.0f})
    {
        SoundData row;
        row.id = id;
        row.audioClip = Clip(id, seconds);
        row.type = type;
        row.volume = volume;
        row.pitch = pitch;
        return row;
    }

    // The table: one-shot effects "click" (0.1 s) and "coin" (1 s, volume 0.5), music "menu" and
    // "race" (10 s, volume 0.8), and "ride_a" ... "ride_f" (music, 10 s) for the caps.
    static std::shared_ptr<ListSoundSO> Table()
    {
        auto table = std::make_shared<ListSoundSO>();
        table->_listSoundInfos = {Row("click", SoundType::SFX, 0.1f), Row("coin", SoundType::SFX, 1.0f, 0.5f),
            Row("menu", SoundType::MUSIC, 10.0f, 0.8f), Row("race", SoundType::MUSIC, 10.0f, 0.8f)};
        for (const char* name : {"ride_a", "ride_b", "ride_c", "ride_d", "ride_e", "ride_f"}) {
            table->_listSoundInfos.push_back(Row(name, SoundType::MUSIC, 10.0f));
        }
        return table;
    }

    // Starts the framework, kept across scene loads as the game's is, with the modules and the
    // table (none: no table in the configuration).
    SoundManager* StartSound(std::shared_ptr<ListSoundSO> table = Table(),
        ModuleType modules = ModuleType::PoolManager | ModuleType::SoundManager)
    {
        engine::GetOrAddSubsystem<engine::AudioWorld>()->StartRecording();
        RootSetup setup;
        setup.modules = modules;
        setup.isDestroyingOnLoad = true;
        setup.configInit->data.listSoundSo = std::move(table);
        root_ = MakeRoot(setup);
        return Main::Sound();
    }

    engine::AudioRecorder& recorder() { return *engine::GetOrAddSubsystem<engine::AudioWorld>()->recorder(); }
    std::vector<std::string> AudioLines() { return recorder().lines(); }
    // The ids of the sounds the module keeps, oldest first.
    static std::vector<std::string> Playing(const SoundManager& sound)
    {
        std::vector<std::string> ids;
        for (const auto& playing : sound.GetListSoundPlayings()) {
            ids.push_back(playing->SoundData.id);
        }
        return ids;
    }
    Main* root() const { return root_; }

private:
    Main* root_ = nullptr;
};

} // namespace Zarvo::testing
