/*
 * Keeps a light's numbers in range and has the RenderWorld hold the light while it is active;
 * activation adds a world if needed, while deactivation just looks for one and otherwise does
 * nothing.
 */
#include "engine/graphics/light.h"

#include "engine/core/mathf.h"
#include "engine/graphics/render_world.h"

namespace engine {

Light::~Light() = default;

void Light::SetIntensity(float intensity)
{
    intensity_ = Mathf::Max(intensity, 0.0f);
}

void Light::SetRange(float range)
{
    range_ = Mathf::Max(range, 0.0f);
}

void Light::SetSpotAngle(float degrees)
{
    spotAngle_ = Mathf::Clamp(degrees, 1.0f, 179.0f);
}

void Light::OnActivated()
{
    if (RenderWorld* world = GetOrAddSubsystem<RenderWorld>()) {
        world->Add(this);
    }
}

void Light::OnDeactivated()
{
    if (RenderWorld* world = FindSubsystem<RenderWorld>()) {
        world->Remove(this);
    }
}

} // namespace engine
