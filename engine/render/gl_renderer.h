#pragma once
// The OpenGL side of the renderer (internal to engine/render): programs, GPU copies of meshes and
// textures, and the drawing of one frame. GL headers stay in the .cpp files.

#include "engine/core/color.h"

#include <cstdint>
#include <memory>

namespace engine {

class RenderWorld;
struct RenderStats;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws every camera into the current context; false (drawing nothing) without one.
    bool Render(const RenderWorld& world, RenderStats& stats);
    // See SceneRenderer::DeferWindowClear.
    bool DeferWindowClear(const Color& color, int32_t width, int32_t height);
    // Deletes the GPU objects while their context is still current; forgets them otherwise.
    void Release();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Clears colour, depth and stencil of the whole width x height window of the current context (all
// three at once, the cheapest clear of a combined depth and stencil buffer). Leaves the viewport on
// the whole window, the scissor off and every colour, depth and stencil bit writable.
void ClearWindow(const Color& color, int32_t width, int32_t height);

// The GLSL sources of the programs, by the kind of surface they draw.
struct GlShaderSources {
    const char* vertex;
    const char* fragment;
};
GlShaderSources SurfaceShaderSources();
GlShaderSources SkyShaderSources();
GlShaderSources ParticleShaderSources();
GlShaderSources FlareShaderSources();

} // namespace engine
