#pragma once
// Makes the characters a "wave" link marks in a rich-text component ride a sine wave: every frame
// the text is laid out afresh and each marked character that is drawn moves up by
// amplitude * sin(game time * frequency + i), i its index among the characters, so neighbours are
// one radian apart. Game time is scaled time.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class RichText;
struct TextInfo;
} // namespace engine

namespace Plintra {

class SineWaveTextAnimation : public engine::Behaviour {
public:
    SineWaveTextAnimation() = default;
    SineWaveTextAnimation(const SineWaveTextAnimation&) = default;
    ~SineWaveTextAnimation() override;

    // The text animated: the one on this object when none is set when created.
    engine::Ref<engine::RichText> textMesh;
    float frequency = 5.0f; // radians per second
    float amplitude = 5.0f; // in the text's units
    // The text's per-character layout: cached when created, refreshed every frame.
    engine::TextInfo* textInfo = nullptr;
    // Per character: inside a "wave" link. Kept while it is long enough for the text.
    std::vector<bool> animateCharFlags;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Plintra
