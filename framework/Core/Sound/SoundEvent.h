#pragma once
// A component that plays or stops a list of sound requests, by id or by clip: when called, or, for
// every live one at once, when the observer topic "SoundEvent" is notified. It listens to the topic
// only when the observer module exists as it wakes.

#include "framework/Core/Sound/SoundSetup.h"

#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "engine/core/enum_names.h"

#include <cstdint>
#include <vector>

namespace Zarvo {

enum class ETypePlay : int32_t {
    ID = 0,
    Clip = 1,
};
LANESPLIT_ENUM_NAMES(ETypePlay, ID, Clip)

class SoundEvent : public engine::Behaviour {
public:
    SoundEvent();
    SoundEvent(const SoundEvent&) = default;
    ~SoundEvent() override;

    // Plays every request in order: PlayClip with Clip, PlayID otherwise.
    void Play();
    // The topic's callback; the value is not used.
    void Play(const engine::Boxed& data);
    // Stops every request's clip (Clip) or id, in order.
    void Stop();

    ETypePlay typePlay = ETypePlay::ID;
    // Set in the scene; one empty request to start with.
    std::vector<SoundSetup> soundSetupInfo;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Zarvo
