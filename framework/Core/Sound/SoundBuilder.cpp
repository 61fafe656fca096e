/*
 * Gathers the settings of one sound and hands them to the sound module. The setters only store:
 * nothing is checked or played until PlayWithID or PlayWithClip passes the values on. A play
 * leaves the settings as they were, so one builder can play again, changed or unchanged.
 */
#include "framework/Core/Sound/SoundBuilder.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Sound/SoundManager.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/transform.h"

#include <utility>

namespace Zarvo {

SoundBuilder& SoundBuilder::SetId(std::string id)
{
    _id = std::move(id);
    return *this;
}

SoundBuilder& SoundBuilder::SetClip(std::shared_ptr<engine::AudioClip> audioClip)
{
    _audioClip = std::move(audioClip);
    return *this;
}

SoundBuilder& SoundBuilder::SetAudioType(SoundType audioType)
{
    _audioType = audioType;
    return *this;
}

SoundBuilder& SoundBuilder::SetStartTime(float startTime)
{
    _startTime = startTime;
    return *this;
}

SoundBuilder& SoundBuilder::SetLoop(bool loop)
{
    _loop = loop;
    return *this;
}

SoundBuilder& SoundBuilder::SetPlayDelay(float playDelay)
{
    _playDelay = playDelay;
    return *this;
}

SoundBuilder& SoundBuilder::SetPriority(int32_t priority)
{
    _priority = priority;
    return *this;
}

SoundBuilder& SoundBuilder::SetPitch(MinMaxFloat pitch)
{
    _pitch = pitch;
    return *this;
}

// A null transform makes the sound flat: SoundManager then leaves the source's position alone and
// sets no spatial blend. The distances are passed on either way.
SoundBuilder& SoundBuilder::Set3D(engine::Transform* transform, int32_t minDistance, int32_t maxDistance)
{
    _transform = transform;
    _minDistance = minDistance;
    _maxDistance = maxDistance;
    return *this;
}

SoundBuilder& SoundBuilder::SetVolume(VolumeFade volume)
{
    _volume = volume;
    return *this;
}

SoundBuilder& SoundBuilder::PlayWithID()
{
    if (SoundManager* sound = Main::Sound()) {
        sound->Play(_id, _volume, _startTime, _loop, _playDelay, _priority, _pitch, _transform.get(),
            _minDistance, _maxDistance);
    }
    return *this;
}

// Uses the clip and the type; the id plays no part here.
SoundBuilder& SoundBuilder::PlayWithClip()
{
    if (SoundManager* sound = Main::Sound()) {
        sound->PlayAudioClip(_audioClip, _audioType, _volume, _startTime, _loop, _playDelay, _priority,
            _pitch, _transform.get(), _minDistance, _maxDistance);
    }
    return *this;
}

} // namespace Zarvo
