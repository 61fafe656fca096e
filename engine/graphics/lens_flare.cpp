/*
 * Registers a flare with the RenderWorld while it is active and takes it out again on
 * deactivation.
 */
#include "engine/graphics/lens_flare.h"

#include "engine/core/mathf.h"
#include "engine/graphics/render_world.h"
#include "engine/graphics/texture.h"

namespace engine {

LensFlare::~LensFlare() = default;

void LensFlare::SetBrightness(float brightness)
{
    // Negative input becomes 0, which hides the glow.
    brightness_ = Mathf::Max(brightness, 0.0f);
}

void LensFlare::OnActivated()
{
    if (RenderWorld* world = GetOrAddSubsystem<RenderWorld>()) {
        world->Add(this);
    }
}

void LensFlare::OnDeactivated()
{
    if (RenderWorld* world = FindSubsystem<RenderWorld>()) {
        world->Remove(this);
    }
}

} // namespace engine
