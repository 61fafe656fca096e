#pragma once
// A material flash: Flash() draws the sprite with flashMaterial for `duration` seconds of scaled
// time, then with the material it had before its first frame. A flash started during another
// replaces it and ends `duration` after the newer call. A flash asked for before the first frame
// records the material it replaces, so that the sprite still gets its own back.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <memory>

namespace engine {
class Material;
class SpriteRenderer;
} // namespace engine

namespace Animations {

class FlashVFX : public engine::Behaviour {
public:
    FlashVFX() = default;
    // A copy flashes on its own; it has no flash running.
    FlashVFX(const FlashVFX& other);
    ~FlashVFX() override;

    // Records the sprite's material, unless a flash already did.
    void Start() override;
    void Flash();
    float Duration() const { return duration; }

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<engine::Material> flashMaterial;
    float duration = 0.0f; // seconds
    std::shared_ptr<engine::Material> originalMaterial;
    engine::RoutineHandle flashRoutine;

private:
    bool originalRecorded_ = false;

    void RecordOriginal();
    engine::Routine FlashRoutine();
    void SetSpriteMaterial(std::shared_ptr<engine::Material> material) const;
};

} // namespace Animations
