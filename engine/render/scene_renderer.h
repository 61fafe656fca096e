#pragma once
// The 3D passes: once a frame (the Render hook) the renderer draws every enabled camera in
// increasing depth into the current OpenGL context: each clears its viewport as its clear flags
// say, then draws the renderables of the render world that its culling mask and view take in (sky
// meshes, opaque surfaces front to back, the sky, transparent surfaces and particles back to front,
// lens flares). Without a current GL context (headless runs without a window) it draws nothing.
//
// Created on first use (GetOrAddSubsystem); whoever opens the window creates it, so every camera is drawn
// even in a scene with nothing else to draw. It leaves the GL state as it found a fresh context (no depth
// test, blending, culling or scissor; program and vertex array 0; viewport the whole screen) for the drawing
// that follows it.

#include "engine/core/color.h"
#include "engine/core/runtime.h"

#include <cstdint>
#include <memory>

namespace engine {

class GlRenderer;
class RenderWorld;

struct RenderStats {
    int32_t cameras = 0; // cameras drawn
    int32_t renderersDrawn = 0; // mesh renderers drawn, counted once per camera
    int32_t renderersCulled = 0; // outside a camera's view, per camera
    int32_t drawCalls = 0;
    int32_t indices = 0; // mesh indices drawn (three a triangle), per camera
    int32_t particles = 0; // particles drawn, per camera
    int32_t flares = 0; // flares drawn, per camera
    int32_t lights = 0; // lights in use by the last camera
    int32_t glErrors = 0; // GL errors seen during the frame
};

class SceneRenderer final : public Subsystem {
public:
    SceneRenderer();
    ~SceneRenderer() override;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws the cameras now; the frame hook calls it.
    void Render();
    // The window's clear before a frame (Window::Clear). False when no enabled camera clears the
    // colour of the whole width x height window: the caller clears now. True when one does: the
    // window clear would be painted over, so it is left out, unless by the time the frame is
    // drawn no camera covers the window any more; then Render clears it first.
    bool DeferWindowClear(const Color& color, int32_t width, int32_t height);
    // What the last Render drew.
    const RenderStats& stats() const { return stats_; }

    void Shutdown() override;

private:
    int hook_ = 0;
    RenderWorld* world_ = nullptr; // the Runtime's, added before this renderer and deleted after it
    std::unique_ptr<GlRenderer> gl_;
    RenderStats stats_;
};

} // namespace engine
