#pragma once
// The 2D passes drawn over the 3D renderer's frame into the current OpenGL context:
// - at FrameOrder::canvases (after the cameras): for every enabled camera in increasing
//   depth, the sprite renderers it sees (by sorting order, then far to near), world-space
//   canvases on its layers, the screen-space-camera canvases that name it, and in developer
//   builds the debug lines; then the overlay canvases (and camera canvases without a camera) over
//   the whole screen. Canvases draw by sorting order; inside one, graphics (and the particle
//   systems that lie inside it, which the 3D pass leaves out) in hierarchy order,
//   tinted by their fade colour and canvas-group alpha, clipped by rectangle masks (scissor) and
//   masks (stencil when the framebuffer has one, else the mask's rectangle by scissor).
// - at FrameOrder::canvasGui: the immediate-mode GUI commands of the frame's OnGUI calls.
// Without a current GL context it draws nothing. It leaves the GL state as a fresh context has it.
//
// Created on first use (Get); whoever opens the window creates it next to the 3D renderer.

#include "engine/core/runtime.h"

#include <cstdint>
#include <memory>

namespace engine {

struct CanvasRenderStats {
    int32_t canvases = 0; // canvases drawn (per camera for world-space ones)
    int32_t graphics = 0; // UI graphics drawn
    int32_t sprites = 0; // sprite renderers drawn, counted once per camera
    int32_t particles = 0; // particles of systems inside canvases
    int32_t guiCommands = 0; // immediate-mode textures and texts
    int32_t debugLines = 0;
    int32_t vertices = 0; // triangle vertices sent
    int32_t drawCalls = 0;
    int32_t glErrors = 0; // GL errors seen during the passes
};

class CanvasRenderer final : public Subsystem {
public:
    CanvasRenderer();
    ~CanvasRenderer() override;
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Sprites, canvases and debug lines now; the Render hook calls it.
    void Render();
    // The immediate-mode GUI now; the AfterGUI hook calls it.
    void RenderGui();

    // What the last Render and RenderGui drew.
    const CanvasRenderStats& stats() const { return stats_; }
    // Whether UI masks clip by stencil (the framebuffer has stencil bits); known after a draw.
    bool stencilMasks() const;

    void Shutdown() override;

private:
    struct State;
    std::unique_ptr<State> state_;
    CanvasRenderStats stats_;
    int renderHook_ = 0;
    int guiHook_ = 0;
};

} // namespace engine
