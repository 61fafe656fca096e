/*
 * Flash swaps the sprite's material for a set time and then restores the one recorded earlier. The
 * original is recorded once, at Start or at the first Flash, whichever comes first, and at most
 * one flash routine runs at a time.
 */
#include "uikit/VFX/FlashVFX.h"

#include "engine/graphics/material.h"
#include "engine/graphics/sprite_renderer.h"

#include <utility>

namespace Animations {

FlashVFX::FlashVFX(const FlashVFX& other)
    : Behaviour(other)
    , spriteRenderer(other.spriteRenderer)
    , flashMaterial(other.flashMaterial)
    , duration(other.duration)
    , originalMaterial(other.originalMaterial)
{
}

FlashVFX::~FlashVFX() = default;

void FlashVFX::Start()
{
    RecordOriginal();
}

void FlashVFX::RecordOriginal()
{
    // Only the first call records; a later one could come during a flash and take the flash
    // material for the original.
    if (originalRecorded_) {
        return;
    }
    originalRecorded_ = true;
    if (const engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        originalMaterial = sprite->sharedMaterial();
    }
}

void FlashVFX::Flash()
{
    // Before the first frame the sprite still has its own material: keep it, not the flash's.
    RecordOriginal();
    // Stops the earlier flash before it can restore the material, which would cut the new one
    // short. A repeated call thus restarts the full duration.
    if (flashRoutine && IsRoutineRunning(flashRoutine)) {
        StopRoutine(flashRoutine);
    }
    flashRoutine = StartRoutine(FlashRoutine());
}

engine::Routine FlashVFX::FlashRoutine()
{
    SetSpriteMaterial(flashMaterial);
    co_await engine::WaitForSeconds{duration};
    SetSpriteMaterial(originalMaterial);
    // Clears the handle so that the next Flash sees no routine to stop.
    flashRoutine = {};
}

void FlashVFX::SetSpriteMaterial(std::shared_ptr<engine::Material> material) const
{
    if (engine::SpriteRenderer* sprite = spriteRenderer.get()) {
        sprite->SetSharedMaterial(std::move(material));
    }
}

} // namespace Animations
