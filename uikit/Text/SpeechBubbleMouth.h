#pragma once
// A talking mouth that follows a SpeechBubble: its sprite opens on every vowel the bubble types and
// closes shortly after the last one (closeDelay, then closeSpeed seconds of scaled time), while an
// optional closed-mouth object is hidden for as long as the mouth is open.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {
class SpriteRenderer;
}

namespace Plintra {

class SpeechBubble;

class SpeechBubbleMouth : public engine::Behaviour {
public:
    SpeechBubbleMouth() = default;
    SpeechBubbleMouth(const SpeechBubbleMouth&) = default;
    ~SpeechBubbleMouth() override;

    // Shows the open mouth and (re)schedules the closing.
    void Open();
    // Schedules hiding the open mouth.
    void Close();
    // Hides the open mouth and shows hideOnOpen.
    void HideMouth();

    engine::Ref<SpeechBubble> speechBubble;
    // The local scale set when created.
    engine::Vector3 closedScale;
    float openSpeed = 0.025f; // not read
    float closeSpeed = 0.02f; // seconds from closing to hiding the sprite
    float closeDelay = 0.05f; // seconds from the last vowel to closing
    // Hidden while the mouth is open.
    engine::Ref<engine::GameObject> hideOnOpen;
    // The authored local scale, remembered when created.
    engine::Vector3 openScale;
    // The open-mouth picture on the same object.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Plintra
