#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context. Its events feed the engine's input
// state and the application's focus and pause notifications.

#include "engine/core/color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowOptions {
    int32_t width = 1280;
    int32_t height = 720;
    std::string title = "lanesplit";
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    // SDL's offscreen video driver: no display needed, the same GL path (headless runs, CI).
    bool offscreen = false;
};

// The pixels of a frame: RGBA8, rows from the bottom.
struct FramePixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

class Window {
public:
    // nullptr with `error` set when no window or GL 3.3 context can be made.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pumps the window's events into the current Runtime's input state and application state.
    // False once the player closed the window.
    bool PumpEvents();
    // Clears the back buffer for a frame (colour, depth and stencil). When an enabled camera clears
    // the whole window, the clear is left to the frame's render (SceneRenderer::DeferWindowClear).
    void Clear(const Color& color);
    void Present();

    int32_t width() const;
    int32_t height() const;
    bool fullscreen() const;
    void SetFullscreen(bool fullscreen);
    void SetVsync(bool vsync);
    bool offscreen() const;

    // Reads the back buffer of the frame being drawn.
    FramePixels ReadPixels() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
