/*
 * Opens the SDL window with its OpenGL context and runs the window's side of each frame.
 * PumpEvents feeds input, focus, pause and size changes to the engine, Clear prepares the back
 * buffer, and Present shows it and keeps the GPU from falling behind. ReadPixels has to come
 * between drawing and Present. The SDL and GL handles live in Impl, whose destructor releases them
 * in dependency order.
 */
#include "engine/render/window.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/runtime.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/sdl_input.h"

#include <GL/glcorearb.h>
#include <SDL.h>

#include <cstdlib>

namespace engine {

// Owns everything Open acquires. Open creates it right after the SDL subsystems start, so every
// later failure return releases whatever exists so far. It must not be created before that start
// succeeds, because the destructor always stops the subsystems.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool fullscreen = false;
    std::unique_ptr<SdlInput> input;
    // Set after each Present; the next Present waits on it (see Present).
    GLsync frameFence = nullptr;

    ~Impl()
    {
        // SdlInput may hold an open controller, which has to be closed before the controller
        // subsystem quits below.
        input.reset();
        // Deleting the fence needs its own context to be current; otherwise it is left to go with
        // the context.
        if (frameFence != nullptr && context != nullptr && SDL_GL_GetCurrentContext() == context) {
            glDeleteSync(frameFence);
        }
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        // SDL counts starts and stops of a subsystem, so this balances the one start in Open.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }
};

Window::Window(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

// Defaulted here because the header only declares Impl, and unique_ptr needs the full type to
// delete it.
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error)
{
    if (options.offscreen) {
        // The hint selects the driver during SDL's start, so it has to be set before
        // SDL_InitSubSystem.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER); // back to $SDL_VIDEODRIVER, or SDL's own choice
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->offscreen = options.offscreen;
    // Without a display SDL falls back to a driver that shows nothing: a window nobody can see is
    // refused unless such a driver was asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible
        = driver == nullptr || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
    // With SDL_VIDEODRIVER set to dummy and the dummy driver running, the window is allowed; with
    // the variable unset, the same driver is refused.
    if (!options.offscreen && invisible
        && (asked == nullptr || driver == nullptr || SDL_strcasecmp(asked, driver) != 0)) {
        const char* x11 = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        // Used only for the error text: a non-empty DISPLAY comes first, then WAYLAND_DISPLAY.
        const char* display = x11 != nullptr && *x11 != '\0' ? x11 : wayland;
        error = display != nullptr && *display != '\0' ? std::string("cannot open display ") + display
                                                       : std::string("cannot open a display");
        return nullptr;
    }
    // These attributes shape the window's pixel format as well as the context, so they must be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8); // masks clip by their shape
    uint32_t flags = SDL_WINDOW_OPENGL;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        options.width, options.height, flags);
    if (impl->window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    impl->fullscreen = options.fullscreen;
    impl->input = std::make_unique<SdlInput>(impl->window);
    // The interval applies to the current context, which SDL_GL_CreateContext has just made this
    // one.
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    SDL_StartTextInput();
    if (Runtime::current() != nullptr) {
        Screen::SetSize(options.width, options.height);
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::PumpEvents()
{
    Runtime* runtime = Runtime::current();
    // Without a runtime the queue is left unread and the window counts as open.
    if (runtime == nullptr) {
        return true;
    }
    InputState& input = runtime->input();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
        case SDL_QUIT:
            // The loop goes on after a quit, so events queued behind it are still handled.
            open = false;
            break;
        case SDL_KEYDOWN:
            // F11 and Alt+Return toggle fullscreen and do not reach the game as presses. Without
            // the repeat check, holding the key would flip the mode again and again; the repeats
            // go on to Translate, which drops them.
            if (event.key.repeat == 0
                && (event.key.keysym.sym == SDLK_F11
                    || (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0))) {
                SetFullscreen(!impl_->fullscreen);
                break;
            }
            impl_->input->Translate(event, input);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                Application::NotifyFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                impl_->input->FocusLost(input);
                Application::NotifyFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                Application::NotifyPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                Application::NotifyPause(false);
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                Screen::SetSize(event.window.data1, event.window.data2);
                break;
            default:
                break;
            }
            break;
        default:
            impl_->input->Translate(event, input);
            break;
        }
    }
    // SDL updates its keyboard state while events are pumped, so the tilt is read after the loop.
    impl_->input->UpdateTilt(input);
    return open;
}

void Window::Clear(const Color& color)
{
    const int32_t w = width();
    const int32_t h = height();
    // A camera that clears the whole window paints over this clear: it is left to the cameras.
    if (SceneRenderer* renderer = engine::FindSubsystem<SceneRenderer>();
        renderer != nullptr && renderer->DeferWindowClear(color, w, h)) {
        // The viewport is set even when the clear is deferred, so drawing starts from the full
        // window either way.
        glViewport(0, 0, w, h);
        return;
    }
    ClearWindow(color, w, h);
}

void Window::Present()
{
    SDL_GL_SwapWindow(impl_->window);
    // An offscreen swap flushes nothing, so the driver would queue frame after frame without limit
    // (and their memory with them). Each frame ends with a fence, and the next one waits until the
    // frame before it is done: at most one frame is in flight. A real window's swap throttles
    // already, and the wait then finds the fence signalled.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (impl_->frameFence != nullptr) {
        constexpr GLuint64 kSecond = 1'000'000'000;
        // The wait is on the previous frame's fence: the third Present waits for the second's. The
        // flush bit makes sure that fence has been submitted, since an unsubmitted one might never
        // signal. The one-second limit keeps a stalled GPU from blocking the loop for good.
        glClientWaitSync(impl_->frameFence, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
        glDeleteSync(impl_->frameFence);
    }
    impl_->frameFence = fence;
}

int32_t Window::width() const
{
    int w = 0;
    int h = 0;
    // The drawable size is in pixels, which is what glViewport and glReadPixels take; the window
    // size can differ on high-density displays.
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int32_t Window::height() const
{
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

bool Window::fullscreen() const
{
    return impl_->fullscreen;
}

void Window::SetFullscreen(bool fullscreen)
{
    // The flag changes only when SDL succeeds, so the next toggle starts from the mode the window
    // is really in.
    if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        impl_->fullscreen = fullscreen;
    }
}

void Window::SetVsync(bool vsync)
{
    SDL_GL_SetSwapInterval(vsync && !impl_->offscreen ? 1 : 0);
}

bool Window::offscreen() const
{
    return impl_->offscreen;
}

FramePixels Window::ReadPixels() const
{
    FramePixels pixels;
    pixels.width = width();
    pixels.height = height();
    // Widening before multiplying keeps the product out of 32-bit arithmetic; 1280 x 720 needs
    // 3,686,400 bytes.
    pixels.rgba.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_BACK names a buffer of the window's own framebuffer, so that one must be bound here.
    // After a swap the back buffer's contents are undefined, hence the read before Present.
    glReadBuffer(GL_BACK);
    // OpenGL reads rows from the bottom, which is how our textures count them.
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    return pixels;
}

} // namespace engine
