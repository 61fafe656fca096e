#pragma once
// The game's sound table, the asset the start-up configuration hands the sound module
// (data.listSoundSo): every sound name the screens, the race and the modes play through
// Main::Sound(), each with a clip synthesised for it and named like its row (stopping by id and
// looking up a playing clip compare clip names). Music rows are loops of the MUSIC type; the rest
// are one-shot effects.

#include "framework/Core/Sound/ListSoundSO.h"

#include <memory>
#include <span>
#include <string_view>

namespace lanesplit {

// The names of the table's rows, in table order.
std::span<const std::string_view> SoundNames();

// A new table with every row of SoundNames() and the caps of music and effect sounds (5 and 25).
std::shared_ptr<Zarvo::ListSoundSO> MakeSoundTable();

} // namespace lanesplit
