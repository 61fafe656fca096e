#pragma once
// The audio listener: the ears of the scene (its object's transform) and the global volume and
// pause.

#include "engine/core/behaviour.h"

namespace engine {

// The first active and enabled listener places 3D sound; without one, sound is heard from the
// origin facing +Z.
class AudioListener : public Behaviour {
public:
    // Master volume of all sound, [0, 1], default 1.
    static float volume();
    static void SetVolume(float volume);
    // Pauses every source except those that ignore the listener pause; they resume where they were.
    // Engine sounds are not paused.
    static bool pause();
    static void SetPause(bool paused);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};

} // namespace engine
