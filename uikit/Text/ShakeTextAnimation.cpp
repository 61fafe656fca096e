/*
 * Moves linked characters by random offsets whose size comes from currentShakeAmount, which Awake
 * fills from maxShakeAmount and Update lowers after use. Update goes on laying out the text when
 * the strength is 0, so setting currentShakeAmount above 0 starts the shake again.
 */
#include "uikit/Text/ShakeTextAnimation.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/text/rich_text.h"
#include "uikit/Text/TextVertexUtils.h"

namespace Plintra {

ShakeTextAnimation::~ShakeTextAnimation() = default;

void ShakeTextAnimation::Awake()
{
    if (!textMesh) {
        textMesh = GetComponent<engine::RichText>();
    }
    engine::RichText* text = textMesh.get();
    textInfo = text != nullptr ? &text->textInfo() : nullptr;
    currentShakeAmount = maxShakeAmount;
}

void ShakeTextAnimation::Update()
{
    if (currentShakeAmount > 0.0f) {
        textInfo = TextVertexUtils::EditLinkedQuads(textMesh.get(), "shake", TextVertexUtils::FlagSize::Exact,
            shakeCharFlags, [this](int32_t, engine::Vector3* quad) {
                // Drawn once per character, outside the corner loop, so the quad moves without
                // being distorted.
                const engine::Vector2 offset = engine::Random::insideUnitCircle() * currentShakeAmount;
                for (int corner = 0; corner < 4; ++corner) {
                    quad[corner].x += offset.x;
                    quad[corner].y += offset.y;
                }
            });
    } else {
        // Keeps textInfo and the flags in step with the text although nothing moves.
        textInfo = TextVertexUtils::LayOutAndFlag(
            textMesh.get(), "shake", TextVertexUtils::FlagSize::Exact, shakeCharFlags);
    }
    // Lowered last, so the first frame shakes at full strength. Stopping at 0 keeps the strength
    // from going negative.
    const float next = currentShakeAmount - decayRate * engine::Time::deltaTime();
    currentShakeAmount = next > 0.0f ? next : 0.0f;
}

} // namespace Plintra
