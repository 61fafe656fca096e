/*
 * Finds its text in Awake and hands TextVertexUtils a function that lifts one character's quad,
 * with the phase taken from the game time at each Update.
 */
#include "uikit/Text/SineWaveTextAnimation.h"

#include "engine/core/time.h"
#include "engine/text/rich_text.h"
#include "uikit/Text/TextVertexUtils.h"

#include <cmath>

namespace Plintra {

SineWaveTextAnimation::~SineWaveTextAnimation() = default;

void SineWaveTextAnimation::Awake()
{
    if (!textMesh) {
        textMesh = GetComponent<engine::RichText>();
    }
    engine::RichText* text = textMesh.get();
    textInfo = text != nullptr ? &text->textInfo() : nullptr;
}

void SineWaveTextAnimation::Update()
{
    const float phase = engine::Time::time() * frequency;
    textInfo = TextVertexUtils::EditLinkedQuads(textMesh.get(), "wave", TextVertexUtils::FlagSize::AtLeast,
        animateCharFlags, [&](int32_t i, engine::Vector3* quad) {
            // One rise for all four corners keeps the letter's shape. With the amplitude at 5 and
            // the phase at 0, character 0 rises by 0 and character 1 by about 4.2.
            const float rise = amplitude * std::sin(phase + static_cast<float>(i));
            for (int corner = 0; corner < 4; ++corner) {
                quad[corner].y += rise;
            }
        });
}

} // namespace Plintra
