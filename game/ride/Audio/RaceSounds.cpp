/*
 * Builds a clip for a slot name by looking the name up in a table of recipes and running the one
 * that matches. Most recipes feed a few numbers to one of the small helpers here, which fix an
 * envelope and hand over to an engine generator; two call a generator directly. The table is made
 * once, at the first request, but clips are not kept: each successful call synthesises a new one,
 * so a caller that plays a sound often should hold on to its clip.
 */
#include "game/ride/Audio/RaceSounds.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/generators.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Envelope;
using engine::Waveform;
using Clip = std::shared_ptr<engine::AudioClip>;

// A hit of noise: sharp attack, a decay to `sustain` and a release.
Clip Noise(std::string name, float held, float lowPass, float amplitude, float release, uint32_t seed,
    float sustain = 0.4f)
{
    // Decay is tied to `held`, so short and long hits keep their proportions: held 0.08 s gives a
    // decay of 0.04 s, held 0.5 s one of 0.25 s. With sustain 1 and release 0, as the scrape and
    // the rain pass, the decay has nothing to fall to and the level stays even.
    const Envelope envelope{.attack = 0.002f, .decay = held * 0.5f, .sustain = sustain, .release = release};
    return engine::MakeNoiseBurst(std::move(name), held, amplitude, envelope, lowPass, seed);
}

// A noise that swells and fades: a car rushing past.
Clip Whoosh(std::string name, float lowPass, uint32_t seed)
{
    // Sustain 1 with no decay leaves the slow attack and the release as the whole shape, without a
    // sharp peak at the start.
    const Envelope envelope{.attack = 0.25f, .decay = 0.0f, .sustain = 1.0f, .release = 0.35f};
    return engine::MakeNoiseBurst(std::move(name), 0.2f, 0.5f, envelope, lowPass, seed);
}

// All notes share one envelope and one waveform. The recipes go lower as the vehicle gets heavier:
// car notes start at 415.3, bus notes at 220, truck notes at 130.8, and the trucks add a third
// note.
Clip Horn(std::string name, std::initializer_list<float> notes, float held, Waveform waveform)
{
    const std::vector<float> frequencies(notes);
    const Envelope envelope{.attack = 0.01f, .decay = 0.05f, .sustain = 0.8f, .release = 0.08f};
    return engine::MakeChord(std::move(name), frequencies, held, waveform, 0.35f, envelope);
}

// A loop with one short note a beat: the clock tick and the coin counter.
Clip Ticks(std::string name, float bpm, std::initializer_list<float> notes, Waveform waveform)
{
    engine::MusicPattern pattern;
    pattern.bpm = bpm;
    // One step a beat makes `bpm` alone set the spacing of the notes: 60 gives one a second, 480
    // one every 0.125 s.
    pattern.stepsPerBeat = 1;
    // As many steps as notes, so the loop starts again right after the last note's step with no
    // silent steps added.
    pattern.steps = static_cast<int32_t>(notes.size());
    engine::MusicTrack track;
    track.waveform = waveform;
    track.amplitude = 0.3f;
    // Sustain 0 lets a note die away after about 0.031 s, although its step may last a full second
    // as in the clock tick. This is what makes it a tick and not a tone.
    track.envelope = Envelope{.attack = 0.001f, .decay = 0.03f, .sustain = 0.0f, .release = 0.01f};
    int32_t step = 0;
    for (float note : notes) {
        track.notes.push_back({.step = step++, .length = 1, .note = note, .velocity = 1.0f});
    }
    pattern.tracks.push_back(track);
    return engine::MakeMusicLoop(std::move(name), pattern);
}

// Softer than Horn: a triangle wave that falls to half its level and takes 0.3 s to release,
// against 0.08 s there.
Clip Chime(std::string name, std::initializer_list<float> notes, float held)
{
    const std::vector<float> frequencies(notes);
    const Envelope envelope{.attack = 0.005f, .decay = 0.2f, .sustain = 0.5f, .release = 0.3f};
    return engine::MakeChord(std::move(name), frequencies, held, Waveform::Triangle, 0.4f, envelope);
}

// A held tone that loops without a seam (no release, no attack click).
Clip HeldChord(std::string name, std::initializer_list<float> notes, float held)
{
    const std::vector<float> frequencies(notes);
    const Envelope envelope{.attack = 0.0f, .decay = 0.0f, .sustain = 1.0f, .release = 0.0f};
    return engine::MakeChord(std::move(name), frequencies, held, Waveform::Square, 0.3f, envelope);
}

// `slot` views a string literal of the table, so it stays valid for the whole run; a view of a
// temporary string would dangle. `make` takes the clip's name by value and moves it on to the
// generator.
struct Recipe {
    std::string_view slot;
    std::function<Clip(std::string)> make;
};

