/*
 * Checks that the sound table and the list of names the game plays agree in both directions. The
 * one test builds the table, starts the sound manager on it, then takes each name through lookup,
 * clip checks and playback, and last searches the log for errors.
 */
#include "app/content/sound_table.h"

#include "framework/Core/Sound/SoundManager.h"
#include "framework/Core/Sound/SoundSetup.h"
#include "tests/framework/Core/Sound/SoundTest.h"
#include "tests/framework/support/LogLines.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace lanesplit {
namespace {

class SoundTableTest : public Zarvo::testing::SoundTest { };

// The largest sample of a clip.
float Peak(const engine::AudioClip& clip)
{
    // The buffer takes the samples of all channels together: a stereo clip of 100 samples needs
    // 200 floats.
    std::vector<float> samples(static_cast<size_t>(clip.samples() * clip.channels()));
    clip.GetData(samples, 0);
    float peak = 0.0f;
    for (const float sample : samples) {
        // Samples swing to both sides of zero, so the absolute value counts: -0.8 and 0.5 give a
        // peak of 0.8. A clip without samples gives 0, which fails the loudness check below.
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

TEST_F(SoundTableTest, EveryNameTheGamePlaysIsARowWithAClipNamedLikeItThatPlays)
{
    // The names the screens, the race and the modes hand the sound module.
    const struct {
        const char* id;
        Zarvo::SoundType type;
    } used[] = {{"ui_click", Zarvo::SoundType::SFX}, {"ui_confirm", Zarvo::SoundType::SFX},
        {"ui_transition_slide", Zarvo::SoundType::SFX}, {"ui_garage_appear", Zarvo::SoundType::SFX},
        {"ui_select_mode_appear", Zarvo::SoundType::SFX}, {"ui_ingame_appear", Zarvo::SoundType::SFX},
        {"ui_finish_appear", Zarvo::SoundType::SFX}, {"ui_finish_winner", Zarvo::SoundType::SFX},
        {"ui_finish_coin_count", Zarvo::SoundType::SFX}, {"ui_lose", Zarvo::SoundType::SFX},
        {"ui_star_achieve", Zarvo::SoundType::SFX}, {"ui_level_up", Zarvo::SoundType::SFX},
        {"ui_new_stage_unlock", Zarvo::SoundType::SFX}, {"ui_notify_complete", Zarvo::SoundType::SFX},
        {"ui_notify_fail", Zarvo::SoundType::SFX}, {"ui_spin_spin", Zarvo::SoundType::SFX},
        {"ui_spin_flash", Zarvo::SoundType::SFX}, {"ui_spin_reward", Zarvo::SoundType::SFX},
        {"ui_find_match_complete", Zarvo::SoundType::SFX}, {"count_down_3_to_1", Zarvo::SoundType::SFX},
        {"count_down_go", Zarvo::SoundType::SFX}, {"hit_1", Zarvo::SoundType::SFX},
        {"hit_2", Zarvo::SoundType::SFX}, {"hit_3", Zarvo::SoundType::SFX},
        {"kick_impact_1", Zarvo::SoundType::SFX}, {"kick_impact_2", Zarvo::SoundType::SFX},
        {"police_siren_1", Zarvo::SoundType::SFX}, {"music_main_1", Zarvo::SoundType::MUSIC},
        {"music_gameplay_1", Zarvo::SoundType::MUSIC}, {"music_gameplay_2", Zarvo::SoundType::MUSIC},
        {"music_win", Zarvo::SoundType::MUSIC}};
    const std::shared_ptr<Zarvo::ListSoundSO> table = MakeSoundTable();
    EXPECT_EQ(table->maxCapacityMusic, 5);
    EXPECT_EQ(table->maxCapacitySFX, 25);
    ASSERT_EQ(table->ListSoundInfos().size(), SoundNames().size());
    // The names in the list are distinct and each must be found below, so equal sizes mean that
    // the table has no row the list lacks. A sound added to the table needs an entry here too.
    EXPECT_EQ(SoundNames().size(), std::size(used));

    Zarvo::SoundManager* sound = StartSound(table);
    for (const auto& name : used) {
        const Zarvo::SoundData* row = sound->GetSoundInfo(name.id);
        ASSERT_NE(row, nullptr) << name.id;
        EXPECT_EQ(row->type, name.type) << name.id;
        ASSERT_NE(row->audioClip, nullptr) << name.id;
        EXPECT_EQ(row->audioClip->name(), name.id);
        // Heard, and never clipped.
        EXPECT_GT(Peak(*row->audioClip), 0.05f) << name.id;
        EXPECT_LE(Peak(*row->audioClip), 1.0f) << name.id;
        // Music loops for a while; effects are short.
        if (name.type == Zarvo::SoundType::MUSIC) {
            EXPECT_GE(row->audioClip->length(), 4.0f) << name.id;
        } else {
            EXPECT_LE(row->audioClip->length(), 2.5f) << name.id;
        }

        Zarvo::SoundSetup request;
        request.id = name.id;
        request.loop = name.type == Zarvo::SoundType::MUSIC;
        // The loop starts 27 effects without running a frame in between, more than the 25 of
        // maxCapacitySFX, and each must still get a source that plays. The four music names stay
        // below their limit of 5.
        engine::AudioSource* source = sound->PlayID(request);
        ASSERT_NE(source, nullptr) << name.id;
        // Compares the clip objects, so another clip with the same name would not do.
        EXPECT_EQ(source->clip(), row->audioClip);
        EXPECT_TRUE(source->isPlaying()) << name.id;
    }
    // Read after the loop, so that the lines logged by the start and by each PlayID are covered.
    for (const std::string& line : Zarvo::testing::ZarvoLines(log())) {
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    }
}

} // namespace
} // namespace lanesplit
