#pragma once
// Sound generators for content: every named sound of the game is made in code from tones, chords,
// noise bursts, chirps and short music loops, shaped by envelopes. Clips come out mono at 48 kHz.

#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class Waveform : int32_t {
    Sine = 0,
    Square = 1,
    Triangle = 2,
    Saw = 3,
    Noise = 4, // white noise; the frequency is not used
};

// Attack, decay, sustain, release. A note held for `held` seconds rises to 1 over the attack, falls
// to the sustain level over the decay and, from the end of the hold, fades to 0 over the release:
// it sounds for held + release seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;

    float Evaluate(float time, float held) const;
};

inline constexpr int32_t kGeneratedSampleRate = 48000;

// MIDI note number to frequency: 69 is 440 Hz, 60 middle C.
float MidiToFrequency(float note);

std::shared_ptr<AudioClip> MakeTone(std::string name, float frequency, float held,
    Waveform waveform = Waveform::Sine, float amplitude = 0.5f, const Envelope& envelope = {});
// The notes share the amplitude equally.
std::shared_ptr<AudioClip> MakeChord(std::string name, std::span<const float> frequencies, float held,
    Waveform waveform = Waveform::Sine, float amplitude = 0.5f, const Envelope& envelope = {});
// White noise, low-passed at `lowPass` Hz when that is above 0, scaled so its peak is the
// amplitude. The same seed gives the same clip.
std::shared_ptr<AudioClip> MakeNoiseBurst(std::string name, float held, float amplitude = 0.5f,
    const Envelope& envelope = {}, float lowPass = 0.0f, uint32_t seed = 1);
// A tone whose frequency sweeps exponentially from `from` to `to` over the held time.
std::shared_ptr<AudioClip> MakeChirp(std::string name, float from, float to, float held,
    Waveform waveform = Waveform::Sine, float amplitude = 0.5f, const Envelope& envelope = {});

struct MusicNote {
    int32_t step = 0; // start, in steps from the start of the loop
    int32_t length = 1; // held for this many steps
    float note = 60.0f; // MIDI note number (not used by noise tracks)
    float velocity = 1.0f;
};

struct MusicTrack {
    Waveform waveform = Waveform::Square;
    float amplitude = 0.2f;
    Envelope envelope{};
    // The frequency of each note ends at this multiple of its start (a kick drum: about 0.3).
    float pitchEnd = 1.0f;
    float lowPass = 0.0f; // noise tracks: low-pass in Hz, 0 for white
    std::vector<MusicNote> notes{};
};

struct MusicPattern {
    float bpm = 120.0f;
    int32_t stepsPerBeat = 4;
    int32_t steps = 16;
    std::vector<MusicTrack> tracks{};
};

// A loop exactly `steps` steps long; the tails of notes that run past the end come in at the start,
// so the clip loops without a seam.
std::shared_ptr<AudioClip> MakeMusicLoop(std::string name, const MusicPattern& pattern);

struct ClipLayer {
    const AudioClip* clip = nullptr;
    float gain = 1.0f;
    float offset = 0.0f; // seconds from the start of the mix
};

// Sums clips (layers of one sound, or a sequence through their offsets). The result is stereo when
// any layer is; its length covers every layer. Layers must be at 48 kHz (others are skipped with an
// error line).
std::shared_ptr<AudioClip> MixClips(std::string name, std::span<const ClipLayer> layers);

} // namespace engine
