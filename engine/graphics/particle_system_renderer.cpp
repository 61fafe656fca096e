/*
 * Registers the renderer with the RenderWorld while it is active and finds the ParticleSystem
 * whose particles it draws.
 */
#include "engine/graphics/particle_system_renderer.h"

#include "engine/core/game_object.h"
#include "engine/graphics/render_world.h"
#include "engine/particles/particle_system.h"

namespace engine {

// system_ is left out on purpose of the copied fields: the copy looks up the system on its own
// object at first use.
ParticleSystemRenderer::ParticleSystemRenderer(const ParticleSystemRenderer& other)
    : Renderer(other)
    , renderMode_(other.renderMode_)
    , lengthScale_(other.lengthScale_)
    , velocityScale_(other.velocityScale_)
{
}

ParticleSystemRenderer::~ParticleSystemRenderer() = default;

ParticleSystem* ParticleSystemRenderer::particleSystem() const
{
    ParticleSystem* system = system_.get();
    // Looks again when nothing is remembered or the remembered system sits on another object; a
    // failed lookup is repeated on the next call.
    if (system == nullptr || system->gameObject() != gameObject()) {
        system = gameObject() != nullptr ? gameObject()->GetComponent<ParticleSystem>() : nullptr;
        system_ = system;
    }
    return system;
}

void ParticleSystemRenderer::OnActivated()
{
    if (RenderWorld* world = GetOrAddSubsystem<RenderWorld>()) {
        world->Add(this);
    }
}

void ParticleSystemRenderer::OnDeactivated()
{
    if (RenderWorld* world = FindSubsystem<RenderWorld>()) {
        world->Remove(this);
    }
}

} // namespace engine
