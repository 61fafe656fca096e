#pragma once
// The sound table asset the start-up configuration names (listSoundSo): the rows the sound module
// plays by id, and the caps of music and effect sounds that play at once.

#include "framework/Core/Sound/SoundData.h"

#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Zarvo {

class ListSoundSO : public engine::Object {
public:
    ListSoundSO();

    const std::vector<SoundData>& ListSoundInfos() const { return _listSoundInfos; }

    // Where the table's id list would be generated; not read at run time.
    std::string filePathSoundID = "Assets";
    int32_t maxCapacityMusic = 5;
    int32_t maxCapacitySFX = 25;
    std::vector<SoundData> _listSoundInfos;
};

} // namespace Zarvo
