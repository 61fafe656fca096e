/*
 * Synthesises the game's sounds and packs them into the framework's sound table. One static row
 * list holds each sound's id, type, volume and a function that makes its clip; both public
 * functions walk that list, so names and table entries share one order and a new row reaches both.
 * The row list holds no audio: a clip comes into being when the table is built, and each build
 * makes new ones. Small helpers sequence notes, stack chords, layer impacts and write music
 * patterns, and the rows pass them their own numbers.
 */
#include "app/content/sound_table.h"

#include "framework/Core/Sound/SoundData.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/generators.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace lanesplit {
namespace {

using engine::Envelope;
using engine::MidiToFrequency;
using engine::Waveform;
using Clip = std::shared_ptr<engine::AudioClip>;

// These envelopes are shared, so a change to one is heard in every sound built on it: kBlip shapes
// arpeggio notes and the music's lead, kSoft chords and pitch sweeps, kHit both layers of an
// impact.
constexpr Envelope kBlip{0.002f, 0.04f, 0.3f, 0.05f};
constexpr Envelope kSoft{0.01f, 0.1f, 0.6f, 0.2f};
constexpr Envelope kHit{0.001f, 0.08f, 0.0f, 0.05f};

// Notes played one after another, each `step` seconds after the one before.
Clip Arpeggio(const std::string& name, std::initializer_list<float> notes, float step, float held,
    Waveform waveform = Waveform::Square, float amplitude = 0.3f)
{
    // The layers hold raw pointers into the clips, so parts must keep the clips alive until
    // MixClips returns. Growth of the vector moves the shared pointers but not the clips, so
    // earlier layers stay valid.
    std::vector<Clip> parts;
    std::vector<engine::ClipLayer> layers;
    float offset = 0.0f;
    for (const float note : notes) {
        parts.push_back(engine::MakeTone(name, MidiToFrequency(note), held, waveform, amplitude, kBlip));
        layers.push_back({parts.back().get(), 1.0f, offset});
        // Only step sets the spacing, not held. With step 0.1 and held 0.2, four notes start at 0,
        // 0.1, 0.2 and 0.3, so each one still sounds when the next begins.
        offset += step;
    }
    return engine::MixClips(name, layers);
}

Clip Chord(const std::string& name, std::initializer_list<float> notes, float held, float amplitude = 0.4f)
{
    std::vector<float> frequencies;
    // The engine's chord maker takes frequencies, while callers give MIDI note numbers, where 69
    // is 440 Hz and 12 more doubles the frequency.
    for (const float note : notes) {
        frequencies.push_back(MidiToFrequency(note));
    }
    return engine::MakeChord(name, frequencies, held, Waveform::Triangle, amplitude, kSoft);
}

// An impact: a low thump under a burst of filtered noise.
Clip Impact(const std::string& name, float thump, float lowPass, uint32_t seed)
{
    // The pitch falls to 40% of its start: a thump of 120 slides from 120 Hz to 48 Hz in 0.12
    // seconds.
    const Clip body = engine::MakeChirp(name, thump, thump * 0.4f, 0.12f, Waveform::Sine, 0.5f, kHit);
    const Clip crack = engine::MakeNoiseBurst(name, 0.1f, 0.4f, kHit, lowPass, seed);
    // Both layers start at 0 so thump and noise land together. The pointers are borrowed from body
    // and crack, which live until the function returns.
    const std::array<engine::ClipLayer, 2> layers{{{body.get(), 1.0f, 0.0f}, {crack.get(), 1.0f, 0.0f}}};
    return engine::MixClips(name, layers);
}

// A looping tune of one four-beat bar per chord root: a bass on the roots, the chords held, and a
// lead arpeggio over them, with a kick on every beat.
Clip MusicLoop(const std::string& name, float bpm, std::initializer_list<float> roots, bool minor, float lead)
{
    engine::MusicPattern pattern;
    pattern.bpm = bpm;
    pattern.stepsPerBeat = 4;
    // A bar is 4 beats of 4 steps, so 16 steps; four roots give 64 steps, which at 120 bpm last 8
    // seconds. The 16 here, stepsPerBeat and the step arithmetic in the loops below must change
    // together.
    pattern.steps = static_cast<int32_t>(roots.size()) * 16;

    // Each track starts with an empty note list, which the loop over the roots fills bar by bar.
    engine::MusicTrack bass{Waveform::Triangle, 0.3f, {0.005f, 0.1f, 0.7f, 0.05f}, 1.0f, 0.0f, {}};
    engine::MusicTrack pad{Waveform::Square, 0.06f, {0.05f, 0.2f, 0.6f, 0.2f}, 1.0f, 0.0f, {}};
    engine::MusicTrack melody{Waveform::Square, 0.09f, kBlip, 1.0f, 0.0f, {}};
    engine::MusicTrack kick{Waveform::Sine, 0.35f, {0.001f, 0.12f, 0.0f, 0.02f}, 0.3f, 0.0f, {}};
    engine::MusicTrack hat{Waveform::Noise, 0.05f, {0.001f, 0.03f, 0.0f, 0.01f}, 1.0f, 8000.0f, {}};
    // The third lies 3 semitones above the root in minor and 4 in major. The one flag covers every
    // bar, so a tune can't mix minor and major chords.
    const float third = minor ? 3.0f : 4.0f;
    int32_t bar = 0;
    for (const float root : roots) {
        const int32_t start = bar * 16;
        for (int32_t beat = 0; beat < 4; ++beat) {
            // The bass plays an octave under the root and holds for 3 of the beat's 4 steps,
            // leaving a gap before the next note.
            bass.notes.push_back({start + beat * 4, 3, root - 12.0f, 1.0f});
            kick.notes.push_back({start + beat * 4, 1, 48.0f, 1.0f});
            // Two steps after the beat is halfway to the next one, so the hat falls between the
            // kicks. In the second bar, beat 0 has its kick at step 16 and its hat at 18.
            hat.notes.push_back({start + beat * 4 + 2, 1, 0.0f, 0.8f});
        }
        for (const float interval : {0.0f, third, 7.0f}) {
            pad.notes.push_back({start, 16, root + interval, 0.8f});
        }
        // Offsets in semitones from the raised root. For root 57 in minor with lead 12, the bar
        // plays 69, 72, 76, 81, 76, 72, 76, 84.
        const std::array<float, 8> steps{0.0f, third, 7.0f, 12.0f, 7.0f, third, 7.0f, 12.0f + third};
        for (int32_t i = 0; i < 8; ++i) {
            // Eight notes two steps apart fill the bar exactly: the last begins at step 14 of 16.
            melody.notes.push_back({start + i * 2, 1, root + lead + steps[static_cast<size_t>(i)], 0.9f});
        }
        ++bar;
    }
    // The tracks are copied into the pattern, so this has to come after the loop; notes added to
    // the local tracks later would not be heard.
    pattern.tracks = {bass, pad, melody, kick, hat};
    return engine::MakeMusicLoop(name, pattern);
}

// A recipe for one sound. The id is a view, so it must refer to text that outlives the row, as the
// string literals in Rows() do; make receives the id as the name for its clip.
struct SoundRow {
    std::string_view id;
    Zarvo::SoundType type;
    float volume;
    std::function<Clip(const std::string&)> make;
};

const std::vector<SoundRow>& Rows()
{
    using Zarvo::SoundType;
    // Built once, on the first call, and shared by later calls. Building it stores the functions
    // without running them, so asking for the names costs no synthesis.
    static const std::vector<SoundRow> rows{
        {"ui_click", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return engine::MakeTone(n, 1200.0f, 0.02f, Waveform::Square, 0.25f, kBlip);
            }},
        {"ui_confirm", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Arpeggio(n, {76, 83}, 0.07f, 0.08f);
            }},
        {"ui_transition_slide", SoundType::SFX, 0.8f,
            [](const std::string& n) {
                return engine::MakeNoiseBurst(n, 0.25f, 0.3f, {0.08f, 0.1f, 0.5f, 0.1f}, 2500.0f, 7);
            }},
        {"ui_garage_appear", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return engine::MakeChirp(n, 300.0f, 900.0f, 0.25f, Waveform::Triangle, 0.4f, kSoft);
            }},
        {"ui_select_mode_appear", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return engine::MakeChirp(n, 400.0f, 1200.0f, 0.2f, Waveform::Triangle, 0.4f, kSoft);
            }},
        {"ui_ingame_appear", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                // This sweep falls, where those of the garage and mode selection rise.
                return engine::MakeChirp(n, 600.0f, 300.0f, 0.2f, Waveform::Triangle, 0.4f, kSoft);
            }},
        {"ui_finish_appear", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Chord(n, {60, 64, 67}, 0.4f);
            }},
        {"ui_finish_winner", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Arpeggio(n, {72, 76, 79, 84}, 0.1f, 0.2f);
            }},
        {"ui_finish_coin_count", SoundType::SFX, 0.8f,
            [](const std::string& n) {
                return Arpeggio(n, {88, 95}, 0.05f, 0.05f, Waveform::Square, 0.2f);
            }},
        {"ui_lose", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Arpeggio(n, {67, 63, 60}, 0.18f, 0.2f, Waveform::Triangle, 0.4f);
            }},
        {"ui_star_achieve", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Arpeggio(n, {84, 88, 91}, 0.06f, 0.15f, Waveform::Sine, 0.4f);
            }},
        {"ui_level_up", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Arpeggio(n, {60, 64, 67, 72, 76}, 0.08f, 0.15f);
            }},
        {"ui_new_stage_unlock", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Arpeggio(n, {67, 72, 79}, 0.1f, 0.25f, Waveform::Triangle, 0.4f);
            }},
        {"ui_notify_complete", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Arpeggio(n, {79, 84}, 0.08f, 0.12f, Waveform::Sine, 0.4f);
            }},
        {"ui_notify_fail", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Arpeggio(n, {55, 54}, 0.12f, 0.15f, Waveform::Saw, 0.25f);
            }},
        {"ui_spin_spin", SoundType::SFX, 0.8f,
            [](const std::string& n) {
                return engine::MakeChirp(n, 200.0f, 800.0f, 1.5f, Waveform::Saw, 0.15f, kSoft);
            }},
        {"ui_spin_flash", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return engine::MakeTone(n, 1760.0f, 0.05f, Waveform::Sine, 0.3f, kBlip);
            }},
        {"ui_spin_reward", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Chord(n, {72, 76, 79, 84}, 0.6f);
            }},
        {"ui_find_match_complete", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return Arpeggio(n, {69, 76, 81}, 0.07f, 0.2f);
            }},
        {"count_down_3_to_1", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                return engine::MakeTone(n, 880.0f, 0.15f, Waveform::Square, 0.3f, kBlip);
            }},
        {"count_down_go", SoundType::SFX, 1.0f,
            [](const std::string& n) {
                // An octave above the 880 Hz count tone and held longer, so the start stands out
                // from the count.
                return engine::MakeTone(n, 1760.0f, 0.4f, Waveform::Square, 0.3f, kSoft);
            }},
        {"hit_1", SoundType::SFX, 1.0f, [](const std::string& n) { return Impact(n, 120.0f, 1500.0f, 11); }},
        {"hit_2", SoundType::SFX, 1.0f, [](const std::string& n) { return Impact(n, 100.0f, 2200.0f, 12); }},
        {"hit_3", SoundType::SFX, 1.0f, [](const std::string& n) { return Impact(n, 140.0f, 1200.0f, 13); }},
        {"kick_impact_1", SoundType::SFX, 1.0f,
            [](const std::string& n) { return Impact(n, 180.0f, 3000.0f, 21); }},
        {"kick_impact_2", SoundType::SFX, 1.0f,
            [](const std::string& n) { return Impact(n, 160.0f, 3500.0f, 22); }},
        {"police_siren_1", SoundType::SFX, 0.7f,
            [](const std::string& n) {
                const Clip up = engine::MakeChirp(n, 650.0f, 1000.0f, 0.45f, Waveform::Triangle, 0.3f, kSoft);
                const Clip down
                    = engine::MakeChirp(n, 1000.0f, 650.0f, 0.45f, Waveform::Triangle, 0.3f, kSoft);
                // Two clips serve four layers: rise and fall alternate at half-second starts, each
                // sweep being 0.45 seconds long, for two full cycles.
                const std::array<engine::ClipLayer, 4> layers{{{up.get(), 1.0f, 0.0f},
                    {down.get(), 1.0f, 0.5f}, {up.get(), 1.0f, 1.0f}, {down.get(), 1.0f, 1.5f}}};
                return engine::MixClips(n, layers);
            }},
        {"music_main_1", SoundType::MUSIC, 0.6f,
            [](const std::string& n) {
                // With the minor flag, each root gets a minor chord: 57 gives 57, 60, 64 and 53
                // gives 53, 56, 60. Four bars at 100 bpm last 9.6 seconds.
                return MusicLoop(n, 100.0f, {57, 53, 60, 55}, true, 12.0f);
            }},
        {"music_gameplay_1", SoundType::MUSIC, 0.6f,
            [](const std::string& n) {
                return MusicLoop(n, 140.0f, {52, 52, 48, 50}, true, 12.0f);
            }},
        {"music_gameplay_2", SoundType::MUSIC, 0.6f,
            [](const std::string& n) {
                return MusicLoop(n, 132.0f, {55, 50, 52, 48}, false, 12.0f);
            }},
        {"music_win", SoundType::MUSIC, 0.7f,
            [](const std::string& n) {
                return MusicLoop(n, 120.0f, {60, 65, 67, 60}, false, 12.0f);
            }},
    };
    return rows;
}

} // namespace

