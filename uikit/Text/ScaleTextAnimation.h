#pragma once
// Pulses the size of the characters a "scale" link marks in a rich-text component: every frame the
// text is laid out afresh and each marked character that is drawn is scaled about the centre of its
// quad by 1 + scaleAmplitude * sin(game time * frequency + i), i its index among the characters, so
// neighbours pulse one radian apart. Game time is scaled time.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class RichText;
struct TextInfo;
} // namespace engine

namespace Plintra {

class ScaleTextAnimation : public engine::Behaviour {
public:
    ScaleTextAnimation() = default;
    ScaleTextAnimation(const ScaleTextAnimation&) = default;
    ~ScaleTextAnimation() override;

    // The text animated: the one on this object when none is set when created.
    engine::Ref<engine::RichText> textMesh;
    float frequency = 5.0f; // radians per second
    // The scale swings between 1 - scaleAmplitude and 1 + scaleAmplitude.
    float scaleAmplitude = 0.5f;
    // The text's per-character layout: cached when created, refreshed every frame.
    engine::TextInfo* textInfo = nullptr;
    // Per character: inside a "scale" link. Kept while it is long enough for the text.
    std::vector<bool> animateCharFlags;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Plintra
