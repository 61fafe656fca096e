/*
 * Start finds the drawable, gives it a private material and keeps a shared pointer to it; Update
 * pushes the current values into that material. Because both hold the same instance, writing to it
 * changes what is drawn without touching the material other objects may share.
 */
#include "uikit/VFX/DissolveControlVFX.h"

#include "engine/core/log.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"

#include <string>

namespace {

// Copies the given material, or builds a new one from the named shader when there is none, so the
// result is never null.
std::shared_ptr<engine::Material> CopyOf(
    const std::shared_ptr<engine::Material>& material, std::string_view shader)
{
    return material ? std::make_shared<engine::Material>(*material)
                    : std::make_shared<engine::Material>(std::string(shader));
}

} // namespace

// The material pointer is left null on purpose: copying it would make Update drive the source
// object's material until this component's own Start has run.
DissolveControlVFX::DissolveControlVFX(const DissolveControlVFX& other)
    : Behaviour(other)
    , dissolveValue(other.dissolveValue)
    , texture(other.texture)
{
}

DissolveControlVFX::~DissolveControlVFX() = default;

void DissolveControlVFX::Start()
{
    // A renderer wins over UI graphics, and the return keeps the later lookups from replacing the
    // instance.
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        // A renderer without a material draws with its kind's default one.
        const std::string_view fallback = dynamic_cast<engine::SpriteRenderer*>(renderer) != nullptr
            ? engine::Material::spritesDefaultShader
            : engine::Material::standardShader;
        dissolveMaterialInstance = CopyOf(renderer->sharedMaterial(), fallback);
        renderer->SetMaterial(dissolveMaterialInstance);
        return;
    }
    // The two UI kinds are handled through their common Graphic base, with the raw image tried
    // only when there is no image.
    engine::Graphic* graphic = GetComponent<engine::Image>();
    if (graphic == nullptr) {
        graphic = GetComponent<engine::RawImage>();
    }
    if (graphic != nullptr) {
        dissolveMaterialInstance = CopyOf(graphic->material(), engine::Material::uiDefaultShader);
        graphic->SetMaterial(dissolveMaterialInstance);
        return;
    }
    // The instance stays null after this, so Update does nothing on such an object.
    engine::Debug::LogWarning(
        "DissolveControlVFX found no compatible renderer (Renderer, SpriteRenderer, Image or RawImage) on "
            + gameObject()->name(),
        gameObject());
}

void DissolveControlVFX::Update()
{
    if (!dissolveMaterialInstance) {
        return;
    }
    dissolveMaterialInstance->SetFloat("_DissolveThreshold", dissolveValue);
    // Without a texture, the copy keeps the noise it took over from its source material.
    if (texture) {
        dissolveMaterialInstance->SetTexture("_NoiseTex", texture);
    }
}
