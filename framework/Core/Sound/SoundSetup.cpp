/*
 * Builds a fully specified play request by taking over the id and clip and copying the remaining
 * settings unchecked.
 */
#include "framework/Core/Sound/SoundSetup.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/transform.h"

#include <utility>

namespace Zarvo {

// Unlike the volume, a missing pitch range stays empty, so a play by id still uses the table
// row's. Keep the initialisers in the members' declaration order, which differs from the
// parameters' order.
SoundSetup::SoundSetup(std::string id_, std::shared_ptr<engine::AudioClip> audioClip_, SoundType type_,
    float startTime_, bool loop_, std::optional<VolumeFade> volume, float playDelay_, int32_t priority_,
    std::optional<MinMaxFloat> pitch_, engine::Transform* transform_, int32_t minDistance_,
    int32_t maxDistance_)
    : id(std::move(id_))
    , audioClip(std::move(audioClip_))
    , type(type_)
    , startTime(startTime_)
    , loop(loop_)
    , volumeFade(volume.value_or(VolumeFade(0.0f, 1.0f, 0.0f)))
    , priority(priority_)
    , pitch(pitch_)
    , playDelay(playDelay_)
    , transform(transform_)
    , minDistance(minDistance_)
    , maxDistance(maxDistance_)
{
}

} // namespace Zarvo