std::span<const std::string_view> SoundNames()
{
    // Static because the caller gets a span, which owns nothing: the vector has to outlive the
    // call. It is filled once, and its views refer to the literals behind the row ids.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const SoundRow& row : Rows()) {
            out.push_back(row.id);
        }
        return out;
    }();
    return names;
}

std::shared_ptr<Zarvo::ListSoundSO> MakeSoundTable()
{
    auto table = std::make_shared<Zarvo::ListSoundSO>();
    table->maxCapacityMusic = 5;
    table->maxCapacitySFX = 25;
    // Runs every row's maker in turn, so the whole cost of synthesis falls within this call and
    // nothing is kept for the next one.
    for (const SoundRow& row : Rows()) {
        Zarvo::SoundData data;
        data.id = std::string(row.id);
        data.type = row.type;
        data.volume = row.volume;
        // The group follows from the type, so a row can't disagree with itself; a type other than
        // MUSIC lands in the SFX group.
        data.group = row.type == Zarvo::SoundType::MUSIC ? "Music" : "SFX";
        // The id must be set by now, since it becomes the clip's name, and stopping or finding a
        // sound by id relies on the two being equal.
        data.audioClip = row.make(data.id);
        table->_listSoundInfos.push_back(std::move(data));
    }
    return table;
}

} // namespace lanesplit
