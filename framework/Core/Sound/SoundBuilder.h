#pragma once
// A fluent play request: each setter stores its value and returns the builder, and the plays hand
// everything to the sound module. A builder always passes a ramp and a pitch range, so the table
// row's volume and pitch are never used through it.
//
//   SoundBuilder().SetId("ui_confirm").SetVolume(VolumeFade(0.0f, 0.8f, 0.2f)).PlayWithID();

#include "framework/Core/Sound/SoundData.h"
#include "framework/Utility/MinMaxFloat.h"

#include "engine/core/object.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
class Transform;
} // namespace engine

namespace Zarvo {

class SoundBuilder {
public:
    SoundBuilder& SetId(std::string id);
    SoundBuilder& SetClip(std::shared_ptr<engine::AudioClip> audioClip);
    SoundBuilder& SetAudioType(SoundType audioType);
    SoundBuilder& SetStartTime(float startTime);
    SoundBuilder& SetLoop(bool loop);
    SoundBuilder& SetPlayDelay(float playDelay);
    SoundBuilder& SetPriority(int32_t priority);
    SoundBuilder& SetPitch(MinMaxFloat pitch);
    SoundBuilder& Set3D(engine::Transform* transform, int32_t minDistance, int32_t maxDistance);
    SoundBuilder& SetVolume(VolumeFade volume);

    // Main::Sound()->Play with the id / PlayAudioClip with the clip and type; nothing without the
    // sound module.
    SoundBuilder& PlayWithID();
    SoundBuilder& PlayWithClip();

    std::string _id;
    std::shared_ptr<engine::AudioClip> _audioClip;
    SoundType _audioType = SoundType::SFX;
    float _startTime = 0.0f;
    bool _loop = false;
    float _playDelay = 0.0f;
    engine::Ref<engine::Transform> _transform;
    VolumeFade _volume{1.0f, 1.0f, 0.0f};
    int32_t _priority = 128;
    MinMaxFloat _pitch{1.0f, 1.0f};
    int32_t _minDistance = 1;
    int32_t _maxDistance = 500;
};

} // namespace Zarvo
