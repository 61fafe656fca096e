#pragma once
// Jitters the characters a "shake" link marks in a rich-text component with a strength that
// decays: every frame the text is laid out afresh and each marked character that is drawn moves as
// a whole by a random point of the unit circle times currentShakeAmount; then the strength drops by
// decayRate per second of scaled time, down to 0, where the shake stays off. With the defaults it
// fades out over the first half second.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <vector>

namespace engine {
class RichText;
struct TextInfo;
} // namespace engine

namespace Plintra {

class ShakeTextAnimation : public engine::Behaviour {
public:
    ShakeTextAnimation() = default;
    ShakeTextAnimation(const ShakeTextAnimation&) = default;
    ~ShakeTextAnimation() override;

    // The text animated: the one on this object when none is set when created.
    engine::Ref<engine::RichText> textMesh;
    float maxShakeAmount = 0.5f; // strength when created, in the text's units
    float decayRate = 1.0f; // strength lost per second of scaled time
    // The text's per-character layout: cached when created, refreshed every frame.
    engine::TextInfo* textInfo = nullptr;
    // Per character: inside a "shake" link; exactly one entry per character.
    std::vector<bool> shakeCharFlags;
    // maxShakeAmount when created.
    float currentShakeAmount = 0.0f;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Plintra
