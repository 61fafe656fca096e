/*
 * Finds its text in Awake and hands TextVertexUtils a function that resizes one character's quad,
 * which Update does anew with the current time as the phase.
 */
#include "uikit/Text/ScaleTextAnimation.h"

#include "engine/core/time.h"
#include "engine/text/rich_text.h"
#include "uikit/Text/TextVertexUtils.h"

#include <cmath>

namespace Plintra {

ScaleTextAnimation::~ScaleTextAnimation() = default;

void ScaleTextAnimation::Awake()
{
    if (!textMesh) {
        textMesh = GetComponent<engine::RichText>();
    }
    engine::RichText* text = textMesh.get();
    textInfo = text != nullptr ? &text->textInfo() : nullptr;
}

void ScaleTextAnimation::Update()
{
    const float phase = engine::Time::time() * frequency;
    textInfo = TextVertexUtils::EditLinkedQuads(textMesh.get(), "scale", TextVertexUtils::FlagSize::AtLeast,
        animateCharFlags, [&](int32_t i, engine::Vector3* quad) {
            // Corners 0 and 2 are opposite each other, so their midpoint is the centre. It is
            // taken before the loop, which overwrites them.
            const engine::Vector3 centre = (quad[0] + quad[2]) * 0.5f;
            const float scale = 1.0f + scaleAmplitude * std::sin(phase + static_cast<float>(i));
            for (int corner = 0; corner < 4; ++corner) {
                // At a scale of 1.5 a corner 10 units from the centre goes to 15.
                quad[corner] = centre + (quad[corner] - centre) * scale;
            }
        });
}

} // namespace Plintra
