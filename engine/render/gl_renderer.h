#pragma once
// The OpenGL side of the renderer (internal to engine/render): programs, GPU copies of meshes and
// textures, and the drawing of one frame. GL headers stay in the .cpp files.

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
    // Deletes the GPU objects while their context is still current; forgets them otherwise.
    void Release();

private:
    struct State;
    std::unique_ptr<State> state_;
};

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
