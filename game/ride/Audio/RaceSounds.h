#pragma once
// The race's sound effects, synthesised: crashes and impacts from filtered noise, horns from
// chords, the rewards from tones and arpeggios, rain and thunder from low noise.

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

// The clip of an effect slot of the race audio ("carCrash1", "rain", "buy2", ...); nullptr for a
// name that is not a slot.
std::shared_ptr<engine::AudioClip> MakeRaceSound(std::string_view slot);
