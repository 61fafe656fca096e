/*
 * Registers the renderer with the RenderWorld while it is active and finds the MeshFilter to draw
 * from.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/render_world.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Renderer(other)
{
}

MeshRenderer::~MeshRenderer() = default;

MeshFilter* MeshRenderer::meshFilter() const
{
    MeshFilter* filter = filter_.get();
    // The remembered filter counts only while it is on this same object; otherwise it is looked up
    // again. A copied renderer starts with none remembered.
    if (filter == nullptr || filter->gameObject() != gameObject()) {
        filter = gameObject() != nullptr ? gameObject()->GetComponent<MeshFilter>() : nullptr;
        filter_ = filter;
    }
    return filter;
}

void MeshRenderer::OnActivated()
{
    if (RenderWorld* world = GetOrAddSubsystem<RenderWorld>()) {
        world->Add(this);
    }
}

void MeshRenderer::OnDeactivated()
{
    if (RenderWorld* world = FindSubsystem<RenderWorld>()) {
        world->Remove(this);
    }
}

} // namespace engine
