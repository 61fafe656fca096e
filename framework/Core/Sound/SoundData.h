#pragma once
// The records of the sound table and of play requests: the sound types, a volume ramp, and one row
// of the table (also the record kept for a playing sound).

#include "framework/Utility/MinMaxFloat.h"

#include "engine/core/enum_names.h"
#include "engine/io/json_record.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace Zarvo {

enum class SoundType : int32_t {
    MUSIC = 0,
    SFX = 1,
};
LANESPLIT_ENUM_NAMES(SoundType, MUSIC, SFX)

// A volume ramp from `init` to `target` over `duration` seconds of scaled game time; a duration of
// 0 or less is no ramp, and the sound plays at `target`.
struct VolumeFade {
    float init = 0.0f;
    float target = 1.0f;
    float duration = 0.0f;

    VolumeFade() = default;
    VolumeFade(float init_, float target_, float duration_)
        : init(init_)
        , target(target_)
        , duration(duration_)
    {
    }

    LANESPLIT_RECORD(VolumeFade, init, target, duration)
};

struct SoundData {
    // The name that plays it (Play).
    std::string id;
    std::shared_ptr<engine::AudioClip> audioClip;
    SoundType type = SoundType::SFX;
    // The volume of a request that brings no ramp.
    float volume = 1.0f;
    // The pitch range of a request that brings none.
    MinMaxFloat pitch{1.0f, 1.0f};
    // A label of the table; nothing reads it.
    std::string group = "Default";
};

} // namespace Zarvo