const std::vector<Recipe>& Recipes()
{
    // Slot names are unique here and must stay so, because the lookup stops at the first match.
    // Each noise recipe has its own seed (1 to 18), so variants of an effect do not start from the
    // same noise; a new one needs an unused number.
    static const std::vector<Recipe> recipes{
        {"carCrash1", [](std::string n) { return Noise(std::move(n), 0.5f, 1800.0f, 0.8f, 0.4f, 1); }},
        {"carCrash2", [](std::string n) { return Noise(std::move(n), 0.6f, 1500.0f, 0.8f, 0.45f, 2); }},
        {"carCrash3", [](std::string n) { return Noise(std::move(n), 0.7f, 1200.0f, 0.8f, 0.5f, 3); }},
        {"carCrash4", [](std::string n) { return Noise(std::move(n), 0.8f, 900.0f, 0.8f, 0.55f, 4); }},
        {"carImpact1", [](std::string n) { return Noise(std::move(n), 0.12f, 900.0f, 0.7f, 0.1f, 5); }},
        {"carImpact2", [](std::string n) { return Noise(std::move(n), 0.12f, 700.0f, 0.7f, 0.12f, 6); }},
        {"carImpact3", [](std::string n) { return Noise(std::move(n), 0.12f, 500.0f, 0.7f, 0.14f, 7); }},
        {"trafficPass1", [](std::string n) { return Whoosh(std::move(n), 600.0f, 8); }},
        {"trafficPass2", [](std::string n) { return Whoosh(std::move(n), 800.0f, 9); }},
        {"trafficPass3", [](std::string n) { return Whoosh(std::move(n), 1000.0f, 10); }},
        {"carHorn1",
            [](std::string n) {
                return Horn(std::move(n), {415.3f, 523.3f}, 0.45f, Waveform::Square);
            }},
        {"carHorn2",
            [](std::string n) {
                return Horn(std::move(n), {440.0f, 554.4f}, 0.4f, Waveform::Square);
            }},
        {"busHorn1",
            [](std::string n) {
                return Horn(std::move(n), {233.1f, 293.7f}, 0.6f, Waveform::Saw);
            }},
        {"busHorn2",
            [](std::string n) {
                return Horn(std::move(n), {220.0f, 277.2f}, 0.6f, Waveform::Saw);
            }},
        {"truckHorn1",
            [](std::string n) {
                return Horn(std::move(n), {146.8f, 185.0f, 220.0f}, 0.8f, Waveform::Saw);
            }},
        {"truckHorn2",
            [](std::string n) {
                return Horn(std::move(n), {130.8f, 164.8f, 196.0f}, 0.8f, Waveform::Saw);
            }},
        {"metalScrapeLoop",
            [](std::string n) { return Noise(std::move(n), 1.0f, 6000.0f, 0.4f, 0.0f, 11, 1.0f); }},
        {"coinLoop",
            [](std::string n) {
                // Four steps of 60 / 480 = 0.125 s make a loop of half a second.
                return Ticks(std::move(n), 480.0f, {84, 88, 91, 96}, Waveform::Triangle);
            }},
        {"explosion", [](std::string n) { return Noise(std::move(n), 0.9f, 400.0f, 0.9f, 0.8f, 12); }},
        {"hit", [](std::string n) { return Noise(std::move(n), 0.08f, 1200.0f, 0.8f, 0.06f, 13); }},
        {"levelUp",
            [](std::string n) {
                return Chime(std::move(n), {523.3f, 659.3f, 784.0f, 1046.5f}, 0.6f);
            }},
        {"featureUnlock",
            [](std::string n) {
                return engine::MakeChirp(std::move(n), 440.0f, 880.0f, 0.35f, Waveform::Triangle, 0.4f);
            }},
        {"missionReward",
            [](std::string n) {
                return Chime(std::move(n), {659.3f, 830.6f, 987.8f}, 0.5f);
            }},
        {"buy1",
            [](std::string n) {
                return Chime(std::move(n), {1318.5f, 1760.0f}, 0.12f);
            }},
        {"buy2",
            [](std::string n) {
                return Chime(std::move(n), {1396.9f, 1864.7f}, 0.12f);
            }},
        {"clockTick", [](std::string n) { return Ticks(std::move(n), 60.0f, {96}, Waveform::Square); }},
        {"buttonClick",
            [](std::string n) {
                return engine::MakeTone(std::move(n), 2000.0f, 0.02f, Waveform::Square, 0.3f);
            }},
        {"motorHorn",
            [](std::string n) {
                // The same two notes as carHorn2, but at an even level, since this horn sounds for
                // as long as the rider holds it.
                return HeldChord(std::move(n), {440.0f, 554.4f}, 0.5f);
            }},
        {"wheelieEnd", [](std::string n) { return Noise(std::move(n), 0.15f, 300.0f, 0.8f, 0.1f, 14); }},
        {"rain", [](std::string n) { return Noise(std::move(n), 1.0f, 3000.0f, 0.3f, 0.0f, 15, 1.0f); }},
        {"thunder1", [](std::string n) { return Noise(std::move(n), 0.6f, 250.0f, 0.9f, 1.0f, 16); }},
        {"thunder2", [](std::string n) { return Noise(std::move(n), 0.7f, 220.0f, 0.9f, 1.1f, 17); }},
        {"thunder3", [](std::string n) { return Noise(std::move(n), 0.8f, 200.0f, 0.9f, 1.2f, 18); }},
    };
    return recipes;
}

} // namespace

std::shared_ptr<engine::AudioClip> MakeRaceSound(std::string_view slot)
{
    for (const Recipe& recipe : Recipes()) {
        if (recipe.slot == slot) {
            // The clip is named after its slot.
            return recipe.make(std::string(slot));
        }
    }
    // The match is exact, including case, so "Rain" or an empty name ends up here.
    return nullptr;
}
