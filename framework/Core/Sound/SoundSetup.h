#pragma once
// A play request handed to the sound module: by table id (PlayID) or by clip (PlayClip). The
// screens fill `id` and leave the rest at the defaults of a new request.

#include "framework/Core/Sound/SoundData.h"
#include "framework/Utility/MinMaxFloat.h"

#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioClip;
class Transform;
} // namespace engine

namespace Zarvo {

struct SoundSetup {
    // A new request: no ramp and no pitch range, so a play by id takes the table row's.
    SoundSetup() = default;
    // Every field; a missing `volume` becomes the ramp (0, 1, 0), so such a request always brings
    // a ramp and the row's volume is not used.
    SoundSetup(std::string id_, std::shared_ptr<engine::AudioClip> audioClip_, SoundType type_,
        float startTime_, bool loop_, std::optional<VolumeFade> volume, float playDelay_, int32_t priority_,
        std::optional<MinMaxFloat> pitch_, engine::Transform* transform_, int32_t minDistance_,
        int32_t maxDistance_);

    std::string id;
    std::shared_ptr<engine::AudioClip> audioClip;
    SoundType type = SoundType::SFX;
    float startTime = 0.0f;
    bool loop = false;
    std::optional<VolumeFade> volumeFade;
    int32_t priority = 128;
    std::optional<MinMaxFloat> pitch;
    // Seconds of scaled game time before the start.
    float playDelay = 0.0f;
    // The 3D position; none plays a 2D sound.
    engine::Ref<engine::Transform> transform;
    int32_t minDistance = 1;
    int32_t maxDistance = 500;
};

} // namespace Zarvo
